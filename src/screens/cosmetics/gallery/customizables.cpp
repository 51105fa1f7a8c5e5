/*
 * Gives the gallery's views their shared lookups: the current player and catalogue through the
 * hub, the featured sets, and the split of types into table designs and match effects.
 */
#include "screens/cosmetics/gallery/customizables.h"

#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "ui/effects/cycling_text.h"

namespace tilehaven::screens::gallery {

using core::CustomizableType;

// Needs a current hub with a player in it; Skins likewise needs the hub and its controller.
core::PlayerController& Player() { return *core::Hub::Current()->Player(); }

core::MatchCustomizableController& Skins() { return *core::Hub::Current()->MatchCustomizableController(); }

// An empty record becomes the default's name, so callers can compare the result with a list entry
// directly.
std::string EquippedFrameBacking() {
  const std::string equipped = Player().EquippedFrameBacking();
  return equipped.empty() ? core::MatchCustomizableController::DefaultSetName : equipped;
}

const core::FeaturedCustomizableSetDetails* FeaturedSet(std::string_view name) {
  const Handle<core::MatchCustomizablesMap> map = core::MatchCustomizablesMap::Current();
  return map ? map->featuredSets.Find(name) : nullptr;
}

bool IsTableDesign(CustomizableType type) { return type == CustomizableType::EDGE || type == CustomizableType::TOP; }

bool IsTableType(CustomizableType type) {
  switch (type) {
    case CustomizableType::WIN:
    case CustomizableType::EDGE:
    case CustomizableType::TOP:
    case CustomizableType::TILE_BACKING:
    case CustomizableType::DISCARD:
    case CustomizableType::KONG:
      return true;
    default:
      return false;
  }
}

// The count is also the highest level, as each entry of a list stands for one level. Types that do
// not dress the table have none.
int64_t PieceCount(const core::MatchCustomizableDetails& skin, CustomizableType type) {
  switch (type) {
    case CustomizableType::WIN:
      return std::ssize(skin.HuFX);
    case CustomizableType::EDGE:
      return std::ssize(skin.TableEdge);
    case CustomizableType::TOP:
      return std::ssize(skin.TableMat);
    case CustomizableType::TILE_BACKING:
      return std::ssize(skin.TileBacking);
    case CustomizableType::DISCARD:
      return std::ssize(skin.DiscardFX);
    case CustomizableType::KONG:
      return std::ssize(skin.KongFX);
    default:
      return 0;
  }
}

void CycleTexts(const ui::Node& object, std::vector<std::string> texts) {
  // Without a cycling text the label shows just the first text, such as the title without the way
  // to obtain it.
  if (const auto cycling = object->FindInChildren<ui::CyclingText>()) return cycling->SetText(std::move(texts));
  object.SetText(texts.empty() ? "" : texts.front());
}

}  // namespace tilehaven::screens::gallery
