// A text of steps, one to a line, and their meaning. docs/scripts.md lists them.
#pragma once

#include <filesystem>
#include <string_view>

namespace tilehaven::sim {

class Game;

// Throws an Error with the number of the line that could not be done, the reason and the open screens. Pictures go
// below `shotFolder`.
void RunScript(Game& game, std::string_view script, const std::filesystem::path& shotFolder = {});

}  // namespace tilehaven::sim
