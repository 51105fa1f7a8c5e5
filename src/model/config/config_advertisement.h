// Who sees which kind of advertisement, and how often.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"

namespace tilehaven::model {

// The flat fields are not tied to a lobby, while the map holds one set of values for each lobby
// key.
class ConfigAdvertisement : public ConfigSection<ConfigAdvertisement> {
  DECLARE_CLASS(ConfigAdvertisement, Config);

  // Has no defaults of its own beyond 0. The map holds it by pointer, so a reader should expect a
  // null as well as a missing key.
  struct LobbyAdvertisementProperties {
    DECLARE_STRUCT(LobbyAdvertisementProperties);

    int32_t lobbyShowRewardChipBoostAdsPercentage{};
    int32_t lobbyShowRewardChipBoostAdsLimit{};
    int32_t lobbyShowRewardStaminaAdsPercentage{};
    int32_t lobbyShowRewardStaminaAdsLimit{};
    int64_t lobbyHideAdsDuration{};
    int64_t lobbyHideAdsTopupAmount{};
  };

  // An absent date can be told from a real one, whereas a 0 in the numbers below may have been
  // sent or merely left.
  std::optional<DateTime> configShowInterstitialAdsStartDate;
  int32_t configShowInterstitialAdsMinCohort{};
  int32_t configShowInterstitialAdsMinLevel{};
  int32_t configShowInterstitialAdsIntervalMatches{};
  int32_t configTopupHideInterstitialAdsDays{};
  std::optional<DateTime> configShowBannerAdsStartDate;
  int32_t configShowBannerAdsMinCohort{};
  int32_t configShowBannerAdsMinLevel{};
  int32_t configTopupHideBannerAdsDays{};
  int32_t configShowRewardChipBoostAdsPercentage{};
  int32_t configShowRewardChipBoostAdsMinLevel{};
  int32_t configShowRewardChipBoostIntervalMatches{};
  // By lobby type and number, as in "NORMAL_3".
  OrderedMap<std::string, Shared<LobbyAdvertisementProperties>> configLobbyAdvertisementProperties;

 private:
  // Called by Config::Initialize on the finished object; a virtual call from Config's constructor
  // would not reach this override.
  void SetDefaults() override;
};

}  // namespace tilehaven::model
