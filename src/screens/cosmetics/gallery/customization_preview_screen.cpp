/*
 * Puts one customisable on the live table and lets the info panel choose which level of it is
 * shown. The open action turns its parameters into the option, and SetUp applies that option on
 * the first run, or at once when a started screen is given a new one. SetUp also hands the panel
 * callbacks into this controller, so a level chosen there comes back through SetPreviewSkin to the
 * table and then refreshes the panel. The isPreviewingSkin flag decides what a click on the
 * full-screen table does.
 */
#include "screens/cosmetics/gallery/customization_preview_screen.h"

#include <algorithm>

#include "base/log.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "match/seats/participant.h"
#include "match/skins/match_customizable_handler.h"
#include "screens/cosmetics/gallery/customizable_info_panel.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {

using core::CustomizableType;
using ui::Node;
using Self = CustomizationPreviewScreenController;

namespace {

class OpenCustomizationPreviewScreen final : public ui::OpenScreen<CustomizationPreviewScreenController> {
  DECLARE_CLASS(OpenCustomizationPreviewScreen, OpenScreen);

  StringParam customizableType, skinName;
  IntParam level;
  EventParam onClose;

 private:
  Option BuildOption() override {
    return {.customizableType = customizableType.Get(),
            .name = skinName.Get(),
            .level = static_cast<int64_t>(level.Get()),
            .onClose = Raises(onClose)};
  }
};

DEFINE_CLASS(OpenCustomizationPreviewScreen, "Nimbra.Tilehaven.UI.OpenCustomizationPreviewScreen",
             FIELD(customizableType), FIELD(skinName), FIELD(level), FIELD(onClose));

}  // namespace

DEFINE_CLASS(CustomizationPreviewScreenController, "Nimbra.Tilehaven.UI.CustomizationPreviewScreenController");

void CustomizationPreviewScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenCustomizationPreviewScreen>(registries);
}

void CustomizationPreviewScreenController::OnCreate() {
  Base::OnCreate();
  TablePreview::PinTable(*this);
}

void CustomizationPreviewScreenController::OnFrame() {
  Base::OnFrame();
  preview.Follow(*this);
}

void CustomizationPreviewScreenController::Initialize(const Option& value) {
  option = value;
  // Before the first run the option is only stored, because OnFirstRun calls SetUp itself.
  if (Started()) SetUp();
}

void CustomizationPreviewScreenController::OnFirstRun() {
  Base::OnFirstRun();
  SetUp();
  if (const Node hide = Child("[Hide UI Btn]")) hide.OnClick(this, [this] { ShowTablePreview(true); });
  preview.Start(*this);
  previewCamera = preview.camera;
  if (const Node image = Child("[Table Preview]")) {
    image.AddEventTrigger(engine::PointerEventType::Click, {this, &Self::OnTablePreviewClicked});
  }
}

void CustomizationPreviewScreenController::SetUp() {
  matchCustomizableHandler = Owner().Get<match::MatchCustomizableHandler>();
  infoPanelVC = Child("[Hu Info Panel]").Get<MatchCustomizableInfoPanelViewController>();
  if (infoPanelVC) {
    // The busy callback returns nothing, so its answer is written into the reference argument.
    // Exit closes the whole screen instead of going through HideTablePreview.
    infoPanelVC->SetUp({this, [this](bool& busy) { busy = HasAnimationsPlaying(); }}, {this, [this] { Close(); }},
                       {this, &Self::SetPreviewSkin}, {this, &Self::PreviewSkin}, {});
  }
  const Handle<core::Hub> hub = core::Hub::Current();
  if (const Node seat = Child("[Table Player Badge Preview]")) {
    const auto participant = seat.Get<match::Participant>();
    if (participant && hub->Player()->Model()) participant->SetBadge(*hub->Player()->Model(), hub->GameConfig());
  }
  const std::optional<CustomizableType> type = TryParseEnum<CustomizableType>(option.customizableType);
  // Text that names no type ends the setup here: the panel is already wired, but no skin is
  // applied and isPreviewingSkin keeps its earlier value.
  if (!type)
    return log::Warning("CustomizationPreviewScreen: there is no customisable type {0}", option.customizableType);
  // The option's default level of 0 becomes max(0, 1) = 1, while 3 stays 3.
  SetPreviewSkin(*type, option.name, std::max<int64_t>(option.level, 1), true);
  if (infoPanelVC) infoPanelVC->ToggleButtonHighlight(option.level);
  ShowTablePreview(false);
  isPreviewingSkin = true;
}

void CustomizationPreviewScreenController::OnScreenDisappeared() {
  // A screen can disappear without closing, and then it keeps its preview. After a close OnDestroy
  // calls Release again, so Release must bear being repeated.
  if (Closing()) preview.Release();
}

void CustomizationPreviewScreenController::OnDestroy() {
  preview.Release();
  Base::OnDestroy();
}

bool CustomizationPreviewScreenController::HasAnimationsPlaying() const { return TablePreview::HasAnimationsPlaying(); }

void CustomizationPreviewScreenController::SetPreviewSkin(CustomizableType shownType, const std::string& name,
                                                          int64_t level, bool autoplayAnimation) {
  TablePreview::SetPreviewSkin(matchCustomizableHandler, shownType, name, level, autoplayAnimation);
  if (infoPanelVC) {
    infoPanelVC->UpdateCustomizableInfo(shownType, name, false);
    infoPanelVC->ShowExitPreviewBtn(true);
  }
}

void CustomizationPreviewScreenController::PreviewSkin() {
  ShowTablePreview(false);
  isPreviewingSkin = true;
}

void CustomizationPreviewScreenController::ShowTablePreview(bool fullScreen) { preview.Show(*this, fullScreen); }

void CustomizationPreviewScreenController::HideTablePreview() {
  preview.Hide(*this);
  isPreviewingSkin = false;
  ResetPreviewSkin();
}

// Does nothing when SetUp found no handler on the owner.
void CustomizationPreviewScreenController::ResetPreviewSkin() {
  if (matchCustomizableHandler) matchCustomizableHandler->ResetToEquippedCustomizables();
}

void CustomizationPreviewScreenController::OnTablePreviewClicked() {
  // Clicks count only while the table fills the screen. The hide button leaves isPreviewingSkin
  // true, so the next click brings the smaller view back; once HideTablePreview has cleared it, a
  // click closes the screen.
  if (!TablePreview::FillsScreen(*this)) return;
  if (isPreviewingSkin) {
    ShowTablePreview(false);
  } else {
    Close();
  }
}

}  // namespace tilehaven::screens
