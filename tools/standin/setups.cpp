#include "standin/setups.h"

#include <functional>
#include <map>
#include <set>

#include "base/format.h"
#include "base/text.h"
#include "model/codec/json_reader.h"
#include "model/codec/json_util.h"
#include "model/config/announcement.h"
#include "model/config/config_boss.h"
#include "model/config/config_event.h"
#include "model/config/config_leaderboard.h"
#include "model/config/config_level.h"
#include "model/config/config_lobby.h"
#include "model/config/config_rank.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/config/season_counter.h"
#include "model/player/game_currency.h"
#include "model/player/player.h"
#include "model/time/countdown.h"
#include "model/time/multi_countdown.h"
#include "standin/refusal.h"
#include "standin/server.h"

namespace tilehaven::standin {
namespace {

using namespace model;

constexpr const char* TOURNAMENT = "TOURNAMENT_BLOODBATH";
constexpr const char* KOM = "TOURNAMENT_KOM";
constexpr const char* TILE_SWAP = "TOURNAMENT_TILESWAP";
constexpr const char* PRE_EVENT = "PREKOM";
constexpr int PRE_EVENT_DAYS = 3;

template <class Record>
void Change(Record& record, std::string_view json) {
  ReadJson(json, TYPE_OF<Record>, &record, BareDates::Everywhere);
}

// The next new player and whoever logged in last.
void ChangePlayers(Server& server, const std::function<void(Player&)>& change) {
  change(*server.Setup().newPlayer);
  if (const auto player = server.Player()) change(*player);
}

// At the top of the first major rank, so that the exam is offered; one good win passes it.
void SetUpExam(Server& server) {
  const auto& ranks = server.Setup().config->configRank->configRankProperties;
  const auto top = ranks.At(103);
  for (const auto& [rank, properties] : ranks) {
    if (rank / 100 == 1) properties->promotionalExamFanRequired = 5;
  }
  ChangePlayers(server, [&](Player& player) {
    if (player.playerRank / 100 != 1) return;
    player.playerRank = top->rank;
    player.playerRating = std::max(player.playerRating, top->ratingToRankUp);
    player.playerChips = std::max(player.playerChips, top->chipsToRankUp);
  });
}

// A point of experience short of the next level, so that the end of the next match brings the level up and its popup.
void SetUpLevelUp(Server& server) {
  const auto& levels = server.Setup().config->configLevel->configLevelProperties;
  ChangePlayers(server, [&](Player& player) {
    if (!levels.Contains(player.playerLevel + 1)) return;
    player.playerExp = std::max<int64_t>(player.playerExp, levels.At(player.playerLevel)->expToLevel - 1);
  });
}

// A tournament of plain matches beside the bloodbath one, under another name: a weekly window that is always open,
// its own standings and the bloodbath's prizes.
void AddTournament(Server& server, const std::string& type, const std::string& display) {
  GameConfig& config = *server.Setup().config;
  if (config.configEvent->configEvents.Contains(type)) return;
  const auto event = JsonUtil::CloneObject(config.configEvent->configEvents.At(TOURNAMENT));
  event->eventType = type;
  event->eventSubseasons = 0;
  Change(*event, R"({"eventDates": {"countdowns": [{"countdownStartDate": "2020-01-06T00:00:00Z",
      "countdownDurationType": "WEEKS", "countdownDuration": 1, "countdownRecurType": "WEEKLY",
      "countdownRecurPeriod": 1}]}})");
  config.configEvent->configEvents[type] = event;
  const auto seasons = (*config.seasonCounter->seasons)[type] = MakeShared<SeasonNums>();
  (*seasons)[1] = MakeShared<SeasonDetail>();

  const auto lobby = JsonUtil::CloneObject(config.configLobby->GetLobbyByID(Format("{0}_1", TOURNAMENT)));
  lobby->lobbyType = lobby->lobbyEventType = type;
  lobby->lobbyDisplayID = display;
  lobby->lobbyBloodBath = false;
  lobby->lobbyFrenzyMillisBeforeClose = 0;
  lobby->lobbyFrenzyChipBoostGemCosts.clear();
  Setup::AddLobby(*config.configLobby, lobby);

  // Copied before the new entries are made, which may move the old ones.
  auto& leaderboards = *config.configLeaderboard;
  const std::string board = Format("LEADERBOARD_{0}", type);
  auto ranks = leaderboards.configLeaderboardRankRewards.At(Format("LEADERBOARD_{0}", TOURNAMENT));
  auto scores = leaderboards.configLeaderboardScoreRewards.At(Format("LEADERBOARD_{0}", TOURNAMENT));
  leaderboards.configLeaderboardRankRewards[board] = std::move(ranks);
  leaderboards.configLeaderboardScoreRewards[board] = std::move(scores);
}

