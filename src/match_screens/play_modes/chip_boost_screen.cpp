/*
 * Offers the boosts and tile swaps of one lobby and reports the chosen pair with its total price
 * in gems. Fill clears the last selection, finds the lobby and builds a row of toggles for each
 * kind. A toggle that goes on stores its choice in the selected fields, which the play button
 * saves to the preferences and reports. A player with enough tokens gets the largest option forced
 * and the others locked. Fill also starts the frenzy clocks, which OnFrame runs down; when a
 * frenzy begins, the screen reports it and closes, because its prices have changed.
 */
#include "match_screens/play_modes/chip_boost_screen.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/scene/time.h"
#include "match_screens/play_modes/chip_boost_button.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/player/player_match_stats.h"
#include "model/util/saturate.h"
#include "platform/preferences.h"
#include "services/analytics/firebase_service.h"
#include "ui/dialogs/info_panel_screen.h"
#include "ui/dialogs/pointer_screen.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::match_screens {

using core::Hub;
using engine::Toggle;
using platform::Preferences;
using services::FirebaseService;
using ui::Node;

namespace {

constexpr std::string_view BOOST_ROW = "[Chip Boosts]";
constexpr std::string_view SWAP_ROW = "[Tile Swaps]";

// StartBtnClicked writes these keys, and the next visit reads its defaults from them. Boosts are
// restored by their index and swaps by their count. A renamed key loses what devices have already
// saved.
constexpr std::string_view BOOST_KEY = "chipBoost.selected.chipBoost";
constexpr std::string_view BOOST_INDEX_KEY = "chipBoost.selected.chipBoostIndex";
constexpr std::string_view SWAPS_KEY = "chipBoost.selected.tileswap";
constexpr std::string_view LOBBY_ID_KEY = "lobby.cached.lobbyId";
constexpr std::string_view LOBBY_TYPE_KEY = "lobby.cached.lobbyType";

constexpr std::string_view FORMAT_DAYS = DAYS_HOURS_MINUTES;
constexpr std::string_view FORMAT_HOURS = R"({0:hh\:mm\:ss})";
constexpr std::string_view FORMAT_MINUTES = R"({0:mm\:ss})";

// The boost that the guide teaches.
constexpr int GUIDED_BOOST = 20;

class OpenChipBoostScreen final : public ui::OpenScreen<ChipBoostScreenController> {
  DECLARE_CLASS(OpenChipBoostScreen, OpenScreen);

  StringParam lobbyType;
  IntParam lobbyId, gemCost, chipBoost, tileSwap;
  EventParam onSelected, onCancel;
  BoolParam isExam;
  EventParam onFrenzyStart;

 private:
  Option BuildOption() override {
    // The parameters of onSelected must stand in the order in which StartBtnClicked passes its
    // values: gems, boost, swaps.
    return {.lobbyId = lobbyId.Get(),
            .lobbyType = lobbyType.Get(),
            .onSelected = Raises(onSelected, gemCost, chipBoost, tileSwap),
            .onCancel = Raises(onCancel),
            .isExam = isExam.Get(),
            .onFrenzyStart = Raises(onFrenzyStart)};
  }
};

DEFINE_CLASS(OpenChipBoostScreen, "Nimbra.Tilehaven.UI.OpenChipBoostScreen", FIELD(lobbyType), FIELD(lobbyId),
             FIELD(onSelected), FIELD(onCancel), FIELD(isExam), FIELD(gemCost), FIELD(chipBoost), FIELD(tileSwap),
             FIELD(onFrenzyStart));

core::PlayerController& Player() { return *Hub::Current()->Player(); }

// The screen shows only a lobby that it found, so past that the section is there.
Shared<model::ConfigLobby> Lobbies() { return core::Configured<model::ConfigLobby>(); }

// Null when the lobby section, the type or the number is missing; Fill relies on this to stop
// early.
Shared<model::Lobby> FindLobby(const std::string& type, int number) {
  const auto* ofType = Lobbies() ? Lobbies()->configLobbyMap.Find(type) : nullptr;
  return ofType ? ofType->ValueOr(number) : nullptr;
}

// Compares the sizes, not the prices, and gives -1 for an empty map.
int LargestOption(const OrderedMap<int32_t, int64_t>& costs) {
  int largest = -1;
  for (const auto& [size, cost] : costs) largest = std::max(largest, size);
  return largest;
}

void PointAt(const Node& target, bool forceReopen) {
  ui::PointerScreenController::Open({.referenceObject = target, .offset = {10, -20, 0}}, forceReopen);
}

// The topic is a part of both text keys: "tileswap" gives "infopanel.tileswap.title.label".
void Explain(std::string_view topic) {
  ui::InfoPanelScreenController::Open({.infoTitleKey = Format("infopanel.{0}.title.label", topic),
                                       .infoMsgKey = Format("infopanel.{0}.msg.label", topic)});
}

// A click on it draws the eye to the option that the tokens force.
void LockInFavourOf(const Node& button, const Node& forced) {
  // The forced option needs an animator, because the click handler uses it unchecked. The click is
  // caught by an event trigger, as the button itself is no longer interactable.
  const auto animator = forced.Get<engine::Animator>();
  button.SetInteractable(false).AddEventTrigger(
      engine::PointerEventType::Click, {animator.Get(), [animator] { animator->SetTrigger("enable_feedback"); }});
}

// Being silent, this doesn't run the toggle's handler, so the caller has to store the selection
// itself. The forced option is created before those locked in its favour, and is moved here to its
// place behind them: with three options, to index 3, after the button for none.
void Force(const Node& button, size_t place) {
  button.Get<Toggle>()->SetOnSilently(true);
  button->SetSiblingIndex(static_cast<int>(place));
}

std::string FormatCountdown(int64_t milliseconds) {
  return FormatSpan(TimeSpan::FromMilliseconds(static_cast<double>(milliseconds)), FORMAT_DAYS, FORMAT_HOURS,
                    FORMAT_MINUTES);
}

}  // namespace

