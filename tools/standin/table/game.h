// One match as it is played: it lets the bots move and the time run out, and sends each person what that person's seat
// may see. A private room seats several people at one match; any other table seats one.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "model/fwd.h"
#include "model/messages/match_messages.h"
#include "platform/random.h"
#include "standin/table/match_view.h"
#include "standin/table/referee.h"

namespace tilehaven::standin {

class House;
struct Account;

class Game final : public Tracked {
 public:
  // The match begins at once, at the table of the first of `people`, whose seats are the ones that are not bots.
  // `onSettled` is called with each person's record when the match has changed it.
  Game(Shared<House> house, const std::vector<Shared<Account>>& people, Shared<model::Match> heading, const Tiles& top,
       uint64_t seed, Callback<Shared<model::Player>> onSettled);
  ~Game();

  const std::string& Id() const;
  bool IsOver() const { return referee.State().endDate.has_value(); }
  // These throw `Refusal` for an account that does not play here.
  bool HasResigned(const Account& account) const;
  const Shared<model::Table>& Table() const { return table; }

  // The match as that person may see it, and with nothing hidden. Both are kept until the next step, and share
  // records with the server; Detach gives a copy to fill in.
  Shared<const model::Match> View(const Account& account) const;
  Shared<const model::Match> FullView() const;

  // These throw `Refusal`. An answer's first consequence is pushed with the request's id.
  void Answer(const Account& account, const model::request::RequestMatchAction& request);
  void Reveal(const Account& account);
  void FillReplay(model::response::ResponseMatchReplay& reply) const;

  // For a person who has resigned and leaves: nothing more is sent to them, and once nobody is left to watch, the rest
  // is played at once.
  void FinishUnwatched(const Account& account);

 private:
  struct Move {
    int seat;
    DateTime time;
  };
  struct Person {
    Handle<Account> account;
    Shared<model::Player> player;
    int seat;
    bool watched = true;
    bool revealed = false;
  };

  static std::vector<Person> SeatPeople(const std::vector<Shared<Account>>& accounts, const model::Match& heading);
  static std::vector<int> SeatsOf(const std::vector<Person>& people);
  const Person& PersonOf(const Account& account) const;
  Person& PersonOf(const Account& account);
  Shared<const model::Match> ViewOf(const Person& person) const;
  // The match's steps as the seat saw them, whose JSON is kept.
  const std::vector<Shared<Step>>& SeenSteps(int seat) const;
  // One step as the seat saw it, that same record when the match holds the step.
  Shared<Step> SeenStep(int seat, const Shared<Step>& step) const;
  // Once a step has been told, what it changed is described afresh; `told` is how many steps there were before.
  void Forget(size_t told);
  bool IsPerson(int seat) const;
  bool IsPlayedByServer(int seat) const;
  Move NextMove();
  void Schedule();
  void MoveFor(int seat);
  void Play(int seat, const Choice& choice, std::string requestID);
  // Once, when the match has ended: the table's figures and each person's record.
  void Close();
  Shared<model::ResponseMessage> Conclude(const Shared<Step>& last, const Person& person) const;

  Shared<House> house;
  std::vector<Person> people;
  Shared<model::Table> table;
  Shared<model::Match> heading;
  Callback<Shared<model::Player>> onSettled;
  platform::SeededRandom random;
  Referee referee;
  // Before `opening`, which is described with them. The match is asked for far more often than a step is played.
  struct Described {
    Shared<const model::Match> full;
    std::map<std::pair<int, bool>, Shared<const model::Match>> seen;  // By seat, and whether it has revealed.
  };
  mutable Described described;
  mutable TileRecords tiles;
  mutable MeldRecords melds;
  // The steps as each seat saw them, which stay as they were once told.
  mutable std::array<std::vector<Shared<Step>>, SEATS> seenSteps;
  Shared<const model::Match> opening;
  std::optional<Lifetime> pendingMove;
};

}  // namespace tilehaven::standin
