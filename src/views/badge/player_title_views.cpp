/*
 * Draws one title on a plate and rotates several titles through that same plate. The line keeps
 * the title ids in displayedTitles, whose front is the one on show, and passes it to the plate
 * view on its own object. Each switch by the animation clip brings the next id to the front and
 * redraws the plate.
 */
#include "views/badge/player_title_views.h"

#include "base/format.h"
#include "base/text.h"
#include "core/cosmetics/player_titles_map.h"
#include "core/player/title_controller.h"
#include "engine/animation/animator.h"
#include "model/util/list_extensions.h"
#include "model/util/saturate.h"
#include "services/localization/localizable.h"
#include "views/optional_child.h"

namespace tilehaven::views {

DEFINE_CLASS(PlayerTitleViewController, "Nimbra.Tilehaven.UI.PlayerTitleViewController",
             FIELD_AS(isDisplayLevel, "_isDisplayLevel"));
DEFINE_CLASS(PlayerTitlesAnimationViewController, "Nimbra.Tilehaven.UI.PlayerTitlesAnimationViewController",
             METHOD(SwitchDisplayedTitles));

// The lower-cased id is itself the localisation key: "Jade" is looked up as "jade".
std::string TitleName(std::string_view titleID) { return services::Localizable::Localize(ToLower(titleID)); }

void PlayerTitleViewController::OnCreate() {
  Base::OnCreate();
  // SetIsDisplayLevel touches the child only when the value changes, so the initial value has to
  // be applied here.
  ShowIfPresent(Child("[Level Info]"), isDisplayLevel);
  Redraw();
}

void PlayerTitleViewController::SetTitleID(std::string value) {
  if (std::exchange(titleID, value) != value) Redraw();
}

void PlayerTitleViewController::SetTitleLevel(int32_t value) {
  if (std::exchange(titleLevel, value) != value) Redraw();
}

void PlayerTitleViewController::SetIsDisplayLevel(bool value) {
  if (std::exchange(isDisplayLevel, value) != value) ShowIfPresent(Child("[Level Info]"), value);
}

void PlayerTitleViewController::Redraw() {
  WriteIfPresent(Child("[Level Label]"), ToText(titleLevel));
  if (titleID.empty()) return;
  WriteName();
  const int32_t spriteLevel = core::TitleController::GetTitleSpriteLevel(titleID, titleLevel);
  // With -1 there is no sprite to name, and the plate keeps the image it has.
  if (spriteLevel == -1) return;
  ui::Node(Owner()).SetImageFromSpriteLibrary(core::PlayerTitlesMap::SpriteLibraryName(),
                                              Format("{0}_{1}", titleID, spriteLevel));
}

// Runs on each slow update as well as from Redraw, so the written name follows a change of
// language.
void PlayerTitleViewController::WriteName() {
  if (!titleID.empty()) WriteIfPresent(Child("[Title Name]"), TitleName(titleID));
}

void PlayerTitlesAnimationViewController::OnCreate() {
  Base::OnCreate();
  Owner().GetOrAdd<PlayerTitleViewController>();
}

// A line that starts hidden has not been created yet, so this relies on nothing that OnCreate does.
void PlayerTitlesAnimationViewController::SetPlayerTitles(Titles titles) {
  // The optional tells a first call from a repeated one: a first empty map gets past this test and
  // hides the line.
  if (playerTitles && playerTitles->Keys() == titles.Keys()) return;
  // The ids have to be copied before the next line moves the map away.
  displayedTitles = titles.Keys();
  playerTitles = std::move(titles);

  const Handle<engine::Animator> animator = Get<engine::Animator>();
  if (animator) animator->SetEnabled(false);
  Owner().SetActive(!displayedTitles.empty());
  if (displayedTitles.empty()) return;

  ShowFirstTitle();
  if (displayedTitles.size() == 1) {
    // No animator runs for a single title, so nothing else would bring the group to full opacity.
    Owner().GetOrAdd<engine::CanvasGroup>()->SetAlpha(1);
  } else if (animator) {
    animator->SetEnabled(true);
  }
}

void PlayerTitlesAnimationViewController::SwitchDisplayedTitles() {
  if (displayedTitles.size() <= 1) return;
  displayedTitles = model::ShiftLeft(std::move(displayedTitles), 1);
  ShowFirstTitle();
}

void PlayerTitlesAnimationViewController::ShowFirstTitle() {
  const Handle<PlayerTitleViewController> titleVC = Owner().GetOrAdd<PlayerTitleViewController>();
  // The map holds 64-bit levels; one beyond the int32_t range is cut to its limit instead of
  // wrapping. Each setter redraws only on a change, and whichever changes last draws with both new
  // values.
  titleVC->SetTitleLevel(model::Saturate<int32_t>(playerTitles.value().At(displayedTitles.front())));
  titleVC->SetTitleID(displayedTitles.front());
}

}  // namespace tilehaven::views
