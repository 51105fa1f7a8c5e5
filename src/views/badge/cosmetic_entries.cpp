/*
 * Fills list entries and cards for avatars and frames, and leaves the drawing itself to
 * AvatarLibrary or to a badge. An entry may be given its avatar before it is initialized; the
 * drawing is then made up for on the first run. The two kinds of card share SetUpCard, which must
 * run first, as it finds the badge's child that turning the card relies on.
 */
#include "views/badge/cosmetic_entries.h"

#include "base/text.h"
#include "core/hub/configured.h"
#include "model/config/config_avatar.h"
#include "model/config/game_config.h"
#include "services/localization/localizable.h"
#include "views/badge/avatar_library.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::views {

using services::Localizable;

DEFINE_CLASS(AvatarEntryViewController, "Nimbra.Tilehaven.UI.AvatarEntryViewController");
DEFINE_CLASS(CosmeticCard, "Nimbra.Tilehaven.UI.CosmeticCard");
DEFINE_CLASS(AvatarRewardViewController, "Nimbra.Tilehaven.UI.AvatarRewardViewController");
DEFINE_CLASS(FrameRewardViewController, "Nimbra.Tilehaven.UI.FrameRewardViewController");

void AvatarEntryViewController::SetAvatar(std::string value) {
  // The old value is swapped out and compared, so setting the same avatar again does not draw or
  // download anything.
  if (std::exchange(avatar, value) != value) DrawAvatar();
}

void AvatarEntryViewController::SetAvatarLevel(int64_t value) {
  avatarLevel = value;
  DrawLevel();
}

void AvatarEntryViewController::OnFirstRun() {
  Base::OnFirstRun();
  // Only an avatar that was set too early is drawn here. DrawAvatar leaves the flag set in that
  // case and clears it now.
  if (awaitingInit) DrawAvatar();
}

void AvatarEntryViewController::DrawAvatar() {
  awaitingInit = !Initialized();
  if (awaitingInit) return;
  AvatarLibrary::SetAvatarImage(Child("[Reward Avatar]"), avatar, avatarLevel);
  DrawLevel();
}

void AvatarEntryViewController::DrawLevel() {
  static constexpr const char* NUMERALS[] = {"I", "II", "III", "IV", "V"};
  if (!Initialized() || avatar.empty()) return;
  const int64_t highest = core::AvatarMaxLevel(avatar);
  // The last check keeps the index inside the table even if an avatar has more than five levels.
  // Level 3 of 5 reads "III"; level 6 has no numeral and gets the text for the highest level.
  const bool hasNumeral = avatarLevel >= 1 && avatarLevel <= highest && avatarLevel <= std::ssize(NUMERALS);
  Child("[Status Label]")
      .SetText(hasNumeral ? NUMERALS[avatarLevel - 1] : Localizable::Localize("common.avatar.level.max"));
}

Handle<PlayerAvatarFrameViewController> CosmeticCard::SetUpCard(const std::string& name, std::string_view badgeName,
                                                                const std::string& sourceKey) {
  Owner().SetName(name);
  playerAvatar = Child(badgeName);
  Child("[Source Text]").SetText(Localizable::LocalizeOrKey(sourceKey));
  for (const char* button : {"[Info Btn]", "[Back Btn]"}) {
    // A card may be set up again for another item. A second handler on the same button would turn
    // the card twice on one click, and so not at all.
    Child(button).RemoveOnClick(this).OnClick(this, &CosmeticCard::ToggleDisplay);
  }
  return playerAvatar.Get<PlayerAvatarFrameViewController>();
}

void CosmeticCard::ToggleDisplay() {
  // The side shown is read from the badge's active state, so there is no separate flag to keep in
  // step.
  const bool showBadge = !playerAvatar->IsActive();
  playerAvatar.SetActive(showBadge);
  Child("[Info Btn]").SetActive(showBadge);
  Child("[Source]").SetActive(!showBadge);
}

void AvatarRewardViewController::Init(const std::string& avatarPath, int64_t level) {
  // Web pictures of the social network differ in address but share one source text, so such paths
  // are all mapped to a single key.
  const std::string source = Contains(avatarPath, "facebook") ? "fb" : avatarPath;
  const auto badge = SetUpCard(avatarPath, "[Player Avatar]", "playerprofile.avatar.source." + source);
  if (!badge) return;
  // The level goes first because SetAvatar is what draws, and it ignores an id that has not
  // changed unless a refresh is due.
  badge->SetAvatarLevel(level);
  badge->SetAvatar(avatarPath);
}

void FrameRewardViewController::Init(const std::string& frameID, int32_t level) {
  const auto badge = SetUpCard(frameID, "[Player Rectangular Frame Avatar]", "playerprofile.frame.source." + frameID);
  // The badge would not draw the same frame again, and its layers would stay hidden.
  if (badge && badge->Frame() == frameID && badge->FrameLevel() == level) return;
  // The layers are hidden before the badge draws. Done afterwards, this would hide the new frame
  // as well.
  for (const auto& layer : playerAvatar.FindChild("[Frame]")->Children()) layer->SetActive(false);
  if (!badge) return;
  badge->SetFrameLevel(level);
  badge->SetFrame(frameID);
}

}  // namespace tilehaven::views
