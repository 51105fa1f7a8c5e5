// The guests that the server knows. With a folder, each player record is also kept there as a JSON file.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/shared.h"
#include "model/fwd.h"
#include "model/messages/login_messages.h"

namespace tilehaven::standin {

class Game;
class House;

struct Account final : Tracked {
  Shared<Game> RunningGame() const;
  // Throws `Refusal` for a match that is not among the player's last few.
  Game& FindGame(std::string_view matchID) const;

  Shared<model::Player> player;
  // Sends to the connection on which the player logged in last, while that lasts.
  Callback<Shared<const model::ResponseMessage>> push;
  Shared<model::Table> table;
  std::deque<Shared<Game>> games;  // The newest first.
};

class Accounts {
 public:
  // Throws `Error` when the folder cannot be made.
  Accounts(Shared<House> house, std::filesystem::path folder);

  // The account of a genuine guest login, which the first one opens. Throws `Refusal` for any other.
  Shared<Account> Open(const model::request::RequestLogin& login);
  // Empty unless the login is genuine and has been seen since the server started.
  Shared<Account> Find(const model::request::RequestLogin& login) const;
  void Save(const model::Player& player) const;
  std::vector<Shared<model::Player>> Players() const;

 private:
  Shared<model::Player> Load(const std::string& id) const;
  Shared<model::Player> Create(const std::string& id) const;

  Shared<House> house;
  std::filesystem::path folder;
  std::map<std::string, Shared<Account>> accounts;  // By player id.
};

}  // namespace tilehaven::standin
