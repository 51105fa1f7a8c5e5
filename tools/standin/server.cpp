/*
 * Answers the client's packets: reads and checks them, runs the handler for the request's class,
 * and packs the reply. `ServeHttp` sends a login or status request to its own method and any other
 * message through `AnswerOnce` to `AnswerMessage`, which finds the handler in the map that the
 * constructor fills. Replies to accepted packets are built in `Answer`, where a thrown `Refusal`
 * becomes the reply's status, so handlers need no error path of their own. The handlers share the
 * house, the accounts and the rooms, and the private room handlers also push changes to the other
 * people in a room.
 */
#include "standin/server.h"

#include <algorithm>

#include "base/class_registry.h"
#include "base/text.h"
#include "base/type_info.h"
#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"
#include "model/codec/record_classes.h"
#include "model/config/game_config.h"
#include "model/match/match.h"
#include "model/match/request_match_action.h"
#include "model/match/table.h"
#include "model/messages/private_room_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/reward_messages.h"
#include "model/messages/shop_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "standin/link/wire.h"
#include "standin/lobby/banners.h"
#include "standin/lobby/career.h"
#include "standin/lobby/cosmetics.h"
#include "standin/lobby/hall_of_fame.h"
#include "standin/lobby/leaderboards.h"
#include "standin/lobby/quests.h"
#include "standin/lobby/shop.h"
#include "standin/lobby/titles.h"
#include "standin/refusal.h"
#include "standin/setups.h"
#include "standin/table/game.h"
#include "standin/table/match_view.h"
#include "standin/table/seating.h"

