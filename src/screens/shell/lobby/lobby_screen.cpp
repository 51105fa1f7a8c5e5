/*
 * Builds the lobby map from the page plan of MapCache and leads the player to the gate to play
 * next. A graph action makes the option, Bind connects the events, and the first frame plans the
 * pages, hands each to its map and starts a routine that picks the default gate one frame later.
 * SetupLobbies fills the two tables from rank to maps and from page to rank; the gate lookups and
 * the rank label depend on them. Page turns come back through the scroll controller's shared event
 * and redraw the label and the event banners. A change in chips only broadcasts a graph event, and
 * the map itself is left as it was built.
 */
#include "screens/shell/lobby/lobby_screen.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/cosmetics/player_rank_name.h"
#include "core/events/event_mode_controller.h"
#include "core/hub/configured.h"
#include "engine/graph/graph.h"
#include "engine/tween/look_tweens.h"
#include "model/util/dictionary_util.h"
#include "platform/preferences.h"
#include "screens/shell/lobby/event_timer.h"
#include "screens/shell/lobby/exam_gate.h"
#include "screens/shell/lobby/lobby_gate.h"
#include "screens/shell/lobby/lobby_scroll.h"
#include "screens/shell/local_player.h"
#include "screens/shop/shop_screen.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/pointer_screen.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/rank_text.h"

namespace tilehaven::screens {
namespace {

using core::GameClient;
using core::PlayerController;
using services::InstantAction;

// RefreshLobby and OnPlayerUpdate both send the first name; the second takes its place while the
// shop is open. Graphs receive these as text, so the spelling must stay the same on both sides.
constexpr std::string_view LOBBY_REFRESH = "LOBBY_REFRESH";
constexpr std::string_view SET_LOBBY_REFRESH_BOOL = "SET_LOBBY_REFRESH_BOOL";
// Major rank 1, minor rank 1: ranks are major * 100 + minor, so 101 / 100 and 101 % 100 both give
// 1.
constexpr int64_t LOWEST_RANK = 101;

// Reads the lobby type, the banner events and the rebuild flag once, when the option is built. A
// gate and an exam share the same two selected parameters, so a graph tells them apart only by
// which event was raised.
class OpenLobbyScreen final : public ui::OpenScreen<LobbyScreenController> {
  DECLARE_CLASS(OpenLobbyScreen, OpenScreen);

  EventParam onEventTimerClicked, onSelected, onExamSelected, onClose;
  StringParam lobbyType, selectedLobbyType, eventType;
  StringListParam timerBannerEvents;
  IntParam selectedLobbyId;
  BoolParam isExamRebuild;

 private:
  Option BuildOption() override {
    return {.isExamRebuild = isExamRebuild.Get(),
            .lobbyType = lobbyType.Get(),
            .timerBannerEvents = timerBannerEvents.Get(),
            .onSelected = Raises(onSelected, selectedLobbyType, selectedLobbyId),
            .onExamSelected = Raises(onExamSelected, selectedLobbyType, selectedLobbyId),
            .onEventTimerClicked = Raises(onEventTimerClicked, eventType),
            .onClose = Raises(onClose)};
  }
};

// Gives the enter button of the default gate, where there is one.
class GetDefaultLobby final : public InstantAction {
  DECLARE_CLASS(GetDefaultLobby, InstantAction);

  engine::SceneObjectParam result;

 private:
  void Run() override {
    const auto screen = LobbyScreenController::Current();
    // Without a screen or a default gate the result is not written, so it keeps what it held
    // before.
    if (screen && screen->defaultLobbyGateController) {
      result.Set(screen->defaultLobbyGateController->Child("[Enter Btn]"));
    }
  }
};

class RefreshLobby final : public InstantAction {
  DECLARE_CLASS(RefreshLobby, InstantAction);

 private:
  void Run() override { engine::Graph::Broadcast(LOBBY_REFRESH); }
};

// This action and the next have no effect; they let the graphs that name them load.
class RefreshLobbyScreen final : public InstantAction {
  DECLARE_CLASS(RefreshLobbyScreen, InstantAction);

 private:
  void Run() override {}
};

class ToggleLobbyButtonInteraction final : public InstantAction {
  DECLARE_CLASS(ToggleLobbyButtonInteraction, InstantAction);

