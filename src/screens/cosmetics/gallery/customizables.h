// What the gallery's views read of the catalogue and the player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/cosmetics/match_customizable_controller.h"
#include "ui/scene_object_extensions.h"

namespace tilehaven::core {
class PlayerController;
}

namespace tilehaven::screens::gallery {

core::PlayerController& Player();
core::MatchCustomizableController& Skins();
// The record leaves it empty for "Default".
std::string EquippedFrameBacking();
// None when no map is loaded or it has no such set.
const core::FeaturedCustomizableSetDetails* FeaturedSet(std::string_view name);

// A table mat or edge, which the player owns as a table design.
bool IsTableDesign(core::CustomizableType type);
// One of the six that dress the table.
bool IsTableType(core::CustomizableType type);
// The entries of the group's list of that kind.
int64_t PieceCount(const core::MatchCustomizableDetails& skin, core::CustomizableType type);

// Onto the cycling text of the object, or else its label.
void CycleTexts(const ui::Node& object, std::vector<std::string> texts);

}  // namespace tilehaven::screens::gallery
