// One match as it is played: it lets the bots move and the time run out, and sends the person what that seat may see.
#pragma once

#include <string>

#include "base/callback.h"
#include "model/fwd.h"
#include "model/messages/match_messages.h"
#include "platform/random.h"
#include "standin/table/referee.h"

namespace tilehaven::standin {

class House;
struct Account;

class Game final : public Tracked {
 public:
  // The match begins at once, at the account's table. `onSettled` is called when it has changed the player's record.
  Game(Shared<House> house, Account& account, Shared<model::Match> heading, const Tiles& top, uint64_t seed,
       Callback<> onSettled);

  const std::string& Id() const;
  bool IsOver() const { return referee.State().endDate.has_value(); }
  bool HasPersonResigned() const { return referee.State().seats.at(person).resigned; }
  const Shared<model::Table>& Table() const { return table; }

  // The match as the person may see it, and with nothing hidden. Both share records with the server: only read them.
  Shared<model::Match> View() const;
  Shared<model::Match> FullView() const;

  // These throw `Refusal`. An answer's first consequence is pushed with the request's id.
  void Answer(const model::request::RequestMatchAction& request);
  void Reveal();
  void FillReplay(model::response::ResponseMatchReplay& reply) const;

  // Plays the rest at once and tells nobody, for a person who has resigned and leaves.
  void FinishUnwatched();

 private:
  struct Move {
    int seat;
    DateTime time;
  };

  bool IsPlayedByServer(int seat) const;
  Move NextMove();
  void Schedule();
  void MoveFor(int seat);
  void Play(int seat, const Choice& choice, std::string requestID);
  Shared<model::ResponseMessage> Conclude(const Step& last);

  Shared<House> house;
  Handle<Account> account;
  Shared<model::Table> table;
  Shared<model::Match> heading;
  int person;
  Callback<> onSettled;
  platform::SeededRandom random;
  Referee referee;
  Shared<model::Match> opening;
  std::optional<Lifetime> pendingMove;
  bool watched = true;
  bool revealed = false;
};

}  // namespace tilehaven::standin
