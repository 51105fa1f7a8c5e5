// What a player may wear: a frame backing, the match effects and the table designs that the player owns. The default
// of each is no selection at all. What the player does not own throws `Refusal` and changes nothing.
#pragma once

#include <optional>
#include <string>

#include "model/fwd.h"

namespace tilehaven::standin {

void EquipFrameBacking(model::Player& player, const std::optional<std::string>& backing);
void SelectMatchEffect(model::Player& player, const std::string& type, const std::optional<std::string>& effect);
void SelectTableDesign(model::Player& player, const std::string& part, const std::optional<std::string>& design);

}  // namespace tilehaven::standin
