/*
 * Drives the server's lobby through a guest's requests: login, cosmetics, shop, mail, names,
 * titles, ranks, exams and the leaderboard. Most tests log in, send requests, and then check both
 * the reply's status and the player record held by the server. Player() gives that live record, so
 * tests also write to it to set up a state that would take long to reach by requests. A new player
 * starts with 10,000 chips and 200 gems, and the sums below build on that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/format.h"

#include "model/codec/json_util.h"
#include "model/codec/packets.h"
#include "model/config/config_currency.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/config_rank.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/messages/leaderboard_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/reward_messages.h"
#include "model/messages/shop_messages.h"
#include "model/player/achievement.h"
#include "model/player/mail.h"
#include "model/player/player.h"
#include "standin/guest.h"
#include "standin/lobby/career.h"
#include "support/temp_folder.h"

namespace tilehaven::test {
namespace {

using namespace model;
using namespace model::request;
using namespace model::response;

TEST(StandinLobby, LoginBringsANewPlayerAndAConfigurationToPlayWith) {
  Guest guest;
  const auto reply = guest.LogIn();
  EXPECT_EQ(reply->responseStatus, "SUCCESS");
  EXPECT_EQ(reply->requestID, guest.login.requestID);
  EXPECT_EQ(reply->responseServerTime, guest.world.Clock().Now());
  const auto player = Player::FromData(reply->responsePlayerData);
  EXPECT_TRUE(player->playerLastLoginDate && player->playerLastStaminaRegen);
  EXPECT_EQ(player->playerCurrentLobbyNum, 1);

  const auto config = GameConfig::FromData(reply->responseGameConfigData);
  for (const auto& [rank, properties] : config->configRank->configRankProperties) {
    // The hundreds of a rank name its lobby, so rank 103 belongs to lobby 1 and rank 201 to lobby
    // 2. The lobby may not ask for more chips than the rank itself does, or a player of that rank
    // could be shut out.
    const auto lobby = config->configLobby->GetLobby(LobbyType::NORMAL, static_cast<int>(rank / 100));
    EXPECT_LE(lobby->lobbyChipRequirements->min, properties->chipsRequirement) << rank;
    EXPECT_EQ(lobby->lobbyMinFanToGame, 5);
  }
  EXPECT_TRUE(config->configLobby->GetLobbyByID("PRIVATE_ROOM_2")->lobbyBloodBath);
  // The event must be open at this hour on fifteen days running, today included.
  for (int day = 0; day < 15; ++day) {
    EXPECT_TRUE(config->configEvent->IsEventOpen("TOURNAMENT_BLOODBATH", guest.world.Clock().Now().AddDays(day)));
  }

  // A change to the live configuration reaches the next login.
  guest.link.server.Setup().config->configLobby->GetLobbyByID("PRIVATE_ROOM_2")->lobbyBloodBath = false;
  // The configuration read above is a decoded copy, so the change shows only in one decoded from a
  // new login.
  const auto changed = GameConfig::FromData(guest.LogIn()->responseGameConfigData);
  EXPECT_FALSE(changed->configLobby->GetLobbyByID("PRIVATE_ROOM_2")->lobbyBloodBath);
}

TEST(StandinLobby, RefusesWhatIsForgedOrUndecodableAndChangesNothing) {
  Guest guest;
  guest.LogIn();
  // The whole record is kept as text, so a change to any written field shows in the comparison at
  // the end.
  const std::string before = JsonUtil::ToJson(guest.Player());
  const RequestSetName rename("Mallory");
  RequestLogin forged = guest.login;
  forged.requestLoginAccessToken = "guess";
  // In turn: another player's ID, no login, a login with a wrong access token, the login of
  // somebody else, and a packet made for a path other than the one it is posted to.
  const std::pair<std::string, RequestPacket> cases[] = {
      {"/requestMessage", RequestPacket(rename, "another player", guest.login.ToData())},
      {"/requestMessage", RequestPacket(rename, guest.playerID, std::nullopt)},
      {"/requestMessage", RequestPacket(rename, guest.playerID, forged.ToData())},
      {"/requestMessage", RequestPacket(rename, guest.playerID, GuestLogin("a stranger").ToData())},
      {"/requestLogin", RequestPacket(guest.login, "/requestServerStatus")}};
  for (const auto& [path, packet] : cases) {
    EXPECT_EQ(Unpack(guest.Post(path, packet.ToData().value()).body)->responseStatus, "ERR_UNAUTHORIZED");
  }
  // A body that cannot be decoded fails as an HTTP request with status 400, not with a packed
  // reply.
  for (const char* body : {"", "null", "{}", "\"not Base64\""})
    EXPECT_EQ(guest.Post("/requestMessage", body).status, 400);

  guest.Connect();
  // The login over HTTP does not count for this connection, which needs one of its own.
  guest.Emit(rename);
  EXPECT_TRUE(guest.Take().As<ResponseUnauthorized>()) << "not logged in on this connection";
  guest.LogInOverSocket();
  // These two go round Guest::Emit, which would fill in the socket's real id. The first is refused
  // with a reply and the second gets none, so exactly one message is waiting after the step.
  guest.socket->Emit("requestMessage", RequestPacket("another connection", rename).ToData().value());
  guest.socket->Emit("requestMessage", "rubbish");
  guest.Wait(0);
  EXPECT_TRUE(guest.Take().As<ResponseUnauthorized>());
  EXPECT_FALSE(guest.Take());
  EXPECT_EQ(JsonUtil::ToJson(guest.Player()), before);

  guest.login = forged;
  // A login with a wrong access token has a status of its own, unlike the other requests refused
  // above.
  EXPECT_EQ(guest.LogIn()->responseStatus, "ERR_AUTHENTICATION_FAILED");
}

TEST(StandinLobby, APlayerWearsOnlyTheCosmeticsThatThePlayerOwns) {
  Guest guest;
  guest.LogIn();
  // Azure is owned as a tile backing but not as a win effect, so ownership goes by kind as well as
  // by name. A null design clears the choice and needs no ownership.
  const struct {
    Shared<RequestMessage> request;
    const char* status;
  } cases[] = {
      {MakeShared<RequestEquipFrameBacking>("Azure"), "SUCCESS"},
      {MakeShared<RequestEquipFrameBacking>("Royal"), "ERR_FRAME_BACKING_NOT_UNLOCKED"},
      {MakeShared<RequestSelectMatchEffect>("TILE_BACKING", "Azure"), "SUCCESS"},
      {MakeShared<RequestSelectMatchEffect>("TILE_BACKING", "Crimson"), "ERR_MATCH_EFFECT_NOT_UNLOCKED"},
      {MakeShared<RequestSelectMatchEffect>("WIN", "Azure"), "ERR_MATCH_EFFECT_NOT_UNLOCKED"},
      {MakeShared<RequestSelectTableDesign>("TOP", "Azure"), "SUCCESS"},
      {MakeShared<RequestSelectTableDesign>("EDGE", "Crimson"), "ERR_TABLE_DESIGN_NOT_UNLOCKED"},
      {MakeShared<RequestSelectTableDesign>("EDGE", std::nullopt), "SUCCESS"},
  };
  for (const auto& [request, status] : cases) EXPECT_EQ(guest.StatusOf(*request), status) << request->GetClass().Name();
  EXPECT_EQ(guest.Player().playerEquippedFrameBacking, "Azure");
  EXPECT_EQ(guest.Player().playerSelectedMatchEffects.ValueOr("TILE_BACKING"), "Azure");
  EXPECT_EQ(guest.Player().playerSelectedTableDesigns.ValueOr("TOP"), "Azure");
  // EDGE has no entry, since its first request was refused and its second cleared it.
  EXPECT_FALSE(guest.Player().playerSelectedTableDesigns.Contains("EDGE"));

  guest.Ask(RequestEquipFrameBacking(std::nullopt));
  EXPECT_EQ(guest.Player().playerEquippedFrameBacking, "");
}

TEST(StandinLobby, ARequestThatIsNotServedFailsInItsOwnReplyClass) {
  Guest guest;
  guest.LogIn();
  // The refusal still comes in the class that belongs to the request, so a caller waiting for that
  // class can read the status.
  const Response reply = guest.Ask(RequestSelectTileBacking("Azure"));
  EXPECT_TRUE(reply.As<ResponseSelectTileBacking>());
  EXPECT_EQ(reply->responseStatus, "ERR_NO_PERMISSION");
}

TEST(StandinLobby, ExchangesGemsForWhatTheShopOffers) {
  Guest guest;
  guest.LogIn();
  const auto offers =
      guest.Ask(*request::Create<RequestPlayerCurrencyExchanges>()).As<ResponsePlayerCurrencyExchanges>();
  ASSERT_TRUE(offers);
  std::vector<std::string> ids;
  for (const auto& offer : offers->responsePlayerExchanges) ids.push_back(offer->exchange->exchangeID);
  // ElementsAre fixes the order as well as the set, so a new exchange in the configuration needs a
  // place here.
  EXPECT_THAT(ids, testing::ElementsAre("STARTER_BUNDLE", "CHIPS_SMALL", "CHIPS_LARGE", "ENERGY_PACK"));

  const auto bought = guest.Ask(RequestExchangeCurrency("CHIPS_SMALL")).As<ResponseExchangeCurrency>();
  ASSERT_TRUE(bought);
  ASSERT_EQ(bought->responseObtainedCurrencies.size(), 1u);
  // The exchange costs 20 gems: 10,000 chips become 15,000 and 200 gems become 180.
  EXPECT_EQ(bought->responseObtainedCurrencies[0]->currencyAmount, 5000);
  EXPECT_EQ(guest.Player().playerChips, 15'000);
  EXPECT_EQ(guest.Player().playerGems, 180);

  EXPECT_EQ(guest.StatusOf(RequestExchangeCurrency("NONE")), "ERR_EXCHANGE_NOT_FOUND");
  // Five gems are below the price of 20, and the refused exchange must leave the chips alone.
  guest.Player().playerGems = 5;
  EXPECT_EQ(guest.StatusOf(RequestExchangeCurrency("CHIPS_SMALL")), "ERR_NOT_ENOUGH_GEMS");
  EXPECT_EQ(guest.Player().playerChips, 15'000);
}

TEST(StandinLobby, AnExchangeLeavesTheListOnceBoughtToItsLimitOrWhenNotOnTheShelf) {
  Guest guest;
  // The limit is set on the live configuration before the login.
  guest.link.server.Setup().config->configCurrency->configCurrencyExchanges.At("CHIPS_SMALL")->triggerPurchaseLimit = 2;
  guest.LogIn();
  const auto offered = [&] {
    std::vector<std::string> shown;
    const auto offers =
        guest.Ask(*request::Create<RequestPlayerCurrencyExchanges>()).As<ResponsePlayerCurrencyExchanges>();
    for (const auto& offer : offers->responsePlayerExchanges) {
      shown.push_back(Format("{0} {1}", offer->exchange->exchangeID, offer->purchaseRemaining));
    }
    return shown;
  };
  // The number is how many purchases remain, and -1 stands for an exchange without a limit.
  EXPECT_THAT(offered(), testing::Contains("CHIPS_SMALL 2"));
  EXPECT_THAT(offered(), testing::Contains("CHIPS_LARGE -1"));
  ASSERT_EQ(guest.StatusOf(RequestExchangeCurrency("CHIPS_SMALL")), "SUCCESS");
  EXPECT_THAT(offered(), testing::Contains("CHIPS_SMALL 1"));
  ASSERT_EQ(guest.StatusOf(RequestExchangeCurrency("CHIPS_SMALL")), "SUCCESS");
  EXPECT_THAT(offered(), testing::Not(testing::Contains(testing::StartsWith("CHIPS_SMALL"))));
  // The exchange still exists, so the refusal differs from the one for an unknown ID. Two
  // purchases went through: 10,000 + 2 x 5,000 = 20,000 chips.
  EXPECT_EQ(guest.StatusOf(RequestExchangeCurrency("CHIPS_SMALL")), "ERR_EXCHANGE_NOT_QUALIFIED");
  EXPECT_EQ(guest.Player().playerChips, 20'000);

  // The shelf narrows both the list and what can be bought: CHIPS_LARGE was on offer above and is
  // now refused.
  guest.link.server.shelf.offered = std::vector<std::string>{"ENERGY_PACK"};
  EXPECT_THAT(offered(), testing::ElementsAre("ENERGY_PACK -1"));
  EXPECT_EQ(guest.StatusOf(RequestExchangeCurrency("CHIPS_LARGE")), "ERR_EXCHANGE_NOT_QUALIFIED");
  // An empty list means that nothing is offered, not that the shelf is unrestricted.
  guest.link.server.shelf.offered = std::vector<std::string>();
  EXPECT_THAT(offered(), testing::IsEmpty());
}

TEST(StandinLobby, ANewPlayersMailCanBeClaimedOnceOrAllTogether) {
  Guest guest;
  guest.LogIn();
  ASSERT_EQ(guest.Player().playerMails.size(), 2u);
  const auto one = guest.Ask(RequestClaimMail("welcome")).As<ResponseClaimMail>();
  ASSERT_TRUE(one);
  ASSERT_EQ(one->responseClaimedRewards.size(), 1u);
  // The welcome mail holds 50 gems, which makes 200 into 250. The mail cannot be found once
  // claimed, so a second claim cannot pay again.
  EXPECT_EQ(guest.Player().playerGems, 250);
  EXPECT_EQ(guest.StatusOf(RequestClaimMail("welcome")), "ERR_MAIL_NOT_FOUND");

  // Only one mail is left for ALL, and its 2,000 chips make 10,000 into 12,000.
  const auto all = guest.Ask(RequestClaimMail("ALL")).As<ResponseClaimMail>();
  ASSERT_EQ(all->responseClaimedRewards.size(), 1u);
  EXPECT_EQ(guest.Player().playerChips, 12'000);
  // With no mail left, ALL is answered in its usual class with an empty list.
  EXPECT_TRUE(guest.Ask(RequestClaimMail("ALL")).As<ResponseClaimMail>()->responseClaimedRewards.empty());
}

TEST(StandinLobby, TheFirstRenameIsFreeAndARetriedPacketPaysOnce) {
  Guest guest;
  guest.LogIn();
  // A refused name does not use up the free rename: the next one still leaves all 200 gems. That
  // one also shows that outer spaces are trimmed and Chinese characters accepted.
  EXPECT_EQ(guest.StatusOf(RequestSetName("no/slashes")), "ERR_NAME_NOT_ALPHANUMERIC");
  EXPECT_EQ(guest.Ask(RequestSetName(" 小明明 ")).As<ResponseSetName>()->responsePlayer->playerName, "小明明");
  EXPECT_EQ(guest.Player().playerGems, 200);

  // The same request object is sent twice, as a client does when a reply is lost. Both are
  // answered with success but only one is charged, so 200 gems become 180 and not 160.
  const RequestSetName second("Second");
  EXPECT_EQ(guest.StatusOf(second), "SUCCESS");
  EXPECT_EQ(guest.StatusOf(second), "SUCCESS");
  EXPECT_EQ(guest.Player().playerGems, 180);

  // The price rises with each paid rename: the second name cost 20 gems, but 49 are too few for
  // the third.
  guest.Player().playerGems = 49;
  EXPECT_EQ(guest.StatusOf(RequestSetName("Third")), "ERR_NOT_ENOUGH_GEMS");
  EXPECT_EQ(guest.Player().playerName, "Second");
}

TEST(StandinLobby, OnlyUnlockedTitlesAreEquippedEachOnce) {
  Guest guest;
  guest.LogIn();
  const auto achievement = MakeShared<Achievement>();
  achievement->achievementType = "TOTAL_MATCHES_PLAYED";
  achievement->achievementProgress = 12;
  // The achievement is written straight into the server's record, which unlocks one title without
  // playing any matches.
  guest.Player().playerAchievements.emplace()["TOTAL_MATCHES_PLAYED"] = achievement;
  using Titles = std::vector<AchievementType>;
  const struct {
    Titles titles;
    const char* status;
  } cases[] = {{{AchievementType::TOTAL_MATCHES_SELFWIN}, "ERR_TITLE_NOT_UNLOCKED"},
               {{AchievementType::TOTAL_MATCHES_PLAYED, AchievementType::TOTAL_MATCHES_PLAYED}, "ERR_INVALID_PARAMS"},
               {Titles(6, AchievementType::TOTAL_MATCHES_PLAYED), "ERR_INVALID_PARAMS"}};
  for (const auto& [titles, status] : cases) EXPECT_EQ(guest.StatusOf(RequestEquipTitles(titles)), status);
  // A refused list equips nothing, not even the unlocked title in it.
  EXPECT_TRUE(guest.Player().playerEquippedTitles.empty());

  const auto reply = guest.Ask(RequestEquipTitles({AchievementType::TOTAL_MATCHES_PLAYED}));
  EXPECT_EQ(reply.As<ResponseEquipTitles>()->responsePlayer->playerEquippedTitles,
            std::vector<std::string>{"TOTAL_MATCHES_PLAYED"});
  // An empty list is valid and takes all titles off.
  EXPECT_EQ(guest.StatusOf(RequestEquipTitles(Titles())), "SUCCESS");
  EXPECT_TRUE(guest.Player().playerEquippedTitles.empty());
}

TEST(StandinLobby, PlayersSurviveARestartWithADataFolder) {
  const TempFolder folder;
  {
    // The first guest and its server end with this block, before the second server opens the
    // folder. The folder is declared outside and outlives both.
    Guest guest({.dataDir = folder.Path()});
    guest.LogIn();
    guest.Ask(RequestSetShowHints(false));
  }
  Guest guest({.dataDir = folder.Path()});
  // Hints are on for a new player, so finding them off proves that the record was read back. Both
  // guests use the default token and so are the same player.
  EXPECT_FALSE(Player::FromData(guest.LogIn()->responsePlayerData)->playerShowHints);
}

TEST(StandinLobby, EachPlayerHasAPromoCodeOfItsOwnThatItKeeps) {
  const TempFolder folder;
  std::string code;
  {
    Guest guest({.dataDir = folder.Path()});
    code = Player::FromData(guest.LogIn()->responsePlayerData)->playerPromoCode;
    EXPECT_THAT(code, testing::MatchesRegex("[0-9A-F]{8}"));
    // This is read before the friend logs in, because Player() would then be the friend.
    EXPECT_EQ(guest.Player().playerPromoCodeReferrals, 0);
    // The friend shares this guest's server, so the two codes come from one set of players.
    EXPECT_NE(Player::FromData(Guest(guest, "a friend's token").LogIn()->responsePlayerData)->playerPromoCode, code);
  }
  Guest guest({.dataDir = folder.Path()});
  // After the restart the same token must find the same player and code, not be given a new one.
  EXPECT_EQ(Player::FromData(guest.LogIn()->responsePlayerData)->playerPromoCode, code);
}

TEST(StandinLobby, StaminaComesBackOnTheServersClock) {
  Guest guest;
  guest.LogIn();
  guest.Player().playerStamina = 3;
  // Setting the clock a day ahead must bring no stamina. If it did, the first step below would
  // find it full at 30 instead of 5.
  guest.world.Clock().SetUtcNow(guest.world.Clock().UtcNow().AddDays(1));
  // The numbers fit one point a minute. After 150 seconds 3 becomes 5 with half a minute left
  // over, and 30 seconds more complete the next point, so a login must not throw the remainder
  // away. The last wait is worth 150 points and stops at the limit of 30.
  for (const auto& [seconds, stamina] : {std::pair{150, 5}, {30, 6}, {9000, 30}}) {
    guest.Wait(seconds);
    guest.LogIn();
    EXPECT_EQ(guest.Player().playerStamina, stamina);
  }
}

TEST(StandinLobby, RatingMovesThroughTheMinorRanksAndStopsAtTheExam) {
  Guest guest;
  guest.LogIn();
  // The career works on the server's own record, so the request at the end sees what it did.
  const auto player = guest.link.server.Player();
  standin::Career career(player, standin::House(1));
  // Reaching 100 moves the player up with a rating of 20, and the excess is lost: 20 + 80 gives
  // rank 103 at 20. A loss first stops at 0, and only a further loss at 0 leads down, to rank 101
  // at 50. Rank 101 cannot be lost, and rank 103 holds the rating at 150 until the exam.
  const struct {
    int gain, rank, rating;
  } steps[] = {{-10, 101, 0}, {100, 102, 20}, {-30, 102, 0},  {-5, 101, 50},
               {50, 102, 20}, {80, 103, 20},  {500, 103, 150}};
  for (const auto& step : steps) {
    career.GainRating(step.gain);
    EXPECT_EQ(player->playerRank, step.rank);
    EXPECT_EQ(player->playerRating, step.rating);
  }
  // Showing the rewards for rising removes only those, so the one for falling stays unshown.
  guest.Ask(RequestShowRankRewards(CurrencySource::RANK_UP));
  EXPECT_EQ(player->playerUnshownRankRewards.Keys(), std::vector<std::string>{"RANK_DOWN"});
  EXPECT_TRUE(player->playerCanStartPromotionalExam);
}

TEST(StandinLobby, TheExamIsGivenUpRunsOutAndIsPassed) {
  Guest guest;
  guest.LogIn();
  Player& player = guest.Player();
  const auto start = [&] {
    // Giving up lowers the rating, so it is put back before each start; what then decides is the
    // rank.
    player.playerRating = 100;
    return guest.StatusOf(*request::Create<RequestStartPromotionalExam>());
  };
  const auto pass = [&] { return guest.StatusOf(*request::Create<RequestPassPromotionalExam>()); };
  // A new player has rank 101, and a rating of 100 alone does not qualify. Rank 103 does.
  EXPECT_EQ(start(), "ERR_PROMOTIONAL_EXAM_NOT_QUALIFIED");
  player.playerRank = 103;
  EXPECT_EQ(start(), "SUCCESS");
  EXPECT_EQ(pass(), "ERR_PROMOTIONAL_EXAM_NOT_PASSED");
  guest.Ask(*request::Create<RequestGiveUpPromotionalExam>());
  // Giving up costs 40 points, from 100 down to 60, and leaves a failure to be shown.
  EXPECT_EQ(player.playerRating, 60);
  EXPECT_TRUE(player.playerUnshownRankRewards.Contains("FAIL_PROMOTIONAL_EXAM"));

  EXPECT_EQ(start(), "SUCCESS");
  // Starting again at once costs 10 gems, so 200 become 190.
  EXPECT_EQ(player.playerGems, 190) << "the cooldown was skipped";
  // After a day the exam has run out, so passing fails because none is ongoing, not because it is
  // unfinished.
  guest.Wait(24 * 3600);
  EXPECT_EQ(pass(), "ERR_PROMOTIONAL_EXAM_NOT_ONGOING");

  EXPECT_EQ(start(), "SUCCESS");
  // The wins are written into the record in place of played matches. Passing then moves the player
  // from 103 to 201, and so to lobby 2, and resets the exam's count of matches.
  player.playerPromotionalExamFansWon = {4, 6};
  EXPECT_EQ(pass(), "SUCCESS");
  EXPECT_EQ(player.playerRank, 201);
  EXPECT_EQ(player.playerCurrentLobbyNum, 2);
  EXPECT_EQ(player.playerPromotionalExamMatches, 0);
}

TEST(StandinLobby, TheLeaderboardRanksThePlayerAmongTheBots) {
  Guest guest;
  guest.LogIn();
  // nearby is how many entries around the player are asked for; with 0 the reply has no such list
  // at all.
  const auto board = [&](int nearby) {
    return guest.Ask(RequestLeaderboard(LeaderboardType::LEADERBOARD_PLAYER_CHIPS, 1, nearby, false))
        .As<ResponseLeaderboard>();
  };
  EXPECT_EQ(board(0)->responseLeaderboard.at(0)->playerName, "Mei");
  EXPECT_EQ(board(0)->responseLeaderboardPlayer->leaderboardRank, 6);
  EXPECT_FALSE(board(0)->responseNearbyLeaderboard);
  // The player has rank 6 and stands at index 1, so the nearby list begins with rank 5.
  EXPECT_EQ(board(3)->responseNearbyLeaderboard->at(1)->_id, guest.playerID);
  // A number beyond the board is cut to what there is: seven entries, the player included.
  EXPECT_EQ(board(99)->responseNearbyLeaderboard->size(), 7u);
}

}  // namespace
}  // namespace tilehaven::test