DEFINE_CLASS(ChipBoostScreenController, "Nimbra.Tilehaven.UI.ChipBoostScreenController");

void ChipBoostScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenChipBoostScreen>(registries);
}

void ChipBoostScreenController::Fill() {
  // Emptied first, so that a second Fill doesn't add its buttons to the old ones.
  Child(BOOST_ROW).Clear(true);
  Child(SWAP_ROW).Clear(true);
  // A multiplier of 0 is never the guided boost, so this reset can't set off the guide, even if
  // the flag is still on from an earlier Fill.
  BoostBtnClicked(0, 0, 0);
  SwapBtnClicked(0, 0);
  // -1 marks a clock that isn't running.
  durationToFrenzyStart = durationToFrenzyEnd = -1;

  const auto stats = Player().Model()->playerNormalMatchStats;
  // Set before the buttons are built, since both OfferBoosts and the toggles' handlers read it.
  // Missing statistics count as no matches played.
  newPlayerGuideOn = option.lobbyId == 1 && option.lobbyType.find("NORMAL") != std::string::npos &&
                     (!stats || stats->matchesPlayed == 0);

  const Shared<model::Lobby> lobby = FindLobby(option.lobbyType, option.lobbyId);
  // Leaves both rows empty and nothing selected.
  if (!lobby) return log::Error("ChipBoostScreen: there is no lobby {0} {1}", option.lobbyType, option.lobbyId);
  SetupBoostBtns(*lobby);
  SetupTileSwapBtns(*lobby);
}

void ChipBoostScreenController::Bind() {
  CloseOn("[Close Btn]");
  Child("[Play Btn]").OnClick(this, &Self::StartBtnClicked);
  Child("[Win Boost Question Mark Btn]").OnClick(this, &Self::InfoBtnClicked);
  Child("[Tile Swap Question Mark Btn]").OnClick(this, &Self::TileSwapInfoBtnClicked);
  Child("[Insurance Question Mark Btn]").OnClick(this, &Self::InsurancceInfoBtnCliked);
}

void ChipBoostScreenController::OnFrame() {
  Base::OnFrame();
  // Once both clocks are at 0 or below, no more time is counted.
  if (durationToFrenzyStart > 0 || durationToFrenzyEnd > 0) UpdateTimer();
}

void ChipBoostScreenController::SetupBoostBtns(const model::Lobby& lobby) {
  // Must come first: it decides which of the two price lists is on offer, as well as starting the
  // clocks.
  const bool frenzy = StartFrenzyClocks(lobby);
  const Costs& costs = frenzy ? lobby.lobbyFrenzyChipBoostGemCosts : lobby.lobbyChipBoostGemCosts;
  Child("[Winboost Rush]").SetActive(frenzy);
  Child("[Cost]").SetText(ToText(lobby.lobbyStaminaCost));
  ShowInsurance(lobby);
  if (const Node tokens = Child("[Token Amount]")) tokens.SetText(ToText(Player().WinBoostTokens()));

  const Node noBoost = SelectsBoost(CreateFromTemplate("[No Boost Btn]", BOOST_ROW), 0, 0, 0);
  // Without any option there is nothing to force, whatever the tokens.
  if (Player().WinBoostTokens() >= model::ConfigLobby::ChipBoostTokensPerUse(Lobbies().Get()) && !costs.empty()) {
    ForceMaxBoost(costs, frenzy, noBoost);
  } else {
    OfferBoosts(costs, frenzy);
  }
  // Comes last, because OfferBoosts may have switched on a remembered option, whose handler has
  // then changed the index. Only if it is still 0 is "no boost" the selection.
  noBoost.Get<Toggle>()->SetOn(selectedChipBoostIndex == 0);
}