  engine::StringParam lobbyName;
  engine::BoolParam IsInteractable;

 private:
  void Run() override {}
};

DEFINE_CLASS(OpenLobbyScreen, "Nimbra.Tilehaven.UI.OpenLobbyScreen", FIELD(onEventTimerClicked), FIELD(lobbyType),
             FIELD(timerBannerEvents), FIELD(onSelected), FIELD(onExamSelected), FIELD(onClose),
             FIELD(selectedLobbyType), FIELD(selectedLobbyId), FIELD(isExamRebuild), FIELD(eventType));
DEFINE_CLASS(GetDefaultLobby, "Nimbra.Tilehaven.UI.GetDefaultLobby", FIELD(result));
DEFINE_CLASS(RefreshLobby, "Nimbra.Tilehaven.UI.RefreshLobby");
DEFINE_CLASS(RefreshLobbyScreen, "Nimbra.Tilehaven.UI.RefreshLobbyScreen");
DEFINE_CLASS(ToggleLobbyButtonInteraction, "Nimbra.Tilehaven.UI.ToggleLobbyButtonInteraction", FIELD(lobbyName),
             FIELD(IsInteractable));

}  // namespace

DEFINE_CLASS(LobbyScreenController, "Nimbra.Tilehaven.UI.LobbyScreenController");

void LobbyScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenLobbyScreen, GetDefaultLobby, RefreshLobby, RefreshLobbyScreen, ToggleLobbyButtonInteraction>(
      registries);
}

// A major rank can be spread over several pages, so all its maps are searched. An unknown major
// rank gives an empty list and so an empty handle.
Handle<LobbyGateViewController> LobbyScreenController::GetGate(int64_t majorRank, int64_t minorRank) const {
  for (const auto& map : rankToMapViewControllers.ValueOr(majorRank)) {
    for (const auto& gate : map->gates) {
      if (gate->minorRank == minorRank) return gate;
    }
  }
  return nullptr;
}

Handle<ExamGateViewController> LobbyScreenController::GetExam(int64_t majorRank) const {
  for (const auto& map : rankToMapViewControllers.ValueOr(majorRank)) {
    // Only the last page of a major rank is planned with an exam, and its layout may still lack
    // the exam gate, hence both checks.
    if (map->hasExam && map->exam) return map->exam;
  }
  return nullptr;
}

// The amount that OnPlayerUpdate compares with to tell whether the map is out of date.
void LobbyScreenController::Fill() { initialPlayerChips = LocalPlayer()->Chips(); }

void LobbyScreenController::Bind() {
  Event<int>& pageChange = LobbyScrollController::OnLobbyPageChangeEvent();
  pageChange.Subscribe(this, &Self::UpdateLobbyName);
  pageChange.Subscribe(this, [this](int) { UpdateEventTimerVisibility(); });
  Report("[Back Btn]", &Option::onClose);
  // Zero counts as no stored lobby. Any other number is passed on as if its gate had been chosen,
  // before the map is built.
  if (const int storedLobby = Use<platform::Preferences>().GetInt("lobby.lobbyId")) {
    option.onSelected(option.lobbyType, storedLobby);
  }

  // Hidden until the first frame starts the fade, so the pages are not seen before SetupLobbies
  // has sorted them out.
  Child("[Content]").SetCanvasAlpha(0);
  if (const auto clouds = Child("[Clouds Scroll]").Get<engine::ScrollView>()) {
    // Normalised positions let the clouds keep step although their width may differ: with the map
    // at 0.5, the clouds stand at the middle of their own range.
    Scroll()->onValueChanged.Subscribe(clouds.Get(), [clouds](engine::Vec2 position) {
      clouds->SetNormalizedPosition(engine::HORIZONTAL, position.x);
    });
  }
  if (const auto player = LocalPlayer()) player->OnPlayerUpdateEvent().Subscribe(this, &Self::OnPlayerUpdate);
}

// The base's step is left out on purpose: Back/Escape does not close the map.
void LobbyScreenController::OnFrame() {
  // The exchange gives false on the first frame only, so the work below runs once.
  if (std::exchange(isSetUp, true)) return;
  engine::FadeTo(Child("[Content]").Get<engine::CanvasGroup>(), 1, 0.3f);
  // The plan arrives as a copy, so a later replanning of the cache does not change the pages of
  // this screen.
  pages = MapCache(option.lobbyType);
  SetupLobbies();
  StartRoutine(GoToDefaultGate());
}

