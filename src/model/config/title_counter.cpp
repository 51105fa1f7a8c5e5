/*
 * Hands DEFINE_CLASS the dotted name of TitleCounter and both of its fields.
 */
#include "model/config/title_counter.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(TitleCounter, "com.qrv.mahjong.game.model.config.TitleCounter", FIELD(playerTitleCounts),
             FIELD(totalPlayers));

}  // namespace tilehaven::model
