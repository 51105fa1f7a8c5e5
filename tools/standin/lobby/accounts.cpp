/*
 * Turns a guest login into an account, and keeps the player records in memory and, given a folder,
 * on disk. Open checks the login, looks in memory, then on disk, and creates a record from the
 * house's template as a last resort. The player id is derived from the login, so the same guest
 * reaches the same record after a restart. Accounts are handed out as shared objects, so a change
 * to a player is seen by every holder at once, but it reaches the disk only through Save.
 */
#include "standin/lobby/accounts.h"

#include <fstream>

#include "base/text.h"
#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"
#include "model/player/player.h"
#include "platform/files.h"
#include "standin/house.h"
#include "standin/refusal.h"
#include "standin/table/game.h"

namespace tilehaven::standin {
namespace {

using namespace model;

// The token has to equal the SHA-1 of the user id, so the check needs no stored data.
bool IsGenuineGuest(const request::RequestLogin& login) {
  return login.requestLoginPlatform == "GUEST" && !login.requestLoginUserID.empty() &&
         login.requestLoginAccessToken == CodecUtil::Sha1(login.requestLoginUserID);
}

// A digest, so that the guest's token is stored nowhere and cannot shape a file name.
std::string PlayerId(const request::RequestLogin& login) {
  // Records are filed under this id and promo codes are derived from it, so another digest or
  // length would cut existing guests off from their records.
  return CodecUtil::Sha256(login.requestLoginUserID).substr(0, 24);
}

// Another digest of the id, to give to friends; the id itself signs the player's requests.
std::string PromoCode(const std::string& id) { return ToUpper(CodecUtil::Sha256("promo " + id).substr(0, 8)); }

}  // namespace

// Looks at the newest game alone: once that is over the result is null, whatever the older ones
// are.
Shared<Game> Account::RunningGame() const { return games.empty() || games.front()->IsOver() ? nullptr : games.front(); }

// Finished games are found too. The reference is good for as long as someone holds the game, as
// this account's list does.
Game& Account::FindGame(std::string_view matchID) const {
  for (const Shared<Game>& game : games) {
    if (game->Id() == matchID) return *game;
  }
  throw Refusal(GameStatus::ERR_MATCH_NOT_FOUND);
}

Accounts::Accounts(Shared<House> house, std::filesystem::path folder)
    : house(std::move(house)), folder(std::move(folder)) {
  // The parameter of the same name has been moved from by now, hence `this->`.
  if (!this->folder.empty()) platform::MakePrivateDir(this->folder);
}

Shared<Account> Accounts::Open(const request::RequestLogin& login) {
  Require(IsGenuineGuest(login), Status::ERR_AUTHENTICATION_FAILED);
  // Memory goes first: a second login must get the same account, with its table and games, not a
  // fresh one built around the file.
  if (const auto known = Find(login)) return known;
  const std::string id = PlayerId(login);
  const auto stored = Load(id);
  const auto account = MakeShared<Account>();
  account->player = stored ? stored : Create(id);
  // A new player is not written to disk here; that takes a call of Save.
  return accounts[id] = account;
}

Shared<Account> Accounts::Find(const request::RequestLogin& login) const {
  const auto found = accounts.find(PlayerId(login));
  return IsGenuineGuest(login) && found != accounts.end() ? found->second : nullptr;
}

void Accounts::Save(const Player& player) const {
  if (folder.empty()) return;
  // Through a second file, so that a kill never leaves half a record.
  const std::filesystem::path draft = folder / (player._id + ".draft");
  // The draft lies in the same folder as the record, so the rename stays within one file system.
  std::ofstream stream(draft, std::ios::binary);
  stream << JsonUtil::ToJson(player);
  // Closing flushes what is still buffered, so the check has to come after it. On failure the
  // previous record stays as it was.
  stream.close();
  if (!stream) throw Error("Cannot write " + draft.string());
  std::filesystem::rename(draft, folder / (player._id + ".json"));
}

// Covers the accounts opened since the start, in order of player id; records that are only on disk
// are missing.
std::vector<Shared<Player>> Accounts::Players() const {
  std::vector<Shared<Player>> players;
  for (const auto& [id, account] : accounts) players.push_back(account->player);
  return players;
}

Shared<Player> Accounts::Load(const std::string& id) const {
  const auto json = folder.empty() ? std::nullopt : platform::ReadFile(folder / (id + ".json"));
  // Null tells Open to create the player.
  if (!json) return nullptr;
  const auto player = JsonUtil::FromJson<Player>(*json);
  player->playerTableID.clear();  // Tables do not outlive the server.
  if (player->playerPromoCode.empty()) player->playerPromoCode = PromoCode(id);
  return player;
}

Shared<Player> Accounts::Create(const std::string& id) const {
  // A clone, since changing the template itself would change every later newcomer.
  const auto player = JsonUtil::CloneObject(house->setup.newPlayer);
  player->_id = id;
  player->playerCreatedDate = house->Now();
  player->playerPromoCode = PromoCode(id);
  return player;
}

}  // namespace tilehaven::standin
