// The counters in the middle of the table: the wall, the kong multiplier and the least fan to win. Its object stands
// for the wall, from which tiles are dealt.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/fwd.h"
#include "ui/effects/number_roller.h"
#include "ui/scene/spin_lock.h"
#include "ui/scene/ui_singletons.h"

namespace tilehaven::match {

class TableUI final : public ui::SceneSingletonUI<TableUI> {
  DECLARE_CLASS(TableUI, ui::SceneSingletonUI<TableUI>);

  // A full wall, a multiplier of 1, and no payout to wait for.
  void Reset();
  // With a start position, a burst flies from there to the counter first.
  engine::Routine MatchMultiplier_Increment(int valuetoadd, std::optional<engine::Vec3> flyingrewardburst_startpos,
                                            float waitsecsfortiles, int clientSeat);
  void PlayFlameAnim(bool play);
  void DisplayCurrentLobbyEventLabel(const std::vector<std::string>& matchPlayerParticipatingEvents);

  // The table of the cosmetics preview binds no counter.
  bool isPreview = false;
  Handle<ui::NumberRoller3D> TilesRemaining;
  Handle<ui::NumberRoller3D> MatchMultiplier;
  Handle<engine::Label3D> MinFanToGame;
  // Paused while a kong is paid out.
  ui::SpinLock WaitForPlayerPayoutAnimation;

 private:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnRemainingTilesChanged();

  Handle<engine::SceneObject> defaultBombAnimation;
  int previousTilesRemaining = -1;
};

}  // namespace tilehaven::match
