// The map of the ranked lobbies: a row of pages with a gate for each minor rank, and an exam gate after each major one.
// It is built once, on the screen's first frame; to show anything new, a graph reopens it by force.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "screens/shell/lobby/map_cache.h"
#include "screens/shell/lobby/map_view.h"
#include "ui/screen/screen.h"

namespace tilehaven::core {
class EventModeController;
class PlayerController;
}  // namespace tilehaven::core

namespace tilehaven::screens {

class LobbyScrollController;

struct LobbyScreenOption {
  // An exam has just been passed: lead the player from it to the new gate, instead of selecting that.
  bool isExamRebuild = false;
  std::string lobbyType;
  std::vector<std::string> timerBannerEvents;
  LobbyScreenSelectedDelegate onSelected;
  ExamSelectedDelegate onExamSelected;
  Callback<std::string> onEventTimerClicked;
  // The back button, which closes nothing by itself; and every close.
  Callback<> onClose;
};

class LobbyScreenController final : public ui::Screen<LobbyScreenController, LobbyScreenOption> {
  DECLARE_CLASS(LobbyScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Lobby Screen";
  static void Register(engine::Registries& registries);

  bool IsExamRebuild() const { return option.isExamRebuild; }
  // Both are empty when the map has none.
  Handle<LobbyGateViewController> GetGate(int64_t majorRank, int64_t minorRank) const;
  Handle<ExamGateViewController> GetExam(int64_t majorRank) const;

  // Where the player should play next; empty while an exam is due.
  Handle<LobbyGateViewController> defaultLobbyGateController;

 private:
  void Fill() override;
  void Bind() override;
  void OnFrame() override;
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::Fade(0.3f); }

  Handle<LobbyScrollController> Scroll() const;
  void SetupLobbies();
  engine::Routine GoToDefaultGate();
  void LeadOnFromExam(const core::PlayerController& player);
  void SelectDefaultGate(const core::PlayerController& player);

  void UpdateLobbyName(int page);
  void UpdateEventTimerVisibility();
  void SetUpTimerBanner(const std::string& eventType, Handle<core::EventModeController> eventMode);
  bool IsFirstLobbyInView() const;
  void OnPlayerUpdate();

  int64_t initialPlayerChips = 0;
  bool isSetUp = false;
  std::vector<LobbyMapStruct> pages;
  OrderedMap<int64_t, std::vector<Handle<MapViewController>>> rankToMapViewControllers;
  OrderedMap<int, int64_t> mapToRank;
};

}  // namespace tilehaven::screens
