// The kinds of option on the local player's action buttons. `GameNetwork::OptionContainer` is the same type.
#pragma once

#include "base/enum_names.h"

namespace tilehaven::match {

// "Fei" marks a meld that uses a joker. The "Exceeded" kinds and `InsufficientFan` only tell why a meld is not allowed.
enum class OptionContainer {
  None,
  FlyBack,
  Chow,
  ChowFei,
  ChowExceeded,
  Pong,
  PongFei,
  PongExceeded,
  Kong,
  DelayWin,
  InsufficientFan,
  Hu,
  HuExceeded,
  Pass,
};
ENUM_NAMES(OptionContainer, None, FlyBack, Chow, ChowFei, ChowExceeded, Pong, PongFei, PongExceeded, Kong, DelayWin,
           InsufficientFan, Hu, HuExceeded, Pass);

}  // namespace tilehaven::match
