// Shows the account, the sound, the language and the hint setting as they are now, and reports what the player wants
// changed. The hint setting is the only one that it sends itself. A template may leave out any of its children.
#pragma once

#include <cstdint>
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
  // Sends the setting, unless the player has it already.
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

  Handle<engine::Toggle> cardsToggle;
  Handle<engine::Toggle> tilesToggle;
  int32_t bundleVersionCode = 90;
};

}  // namespace tilehaven::screens
