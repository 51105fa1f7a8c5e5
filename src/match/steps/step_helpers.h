// Small things that the source files of the table driver share.
#pragma once

#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "match/seats/participant.h"
#include "match/seats/participant_manager.h"
#include "match/seats/participant_player.h"
#include "model/match/match_meld.h"

namespace tilehaven::match {

inline constexpr float DRAW_SECONDS = 0.25f;
inline constexpr float VOICE_VOLUME = 1.2f;

Handle<Participant> SeatView(int serverSeat);
Handle<Participant> MySeatView();
int ClientSeatOf(int serverSeat);
// A seat without the wave is left alone.
void SetThinking(const Participant& seat, bool thinking);

// An overlay animation in the middle of the screen, hidden again after the delay.
engine::Routine PlayOverlay(std::string name, float delayBeforeHiding = 0);

// For the debug log.
std::string DescribeSuit(const Shared<model::Tile>& tile);
std::string DescribeSuits(const model::TileList& tiles);
std::string DescribeKongs(const std::vector<Shared<model::MatchKong>>& kongs);

}  // namespace tilehaven::match
