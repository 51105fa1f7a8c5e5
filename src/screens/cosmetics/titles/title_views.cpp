/*
 * Draws a title in two forms: a gallery card and an equip slot. SetTitle on the card resets the
 * subtitle, adds the share of players when it is known, and then either shows the plain picture or
 * lets ShowProgress fill the bar, rate and level. Progress that the title controller has cached as
 * unseen is animated from the old values to the new ones and then dropped from that cache. The
 * slot reads the title's level from the player's model. The helpers turn counts, ratios and
 * percentages into short text.
 */
#include "screens/cosmetics/titles/title_views.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/format.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "core/player/title_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls/slider.h"
#include "engine/tween/look_tweens.h"
#include "model/config/game_config.h"
#include "model/config/title_counter.h"
#include "model/util/list_extensions.h"
#include "services/localization/localizable.h"
#include "ui/scene/tween_presets.h"
#include "views/badge/player_title_views.h"

namespace tilehaven::screens {

using core::Hub;
using services::Localizable;
using ui::Node;

namespace {

// Applies to the fraction alone; the whole part of the percentage is kept in full.
constexpr int SHARE_DIGITS = 2;

std::string LevelLabel(int64_t level) { return Localizable::Localize("titleGallery.level.label", {{"level", level}}); }

// In percent, from 0.01 to 99; none when the counter does not know the title.
std::optional<float> ShareOfPlayers(const std::string& titleID, int32_t level) {
  // With 5 holders among 200,000 players the share is 0.0025 percent, which the clamp raises to
  // 0.01; a title held by everyone reads 99.
  const auto counter = core::Configured<model::TitleCounter>();
  if (!counter || counter->totalPlayers <= 0) return std::nullopt;
  const auto* counts = counter->playerTitleCounts.Find(titleID);
  if (!counts) return std::nullopt;
  const float share = static_cast<float>(counts->ValueOr(level)) / static_cast<float>(counter->totalPlayers) * 100;
  return std::clamp(share, 0.01f, 99.0f);
}

// A need below 1 marks the top level: the bar is full and nothing is divided by zero. Otherwise 30
// of 120 gives 0.25. The result is not clamped here.
float Ratio(int64_t progress, int64_t needed) {
  return needed < 1 ? 1 : static_cast<float>(progress) / static_cast<float>(needed);
}

}  // namespace

DEFINE_CLASS(TitleDisplayViewController, "Nimbra.Tilehaven.UI.TitleDisplayViewController", METHOD(ChangeSubtitleText));
DEFINE_CLASS(EquipTitleViewController, "Nimbra.Tilehaven.UI.EquipTitleViewController");

std::string TitleSubtitle(const std::string& titleID) {
  const std::string key = "titleGallery.subtitle." + titleID;
  return Localizable::LocalizeOrKey(key);
}

// Has to run before SetTitle, which uses the picture without a check. The animator may be missing,
// so its uses are guarded.
void TitleDisplayViewController::OnCreate() {
  Base::OnCreate();
  playerTitleVC = Child("[Title]").Get<views::PlayerTitleViewController>();
  subtitleAnimator = Get<engine::Animator>();
}

void TitleDisplayViewController::SetTitle(const model::Player::TitleProgress& title, bool isEquipMode) {
  // The clip is stopped before the texts are replaced, and ShowShareOfPlayers starts it again only
  // when there is a second text to alternate with.
  if (subtitleAnimator) subtitleAnimator->SetEnabled(false);
  playerTitleVC->SetIsDisplayLevel(isEquipMode);
  // A locked title cannot be picked, so even in equip mode it keeps its completion status and goes
  // through ShowProgress.
  const bool picking = isEquipMode && title.level > 0;
  Child("[Completion Status]").SetActive(!picking);
  Child("[Locked Overlay]").SetActive(title.level == 0);

  // A card is filled once, but a second fill must not pile up texts.
  subtitleTexts = {TitleSubtitle(title.titleID)};
  Child("[Subtitle]").SetText(subtitleTexts.front());
  ShowShareOfPlayers(title);

  // While picking, ShowProgress is not called at all, so unseen progress stays cached until the
  // card is shown in view mode. When ShowProgress returns true it has put up the old picture and
  // scheduled the new one; calling ShowTitle then would reveal the new picture before its pop.
  if (picking || !ShowProgress(title)) ShowTitle(title.titleID, title.level);
}

void TitleDisplayViewController::ShowShareOfPlayers(const model::Player::TitleProgress& title) {
  if (title.level == 0) {
    Child("[Subtitle]").SetAlpha(1);
    return;
  }
  const std::optional<float> share = ShareOfPlayers(title.titleID, title.level);
  // Without a share the list keeps its single text and the animator stays off.
  if (!share) return;
  subtitleTexts.push_back(
      Localizable::Localize("titleGallery.title.subtitle.topPlayers.label",
                            {{"playerPercentage", ToText(ConvertSignificantFigure(*share, SHARE_DIGITS))}}));
  if (subtitleAnimator) subtitleAnimator->SetEnabled(true);
}

bool TitleDisplayViewController::ShowProgress(const model::Player::TitleProgress& title) {
  const int64_t needed = title.expToNextLevel;
  const std::string format =
      needed < 1 ? "{0}/" + Localizable::Localize("titleGallery.max.label", {}, "Max") : std::string("{0}/{1}");
  // Captures by value, because the slider's completion callback runs after this method has
  // returned.
  const auto completion = [format, needed](int64_t progress) {
    return Format(format, ShortenLargeNumber(progress), ShortenLargeNumber(needed));
  };
  const Node rate = Child("[Completion Rate]");
  const Handle<engine::Slider> slider = Child("[Progress Bar]").Get<engine::Slider>();
  const Node level = Child("[Level]");
  bool tookOverTitle = false;

  const Handle<core::TitleController> titles = Hub::Current()->TitleController();
  // An entry here holds the progress and level the player last saw. With 40 seen, 90 now and 200
  // needed, the text starts at 40/200, the bar slides from 0.2 to 0.45, and the text turns to
  // 90/200 when the slide ends.
  if (const auto* seen = titles->CachedUpdatedAchievements().Find(title.titleID)) {
    const core::TitleAchievementSummary snapshot = *seen;
    rate.SetText(completion(snapshot.Progress));
    slider->SetValue(Ratio(snapshot.Progress, needed));
    if (needed > 0) {
      engine::SlideTo(slider, Ratio(title.progress, needed), 0.5f)
          .OnComplete(this, [rate, completion, progress = title.progress] { rate.SetText(completion(progress)); });
    } else {
      // At the top there is nothing to slide, and the old figure must not stay.
      rate.SetText(completion(title.progress));
    }
    level.SetText(LevelLabel(snapshot.TitleLevel));
    if (snapshot.TitleLevel != title.level) {
      ui::TweenPresets::PopScaleWithCallback(
          level, {this, [level, now = title.level] { level.SetText(LevelLabel(now)); }}, 2, 0.5f, 0.5f);
      // Several levels can share one picture. If levels 3 and 4 do, going from 3 to 4 pops the
      // level label alone and the caller draws the picture as usual.
      if (core::TitleController::GetTitleSpriteLevel(title.titleID, snapshot.TitleLevel) !=
          core::TitleController::GetTitleSpriteLevel(title.titleID, title.level)) {
        ShowTitle(title.titleID, snapshot.TitleLevel);
        const Handle<views::PlayerTitleViewController> picture = playerTitleVC;
        ui::TweenPresets::PopScaleWithCallback(
            Child("[Title]"), {this, [picture, now = title.level] { picture->SetTitleLevel(now); }}, 2, 0.4f, 0.25f);
        tookOverTitle = true;
      }
    }
    // Dropping the entry is what makes the animation play once; the next fill takes the plain
    // branch below.
    titles->RemoveCachedPlayedTitle(title.titleID);
  } else {
    rate.SetText(completion(title.progress));
    slider->SetValue(Ratio(title.progress, needed));
    level.SetText(LevelLabel(title.level));
  }

  Child("[Locked Icon]").SetActive(title.level == 0);
  level.SetActive(title.level > 0);
  // These belong to picking and are switched by UpdateEquipState, so a card that shows progress
  // clears them.
  for (const char* hidden : {"[Equip Icon]", "[Cancel Icon]", "[Slot Overlay]"}) Child(hidden).SetActive(false);
  return tookOverTitle;
}

void TitleDisplayViewController::ShowTitle(const std::string& titleID, int32_t level) {
  playerTitleVC->SetTitleLevel(level);
  playerTitleVC->SetTitleID(titleID);
}

// The position counts from 0 and the label from 1: position 2 reads 3. Any negative position means
// not equipped and offers the equip icon.
void TitleDisplayViewController::UpdateEquipState(int position) {
  Child("[Equip Icon]").SetActive(position < 0);
  Child("[Cancel Icon]").SetActive(position >= 0);
  Child("[Slot Overlay]").SetActive(position >= 0);
  Child("[Slot Label]").SetText(ToText(position + 1));
}

std::optional<std::string> TitleDisplayViewController::GetTitleID() const {
  if (!playerTitleVC) return std::nullopt;
  return playerTitleVC->TitleID();
}

// Before the picture is found this gives -1, which stays distinct from the 0 of a locked title.
int32_t TitleDisplayViewController::GetTitleLevel() const { return playerTitleVC ? playerTitleVC->TitleLevel() : -1; }

// Moves the front text to the back and shows the new front, so two texts swap on each call. A
// single text is left alone.
void TitleDisplayViewController::ChangeSubtitleText() {
  if (subtitleTexts.size() <= 1) return;
  subtitleTexts = model::ShiftLeft(std::move(subtitleTexts), 1);
  Child("[Subtitle]").SetText(subtitleTexts.front());
}

// The bounds are strict and the quotient is rounded up: 1,000,000 is written in full, 1,000,001
// reads 1001K and 2,500,000 reads 2500K.
std::string TitleDisplayViewController::ShortenLargeNumber(int64_t number) {
  // The quotient is taken in single precision, so 1,000,000,001 reads 1000M.
  const auto quotient = [number](float divisor) {
    return Format("{0:0}", std::ceil(static_cast<float>(number) / divisor));
  };
  if (number > 1'000'000'000'000) return quotient(1e9f) + "B";
  if (number > 1'000'000'000) return quotient(1e6f) + "M";
  if (number > 1'000'000) return quotient(1e3f) + "K";
  return ToText(number);
}

// Rounds the fraction to the given number of significant digits and adds it back to the whole
// part: with 2 digits, 12.3456 splits into 12 and 0.3456 and gives 12.35, and 0.999 gives 1. Whole
// and negative values come back unchanged.
float TitleDisplayViewController::ConvertSignificantFigure(float value, int digits) {
  const float whole = std::trunc(value);
  const float fraction = value - whole;
  if (fraction <= 0) return value;
  // The inner call builds the format itself: the doubled braces become single ones, so 2 digits
  // give {0:G2}.
  const std::string text = Format(Format("{{0:G{0}}}", digits), fraction);
  float rounded = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rounded);
  // Text that does not parse to its very end is discarded, and the unrounded value is returned.
  if (error != std::errc() || end != text.data() + text.size()) return value;
  return whole + rounded;
}

void EquipTitleViewController::SetTitle(const std::optional<std::string>& titleID) {
  const bool equipped = titleID && !titleID->empty();
  Child("[Equipped]").SetActive(equipped);
  Child("[Empty]").SetActive(!equipped);
  // An empty slot leaves the previous picture and subtitle in place under the hidden part.
  if (!equipped) return;
  const auto& hub = *Hub::Current();
  const auto picture = Child("[Title]").Get<views::PlayerTitleViewController>();
  picture->SetTitleLevel(hub.Player()->Model()->GetTitleProgress(*titleID, hub.GameConfig()).level);
  picture->SetTitleID(*titleID);
  Child("[Subtitle]").SetText(TitleSubtitle(*titleID));
}

}  // namespace tilehaven::screens