void SetUpTournaments(Server& server) {
  AddTournament(server, KOM, "tournament");
  AddTournament(server, TILE_SWAP, "tile_swap");
}

// The qualifiers of the plain tournament, or else of the bloodbath one: three days, of which the second is on. Each day
// closes two hours before its end, and has its own standings and prizes.
void SetUpPreEvent(Server& server) {
  GameConfig& config = *server.Setup().config;
  const char* parent = config.configEvent->configEvents.Contains(KOM) ? KOM : TOURNAMENT;
  config.configEvent->configEvents.At(parent)->eventSubseasons = PRE_EVENT_DAYS;
  const auto days = MakeShared<model::Event>();
  days->eventType = PRE_EVENT;
  Change(*days, R"({"eventDates": {"countdowns": [{"countdownStartDate": "2020-01-06T00:00:00Z",
      "countdownDurationType": "DAYS", "countdownDuration": 1, "countdownRecurType": "DAILY", "countdownRecurPeriod": 1,
      "eventCloseMillisBeforeEnd": 7200000}]}})");
  config.configEvent->configEvents[PRE_EVENT] = days;

  const auto season = (*config.seasonCounter->seasons->getSeasonNums(parent))[1];
  season->subseasons = MakeShared<SeasonNames>();
  const auto counter = (*season->subseasons)[PRE_EVENT] = MakeShared<SeasonNums>();
  for (int day = 1; day < PRE_EVENT_DAYS; ++day) (*counter)[day] = MakeShared<SeasonDetail>();

  const auto gems = [](int64_t amount) {
    return CurrencyList{MakeShared<GameCurrency>(CurrencyType::GEMS, "", amount)};
  };
  config.configLeaderboard->configLeaderboardRankRewards[Format("LEADERBOARD_{0}", PRE_EVENT)] = {
      {1, gems(300)}, {2, gems(200)}, {3, gems(100)}, {10, gems(50)}, {50, gems(10)}};
}

// The qualifiers in three days of a minute each, the first of which began ten seconds before the set-up, each
// closing 15 seconds before its end; the days are counted as they begin, and after the third the qualifiers are over.
void SetUpShortPreEvent(Server& server) {
  SetUpPreEvent(server);
  const DateTime start = server.Now().AddSeconds(-10);
  const auto days = MakeShared<EventCountdown>(start, DurationType::MINUTES, 1, RecurType::MINUTELY, 1, PRE_EVENT_DAYS);
  days->eventCloseMillisBeforeEnd = 15'000;
  server.Setup().config->configEvent->configEvents.At(PRE_EVENT)->eventDates->countdowns = {days};
  const auto counter = [&server] {
    const GameConfig& config = *server.Setup().config;
    for (const auto& [name, seasons] : *config.seasonCounter->seasons) {
      const auto current = seasons->getSeasonDetail(seasons->getCurrentSeason());
      if (current && current->subseasons && current->subseasons->getSeasonNums(PRE_EVENT)) return current->subseasons;
    }
    return Shared<SeasonNames>();
  }();
  server.BeforeConfig([&server, counter, start] {
    const int64_t begun = (server.Now() - start).Ticks() / TimeSpan::FromMinutes(1).Ticks() + 1;
    const auto days = (*counter)[PRE_EVENT] = MakeShared<SeasonNums>();
    for (int64_t day = 1; day <= std::clamp<int64_t>(begun, 1, PRE_EVENT_DAYS); ++day) {
      (*days)[static_cast<int32_t>(day)] = MakeShared<SeasonDetail>();
    }
  });
}

