/*
 * Defines the class PointerHandler under that name, with `hit` as its field.
 */
#include "engine/input/pointer_handler.h"

namespace tilehaven::engine {

DEFINE_CLASS(PointerHandler, "PointerHandler", FIELD(hit));

}  // namespace tilehaven::engine
