// The frame backing that a boss event gives in levels through its frame-backing quests: the player's badge with the
// backing at each level, a level's progress, the claim of the first finished level, the time left and the hall's
// largest chip boost. Unlike most screens it sends its own claim.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "engine/routines/routine.h"
#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::core {
class EventModeController;
}

namespace tilehaven::model {
class ResponseMessage;
}

namespace tilehaven::screens {

struct BossFrameBackingPopupScreenOption {
  int32_t lobbyId = 0;
  std::string lobbyType;
  Callback<> onClose;
  std::string eventID;
};

class BossFrameBackingPopupScreenController final
    : public ui::Screen<BossFrameBackingPopupScreenController, BossFrameBackingPopupScreenOption> {
  DECLARE_CLASS(BossFrameBackingPopupScreenController, Screen);

  using BossFrameBackingPopupScreenOption = screens::BossFrameBackingPopupScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Reward Frame Backing Popup";
  static void Register(engine::Registries& registries);

  void SetUpQuestDetail(int32_t level);
  void GetExpiryText();

 private:
  void Fill() override;
  void Bind() override;
  void OnFrame() override;

  engine::Routine ShowMaxStageFrameAnim(bool isFirstTime);
  void OnLevelSelected(int32_t level);
  void ShowChipBoost();
  void Claim();
  void OnClaimReplied(const Shared<model::ResponseMessage>& reply);
  void OnClaimFailed(const std::string& error);
  void EndClaim();
  std::string LevelText(int32_t level) const;
  ui::Node LevelButton(int32_t level) const;

  std::optional<DateTime> timeToExpiry;
  Handle<core::EventModeController> eventMode;
  OrderedMap<int32_t, Shared<model::Quest>> frameBackingQuest;
  std::string groupID;
  std::string questID;
  std::string frameBackingName;
  int32_t currentQuestIndex = -1;
  bool firstTimeView = true;
  // One claim at a time: a second of the same quest is refused, and its dialog would replace the first one's.
  bool claiming = false;
  engine::RoutineHandle settling;
};

}  // namespace tilehaven::screens
