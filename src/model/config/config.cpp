/*
 * Gives a new section its `_id` and then its own defaults.
 */
#include "model/config/config.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(Config, "com.qrv.common.model.config.Config", FIELD(_id));

void Config::Initialize() {
  _id = GetClass().Name();
  SetDefaults();
}

}  // namespace tilehaven::model
