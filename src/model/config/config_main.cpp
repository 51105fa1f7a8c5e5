/*
 * Registers the main section and derives the game's current and previous day from the daily
 * countdown; both are null without one.
 */
#include "model/config/config_main.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigMain, "com.qrv.mahjong.game.model.config.ConfigMain", FIELD(configVersion), FIELD(configCohort),
             FIELD(configSkipDownloadPromptVersion), FIELD(configDailyCountdown));

Shared<DateRange> ConfigMain::GetDailyDateRange(DateTime now) const {
  return configDailyCountdown ? configDailyCountdown->GetNextDateRange(now) : nullptr;
}

Shared<DateRange> ConfigMain::GetYesterdayDateRange(DateTime now) const {
  if (!configDailyCountdown) return nullptr;
  // Steps back one recurrence rather than 24 hours: if `now` falls in recurrence 5, this is the
  // range of 4.
  return configDailyCountdown->GetDateRange(configDailyCountdown->GetRecurrence(now) - 1);
}

}  // namespace tilehaven::model
