/*
 * Runs the main menu: it reports presses through the callbacks of its option and makes the
 * game-mode buttons. Bind wires the template's fixed buttons, then copies a button for each usable
 * event mode, at once if its asset is loaded or else when it arrives. Buttons that carry a
 * LobbyButtonViewController are gathered in one list, from which SortButtons sets their places.
 * SlowUpdate refreshes the counters of quests and shop. Two graph actions sit on top: one opens
 * the menu and turns its callbacks into events, the other looks up a game-mode button.
 */
#include "screens/shell/menu/main_screen.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/cosmetics/player_rank_name.h"
#include "core/events/event_mode_controller.h"
#include "core/hub/configured.h"
#include "core/player/achievement_controller.h"
#include "core/player/quest_controller.h"
#include "core/records/asset_config.h"
#include "core/shop/shop_controller.h"
#include "engine/input/input.h"
#include "model/config/config_event.h"
#include "model/config/config_rank.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/player/player_match_stats.h"
#include "model/util/dictionary_util.h"
#include "platform/preferences.h"
#include "screens/shell/local_player.h"
#include "screens/shell/menu/event_button.h"
#include "screens/shell/menu/notify_counter.h"
#include "screens/shell/optional_button.h"
#include "services/ads/admob_manager.h"
#include "services/analytics/firebase_service.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/notification_screen.h"
#include "ui/screen/screen_actions.h"
#include "ui/screen/screen_stack.h"
#include "views/optional_child.h"

namespace tilehaven::screens {
namespace {

using core::EventModeController;
using core::Hub;
using engine::SceneObject;
using services::Localizable;

// These two flags work as a pair: OnShopClicked sets both to 1, and the shop's dot stays off only
// while both read 1.
constexpr std::string_view DAILY_GIFT_SHOWN = "daily_gift_shown";
constexpr std::string_view SHOP_ADS_COOLDOWN = "shop_ads_cooldown";

// Lets a graph open the menu and hear its presses. For a game mode, the number and type of the
// lobby go into parameters of the graph along with the event.
class OpenMainScreen final : public ui::OpenScreen<MainScreenController> {
  DECLARE_CLASS(OpenMainScreen, OpenScreen);

  EventParam onLobbySelected, onPreEventSelected;
  IntParam selectedLobbyNum;
  StringParam selectedLobbyType, selectedPreEventType;
  EventParam onBackButtonClicked, onDailyQuestClicked, onDailySpinClicked, onShopClicked, onLeaderboardClicked,
      onHallOfFameClicked, onBossBattleClicked, onTitleGalleryClicked, onCustomizationGalleryClicked,
      onSmallMaryClicked, onYearInReviewClicked, onPrivateRoomClicked;

 private:
  // Designated initializers must follow the order in which MainScreenOption declares its members,
  // not the order of the parameters above. A new callback has to be put at the same place in both.
  Option BuildOption() override {
    return {.onGameModeSelected = Raises(onLobbySelected, selectedLobbyNum, selectedLobbyType),
            .onPreEventSelected = Raises(onPreEventSelected, selectedPreEventType),
            .onBackButtonClicked = Raises(onBackButtonClicked),
            .onDailyQuestClicked = Raises(onDailyQuestClicked),
            .onDailySpinClicked = Raises(onDailySpinClicked),
            .onShopClicked = Raises(onShopClicked),
            .onLeaderboardClicked = Raises(onLeaderboardClicked),
            .onBossBattleClicked = Raises(onBossBattleClicked),
            .onHallOfFameClicked = Raises(onHallOfFameClicked),
            .onTitleGalleryClicked = Raises(onTitleGalleryClicked),
            .onCustomizationGalleryClicked = Raises(onCustomizationGalleryClicked),
            .onSmallMaryClicked = Raises(onSmallMaryClicked),
            .onYearInReviewClicked = Raises(onYearInReviewClicked),
            .onPrivateRoomClicked = Raises(onPrivateRoomClicked)};
  }
};

class GetMainScreenLobbyButton final : public services::InstantAction {
  DECLARE_CLASS(GetMainScreenLobbyButton, InstantAction);

  engine::StringParam lobbyName;
  engine::SceneObjectParam result;