void ChipBoostScreenController::OfferBoosts(const Costs& costs, bool frenzy) {
  const Preferences& preferences = Use<Preferences>();
  const bool leavesFirstLobby = preferences.GetInt(LOBBY_ID_KEY) == 1 && option.lobbyId == 2;
  // The remembered index counts from 1, and 0 means no boost. It names a place and not a size, so
  // place 2 may be a different boost in another lobby of the same type. Going from lobby 1 to
  // lobby 2 starts with none.
  const int remembered = RemembersLobbyType() && !leavesFirstLobby ? preferences.GetInt(BOOST_INDEX_KEY) : 0;
  int index = 0;
  for (const auto& [multiplier, cost] : costs) {
    ++index;
    // The largest boost of a frenzy gets the rush button even if it is free. Of the others, a
    // price of 0 or less makes a free one.
    const Node button = frenzy && multiplier == LargestOption(costs)
                            ? SpawnWinBoostRushBtn(multiplier, cost, false, index)
                        : cost <= 0 ? SpawnFreeBoostBtn(multiplier, true, index)
                                    : SpawnGemBoostBtn(multiplier, cost, index);
    // An index past the end matches no button, which leaves "no boost" selected.
    button.Get<Toggle>()->SetOn(index == remembered);
    if (cost <= 0 && newPlayerGuideOn) PointAt(button, true);
  }
}

// Shows the largest boost with its price in tokens and locks the rest. With boosts of 5, 10 and
// 20, it selects 20 at index 3.
void ChipBoostScreenController::ForceMaxBoost(const Costs& costs, bool frenzy, const Node& noBoost) {
  const int largest = LargestOption(costs);
  const int last = static_cast<int>(costs.size());
  const int64_t tokens = model::ConfigLobby::ChipBoostTokensPerUse(Lobbies().Get());
  const Node forced = frenzy ? SpawnWinBoostRushBtn(largest, tokens, true, last)
                             : SpawnOption("[Max Boost Btn]", BOOST_ROW, largest, tokens);
  // Force won't run a handler, so the choice is stored here. selectedGemCost keeps the 0 from
  // Fill, because the price on this button is in tokens.
  selectedChipBoost = largest;
  selectedChipBoostIndex = last;

  LockInFavourOf(noBoost, forced);
  int index = 0;
  for (const auto& [multiplier, cost] : costs) {
    ++index;
    if (multiplier == largest) continue;
    // Locked options are still shown with their usual prices, but a free one gets no sheen.
    LockInFavourOf(cost <= 0 ? SpawnFreeBoostBtn(multiplier, false, index) : SpawnGemBoostBtn(multiplier, cost, index),
                   forced);
  }
  Force(forced, costs.size());
}

void ChipBoostScreenController::SetupTileSwapBtns(const model::Lobby& lobby) {
  const Costs& costs = lobby.lobbyTileSwapGemCosts;
  // A lobby without swaps hides the whole section, and the selection stays at the zeros that Fill
  // set.
  Child("[Tile Swap Selection]").SetActive(!costs.empty());
  if (costs.empty()) return;
  if (const Node tokens = Child("[Tile Swap Amount]")) tokens.SetText(ToText(Player().TileSwapTokens()));

  const Node noSwap = SelectsSwaps(CreateFromTemplate("[No Swap Btn]", SWAP_ROW), 0, 0);
  // Enough tokens force the largest number of swaps, just as with the boosts.
  if (Player().TileSwapTokens() >= model::ConfigLobby::TileSwapTokensPerUse(Lobbies().Get())) {
    return ForceMaxSwaps(costs, noSwap);
  }
  for (const auto& [count, cost] : costs) {
    const Node button = cost <= 0 ? SpawnFreeTileSwapBtn(count, true) : SpawnGemTileSwapBtn(count, cost);
    // Unlike a boost, this is remembered by its count. If the lobby doesn't offer that count, "no
    // swap" is switched on below.
    button.Get<Toggle>()->SetOn(RemembersLobbyType() && count == Use<Preferences>().GetInt(SWAPS_KEY));
  }
  noSwap.Get<Toggle>()->SetOn(selectedTileSwap == 0);
}

