#include "sim/player/table_player.h"

#include <algorithm>

#include "engine/canvas/controls/button.h"
#include "engine/render/display.h"
#include "match/driver/game_network.h"
#include "match/hud/meld_choices_ui.h"
#include "match/hud/player_actions_ui.h"
#include "match/input/discard_tile_handler.h"
#include "match/input/tile_swap_handler.h"
#include "match/seats/participant_manager.h"
#include "sim/driver/stage.h"

namespace tilehaven::sim {
namespace {

using engine::Vec2;
using match::GameNetwork;
using match::OptionContainer;
using match::Tile;
using match::Tiles;

// Long enough for a panel to slide in and for a tile to come to rest.
constexpr double GLANCE_SECONDS = 0.4;

enum class Question { None, Discard, Option, Swap, Revive };

// The first prompt of the local player, or nothing. The match holds it: a view, as it is asked before every frame.
// The seat is looked up as GameNetwork::GetMatchPlayerMe does, with the driver that the caller has found already.
std::string_view OpenPrompt(const Handle<GameNetwork>& driver) {
  const GameNetwork* network = driver.Get();
  if (!network || network->MyServerSeatID < 0 || !network->match) return {};
  const Shared<model::MatchPlayer>* me = network->match->matchPlayers.Find(network->MyServerSeatID);
  if (!me || !*me) return {};
  // A server may put a null among them, which the table passes over.
  for (const auto& [action, prompts] : (*me)->matchPlayerActionPrompts) {
    for (const auto& prompt : prompts) {
      if (prompt) return prompt->promptID;
    }
  }
  return {};
}

std::string_view OpenPrompt() { return OpenPrompt(GameNetwork::KnownInstance()); }

// `prompt` is the open one, found with `driver`. A forced reconnection stops the driver, but the step on show goes on
// and opens its prompt: `onStoppedTable` counts that one, which waits for the login's rebuild and is not answered.
Question ShownQuestion(const Person& person, const Handle<GameNetwork>& driver, std::string_view prompt,
                       bool onStoppedTable = false) {
  if (!driver || driver->matchResyncStateOngoing || prompt.empty()) return Question::None;
  // The record is ahead of the table while a step is being shown.
  if ((!driver->matchStarted && !onStoppedTable) || driver->matchAnimationOngoing) return Question::None;

  // The record that the prompt was found in, the one that GameNetwork::GetMatchPlayerMe gives.
  const model::MatchPlayer& me = **driver->match->matchPlayers.Find(driver->MyServerSeatID);
  const auto& prompts = me.matchPlayerActionPrompts;
  if (prompts.Contains("REVIVE")) return person.CanClick("[Surrender Btn]") ? Question::Revive : Question::None;
  // After a win in a bloodbath the server plays the hand.
  if (me.matchPlayerBloodBathAutoMode) return Question::None;
  if (prompts.Contains("TILESWAP"))
    return match::TileSwapHandler::Instance()->IsActive() ? Question::Swap : Question::None;
  if (prompts.Contains("DISCARD"))
    return match::DiscardTileHandler::Instance()->AcceptClicks ? Question::Discard : Question::None;
  return match::PlayerActionsUI::Instance()->Owner().IsActive() ? Question::Option : Question::None;
}

Question ShownQuestion(const Person& person) {
  const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
  return ShownQuestion(person, driver, OpenPrompt(driver));
}

Tiles VisibleHand() {
  Tiles hand = match::ParticipantManager::Instance()->Player->HandRow->TileList;
  std::erase_if(hand, [](const Handle<Tile>& tile) { return !tile->Owner().IsActive(); });
  return hand;
}

Vec2 PlaceOf(Tile& tile) { return tile.ScreenPos() * Vec2(engine::Display::Size()); }

// How well a tile goes with the others: most with its like, a little with neighbouring dots.
int Fit(const Tile& tile, const Tiles& hand) {
  if (tile.IsJoker()) return 100;
  const auto isDot = [](const Tile& any) { return any.Suit().starts_with("DOT"); };
  int fit = 0;
  for (const Handle<Tile>& other : hand) {
    if (tile.IsSameSuit(*other)) {
      fit += 3;
    } else if (isDot(tile) && isDot(*other) && std::abs(tile.Suit().back() - other->Suit().back()) == 1) {
      fit += 1;
    }
  }
  return fit;
}

template <class T>
T PickAny(platform::Random& random, const std::vector<T>& items) {
  return items.at(random.Int(0, static_cast<int>(items.size())));
}

}  // namespace

bool TablePlayer::SeesPrompt() const { return ShownQuestion(stage.person) != Question::None; }

bool TablePlayer::ShowsPrompt() const {
  const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
  return ShownQuestion(stage.person, driver, OpenPrompt(driver), true) != Question::None;
}

// Asked before every frame, mostly with no prompt open, when neither of the two can hold. The driver and the prompt are
// found once for all three questions.
bool TablePlayer::IsAsked() const {
  // The driver's own handle, not a copy: nothing here runs a frame that could replace it.
  const Handle<GameNetwork>& driver = GameNetwork::KnownInstance();
  // No question is shown while a step is: the table's state, which ShownQuestion asks first, is read before the prompt
  // is looked for, as it is most of the time at the table.
  const GameNetwork* network = driver.Get();
  if (!network || network->matchResyncStateOngoing || !network->matchStarted || network->matchAnimationOngoing) {
    return false;
  }
  const std::string_view prompt = OpenPrompt(driver);
  return !prompt.empty() && !IsAnswering(driver, prompt) &&
         ShownQuestion(stage.person, driver, prompt) != Question::None;
}

bool TablePlayer::IsAnswering() const {
  const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
  return driver && answeredMatch.lock() == driver->match.Pointer() && answeredPrompt == OpenPrompt(driver);
}

bool TablePlayer::IsAnswering(const Handle<GameNetwork>& driver, std::string_view prompt) const {
  return driver && answeredMatch.lock() == driver->match.Pointer() && answeredPrompt == prompt;
}

bool TablePlayer::Pause(double seconds) {
  stage.RunSeconds(seconds);
  return IsAnswering() && !GameNetwork::Instance()->matchResyncStateOngoing;
}

void TablePlayer::Step() {
  if (!IsAsked()) return stage.RunFrames();
  answeredMatch = GameNetwork::Instance()->match.Pointer();
  answeredPrompt = OpenPrompt();
  const Question question = ShownQuestion(stage.person);
  if (random.Chance(habits.letTimeRunOut) || !Pause(GLANCE_SECONDS + random.Double())) return;

  switch (question) {
    case Question::Discard:
      return Discard();
    case Question::Option:
      return ChooseOption();
    case Question::Swap:
      return SwapTiles();
    case Question::Revive:
      return Revive();
    case Question::None:
      return;
  }
}

void TablePlayer::Tap(const Handle<Tile>& tile) { stage.person.ClickAt(PlaceOf(*tile)); }

void TablePlayer::DiscardByTaps(const Handle<Tile>& tile) {
  Tap(tile);
  stage.RunSeconds(0.2);
  if (tile) Tap(tile);
}

void TablePlayer::DiscardByDrag(const Handle<Tile>& tile) {
  stage.person.DragBetween(PlaceOf(*tile), Vec2(engine::Display::Size()) / 2.0f);
}

void TablePlayer::Discard() {
  const Tiles hand = VisibleHand();
  // A lost step can leave the hand empty until the table is rebuilt.
  if (hand.empty()) return;
  const Handle<Tile> tile = random.Chance(habits.think)
                                ? std::ranges::min(hand, {}, [&](const Handle<Tile>& any) { return Fit(*any, hand); })
                                : PickAny(random, hand);
  if (random.Chance(habits.drag)) {
    DiscardByDrag(tile);
  } else {
    DiscardByTaps(tile);
  }
}

void TablePlayer::ChooseOption() {
  using enum OptionContainer;
  std::vector<OptionContainer> melds = GameNetwork::GetAvailableOptions(GameNetwork::GetMatchPlayerMe());
  const bool canWin = std::erase(melds, Hu) > 0;
  for (const OptionContainer other : {Pass, ChowExceeded, PongExceeded, InsufficientFan, HuExceeded}) {
    std::erase(melds, other);
  }

  OptionContainer choice = Pass;
  if (canWin && random.Chance(habits.win)) {
    choice = Hu;
  } else if (!melds.empty() && random.Chance(habits.meld)) {
    choice = PickAny(random, melds);
  }
  const bool hasChoices = choice != Hu && GameNetwork::Instance()->GetMatchActionPrompts(choice).size() > 1;
  const Target button = "OptionContainer/" + EnumName(choice);
  // The overlay of a lost connection may have come between.
  if (!stage.person.CanClick(button)) return;
  stage.person.Click(button);
  if (!hasChoices || !Pause(GLANCE_SECONDS)) return;

  std::vector<Handle<engine::SceneObject>> buttons;
  for (const auto& any : match::MeldChoicesUI::Instance()->Owner().FindAllInChildren<engine::Button>()) {
    if (any->Owner().Name() != "Back Btn" && stage.person.CanClick(any->Owner())) buttons.push_back(any->Owner());
  }
  if (!buttons.empty()) stage.person.Click(PickAny(random, buttons));
}

void TablePlayer::SwapTiles() {
  const int wanted = random.Int(0, GameNetwork::GetMatchPlayerMe()->matchPlayerTileSwap + 2);
  for (int picked = 0; picked < wanted; ++picked) {
    // A server may have sent the hand empty.
    const Tiles hand = VisibleHand();
    if (hand.empty()) break;
    Tap(PickAny(random, hand));
    if (!Pause(GLANCE_SECONDS)) return;
  }
  if (stage.person.CanClick("Confirm Btn")) stage.person.Click("Confirm Btn");
}

void TablePlayer::Revive() {
  const bool revives = random.Chance(habits.revive) && stage.person.CanClick("[Revive Btn]");
  const char* button = revives ? "[Revive Btn]" : "[Surrender Btn]";
  if (stage.person.CanClick(button)) stage.person.Click(button);
}

}  // namespace tilehaven::sim