 private:
  void Run() override {
    // Without a menu the result keeps what it held. With a menu that has no such button, it is set
    // to empty.
    if (const auto menu = MainScreenController::Current()) result.Set(menu->GetSpawnedLobby(lobbyName.Get()));
  }
};

DEFINE_CLASS(OpenMainScreen, "Nimbra.Tilehaven.UI.OpenMainScreen", FIELD(onLobbySelected), FIELD(selectedLobbyNum),
             FIELD(selectedLobbyType), FIELD(onPreEventSelected), FIELD(selectedPreEventType),
             FIELD(onBackButtonClicked), FIELD(onDailyQuestClicked), FIELD(onDailySpinClicked), FIELD(onShopClicked),
             FIELD(onLeaderboardClicked), FIELD(onHallOfFameClicked), FIELD(onBossBattleClicked),
             FIELD(onTitleGalleryClicked), FIELD(onCustomizationGalleryClicked), FIELD(onSmallMaryClicked),
             FIELD(onYearInReviewClicked), FIELD(onPrivateRoomClicked));
DEFINE_CLASS(GetMainScreenLobbyButton, "Nimbra.Tilehaven.UI.GetMainScreenLobbyButton", FIELD(lobbyName), FIELD(result));

// The highest that the player has both reached and can afford.
int64_t PlayableMajorRank(const core::PlayerController& player) {
  // Until the rank configuration is there, rank 1 is the answer, whatever the player holds.
  const auto ranks = core::Configured<model::ConfigRank>();
  if (!ranks) return 1;
  // Finds the entry with the highest chip threshold that the player's chips reach. The major rank
  // is its value divided by 100, fraction dropped: 305 gives 3. A player whose own major rank is 2
  // then gets 2, the lower of both. Chips below the lowest threshold find no entry and count as
  // rank 1.
  const auto entry = model::FloorEntry(ranks->configRankByChips, player.Chips());
  return std::min(model::DictionaryUtil::IsDefault(entry) ? 1 : entry.value / 100, player.MajorRank());
}

// A priority without an inventory counts as having no ad ready.
bool HasRewardedAdReady(const std::string& priority) {
  const auto inventory = services::AdmobManager::GetAdInventoryByTypeAndPriority(services::AdType::Rewarded, priority);
  return inventory && inventory->AvailableCount() >= 1;
}

// Whether a gift waits in the shop behind an ad that is ready, and the player has not been there since.
bool PlayerCurrencyConfigHasMysteryGift(const core::ShopController& shop) {
  const auto priorities = shop.GetExhangeAdsPriority("WATCH_AD_FOR_REWARDS");
  // One ready ad among the priorities is enough. Without one the gift could not be claimed, so the
  // preferences are not even read.
  if (!priorities || std::ranges::none_of(*priorities, HasRewardedAdReady)) return false;
  const auto& preferences = Use<platform::Preferences>();
  // An unopened gift alone does not light the dot: at least one of the two flags must also show
  // that the shop has not been visited since it was reset.
  return shop.PlayerHasMysteryGiftUnopened() &&
         (preferences.GetInt(SHOP_ADS_COOLDOWN) == 0 || preferences.GetInt(DAILY_GIFT_SHOWN) != 1);
}

}  // namespace

void TellOnMainMenu(const std::string& title, const std::string& message) {
  ui::NotificationScreenController::Open({.title = title,
                                          .message = message,
                                          .showAcceptBtn = true,
                                          .acceptBtnLabel = Localizable::Localize("common.error.ok.label")},
                                         /*forceReopen=*/true, ui::SetCloseOnEscape(true));
}

// The exposed name leads to the text version: a template that calls `LobbyButtonSelected` reaches
// SelectLobbyByText, which parses the argument and calls the typed method. Renaming the exposed
// name would break such templates.
DEFINE_CLASS(MainScreenController, "Nimbra.Tilehaven.UI.MainScreenController",
             METHOD_AS(SelectLobbyByText, "LobbyButtonSelected"));

void MainScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenMainScreen, GetMainScreenLobbyButton>(registries);
}

void MainScreenController::UpdateQuestNotificationCounter() {
  const auto player = LocalPlayer();
  // Until the quests and the achievements are both there, the counter keeps its old number instead
  // of showing a partial sum.
  if (!event2Counter || !player || !player->Quests() || !player->Achievements()) return;
  // With 2 unclaimed quests, 1 unseen and 3 unclaimed achievements the counter reads 6.
  event2Counter->Counter = player->Quests()->unclaimedTotalQuests + player->Quests()->unseenTotalQuests +
                           player->Achievements()->unclaimedAchievements;
  event2Counter->UpdateCounter();
}

Handle<SceneObject> MainScreenController::GetSpawnedLobby(std::string_view lobbyName) const {
  return GeneratedLobbies.ValueOr(lobbyName);
}

void MainScreenController::LobbyButtonSelected(int lobbyNum, model::LobbyType lobbyType) {
  // The callback carries the type as text, so the enum's name is passed on, such as "NORMAL".
  option.onGameModeSelected(lobbyNum, EnumName(lobbyType));
}