void ChipBoostScreenController::ForceMaxSwaps(const Costs& costs, const Node& noSwap) {
  const int largest = LargestOption(costs);
  const Node forced = SpawnOption("[Max Swaps Btn]", SWAP_ROW, largest, 1);
  // The forced button has no handler of its own, so the count is stored directly, at no cost in
  // gems.
  SwapBtnClicked(0, largest);
  LockInFavourOf(noSwap, forced);
  for (const auto& [count, cost] : costs) {
    if (count == largest) continue;
    LockInFavourOf(cost <= 0 ? SpawnFreeTileSwapBtn(count, false) : SpawnGemTileSwapBtn(count, cost), forced);
  }
  Force(forced, costs.size());
}

void ChipBoostScreenController::ShowInsurance(const model::Lobby& lobby) {
  const int64_t tokens = Player().PlayerInsuranceToken();
  // The type must be exactly "NORMAL" here, while the guide accepts any type that contains it.
  const bool insured =
      option.lobbyType == "NORMAL" && lobby.lobbyMajorRankRequirement == Player().MajorRank() && tokens > 0;
  Child("[Insurance Container]").SetActive(insured);
  if (insured) Child("[Insurance Label]").SetText(ToText(tokens));
}

// Returns whether the frenzy is on now and starts at most one clock. Take a frenzy that covers the
// last 30 minutes. If the event closes in 50, the start clock gets 20 minutes and the usual prices
// apply; if it closes in 10, the end clock gets 10 minutes and the frenzy prices apply.
bool ChipBoostScreenController::StartFrenzyClocks(const model::Lobby& lobby) {
  if (lobby.lobbyEventType.empty() || lobby.lobbyFrenzyChipBoostGemCosts.empty()) return false;
  const Shared<model::Event> event = core::ConfiguredEvent(lobby.lobbyEventType);
  if (!event || lobby.lobbyFrenzyMillisBeforeClose < 1) return false;

  // The server's time, so that a wrong device clock can't change the prices on offer.
  const DateTime now = Hub::Current()->GetServerTime();
  const auto window = event->GetNextEventDateRange(now);
  if (!window || !window->close || !event->IsEventOngoing(now)) return false;
  const double toClose = (*window->close - now).TotalMilliseconds();
  const double toStart = toClose - static_cast<double>(lobby.lobbyFrenzyMillisBeforeClose);
  if (toStart > 0) {
    durationToFrenzyStart = TruncateToInt64(toStart);
    return false;
  }
  durationToFrenzyEnd = TruncateToInt64(toClose);
  return true;
}

// The saved choices are used only if the last match was started from a lobby of the same type.
bool ChipBoostScreenController::RemembersLobbyType() const {
  return Use<Preferences>().GetString(LOBBY_TYPE_KEY) == option.lobbyType;
}

Node ChipBoostScreenController::SpawnGemBoostBtn(int multiplier, int64_t cost, int index) {
  return SelectsBoost(SpawnOption("[Gem Boost Btn]", BOOST_ROW, multiplier, cost), cost, multiplier, index);
}

Node ChipBoostScreenController::SpawnFreeBoostBtn(int multiplier, bool sheen, int index) {
  const Node button = SpawnOption("[Free Boost Btn]", BOOST_ROW, multiplier, 0);
  button.Get<ChipBoostButtonViewController>()->SetEnableSheen(sheen);
  return SelectsBoost(button, 0, multiplier, index);
}

Node ChipBoostScreenController::SpawnWinBoostRushBtn(int multiplier, int64_t cost, bool tokens, int index) {
  // With tokens, the number on the button is a count of tokens, so the toggle must store 0 gems.
  const Node button =
      SpawnOption(tokens ? "[Max Win Boost Rush Btn]" : "[Win Boost Rush Btn]", BOOST_ROW, multiplier, cost);
  return SelectsBoost(button, tokens ? 0 : cost, multiplier, index);
}

Node ChipBoostScreenController::SpawnGemTileSwapBtn(int count, int64_t cost) {
  // The template's name doesn't fix the number of swaps; SpawnOption writes the real count on the
  // button.
  return SelectsSwaps(SpawnOption("[2 Swaps Btn]", SWAP_ROW, count, cost), cost, count);
}

Node ChipBoostScreenController::SpawnFreeTileSwapBtn(int count, bool sheen) {
  const Node button = SpawnOption("[1 Swap Btn]", SWAP_ROW, count, 0);
  button.Get<ChipBoostButtonViewController>()->SetEnableSheen(sheen);
  return SelectsSwaps(button, 0, count);
}

