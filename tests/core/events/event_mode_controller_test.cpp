/*
 * Checks how an event mode follows its schedule, its season and its leaderboard. The fixture
 * writes events and season counters into the configuration, and most tests log in afterwards so
 * that the hub builds its modes from them. Time is then moved to set points, but a mode changes
 * state only when CheckForConfigUpdates is called. For a subevent that call may also fetch a new
 * configuration, which arrives in Settle. Match results come from leaderboard replies, each
 * compared with the one cached before it.
 */
#include "core/events/event_mode_controller.h"

#include "core/records/asset_config.h"
#include "fixtures/core/core_test.h"
#include "fixtures/core/outcomes.h"
#include "model/config/config_event.h"
#include "model/config/config_leaderboard.h"
#include "model/config/config_lobby.h"
#include "model/config/season_counter.h"
#include "model/messages/leaderboard_messages.h"
#include "model/messages/login_messages.h"

namespace tilehaven::core {
namespace {

using namespace model::request;
using namespace model::response;
using model::LeaderboardPlayer;
using testing::ElementsAre;

class EventModeTest : public test::CoreTest {
 protected:
  // Windows of 20 s, a minute apart: open from 5 s to 15 s, and visible until 30 s.
  Shared<model::Event> AddEvent(const std::string& type, int windows = 1) {
    // With more than one window, the next starts 60 seconds after the one before: the second runs
    // from 60 to 80.
    const auto schedule = MakeShared<model::EventCountdown>(start, model::DurationType::SECONDS, 20,
                                                            model::RecurType::MINUTELY, 1, windows);
    schedule->eventOpenMillisAfterStart = schedule->eventCloseMillisBeforeEnd = 5000;
    schedule->eventVisibleMillisAfterEnd = 10'000;
    const auto event = config->configEvent->configEvents[type] = MakeShared<model::Event>();
    event->eventType = type;
    event->eventDates = MakeShared<model::MultiEventCountdown>();
    event->eventDates->countdowns = {schedule};
    return event;
  }

  // Adds a season and creates the levels above it that do not exist yet. The counters are taken by
  // reference, so a new object ends up in the caller's field. The returned detail has its own
  // subseasons field, which can be passed in again to nest a subevent.
  static Shared<model::SeasonDetail> StartSeason(Shared<model::SeasonNames>& counters, const std::string& name,
                                                 int season) {
    if (!counters) counters = MakeShared<model::SeasonNames>();
    Shared<model::SeasonNums>& counter = (*counters)[name];
    if (!counter) counter = MakeShared<model::SeasonNums>();
    return (*counter)[season] = MakeShared<model::SeasonDetail>();
  }

  static Shared<LeaderboardPlayer> Row(std::string id, int rank, int64_t score = 0) {
    const auto row = MakeShared<LeaderboardPlayer>();
    row->_id = std::move(id);
    row->leaderboardRank = rank;
    row->leaderboardScore = score;
    return row;
  }

  Handle<EventModeController> Mode(std::string_view key) const { return hub->EventModes().At(key); }
  // Takes seconds from the start of the first window, not from the present, so calls must go
  // forward in time.
  void GoTo(double seconds) { platform.Step(start.AddSeconds(seconds) - hub->GetServerTime()); }

  // What a match changed, when it leaves the player with that row among those neighbours.
  PostEventMatchChangesStruct ChangesAfter(Shared<LeaderboardPlayer> own, std::vector<Shared<LeaderboardPlayer>> rows) {
    // The answer is given later, during Settle, so it holds its own copies of the rows.
    server.Answer<RequestLeaderboard, ResponseLeaderboard>([=](const auto&, auto& reply) {
      reply.responseLeaderboardPlayer = own;
      reply.responseNearbyLeaderboard = rows;
    });
    Mode("BOSS")->GetPostEventMatchChanges(outcomes.Success<PostEventMatchChangesStruct>());
    Settle();
    // Taking the outcomes also empties them, so the next call begins with none.
    EXPECT_THAT(outcomes.Take(), ElementsAre("ok"));
    // The controller compares a result with the one from the call before, so the order of calls
    // within a test matters.
    return Mode("BOSS")->CachedPostTournamentChanges.value();
  }

