// The local player's seat, whose hand is face up and sorted.
#pragma once

#include "match/seats/participant.h"

namespace tilehaven::match {

class DiscardAdvice;

class ParticipantPlayer final : public Participant {
  DECLARE_CLASS(ParticipantPlayer, Participant);

  void SetTilesSelectable(bool selectable);
  engine::Routine DealTiles_Sort() override;

  Handle<match::DiscardAdvice> DiscardAdvice;

 private:
  void OnCreate() override;
};

}  // namespace tilehaven::match
