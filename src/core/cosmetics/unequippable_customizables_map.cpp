#include "core/cosmetics/unequippable_customizables_map.h"

namespace tilehaven::core {

DEFINE_CLASS(UnequippableCustomizablesMap, "Nimbra.Tilehaven.UnequippableCustomizablesMap", FIELD(verbose),
             FIELD(unequippableAvatarsList));

}  // namespace tilehaven::core
