/*
 * Runs the settings screen and the two graph actions that open and refresh it. The opening action
 * turns its event parameters into the callbacks of the screen's option. The Bind methods tie those
 * callbacks to the template's controls, and the Refresh methods set the controls from the player,
 * the sound manager, the localization and the device. Setting a toggle can raise its change
 * callback, so a refresh can come back into the handlers bound here. The hint toggle alone has
 * state of its own, askedHints and hintRequests, which keeps a late answer from undoing a newer
 * choice.
 */
#include "screens/shell/settings/setting_screen.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/canvas/controls/toggle.h"
#include "model/codec/response_message.h"
#include "platform/device.h"
#include "platform/vendors/sign_in.h"
#include "screens/shell/local_player.h"
#include "screens/shell/optional_button.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "services/social/facebook_utilities.h"
#include "services/sound/sound_manager.h"
#include "ui/dialogs/notification_screen.h"
#include "ui/screen/screen_actions.h"
#include "views/optional_child.h"

namespace tilehaven::screens {
namespace {

using engine::Toggle;
using services::Localizable;
using services::SoundManager;
using views::ShowIfPresent;
using views::WriteIfPresent;

// One sound button with its two marks. The callback is held as a pointer to a member of the
// option, so the table can be constant while the option it is applied to changes.
struct SoundChannel {
  std::string_view parameter, button, onMark, offMark;
  Callback<> SettingSoundOption::* onClicked;
};

// Both BindSoundGroup and RefreshSoundGroup walk this table, so a channel added here is bound and
// redrawn without further code.
constexpr SoundChannel SOUND_CHANNELS[] = {
    {SoundManager::MUSIC_VOLUME, "[Sound BGM Btn]", "[BGM On]", "[BGM Off]", &SettingSoundOption::onBgmBtnClicked},
    {SoundManager::EFFECT_VOLUME, "[Sound SFX Btn]", "[SFX On]", "[SFX Off]", &SettingSoundOption::onSfxBtnClicked},
    {SoundManager::VOICE_VOLUME, "[Sound Voice Btn]", "[Voice On]", "[Voice Off]", &SettingSoundOption::onVoBtnClicked},
};

struct LanguageToggle {
  std::string_view name, language;
};

// BindLanguageGroup reports the language of a row and RefreshLanguageGroup compares it with the
// current one, so it must be spelled as Localizable spells it.
constexpr LanguageToggle LANGUAGE_TOGGLES[] = {
    {"[Lang ENG Toggle]", Localizable::ENGLISH},
    {"[Lang CHS Toggle]", Localizable::SIMPLIFIED_CHINESE},
    {"[Lang CHT Toggle]", Localizable::TRADITIONAL_CHINESE},
};

// A guest who has linked an account is shown with that.
std::string ShownPlatform(const std::vector<std::string>& platforms) {
  // A record without any platform counts as a guest.
  if (platforms.empty()) return "GUEST";
  // Only the first two entries matter: {"GUEST", "GOOGLE"} gives "GOOGLE", {"FB", "GUEST"} gives
  // "FB", and {"GUEST"} alone stays "GUEST".
  return platforms.size() > 1 && platforms[0] == "GUEST" ? platforms[1] : platforms[0];
}

// The graph action that opens the screen. Its event parameters are what the graph can react to,
// and its string parameters carry the choice that goes with an event.
class OpenSettingScreen final : public ui::OpenScreen<SettingScreenController> {
  DECLARE_CLASS(OpenSettingScreen, OpenScreen);

  EventParam onFbLoginBtnClicked, onGoogleLoginBtnClicked, onAppleLoginBtnClicked, onDeleteBtnClicked,
      onLogoutBtnClicked;
  EventParam onAccountOptionsBtnClicked;  // Never raised.
  EventParam onBgmBtnClicked, onSfxBtnClicked, onVoBtnClicked;
  EventParam onLanguageSelected, onCardTileSelected;
  StringParam languageSelected, cardTileSelection;
  EventParam onRuleBtnClicked, onHelpBtnClicked, onEmailBtnClicked, onFbBtnClicked, onHotlineBtnClicked;
  EventParam onFriendBtnClicked, onMailBtnClicked, onEventBtnClicked;
  EventParam onMatchHintClicked, onClose;

