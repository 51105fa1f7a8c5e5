/*
 * Fills and reveals the popup for a level or rank change. The graph's action passes a currency
 * source, from which Describe builds a plain struct of texts or sprite keys by reading the local
 * player, and the view controller writes that into whichever children the template has. The reveal
 * runs as a routine: it waits a frame, shows the container, fills it, lets the entrance play and
 * only then accepts a tap. Closing reports the acknowledgement first.
 */
#include "screens/shell/overlays/post_match_popup_screen.h"

#include "base/log.h"
#include "core/cosmetics/player_rank_name.h"
#include "core/hub/configured.h"
#include "model/config/config_rank.h"
#include "model/util/saturate.h"
#include "screens/shell/local_player.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/rank_text.h"
#include "views/optional_child.h"

namespace tilehaven::screens {
namespace {

using core::PlayerController;
using model::CurrencySource;

class OpenPostMatchPopupScreen final : public ui::OpenScreen<PostMatchPopupScreenController> {
  DECLARE_CLASS(OpenPostMatchPopupScreen, OpenScreen);

  EventParam onClose;
  engine::Param<CurrencySource> source;

 private:
  // Designated initializers must follow the order in which the option declares its members, so
  // source comes before onClose.
  Option BuildOption() override { return {.source = source.Get(), .onClose = Raises(onClose)}; }
};

DEFINE_CLASS(OpenPostMatchPopupScreen, "Nimbra.Tilehaven.UI.OpenPostMatchPopupScreen", FIELD(onClose), FIELD(source));

PostMatchInfoStruct DescribeLevelUp(const PlayerController& player) {
  // Widened before the subtraction and clamped after it, so even the lowest 64-bit level cannot
  // overflow. Level 8 gives "7" on the left and "8" on the right.
  const auto formerLevel = model::Saturate<int64_t>(model::WideInt(player.Level()) - 1);
  PostMatchInfoStruct info{.left = ToText(formerLevel), .right = ToText(player.Level())};
  const model::CurrencyList rewards = player.Model()->playerUnshownRankRewards.ValueOr("LEVEL_UP");
  // The list may be empty or start with a null entry. Either way the two levels are still
  // returned, with the message left empty. Only the first reward is read.
  if (rewards.empty() || !rewards.front()) {
    log::Warning("The player has no LEVEL_UP reward to show");
    return info;
  }
  const int64_t energy = rewards.front()->currencyAmount;
  info.text = services::Localizable::Localize("lobby.popup.levelup.label", {{"x", energy}},
                                              Format("You levelled up and gained {0} energy!", energy));
  return info;
}

// A rank holds its major part in the hundreds: 1203 looks up the icon of major rank 12 and the
// caption of 12 and 3. When a lookup fails, the sprite stays as it was, empty for these callers,
// and the caption becomes empty.
void DescribeRank(int64_t rank, std::string& sprite, std::string& caption) {
  if (const auto major = core::PlayerRankName::GetMajorRankName(rank / 100)) sprite = views::RankIconName(*major);
  caption = views::RankText(rank / 100, rank % 100).value_or("");
  if (caption.empty()) log::Warning("Rank {0} has no name to show", rank);
}

PostMatchInfoStruct DescribeRankChange(int64_t rank, bool upward) {
  PostMatchInfoStruct info{.spriteLibraryName = views::RANK_ICON_LIBRARY};
  DescribeRank(rank, info.right, info.rightText);
  const auto ranks = core::Configured<model::ConfigRank>();
  Shared<model::ConfigRank::RankProperties> former;
  // The player's rank is already the new one, so the former is inferred from the configured order:
  // the rank below after a rise, the one above after a fall. It is the neighbour that is shown,
  // even if the player moved several ranks at once.
  if (ranks) former = upward ? ranks->GetPreviousRankProperties(rank) : ranks->GetNextRankProperties(rank);
  if (former) {
    DescribeRank(former->rank, info.left, info.leftText);
  } else {
    log::Warning("There is no rank from which the player can have come to {0}", rank);
  }
  return info;
}

PostMatchInfoStruct Describe(CurrencySource source) {
  switch (source) {
    case CurrencySource::LEVEL_UP:
      return DescribeLevelUp(*LocalPlayer());
    case CurrencySource::RANK_UP:
    case CurrencySource::RANK_DOWN:
      return DescribeRankChange(LocalPlayer()->Rank(), source == CurrencySource::RANK_UP);
    default:
      return {};
  }
}

void ShowText(const ui::Node& label, std::string_view text) {
  if (label) label.SetText(text).SetActive(true);
}

void ShowSprite(const ui::Node& image, const std::string& library, const std::string& key) {
  if (!image) return;
  // The library would answer an empty key with the badge of some other rank.
  image.SetActive(!key.empty());
  if (!key.empty()) image.SetImageFromSpriteLibrary(library, key);
}

}  // namespace

DEFINE_CLASS(PostMatchPopupViewController, "Nimbra.Tilehaven.UI.PostMatchPopupViewController");
DEFINE_CLASS(PostMatchPopupScreenController, "Nimbra.Tilehaven.UI.PostMatchPopupScreenController");

void PostMatchPopupViewController::Setup(const PostMatchInfoStruct& info) {
  // A library name decides how left and right are read: as sprite keys with it, as texts without
  // it. Texts are shown only as a pair, so a lone one leaves both labels untouched.
  if (!info.spriteLibraryName.empty()) {
    ShowSprite(Child("[Left Image]"), info.spriteLibraryName, info.left);
    ShowSprite(Child("[Right Image]"), info.spriteLibraryName, info.right);
    views::WriteIfPresent(Child("[Left Rank]"), info.leftText);
    views::WriteIfPresent(Child("[Right Rank]"), info.rightText);
  } else if (!info.left.empty() && !info.right.empty()) {
    ShowText(Child("[Left Text]"), info.left);
    ShowText(Child("[Right Text]"), info.right);
  }
  ShowText(Child("[Message]"), info.text);
}

void PostMatchPopupScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenPostMatchPopupScreen>(registries);
  registries.components.Add<PostMatchPopupViewController>();
}

void PostMatchPopupScreenController::Bind() {
  // Hidden until Reveal has let a frame pass, and made active there before the content is filled
  // and animated.
  Child("[Screen Container]").SetActive(false);
  Child("[Background]").OnClick(this, &Self::OnClose);
  StartRoutine(Reveal());
}

engine::Routine PostMatchPopupScreenController::Reveal() {
  co_await engine::NextFrame();
  Child("[Screen Container]").SetActive(true);
  if (const auto view = Child("[Popup Content]").Get<PostMatchPopupViewController>()) {
    // Whatever is missing, the player must be able to dismiss it.
    Guard("filling a popup", [&] { view->Setup(Describe(option.source)); });
    view->Animate();
    co_await engine::Seconds(view->GetAnimationDuration());
  }
  // Reached with or without a content view, so a template lacking one can still be dismissed. The
  // label that invites the tap appears together with the permission.
  disabled = false;
  Child("[Dismissal Label]").SetActive(true);
}

void PostMatchPopupScreenController::OnClose() {
  // The background takes clicks from Bind onwards; those that come before Reveal has finished are
  // ignored.
  if (disabled) return;
  option.acknowledgeCallback();
  Close();
}

}  // namespace tilehaven::screens
