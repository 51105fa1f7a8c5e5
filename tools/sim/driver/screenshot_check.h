// What a player would frown at in a picture of the present world, beyond a text that does not fit: a visible text that
// lies over another visible text or over a button that it is not part of, one that stands out from what lies under it
// by less than a contrast of 3:1, and a button over something of the world that the player needs to see. A text
// behind a dimming scrim, or covered whole, is not looked at.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/handle.h"
#include "engine/render/bitmap.h"

namespace tilehaven::engine {
class SceneObject;
}

namespace tilehaven::sim {

// Of the world, such as a tile whose face shows on the table, and what the fault calls it.
struct InSight {
  Handle<engine::SceneObject> object;
  std::string name;
};

// The least contrast of a text's letters against what lies under them, as the ratio of relative luminances.
inline constexpr double LEAST_CONTRAST = 3;

// One line for each fault, naming the objects. `picture` is the frame as it stands now, at the display's size; the
// check draws the frame again without its texts to see what lies under them. `shot` is the picture's name, for the
// overlaps that are meant on one screen alone. No button may lie on what `inSight` names, where it shows.
std::vector<std::string> LookFaults(const engine::Bitmap& picture, std::string_view shot = {},
                                    std::span<const InSight> inSight = {});

}  // namespace tilehaven::sim
