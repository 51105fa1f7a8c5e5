// Runs one match by the rules: it deals, asks the seats, carries out their choices and tells each as a step. It knows
// no timer and no connection. A seat that has been asked must answer before the match goes on.
#pragma once

#include <optional>
#include <vector>

#include "model/fwd.h"
#include "standin/table/offers.h"

namespace tilehaven::standin {

struct Choice {
  size_t offer = 0;  // Its place in the seat's question.
  Tiles tiles;       // The discard, or what the seat swaps.
  bool timedOut = false;
};

class Referee {
 public:
  // `heading` says who sits where, with which wind and how many swaps. Every seat but those of `people` is a bot.
  Referee(Shared<model::Match> heading, Shared<model::Lobby> lobby, const std::vector<int>& people, Tiles wall,
          DateTime now);

  const MatchState& State() const { return state; }
  // The steps that follow, with nothing hidden. Throws `Refusal`, and changes nothing, for what the seat may not do.
  std::vector<Shared<Step>> Answer(int seat, const Choice& choice, DateTime time);

 private:
  struct Claim {
    int seat;
    Offer offer;
  };

  Seat& At(int seat) { return state.seats.at(seat); }
  std::vector<int> InTurnOrder() const;
  bool IsAnyoneAsked() const;
  void Check(const Seat& seat, const Choice& choice) const;

  void Begin(int seat, Action action, bool timedOut = false);
  Step::MatchPlayerUpdate& Update(int seat);
  void Publish();
  void Ask(int seat, Phase phase, std::vector<Offer> offers);
  TimeSpan Countdown(const Seat& seat, const std::vector<Offer>& offers) const;

  TileId TakeFromWall();
  // Lays out the bonus tiles on top of the wall, and returns them.
  Tiles DrawPastBonus(int seat);
  void LayBonus(int seat, TileId tile);
  void PayKong(int seat, const Tiles& tiles);

  void Swap(int seat, const Tiles& tiles);
  void FinishSwap();
  void StartTurn(int seat);
  void Draw(int seat, const Meld* flyBack = nullptr);
  void OfferOwnMelds(int seat, bool afterKong = false);
  void AskToDiscard(int seat);
  void Discard(int seat, TileId tile);
  // False when nobody can take the tile.
  bool OfferClaims(const OpenTile& tile);
  void AnswerClaim(int seat, const Offer& offer, bool timedOut);
  void LetTileGo();
  void TakeMeld(int seat, const Offer& offer);
  void FinishKong(int seat, int meldIndex);
  void TakeWin(int seat, const Offer& offer);
  void TakeBloodbathWin(int seat, const Offer& offer);
  void Revive(int seat);
  void Resign(int seat);
  void PlayOnAfterWin();
  void End();

  Shared<model::Match> heading;
  Shared<model::Lobby> lobby;
  MatchState state;
  DateTime now;
  DateTime shownAt;  // When the client is expected to have shown every step so far.
  std::array<int, SEATS> promptCounts{};

  Shared<Step> step;  // The one being made.
  std::vector<Shared<Step>> published;
  OpenTile open;
  std::optional<Claim> bestClaim;
  int lastWinner = NOBODY;
};

}  // namespace tilehaven::standin
