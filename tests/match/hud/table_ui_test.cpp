/*
 * Sits a player down at a table, drives the head-up display through TableUI and MatchUI, and
 * compares counters, labels and visible objects with the values given. The display instances are
 * fetched after SitWith. Some values change at once and others at the end of an animation, so
 * several checks let time run between a call and its result. The connection sign is reached in two
 * ways: by a ping handed to ShowConnection, and by slowing or cutting the simulated link.
 */
#include "match/hud/table_ui.h"

#include "engine/animation/animator.h"
#include "engine/text/label_3d.h"
#include "fixtures/game/hud_test.h"
#include "match/hud/match_ui.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::match {
namespace {

using TableHud = test::HudTest;

// The count 16, 15, 15, 14 meets fifteen twice in a row, yet one sound is expected. ElementsAre
// also fails on any other sound event that is posted after the subscription.
TEST_F(TableHud, TheDrumsSoundOnceAtFifteenTilesButNotInABloodbath) {
  SitWith();
  services::SoundManager::CreateFromResource("sound_system/manager");
  services::SoundManager::SoundEventPosted().Subscribe(NO_OWNER,
                                                       [this](const std::string& name) { heard.push_back(name); });
  const auto countDown = [] {
    for (const float tiles : {16, 15, 15, 14}) TableUI::Instance()->TilesRemaining->SetValue(tiles, false);
  };
  countDown();
  Driver()->match->matchBloodBath = true;
  countDown();
  EXPECT_THAT(heard, testing::ElementsAre("InGameDrums"));
}

TEST_F(TableHud, AKongRaisesTheMultiplierOnceItsBurstHasArrived) {
  SitWith();
  const Handle<TableUI> table = TableUI::Instance();
  table->StartRoutine(table->MatchMultiplier_Increment(1, engine::Vec3(0, 0, -150), 0.5f, 0));
  // The value is read on both sides of the change: still 1 after 1.1 seconds, and 2 after 1.1 +
  // 0.4 = 1.5 seconds.
  RunSeconds(1.1);
  EXPECT_EQ(table->MatchMultiplier->GetValue(), 1);
  RunSeconds(0.4);
  EXPECT_EQ(table->MatchMultiplier->GetValue(), 2);
  EXPECT_TRUE(table->Get("Bomb Anim")->IsActive());
  Screenshot("hud_multiplier");

  const auto own = Spawn(R"(<Object name="Bomb Anim_2" active="false">
    <Animator><clip name="Play" length="1"/></Animator></Object>)",
                         table->Owner());
  // Without a start position the value goes from 2 to 3 at once, with no time run in between. The
  // last argument, 2, goes with the object whose name ends in _2.
  table->StartRoutine(table->MatchMultiplier_Increment(1, std::nullopt, 0.5f, 2));
  EXPECT_EQ(table->MatchMultiplier->GetValue(), 3);
  EXPECT_TRUE(own->IsActive());

  // Reset has to release a paused wait as well, or a routine that waits on it would stay stuck.
  table->WaitForPlayerPayoutAnimation.Pause();
  table->Reset();
  EXPECT_FALSE(table->WaitForPlayerPayoutAnimation.KeepWaiting());
  EXPECT_EQ(table->MatchMultiplier->Label->Text(), "×1");
  EXPECT_EQ(table->TilesRemaining->Label->Text(), "84");
}

TEST_F(TableHud, OnlyTheLabelsOfThePlayersEventsShow) {
  SitWith();
  const Handle<TableUI> table = TableUI::Instance();
  table->DisplayCurrentLobbyEventLabel({"BOSS"});
  // The second call replaces the first, so BOSS must go dark again, and a name without a label is
  // passed over.
  table->DisplayCurrentLobbyEventLabel({"UNKNOWN", "TOURNAMENT_BLOODBATH"});
  for (const auto& label : table->Get("Event Label")->Children()) {
    EXPECT_EQ(label->IsActive(), label->Name() == "TOURNAMENT_BLOODBATH") << label->Name();
  }
}

TEST_F(TableHud, TheSignalShowsOnlyWhenItIsPoor) {
  SitWith();
  const auto signal = [&] { return person.Sees("Bad") ? "bad" : person.Sees("Weak") ? "weak" : "none"; };
  // Both limits are inclusive: 300 is already weak and 600 already bad. The steps down, such as
  // 600 to 599, show that a stronger sign is also taken back.
  const std::pair<int, std::string> cases[] = {{300, "weak"}, {299, "none"}, {600, "bad"}, {599, "weak"}, {0, "none"}};
  for (const auto& [ping, expected] : cases) {
    MatchUI::Instance()->ShowConnection(true, ping);
    RunFrames();
    EXPECT_EQ(signal(), expected) << ping;
  }
  link.reachable = false;
  link.Cut();
  EXPECT_TRUE(RunUntil([&] { return person.Sees("Bad"); }, 6));
}

// The stand-in pings as a server of socket.io 4 does, and the client only answers. A link that slows down brings the
// server's next ping late, and that is the sign; once it runs steadily again the pings keep their interval.
TEST_F(TableHud, ALinkThatSlowsDownShowsTheSignalWhereTheServerPings) {
  SitWith();
  RunSeconds(12);
  EXPECT_FALSE(person.Sees("Bad") || person.Sees("Weak"));
  platform.Network().latency = TimeSpan::FromMilliseconds(400);
  EXPECT_TRUE(RunUntil([&] { return person.Sees("Weak"); }, 12));
  Screenshot("hud_weak_link");
  EXPECT_TRUE(RunUntil([&] { return !person.Sees("Bad") && !person.Sees("Weak"); }, 12));
}

TEST_F(TableHud, TheSettingsButtonAsksTheGraphs) {
  SitWith();
  // The graph leaves Table on OPEN_MINI_SETTING alone, so reaching Settings proves that the click
  // sent this event.
  const test::TestGraph graph(R"(<State name="Table"><On event="OPEN_MINI_SETTING" go="Settings"/></State>
                                 <State name="Settings"/>)");
  person.Click("Settings Btn");
  EXPECT_EQ(graph.State(), "Settings");
}

}  // namespace
}  // namespace tilehaven::match
