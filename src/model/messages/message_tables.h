// Field tables of the game's messages, whose type tags follow from their names. A new message also needs its line in
// model/codec/record_classes.cpp.
#pragma once

#include "base/fields.h"

#define DEFINE_REQUEST(Name, ...) DEFINE_CLASS(Name, "com.qrv.mahjong.game.model.request." #Name, __VA_ARGS__)
#define DEFINE_RESPONSE(Name, ...) DEFINE_CLASS(Name, "com.qrv.mahjong.game.model.response." #Name, __VA_ARGS__)
