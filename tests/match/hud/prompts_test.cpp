/*
 * Checks the buttons that offer a player melds, wins and passes, and the prompt each press sends
 * back. The tests put prompts straight into the local player's model, run the table's option
 * routine to show them, and press buttons with the pointer. What is shown is read from the faces
 * of the tiles, and what is sent from the fixture's list of answers. The prompts stay in the model
 * after a press, so a test can show the same ones again, and sitting down anew clears them.
 */
#include "engine/canvas/image.h"
#include "engine/render/display.h"
#include "engine/render/sprite.h"
#include "fixtures/game/hud_test.h"
#include "match/hud/player_actions_ui.h"
#include "match/hud/tutorial_hints.h"
#include "match/hud/ui_tile.h"
#include "match/input/discard_tile_handler.h"
#include "match/steps/game_controller.h"
#include "match/tiles/tile_manager.h"
#include "model/match/match_player.h"
#include "support/log_watch.h"

namespace tilehaven::match {
namespace {

using match::GameNetwork;
using match::TileManager;
using testing::ElementsAre;

class HudPrompts : public test::HudTest {
 public:
  // Clears away what sitting down brings with it, the right to discard, the turn hint and the
  // table's own prompts, so that only what a test offers is on show.
  void SitWithoutPrompts() {
    SitWith();
    match::DiscardTileHandler::Instance()->SetAllowDiscarding(false);
    TutorialHints::Instance()->EVENT_YourTurnOver();
    GameNetwork::GetMatchPlayerMe()->matchPlayerActionPrompts.clear();
  }

  // Adds to the prompts already offered, so the order of the calls is the order of the prompts.
  // The suits must be ones the tile manager knows, as the tile's id is read from its data.
  static void Offer(std::string id, std::string action, std::string criteria = {}, std::vector<std::string> suits = {},
                    int fan = 0) {
    const auto prompt = model::MatchActionPrompt::Create();
    prompt->promptID = std::move(id);
    prompt->promptAction = action;
    prompt->promptMeldCriteria = std::move(criteria);
    prompt->promptTotalFan = fan;
    for (const std::string& suit : suits) {
      prompt->promptTiles.push_back(MakeShared<model::Tile>(TileManager::GetTileDataWithSuit(suit)->TileID, suit, 1));
    }
    // The prompts of one step all stand under the action of the first.
    GameNetwork::GetMatchPlayerMe()->matchPlayerActionPrompts["MELD"].push_back(prompt);
  }

  void Show(std::vector<std::string> exceeded = {}) {
    const Handle<match::GameController> table = match::GameController::Instance();
    table->StartRoutine(
        table->OptionPrompt(GameNetwork::GetAvailableOptions(GameNetwork::GetMatchPlayerMe()), exceeded, false));
    // Gives the panel time to slide in before anything is read or pressed.
    RunSeconds(0.4);
  }

  // Of the tiles on show below it, in the order of their slots.
  std::vector<std::string> Faces(const sim::Target& target) {
    std::vector<std::string> faces;
    for (const Handle<UITile>& tile : person.FindVisible(target)->FindAllInChildren<UITile>()) {
      faces.push_back(tile->TileFace->GetSprite()->Name());
    }
    return faces;
  }