 private:
  // The groups filled without names go by position, so their order must be that of the fields in
  // the option structs. The callbacks in such a group share one type, so two that are swapped
  // would still compile and raise each other's events.
  Option BuildOption() override {
    return {
        .onClose = Raises(onClose),
        .account = {Raises(onFbLoginBtnClicked), Raises(onGoogleLoginBtnClicked), Raises(onAppleLoginBtnClicked),
                    Raises(onDeleteBtnClicked), Raises(onLogoutBtnClicked)},
        .sound = {Raises(onBgmBtnClicked), Raises(onSfxBtnClicked), Raises(onVoBtnClicked)},
        .language = {.onLanguageSelected = Raises(onLanguageSelected, languageSelected)},
        .support = {Raises(onRuleBtnClicked), Raises(onHelpBtnClicked), Raises(onEmailBtnClicked),
                    Raises(onFbBtnClicked), Raises(onHotlineBtnClicked)},
        .notification = {Raises(onFriendBtnClicked), Raises(onMailBtnClicked), Raises(onEventBtnClicked)},
        .cardtile = {.onCardTileSelected = Raises(onCardTileSelected, cardTileSelection)},
        .gameFunction = {Raises(onMatchHintClicked)},
    };
  }
};

// Redraws the settings if they are open, for a graph that has changed something they show. Without
// an open screen it only logs.
class RefreshSettingScreen final : public services::InstantAction {
  DECLARE_CLASS(RefreshSettingScreen, InstantAction);

 private:
  void Run() override {
    const auto screen = SettingScreenController::Current();
    // The logged value is true when no screen is open.
    log::Info("Is SettingsScreen.Current null? {0}", !screen);
    if (screen) screen->RefreshScreen();
  }
};

DEFINE_CLASS(OpenSettingScreen, "Nimbra.Tilehaven.UI.OpenSettingScreen", FIELD(onFbLoginBtnClicked),
             FIELD(onGoogleLoginBtnClicked), FIELD(onAppleLoginBtnClicked), FIELD(onAccountOptionsBtnClicked),
             FIELD(onDeleteBtnClicked), FIELD(onLogoutBtnClicked), FIELD(onBgmBtnClicked), FIELD(onSfxBtnClicked),
             FIELD(onVoBtnClicked), FIELD(onLanguageSelected), FIELD(languageSelected), FIELD(onCardTileSelected),
             FIELD(cardTileSelection), FIELD(onRuleBtnClicked), FIELD(onHelpBtnClicked), FIELD(onEmailBtnClicked),
             FIELD(onFbBtnClicked), FIELD(onHotlineBtnClicked), FIELD(onFriendBtnClicked), FIELD(onMailBtnClicked),
             FIELD(onEventBtnClicked), FIELD(onMatchHintClicked), FIELD(onClose));
DEFINE_CLASS(RefreshSettingScreen, "Nimbra.Tilehaven.UI.RefreshSettingScreen");

}  // namespace

DEFINE_CLASS(SettingScreenController, "Nimbra.Tilehaven.UI.SettingScreenController", FIELD(cardsToggle),
             FIELD(tilesToggle), FIELD(bundleVersionCode), METHOD(DisablePlayModeGroupToggles));

void SettingScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenSettingScreen, RefreshSettingScreen>(registries);
}

// Brings every group up to date. Without a local player the account, play mode and hint groups
// stay as they are, while sound, language and version are still written.
void SettingScreenController::RefreshScreen() {
  RefreshAccountGroup();
  RefreshSoundGroup();
  RefreshLanguageGroup();
  RefreshPlayModeGroup();
  RefreshGameFunctionGroup();
  // The app version and the bundle code are joined by a "b": version 1.2 with code 90 reads
  // "1.2b90".
  WriteIfPresent(Child("[Version]"), Format("{0}b{1}", Use<platform::Device>().Info().appVersion, bundleVersionCode));
}

// Called for each change of the hint toggle, whether the player or a refresh made it.
void SettingScreenController::ToggleHint(bool toggled) {
  const auto player = LocalPlayer();
  // The toggle is compared with the value last asked for, or with the player's own if no request
  // is open. With hints off, turning the toggle on sends a request; turning it off again before
  // the answer sends a second one, since the asked value is then on.
  if (!player || askedHints.value_or(player->PlayerShowHints()) == toggled) return;
  // Set before the request goes out, so that a change of the player's record in the meantime
  // redraws the asked value and not the old one.
  askedHints = toggled;
  // Each request keeps its own number. If request 1 is answered after request 2 was sent, 1 no
  // longer equals hintRequests and the asked value of request 2 stays.
  const int request = ++hintRequests;
  const auto answered = [this, request](const Shared<model::ResponseMessage>& reply) {
    // A reply can arrive and still be a refusal, so it takes the same path as a request that
    // failed.
    if (!reply->IsResponseSuccess()) return HintRefused(request, reply->responseStatus.value_or(""));
    if (request == hintRequests) askedHints.reset();
  };
  player->RequestSetShowHints(toggled, {this, answered},
                              {this, [this, request](const std::string& reason) { HintRefused(request, reason); }});
}

