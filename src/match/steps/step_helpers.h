// Small things that the two drivers and the seats share.
#pragma once

#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "match/seats/participant.h"
#include "match/seats/participant_manager.h"
#include "match/seats/participant_player.h"
#include "model/match/match_meld.h"

namespace tilehaven::match {

inline constexpr int FACE_DOWN = 0;  // A tile id.
inline constexpr int NO_PAYER = -1;
inline constexpr float DRAW_SECONDS = 0.25f;
inline constexpr float VOICE_VOLUME = 1.2f;

Handle<Participant> SeatView(int serverSeat);
Handle<Participant> MySeatView();
int ClientSeatOf(int serverSeat);
// A seat without the wave is left alone.
void SetThinking(const Participant& seat, bool thinking);

// The seat's own table tile of a discard, which may not have left its hand yet.
void GreyIfFadedOff(const Participant& seat, const model::Tile& discard);
// Counts the fan of a tile that has reached the bonus row, and pays those of the kongs that it completes.
engine::Routine CountBonusTile(Handle<Participant> seat, Handle<Tile> tile,
                               std::vector<Shared<model::MatchKong>> kongs);
// An overlay animation in the middle of the screen, hidden again after the delay.
engine::Routine PlayOverlay(std::string name, float delayBeforeHiding = 0);

// For the debug log.
std::string DescribeSuit(const Shared<model::Tile>& tile);
std::string DescribeSuits(const model::TileList& tiles);
std::string DescribeKongs(const std::vector<Shared<model::MatchKong>>& kongs);

}  // namespace tilehaven::match
