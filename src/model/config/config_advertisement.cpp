/*
 * Lists the fields of the advertisement settings and gives a new section its one default that is
 * not zero.
 */
#include "model/config/config_advertisement.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigAdvertisement::LobbyAdvertisementProperties,
             "com.qrv.mahjong.game.model.config.ConfigAdvertisement.LobbyAdvertisementProperties",
             FIELD(lobbyShowRewardChipBoostAdsPercentage), FIELD(lobbyShowRewardChipBoostAdsLimit),
             FIELD(lobbyShowRewardStaminaAdsPercentage), FIELD(lobbyShowRewardStaminaAdsLimit),
             FIELD(lobbyHideAdsDuration), FIELD(lobbyHideAdsTopupAmount));

DEFINE_CLASS(ConfigAdvertisement, "com.qrv.mahjong.game.model.config.ConfigAdvertisement",
             FIELD(configShowInterstitialAdsStartDate), FIELD(configShowInterstitialAdsMinCohort),
             FIELD(configShowInterstitialAdsMinLevel), FIELD(configShowInterstitialAdsIntervalMatches),
             FIELD(configTopupHideInterstitialAdsDays), FIELD(configShowBannerAdsStartDate),
             FIELD(configShowBannerAdsMinCohort), FIELD(configShowBannerAdsMinLevel),
             FIELD(configTopupHideBannerAdsDays), FIELD(configShowRewardChipBoostAdsPercentage),
             FIELD(configShowRewardChipBoostAdsMinLevel), FIELD(configShowRewardChipBoostIntervalMatches),
             FIELD(configLobbyAdvertisementProperties));

// Create reaches this through Initialize. A received section does not pass here, so without this
// field from the server it keeps 0 and not 1. In a new section the other numbers stay at 0, the
// start dates stay absent and the lobby map stays empty.
void ConfigAdvertisement::SetDefaults() { configShowRewardChipBoostAdsMinLevel = 1; }

}  // namespace tilehaven::model
