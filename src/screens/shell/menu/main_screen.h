// The main menu: quick play, a button for each game mode that the server has configured, and the feature buttons with
// their red dots. It stays open whatever is pressed. Its header, footer and background are screens of their own.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "ui/screen/screen.h"

namespace tilehaven::core {
class EventModeController;
}

namespace tilehaven::model {
enum class LobbyType;
}

namespace tilehaven::screens {

class LobbyButtonViewController;
class NotifyCounterViewController;

using GameModeSelectedHandler = Callback<int, std::string>;  // The lobby's number and type.
using PreEventSelectedHandler = Callback<std::string>;       // The type of an event that has no lobby.

struct MainScreenOption {
  GameModeSelectedHandler onGameModeSelected;
  PreEventSelectedHandler onPreEventSelected;
  Callback<> onBackButtonClicked;  // Only with closeOnEscape.
  Callback<> onDailyQuestClicked;
  Callback<> onDailySpinClicked;
  Callback<> onShopClicked;
  Callback<> onLeaderboardClicked;
  Callback<> onBossBattleClicked;  // No button reports it.
  Callback<> onHallOfFameClicked;
  Callback<> onTitleGalleryClicked;
  Callback<> onCustomizationGalleryClicked;
  Callback<> onSmallMaryClicked;
  Callback<> onYearInReviewClicked;  // No button reports it.
  Callback<> onPrivateRoomClicked;
};

// A notice over the menu, with an Ok, for a press that rightly opens nothing.
void TellOnMainMenu(const std::string& title, const std::string& message);

class MainScreenController final : public ui::Screen<MainScreenController, MainScreenOption> {
  DECLARE_CLASS(MainScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Main Menu Screen";
  static void Register(engine::Registries& registries);

  // Counts what waits behind the quest button, and draws that at once.
  void UpdateQuestNotificationCounter();
  // By lobby type, or by event type for an event without a lobby. Empty when there is no such button.
  Handle<engine::SceneObject> GetSpawnedLobby(std::string_view lobbyName) const;
  // A button of the template can call it too, as `LobbyButtonSelected(2 NORMAL)`.
  void LobbyButtonSelected(int lobbyNum, model::LobbyType lobbyType);

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Fill() override;
  void Bind() override;
  void SlowUpdate() override;
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::None(); }

  void SelectLobbyByText(const std::string& numberAndType);
  void OnQuickPlayClicked();
  void OnShopClicked();

  void BuildGameModeButtons();
  void SpawnButtonWhenLoaded(Handle<core::EventModeController> mode);
  void SpawnButton(Handle<core::EventModeController> mode, const engine::SceneObject& stored);
  void AddToSortedButtons(const ui::Node& button);
  void SortButtons();

  Handle<NotifyCounterViewController> event1Counter;  // Of the shop, which is "[Event 5]".
  Handle<NotifyCounterViewController> event2Counter;  // Of the quests.
  OrderedMap<std::string, Handle<engine::SceneObject>> GeneratedLobbies;
  std::vector<Handle<LobbyButtonViewController>> lobbyButttonVCs;
};

}  // namespace tilehaven::screens