  // Late enough in the day for the login to come before the first window.
  DateTime start = platform.Clock().Today().AddHours(16);
  test::Outcomes outcomes;
};

TEST_F(EventModeTest, WalksThroughAWindowOnlyWhenAsked) {
  AddEvent("BOSS");
  LogIn();
  const auto mode = Mode("BOSS");
  mode->OnEventStateUpdate.Subscribe(outcomes.Success());
  EXPECT_FALSE(mode->IsEventInteractable());
  EXPECT_EQ(mode->NextEventUpdateTime(), start);

  using enum EventState;
  // Each row gives a time, the state it should lead to and the moment of the next change. The
  // window ends at 20 and stays visible for 10 more seconds, so the last change is at 30. With a
  // single window, nothing follows it.
  const struct {
    double at;
    EventState state;
    std::optional<DateTime> next;
  } steps[] = {{0, START, start.AddSeconds(5)},
               {5, OPEN, start.AddSeconds(15)},
               {15, CLOSE, start.AddSeconds(20)},
               {20, END, start.AddSeconds(30)},
               {30, UNAVAILABLE, std::nullopt}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at);
    GoTo(step.at);
    // Time alone must not change the state.
    EXPECT_NE(mode->CurrentEventState(), step.state);
    mode->CheckForConfigUpdates();
    EXPECT_EQ(mode->CurrentEventState(), step.state);
    EXPECT_EQ(mode->NextEventUpdateTime(), step.next);
    EXPECT_EQ(mode->EventStartTime(), start);
    EXPECT_EQ(mode->EventNotVisibleTime(), start.AddSeconds(30));
    // Each change of state is announced once.
    EXPECT_THAT(outcomes.Take(), ElementsAre("ok"));
  }
}

TEST_F(EventModeTest, BindsLobbiesAndRefusesWhatIsMissing) {
  AddEvent("BOSS");
  (config->configLobby->configLobbyMap["BOSS"][1] = model::Lobby::Create())->lobbyEventType = "BOSS";
  LogIn();
  EXPECT_EQ(Mode("BOSS")->LobbyData()->lobbyEventType, "BOSS");
  // The static lookup gives the mode the hub already holds, not a new one.
  EXPECT_EQ(EventModeController::Get("BOSS").Get(), Mode("BOSS").Get());

  Mode("NORMAL")->OnEventStateUpdate.Subscribe(outcomes.Success());
  Mode("NORMAL")->CheckForConfigUpdates();
  // No event was added for the normal lobby, yet it is open.
  EXPECT_TRUE(Mode("NORMAL")->IsOpen());
  // Its state did not change, so the check announces nothing.
  EXPECT_THAT(outcomes.Take(), ElementsAre());
  EXPECT_EQ(Mode("NORMAL")->EventAssetConfig()->ConfigName(), "NORMAL_DEFAULT");

  EXPECT_FALSE(EventModeController::Get("BAWANG"));
  EXPECT_TRUE(test::Logged("Unable to find any Event of type: BAWANG"));
  EXPECT_TRUE(test::TakeError("Event should not be null"));
  // A null lobby gives no mode and an error in the log, not an exception.
  EXPECT_FALSE(EventModeController::Create(Shared<model::Lobby>()));
  EXPECT_TRUE(test::TakeError("Lobby data should not be null"));
}

TEST_F(EventModeTest, ASubeventFetchesTheConfigurationForEachNewWindow) {
  AddEvent("TOURNAMENT_KOM")->eventSubseasons = 2;
  AddEvent("PREKOM", 5);
  // A subevent is recognized by its counter, which lies inside the season of its parent.
  const auto season = StartSeason(config->seasonCounter->seasons, "TOURNAMENT_KOM", 4);
  StartSeason(season->subseasons, "PREKOM", 1);
  LogIn();
  const auto sub = Mode("PREKOM");
  EXPECT_EQ(sub->ParentEventMode(), Mode("TOURNAMENT_KOM"));
  EXPECT_EQ(Mode("TOURNAMENT_KOM")->CurrentEventSeason(), 4);
  EXPECT_EQ(sub->CurrentEventSeason(), 1);

  // The login came before the first window began, so the server had yet to count it.
  GoTo(6);
  sub->CheckForConfigUpdates();
  Settle();
  // The first window has begun since the login, so one fetch is due.
  EXPECT_EQ(server.Count<RequestGameConfig>(), 1);
  EXPECT_TRUE(sub->IsOpen());

  // One second into the second window, which makes another fetch due.
  GoTo(61);
  // This fetch fails, and the mode must try again at a later check instead of taking the window as
  // dealt with.
  server.httpFailure = platform::HttpResponse::Answer(500, "");
  sub->CheckForConfigUpdates();
  Settle();
  server.httpFailure.reset();
  // Clears the count, so the check below sees only requests made after the failure.
  server.requests.clear();

  StartSeason(season->subseasons, "PREKOM", 3);
  sub->CheckForConfigUpdates();
  // The first request is still on its way, so the second check must not send another.
  sub->CheckForConfigUpdates();
  Settle();
  EXPECT_EQ(server.Count<RequestGameConfig>(), 1);
  EXPECT_EQ(sub->CurrentEventState(), EventState::START);
  EXPECT_EQ(sub->CurrentEventSeason(), 2) << "capped by the parent's number of sub-seasons";
}

// Through the end of a day and the gap after it the server still counts that day: the configuration is fetched once
// the next window has begun, and not before.
TEST_F(EventModeTest, ASubeventFetchesOnlyOnceItsNextWindowHasBegun) {
  // The first window starts right away, so the server has already counted it at login and no fetch
  // is due for it.
  start = platform.Clock().Now();
  AddEvent("TOURNAMENT_KOM")->eventSubseasons = 5;
  AddEvent("PREKOM", 5);
  const auto season = StartSeason(config->seasonCounter->seasons, "TOURNAMENT_KOM", 4);
  StartSeason(season->subseasons, "PREKOM", 1);
  LogIn();
  const auto sub = Mode("PREKOM");
  // The number of fetches is a running total, since the requests are not cleared between the rows.
  // The windows start at 0 and 60, so 31 and 59 lie in the gap between them.
  const struct {
    double seconds;
    EventState state;
    int fetches;
  } moments[] = {{6, EventState::OPEN, 0},         {21, EventState::END, 0},   {31, EventState::UNAVAILABLE, 0},
                 {59, EventState::UNAVAILABLE, 0}, {61, EventState::START, 1}, {66, EventState::OPEN, 1}};
  for (const auto& moment : moments) {
    // The server counts the new day only once its window has begun. The counter must be raised
    // before the check that fetches it.
    if (moment.seconds == 61) StartSeason(season->subseasons, "PREKOM", 2);
    GoTo(moment.seconds);
    sub->CheckForConfigUpdates();
    Settle();
    EXPECT_EQ(sub->CurrentEventState(), moment.state) << moment.seconds;
    EXPECT_EQ(server.Count<RequestGameConfig>(), moment.fetches) << moment.seconds;
  }
  EXPECT_EQ(sub->CurrentEventSeason(), 2);
}

TEST_F(EventModeTest, SurvivesEventsThatAreEachOthersSubevent) {
  AddEvent("BOSS");
  AddEvent("BAWANG");
  // Makes each event the subevent of the other, so following parents or subevents without a stop
  // would never end.
  StartSeason(StartSeason(config->seasonCounter->seasons, "BOSS", 1)->subseasons, "BAWANG", 1);
  StartSeason(StartSeason(config->seasonCounter->seasons, "BAWANG", 1)->subseasons, "BOSS", 1);
  LogIn();
  EXPECT_EQ(Mode("BOSS")->SubeventMode(), Mode("BAWANG"));
}

TEST_F(EventModeTest, LoadsTheThemedRecordAndItsButton) {
  catalog.AddFile("button.xml", R"(<Template name="Boss Button"/>)");
  catalog.AddFile("boss.xml",
                  R"(<AssetConfig address="BOSS_THEMED" lobbyType="BOSS" themed="true" lobbyButton="button"/>)");
  StartSeason(config->seasonCounter->seasons, "BOSS", 3);
  LogIn();
  // Added after the login and turned into a mode by hand, so the test can subscribe before the
  // assets have loaded.
  const auto event = AddEvent("BOSS");
  // The current season is 3, so the themed record applies.
  event->eventThemedSeasons = {3};
  const auto mode = EventModeController::Create(event);
  mode->onAssetLoadedEvent.Subscribe(outcomes.Success<Handle<engine::SceneObject>>());
  // The button is loaded in the background and is missing until that is done.
  EXPECT_FALSE(mode->EventModeButton());
  Settle();
  EXPECT_THAT(outcomes.Take(), ElementsAre("ok"));
  EXPECT_EQ(mode->EventModeButton()->Name(), "Boss Button");
}

TEST_F(EventModeTest, ReportsWhatAMatchChanged) {
  AddEvent("BOSS");
  const auto gems = MakeShared<model::GameCurrency>(model::CurrencyType::GEMS, "", 7);
  // Only the middle step, at 500 points, has a reward.
  config->configLeaderboard->configLeaderboardScoreRewards["LEADERBOARD_BOSS"] = {{100, {}}, {500, {gems}}, {2000, {}}};
  LogIn();

  auto own = Row(player->_id, 5, 500);
  auto changes = ChangesAfter(own, {Row("above", 4), own, Row("below", 6)});
  EXPECT_EQ(server.Last<RequestLeaderboard>()->requestLeaderboardType, model::LeaderboardType::LEADERBOARD_BOSS);
  // The limits fit the score before the match, not the new one: it was 0, which lies between 0 and
  // the first step at 100.
  EXPECT_EQ(std::tuple(changes.LowerLimit, changes.UpperLimit, changes.PlayerCurrentWinnings), std::tuple(0, 100, 500));
  // The next player is the one to overtake, a rank above.
  EXPECT_EQ(changes.nextPlayer->_id, "above");

  own = Row(player->_id, 1, 3000);
  changes = ChangesAfter(own, {own, Row("below", 2)});
  // The score before this match was 500, which still belongs to the step from 100 to 500. The
  // previous rank of 5 comes from the call above.
  EXPECT_EQ(std::tuple(changes.LowerLimit, changes.UpperLimit, changes.PlayerPreviousRanking), std::tuple(100, 500, 5));
  // The reward is that of the step at 500, the upper limit reported here.
  EXPECT_EQ(changes.Rewards.at(0)->currencyAmount, 7);
  // Nobody is above rank 1, so the player below is given instead.
  EXPECT_EQ(changes.nextPlayer->_id, "below");

  changes = ChangesAfter(own, {own});
  // The score was already 3000 and the last step is 2000, so there is no upper limit left and it
  // reads 0.
  EXPECT_EQ(changes.UpperLimit, 0);
  EXPECT_FALSE(changes.nextPlayer);

  server.Refuse<RequestLeaderboard, ResponseLeaderboard>("ERR_LEADERBOARD_NOT_FOUND");
  Mode("BOSS")->GetPostEventMatchChanges(outcomes.Success<PostEventMatchChangesStruct>(), outcomes.Failure());
  Settle();
  // The caller gets a general error code, while the server's own code is not passed on.
  EXPECT_THAT(outcomes.Take(), ElementsAre("ERR_PROCESSING_ERROR"));
  EXPECT_TRUE(test::Logged("Unable to call leaderboard for type: LEADERBOARD_BOSS"));
  // A refused request must leave the last good result in place.
  EXPECT_EQ(Mode("BOSS")->CachedPostTournamentChanges.value().PlayerCurrentWinnings, 3000);
}

}  // namespace
}  // namespace tilehaven::core
