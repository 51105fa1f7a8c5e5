// A seat's melds. They take the start of the hand's line, side by side, and the hand moves along to follow them.
#pragma once

#include <vector>

#include "match/tiles/meld.h"

namespace tilehaven::match {

class MeldRowGroup final : public engine::Component {
  DECLARE_CLASS(MeldRowGroup, engine::Component);

  static constexpr float DistanceBtwMelds = 2;

  void Reset();
  // An empty meld at the divider.
  Handle<Meld> SpawnMeld(int meldID);
  Handle<Meld> FindMeldByID(int id) const;
  Handle<Tile> FindTile(const model::Tile& st) const;
  engine::Routine ArrangeMelds();

  float DividerPosition_Get() const { return DividerPosition; }
  void DividerPosition_Increment(float increment) { DividerPosition += increment; }

  Handle<Participant> OwnerParticipant;
  engine::Vec3 OffsetFromHandRow{0};
  float DividerPosition = 0;  // Where the next meld, or the hand, starts.
  std::vector<Handle<Meld>> MeldList;

 private:
  void OnCreate() override;
  void OnFirstRun() override;
};

}  // namespace tilehaven::match
