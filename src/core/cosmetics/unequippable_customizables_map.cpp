/*
 * Describes the map's class name and two fields, then instantiates the asset map template for it
 * outside the core namespace.
 */
#include "core/cosmetics/unequippable_customizables_map.h"

#include "base/run_state.h"

namespace tilehaven::core {

DEFINE_CLASS(UnequippableCustomizablesMap, "Nimbra.Tilehaven.UnequippableCustomizablesMap", FIELD(verbose),
             FIELD(unequippableAvatarsList));

}  // namespace tilehaven::core

namespace tilehaven {
INSTANTIATE_ASSET_MAP(core::UnequippableCustomizablesMap);
}  // namespace tilehaven
