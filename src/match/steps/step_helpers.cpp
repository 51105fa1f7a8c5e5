#include "match/steps/step_helpers.h"

#include "base/format.h"
#include "match/indicators/thinking_tiles.h"
#include "match_screens/hud/match_animations.h"

namespace tilehaven::match {

Handle<Participant> SeatView(int serverSeat) {
  return ParticipantManager::Instance()->GetParticipantByServerSeat(serverSeat);
}

Handle<Participant> MySeatView() { return ParticipantManager::Instance()->Player; }

int ClientSeatOf(int serverSeat) { return ParticipantManager::Instance()->ServerSeatToClientSeat.At(serverSeat); }

void SetThinking(const Participant& seat, bool thinking) {
  if (seat.ThinkingTiles) seat.ThinkingTiles->SetEnabled(thinking);
}

engine::Routine PlayOverlay(std::string name, float delayBeforeHiding) {
  return match_screens::MatchAnimations::Instance()->PlayAnimation(std::move(name), delayBeforeHiding);
}

std::string DescribeSuit(const Shared<model::Tile>& tile) { return tile ? tile->tileSuit.value_or("") : "null"; }

std::string DescribeSuits(const model::TileList& tiles) {
  std::string text;
  for (const Shared<model::Tile>& tile : tiles) text += DescribeSuit(tile) + " ";
  return text;
}

std::string DescribeKongs(const std::vector<Shared<model::MatchKong>>& kongs) {
  std::string text;
  for (const Shared<model::MatchKong>& kong : kongs) {
    text += "{kongTiles:[" + DescribeSuits(kong->kongTiles) + "] kongPayouts:[";
    for (const auto& [seat, payout] : kong->kongPayouts) text += Format("{0}:{1} ", seat, payout);
    text += "]} ";
  }
  return text;
}

}  // namespace tilehaven::match
