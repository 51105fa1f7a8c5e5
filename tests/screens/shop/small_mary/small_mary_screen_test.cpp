/*
 * Plays the roulette screen through a player's clicks and checks what it shows, what it reports
 * and what it asks of a scripted server. A test adds its machines, logs in, opens the screen and
 * chooses a banner, which turns the list of types into a roulette. The screen opens either
 * directly, with callbacks that write to `heard`, or from a state graph that sends the spin
 * request and hands the reply's slot back to the screen. The rule behind many checks is that a
 * reply's balance and progress stay hidden until the roulette stops. The last test covers the
 * menu's button.
 */
#include "screens/shop/small_mary/small_mary_screen.h"

#include "actions/checks/register.h"
#include "actions/requests/register.h"
#include "core/cosmetics/match_customizables_map.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "match/register.h"
#include "model/messages/login_messages.h"
#include "model/messages/shop_messages.h"
#include "screens/cosmetics/gallery/customization_preview_screen.h"
#include "screens/shell/menu/main_screen.h"
#include "screens/shop/small_mary/small_mary_popups.h"
#include "screens/shop/small_mary/small_mary_reward_slot.h"
#include "screens/shop/small_mary/small_mary_test.h"

namespace tilehaven::screens {
namespace {

using model::request::RequestPlayerGameData;
using model::request::RequestSpinSmallMary;
using model::response::ResponsePlayerGameData;
using model::response::ResponseSpinSmallMary;
using testing::ElementsAre;

// Adds to the machine fixture the ways to open the screen, to reach a slot by its number, and to
// script and await a spin. Object names keep their brackets and paths join them with a slash.
class SmallMaryScreen : public test::SmallMaryTest {
 protected:
  // Registered in the constructor, so that the request nodes are known before a test builds its
  // graph.
  SmallMaryScreen() { actions::RegisterProfileRequests(registries); }

  // The value follows the word and a space, so a draw on CLASSIC_1 is heard as "spin CLASSIC_1".
  Callback<std::string> Note(std::string what) {
    return {hub.Get(), [this, what](const std::string& value) { heard.push_back(what + " " + value); }};
  }
  // Opens the screen without a graph: a click on the draw button is then recorded in `heard`, but
  // sends no request and turns no roulette. Tests that need a whole spin open the screen from a
  // graph and take it with WaitFor.
  Handle<SmallMaryScreenController> OpenScreen() {
    screen = Open<SmallMaryScreenController>(
        {.onInfoClicked = Hear("info"),
         .onSmallMaryWinnerHistoryClicked = Note("history"),
         .onPreviewCustomizable = {hub.Get(),
                                   [this](const std::string& type, const std::string& id, int level) {
                                     heard.push_back(Format("preview {0} {1} {2}", type, id, level));
                                   }},
         .onClose = Hear("close"),
         .smallMarySpin = Note("spin"),
         .onNotifyGuaranteedSpecial = Hear("guaranteed")});
    return screen;
  }
  // Takes the banner's name with its brackets and clicks the background inside it. Settling lets
  // the roulette take the place of the types before the test reads from it.
  void Choose(std::string_view banner) {
    person.Click(Format("{0}/[Background]", banner));
    Settle();
  }
  // Slots count from 1 and children from 0, so slot 16 is child 15. The number must be within 1 to
  // 16.
  engine::SceneObject& SlotObject(int number) { return screen->Child("[Small Mary Slots]")->ChildAt(number - 1); }
  Handle<SmallMaryRewardSlotViewController> SlotView(int number) {
    return SlotObject(number).Get<SmallMaryRewardSlotViewController>();
  }
  // Gives the object name of the lit toggle, such as "Slot 3", or "none" while the group has no
  // toggle lit.
  std::string Lit() const {
    const auto lit = screen->Child("[Small Mary Slots]").Get<engine::ToggleGroup>()->LitToggle();
    return lit ? lit->Owner().Name() : "none";
  }
  // Compares the sprites by identity, not by picture, so it relies on the catalog giving the same
  // sprite for the same address. An object without an image counts as not showing the icon.
  bool ShowsIcon(std::string_view object, std::string_view address) {
    const auto image = screen->Child(object).Get<engine::Image>();
    return image && image->GetSprite().Get() == catalog.LoadNow<engine::Sprite>(address).Get();
  }
  // A reply to the spin: the slot, and the player as the server leaves them.
  void AnswerSpins(int slot, int64_t tokensLeft, const Shared<model::Player::SmallMaryData>& progress) {
    // The values are captured by copy because the answer is built long after this call returns.
    // The player is copied when the request arrives, so later changes to the fixture's player are
    // in the reply, while the tokens and the progress are the ones given here.
    server.Answer<RequestSpinSmallMary, ResponseSpinSmallMary>([=, this](const auto&, auto& reply) {
      reply.responseSlot = slot;
      reply.responsePlayer = PlayerCopy();
      reply.responsePlayer->playerSmallMaryToken = tokensLeft;
      reply.responsePlayer->playerSmallMarys["CLASSIC_1"] = progress;
    });
  }