namespace tilehaven::standin {
namespace {

using namespace model::request;
using namespace model::response;
using model::CodecUtil;
using model::JsonUtil;
using model::RequestMessage;
using model::ResponseMessage;

// One limit for all players together: storing a 33rd answer drops the oldest.
constexpr size_t REMEMBERED_ANSWERS = 32;

template <class... Classes>
bool IsOneOf(const RequestMessage& request) {
  return (request.GetClass().IsA(Classes::Class()) || ...);
}

// The client's callers look at a reply's class before its status, so a refusal needs the right class too.
const ClassInfo& ReplyClass(const RequestMessage& request) {
  if (IsOneOf<RequestLogin>(request)) return ResponseLogin::Class();
  if (IsOneOf<RequestLeavePrivateRoom, RequestRemovePrivateRoomBot>(request)) return ResponseLeaveTable::Class();
  if (IsOneOf<RequestSetTablePlayerReady, RequestJoinPrivateRoom, RequestAddPrivateRoomBot, RequestSetPrivateRoomReady,
              RequestSetPrivateRoomAbandon>(request)) {
    return ResponseJoinTable::Class();
  }
  // A step would be played, whatever its status.
  if (IsOneOf<RequestMatchAction>(request)) return ResponseMessage::Class();
  // For example, a name ending in `request.RequestLeaderboard` is looked up with
  // `response.ResponseLeaderboard` at its end. When no such class is registered, the plain
  // `ResponseMessage` serves, which carries a status but no further data.
  const ClassInfo* namesake =
      model::RecordClasses().Find(Replace(request.GetClass().Name(), "request.Request", "response.Response"));
  return namesake ? *namesake : ResponseMessage::Class();
}

// The room, and the person's round in it while one runs.
template <class Reply>
void DescribeRoom(const Account& account, const Shared<model::Table>& table, Reply& reply) {
  reply.responseTable = table;
  // The running game may belong to another table, so it is described only when its table is this
  // very room.
  if (const auto game = account.RunningGame(); game && game->Table() == table)
    reply.responseMatch = Detach(*game->View(account));
}

}  // namespace

// The house is made first, because the accounts, the small Mary machine and the rooms are all
// built on it.
Server::Server(const ServerOptions& options)
    : house(MakeShared<House>(options.seed)), accounts(house, options.dataDir), rooms(house) {
  SetNextDeal(options.deal);
  packer.kept = &house->kept;
  // The changed seed differs from the one the house gets, yet both follow from `options.seed`, so
  // equal options start both from equal seeds.
  packer.variation.Configure(options.vary, options.seed ^ 0x9e37'79b9'7f4a'7c15);
  // Even a skew of zero has to be set, since `SetClockSkew` adds the variation's clock offset. It
  // comes after `Configure`, so that the offset is that of the configured variation.
  SetClockSkew({});
  RouteLobby();
  RouteTable();
  RoutePrivateRooms();
  // Set-ups get the server itself, so they run last, when the deal, the packer, the clock and the
  // routes are in place.
  for (const std::string& name : options.setUps) SetUp(*this, name);
}

// Copies, so that a test may change them.
Shared<model::Match> Server::View() const {
  // Null covers two cases, nobody logged in yet and a player without a match; both are checked
  // before `front()`, which needs a list that isn't empty.
  return latest && !latest->games.empty() ? Detach(*latest->games.front()->View(*latest)) : nullptr;
}

Shared<const model::Match> Server::SeenView() const {
  return latest && !latest->games.empty() ? latest->games.front()->View(*latest) : nullptr;
}

Shared<model::Match> Server::FullView() const {
  return latest && !latest->games.empty() ? Detach(*latest->games.front()->FullView()) : nullptr;
}

// The HTTP status tells only of the transport: 404 for an unknown path, 405 for a packet path
// without POST, 400 for a body that can't be read. A bad signature or a refused request still
// gives 200, with the failure inside the packed reply.
HttpAnswer Server::ServeHttp(std::string_view path, bool post, const std::string& body, Packing packing) {
  if (path == "/heartbeat") return {200, "OK"};
  // A POST to a banner's path falls through to the path check below and ends as 404, not 405.
  if (const auto banner = Banner(path); banner && !post) return {200, *banner};
  if (path != "/requestServerStatus" && path != "/requestLogin" && path != "/requestMessage") return {404};
  if (!post) return {405};
  const std::optional<Incoming> incoming = requests.Read(body);
  if (!incoming) return {400};
  const Request& request = *incoming->request;

  Shared<Account> account;
  if (path == "/requestMessage") {
    // A message carries the sender's login as its authorisation. If it holds no login, or no
    // account is found for it, `account` stays empty and the request ends as unauthorised.
    if (const auto login = incoming->authorisation.As<RequestLogin>()) account = accounts.Find(*login);
    // Messages are checked against the player's id, whereas login and status requests, which come
    // without a known account, are checked against the path.
    if (account && incoming->packet->IsSignatureValid(account->player->_id)) {
      return {200, AnswerOnce(account, request, packing), packing};
    }
  } else if (incoming->packet->IsSignatureValid(path)) {
    const Reply reply = path == "/requestLogin" ? AnswerLogin(request, false, account, packing) : AnswerStatus(request);
    return {200, packer.Pack(reply, packing), packing};
  }
  return {200, packer.Pack(Unauthorized(request), packing), packing};
}

// The client sends a packet again when the answer is lost, and must not pay twice for it.
std::string Server::AnswerOnce(const Shared<Account>& account, const Request& request, Packing packing) {
  // The player's id is part of the key, so that the same request ID from another player isn't
  // taken for a repeat.
  const std::string key = account->player->_id + request.requestID;
  for (const auto& [known, answer] : recentAnswers) {
    // The stored text goes back as it was and no handler runs, so a repeated purchase changes
    // nothing the second time.
    if (known == key) return answer;
  }
  Reply reply = AnswerMessage(account, request);
  // An empty reply means that the handler asked for none to be sent, as for a match action. HTTP
  // needs a body all the same, so a blank reply with the request's ID is made.
  if (!reply) reply = Answer(request, [](ResponseMessage&) {});
  const std::string answer = packer.Pack(reply, packing);
  // Only successes are remembered. A request refused during maintenance, for instance, is tried
  // afresh when it is sent again with the same ID.
  if (reply->IsResponseSuccess()) recentAnswers.emplace_front(key, answer);
  if (recentAnswers.size() > REMEMBERED_ANSWERS) recentAnswers.pop_back();
  return answer;
}

// The stamp and the request ID are set before `fill` runs, so a refused reply carries them too.
// Whatever `fill` wrote before it threw stays in the reply.
Server::Reply Server::Answer(const Request& request, const std::function<void(ResponseMessage&)>& fill) {
  const Reply reply = Shared<Reflected>(std::shared_ptr(ReplyClass(request).Create())).As<ResponseMessage>();
  house->Stamp(*reply);
  reply->requestID = request.requestID;
  try {
    // These checks stand inside the `try`, so that they turn into statuses like a handler's own
    // refusals. With both flags set, maintenance is the one reported.
    Require(!maintenance, Status::ERR_SERVER_MAINTENANCE);
    Require(!refusing, Status::ERR_LOCK_FAILED);
    fill(*reply);
  } catch (const Refusal& refusal) {
    reply->responseStatus = refusal.what();
  } catch (const std::exception& error) {
    LogUncaught("the stand-in", error);
    reply->responseStatus = EnumName(Status::ERR_PROCESSING_ERROR);
  }
  return reply;
}

// Built without `Answer`, so the class is the same for every request and neither `maintenance` nor
// `refusing` can replace the status.
Server::Reply Server::Unauthorized(const Request& request) {
  const auto reply = MakeShared<ResponseUnauthorized>();
  house->Stamp(*reply);
  reply->requestID = request.requestID;
  reply->responseStatus = EnumName(Status::ERR_UNAUTHORIZED);
  return reply;
}

Server::Reply Server::AnswerStatus(const Request& request) {
  const Reply reply = Answer(
      request, [&](ResponseMessage&) { Require(IsOneOf<RequestServerStatus>(request), Status::ERR_INVALID_PARAMS); });
  // Filled in after `Answer` has returned, because `Answer` refuses during maintenance and would
  // skip this inside `fill`. The reply then has the refusal's status and still tells of the
  // maintenance. For a request of another kind the cast gives nothing and the block is skipped.
  if (const auto status = reply.As<ResponseServerStatus>()) {
    status->responseServerMaintenance = maintenance;
    status->responseConfigServerStatus = Setup().serverStatus;
  }
  return reply;
}

void Server::OnLogin(std::function<void(const Shared<Account>&)> change) {
  // Called before the move, after which `change` could no longer be relied on to hold the
  // function.
  if (latest) change(latest);
  onLogin.push_back(std::move(change));
}

Server::Reply Server::AnswerLogin(const Request& request, bool overSocket, Shared<Account>& account, Packing packing) {
  return Answer(request, [&](ResponseMessage& blank) {
    Require(IsOneOf<RequestLogin>(request), Status::ERR_INVALID_PARAMS);
    // Reached only after the class check, on which the cast depends. A login refused before this
    // line leaves both `account` and `latest` as they were.
    latest = account = accounts.Open(static_cast<const RequestLogin&>(request));
    // The changes run before the refresh, the save and the writing of the player, so that all
    // three take them in.
    for (const auto& change : onLogin) change(account);
    const auto player = account->player;
    player->playerLastLoginDate = house->Now();
    Career(player, *house).Refresh();
    accounts.Save(*player);

    auto& reply = static_cast<ResponseLogin&>(blank);
    reply.responsePlayerData = packer.Compress(JsonUtil::ToJson(player), packing);
    // The configuration is brought up to date before `PackConfig` compares it with what it packed
    // last; the other way round, the login would carry the old values.
    for (const auto& refresh : house->beforeConfig) refresh();
    reply.responseGameConfigData = PackConfig(Setup().config);
    const auto game = account->RunningGame();
    if (game) reply.responseReconnectMatchData = packer.Compress(house->kept.ToJson(*game->View(*account)), packing);
    // Told of an idle table over HTTP, the client leaves it, or goes back to it when it is a private room between its
    // rounds; told on the socket, it would wait there instead of joining.
    if (game || (account->table && !overSocket)) {
      // With a running match the table goes out on either transport. Without one, a player at a
      // table gets it over HTTP but not over the socket.
      reply.responseReconnectTableData = packer.Compress(JsonUtil::ToJson(account->table), packing);
    }
  });
}

Server::Reply Server::AnswerMessage(const Shared<Account>& account, const Request& request) {
  // Stays true when the handler throws, so a refused match action is answered with its status
  // although a successful one sends no reply.
  bool send = true;
  const Reply reply = Answer(request, [&](ResponseMessage& blank) {
    // Requests without a route end here: a `RequestLogin` sent as an ordinary message gets
    // `ERR_NO_PERMISSION`, as logins have their own path.
    const auto handler = handlers.find(request.GetClass().Name());
    Require(handler != handlers.end(), Status::ERR_NO_PERMISSION);
    Career career(account->player, *house);
    // Refreshed before the handler, so that it judges by current figures, and again after it, so
    // that the saved record and the reply show what the request led to. A refusal skips the second
    // refresh and the save.
    career.Refresh();
    send = handler->second(account, request, blank);
    career.Refresh();
    accounts.Save(*account->player);
    // The pointer cast gives null for a reply that has no place for the player, and that reply
    // goes out without one.
    if (auto* withPlayer = dynamic_cast<PlayerResponse*>(&blank)) withPlayer->responsePlayer = account->player;
  });
  return send ? reply : nullptr;
}

// A handler takes the account and the request, and also the reply when that holds more than the player.
template <class RequestType, class ReplyType, class Function>
void Server::Route(Function handler) {
  // The key is the class name that `AnswerMessage` looks up, which is why the handler may cast the
  // request without a check. Routing the same class again replaces the earlier handler.
  handlers[RequestType::Class().Name()] = [handler](const Shared<Account>& account, const Request& request,
                                                    [[maybe_unused]] ResponseMessage& reply) {
    if constexpr (std::is_void_v<ReplyType>) {
      handler(account, static_cast<const RequestType&>(request));
    } else {
      // A cast to a reference throws when `ReplyClass` chose another class than the route names;
      // `Answer` would report that as `ERR_PROCESSING_ERROR`.
      handler(account, static_cast<const RequestType&>(request), dynamic_cast<ReplyType&>(reply));
    }
    return true;
  };
}

void Server::RouteLobby() {
  // Handlers that use this capture it by value, because they outlive this method. They need not
  // save the player, as `AnswerMessage` does so after each one that succeeds.
  const auto career = [this](const Shared<Account>& account) { return Career(account->player, *house); };

  Route<RequestGameConfig, ResponseGameConfig>([this](auto&, auto&, auto& reply) {
    for (const auto& refresh : house->beforeConfig) refresh();
    reply.responseGameConfig = Setup().config;
  });
  Route<RequestSetName>([=](auto& account, auto& request) { career(account).Rename(request.requestPlayerName); });
  Route<RequestSetAvatar>([](auto& account, auto& request) {
    // The check comes before the assignment, so a refusal leaves the player as it was.
    Require(account->player->playerAvatars.Contains(request.requestPlayerAvatar), GameStatus::ERR_AVATAR_NOT_UNLOCKED);
    account->player->playerAvatar = request.requestPlayerAvatar;
  });
  Route<RequestEquipBorder>([](auto& account, auto& request) {
    Require(account->player->playerBorders.Contains(request.requestBorderType), GameStatus::ERR_BORDER_NOT_FOUND);
    account->player->playerEquippedBorder = request.requestBorderType;
  });
  Route<RequestEquipTitles>(
      [this](auto& account, auto& request) { EquipTitles(*account->player, Setup().config, request.requestTitles); });
  Route<RequestEquipFrameBacking>(
      [](auto& account, auto& request) { EquipFrameBacking(*account->player, request.requestFrameBacking); });
  Route<RequestSelectMatchEffect>([](auto& account, auto& request) {
    SelectMatchEffect(*account->player, request.requestMatchEffectType, request.requestMatchEffect);
  });
  Route<RequestSelectTableDesign>([](auto& account, auto& request) {
    SelectTableDesign(*account->player, request.requestTableDesignType, request.requestTableDesign);
  });
  Route<RequestSetShowHints>(
      [](auto& account, auto& request) { account->player->playerShowHints = request.requestShowHints; });
  Route<RequestSetFCMToken>(
      [](auto& account, auto& request) { account->player->playerFCMToken = request.requestPlayerFCMToken; });
  Route<RequestShowRankRewards>([](auto& account, auto& request) {
    account->player->playerUnshownRankRewards.Remove(EnumName(request.requestSource));
  });
  Route<RequestStartPromotionalExam>([=](auto& account, auto&) { career(account).StartExam(); });
  Route<RequestPassPromotionalExam>([=](auto& account, auto&) { career(account).PassExam(); });
  Route<RequestGiveUpPromotionalExam>([=](auto& account, auto&) { career(account).GiveUpExam(); });
  Route<RequestLeaderboard, ResponseLeaderboard>([this](auto& account, auto& request, auto& reply) {
    auto players = accounts.Players();
    // The bots are added to a local list, so the leaderboard ranks them with the real players
    // while the accounts stay untouched.
    players.insert(players.end(), Setup().bots.begin(), Setup().bots.end());
    FillLeaderboard(request, std::move(players), account->player, reply);
  });
  Route<RequestHallOfFame, ResponseHallOfFame>(
      [this](auto&, auto&, auto& reply) { reply.responseHallOfFame = HallOfFame(Setup().bots); });
  Route<RequestHallOfChampion, ResponseHallOfChampion>(
      [this](auto&, auto&, auto& reply) { reply.responseHallOfChampion = HallOfChampions(Setup().bots); });
  Route<RequestClaimQuestReward, ResponseClaimQuestReward>([=](auto& account, auto& request, auto& reply) {
    Career player = career(account);
    reply.responseClaimedRewards =
        ClaimQuest(*account->player, player, request.requestQuestGroupID, request.requestQuestID);
  });
  Route<RequestClaimAchievementReward, ResponseClaimAchievementReward>([=](auto& account, auto& request, auto& reply) {
    Career player = career(account);
    reply.responseClaimedRewards = ClaimAchievement(*account->player, player, request.requestAchievementType);
  });
  Route<RequestSpinSmallMary, ResponseSpinSmallMary>(
      [this](auto& account, auto& request, auto& reply) { smallMary.Spin(account->player, request, reply); });
  Route<RequestSmallMaryWinners, ResponseSmallMaryWinners>(
      [this](auto&, auto& request, auto& reply) { smallMary.FillWinners(request, reply); });
  // The shelf is read at each request, here and in the exchange below, so a change to it counts
  // from the next one on.
  Route<RequestPlayerCurrencyExchanges, ResponsePlayerCurrencyExchanges>(
      [this](auto& account, auto&, auto& reply) { FillExchanges(*Setup().config, shelf, *account->player, reply); });
  Route<RequestExchangeCurrency, ResponseExchangeCurrency>([=, this](auto& account, auto& request, auto& reply) {
    Career exchanging = career(account);
    Exchange(*Setup().config, shelf, request.requestExchangeID, *account->player, exchanging, house->Now(), reply);
  });
  Route<RequestClaimMail, ResponseClaimMail>([=](auto& account, auto& request, auto& reply) {
    Career claiming = career(account);
    ClaimMail(request.requestMailID, *account->player, claiming, reply);
  });
}

void Server::RouteTable() {
  // `AnswerMessage` saves only the player who asked, so `Seating` is given a way to save any
  // player it has to.
  const auto seating = [this](const Shared<Account>& account) {
    return Seating(house, account, {this, [this](const Shared<model::Player>& player) { accounts.Save(*player); }});
  };
  const auto describe = [](const Shared<Account>& account, auto& reply) {
    reply.responseTable = account->table;
    // Without a running game `responseMatch` is left unset, and the reply tells of the table
    // alone.
    if (const auto game = account->RunningGame()) reply.responseMatch = Detach(*game->View(*account));
  };

  Route<RequestPlayerGameData, ResponsePlayerGameData>(
      [=](auto& account, auto&, auto& reply) { describe(account, reply); });
  Route<RequestJoinTable, ResponseJoinTable>([=](auto& account, auto& request, auto& reply) {
    // Seated first and described second, since `describe` reads the table and the game from the
    // account as they are by then.
    seating(account).Join(request);
    describe(account, reply);
  });
  Route<RequestSetTablePlayerReady, ResponseJoinTable>([=](auto& account, auto& request, auto& reply) {
    seating(account).PlayAgain(request);
    describe(account, reply);
  });
  Route<RequestLeaveTable>([=](auto& account, auto& request) { seating(account).Leave(request.requestTableID); });
  Route<RequestMatchState, ResponseMatchState>([](auto& account, auto& request, auto& reply) {
    // Looked up by the ID in the request, not through `RunningGame`, so the answer is about the
    // match that the client named.
    const Game& game = account->FindGame(request.requestMatchID);
    reply.responseMatch = Detach(*game.View(*account));
    reply.responseTable = game.Table();
    reply.responseLobby = game.Table()->tableLobby;
  });
  Route<RequestMatchRevealTiles, ResponseMatchRevealTiles>([](auto& account, auto& request, auto& reply) {
    Game& game = account->FindGame(request.requestMatchID);
    // Revealed before the view is taken, so that the reply already shows the outcome.
    game.Reveal(*account);
    reply.responseMatch = Detach(*game.View(*account));
  });
  Route<RequestMatchReplay, ResponseMatchReplay>(
      [](auto& account, auto& request, auto& reply) { account->FindGame(request.requestMatchID).FillReplay(reply); });
  // Entered by hand, because `Route` makes handlers that return true. False here means that no
  // reply is sent for an action that was accepted.
  handlers[RequestMatchAction::Class().Name()] = [](auto& account, const Request& request, auto&) {
    const auto& action = static_cast<const RequestMatchAction&>(request);
    account->FindGame(action.requestMatchID).Answer(*account, action);
    return false;
  };
}

// The lists, the code and the leaving go over HTTP; what happens in the room goes over the room's socket. Whatever
// changes a room is told to everyone else in it, as the one who asked hears it in the reply.
void Server::RoutePrivateRooms() {
  const auto seating = [this](const Shared<Account>& account) {
    return Seating(house, account, {this, [this](const Shared<model::Player>& player) { accounts.Save(*player); }});
  };
  // Expects a room, not null, as it reads the ID. Each person gets an update of their own, since
  // `DescribeRoom` shows the match as that person may see it; those without a connection to push
  // to are passed over.
  const auto tell = [this](const Shared<Account>& account, const Shared<model::Table>& table) {
    for (const Shared<Account>& person : rooms.PeopleIn(table->_id)) {
      if (person == account || !person->push) continue;
      const auto update = MakeShared<ResponseJoinTable>();
      house->Stamp(*update);
      DescribeRoom(*person, table, *update);
      person->push(update);
    }
  };

  Route<RequestGetPrivateRooms, ResponseGetPrivateRooms>(
      [this](auto& account, auto&, auto& reply) { reply.responseTables = rooms.Of(*account); });
  Route<RequestCreatePrivateRoom, ResponseCreatePrivateRoom>([this](auto& account, auto& request, auto& reply) {
    reply.responseTable = rooms.Create(*account, request.Options());
  });
  Route<RequestPeekPrivateRoom, ResponsePeekPrivateRoom>([this](auto& account, auto& request, auto& reply) {
    reply.responseTable = rooms.Peek(*account, request.requestRoomCode, reply.responseCanJoin);
    // `Peek` sets `responseCanJoin` through its last argument and returns the room; a null room
    // becomes a refusal here.
    Require(reply.responseTable != nullptr, GameStatus::ERR_TABLE_NOT_FOUND);
  });
  Route<RequestLeavePrivateRoom, ResponseLeaveTable>([=, this](auto& account, auto& request, auto& reply) {
    reply.responseTable = rooms.Leave(*account, request.requestTableID);
    // Cleared only if it names this room and the account sits at no table, so leaving one room
    // doesn't wipe the ID of another.
    if (account->player->playerTableID == request.requestTableID && !account->table)
      account->player->playerTableID.clear();
    tell(account, reply.responseTable);
  });
  Route<RequestCancelPrivateRoom>([this](auto& account, auto& request) {
    // Collected before the room is cancelled, while it can still be asked who is in it.
    const std::vector<Shared<Account>> others = rooms.PeopleIn(request.requestTableID);
    rooms.Cancel(*account, request.requestTableID);
    if (account->player->playerTableID == request.requestTableID) account->player->playerTableID.clear();
    // Without a table, the message says that the room is gone.
    for (const Shared<Account>& person : others) {
      if (person == account || !person->push) continue;
      // Cleared before the player goes into the message, so that the record sent no longer names
      // the cancelled room. A person who has meanwhile moved to another table keeps that ID and
      // table.
      if (person->player->playerTableID == request.requestTableID) person->player->playerTableID.clear();
      if (person->table && person->table->_id == request.requestTableID) person->table = nullptr;
      const auto gone = MakeShared<ResponseCancelPrivateRoom>();
      house->Stamp(*gone);
      gone->responsePlayer = person->player;
      person->push(gone);
    }
  });
  Route<RequestRemovePrivateRoomBot, ResponseLeaveTable>([=, this](auto& account, auto& request, auto& reply) {
    reply.responseTable = rooms.RemoveBots(*account, request.requestTableID);
    tell(account, reply.responseTable);
  });
  Route<RequestJoinPrivateRoom, ResponseJoinTable>([=, this](auto& account, auto& request, auto& reply) {
    // The reply is filled first, because `tell` takes the room from it.
    DescribeRoom(*account, rooms.Join(account, request.requestRoomCode), reply);
    tell(account, reply.responseTable);
  });
  Route<RequestListenPrivateRoom, ResponseListenPrivateRoom>([this](auto& account, auto& request, auto& reply) {
    reply.responseTable = rooms.Listen(account, request.requestTableID, request.requestListen);
  });
  // A round begins once every seat is ready, whoever made it so, and seats every person in the room.
  const auto startIfDue = [=, this](const Shared<model::Table>& room) {
    if (!rooms.IsRoundDue(room->_id)) return;
    const std::vector<Shared<Account>> people = rooms.SeatedIn(room->_id);
    // The first person only serves to make the `Seating`; the round is started for all of
    // `people`, so a room whose round is due must have at least one person seated.
    seating(people.front()).StartRound(room, people);
  };
  Route<RequestAddPrivateRoomBot, ResponseJoinTable>([=, this](auto& account, auto& request, auto& reply) {
    const Shared<model::Table> room = rooms.AddBots(*account, request.requestTableID);
    // Comes before the room is described: when the bots fill the last open seats, the reply and
    // the pushes already hold the new round's match.
    startIfDue(room);
    DescribeRoom(*account, room, reply);
    tell(account, room);
  });
  Route<RequestSetPrivateRoomReady, ResponseJoinTable>([=, this](auto& account, auto& request, auto& reply) {
    rooms.Ready(*account, request.requestTableID, request.requestReady);
    // The room is fetched by its ID after `Ready` has run, and then checked for a due round, so
    // the last person to get ready receives the started match in this reply.
    const Shared<model::Table> room = rooms.ById(request.requestTableID);
    startIfDue(room);
    DescribeRoom(*account, room, reply);
    tell(account, room);
  });
  // No round is started from here; only adding bots and getting ready lead to `startIfDue`.
  Route<RequestSetPrivateRoomAbandon, ResponseJoinTable>([=, this](auto& account, auto& request, auto& reply) {
    DescribeRoom(*account, rooms.Abandon(*account, request.requestTableID, request.requestAbandon), reply);
    tell(account, reply.responseTable);
  });
}

}  // namespace tilehaven::standin