// Only creates the button and sets what it shows. It does nothing when toggled until SelectsBoost
// or SelectsSwaps gives it a handler, and the price shown may differ from the gems that are
// charged.
Node ChipBoostScreenController::SpawnOption(std::string_view templateName, std::string_view row, int multiplier,
                                            int64_t shownCost) {
  const Node button = CreateFromTemplate(templateName, row);
  const auto view = button.Get<ChipBoostButtonViewController>();
  view->SetMultiplier(multiplier);
  view->SetGemCost(shownCost);
  return button;
}

Node ChipBoostScreenController::SelectsBoost(const Node& button, int64_t cost, int multiplier, int index) {
  return button.OnToggle(this, [=, this](bool on) {
    // Going off is ignored, because the option that goes on overwrites the whole selection.
    if (on) BoostBtnClicked(cost, multiplier, index);
  });
}

Node ChipBoostScreenController::SelectsSwaps(const Node& button, int64_t cost, int count) {
  return button.OnToggle(this, [=, this](bool on) {
    if (on) SwapBtnClicked(cost, count);
  });
}

void ChipBoostScreenController::BoostBtnClicked(int64_t cost, int multiplier, int index) {
  selectedGemCost = cost;
  selectedChipBoost = multiplier;
  selectedChipBoostIndex = index;
  // The guide moves on to the play button only for a free boost of the guided size. The selection
  // is already stored by then, for every option.
  if (!newPlayerGuideOn || multiplier != GUIDED_BOOST || cost > 0) return;
  FirebaseService::LogEvent("new_player_guide_chip_boost");
  PointAt(Child("[Play Btn]"), false);
}

void ChipBoostScreenController::SwapBtnClicked(int64_t cost, int count) {
  selectedTileSwapGemCost = cost;
  selectedTileSwap = count;
}

void ChipBoostScreenController::StartBtnClicked() {
  if (newPlayerGuideOn) FirebaseService::LogEvent("new_player_guide_start_match");
  log::Info("@@@ selectedGemCost: {0}, selectedChipBoost: {1}, selectedTileSwap: {2}, selectedTileSwapGem: {3},",
            selectedGemCost, selectedChipBoost, selectedTileSwap, selectedTileSwapGemCost);
  Preferences& preferences = Use<Preferences>();
  // Saved before the choice is reported, so the next visit finds it whatever the listener does.
  preferences.SetInt(BOOST_KEY, selectedChipBoost);
  preferences.SetInt(BOOST_INDEX_KEY, selectedChipBoostIndex);
  preferences.SetInt(SWAPS_KEY, selectedTileSwap);
  preferences.SetInt(LOBBY_ID_KEY, option.lobbyId);
  preferences.SetString(LOBBY_TYPE_KEY, option.lobbyType);
  log::Info("set chipboost cache!");
  // Added in a wider type and then clamped, so two huge prices end at the limit instead of
  // wrapping round. Usual prices simply add up: 300 for the boost and 50 for the swaps give 350.
  const int64_t gems = model::Saturate<int64_t>(model::WideInt(selectedTileSwapGemCost) + selectedGemCost);
  option.onSelected(gems, selectedChipBoost, selectedTileSwap);
}

void ChipBoostScreenController::InfoBtnClicked() { Explain("maxboost"); }

void ChipBoostScreenController::TileSwapInfoBtnClicked() { Explain("tileswap"); }

void ChipBoostScreenController::InsurancceInfoBtnCliked() { Explain("insurance"); }

// Takes the frame's time off whichever clock is running, in whole milliseconds.
void ChipBoostScreenController::UpdateTimer() {
  // The whole of a long frame: the frenzy's moments are the server's.
  const int64_t elapsed = TruncateToInt64(engine::Time::UnscaledDelta() * 1000);
  if (durationToFrenzyEnd >= 0) {
    // Held at 0, so that it never falls back to the -1 of a stopped clock. The text is not written
    // at 0 and keeps its last value.
    durationToFrenzyEnd = std::max<int64_t>(durationToFrenzyEnd - elapsed, 0);
    const Node timer = Child("[Timer]");
    if (timer && durationToFrenzyEnd > 0) timer.SetText(FormatCountdown(durationToFrenzyEnd));
  }
  if (durationToFrenzyStart > 0) {
    // May go below 0: with 10 ms left, a frame of 16 ms gives -6. Either way the clock is then
    // over, and the start is reported only once.
    durationToFrenzyStart -= elapsed;
    // The prices on show are no longer the server's.
    if (durationToFrenzyStart <= 0 && !Closing()) {
      // Reported before closing, and not at all if the player is already leaving the screen.
      option.onFrenzyStart();
      Close();
    }
  }
}

}  // namespace tilehaven::match_screens