  // Up to the frame in which the roulette stops.
  void FinishSpin() {
    // The first 0.1 seconds let the reply arrive and the roulette start; without them the loop
    // could find nothing animating and end at once. The steps are short so that the test resumes
    // right after the stop, while a slot may still be turning over. 600 steps of 0.05 seconds give
    // up after 30 seconds.
    RunSeconds(0.1);
    for (int step = 0; step < 600 && screen->IsAnimating(); ++step) RunSeconds(0.05);
    ASSERT_FALSE(screen->IsAnimating());
  }

  // Set by OpenScreen, or by the test from WaitFor. The helpers above read it, so it must be set
  // before they are called.
  Handle<SmallMaryScreenController> screen;
};

// The loop of a whole spin: the draw button leads to Ask, a success writes the server's slot to
// `slot` and leads to Spin, and the end of the spin leads back to Roulette. Refused has no way
// out, so a refused request would show in the graph's state. The type, name and level receive what
// a clicked slot offers for preview.
constexpr const char* SPIN_GRAPH = R"(
  <String name="machine"/><Int name="slot"/><String name="reason"/>
  <String name="type"/><String name="name"/><Int name="level"/>
  <State name="Roulette">
    <OpenSmallMaryScreen smallMaryID="$machine" smallMarySpin="->Ask" customizableType="$type"
                         customizableName="$name" customizableLevel="$level"/>
  </State>
  <State name="Ask">
    <RequestSpinSmallMary smallMaryID="$machine" smallMarySlot="$slot" onSuccess="->Spin" onError="->Refused"
                          errorReason="$reason"/>
  </State>
  <State name="Spin" next="Roulette">
    <SmallMarySpin slot="$slot"/>
  </State>
  <State name="Refused"/>)";

// The reply leaves 1 token of 6 and 5 points of 10, but until the roulette stops the screen must
// go on showing 6/5, or the player would learn of the result early.
TEST_F(SmallMaryScreen, SpinsToTheServersSlotAndOnlyThenShowsThePrize) {
  AddMachine("CLASSIC_1", "normal");
  player->playerSmallMarys["CLASSIC_1"] = Progress(4);
  AnswerSpins(3, 1, Progress(5));
  LogIn();
  const test::TestGraph graph(SPIN_GRAPH);
  screen = WaitFor<SmallMaryScreenController>();
  Photograph("small_mary_types");
  Choose("[Normal Banner]");
  EXPECT_EQ(TextOf("[Small Mary Title]"), "Classic Spin");
  EXPECT_EQ(TextOf("[Ticket Number]"), "6/5");
  EXPECT_EQ(TextOf("[Current Points]"), "4/10");
  // 4 spins of the 10 that guarantee a special fill 0.4 of the bar.
  EXPECT_FLOAT_EQ(screen->Child("[Lucky Points Bar]").Get<engine::Slider>()->Value(), 0.4f);

  person.Click("[Draw Btn]");
  EXPECT_EQ(graph.Get<std::string>("machine"), "CLASSIC_1");
  RunSeconds(1);
  ASSERT_TRUE(screen->IsAnimating());
  // Closing is refused while the roulette turns, so the screen neither goes away nor falls back to
  // the types.
  person.Click("[Close Btn]");
  EXPECT_TRUE(screen->IsViewingRoulette());
  EXPECT_EQ(TextOf("[Ticket Number]"), "6/5") << "the prize shows before the roulette stops";

  // Long enough for the roulette to stop and for the graph to pass from Spin back to Roulette.
  // Slot 3 gives 3 × 1,000 chips.
  RunSeconds(15);
  EXPECT_FALSE(screen->IsAnimating());
  EXPECT_EQ(graph.State(), "Roulette");
  EXPECT_EQ(Lit(), "Slot 3");
  EXPECT_EQ(TextOf("[Prize Details]"), "You won x3,000!");
  EXPECT_EQ(TextOf("[Ticket Number]"), "1/5");
  EXPECT_EQ(TextOf("[Current Points]"), "5/10");
  Screenshot("small_mary_roulette");
  Screenshot("small_mary_roulette_4x3", 1024, 768);
  Screenshot("small_mary_roulette_21x9", 1680, 720);
}

// 3 tokens are fewer than the 5 a spin costs, so the price turns to 50 gems. The fixture's player
// has 40, and the tinted icon shows that this is too little.
TEST_F(SmallMaryScreen, PaysInGemsUntilThereAreTokensEnough) {
  player->playerSmallMaryToken = 3;
  AddMachine("CLASSIC_1", "normal");
  LogIn();
  OpenScreen();
  Choose("[Normal Banner]");
  EXPECT_EQ(TextOf("[Draw Cost]"), "x50");
  EXPECT_TRUE(ShowsIcon("[Currency Icon]", "art/currency/gems_icon"));
  EXPECT_NE(screen->Child("[Currency Icon]").GetColor(), engine::Color::White());
  Screenshot("small_mary_gems");

  const auto richer = PlayerCopy();
  richer->playerSmallMaryToken = 8;
  // An update from outside a spin shows without reopening the roulette: 8 tokens cover the 5, so
  // the price, its icon and the icon's color all change back.
  hub->Player()->UpdateController(richer);
  RunSeconds(0.1);
  EXPECT_EQ(TextOf("[Draw Cost]"), "x5");
  EXPECT_EQ(TextOf("[Ticket Number]"), "8/5");
  EXPECT_TRUE(ShowsIcon("[Currency Icon]", "art/currency/small_mary_token_icon"));
  EXPECT_EQ(screen->Child("[Currency Icon]").GetColor(), engine::Color::White());

  person.Click("[Draw Btn]");
  EXPECT_THAT(heard, ElementsAre("spin CLASSIC_1"));
}

// The second machine has a guarantee of 0 spins, which must give an empty bar and no promise: 0 of
// 0 counts neither as full nor as a fraction to divide.
TEST_F(SmallMaryScreen, AFullBarPromisesASpecialAndAMachineWithoutAPromiseHasNoBar) {
  player->playerSmallMarys["CLASSIC_1"] = Progress(10);
  AddMachine("CLASSIC_1", "normal");
  AddMachine("GOLDEN_1", "premium")->smallMaryGuaranteedSpecialSpins = 0;
  LogIn();
  OpenScreen();
  Choose("[Normal Banner]");
  EXPECT_EQ(TextOf("[Current Points]"), "10/10");
  EXPECT_FLOAT_EQ(screen->Child("[Lucky Points Bar]").Get<engine::Slider>()->Value(), 1);
  EXPECT_TRUE(person.Sees("[Gold Highlight]"));
  EXPECT_TRUE(ShowsIcon("[Draw Btn]", "art/theme/button_gold"));
  EXPECT_THAT(heard, ElementsAre("guaranteed"));
  Screenshot("small_mary_guaranteed");

  person.Click("[Close Btn]");
  Settle();
  // Forgets the first machine's "guaranteed", so that the empty list at the end speaks for the
  // second machine alone.
  heard.clear();
  Choose("[Premium Banner]");
  EXPECT_EQ(TextOf("[Current Points]"), "0/0");
  EXPECT_FLOAT_EQ(screen->Child("[Lucky Points Bar]").Get<engine::Slider>()->Value(), 0);
  EXPECT_FALSE(person.Sees("[Gold Highlight]"));
  EXPECT_TRUE(ShowsIcon("[Draw Btn]", "art/theme/button_jade"));
  EXPECT_TRUE(heard.empty());
}

// The normal machine began 30 minutes ago and runs for 4 hours, so just under 03:30:00 is left,
// which the pattern 03:2x matches. The event machine begins 3 hours after `start`, two and a half
// hours from now, and stays locked until then.
TEST_F(SmallMaryScreen, CloseLeavesTheRouletteFirstAndOnlyRunningTypesOpen) {
  // A null in a schedule is a countdown without a window.
  auto& countdowns = AddMachine("CLASSIC_1", "normal")->smallMaryCountdown->countdowns;
  // The null goes first, so the search for the running window has to step over it to reach the
  // real one.
  countdowns.insert(countdowns.begin(), nullptr);
  AddMachine("LATER_1", "event", 4, start.AddHours(3));
  LogIn();
  OpenScreen();
  EXPECT_EQ(TextOf("[Event Banner]/[Countdown State Label]"), "Coming soon");
  EXPECT_FALSE(person.Sees("[Event Banner]/[Countdown Timer Label]"));
  EXPECT_TRUE(person.Sees("[Event Banner]/[Locked]"));
  EXPECT_EQ(TextOf("[Normal Banner]/[Countdown State Label]"), "Ending in");
  EXPECT_THAT(TextOf("[Normal Banner]/[Countdown Timer Label]"), testing::MatchesRegex("03:2[0-9]:[0-9]{2}"));

  EXPECT_FALSE(person.CanClick("[Event Banner]/[Background]"));
  // Among the types no machine is chosen yet, so the history is reported without a type; from the
  // roulette the same button reports "normal".
  person.Click("[Winner History Btn]");
  Settle();
  EXPECT_FALSE(screen->IsViewingRoulette());
  Choose("[Normal Banner]");
  person.Click("[Winner History Btn]");
  person.Click("[Info Btn]");
  EXPECT_THAT(heard, ElementsAre("history ", "history normal", "info"));

  // The first press goes from the roulette back to the types and the second closes the screen,
  // which is when "close" is heard.
  person.Click("[Close Btn]");
  Settle();
  EXPECT_FALSE(screen->IsViewingRoulette());
  EXPECT_TRUE(person.Sees("[Normal Banner]"));
  EXPECT_FALSE(person.Sees("[Draw Btn]"));
  person.Click("[Close Btn]");
  Settle();
  EXPECT_FALSE(SmallMaryScreenController::Current());
  EXPECT_EQ(heard.back(), "close");
}

// The player has won the special of slot 1 but not that of slot 9. Slot 1 therefore shows its
// ordinary 1,000 chips, and slot 9 its 500 gems until this spin wins them.
TEST_F(SmallMaryScreen, SlotsOfferWhatThePlayerHasNotWonYet) {
  player->playerSmallMarys["CLASSIC_1"] = Progress(2, {1});
  const auto machine = AddMachine("CLASSIC_1", "normal");
  machine->smallMarySlots[5]->normalReward =
      MakeShared<model::GameCurrency>(model::CurrencyType::TILE_BACKING, "Default", 1);
  // A roulette with a slot missing from the configuration still shows 16 places; the one without a
  // slot reads as empty.
  machine->smallMarySlots.Remove(16);
  AnswerSpins(9, 1, Progress(3, {1, 9}));
  LogIn();
  SetLanguage("loc_cn");
  const test::TestGraph graph(SPIN_GRAPH);
  screen = WaitFor<SmallMaryScreenController>();
  Choose("[Normal Banner]");
  EXPECT_FALSE(SlotView(1)->IsSpecial());
  EXPECT_EQ(SlotView(1)->DetailsText(), "x1,000");
  EXPECT_TRUE(SlotView(9)->IsSpecial());
  EXPECT_EQ(SlotView(9)->DetailsText(), "x500");
  EXPECT_EQ(SlotView(16)->DetailsText(), "空");

  // A slot with a customizable sends its type, name and level through the graph's variables, while
  // a slot of chips, such as slot 2, is merely lit and shows its icon.
  person.Click(SlotObject(5));
  EXPECT_EQ(graph.Get<std::string>("type"), "TILE_BACKING");
  EXPECT_EQ(graph.Get<std::string>("name"), "Default");
  EXPECT_GE(graph.Get<int>("level"), 1);
  person.Click(SlotObject(2));
  EXPECT_EQ(Lit(), "Slot 2");
  EXPECT_TRUE(ShowsIcon("[Prize Icon]", "art/currency/chips_icon"));

  // The reply adds 9 to the specials won. The prize text must name the 500 gems just won, although
  // the slot itself already turns to its ordinary 9,000 chips.
  person.Click("[Draw Btn]");
  FinishSpin();
  EXPECT_EQ(TextOf("[Prize Details]"), "恭喜获得 x500！");
  EXPECT_FALSE(SlotView(9)->IsSpecial());
  EXPECT_TRUE(SlotObject(9).Get<engine::Animator>()->IsPlaying()) << "a slot that is no longer special turns over";
  // ...over its new face, which is there at once.
  EXPECT_EQ(SlotView(9)->DetailsText(), "x9,000");
  EXPECT_EQ(TextOf(*SlotObject(9).FindDescendant("[Reward Details]")), "x9,000");
  EXPECT_FALSE(person.Sees(SlotObject(9).FindDescendant("[Premium Highlight]")));
  Screenshot("small_mary_special_cn", 1024, 768);
}

// Slot 17 has no place on a roulette of 16. The spin must end at once without naming a prize, yet
// still release the record that was held back for the end of the animation, or the balance would
// stay out of date.
TEST_F(SmallMaryScreen, ASlotThatTheRouletteLacksEndsTheSpinWithoutAPrize) {
  AddMachine("CLASSIC_1", "normal");
  player->playerSmallMarys["CLASSIC_1"] = Progress(4);
  AnswerSpins(17, 1, Progress(5));
  LogIn();
  const test::TestGraph graph(SPIN_GRAPH);
  screen = WaitFor<SmallMaryScreenController>();
  Choose("[Normal Banner]");
  test::AllowErrors("the server's slot 17 is not among the 16 slots");
  person.Click("[Draw Btn]");
  Settle();
  EXPECT_FALSE(screen->IsAnimating());
  EXPECT_EQ(graph.State(), "Roulette");
  EXPECT_FALSE(person.Sees("[Prize Detail Backing]")) << "nothing was won that the roulette shows";
  EXPECT_EQ(TextOf("[Ticket Number]"), "1/5") << "the held-back record is applied all the same";
  EXPECT_EQ(TextOf("[Current Points]"), "5/10");
  Screenshot("small_mary_unknown_slot");

  // The draw button works again.
  AnswerSpins(3, 1, Progress(6));
  // 1 token and 40 gems pay for no spin here, but the scripted server answers whatever the
  // balance, which is enough to show that the button asks again.
  person.Click("[Draw Btn]");
  FinishSpin();
  EXPECT_EQ(Lit(), "Slot 3");
  EXPECT_EQ(TextOf("[Prize Details]"), "You won x3,000!");
  EXPECT_EQ(TextOf("[Current Points]"), "6/10");
}

// Slot 2 has a currency that no icon exists for, and slot 1 an avatar whose configuration is gone.
// Slot 16 and the draw cost are checked because they show that filling the roulette went on past
// both.
TEST_F(SmallMaryScreen, ARewardThatCannotBeDrawnLeavesTheOtherSlots) {
  const auto machine = AddMachine("CLASSIC_1", "normal");
  machine->smallMarySlots[2]->normalReward->currencyType = "LANTERN_COIN";
  LogIn();
  // An avatar's levels come from the configuration, which may lack them.
  hub->GameConfig()->configAvatar = nullptr;
  test::AllowErrors("Unknown currency type LANTERN_COIN");
  OpenScreen();
  Choose("[Normal Banner]");
  EXPECT_TRUE(SlotView(1)->IsSpecial());
  EXPECT_EQ(SlotView(2)->DetailsText(), "x2,000");
  EXPECT_EQ(SlotView(16)->DetailsText(), "x16,000");
  EXPECT_EQ(TextOf("[Draw Cost]"), "x5");
}

// Runs the menu's own graph instead of SPIN_GRAPH, since the way from a slot to the preview and
// back is laid out there. The checks, the match and the customizables must be in place before that
// graph starts.
TEST_F(SmallMaryScreen, ASlotOfASkinOpensItsPreviewOverTheRoulette) {
  const auto machine = AddMachine("CLASSIC_1", "normal");
  machine->smallMarySlots[5]->normalReward =
      MakeShared<model::GameCurrency>(model::CurrencyType::TABLE_DESIGN_TOP, "Azure", 1);
  LogIn();
  actions::RegisterPlayerChecks(registries);
  match::RegisterMatch(registries);  // For the preview's table.
  core::MatchCustomizablesMap::Create();
  const test::TestGraph graph(R"(<State name="Roulette"><RunGraph graph="graphs/menu/small_mary"/></State>)");
  screen = WaitFor<SmallMaryScreenController>();
  Choose("[Normal Banner]");
  person.Click(SlotObject(5));
  const auto preview = WaitFor<CustomizationPreviewScreenController>();
  Settle();
  EXPECT_EQ(TextOf("[Set Name]"), "Azure Tide table mat");
  preview->Close();
  Settle();
  EXPECT_FALSE(CustomizationPreviewScreenController::Current());
  EXPECT_TRUE(screen->IsViewingRoulette());
  // The popup opens only if the graph came back from the preview to the state that hears the
  // roulette's buttons.
  person.Click("[Info Btn]");
  EXPECT_TRUE(WaitFor<SmallMaryInfoPopupController>()) << "the roulette's graph listens again";
}

// On the menu's own graph, with half a second of latency. Escape during the spin waits for its end, which applies
// the record that the reply held back; Escape before the reply closes the roulette, and the reply is applied anyway.
TEST_F(SmallMaryScreen, EscapeNeverLosesWhatASpinBrought) {
  AddMachine("CLASSIC_1", "normal");
  player->playerSmallMarys["CLASSIC_1"] = Progress(4);
  AnswerSpins(3, 1, Progress(5));
  LogIn();
  actions::RegisterPlayerChecks(registries);
  // Set after the login, so that the delay falls on the spin's request.
  platform.Http().latency = TimeSpan::FromSeconds(0.5);
  const auto tokens = [this] { return hub->Player()->Model()->playerSmallMaryToken; };
  for (const bool duringTheSpin : {true, false}) {
    SCOPED_TRACE(duringTheSpin ? "during the spin" : "before the reply");
    // The previous pass left 1 token, so the balance is put back to 6 to show that this pass's
    // reply was applied too.
    hub->Player()->Model()->playerSmallMaryToken = 6;
    const test::TestGraph menu(
        R"(<State name="Roulette" next="Back"><RunGraph graph="graphs/menu/small_mary"/></State><State name="Back"/>)");
    screen = WaitFor<SmallMaryScreenController>();
    Choose("[Normal Banner]");
    // Pressed twice on purpose: the second press falls within the half second before the reply and
    // must not send another request.
    person.Click("[Draw Btn]");
    person.Click("[Draw Btn]");
    if (duringTheSpin) {
      // The reply takes 0.5 seconds, so after 1.5 the roulette is turning. In the other branch 0.2
      // seconds leave the request still under way.
      RunSeconds(1.5);
      ASSERT_TRUE(screen->IsAnimating());
      person.PressKey(engine::Key::Escape);
      RunSeconds(0.5);
      EXPECT_TRUE(SmallMaryScreenController::Current()) << "the spin goes on";
      EXPECT_FALSE(person.CanClick("[Draw Btn]"));
      Screenshot("small_mary_escape_during_spin");
      FinishSpin();
      EXPECT_EQ(TextOf("[Ticket Number]"), "1/5");
      EXPECT_TRUE(person.CanClick("[Draw Btn]"));
      RunSeconds(0.5);
    } else {
      RunSeconds(0.2);
    }
    person.PressKey(engine::Key::Escape);
    // Outlasts the rest of the latency, so in the second pass the reply arrives after the roulette
    // has closed.
    RunSeconds(3);
    EXPECT_FALSE(SmallMaryScreenController::Current());
    EXPECT_EQ(tokens(), 1);
    EXPECT_EQ(menu.State(), "Back");
  }
  EXPECT_EQ(server.Count<RequestSpinSmallMary>(), 2) << "a press twice is one spin";
}

// Until a slow spin whose roulette has closed has its answer the menu hears no press, so the wait shows and takes them.
TEST_F(SmallMaryScreen, ARouletteClosedBeforeASlowSpinsAnswerShowsTheWait) {
  AddMachine("CLASSIC_1", "normal");
  player->playerSmallMarys["CLASSIC_1"] = Progress(4);
  AnswerSpins(3, 1, Progress(5));
  LogIn();
  actions::RegisterPlayerChecks(registries);
  hub->Player()->Model()->playerSmallMaryToken = 6;
  platform.Http().latency = TimeSpan::FromSeconds(3);
  const test::TestGraph menu(
      R"(<State name="Roulette" next="Back"><RunGraph graph="graphs/menu/small_mary"/></State><State name="Back"/>)");
  screen = WaitFor<SmallMaryScreenController>();
  Choose("[Normal Banner]");
  person.Click("[Draw Btn]");
  RunSeconds(0.2);
  person.PressKey(engine::Key::Escape);
  // 1.2 of the reply's 3 seconds have passed, so the roulette is gone and the wait must show. The
  // 8 seconds below go well past the answer.
  RunSeconds(1);
  EXPECT_FALSE(SmallMaryScreenController::Current());
  EXPECT_TRUE(person.Sees("Loading Screen"));
  RunSeconds(8);
  EXPECT_FALSE(person.Sees("Loading Screen"));
  EXPECT_EQ(menu.State(), "Back");
}

// `start` lies 30 minutes back, so the first machine has 30 minutes left and the second runs from
// then for an hour. After 31 minutes the second must have taken over; after 91 both are over and
// the screen returns to the types.
TEST_F(SmallMaryScreen, AtTheEndOfItsMachineMovesToTheNextOfItsTypeOrBack) {
  AddMachine("CLASSIC_1", "normal", 1);
  AddMachine("CLASSIC_2", "normal", 1, start.AddHours(1));
  server.Answer<RequestPlayerGameData, ResponsePlayerGameData>(
      [this](const auto&, auto& reply) { reply.responsePlayer = PlayerCopy(); });
  LogIn();
  OpenScreen();
  Choose("[Normal Banner]");
  EXPECT_EQ(screen->SmallMaryProperties()->smallMaryID, "CLASSIC_1");
  EXPECT_EQ(TextOf("[Countdown State Label]"), "Ends in");

  RunSeconds(31 * 60);
  EXPECT_EQ(server.Count<RequestPlayerGameData>(), 1);
  ASSERT_TRUE(screen->SmallMaryProperties());
  EXPECT_EQ(screen->SmallMaryProperties()->smallMaryID, "CLASSIC_2");
  RunSeconds(60 * 60);
  EXPECT_FALSE(screen->IsViewingRoulette());
  EXPECT_EQ(TextOf("[Normal Banner]/[Countdown State Label]"), "Coming soon");
}

// The graph first spins with no screen open, which must end by itself: if it did not, the graph
// would never reach Idle to hear the later event.
TEST_F(SmallMaryScreen, SpinsOnlyWhileItsScreenIsOpen) {
  AddMachine("CLASSIC_1", "normal");
  config->configSmallMary->configSmallMaryProperties.At("CLASSIC_1")->smallMaryGemSpinCost = 70;
  LogIn();
  const test::TestGraph graph(R"(<Int name="slot" value="1"/><Int name="cost" value="-1"/><Int name="none" value="-1"/>
    <State name="Costs" next="Idle">
      <GetSmallMarySpinCost smallMaryID="CLASSIC_1" spinCost="$cost"/>
      <GetSmallMarySpinCost smallMaryID="NOWHERE" spinCost="$none"/>
      <SmallMarySpin slot="$slot"/>
    </State>
    <State name="Idle"><On event="spin" go="Spin"/></State>
    <State name="Spin" next="Idle"><SmallMarySpin slot="$slot"/></State>)");
  RunSeconds(0.1);
  // Both variables start at -1, so the 0 for an unknown machine was really written and not left
  // over.
  EXPECT_EQ(graph.Get<int>("cost"), 70);
  EXPECT_EQ(graph.Get<int>("none"), 0);

  OpenScreen();
  Choose("[Normal Banner]");
  graph.Raise("spin");
  RunSeconds(1);
  EXPECT_TRUE(screen->IsAnimating());
  // Asks for slot 5 one second into the spin to slot 1; the roulette must still stop at slot 1.
  graph.Get<int>("slot") = 5;
  graph.Raise("spin");
  RunSeconds(14);
  EXPECT_EQ(Lit(), "Slot 1") << "a second spin must not run into the first";
}

}  // namespace
}  // namespace tilehaven::screens

