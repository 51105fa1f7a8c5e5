// Joining, playing again and leaving: who may sit down, what it costs, and which bots keep them company. A short-lived
// view that is made for one request. What cannot be done throws `Refusal` and changes nothing.
#pragma once

#include <string_view>
#include <vector>

#include "base/callback.h"
#include "model/messages/table_messages.h"
#include "standin/lobby/accounts.h"

namespace tilehaven::standin {

class Seating {
 public:
  // `onSettled` goes to the match that is started.
  Seating(Shared<House> house, Shared<Account> account, Callback<Shared<model::Player>> onSettled);

  void Join(const model::request::RequestJoinTable& request);
  void PlayAgain(const model::request::RequestSetTablePlayerReady& request);
  void Leave(std::string_view tableID);
  // A round of a private room whose seats are all ready, for every person seated there; the account is the one whose
  // ready was the last.
  void StartRound(const Shared<model::Table>& room, const std::vector<Shared<Account>>& people);

 private:
  // What the person chose for a match.
  struct Entry {
    int chipBoost;
    int tileSwap;
    bool examRetry;
  };

  void RequireTable(std::string_view tableID) const;
  // The lobby of the player's major rank: the only one for rating and for the exam.
  static bool IsOwnLobby(const model::Lobby& lobby, const model::Player& player);
  void Admit(const model::Lobby& lobby, const Entry& entry);
  Shared<model::Table> NewTable(const Shared<model::Lobby>& lobby);
  // `judged` is whose rank and exam the badge follows.
  Shared<model::MatchPlayer> Badge(const model::TablePlayer& seated, const model::Lobby& lobby,
                                   const model::Player& judged) const;
  void StartMatch(const Entry& entry, const std::vector<Shared<Account>>& people);

  Shared<House> house;
  Shared<Account> account;
  Shared<model::Player> player;
  Callback<Shared<model::Player>> onSettled;
};

}  // namespace tilehaven::standin
