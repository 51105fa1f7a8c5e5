// Shows the account, the sound, the language and the hint setting as they are now, and reports what the player wants
// changed. The hint setting is the only one that it sends itself. A template may leave out any of its children.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::engine {
class Toggle;
}

namespace tilehaven::screens {

struct SettingAccountOption {
  Callback<> onFbLoginBtnClicked;
  Callback<> onGoogleLoginBtnClicked;
  Callback<> onAppleLoginBtnClicked;
  Callback<> onDeleteBtnClicked;
  Callback<> onLogoutBtnClicked;
};

struct SettingSoundOption {
  Callback<> onBgmBtnClicked;
  Callback<> onSfxBtnClicked;
  Callback<> onVoBtnClicked;
};

struct SettingLanguageOption {
  Callback<std::string> onLanguageSelected;
};

struct SettingSupportOption {
  Callback<> onRuleBtnClicked;
  Callback<> onHelpBtnClicked;
  Callback<> onEmailBtnClicked;
  Callback<> onFbBtnClicked;
  Callback<> onHotlineBtnClicked;
};

// Graphs can bind the next three groups, but no control reports to them.

struct SettingNotificationOption {
  Callback<> onFriendBtnClicked;
  Callback<> onMailBtnClicked;
  Callback<> onEventBtnClicked;
};

struct SettingPlayModeOption {
  Callback<std::string> onCardTileSelected;
};

struct SettingGameFunctionOption {
  Callback<> onMatchHintClicked;
};

struct SettingScreenOption {
  Callback<> onClose;
  SettingAccountOption account;
  SettingSoundOption sound;
  SettingLanguageOption language;
  SettingSupportOption support;
  SettingNotificationOption notification;
  SettingPlayModeOption cardtile;
  SettingGameFunctionOption gameFunction;
};

class SettingScreenController final : public ui::Screen<SettingScreenController, SettingScreenOption> {
  DECLARE_CLASS(SettingScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Setting Screen";
  static void Register(engine::Registries& registries);

  void RefreshScreen();
  // Sends the setting, unless it is the one last asked for, or the player's own while nothing is on its way. A
  // refusal of the last request sets the toggle back and tells the player.
  void ToggleHint(bool toggled);
  void DisablePlayModeGroupToggles();

 private:
  void Fill() override { RefreshScreen(); }
  void Bind() override;
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::None(); }

  void BindAccountGroup();
  void BindSoundGroup();
  void BindLanguageGroup();
  void BindSupportGroup();

  void RefreshAccountGroup();
  void RefreshSoundGroup();
  void RefreshLanguageGroup();
  void RefreshPlayModeGroup();
  void RefreshGameFunctionGroup();
  void ShowSocialProfile();
  void HintRefused(int request, const std::string& reason);

  Handle<engine::Toggle> cardsToggle;
  Handle<engine::Toggle> tilesToggle;
  int32_t bundleVersionCode = 90;
  // The hint setting of the request last sent, until it is answered; and the number of that request.
  std::optional<bool> askedHints;
  int hintRequests = 0;
};

}  // namespace tilehaven::screens