  void OfferEverything() {
    Offer("hu", "MELD", "WIN", {}, 12);
    Offer("kong", "MELD", "PONGKONG", {"RED"});
    Offer("chow", "MELD", "CHOW", {"DOT3", "DOT4", "DOT5"});
    // Five chows with a joker, from fei0 with DOT2 to fei4 with DOT6. The joker sends them to a
    // button of their own, apart from the plain chow.
    for (int i = 0; i < 5; ++i) Offer(Format("fei{0}", i), "MELD", "CHOW", {"JOKER", "DOT4", Format("DOT{0}", i + 2)});
    Offer("pass", "CANCEL");
  }
};

TEST_F(HudPrompts, ButtonsShowTheirTilesAndSendTheirPrompt) {
  SitWithoutPrompts();
  OfferEverything();
  Show();
  Screenshot("hud_options");
  // The hint shows the chow in the reverse of the order it was offered in.
  EXPECT_THAT(Faces("Chow/Hint"), ElementsAre("dot5", "dot4", "dot3"));
  // The prompt names a single tile, and the button still shows all four of the kong.
  EXPECT_THAT(Faces("Kong/Hint"), ElementsAre("red", "red", "red", "red"));
  // A button that stands for several melds shows a sign that it opens a choice, in place of the
  // tiles of one.
  EXPECT_TRUE(person.Sees("ChowFei/HintExpand"));
  EXPECT_FALSE(person.Sees("ChowFei/Hint") || person.Sees("Chow/HintExpand") || person.Sees("OptionContainer/Pong"));
  EXPECT_EQ(TextOf("HuFanCount"), "12");

  for (const auto& [button, id] : {std::pair{"Hu", "hu"}, {"Kong", "kong"}, {"Chow", "chow"}, {"Pass", "pass"}}) {
    person.Click(Format("OptionContainer/{0}", button));
    RunSeconds(0.1);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back()->requestPromptID, id);
    // The next prompt comes while the panel is still sliding out.
    Show();
  }
}

TEST_F(HudPrompts, SeveralWaysOpenAChoiceThatCanBeLeftAgain) {
  engine::Display::SetSize(1024, 768);
  SitWithoutPrompts();
  OfferEverything();
  Show();
  Screenshot("hud_options_4x3", 1024, 768);
  person.Click("ChowFei");
  RunSeconds(0.4);
  Screenshot("hud_meld_choices_4x3", 1024, 768);
  // The screen changes shape while the choice is open, and its rows must still be right
  // afterwards.
  engine::Display::SetSize(1280, 720);
  RunSeconds(0.1);
  Screenshot("hud_meld_choices");
  EXPECT_FALSE(person.Sees("OptionContainer/Pass"));
  // Four choices of three tiles fill the top row, and the fifth, fei4, goes to the bottom one.
  EXPECT_EQ(Faces("TopRow").size(), 12);
  EXPECT_THAT(Faces("BottomRow"), ElementsAre("joker", "dot4", "dot6"));

  // Going back sends nothing: the single answer counted at the end is the one for the choice
  // picked later.
  person.Click("Meld Panel/Back Btn");
  RunSeconds(0.4);
  EXPECT_FALSE(person.Sees("MeldChoice"));
  person.Click("ChowFei");
  RunSeconds(0.4);
  person.Click("BottomRow/MeldChoice");
  RunSeconds(0.2);
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(answers[0]->requestPromptID, "fei4");
}

TEST_F(HudPrompts, AFlyBackTakesOnePressForOneChoiceAndShowsNoBlankButtonForItsPass) {
  const auto offerFlyBacks = [this](int count) {
    SitWithoutPrompts();
    for (int i = 0; i < count; ++i) Offer(Format("back{0}", i), "FLYBACK", "PONG", {"RED", "RED", "RED"});
    Offer("pass", "CANCEL");
    auto& prompts = GameNetwork::GetMatchPlayerMe()->matchPlayerActionPrompts;
    // Offer files everything under MELD, so the list is copied, the map emptied and the copy filed
    // under FLYBACK, the pass included. A reference would not outlive the clear.
    const model::PromptList offered = prompts["MELD"];
    prompts.clear();
    prompts["FLYBACK"] = offered;
    answers.clear();
    Show();
    EXPECT_TRUE(person.Sees("OptionContainer/Pass"));
    person.Click("OptionContainer/FlyBack");
    RunSeconds(0.4);
  };

  // With one way to fly back the press answers at once; with two it opens a choice and sends
  // nothing yet.
  offerFlyBacks(1);
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(answers[0]->requestPromptID, "back0");
  EXPECT_FALSE(person.Sees("MeldChoice"));

  offerFlyBacks(2);
  EXPECT_TRUE(answers.empty());
  // The row may also hold inactive children, so only the active ones are counted.
  EXPECT_EQ(std::ranges::count_if(person.FindVisible("TopRow")->Children(),
                                  [](const auto& choice) { return choice->IsActive(); }),
            2);
}

TEST_F(HudPrompts, BarredOptionsOnlyInform) {
  SitWithoutPrompts();
  Offer("a", "MELD", "CHOWEXCEEDED");
  Offer("b", "MELD", "PONGEXCEEDED");
  Offer("c", "MELD", "INSUFFICIENTFAN", {}, 3);
  Offer("d", "MELD", "WINEXCEEDED");
  Offer("pass", "CANCEL");
  Show({"RED", "DOT2", "DOT3"});
  EXPECT_EQ(TextOf("FansNeeded"), "3");
  // Three suits are handed over and the panel shows the first two.
  EXPECT_THAT(Faces("Exceeded Panel"), ElementsAre("red", "dot2"));
  for (const char* button : {"ChowExceeded", "PongExceeded", "InsufficientFan", "HuExceeded"}) person.Click(button);
  RunSeconds(0.4);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(person.CanClick("OptionContainer/Pass"));
  Screenshot("hud_barred");
  SetLanguage("loc_tw");
  Screenshot("hud_barred_tw");

  // Reaching for a tile points the player to the buttons.
  const engine::SceneObject& buttons = PlayerActionsUI::Instance()->Owner().ChildAt(0);
  const float rest = buttons.LocalPosition().y;
  Tap("DOT1");
  Tap("DOT1");
  // Discarding is off, so the second tap cannot play the tile. The buttons jump by more than 5
  // instead, and are back at rest within 0.6 s.
  EXPECT_GT(buttons.LocalPosition().y, rest + 5);
  RunSeconds(0.6);
  EXPECT_NEAR(buttons.LocalPosition().y, rest, 0.01f);
}

TEST_F(HudPrompts, PromptsThatDoNotFitAreShownAsFarAsTheyGo) {
  SitWithoutPrompts();
  // A pong offered with two tiles instead of three is reported as a mismatch, and the two are
  // shown all the same.
  Offer("pong", "MELD", "PONG", {"RED", "RED"});
  for (int i = 0; i < 9; ++i) Offer(ToText(i), "MELD", "CHOW", {"DOT1", "DOT2", "DOT3"});
  Show();
  EXPECT_TRUE(test::TakeError("MatchActionPrompt and Hints MISMATCHPong "));
  EXPECT_THAT(Faces("Pong/Hint"), ElementsAre("red", "red"));
  person.Click("OptionContainer/Chow");
  RunSeconds(0.4);
  EXPECT_TRUE(test::TakeError("EXCEEDED AVAILABLE MELDCHOICES"));
  // There is room for eight choices of three tiles; the ninth is left out with an error, and the
  // others stay usable on screen.
  EXPECT_EQ(Faces("StretchContainer").size(), 8 * 3);
}

}  // namespace
}  // namespace tilehaven::match
