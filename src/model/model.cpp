/*
 * Defines the root record class, whose table lists no fields.
 */
#include "model/model.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(Model, "com.qrv.common.model.Model");

}  // namespace tilehaven::model
