/*
 * Lets game time run and checks flying icons, coins and the prize spinner at chosen moments. Names
 * of posted sounds go into the same heard list as the words of Hear callbacks, so one comparison
 * covers both and their order. The moments are picked just before and just after a change is due.
 */
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "engine/text/label.h"
#include "fixtures/ui/ui_test.h"
#include "services/sound/sound_manager.h"
#include "ui/effects/flying_reward.h"
#include "ui/effects/reward_spinner.h"
#include "ui/effects/ui_particles.h"

namespace tilehaven::ui {
namespace {

using namespace engine;
using testing::ElementsAre;

class RewardEffects : public test::UiTest {
 public:
  RewardEffects() {
    SceneObject::Create("Sound")->Add<services::SoundManager>();
    services::SoundManager::SoundEventPosted().Subscribe(&listening,
                                                         [this](const std::string& name) { heard.push_back(name); });
  }

  // Four toggles, one of them inactive and so not registered: the slots are 0 (lit), 1 (Prize) and
  // 2.
  Node SpawnRing() {
    const Node ring = Spawn(R"(<Object><ToggleGroup/>
      <RewardSpinner loopsMinRange="1" loopsMaxRange="1"><intervals thresholdPercentage="30" interval="0.04"/>
      </RewardSpinner>
      <Object><Toggle on="true"/></Object><Object active="false"><Toggle/></Object>
      <Object name="Prize"><Toggle/></Object><Object><Toggle/></Object></Object>)");
    ring.Get<RewardSpinner>()->RegisterRewards(ring);
    return ring;
  }

