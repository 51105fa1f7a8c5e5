/*
 * Works out what a seat could do at this moment, and what each win would pay. OwnMelds, Claims and
 * FlyBacks go through the hand and the melds and build their offers through MeldOffer, which fills
 * in the prompt to match the meld. AddWin does the same for a complete hand and prices it. The
 * state is only read: melds are changed on copies, and nothing takes effect until the referee
 * carries an offer out. An Offers object keeps references, so it must not outlive the state and
 * the lobby.
 */
#include "standin/table/offers.h"

#include <algorithm>

#include "model/config/lobby.h"
#include "standin/table/match_view.h"
#include "standin/table/scoring.h"

namespace tilehaven::standin {
namespace {

using model::ComboType;
using Priority = model::MeldPriority;

Offer MeldOffer(Action action, Priority priority, Meld meld, const OpenTile& open = {}) {
  Offer offer = Offers::Plain(action);
  offer.priority = priority;
  offer.meld = std::move(meld);
  model::MatchActionPrompt& prompt = *offer.prompt;
  prompt.promptMeldCriteria = EnumName(offer.meld.kind);
  prompt.promptPriority = EnumName(priority);
  prompt.promptMeldIndex = offer.meld.index;
  prompt.promptTiles = Record(offer.meld)->meldTiles;
  // With the default `open` neither branch applies: no other seat gave the tile, and the prompt
  // names none.
  if (open.kongIndex != NOBODY) {
    prompt.promptRobbedKongSeat = open.seat;
    prompt.promptRobbedKongTile = Record(open.tile);
  } else if (open.seat != NOBODY) {
    prompt.promptDiscarderSeat = open.seat;
    prompt.promptDiscardTile = Record(open.tile);
  }
  return offer;
}

}  // namespace

std::vector<int> Payers(const MatchState& state, int winner, const OpenTile& open) {
  return open.seat == NOBODY ? state.Others(winner) : std::vector{open.seat};
}

Offers::Offers(const MatchState& state, const model::Lobby& lobby, int seat)
    : state(state), lobby(lobby), seat(seat), self(state.seats.at(seat)) {}

Offer Offers::Plain(Action action) {
  Offer offer{.action = action, .prompt = model::MatchActionPrompt::Create()};
  offer.prompt->promptAction = EnumName(action);
  return offer;
}

std::vector<Offer> Offers::OwnMelds(bool afterKong) const {
  std::vector<Offer> offers;
  std::vector<ComboType> luck;
  if (afterKong) luck.push_back(ComboType::KONGWIN);
  // This can hold while the wall still has tiles, if they are all bonus tiles.
  if (!state.NextHandTile()) luck.push_back(ComboType::LASTTILEWIN);
  AddWin(offers, MeldKind::SELFWIN, {}, luck);
  // A kong needs a replacement tile, so none is offered when no tile can follow. A fixed hand can
  // only win.
  if (self.IsAutomatic() || !state.NextHandTile()) return offers;

  for (Suit suit = Suit::DOT1; suit <= Suit::WHITE; suit = suit + 1) {
    const Tiles same = OfSuit(self.hand, suit);
    if (same.size() == 4) offers.push_back(NewMeld(MeldKind::SELFKONG, Priority::SELFKONG, suit, same, {}));
  }
  for (Meld meld : self.melds) {
    const Suit suit = meld.tiles.at(0).playsAs;
    const Tiles fourth = OfSuit(self.hand, suit);
    // A pong with a joker in it cannot grow; a fly-back has to put the real tile there first.
    if (meld.kind != MeldKind::PONG || fourth.empty() || std::ranges::any_of(meld.tiles, IsJoker, &LaidTile::id))
      continue;
    meld.kind = MeldKind::PONGKONG;
    // The fourth tile must stay last: the referee offers the last tile for robbing and takes it
    // off again if it is robbed.
    meld.tiles.push_back({fourth.front(), suit});
    offers.push_back(MeldOffer(Action::MELD, Priority::SELFKONG, meld));
  }
  return offers;
}

std::vector<Offer> Offers::Claims(const OpenTile& open) const {
  std::vector<Offer> offers;
  if (open.kongIndex != NOBODY) {
    AddWin(offers, MeldKind::ROBKONGWIN, open, {ComboType::ROBKONGWIN});
    return offers;
  }
  AddWin(offers, MeldKind::WIN, open, {});
  if (self.IsAutomatic() || !state.NextHandTile()) return offers;

  // Next means next among the seats still in play, so a resigned seat between them does not count.
  const bool next = state.Others(open.seat).at(0) == seat;
  const Suit suit = SuitOf(open.tile);
  const Tiles same = OfSuit(self.hand, suit);
  const Tiles jokers = OfSuit(self.hand, Suit::JOKER);
  const auto add = [&](MeldKind kind, Priority priority, const Tiles& tiles) {
    offers.push_back(NewMeld(kind, priority, suit, tiles, open));
  };
  if (same.size() == 3) add(MeldKind::KONG, Priority::KONG, {same[0], same[1], same[2], open.tile});
  if (same.size() >= 2) add(MeldKind::PONG, Priority::PONGSAMESUIT, {same[0], open.tile, same[1]});
  // The joker pong is offered just when one real tile is held; with two, the pong above needs no
  // joker.
  if (same.size() == 1 && !jokers.empty()) {
    add(MeldKind::PONG, next ? Priority::PONGONEJOKERNEXT : Priority::PONGONEJOKERLAST,
        {same[0], open.tile, jokers[0]});
  }
  if (next && IsDot(suit)) AddChows(offers, open);
  return offers;
}

// One joker may fill a gap.
void Offers::AddChows(std::vector<Offer>& offers, const OpenTile& open) const {
  const Suit claimed = SuitOf(open.tile);
  const Tiles jokers = OfSuit(self.hand, Suit::JOKER);
  // The limits keep all three suits among the dots. A claimed DOT5 may start the run at DOT3, DOT4
  // or DOT5; a claimed DOT1 only at DOT1.
  for (Suit first = std::max(claimed, Suit::DOT3) + -2; first <= std::min(claimed, Suit::DOT7); first = first + 1) {
    Tiles tiles;
    for (const Suit suit : {first, first + 1, first + 2}) {
      const Tiles real = suit == claimed ? Tiles{open.tile} : OfSuit(self.hand, suit);
      if (!real.empty()) {
        tiles.push_back(real.front());
      } else if (!jokers.empty() && !Holds(tiles, jokers.front())) {
        tiles.push_back(jokers.front());
      }
    }
    if (tiles.size() == 3) offers.push_back(NewMeld(MeldKind::CHOW, Priority::CHOW, first, tiles, open));
  }
}

std::vector<Offer> Offers::FlyBacks(TileId coming) const {
  std::vector<Offer> offers;
  if (self.IsAutomatic()) return offers;
  for (Meld meld : self.melds) {
    for (LaidTile& tile : meld.tiles) {
      if (!IsJoker(tile.id) || tile.playsAs != SuitOf(coming)) continue;
      tile.id = coming;
      offers.push_back(MeldOffer(Action::FLYBACK, Priority::FLYBACK, meld));
    }
  }
  return offers;
}

void Offers::AddWin(std::vector<Offer>& offers, MeldKind kind, const OpenTile& open,
                    std::vector<ComboType> luck) const {
  const bool drawn = kind == MeldKind::SELFWIN;
  Tiles hand = self.hand;
  if (!drawn) hand.push_back(open.tile);
  const std::optional<Win> win = BestWin(self, hand, luck);
  if (!win) return;
  if (win->fan < lobby.lobbyMinFanToGame) {
    if (self.bot || self.IsAutomatic()) return;
    kind = drawn ? MeldKind::SELFINSUFFICIENTFAN : MeldKind::INSUFFICIENTFAN;
  }
  const Priority priority = drawn                                   ? Priority::WINSELF
                            : state.Others(open.seat).at(0) == seat ? Priority::WINNEXT
                                                                    : Priority::WINLAST;
  offers.push_back(MeldOffer(Action::MELD, priority, {kind, static_cast<int>(self.melds.size()), win->tiles}, open));

  model::MatchActionPrompt& prompt = *offers.back().prompt;
  for (const Meld& meld : self.melds) prompt.promptMelds.push_back(Record(meld));
  prompt.promptCombos = win->combos;
  prompt.promptTotalFan = win->fan;
  // Whole division: 9 fan give 1, 10 give 2 and 25 give 3.
  prompt.promptFanMultiplier = win->fan / 10 + 1;
  // What one payer owes. With a base bet of 10, 12 fan and a table multiplier of 2 it is 10 x 12 x
  // 2 x 2 = 480, and a drawn win against two others brings 960.
  const int64_t share = lobby.lobbyBaseBet * win->fan * state.multiplier * prompt.promptFanMultiplier *
                        (kind == MeldKind::ROBKONGWIN ? 2 : 1);
  for (const int payer : Payers(state, seat, open)) {
    prompt.promptPayout += share;
    // A payer cannot lose more blood than it has, so 12 fan against 5 blood add 5.
    prompt.promptBloodIncrement += std::min(win->fan, state.seats.at(payer).blood);
  }
}

Offer Offers::NewMeld(MeldKind kind, Priority priority, Suit first, const Tiles& tiles, const OpenTile& open) const {
  Meld meld{kind, static_cast<int>(self.melds.size())};
  for (const TileId tile : tiles) {
    // In a chow each tile plays as one suit further on, a joker included; in other melds all play
    // as `first`.
    const int steps = kind == MeldKind::CHOW ? static_cast<int>(meld.tiles.size()) : 0;
    meld.tiles.push_back({tile, first + steps, tile == open.tile});
  }
  return MeldOffer(Action::MELD, priority, std::move(meld), open);
}

}  // namespace tilehaven::standin
