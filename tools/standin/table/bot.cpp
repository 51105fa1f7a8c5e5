/*
 * Chooses an answer to the question that a seat has open. ChooseWell goes through the offers in
 * order and accepts each with the chance that Appetite gives it, while ChooseOnTimeout goes
 * straight to the last one. Both finish in Take, which adds the tiles that the action needs, and
 * both throw if the seat has no question.
 */
#include "standin/table/bot.h"

#include <algorithm>
#include <cstdlib>

namespace tilehaven::standin {
namespace {

constexpr int PRICELESS = 1000;

// How well a tile goes with the rest of the hand.
int Worth(const Tiles& hand, TileId tile) {
  if (IsJoker(tile) || IsBonus(tile)) return PRICELESS;
  const Suit suit = SuitOf(tile);
  // A pair of dots with both the next suit and the one two away in hand scores 5 * 2 + 1 + 3 + 1 =
  // 15.
  int worth = 5 * static_cast<int>(OfSuit(hand, suit).size()) + IsDot(suit);
  if (!IsDot(suit)) return worth;
  for (const int distance : {-2, -1, 1, 2}) {
    if (IsDot(suit + distance) && !OfSuit(hand, suit + distance).empty()) worth += std::abs(distance) == 1 ? 3 : 1;
  }
  return worth;
}

Tiles LeastWorth(const Tiles& hand, int count) {
  Tiles tiles = hand;
  // Worth is measured against the whole hand, not what remains of it, and equal tiles keep their
  // hand order. The count must not exceed the hand, or resize would pad the result with zeros.
  std::ranges::stable_sort(tiles, {}, [&](TileId tile) { return Worth(hand, tile); });
  tiles.resize(count);
  return tiles;
}

// The tile that leaves most winning tiles to wait for.
TileId BestDiscard(const Seat& seat) {
  if (seat.IsAutomatic()) return seat.hand.back();
  const Hints& hints = seat.question->hints;
  return std::ranges::max(seat.hand, {}, [&](TileId tile) {
    int waits = 0;
    // Waits on two suits with 3 and 1 tiles unseen count 4. A discard without hints counts 0, and
    // ties go to the tile of least worth.
    for (const auto& [suit, fan] : hints.fanByDiscard.ValueOr(EnumName(SuitOf(tile)))) waits += hints.unseen.At(suit);
    return std::pair(waits, -Worth(seat.hand, tile));
  });
}

double Appetite(const Seat& seat, const Offer& offer) {
  if (offer.IsNotice()) return 0;
  if (offer.action == Action::REVIVE) return seat.revives == 0;
  if (offer.action != Action::MELD || offer.IsWin() || offer.meld.tiles.size() == 4) return 1;
  if (offer.prompt->IsPromptTilesContainsJoker()) return 0.15;
  return offer.meld.kind == MeldKind::PONG ? 0.8 : 0.3;
}

Choice Take(const Seat& seat, size_t offer, TileId discard) {
  const Action action = seat.question->offers.at(offer).action;
  if (action == Action::TILESWAP) return {offer, LeastWorth(seat.hand, seat.swaps)};
  return {offer, action == Action::DISCARD ? Tiles{discard} : Tiles{}};
}

}  // namespace

Choice ChooseWell(const Seat& seat, platform::Random& random) {
  const std::vector<Offer>& offers = seat.question.value().offers;
  // The last offer is never rolled for: it is what remains when the others are declined.
  size_t offer = 0;
  while (offer + 1 < offers.size() && !random.Chance(Appetite(seat, offers[offer]))) ++offer;
  return Take(seat, offer, offers[offer].action == Action::DISCARD ? BestDiscard(seat) : 0);
}

Choice ChooseOnTimeout(const Seat& seat) {
  Choice choice = Take(seat, seat.question.value().offers.size() - 1, seat.hand.back());
  choice.timedOut = true;
  return choice;
}

}  // namespace tilehaven::standin