void MainScreenController::OnCreate() {
  Base::OnCreate();
  // Either counter may be missing from the template, so each use checks its handle first.
  event1Counter = Child("[Event 5]").Get<NotifyCounterViewController>();
  event2Counter = Child("[Event 2]").Get<NotifyCounterViewController>();
}

void MainScreenController::OnFrame() {
  // Asked first: the base closes the menu on the same Escape, which takes it off the stack.
  const bool hearsEscape = useScreenStack && closeOnEscape && ui::UIScreenStack::Top() == this;
  Base::OnFrame();
  // Only the screen on top of the stack reports Escape, so a press that is meant for a dialog
  // above does not count as leaving the menu.
  if (hearsEscape && engine::Input::KeyWentDown(engine::Key::Escape)) option.onBackButtonClicked();
}

void MainScreenController::Fill() {
  const auto player = LocalPlayer();
  if (!player) return;
  // Two lookups: the rank's name forms the key of its translated title, and that title is then put
  // into the subtitle as {rank}. The rank is the one from PlayableMajorRank, so a player short of
  // chips sees a lower one than was reached.
  const std::string name = core::PlayerRankName::GetMajorRankName(PlayableMajorRank(*player)).value_or("");
  const std::string rank = Localizable::Localize("common.rank." + ToLower(name));
  views::WriteIfPresent(Child("[Quick Play Subtitle Label]"),
                        Localizable::Localize("mainmenu.quickplay.btn.title.sub.label", {{"rank", rank}}));
}

void MainScreenController::Bind() {
  ReportIfPresent(*this, "[Event 1]", option.onDailySpinClicked);
  ReportIfPresent(*this, "[Event 2]", option.onDailyQuestClicked);
  ReportIfPresent(*this, "[Event 3]", option.onHallOfFameClicked);
  ReportIfPresent(*this, "[Event 4]", option.onLeaderboardClicked);
  ReportIfPresent(*this, "[Event 6]", option.onCustomizationGalleryClicked);
  ReportIfPresent(*this, "[Event 7]", option.onTitleGalleryClicked);
  ReportIfPresent(*this, "[Private Room]", option.onPrivateRoomClicked);
  ReportIfPresent(*this, "[Small Mary]", option.onSmallMaryClicked);
  // The shop and quick play go through methods of their own, as both have work to do before they
  // report. The buttons above report directly.
  if (const ui::Node shop = Child("[Event 5]")) shop.OnClick(this, &Self::OnShopClicked);
  if (const ui::Node quickPlay = Child("[Quick Play Btn]")) quickPlay.OnClick(this, &Self::OnQuickPlayClicked);

  // These two belong to the template but are sorted along with the game modes. Being listed first,
  // they also stand first among buttons of equal order.
  AddToSortedButtons(Child("[Private Room]"));
  AddToSortedButtons(Child("[Small Mary]"));
  // Needs a login, because SortButtons reads the match statistics of the player.
  if (LocalPlayer()) BuildGameModeButtons();
}

void MainScreenController::SlowUpdate() {
  if (!LocalPlayer()) return;
  UpdateQuestNotificationCounter();
  const auto shop = Hub::Current()->Shop();
  // Used as a flag, 1 or 0. OnShopClicked reads it to tell whether the dot was showing at the
  // press.
  if (shop && event1Counter) event1Counter->Counter = PlayerCurrencyConfigHasMysteryGift(*shop) ? 1 : 0;
}

void MainScreenController::SelectLobbyByText(const std::string& numberAndType) {
  // "2 NORMAL" becomes lobby 2 of type NORMAL. Extra spaces do no harm because empty pieces are
  // dropped, but a missing second word makes at() throw.
  const std::vector<std::string> words = Split(numberAndType, ' ', EmptyPieces::Drop);
  LobbyButtonSelected(ParseInt(words.at(0)).value(), ParseEnum<model::LobbyType>(words.at(1)));
}

void MainScreenController::OnQuickPlayClicked() {
  // Takes the hall that the player controller names as current, and reports it as NORMAL without
  // looking at the lobby's own type.
  const Shared<model::Lobby> lobby = LocalPlayer()->GetPlayerCurrentLobby();
  if (lobby) return LobbyButtonSelected(lobby->lobbyNum, model::LobbyType::NORMAL);
  // No hall for the player's rank: told as the server tells a join to a hall that has closed.
  log::Warning("MainScreen: there is no NORMAL lobby {0} for quick play", LocalPlayer()->MajorRank());
  TellOnMainMenu(Localizable::Localize("common.error.title.label"), Localizable::Localize("ERR_LOBBY_NOT_FOUND"));
}

