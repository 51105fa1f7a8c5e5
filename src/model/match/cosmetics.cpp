/*
 * Ties each of the two cosmetic records to its dotted class name and its fields.
 */
#include "model/match/cosmetics.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(MatchEffect, "com.qrv.mahjong.game.model.Match.MatchEffect", FIELD(effect), FIELD(level));

DEFINE_CLASS(TableDesign, "com.qrv.mahjong.game.model.Match.TableDesign", FIELD(design), FIELD(level));

}  // namespace tilehaven::model