// Looked up anew at each call. Callers use the result unchecked, so the template must have a
// "[Scroll]" child with this controller.
Handle<LobbyScrollController> LobbyScreenController::Scroll() const {
  return Child("[Scroll]").Get<LobbyScrollController>();
}

void LobbyScreenController::SetupLobbies() {
  // These read the option at the click, since a later open may have replaced it.
  const LobbyScreenSelectedDelegate onGate(this,
                                           [this](const std::string& type, int id) { option.onSelected(type, id); });
  const ExamSelectedDelegate onExam(this, [this](const std::string& type, int id) { option.onExamSelected(type, id); });

  for (const LobbyMapStruct& page : pages) {
    const ui::Node child = Child(page.mapName);
    if (!page.isAvailable) {
      // The plan numbers only the available pages. A child that stayed here would push the later
      // ones out of step with their mapIndex.
      if (child) child->Destroy();
      continue;
    }
    const auto map = child.Get<MapViewController>();
    if (!map) {
      log::Warning("LobbyMap cannot be found for: {0}", page.mapName);
      continue;
    }
    mapToRank[page.mapIndex] = page.majorRank;
    // Init copies the index into the gates and builds their ranks from majorRank, so these four
    // come first.
    map->mapIndex = page.mapIndex;
    map->lobbyId = page.lobbyId;
    map->lobbyType = page.lobbyType;
    map->majorRank = page.majorRank;
    // The last page takes what the even split leaves over. With 9 gates on 2 pages, gatePerMap is
    // 4: the first page shows 4, and the last, with offset 4, shows 9 - 4 = 5.
    const int gates = page.hasExam ? page.gatesForMajorRank - page.offset : page.gatePerMap;
    map->Init(page.offset, gates, page.hasExam, onGate, onExam);
    rankToMapViewControllers[page.majorRank].push_back(map);
  }

  // A page left over, such as that of a lobby without ranks, would be blank and would shift the index of all after it.
  for (const auto& map : Owner().FindAllInChildren<MapViewController>()) {
    if (map->lobbyType.empty()) map->Owner().SetActive(false);
  }
}

// Until this has waited its frame there is no default gate, so page events raised earlier open no
// pointer.
engine::Routine LobbyScreenController::GoToDefaultGate() {
  co_await engine::NextFrame();
  option.isExamRebuild ? LeadOnFromExam(*LocalPlayer()) : SelectDefaultGate(*LocalPlayer());
}

// The player already has the new major rank, so the exam just passed belongs to the one below: at
// major rank 3 the map scrolls to the exam of 2. The gate is set after the scroll, so the event of
// that scroll cannot open the pointer; a later turn to the gate's page does.
void LobbyScreenController::LeadOnFromExam(const PlayerController& player) {
  if (const auto exam = GetExam(player.MajorRank() - 1)) Scroll()->LerpToPage(exam->mapIndex);
  defaultLobbyGateController = GetGate(player.MajorRank(), player.MinorRank());
}

void LobbyScreenController::SelectDefaultGate(const PlayerController& player) {
  const auto ranks = core::Configured<model::ConfigRank>();
  if (!core::Configured<model::ConfigLobby>() || !ranks) {
    return log::Error("Cannot find ConfigLobby or ConfigRank that is required! Showing default lobby");
  }
  const auto select = [this](GateView& gate) {
    gate.Clicked();
    Scroll()->LerpToPage(gate.mapIndex);
  };

  // With an exam due, the exam gate of the current major rank is selected and
  // defaultLobbyGateController stays empty.
  if (IsExamDue(player)) {
    if (const auto exam = GetExam(player.MajorRank())) select(*exam);
  } else {
    // The lower of the rank the chips allow and the rank the player has reached wins. Chips for
    // 305 with a player rank of 203 give 203, so major 2 and minor 3; chips for 104 with the same
    // player give 104. When no rank fits the chips, LOWEST_RANK stands in.
    const auto byChips = model::FloorEntry(ranks->configRankByChips, player.Chips());
    const int64_t rank =
        std::min(model::DictionaryUtil::IsDefault(byChips) ? LOWEST_RANK : byChips.value, player.Rank());
    defaultLobbyGateController = GetGate(rank / 100, rank % 100);
    if (defaultLobbyGateController) select(*defaultLobbyGateController);
  }
  // Called directly as well, because no page event comes when no gate was found to scroll to.
  UpdateEventTimerVisibility();
}