namespace tilehaven::screens {
namespace {

using SmallMaryButton = test::SmallMaryTest;

// Of the two machines only the event one has tokens among its prizes, so the token icon tells
// which machine the button chose. Its two specials, the tiger and the 3 tokens, alternate every 2
// seconds, and after 4 the first is back.
TEST_F(SmallMaryButton, ShowsThePrizesOfTheBestRunningMachineInTurn) {
  AddMachine("CLASSIC_1", "normal");
  AddMachine("FESTIVAL_1", "event")->smallMarySlots[9]->specialReward =
      MakeShared<model::GameCurrency>(model::CurrencyType::SMALL_MARY_TOKEN, "", 3);
  LogIn();
  const auto menu = Open<MainScreenController>();
  Offer(*menu, {"[Small Mary]"});
  Settle();
  const auto prize = [&] {
    return menu->Child("[Small Mary]")->FindDescendant("[Reward]")->Get<engine::Image>()->GetSprite();
  };
  ASSERT_TRUE(person.Sees("[Small Mary]/[Reward]"));
  const auto first = prize();
  RunSeconds(2);
  EXPECT_NE(prize().Get(), first.Get());
  EXPECT_EQ(prize().Get(), catalog.LoadNow<engine::Sprite>("art/currency/small_mary_token_icon").Get())
      << "the event machine's prizes come first";
  RunSeconds(2);
  EXPECT_EQ(prize().Get(), first.Get());
  Screenshot("small_mary_menu_button");
}

}  // namespace
}  // namespace tilehaven::screens