void SettingScreenController::HintRefused(int request, const std::string& reason) {
  // A later request has made the toggle's value its own.
  if (request != hintRequests) return;
  // Cleared before the refresh, which would otherwise show the refused value again. With it gone
  // the toggle returns to the player's own setting, and the change this raises ends at the first
  // check of ToggleHint.
  askedHints.reset();
  RefreshGameFunctionGroup();
  ui::NotificationScreenController::Open({.title = Localizable::Localize("common.error.title.label"),
                                          .message = Localizable::LocalizeOrKey(reason),
                                          .showAcceptBtn = true,
                                          .acceptBtnLabel = Localizable::Localize("common.error.ok.label")},
                                         true);
}

// Locks both play mode toggles. This lasts until the next RefreshPlayModeGroup with a local
// player, which makes the toggle that is off interactable again.
void SettingScreenController::DisablePlayModeGroupToggles() {
  if (cardsToggle) cardsToggle->SetInteractable(false);
  if (tilesToggle) tilesToggle->SetInteractable(false);
}

void SettingScreenController::Bind() {
  BindAccountGroup();
  BindSoundGroup();
  BindLanguageGroup();
  BindSupportGroup();
  // The same toggle is written by RefreshGameFunctionGroup, so ToggleHint has to tell the player's
  // changes from those of a refresh; it does so by value.
  if (const ui::Node hints = Child("[Hu Hint Btn]")) hints.OnToggle(this, &Self::ToggleHint);
  // A reply to a request of an earlier screen, or any other change of the record, moves the toggle too.
  if (const auto player = LocalPlayer()) player->OnPlayerUpdateEvent().Subscribe(this, &Self::RefreshGameFunctionGroup);
  if (Child("[Close Btn]")) CloseOn("[Close Btn]");
}

void SettingScreenController::BindAccountGroup() {
  // Unlike the others, these keep the callbacks of the first option.
  const auto bind = [this](std::string_view name, const Callback<>& callback) {
    // The callback itself is handed to the button here, not looked up in the option at the click.
    if (const ui::Node button = Child(name)) button.OnClick(callback);
  };
  bind("[Facebook Login Btn]", option.account.onFbLoginBtnClicked);
  bind("[Google Login Btn]", option.account.onGoogleLoginBtnClicked);
  bind("[Apple Login Btn]", option.account.onAppleLoginBtnClicked);
  bind("[Delete Btn]", option.account.onDeleteBtnClicked);
  bind("[Logout Btn]", option.account.onLogoutBtnClicked);
  // The Apple login button is bound like the rest but hidden, whatever the account is.
  ShowIfPresent(Child("[Apple Login Btn]"), false);
}

void SettingScreenController::BindSoundGroup() {
  for (const SoundChannel& channel : SOUND_CHANNELS) {
    const ui::Node button = Child(channel.button);
    if (!button) continue;
    // The member pointer is applied to the option at the click, so a newer option is honoured. The
    // marks are redrawn after the callback, so that they show the mute state it leaves behind.
    button.OnClick(this, [this, onClicked = channel.onClicked] {
      (option.sound.*onClicked)();
      RefreshSoundGroup();
    });
  }
}

void SettingScreenController::BindLanguageGroup() {
  for (const LanguageToggle& entry : LANGUAGE_TOGGLES) {
    const ui::Node toggle = Child(entry.name);
    if (!toggle) continue;
    toggle.OnToggle(this, [this, language = std::string(entry.language)](bool on) {
      // A change of language turns one toggle off and another on. Only the one that comes on is
      // reported, or the language being left would be reported too.
      if (on) option.language.onLanguageSelected(language);
    });
  }
}

