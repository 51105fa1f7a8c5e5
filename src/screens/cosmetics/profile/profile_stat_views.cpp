/*
 * Builds the statistics groups of the profile from templates: a group translates its title, and
 * each added line becomes a new entry that translates its own name and shows its value as given.
 */
#include "screens/cosmetics/profile/profile_stat_views.h"

#include "base/format.h"
#include "services/localization/localizable.h"

namespace tilehaven::screens {

using services::Localizable;

DEFINE_CLASS(PlayerProfileStatSubcategoryViewController,
             "Nimbra.Tilehaven.UI.PlayerProfileStatSubcategoryViewController");
DEFINE_CLASS(PlayerProfileStatSubcategoryEntryViewController,
             "Nimbra.Tilehaven.UI.PlayerProfileStatSubcategoryEntryViewController");

void PlayerProfileStatSubcategoryViewController::SetTitle(std::string_view key) {
  Child("[Subcategory Title]").SetText(Localizable::Localize(key));
}

void PlayerProfileStatSubcategoryViewController::AddEntry(std::string_view key, std::string_view text) {
  const auto entry =
      CreateFromTemplate("[Stat Entry]", "[Stats Data]").Get<PlayerProfileStatSubcategoryEntryViewController>();
  // A template without the entry component leaves its line as it was made.
  if (entry) entry->SetEntry(key, text);
}

// Formats the number and hands it to the overload for text, so both kinds of line are made in one
// place: 12500 becomes 12,500.
void PlayerProfileStatSubcategoryViewController::AddEntry(std::string_view key, int64_t value) {
  AddEntry(key, Format("{0:#,0}", value));
}

void PlayerProfileStatSubcategoryEntryViewController::SetEntry(std::string_view key, std::string_view value) {
  Child("[Entry Title]").SetText(Localizable::Localize(key, {}, "-"));
  Child("[Entry Value]").SetText(value);
}

}  // namespace tilehaven::screens
