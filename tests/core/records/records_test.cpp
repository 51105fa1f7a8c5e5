/*
 * Checks how asset, lobby and notification records are found, loaded on demand, replaced and
 * unloaded. Most tests put small XML files into the catalog, ask for a record by its lobby type or
 * id, and let Settle finish the pending loads. Callbacks made by Note write the name of what they
 * were given into one list, so a test can check the order of answers as well as their content. The
 * last test moves the clock instead, and looks at what the notification double was asked to
 * schedule.
 */
#include "base/text.h"
#include "core/records/event_asset_configs.h"
#include "core/records/lobby_records.h"
#include "core/records/scheduled_notification_record.h"
#include "fixtures/core/core_test.h"
#include "fixtures/core/outcomes.h"
#include "services/localization/localizable.h"
#include "sim/doubles/vendors/vendor_doubles.h"

namespace tilehaven::core {
namespace {

using services::Localizable;
using testing::ElementsAre;

class RecordsTest : public test::CoreTest {
 protected:
  template <class T = AssetConfig>
  Callback<Handle<T>> Note() {
    // A request that finds nothing still answers, with a null handle that is noted as none, so
    // both kinds of answer keep their order in the list.
    return {&outcomes, [this](const Handle<T>& found) { answers.push_back(found ? found->ConfigName() : "none"); }};
  }