// The bloodbath tournament runs in windows of two minutes, of which the last 50 seconds sell the chip boost at frenzy
// prices: a chip boost on show sees the frenzy open within a minute and more.
void SetUpFrenzy(Server& server) {
  GameConfig& config = *server.Setup().config;
  Change(*config.configEvent->configEvents.At(TOURNAMENT), R"({"eventDates": {"countdowns": [{
      "countdownStartDate": "2020-01-06T00:00:00Z", "countdownDurationType": "MINUTES", "countdownDuration": 2,
      "countdownRecurType": "MINUTELY", "countdownRecurPeriod": 2}]}})");
  Lobby& lobby = *config.configLobby->GetLobbyByID(Format("{0}_1", TOURNAMENT));
  lobby.lobbyFrenzyMillisBeforeClose = 50'000;
  lobby.lobbyFrenzyChipBoostGemCosts = {{20, 0}, {50, 3}, {100, 5}};
}

// The boss's last level gives a tile backing that the player lacks, which has a popup of its own.
void SetUpBoss(Server& server) {
  const auto& levels = server.Setup().config->configBoss->configBossBloodBathProperties;
  auto& rewards = levels.At(levels.Keys().back())->bossRewards;
  rewards.insert(rewards.begin(), MakeShared<GameCurrency>(CurrencyType::TILE_BACKING, "Crimson", 1));
}

// Two pages, each with a banner and a web address to open.
void SetUpAnnouncements(Server& server) {
  auto& announcements = server.Setup().config->announcements;
  announcements.clear();
  for (const char* id : {"news-1", "news-2"}) {
    const auto page = announcements.emplace_back(Announcement::Create());
    page->_id = id;
    page->announcementTargetUrl = Format("https://tilehaven.invalid/{0}", id);
    Change(*page,
           R"({"announcementSendDate": "2020-01-01T00:00:00Z", "announcementExpiryDate": "2099-01-01T00:00:00Z"})");
    for (const char* language : {"loc_en", "loc_cn", "loc_tw"}) {
      page->announcementLocBanner[language] = Format("https://news.standin.invalid/banners/{0}.png", id);
      page->announcementLocText[language] = id;
    }
  }
}

// Each player sits, from its first login on, in a private room of bots that waits between its rounds for its ready.
void SetUpRoom(Server& server) {
  const auto seated = MakeShared<std::set<std::string>>();
  server.OnLogin([&server, seated](const Shared<Account>& account) {
    if (account->table || !seated->insert(account->player->_id).second) return;
    try {
      server.Rooms().SeatBetweenRounds(account);
    } catch (const Refusal&) {
      // Without the keys, or the lobbies, of a room, the player is not in one.
    }
  });
}

const std::map<std::string, void (*)(Server&), std::less<>> SET_UPS = {{"announcements", SetUpAnnouncements},
                                                                       {"boss", SetUpBoss},
                                                                       {"exam", SetUpExam},
                                                                       {"frenzy", SetUpFrenzy},
                                                                       {"level-up", SetUpLevelUp},
                                                                       {"pre-event", SetUpPreEvent},
                                                                       {"room", SetUpRoom},
                                                                       {"short-pre-event", SetUpShortPreEvent},
                                                                       {"tournaments", SetUpTournaments}};

}  // namespace

void SetUp(Server& server, std::string_view name) {
  if (name == "everything") {
    for (const auto& [each, setUp] : SET_UPS) {
      if (each != "tournaments" && each != "short-pre-event" && each != "room") setUp(server);
    }
    return;
  }
  const auto found = SET_UPS.find(name);
  if (found == SET_UPS.end()) {
    throw Error(
        Format("the stand-in has no set-up \"{0}\"; it has {1} and everything", name, Join(SetUpNames(), ", ")));
  }
  found->second(server);
}

const std::vector<std::string>& SetUpNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& [name, setUp] : SET_UPS) all.push_back(name);
    return all;
  }();
  return names;
}

}  // namespace tilehaven::standin
