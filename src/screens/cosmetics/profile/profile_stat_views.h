// The statistics of the profile: titled groups of lines, each a name and a value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

// Children: "[Subcategory Title]", "[Stats Data]", and the in-view template "[Stat Entry]".
class PlayerProfileStatSubcategoryViewController final : public ui::UIViewController {
  DECLARE_CLASS(PlayerProfileStatSubcategoryViewController, ui::UIViewController);

  void SetTitle(std::string_view key);
  void AddEntry(std::string_view key, std::string_view text);
  // With thousands separators.
  void AddEntry(std::string_view key, int64_t value);
};

// Children: "[Entry Title]" and "[Entry Value]".
class PlayerProfileStatSubcategoryEntryViewController final : public ui::UIViewController {
  DECLARE_CLASS(PlayerProfileStatSubcategoryEntryViewController, ui::UIViewController);

  void SetEntry(std::string_view key, std::string_view value);
};

}  // namespace tilehaven::screens