  Lifetime listening;
};

// Ten icons land, but the label changes once and each sound is heard once.
TEST_F(RewardEffects, IconsLandOnTheCounterWhichAnswersOnce) {
  const Node screen = Spawn(R"(<Object><Canvas/>
    <Object name="Counter" position="600 400" size="200 60"><Label text="5"/></Object>
    <Include template="effects/ui_particles" name="Gems"><UIParticles DestinationObject="Counter" Label="Counter"/>
    </Include></Object>)");
  const Handle<UIParticles> gems = UIParticles::GetMagnet("Gems");
  const Vec3 end = screen.FindChild("Counter")->Position();
  gems->SetParticleImage("Resource Icons", "gems_icon");
  UIParticles::Spawn("Gems", 10, "15", {300, 200, 0}, end, 0.25f, 0, 0.1f);
  RunSeconds(0.4);
  // The icons are still under way, so the counter keeps its old text.
  EXPECT_EQ(gems->Label_GetText(), "5");
  const auto icons = gems->Owner().FindAllInChildren<Image>();
  ASSERT_EQ(icons.size(), 10u);

  RunSeconds(2);
  for (const Handle<Image>& icon : icons) {
    EXPECT_EQ(icon->GetSprite(), catalog.LoadNow<Sprite>("art/currency/gems_icon"));
    EXPECT_LT(glm::distance(icon->Owner().Position(), end), 0.5f);
    // Landed icons are switched off rather than destroyed, so their handles can still be read
    // here.
    EXPECT_FALSE(icon->Owner().IsActive());
  }
  EXPECT_EQ(gems->Label_GetText(), "15");
  EXPECT_THAT(heard, ElementsAre("BurstBonus", "PopIncrease"));
  // No magnet goes by this name, and the result is false instead of an error.
  EXPECT_FALSE(UIParticles::Spawn("Chips", 1, "", {}, {}, 0, 0, 0));
}

// Resets the magnets while icons are still being sprayed.
TEST_F(RewardEffects, NoIconOutlivesAMagnetThatGoesInMidSpray) {
  const Node screen = Spawn(R"(<Object><Canvas/><Object name="Counter"/>
    <Object name="Icon" size="40" active="false"/></Object>)");
  // Counted after the scene is built, so that only icons make a difference.
  const int objects = world.ObjectCount();
  UIParticles::SpawnFull("Chips", screen.FindChild("Icon"), screen.FindChild("Counter"), nullptr, 40, "", {}, {}, 1, 0,
                         0);
  RunSeconds(0.8);
  EXPECT_GT(world.ObjectCount(), objects + 10);
  UIParticles::ResetAllMagnets();
  RunSeconds(2);
  // An exact match: the icons in flight are gone and none was added after the reset.
  EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(RewardEffects, CoinsFlyToTheMagnetWhichCountsASecondLater) {
  Spawn(R"(<Object><FlyingRewardSystem ParticleTemplate="effects/flying_reward"/></Object>)");
  const Node seat = Spawn(R"(<Object position="0 0 400"><Label3D/>
    <FlyingRewardMagnet Label="." LabelPrefix="x" _Value="999"/></Object>)");
  seat.Get<FlyingRewardMagnet>()->SpawnBurst({}, 7, 40, 1);
  FlyingRewardSystem::Instance()->SpawnBurstSpecial({}, seat->Position(), 3, 40);
  const auto coins = world.FindAll<SpriteRenderer>();
  // Seven from the magnet's burst and three from the special one.
  ASSERT_EQ(coins.size(), 10u);

  RunSeconds(0.65);
  EXPECT_GT(coins.back()->Owner().Position().y, 40);
  // The coins are in the air and the value has not moved yet.
  EXPECT_EQ(seat.Get<FlyingRewardMagnet>()->Value(), 999);
  RunSeconds(1);
  // 999 + 1: the burst of seven adds its last argument once, not once per coin, and the special
  // burst adds nothing.
  EXPECT_EQ(seat.Get<TextLabel>()->Text(), "x1000");
  for (const Handle<SpriteRenderer>& coin : coins) {
    EXPECT_LT(glm::distance(coin->Owner().Position(), seat->Position()), 0.5f);
    EXPECT_FALSE(coin->Owner().IsActive());
  }
}

// One loop of three slots plus slots 0 and 1 makes 5 steps. Five more whole loops bring that to
// 20, and whole loops do not change where it ends: the first step lights slot 0 and the twentieth
// slot 19 % 3 = 1, the prize.
TEST_F(RewardEffects, AShortSpinIsToppedUpByWholeLoopsAndEndsOnThePrize) {
  const Node ring = SpawnRing();
  int steps = 0;
  for (const Handle<Toggle>& slot : ring->FindAllInChildren<Toggle>()) {
    slot->onValueChanged.Subscribe(&listening, [&](bool on) { steps += on; });
  }
  // Puts out slot 0 without a notice, so that its first lighting counts as a step.
  ring.FindChild("Prize").Get<Toggle>()->SetOnSilently(true);
  const auto spinner = ring.Get<RewardSpinner>();
  spinner->StartRoutine(spinner->Spin(1, Hear("done"), "WinCommonPrize"));
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(steps, 20);
  // The callback follows the sound by about two seconds: not yet after 1.9, but by 2.1.
  RunSeconds(1.9);
  EXPECT_THAT(heard, ElementsAre("WinCommonPrize"));
  RunSeconds(0.2);
  EXPECT_THAT(heard, ElementsAre("WinCommonPrize", "done"));
  EXPECT_EQ(ring.Get<ToggleGroup>()->LitToggle()->Owner().Name(), "Prize");
}

// Four loops of two slots plus slots 0 and 1 make 10 steps. The first 30 percent, 3 steps, wait
// 0.125; the next five wait 0.25; the last two double the wait each time, to 0.5 and 1.0.
TEST_F(RewardEffects, ASpinGoesThroughItsPhasesAndThenSlowsDown) {
  // A sixteenth of a second, so each expected wait is a whole number of frames.
  frameSeconds = 0.0625;
  const Node ring = Spawn(R"(<Object><ToggleGroup/>
    <RewardSpinner loopsMinRange="4" loopsMaxRange="4" minIterations="0" decelerationThreshold="2"
                   decelerationIntervalMinMultiplier="2" decelerationIntervalMaxMultiplier="2">
      <intervals thresholdPercentage="30" interval="0.125"/><intervals thresholdPercentage="50" interval="0.25"/>
    </RewardSpinner>
    <Object><Toggle/></Object><Object><Toggle/></Object></Object>)");
  std::vector<double> waits;
  double lastStep = Time::UnscaledNow();
  for (const Handle<Toggle>& slot : ring->FindAllInChildren<Toggle>()) {
    slot->onValueChanged.Subscribe(&listening, [&](bool on) {
      // Stores the present time and yields the previous one, so the difference is the wait before
      // this step.
      if (on) waits.push_back(Time::UnscaledNow() - std::exchange(lastStep, Time::UnscaledNow()));
    });
  }
  const auto spinner = ring.Get<RewardSpinner>();
  spinner->RegisterRewards(ring);
  spinner->StartRoutine(spinner->Spin(1, nullptr, "WinCommonPrize"));
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  const std::vector expected{0.125, 0.125, 0.125, 0.25, 0.25, 0.25, 0.25, 0.25, 0.5, 1.0};
  EXPECT_THAT(waits, testing::Pointwise(testing::DoubleNear(0.001), expected));
}

// Tries the numbers just outside 0 to 2. The callback still runs, so a caller waiting for it is
// not stuck, but no prize sound is posted.
TEST_F(RewardEffects, ASpinToNoSlotCompletesWithNothingLit) {
  for (const int target : {-1, 3}) {
    const Node ring = SpawnRing();
    const auto spinner = ring.Get<RewardSpinner>();
    spinner->StartRoutine(spinner->Spin(target, Hear("done"), "WinCommonPrize"));
    EXPECT_TRUE(test::TakeError("is not among the 3 slots"));
    // Slot 0 was lit at the start, so the failed spin must also put it out.
    EXPECT_FALSE(ring.Get<ToggleGroup>()->LitToggle());
  }
  EXPECT_THAT(heard, ElementsAre("done", "done"));
}

}  // namespace
}  // namespace tilehaven::ui
