/*
 * Drives the reward, item, pack and balance views through their controllers and checks what ends
 * up on screen. Two fixtures share the test base: Rewards logs in and keeps one reward view that
 * its tests may fill repeatedly, while Balances starts without either. Views change over frames,
 * so a test sets values, runs frames or settles, and only then reads texts, pictures and active
 * children. Much of the checking concerns reuse, where a newer value must replace what an earlier
 * one left or had begun.
 */
#include "views/rewards/reward_views.h"

#include "core/cosmetics/match_customizable_controller.h"
#include "engine/canvas/image.h"
#include "engine/scene/time.h"
#include "fixtures/game/views_test.h"
#include "views/rewards/player_resource_label_view_controller.h"

namespace tilehaven::views {
namespace {

using namespace engine;
using enum model::CurrencyType;
using testing::ElementsAre;
using ui::Node;
using ResourceLabel = PlayerResourceLabelViewController;

// The amount is fixed at 1500, so the cases differ only in kind and detail.
Shared<model::GameCurrency> Reward(model::CurrencyType type, std::string detail = {}) {
  return MakeShared<model::GameCurrency>(type, detail, 1500);
}

class Rewards : public test::ViewsTest {
 public:
  // The view below is a member with an initializer, so it is placed before this body logs in and
  // adds the skin.
  Rewards() {
    LogIn();
    AddCloudSkin();
    // The subscript is used for its effect: it adds an entry "Plain" that gets no content, in
    // contrast to "Cloud".
    hub->MatchCustomizableController()->customizables["Plain"];
  }

  // Lists active children only, in child order. Comparing the whole list with a single name
  // therefore also proves that the other displays are hidden.
  std::vector<std::string> Displays() const {
    std::vector<std::string> shown;
    for (const auto& display : view->Child("[Reward Container]")->Children()) {
      if (display->IsActive()) shown.push_back(display->Name());
    }
    return shown;
  }