void MainScreenController::OnShopClicked() {
  // Logged only for a press made while the dot was lit. The flags set below turn the dot off at
  // the next SlowUpdate, even if the gift is still unopened.
  if (event1Counter && event1Counter->Counter > 0) services::FirebaseService::LogEvent("ad_shop_openshop_reddot");
  Use<platform::Preferences>().SetInt(DAILY_GIFT_SHOWN, 1);
  Use<platform::Preferences>().SetInt(SHOP_ADS_COOLDOWN, 1);
  option.onShopClicked();
}

void MainScreenController::BuildGameModeButtons() {
  for (const auto& [key, mode] : Hub::Current()->EventModes()) {
    // Two modes are left out by key, and a mode without an asset record has nothing to take a
    // button from.
    if (key == "BAWANG" || key == "BOSS" || !mode || !mode->EventAssetConfig()) continue;
    // One event that cannot be shown must not cost the player the other modes.
    Guard("making a game-mode button", [&] { SpawnButtonWhenLoaded(mode); });
  }
  SortButtons();
}

void MainScreenController::SpawnButtonWhenLoaded(Handle<EventModeController> mode) {
  // An asset that is already loaded gives its button within the loop of BuildGameModeButtons.
  // Otherwise the subscription below waits for it.
  if (const auto stored = mode->EventModeButton()) return SpawnButton(mode, *stored);
  mode->onAssetLoadedEvent.Subscribe(this, [this, mode](const Handle<SceneObject>& stored) {
    // An empty report keeps the subscription, so a later one can still bring the button. The first
    // real object ends it; without that, each further report would add another button for the same
    // mode.
    if (!stored) return;
    mode->onAssetLoadedEvent.Unsubscribe(this);  // It reports again with each new season or configuration.
    SpawnButton(mode, *stored);
  });
}

void MainScreenController::SpawnButton(Handle<EventModeController> mode, const SceneObject& stored) {
  // The stored object serves as a pattern and stays as it is; the menu works on a copy. Position
  // and rotation are then reset relative to the new parent, so nothing is carried over from where
  // the pattern stood.
  const ui::Node button = stored.Copy(Child("[Player Modes]"));
  button->SetLocalPosition(engine::Vec3(0));
  button->SetLocalRotation(engine::NO_ROTATION);

  // A mode with a lobby reports the lobby's number and type, one without reports just its event
  // type. The same text is the key under which GetSpawnedLobby finds the button. If two modes
  // share a lobby type, the later one takes over the key, though both buttons are in the menu.
  if (const Shared<model::Lobby> lobby = mode->LobbyData()) {
    button.OnClick(this, [this, lobby] { option.onGameModeSelected(lobby->lobbyNum, lobby->lobbyType); });
    GeneratedLobbies[lobby->lobbyType] = button;
  } else {
    const std::string eventType = mode->Event()->eventType;
    button.OnClick(this, [this, eventType] { option.onPreEventSelected(eventType); });
    GeneratedLobbies[eventType] = button;
  }
  // Comes before any sorting of this button: until SetupDisplay has run, GetOrder knows only the
  // template's order and not that of the event's state.
  if (const auto eventButton = button.Get<EventButtonViewController>()) eventButton->SetupDisplay(mode);
  AddToSortedButtons(button);
}

void MainScreenController::AddToSortedButtons(const ui::Node& button) {
  // A node without this controller, such as one that the template leaves out, is passed over.
  if (const auto view = button.Get<LobbyButtonViewController>()) lobbyButttonVCs.push_back(view);
}

void MainScreenController::SortButtons() {
  // Orders 30, 10 and 20 end up as 10, 20, 30 with sibling indexes 0, 1 and 2. The sort is stable,
  // so buttons of equal order keep the sequence in which they were added.
  std::ranges::stable_sort(lobbyButttonVCs, {}, [](const auto& view) { return view->GetOrder(); });
  for (int i = static_cast<int>(lobbyButttonVCs.size()) - 1; i >= 0; --i)
    lobbyButttonVCs[i]->Owner().SetSiblingIndex(i);

  // A player without statistics, or with no match played, finds the NORMAL button first whatever
  // its order. This has to follow the loop above, which would otherwise move the button back.
  const auto stats = LocalPlayer()->Model()->playerNormalMatchStats;
  const auto normal = GetSpawnedLobby("NORMAL");
  if (normal && (!stats || stats->matchesPlayed == 0)) normal->MoveToFirstSibling();
}

}  // namespace tilehaven::screens
