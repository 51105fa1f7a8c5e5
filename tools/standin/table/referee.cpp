/*
 * Runs the match by its rules, from the deal to the final settlement. Answer takes one seat's
 * choice, carries it out on the state and writes what happened into `step`; the handlers go on
 * until some seat has to be asked or the match ends, and Publish completes the step. After the
 * deal, Ask must be followed by Publish, which sets when a question opens. `open` holds the tile
 * that others may take, and handlers read it to tell a drawn tile from a claimed one. Claims are
 * gathered in `bestClaim` until no open offer could beat it.
 */
#include "standin/table/referee.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/format.h"
#include "model/config/lobby.h"
#include "model/match/match.h"
#include "model/match/match_player.h"
#include "standin/refusal.h"
#include "standin/table/match_view.h"
#include "standin/table/pace.h"
#include "standin/table/scoring.h"
#include "standin/table/settlement.h"

namespace tilehaven::standin {
namespace {

using model::Placement;

Tiles Ids(const Meld& meld) {
  Tiles ids;
  for (const LaidTile& tile : meld.tiles) ids.push_back(tile.id);
  return ids;
}

void Remove(Tiles& tiles, const Tiles& unwanted) {
  // Tiles are matched by id, and ids that are not there are passed over; TakeMeld needs that, as a
  // claimed tile was never in the claimer's hand.
  std::erase_if(tiles, [&](TileId tile) { return Holds(unwanted, tile); });
}

// What a step calls an offer that was taken for a seat whose time ran out.
Action TimedOutForm(Action action) {
  if (action == Action::CANCEL) return Action::TIMEOUT_CANCEL;
  if (action == Action::DISCARD) return Action::TIMEOUT_DISCARD;
  return action == Action::RESIGN ? Action::TIMEOUT_RESIGN : action;
}

}  // namespace

Referee::Referee(Shared<model::Match> heading, Shared<model::Lobby> lobby, const std::vector<int>& people, Tiles wall,
                 DateTime now)
    : heading(std::move(heading)), lobby(std::move(lobby)), now(now), step(Step::Create()) {
  // The step made above is never published. It is there because LayBonus may pay a kong during the
  // deal, and PayKong writes to the current step.
  state.wall = std::move(wall);
  const int east = this->heading->matchEastSeat;
  // Every seat swaps as many tiles as the people do.
  const bool swapping = this->heading->matchPlayers.At(people.at(0))->matchPlayerTileSwap > 0;
  for (const int index : InTurnOrder()) {
    const model::MatchPlayer& record = *this->heading->matchPlayers.At(index);
    Seat& seat = At(index);
    seat.wind = ParseEnum<model::Wind>(record.matchPlayerWind);
    seat.bot = std::ranges::find(people, index) == people.end();
    seat.swaps = record.matchPlayerTileSwap;
    seat.blood = this->lobby->lobbyBloodBath ? this->lobby->lobbyBloodBathStartingBloodMeter : 0;
    // The hand's size decides, not the number dealt: a bonus tile that is laid out at once leaves
    // its place open, and another tile is taken. With lobbyPlayerInhandTiles at 13, east goes on
    // to 14.
    while (std::ssize(seat.hand) < this->lobby->lobbyPlayerInhandTiles + (index == east)) {
      seat.dealt.push_back(TakeFromWall());
      // Bonus tiles wait in the hand until the swap is over.
      swapping || !IsBonus(seat.dealt.back()) ? seat.hand.push_back(seat.dealt.back())
                                              : LayBonus(index, seat.dealt.back());
    }
    if (swapping) Ask(index, Phase::Swap, {Offers::Plain(Action::TILESWAP)});
  }
  if (!swapping) OfferOwnMelds(east);
  shownAt = now + TimeToOpen(state);
  // No step announces these questions, so their opening time is set here; Due needs it.
  for (Seat& seat : state.seats) {
    if (seat.question) seat.question->opens = shownAt;
  }
}

std::vector<Shared<Step>> Referee::Answer(int seat, const Choice& choice, DateTime time) {
  // Before anything changes: if this throws, the question is still open and can be answered again.
  Check(At(seat), choice);
  // The question is closed before the choice is carried out, because that may ask the same seat
  // again. The offer is a copy, as its list goes away with the question.
  const Offer offer = std::exchange(At(seat).question, std::nullopt)->offers.at(choice.offer);
  now = time;
  // A person who answers has seen every step.
  shownAt = At(seat).bot ? std::max(shownAt, now) : now;
  // An answer in time brings back the usual countdowns; a discard that timed out is what ends
  // them.
  if (!choice.timedOut) At(seat).timedOut = false;
  if (state.phase == Phase::Claim) {
    AnswerClaim(seat, offer, choice.timedOut);
    return std::exchange(published, {});
  }

  Begin(seat, offer.action, choice.timedOut);
  switch (offer.action) {
    case Action::TILESWAP:
      Swap(seat, choice.tiles);
      break;
    case Action::FLYBACK:
      Draw(seat, &offer.meld);
      OfferOwnMelds(seat);
      break;
    case Action::MELD:
      TakeMeld(seat, offer);
      break;
    case Action::DISCARD:
      Discard(seat, choice.tiles.at(0));
      break;
    case Action::REVIVE:
      Revive(seat);
      break;
    case Action::RESIGN:
      Resign(seat);
      break;
    default:
      // What is left is the pass. After own melds the tile is already drawn and a discard is due;
      // after a fly-back offer the tile still lies on the wall.
      if (state.phase == Phase::OwnMeld) {
        AskToDiscard(seat);
      } else {
        Draw(seat);
        OfferOwnMelds(seat);
      }
  }
  Publish();
  // The last seat's swap is a step of its own, so it is published before a second step in the same
  // answer closes the swap.
  if (state.phase == Phase::Swap && !IsAnyoneAsked()) FinishSwap();
  return std::exchange(published, {});
}

void Referee::Check(const Seat& seat, const Choice& choice) const {
  const Offer& offer = seat.question.value().offers.at(choice.offer);
  Require(!offer.IsNotice(), GameStatus::ERR_INVALID_MELD);
  if (offer.action != Action::DISCARD && offer.action != Action::TILESWAP) return;
  const Tiles& tiles = choice.tiles;
  // Each tile must be held and named once. An empty list passes here, so a seat may swap nothing,
  // while a discard needs exactly one tile below.
  Require(std::ranges::all_of(tiles, [&](TileId tile) { return Holds(seat.hand, tile); }) &&
              std::set(tiles.begin(), tiles.end()).size() == tiles.size(),
          GameStatus::ERR_INVALID_TILE);
  if (offer.action == Action::TILESWAP) return Require(std::ssize(tiles) <= seat.swaps, GameStatus::ERR_TOO_MANY_TILES);
  Require(tiles.size() == 1 && (!seat.IsAutomatic() || tiles.front() == seat.hand.back()),
          GameStatus::ERR_INVALID_TILE);
}

std::vector<int> Referee::InTurnOrder() const {
  const int east = heading->matchEastSeat;
  return {east, (east + 1) % SEATS, (east + 2) % SEATS};
}

bool Referee::IsAnyoneAsked() const {
  return std::ranges::any_of(state.seats, [](const Seat& seat) { return seat.question.has_value(); });
}

// Steps and questions

void Referee::Begin(int seat, Action action, bool timedOut) {
  step = Step::Create();
  step->responseActionPlayerSeat = seat;
  step->responseActionAction = EnumName(timedOut ? TimedOutForm(action) : action);
  step->responseTimeoutAction = timedOut;
}

Step::MatchPlayerUpdate& Referee::Update(int seat) {
  auto& update = step->responseMatchPlayerUpdates[seat];
  if (!update) update = MakeShared<Step::MatchPlayerUpdate>();
  return *update;
}

void Referee::Publish() {
  if (const int actor = step->responseActionPlayerSeat; actor != NOBODY) {
    step->responseActionPlayerRemainingInhand = static_cast<int32_t>(At(actor).hand.size());
    step->responseBloodBathAutoMode = At(actor).IsAutomatic();
  }
  if (const int drawer = step->responseDrawtilePlayerSeat; drawer != NOBODY) {
    step->responseDrawtilePlayerRemainingInhand = static_cast<int32_t>(At(drawer).hand.size());
    step->responseDrawtilePlayerBonusFan = At(drawer).BonusFan();
  }
  step->responseMatchRemainingWallTiles = static_cast<int32_t>(state.wall.size());
  step->responseMatchKongMultiplier = state.multiplier;
  published.push_back(step);
  // A claim that waits or has lost is told but not kept: it gets no number and takes no time on
  // the table.
  if (step->responseActionAction == EnumName(Action::LOWER_PRIORITY)) return;

  state.steps.push_back(step);
  step->responseSequence = static_cast<int32_t>(state.steps.size());
  shownAt += TimeToShow(*step);
  for (int seat = 0; seat < SEATS; ++seat) {
    auto& question = At(seat).question;
    // Questions that were already open keep their time. For a revive with 7 seconds still to show,
    // a countdown of 20 becomes 13, so it ends 20 seconds from now.
    if (question && !question->opens) {
      question->opens = shownAt;
      // A revive runs out by the step that asks, as the client reckons it, however long the table takes to show it.
      if (state.phase == Phase::Revive)
        question->countdown = std::max(question->countdown - (shownAt - now), TimeSpan());
    }
    // Follows the opening time, which the restated time limit is counted from. Seats asked earlier
    // have their open question repeated too.
    Restate(state, seat, *step);
  }
}

void Referee::Ask(int seat, Phase phase, std::vector<Offer> offers) {
  // Countdown reads the phase, and it must see the offers before the pass is added, or a list of
  // notices alone would not be known as such.
  state.phase = phase;
  const TimeSpan countdown = Countdown(At(seat), offers);
  if (phase == Phase::FlyBack || phase == Phase::OwnMeld || phase == Phase::Claim) {
    // Last, because running out of time takes the last offer.
    offers.push_back(Offers::Plain(Action::CANCEL));
  }
  for (const Offer& offer : offers) {
    // Counted for each seat by itself, or a gap in the numbers would tell that another seat had a choice.
    offer.prompt->promptID = Format("{0}-{1}-{2}", heading->_id, seat, ++promptCounts.at(seat));
    offer.prompt->promptPlayerID = heading->matchPlayers.At(seat)->matchPlayerID;
    offer.prompt->promptPlayerSeat = seat;
  }
  At(seat).question = Question{.offers = std::move(offers), .countdown = countdown};
}

TimeSpan Referee::Countdown(const Seat& seat, const std::vector<Offer>& offers) const {
  const model::Lobby& l = *lobby;
  const bool first = std::ranges::all_of(state.seats, [](const Seat& any) { return any.discards.empty(); });
  const auto either = [&](int64_t usual, int64_t afterTimeout) { return seat.timedOut ? afterTimeout : usual; };
  const auto milliseconds = [&] {
    if (state.phase == Phase::Swap) return l.lobbyTileSwapCountdownTime;
    if (state.phase == Phase::Revive) return l.lobbyBloodBathReviveCountdownTime;
    if (std::ranges::all_of(offers, &Offer::IsNotice)) return l.lobbyInsufficientFanCountdownTime;
    if (state.phase == Phase::FlyBack) return either(l.lobbyFlybackCountdownTime, l.lobbyTimedoutFlybackCountdownTime);
    if (state.phase == Phase::Claim) return either(l.lobbyMeldCountdownTime, l.lobbyTimedoutMeldCountdownTime);
    if (first)
      return state.phase == Phase::Discard ? l.lobbyFirstDiscardCountdownTime : l.lobbyFirstSelfMeldCountdownTime;
    if (state.phase == Phase::Discard) return either(l.lobbyDiscardCountdownTime, l.lobbyTimedoutDiscardCountdownTime);
    return either(l.lobbySelfMeldCountdownTime, l.lobbyTimedoutSelfMeldCountdownTime);
  };
  return TimeSpan::FromMilliseconds(static_cast<double>(milliseconds()));
}

// The wall, bonus tiles and kongs

TileId Referee::TakeFromWall() {
  const TileId tile = state.wall.at(0);
  state.wall.erase(state.wall.begin());
  return tile;
}

Tiles Referee::DrawPastBonus(int seat) {
  Tiles bonus;
  while (!state.wall.empty() && IsBonus(state.wall.front())) {
    bonus.push_back(TakeFromWall());
    LayBonus(seat, bonus.back());
  }
  return bonus;
}

// All four of a suit are a kong, and so is an animal with the one that it bites: 1 and 2, or 3 and 4.
void Referee::LayBonus(int seat, TileId tile) {
  Tiles& bonus = At(seat).bonus;
  bonus.push_back(tile);
  const TileId partner = NumberOf(tile) % 2 == 1 ? tile + 1 : tile - 1;
  // The pair pays when its second tile arrives. With animals 1, 2 and 3 down, laying 4 pays the
  // pair of 3 and 4 and then the set of four, and raises the multiplier twice.
  if (SuitOf(tile) == Suit::ANIMAL && Holds(bonus, partner)) PayKong(seat, {partner, tile});
  if (const Tiles same = OfSuit(bonus, SuitOf(tile)); same.size() == 4) PayKong(seat, same);
}

void Referee::PayKong(int seat, const Tiles& tiles) {
  const auto kong = model::MatchKong::Create();
  kong->kongPlayerSeat = seat;
  kong->kongTiles = Records(tiles);
  // With a base bet of 10, a kong of four costs each other seat 40, so two others bring 80; a pair
  // of animals costs each 20.
  const int64_t share = lobby->lobbyBaseBet * std::ssize(tiles);
  for (const int payer : state.Others(seat)) {
    kong->kongPayouts[payer] = -share;
    kong->kongPayouts[seat] += share;
  }
  for (const auto& [party, amount] : kong->kongPayouts) At(party).score.AddKongWinnings(amount);
  ++state.multiplier;
  state.kongs.push_back(kong);
  step->responseKongs.push_back(kong);
}

// The tile swap

// What is given back goes under the wall.
void Referee::Swap(int seat, const Tiles& tiles) {
  Seat& self = At(seat);
  self.swappedOut = tiles;
  Remove(self.hand, tiles);
  for (const TileId tile : tiles) {
    self.swappedIn.push_back(TakeFromWall());
    self.hand.push_back(self.swappedIn.back());
    state.wall.push_back(tile);
  }
  step->responseTilesSwapped = static_cast<int32_t>(tiles.size());
  step->responseTileSwapDiscardedTiles = Records(self.swappedOut);
  step->responseTileSwapObtainedTiles = Records(self.swappedIn);
}

void Referee::FinishSwap() {
  Begin(NOBODY, Action::TIMEOUT_TILESWAP);
  auto& finishes = step->responseFinalizeTileSwap.emplace();
  for (const int seat : InTurnOrder()) {
    Seat& self = At(seat);
    for (const TileId tile : self.hand) {
      if (IsBonus(tile)) LayBonus(seat, tile);
    }
    // A list with one place for each bonus tile removed, filled in below. Bonus tiles met on the
    // way are laid out and do not use up a place.
    Tiles replacements(std::erase_if(self.hand, IsBonus));
    for (TileId& tile : replacements) {
      DrawPastBonus(seat);
      self.hand.push_back(tile = TakeFromWall());
    }
    finishes[seat] =
        MakeShared<Step::FinalizeTileSwap>(Step::FinalizeTileSwap{Records(self.bonus), Records(replacements)});
  }
  OfferOwnMelds(heading->matchEastSeat);
  Publish();
}

// A seat's turn

void Referee::StartTurn(int seat) {
  const std::optional<TileId> coming = state.NextHandTile();
  // The last step still names a drawer: that is what lets the client's last discard land.
  if (!coming) {
    Draw(seat);
    return End();
  }
  if (auto offers = Offers(state, *lobby, seat).FlyBacks(*coming); !offers.empty()) {
    // Asked before the draw: the tile stays on the wall until the answer, and Draw then takes it.
    return Ask(seat, Phase::FlyBack, std::move(offers));
  }
  Draw(seat);
  OfferOwnMelds(seat);
}

void Referee::Draw(int seat, const Meld* flyBack) {
  step->responseDrawtilePlayerSeat = seat;
  step->responseDrawtileBonusTiles = Records(DrawPastBonus(seat));
  if (state.wall.empty()) return;
  TileId tile = TakeFromWall();
  if (flyBack) {
    // The tile from the wall is already part of the offered meld, so the joker that it frees from
    // the old meld goes to the hand in its place.
    tile = OfSuit(Ids(std::exchange(At(seat).melds.at(flyBack->index), *flyBack)), Suit::JOKER).at(0);
    step->responseFlybackMeld = Record(*flyBack);
  }
  At(seat).hand.push_back(tile);
  step->responseDrawtileDrawnTile = Record(tile);
}

void Referee::OfferOwnMelds(int seat, bool afterKong) {
  // From here on the tile in question is a drawn one; with an old discard left in `open`, a drawn
  // win would be charged to its discarder.
  open = {};
  auto offers = Offers(state, *lobby, seat).OwnMelds(afterKong);
  offers.empty() ? AskToDiscard(seat) : Ask(seat, Phase::OwnMeld, std::move(offers));
}

void Referee::AskToDiscard(int seat) {
  Ask(seat, Phase::Discard, {Offers::Plain(Action::DISCARD)});
  if (!At(seat).IsAutomatic()) At(seat).question->hints = FindHints(state, seat);
}

void Referee::Discard(int seat, TileId tile) {
  Seat& self = At(seat);
  self.timedOut = step->responseTimeoutAction;
  std::erase(self.hand, tile);
  (IsJoker(tile) ? self.bonus : self.discards).push_back(tile);
  // A bloodbath winner throws away the tile that it drew and won with, and nobody else may have it.
  const bool spent = !IsJoker(tile) && Holds(self.winningTiles, tile);
  if (spent) self.faded.push_back(tile);
  step->responseActionDiscardTile = Record(tile, spent ? model::TileState::FADEOFF : model::TileState::REGULAR);
  if (IsJoker(tile) || spent || !OfferClaims({tile, seat})) StartTurn(state.Others(seat).at(0));
}

// Claims

bool Referee::OfferClaims(const OpenTile& tile) {
  open = tile;
  for (const int seat : state.Others(tile.seat)) {
    if (auto offers = Offers(state, *lobby, seat).Claims(tile); !offers.empty())
      Ask(seat, Phase::Claim, std::move(offers));
  }
  return IsAnyoneAsked();
}

void Referee::AnswerClaim(int seat, const Offer& offer, bool timedOut) {
  const bool passes = offer.action == Action::CANCEL;
  // Only a higher priority replaces the best claim, so of two equal ones the first to answer
  // stands.
  if (!passes && (!bestClaim || offer.priority > bestClaim->offer.priority)) bestClaim = Claim{seat, offer};
  const auto outranks = [&](const Offer& rival) {
    return !rival.IsNotice() && rival.priority > bestClaim->offer.priority;
  };
  // A claim need not wait for seats that could at best equal it, and notices do not count.
  // `bestClaim` is tested first because `outranks` reads it.
  const bool settled = bestClaim && std::ranges::none_of(state.seats, [&](const Seat& rival) {
                         return rival.question && std::ranges::any_of(rival.question->offers, outranks);
                       });

  // A claim that wins at once gets only its MELD step below. An answer that lets another seat's
  // waiting claim through is told first, and then that claim is carried out.
  if (!settled || bestClaim->seat != seat) {
    Begin(seat, passes ? Action::CANCEL : Action::LOWER_PRIORITY, timedOut);
    if (!bestClaim && !IsAnyoneAsked()) LetTileGo();
    Publish();
  }
  if (!settled) return;
  const Claim claim = *std::exchange(bestClaim, std::nullopt);
  for (Seat& any : state.seats) any.question.reset();
  Begin(claim.seat, Action::MELD);
  TakeMeld(claim.seat, claim.offer);
  Publish();
}

void Referee::LetTileGo() {
  open.kongIndex == NOBODY ? StartTurn(state.Others(open.seat).at(0)) : FinishKong(open.seat, open.kongIndex);
}

void Referee::TakeMeld(int seat, const Offer& offer) {
  const Meld& meld = offer.meld;
  step->responseActionMeld = Record(meld);
  if (open.kongIndex != NOBODY) {
    // The kong goes back to the pong it was; it has not been paid for yet.
    Meld& robbed = At(open.seat).melds.at(open.kongIndex);
    robbed.kind = MeldKind::PONG;
    robbed.tiles.pop_back();
    step->responseRobbedKongPlayerSeat = open.seat;
    step->responseRobbedKongMeld = Record(robbed);
  } else if (open.seat != NOBODY) {
    At(open.seat).faded.push_back(open.tile);
    step->responsePreviousDiscarderSeat = open.seat;
  }
  if (offer.IsWin() && lobby->lobbyBloodBath) return TakeBloodbathWin(seat, offer);

  Seat& self = At(seat);
  Remove(self.hand, Ids(meld));
  if (meld.kind == MeldKind::PONGKONG) {
    self.melds.at(meld.index) = meld;
    // While others may rob the kong, it is neither paid nor followed by a draw; LetTileGo finishes
    // it when all have passed.
    if (OfferClaims({meld.tiles.back().id, seat, meld.index})) return;
  } else {
    self.melds.push_back(meld);
  }
  if (offer.IsWin()) return TakeWin(seat, offer);
  // A kong takes a replacement tile, while a pong or chow already leaves one tile too many, so a
  // discard is due.
  meld.tiles.size() == 4 ? FinishKong(seat, meld.index) : AskToDiscard(seat);
}

void Referee::FinishKong(int seat, int meldIndex) {
  // Paid before the draw, so a win with the replacement tile is priced with the raised multiplier.
  PayKong(seat, Ids(At(seat).melds.at(meldIndex)));
  Draw(seat);
  OfferOwnMelds(seat, true);
}

// Wins

void Referee::TakeWin(int seat, const Offer& offer) {
  const bool drawn = open.seat == NOBODY;
  const bool robbed = open.kongIndex != NOBODY;
  const auto place = [&](int any, Placement placement) { At(any).score.matchPlayerPlacement = EnumName(placement); };
  const std::vector<int> payers = Payers(state, seat, open);
  for (const int other : state.Others(seat)) place(other, Placement::NONDISCARDER);
  for (const int payer : payers) {
    // Divides evenly, since the payout is one equal share for each payer: 960 from two is 480
    // each.
    At(payer).score.AddFanWinnings(-offer.prompt->promptPayout / std::ssize(payers));
    place(payer, drawn ? Placement::LOSER : robbed ? Placement::ROBBEDKONGLOSER : Placement::DISCARDLOSER);
  }
  At(seat).score.AddFanWinnings(offer.prompt->promptPayout);
  place(seat, drawn ? Placement::SELFWINNER : robbed ? Placement::ROBKONGWINNER : Placement::WINNER);
  state.win = offer.prompt;
  End();
}

void Referee::TakeBloodbathWin(int seat, const Offer& offer) {
  const model::MatchActionPrompt& prompt = *offer.prompt;
  const auto transfer = [&](int any, int64_t chips, int blood) {
    At(any).score.AddFanWinnings(Update(any).bloodBathWinnings = chips);
    At(any).blood += Update(any).bloodBathBloodIncrement = blood;
  };
  Seat& self = At(seat);
  self.wins.push_back(Update(seat).bloodBathWinPrompt = offer.prompt);
  // From now on the seat counts as automatic. A drawn tile is the newest in the hand, while a
  // claimed one never enters it.
  self.winningTiles.push_back(open.seat == NOBODY ? self.hand.back() : open.tile);
  Update(seat).bloodBathWinningTile = Record(self.winningTiles.back());
  // The gain stops at the limit: with 45 blood and a maximum of 50, an increment of 12 adds 5.
  transfer(seat, prompt.promptPayout,
           std::min(prompt.promptBloodIncrement, lobby->lobbyBloodBathMaxBloodMeter - self.blood));
  const std::vector<int> payers = Payers(state, seat, open);
  for (const int payer : payers) {
    transfer(payer, -prompt.promptPayout / std::ssize(payers), -std::min(prompt.promptTotalFan, At(payer).blood));
  }
  lastWinner = seat;
  PlayOnAfterWin();
}

void Referee::Revive(int seat) {
  ++At(seat).revives;
  // The amount must be above zero, or PlayOnAfterWin would ask this seat again at once.
  At(seat).blood += Update(seat).bloodBathBloodIncrement = lobby->lobbyBloodBathReviveBloodMeter;
  PlayOnAfterWin();
}

void Referee::Resign(int seat) {
  At(seat).resigned = Update(seat).bloodBathResigned = true;
  PlayOnAfterWin();
}

void Referee::PlayOnAfterWin() {
  const std::vector<int> others = state.Others(lastWinner);
  if (others.empty()) return End();
  // One seat is asked at a time; Revive and Resign come back here for the next one.
  for (const int seat : others) {
    if (At(seat).blood == 0)
      return Ask(seat, Phase::Revive, {Offers::Plain(Action::REVIVE), Offers::Plain(Action::RESIGN)});
  }
  // After a drawn win the winner still has to discard. Otherwise play goes on after the winner,
  // not after the seat that gave the tile.
  open.seat == NOBODY ? AskToDiscard(lastWinner) : StartTurn(others.front());
}

void Referee::End() {
  state.phase = Phase::Over;
  state.endDate = now;
  Settle(state, *heading, *lobby);
}

}  // namespace tilehaven::standin