  Handle<RewardViewController> view = Place("views/reward").Get<RewardViewController>();
};

// The rows share one view, so each also checks that the display of the row before it was switched
// off. The chips come back between two table mats for that reason.
TEST_F(Rewards, EachKindTakesItsOwnDisplayInOneView) {
  // Marks the rows that call SetUp with true in place of a level; 99 itself is never passed on. A
  // row with 7 does pass its number.
  constexpr int HIGHEST = 99;
  const struct {
    model::CurrencyType type;
    const char* detail;
    int level;
    const char *display, *image, *picture;
  } cases[] = {
      {CHIPS, "", 1, "[Reward]", "[Reward]", "currency/chips_icon"},
      {TABLE_DESIGN_TOP, "Cloud", HIGHEST, "[Table Mat Container]", "[Table Mat Texture]", "table/felt_red"},
      {CHIPS, "", 1, "[Reward]", "[Reward]", "currency/chips_icon"},
      {TABLE_DESIGN_TOP, "Cloud", 7, "[Table Mat Container]", "[Table Mat Texture]", "table/felt_red"},
      {TABLE_DESIGN_EDGE, "Cloud", 0, "[Table Edge Container]", "[Table Edge Texture]", "table/wood_ebony"},
      {TILE_BACKING, "Cloud", 1, "[Tile Backing Container]", "[Tile Texture]", "table/tile_backing_blue"},
      {AVATAR, "fox", HIGHEST, "[Reward]", "[Reward]", "avatars/fox"},
      {GEMS, "chest", 1, "[Reward]", "[Reward]", "shop/chest"},
      {TILE_BACKING, "Unknown", 1, "[Reward]", "[Reward]", "currency/customizable_icon"},
      {MATCH_EFFECT_WIN, "Plain", HIGHEST, "[Reward]", "[Reward]", "currency/customizable_icon"},
  };
  for (const auto& [type, detail, level, display, image, picture] : cases) {
    level == HIGHEST ? view->SetUp(Reward(type, detail), true) : view->SetUp(Reward(type, detail), level);
    RunFrames(3);
    // Several rows expect the display "[Reward]", so a failure also prints the picture.
    EXPECT_THAT(Displays(), ElementsAre(display)) << picture;
    EXPECT_TRUE(Shows(view->Child(image), Format("art/{0}", picture)));
  }
}

// First the decal of "Cloud" must vanish when "Plain" takes its place, then a burst of set-ups
// must leave only the last one's result.
TEST_F(Rewards, AnEarlierDrawingLeavesNothingBehind) {
  view->SetUp(Reward(TABLE_DESIGN_TOP, "Cloud"), 1);
  Settle();
  EXPECT_TRUE(person.Sees("[Decal L]"));
  view->SetUp(Reward(TABLE_DESIGN_TOP, "Plain"), 1);
  Settle();
  EXPECT_FALSE(person.Sees("[Decal L]"));

  // No frame runs between these four calls. The first and the last ask for the same effect, so
  // work left over from the first would show up as a second thumbnail.
  view->SetUp(Reward(MATCH_EFFECT_KONG, "Cloud"), 1);
  view->SetUp(Reward(TABLE_DESIGN_EDGE, "Cloud"), 1);
  view->SetUp(Reward(CHIPS), 1);
  view->SetUp(Reward(MATCH_EFFECT_KONG, "Cloud"), true);
  Settle();
  EXPECT_THAT(Displays(), ElementsAre("[Custom FX Template Container]"));
  const Node thumbnails = view->Child("[Custom FX Template Container]");
  // An assertion, because reading child 0 below needs a child to be there.
  ASSERT_EQ(thumbnails->ChildCount(), 1);
  // "Level 2" belongs to the last call, made with true; the first call asked for level 1.
  EXPECT_TRUE(thumbnails.FindChild("Level 2"));
  EXPECT_FLOAT_EQ(thumbnails->ChildAt(0).LocalScale().x, 0.4f);
}

TEST_F(Rewards, AnAvatarWithoutItsSectionIsDrawnAtLevelOne) {
  // The chips are drawn first, so the fox at the end must come from the second set-up, made after
  // the section is gone.
  view->SetUp(Reward(CHIPS), 1);
  Settle();
  hub->GameConfig()->configAvatar = nullptr;
  view->SetUp(Reward(AVATAR, "fox"), true);
  Settle();
  EXPECT_THAT(Displays(), ElementsAre("[Reward]"));
  EXPECT_TRUE(Shows(view->Child("[Reward]"), "art/avatars/fox"));
}

// Each card is set up while still inactive and activated afterwards, so the controller has to keep
// the reward until its view can draw it.
TEST_F(Rewards, WaitForTheirViewAndLookRight) {
  Spawn(R"(<Object anchor="stretch"><Image color="panelJade"/></Object>)", page);
  // The step is added before each use, so the five cards stand at -500, -250, 0, 250 and 500.
  int x = -750;
  for (const auto& reward : {Reward(CHIPS), Reward(AVATAR, "fox"), Reward(TILE_BACKING, "Cloud"),
                             Reward(TABLE_DESIGN_TOP, "Cloud"), Reward(TABLE_DESIGN_EDGE, "Cloud")}) {
    const Node card = Place("views/reward", Format(R"(position="{0} 250" active="false")", x += 250));
    card.Get<RewardViewController>()->SetUp(reward, true);
    card.SetActive(true);
  }
  const auto item = Place("views/item_bar").Get<ItemDisplayViewController>();
  item->SetImage("Resource Icons", "gems_icon");
  item->SetItemType("gems", "", "!");
  Place("views/resource_label", R"(position="0 -200" add="true")").Get<ResourceLabel>()->Resource = 1234567;
  Settle();
  EXPECT_TRUE(person.Sees("[Table Mat Texture]"));
  // The amount stays hidden until one is set, even though the icon and the type are already there.
  EXPECT_FALSE(person.Sees("[Amount]"));
  item->SetAmount(12345);
  // The two texts are joined: "12,345" with its thousands separator, then "Gems" followed by the
  // "!" given as the last argument above.
  EXPECT_EQ(TextOf("[Amount]") + TextOf("[Description]"), "12,345Gems!");
  RunFrames(1);
  Screenshot("rewards");
}

TEST_F(Rewards, APackShowsShortAmounts) {
  // The controller finds its parts by name, so this small object supplies just the icon and the
  // label it fills.
  const Node pack = Spawn(R"(<Object><PackResourceViewController/><Object name="[Item Icon]"><Image/></Object>
                               <Include template="theme/label" name="[Amount Label]"/></Object>)",
                          page);
  const auto view = pack.Get<PackResourceViewController>();
  // A unit is used only above its threshold: 1000 stays whole, a million is still "1000K", and one
  // more than a billion becomes "1B". Negative amounts are not shortened.
  for (const auto [amount, text] : {std::pair<int64_t, const char*>(1000, "1000"),
                                    {1500, "1.5K"},
                                    {1'000'000, "1000K"},
                                    {2'500'000, "2.5M"},
                                    {1'000'000'001, "1B"},
                                    {-5000, "-5000"}}) {
    view->SetupPackResource("gems_icon", amount);
    EXPECT_EQ(TextOf("[Amount Label]"), text);
  }
  // The detailed form takes the whole currency, so an avatar shows its own picture instead of a
  // named icon.
  view->SetupPackResourceDetailed(*Reward(AVATAR, "pig"));
  Settle();
  EXPECT_TRUE(Shows(view->Child("[Item Icon]"), "art/avatars/pig"));
}

using Balances = test::ViewsTest;

TEST_F(Balances, RollToTheLatestValueWhileTimeStandsStill) {
  // The bare format yields plain digits, which std::stoi below can read in full.
  const auto label = Place("views/resource_label", R"(format="{0}")").Get<ResourceLabel>();
  // The first value appears within one frame; later ones get time to roll.
  label->Resource = 100;
  RunFrames(1);
  EXPECT_EQ(TextOf("[Label]"), "100");
  label->Resource = 0;
  RunSeconds(1.2);
  EXPECT_EQ(TextOf("[Label]"), "0");

  // With the scale at zero, a roll that followed scaled time would stay at 0.
  Time::SetScale(0);
  label->Resource = 5000;
  label->RequestUpdateContent();
  RunSeconds(0.4);
  // Strictly between both ends: the roll has started but not arrived.
  EXPECT_THAT(std::stoi(TextOf("[Label]")), testing::AllOf(testing::Gt(0), testing::Lt(5000)));
  // Set in the middle of the roll to 5000, which must turn round and end at 7.
  label->Resource = 7;
  RunSeconds(1.2);
  EXPECT_EQ(TextOf("[Label]"), "7");
}

TEST_F(Balances, FollowAGraph) {
  // With ConstantUpdate off, the label waits for a request before it shows a new value.
  const Node energy = Spawn(R"(<Object><Include template="views/resource_label" name="Energy" add="true">
      <PlayerResourceLabelViewController ConstantUpdate="false"/><Object name="[Fill Bar]"><Image/></Object>
    </Include></Object>)",
                            page);
  RunFrames(1);
  EXPECT_TRUE(person.Sees("[Button]"));
  energy.FindChild("Energy").SetInteractable(false);
  const test::TestGraph graph(R"(
    <State name="Set"><On event="show" go="Show"/>
      <SetResourceLabel sceneObject="Energy" resource="15" setCapacity="true" capacity="60" setFormat="true" format="{0}/{1}"/>
      <SetResourceLabel sceneObject="."/>
    </State>
    <State name="Show"><RequestResourceLabelUpdate sceneObject="Energy"/></State>)");
  // This is as long as a full roll gets in the test above, so "0" means that none began, although
  // the graph has already set 15.
  RunSeconds(1.2);
  EXPECT_EQ(TextOf("[Label]"), "0");
  graph.Raise("show");
  RunSeconds(1);
  EXPECT_EQ(TextOf("[Label]"), "15/60");
  // 15 of 60 is 0.25, which a float holds exactly, so plain equality works.
  EXPECT_EQ(energy.FindChild("[Fill Bar]").Get<Image>()->FillAmount(), 0.25f);
  EXPECT_FALSE(person.Sees("[Button]"));
}

}  // namespace
}  // namespace tilehaven::views
