// The configuration's version, and the schedule that says when the game's day begins.
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/time/countdown.h"

namespace tilehaven::model {

class ConfigMain : public ConfigSection<ConfigMain> {
  DECLARE_CLASS(ConfigMain, Config);

  Shared<DateRange> GetDailyDateRange(DateTime now) const;
  Shared<DateRange> GetYesterdayDateRange(DateTime now) const;

  int32_t configVersion{};
  int32_t configCohort{};
  std::string configSkipDownloadPromptVersion;
  Shared<Countdown> configDailyCountdown;
};

}  // namespace tilehaven::model