  std::vector<std::string> answers;
  test::Outcomes outcomes;
};

TEST_F(RecordsTest, LoadsAMissingRecordOnceAndFallsBackToTheDefault) {
  AssetConfig::GetAssetConfig("NORMAL", false, Note());
  AssetConfig::GetAssetConfig("NORMAL", false, Note());
  EXPECT_THAT(answers, ElementsAre());
  Settle();
  // The record is loaded by now, so this answer comes without another Settle. There is no themed
  // record, and the default takes its place.
  AssetConfig::GetAssetConfig("NORMAL", true, Note());
  EXPECT_THAT(answers, ElementsAre("NORMAL_DEFAULT", "NORMAL_DEFAULT", "NORMAL_DEFAULT"));
  EXPECT_TRUE(test::Logged("Unable to get NORMAL_THEMED lobby's asset config, default used"));
}

TEST_F(RecordsTest, AFailedLoadAnswersAndIsTriedAgain) {
  AssetConfig::GetAssetConfig("BOSS", false, Note());
  Settle();
  EXPECT_TRUE(test::Logged("Failed to instantiate Asset Record BOSS_DEFAULT due to"));
  // The failure is not remembered: the same request succeeds once its file is in the catalog.
  catalog.AddFile("boss.xml", R"(<BossAssetConfig address="BOSS_DEFAULT" lobbyType="BOSS"/>)");
  AssetConfig::GetAssetConfig("BOSS", false, Note());
  Settle();
  EXPECT_THAT(answers, ElementsAre("none", "BOSS_DEFAULT"));
}

TEST_F(RecordsTest, TheNewerOfTwoCopiesHoldsTheKeyUntilItIsUnloaded) {
  catalog.AddFile("copies.xml", R"(<Assets><AssetConfig address="old" lobbyType="X"/>
                                           <AssetConfig address="new" lobbyType="X"/></Assets>)");
  const auto older = catalog.Load<AssetConfig>("old");
  const auto newer = catalog.Load<AssetConfig>("new");
  Settle();
  EXPECT_TRUE(test::Logged("multiple copies of lobby type with same themed boolean"));
  // The older copy no longer holds the key X, so releasing it leaves the newer one to be found.
  // Releasing the newer one empties the key, and as neither address is X_DEFAULT, the next request
  // ends in none.
  older.Release();
  AssetConfig::GetAssetConfig("X", false, Note());
  newer.Release();
  AssetConfig::GetAssetConfig("X", false, Note());
  Settle();
  EXPECT_THAT(answers, ElementsAre("X_DEFAULT", "none"));
}

TEST_F(RecordsTest, RegistersALabelOrSaysWhyNot) {
  AssetConfig::OnAllAssetConfigsLoaded().Subscribe(outcomes.Success());
  AssetConfig::OnAssetConfigError().Subscribe(outcomes.Success<Error>("error"));
  for (const char* label : {"no_such_label", "asset_configs"}) {
    AssetConfig::RegisterAllAssetConfigs(label);
    Settle();
  }
  EXPECT_THAT(outcomes.Take(), ElementsAre("error", "ok"));
  // No Settle follows, since registering the label has already loaded this record.
  AssetConfig::GetAssetConfig("TOURNAMENT_BLOODBATH", false, Note());
  EXPECT_THAT(answers, ElementsAre("TOURNAMENT_BLOODBATH_DEFAULT"));
}

TEST_F(RecordsTest, GetLibraryFindsOnlyTournaments) {
  // Four ids bring three answers, so one of them gets no callback at all; the tournament's answer
  // comes last.
  for (const char* id : {"", "UNKNOWN", "NORMAL", "TOURNAMENT_BLOODBATH"}) {
    TournamentAssetConfig::GetLibrary(id, false, Note<TournamentAssetConfig>());
    Settle();
  }
  EXPECT_THAT(answers, ElementsAre("none", "none", "TOURNAMENT_BLOODBATH_DEFAULT"));
}

TEST_F(RecordsTest, ABossRecordSeatsItsBosses) {
  catalog.AddFile("revive.xml", "<Template/>");
  const auto record = catalog.LoadXml<BossAssetConfig>(R"(
    <BossBloodbathAssetConfig revivePromptTemplateReference="revive" matchBoss2.bossName="second">
      <matchBoss1 bossName="first">
        <bossTitles titleID="a" titleLevel="1"/><bossTitles titleID="a" titleLevel="4"/>
      </matchBoss1>
    </BossBloodbathAssetConfig>)");
  // Seats 0 and 2 give matchBoss1 and seat 1 gives matchBoss2. Seat 0 is recognised by its titles,
  // which only matchBoss1 has.
  EXPECT_EQ(record->GetBossDataBySeat(1).bossName, "second");
  EXPECT_EQ(record->GetBossDataBySeat(2).bossName, "first");
  // The map has one entry for each titleID: a is listed with levels 1 and 4, and 4 is what
  // remains.
  EXPECT_THAT(BossAssetConfig::GetBossTitlesAsMap(record->GetBossDataBySeat(0)).Values(), ElementsAre(4));
  EXPECT_EQ(BloodbathScreens::Of(record.Get())->RevivePromptTemplateReference().Address(), "revive");
}

TEST_F(RecordsTest, LobbyRecordsAreFoundWhileLoaded) {
  catalog.AddFile("lobby.xml", R"(
    <Assets labels="test_lobby">
      <LobbyAssetRecord name="map" lobbyType="X">
        <Items majorRank="3" mapType="spring" variance="1"/><Items majorRank="3" mapType="night" variance="2"/>
      </LobbyAssetRecord>
      <LobbyDisplayConfig name="display" displayId="x" lobbyName="Stone"/>
    </Assets>)");
  const auto load = catalog.LoadAll<engine::Asset>("test_lobby");
  Settle();
  ASSERT_TRUE(LobbyAssetRecord::GetLobbyConfig("X")) << load.ErrorText();
  // Items are keyed by majorRank. Two of them share rank 3, and the later one, night with variance
  // 2, replaces spring.
  EXPECT_EQ(LobbyAssetRecord::GetLobbyConfig("X")->At(3), std::pair(std::string("night"), 2));
  EXPECT_EQ(LobbyDisplayConfig::GetConfig("x")->LobbyName(), "Stone");
  load.Release();
  EXPECT_FALSE(LobbyAssetRecord::GetLobbyConfigRecord("X"));
  EXPECT_FALSE(LobbyDisplayConfig::GetConfig("x"));
}

TEST_F(RecordsTest, EachDefaultLobbyHasAPictureAndAName) {
  // The returned load is not kept, yet the records stay loaded; unloading takes an explicit
  // Release, as in the test above.
  catalog.LoadAll<engine::Asset>("lobby_records");
  Settle();
  for (const std::string id : {"bronze", "silver", "gold", "jade", "sapphire", "royal", "bloodbath", "private"}) {
    const auto display = LobbyDisplayConfig::GetConfig(id);
    EXPECT_TRUE(display->LobbyBacking()) << id;
    EXPECT_NE(Localizable::Localize("common.lobby." + ToLower(display->LobbyName())), "") << id;
  }
}

TEST_F(RecordsTest, ANotificationIsScheduledForItsMomentInTheLanguage) {
  sim::RecordingNotifications& notifications = platform.Vendors().notifications;
  const auto record = catalog.LoadXml<ScheduledNotificationRecord>(R"(
    <ScheduledNotificationRecord notificationID="9" year="2025" month="6" day="7" hour="16"
                                 titleEn="Soon" messageEN="Come" titleCn="快了" messageCN="来吧"/>)");
  EXPECT_THAT(notifications.scheduled, ElementsAre());
  // Until the notifications are initialised, loading the record schedules nothing.
  notifications.Initialize();
  // Each step sets the clock to secondsLeft before 16:00, so the values must fall for the clock to
  // move forward. The delay is rounded to whole seconds with halves going to the even number: 91.5
  // gives 92 and 90.5 gives 90. A moment already past schedules nothing, and loc_tw, for which the
  // record has no text, gets the English one.
  for (const auto& [secondsLeft, language] : {std::pair{91.5, "loc_cn"}, {90.5, "loc_tw"}, {-1, "loc_en"}}) {
    platform.Step(DateTime(2025, 6, 7, 16).AddSeconds(-secondsLeft) - hub->GetServerTime());
    Localizable::SetLanguage(language);
    record->OnEnable();
  }
  using Scheduled = sim::RecordingNotifications::Scheduled;
  EXPECT_THAT(notifications.scheduled,
              ElementsAre(Scheduled{92, {9, "快了", "来吧"}}, Scheduled{90, {9, "Soon", "Come"}}));
}

}  // namespace
}  // namespace tilehaven::core
