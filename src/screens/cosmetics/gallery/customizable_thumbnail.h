// A picture of one table customisable or one featured set, and whether the player owns it. The gallery's lists add
// level progress and marks; its set details add an owned line.
#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "core/cosmetics/match_customizable_controller.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

class MatchCustomizableThumbnailViewController : public ui::UIViewController {
  DECLARE_CLASS(MatchCustomizableThumbnailViewController, ui::UIViewController);

  using CustomizableType = core::CustomizableType;

  // The level is the owned one, 0 when not owned; a thumbnail always shows the group's highest catalogue level.
  virtual void SetSkin(CustomizableType type, const std::string& name, int64_t level);
  // Redraws the locked and in-use marks of the recorded entry.
  void UpdateEquipStatus();

  CustomizableType type = CustomizableType::WIN;
  std::string skinName;
  int64_t level = 0;
  bool Owned = false;
  core::FeaturedCustomizableSetDetails featuredSet;

 protected:
  void SlowUpdate() override {}

  virtual void OnSetHu() {}
  virtual void OnSetTableEdge() {}
  virtual void OnSetTableMat() {}
  virtual void OnSetDiscard() {}
  virtual void OnSetKong() {}
  virtual void OnSetTileBacking() {}
  // Before each drawing, for what a subclass adds to it.
  virtual void OnForget() {}

  // The player's selection of the type is this skin.
  bool InUse() const;

 private:
  void SetHu(const core::MatchCustomizableDetails& skin);
  void SetDiscard(const core::MatchCustomizableDetails& skin);
  void SetKong(const core::MatchCustomizableDetails& skin);
  void SetTileBacking(const core::MatchCustomizableDetails& skin);
  void SetTableEdge(const core::MatchCustomizableDetails& skin);
  void SetTableMat(const core::MatchCustomizableDetails& skin);
  void SetFeatured(const std::string& name);
  void ShowSetCompletion();
  void ShowEffect(const engine::TemplateRef& thumbnail);
  void Forget();
  // The copy keeps its local placement and is fitted to the container once it is there, unless another entry was
  // drawn meanwhile.
  void CopyInto(std::string_view container, const engine::TemplateRef& source);
  void CoverWith(std::string_view textureChild, const std::string& key);
  // `shown` becomes visible once the sprite is on `image`, unless another entry has been drawn since.
  void ShowOnceApplied(const ui::Node& image, const std::string& library, const std::string& key,
                       const ui::Node& shown);

  uint32_t effectsAsked = 0;
  OrderedMap<std::string, std::string> wantedPictures;  // The key that each image of this drawing waits for.
};

// In the gallery's table lists.
class MatchCustomizableGalleryThumbnailViewController final : public MatchCustomizableThumbnailViewController {
  DECLARE_CLASS(MatchCustomizableGalleryThumbnailViewController, MatchCustomizableThumbnailViewController);

 private:
  void OnSetHu() override { ShowProgress(); }
  void OnSetTableEdge() override { ShowProgress(); }
  void OnSetTableMat() override { ShowProgress(); }
  void OnSetDiscard() override { ShowProgress(); }
  void OnSetKong() override { ShowProgress(); }
  void OnSetTileBacking() override { ShowProgress(); }

  void ShowProgress();
  void UpdateProgressBar(double shownLevel, double maxLevel);
};

// One piece of a featured set in the gallery's set details.
class MatchCustomizableSetDetailsViewController final : public MatchCustomizableThumbnailViewController {
  DECLARE_CLASS(MatchCustomizableSetDetailsViewController, MatchCustomizableThumbnailViewController);

 private:
  void OnSetHu() override { ShowOwned(); }
  void OnSetTableEdge() override { ShowOwned(); }
  void OnSetTableMat() override { ShowOwned(); }
  void OnSetDiscard() override { ShowOwned(); }
  void OnSetKong() override { ShowOwned(); }
  void OnSetTileBacking() override { ShowOwned(); }
  void OnForget() override;

  void ShowOwned();
};

}  // namespace tilehaven::screens