void SettingScreenController::BindSupportGroup() {
  ReportIfPresent(*this, "[Support Rule Btn]", option.support.onRuleBtnClicked);
  ReportIfPresent(*this, "[Support Help Btn]", option.support.onHelpBtnClicked);
  ReportIfPresent(*this, "[Support Email Btn]", option.support.onEmailBtnClicked);
  ReportIfPresent(*this, "[Support Facebook Btn]", option.support.onFbBtnClicked);
  ReportIfPresent(*this, "[Support Chat Btn]", option.support.onHotlineBtnClicked);
}

// Shows one of the four account panels and hides the other three. The guest panel is the fallback
// for any platform that is not handled here.
void SettingScreenController::RefreshAccountGroup() {
  const auto player = LocalPlayer();
  if (!player) return;
  WriteIfPresent(Child("[Account Info]"), player->Id());

  const std::string shown = ShownPlatform(player->Model()->playerLoginPlatforms);
  // A linked Facebook account counts only while the network is logged in. For {"GUEST", "FB"}
  // without a login the guest panel is shown.
  const bool social = shown == "FB" && Use<platform::SocialNetwork>().IsLoggedIn();
  const bool apple = shown == "APPLE";
  const bool google = shown == "GOOGLE";
  ShowIfPresent(Child("[Guest Account]"), !social && !apple && !google);
  ShowIfPresent(Child("[Fb Account]"), social);
  ShowIfPresent(Child("[Apple Account]"), apple);
  ShowIfPresent(Child("[Google Account]"), google);

  if (social) ShowSocialProfile();
  // No name or picture is fetched for an Apple or Google account, so those children are hidden
  // rather than left with the template's contents.
  if (apple) {
    ShowIfPresent(Child("[Apple Player Name]"), false);
    ShowIfPresent(Child("[Apple Profile Pic]"), false);
  }
  if (google) {
    ShowIfPresent(Child("[Google Player Name]"), false);
    ShowIfPresent(Child("[Google Profile Pic]"), false);
  }
}

// Asks for the name and the picture separately, so either may arrive first. The children are
// looked up when an answer comes, and a template without them ignores it.
void SettingScreenController::ShowSocialProfile() {
  using services::FacebookSDK::Utilities;
  const auto showName = [this](const std::string& name) { WriteIfPresent(Child("[Fb Player Name]"), name); };
  const auto showPicture = [this](const Shared<engine::Sprite>& picture) {
    if (const ui::Node image = Child("[Fb Profile Pic]")) image.SetImage(picture);
  };
  Utilities::GetProfileNameAsync({this, showName});
  Utilities::GetProfilePictureAsync({this, showPicture});
}

// Reads the mute state anew for each channel and shows exactly one of its two marks.
void SettingScreenController::RefreshSoundGroup() {
  for (const SoundChannel& channel : SOUND_CHANNELS) {
    const bool muted = SoundManager::IsMuted(channel.parameter);
    ShowIfPresent(Child(channel.offMark), muted);
    ShowIfPresent(Child(channel.onMark), !muted);
  }
}

// Sets each toggle from the current language. With no language set yet, English is taken, so the
// English toggle comes on and the two Chinese ones go off.
void SettingScreenController::RefreshLanguageGroup() {
  // A copy, since a toggle that comes on makes the graph set the language.
  const std::string current(Localizable::Language().empty() ? Localizable::ENGLISH : Localizable::Language());
  for (const auto& [name, language] : LANGUAGE_TOGGLES) {
    if (const auto toggle = Child(name).Get<Toggle>()) toggle->SetOn(language == current);
  }
}

// Shows whether the player uses cards or tiles; one of the two toggles is on.
void SettingScreenController::RefreshPlayModeGroup() {
  const auto player = LocalPlayer();
  if (!player) return;
  const auto show = [](const Handle<Toggle>& toggle, bool on) {
    if (!toggle) return;
    toggle->SetOn(on);
    // The toggle that is on cannot be clicked, so the player can switch to the other mode but
    // cannot turn both off.
    toggle->SetInteractable(!on);
  };
  show(cardsToggle, !player->PlayerIsTiles());
  show(tilesToggle, player->PlayerIsTiles());
}

// Uses the same value that ToggleHint compares with, so the change raised by SetOn is taken for no
// change and sends nothing. While a request is open, the asked value is shown in place of the
// player's.
void SettingScreenController::RefreshGameFunctionGroup() {
  const auto player = LocalPlayer();
  const auto hints = Child("[Hu Hint Btn]").Get<Toggle>();
  if (player && hints) hints->SetOn(askedHints.value_or(player->PlayerShowHints()));
}

}  // namespace tilehaven::screens
