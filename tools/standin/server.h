// The stand-in game server, without a transport: it checks each packet and answers it. It needs `platform::Clock`,
// `Timer` and `Random` to be provided, and runs on one thread. The first group of operations is for tests.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "standin/house.h"
#include "standin/link/wire.h"
#include "standin/lobby/accounts.h"
#include "standin/lobby/private_rooms.h"
#include "standin/lobby/shop.h"
#include "standin/lobby/small_mary.h"
#include "standin/packed_config.h"

namespace tilehaven::standin {

struct ServerOptions {
  uint64_t seed = 1;
  // Where players are kept; nowhere when empty.
  std::filesystem::path dataDir;
  // Of the first match.
  Deal deal;
  // By the names of `SetUp`, in order.
  std::vector<std::string> setUps;
  // Of what the replies and pushes vary, from the seed; nothing when empty.
  std::vector<VariationKind> vary;
};

struct HttpAnswer {
  int status = 200;
  std::string body;
  // How the body was packed, when it is a packet.
  Packing packing = Packing::Standard;
};

class Server final : public Tracked {
 public:
  explicit Server(const ServerOptions& options = {});

  // The live records: the configuration, and the record that each new player starts from.
  standin::Setup& Setup() const { return house->setup; }
  // The live record of whoever logged in last; empty before that. A change goes out with the next reply, and the
  // fields that follow from it (such as whether the exam may start) are worked out then.
  Shared<model::Player> Player() const { return latest ? latest->player : nullptr; }
  // That player's running or last match, as the player may see it or with nothing hidden; empty before the first. Once
  // it has ended it holds the final figures. Each call gives a copy of the match and its seats, which may be changed;
  // the records within them, such as steps and tiles, are shared with the server: only read them.
  Shared<model::Match> View() const;
  Shared<model::Match> FullView() const;
  // The same as the player may see it, without a copy: the server's own description, which it never changes and
  // replaces at the next step. For a look that changes nothing, such as the simulation's at every glance.
  Shared<const model::Match> SeenView() const;
  // Matches settled for a person whom no connection heard.
  int UnheardSettlements() const { return house->unheardSettlements; }
  // The server's clock.
  DateTime Now() const { return house->Now(); }
  // Runs before each configuration goes out.
  void BeforeConfig(std::function<void()> refresh) { house->beforeConfig.push_back(std::move(refresh)); }
  // Runs at each login, before it is answered, and at once for whoever logged in last.
  void OnLogin(std::function<void(const Shared<Account>&)> change);
  // The private rooms, as a set-up makes one.
  PrivateRooms& Rooms() { return rooms; }
  // For the next match that starts.
  void SetNextDeal(Deal deal) { house->nextDeal = std::move(deal); }
  // How far the server's clock is ahead of the device's.
  void SetClockSkew(TimeSpan skew) { house->clockSkew = skew + packer.variation.ClockOffset(); }

  // While one of these is set, requests fail with "ERR_SERVER_MAINTENANCE" or "ERR_LOCK_FAILED".
  bool maintenance = false;
  bool refusing = false;
  // What the shop offers.
  ShopShelf shelf;
  // The next spin is played as usual, but its reply names this slot, as a server whose machine has changed might.
  void ReportNextSpinAs(int32_t slot) { smallMary.reportNextSlotAs = slot; }

  // The answers that are packets are packed so.
  HttpAnswer ServeHttp(std::string_view path, bool post, const std::string& body, Packing packing = Packing::Standard);

  // Packs every answer and push, and reads every request.
  Packer packer;
  RequestReader requests;

 private:
  friend class Connection;

  using Request = model::RequestMessage;
  using Reply = Shared<model::ResponseMessage>;
  // Tells whether the reply is to be sent.
  using Handler = std::function<bool(const Shared<Account>&, const Request&, model::ResponseMessage&)>;

  template <class RequestType, class ReplyType = void, class Function>
  void Route(Function handler);
  void RouteLobby();
  void RouteTable();
  void RoutePrivateRooms();

  Reply AnswerStatus(const Request& request);
  // `account` is set when the login succeeds.
  Reply AnswerLogin(const Request& request, bool overSocket, Shared<Account>& account, Packing packing);
  // Empty when the answer has been pushed instead.
  Reply AnswerMessage(const Shared<Account>& account, const Request& request);
  Reply Unauthorized(const Request& request);
  // A reply of the class that answers the request, with the status of whatever `fill` throws.
  Reply Answer(const Request& request, const std::function<void(model::ResponseMessage&)>& fill);
  std::string AnswerOnce(const Shared<Account>& account, const Request& request, Packing packing);

  Shared<House> house;
  Accounts accounts;
  SmallMary smallMary{house};
  PrivateRooms rooms;
  Shared<Account> latest;
  std::vector<std::function<void(const Shared<Account>&)>> onLogin;
  std::map<std::string, Handler> handlers;  // By the request's class name.
  std::deque<std::pair<std::string, std::string>> recentAnswers;
};

}  // namespace tilehaven::standin