// A page without a rank, or a rank without a name, leaves the label and badge as they are. The
// lower-case name serves both the text key and the icon, so "Gold" would look up
// "common.lobby.gold".
void LobbyScreenController::UpdateLobbyName(int page) {
  const int64_t* majorRank = mapToRank.Find(page);
  if (const auto name = majorRank ? core::PlayerRankName::GetMajorRankName(*majorRank) : std::nullopt) {
    Child("[Rank Label]").SetText(services::Localizable::Localize("common.lobby." + ToLower(*name)));
    Child("[Badge]").SetImageFromSpriteLibrary(views::RANK_ICON_LIBRARY, views::RankIconName(ToLower(*name)));
  }
  // After an exam the pointer waits until the page of the new gate is reported, and it opens again
  // at each further report of that page.
  if (option.isExamRebuild && defaultLobbyGateController && defaultLobbyGateController->mapIndex == page) {
    ui::PointerScreenController::Open(
        {.referenceObject = defaultLobbyGateController->Child("[Gate Icon]"), .offset = {0, 10, 0}});
  }
}

void LobbyScreenController::UpdateEventTimerVisibility() {
  for (const std::string& type : option.timerBannerEvents) {
    if (const auto eventMode = GameClient::Current()->EventModes().ValueOr(type)) SetUpTimerBanner(type, eventMode);
  }
}

// Finds the banner by name, so "PREKOM" needs a child "[PREKOM Event]"; without one the event is
// passed over. This runs for every page event, since the PREKOM banner is hidden on the pages of
// the first lobby and has to return on the others.
void LobbyScreenController::SetUpTimerBanner(const std::string& eventType,
                                             Handle<core::EventModeController> eventMode) {
  const ui::Node object = Child("[" + eventType + " Event]");
  const auto banner = object.Get<LobbySagaEventTimerViewController>();
  if (!banner) return;
  const core::EventState state = eventMode->CurrentEventState();
  const bool running = state == core::EventState::START || state == core::EventState::OPEN;
  if (!running || (eventType == "PREKOM" && IsFirstLobbyInView())) return banner->ShowTimer(false);

  // At the end of the countdown the banner is hidden first, then the configuration is checked and
  // all banners are judged again, which may show this one once more.
  const auto onEnded = [this, banner, eventMode] {
    banner->ShowTimer(false);
    if (eventMode) eventMode->CheckForConfigUpdates();
    UpdateEventTimerVisibility();
  };
  const bool started = banner->SetEvent(*eventMode->Event(), false, {this, onEnded});
  banner->ShowTimer(banner->IsCountingDown());
  if (!started) return;
  // The same banner can be set up repeatedly, so the old handler is cleared first; otherwise one
  // click could raise the event several times.
  object.ClearOnClick().OnClick(this, [this, eventType] { option.onEventTimerClicked(eventType); });
  banner->RequestPlayerRanking(*eventMode);
}

bool LobbyScreenController::IsFirstLobbyInView() const {
  return std::ranges::any_of(pages, [inView = Scroll()->GetCurrentPage()](const LobbyMapStruct& page) {
    // An unavailable page has the default index 0 and lobby 0, and would pass for the first lobby
    // on page 0 without the first test. If the first lobby has several pages, each of them counts.
    return page.isAvailable && page.mapIndex == inView && page.lobbyId <= 1;
  });
}

void LobbyScreenController::OnPlayerUpdate() {
  // The starting amount is not moved on here, so while the chips differ from it each further
  // update broadcasts again.
  if (LocalPlayer()->Chips() == initialPlayerChips) return;
  // The shop's graph refreshes the map once the shop has closed.
  engine::Graph::Broadcast(ShopScreenController::Current() ? SET_LOBBY_REFRESH_BOOL : LOBBY_REFRESH);
}

}  // namespace tilehaven::screens
