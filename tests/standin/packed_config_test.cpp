/*
 * Checks that PackConfig follows changes made in place to a configuration it has packed before.
 * For each case a configuration is packed, changed and packed again, and the result is compared
 * with a text made afresh from its JSON by CompressAsString.
 */
#include "standin/packed_config.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"
#include "model/config/config_currency.h"
#include "model/config/config_lobby.h"
#include "model/config/config_main.h"
#include "model/config/config_rank.h"
#include "model/config/lobby.h"
#include "standin/setup.h"

namespace tilehaven::test {
namespace {

using model::GameConfig;

// Whatever changed in place since the last packing, the text is that of the configuration as it is now.
TEST(StandinPackedConfig, GivesTheConfigurationAsItIsNow) {
  const struct {
    const char* change;
    std::function<void(GameConfig&)> apply;
  } cases[] = {
      {"nothing", [](GameConfig&) {}},
      {"a copy of a part",
       [](GameConfig& config) { config.configMain = MakeShared<model::ConfigMain>(*config.configMain); }},
      {"a flag",
       [](GameConfig& config) { config.configLobby->GetLobbyByID("PRIVATE_ROOM_2")->lobbyBloodBath = false; }},
      {"a number", [](GameConfig& config) { ++config.configMain->configVersion; }},
      {"a text", [](GameConfig& config) { config.configMain->configSkipDownloadPromptVersion += "1"; }},
      {"a number in a map",
       [](GameConfig& config) {
         config.configCurrency->configCurrencyExchanges.At("CHIPS_SMALL")->triggerPurchaseLimit = 2;
       }},
      {"a key of a map",
       [](GameConfig& config) {
         auto& ranks = config.configRank->configRankProperties;
         ranks.Remove(ranks.begin()->first);
       }},
      {"a part gone", [](GameConfig& config) { config.configMain->configDailyCountdown = nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    const Shared<GameConfig> config = standin::Setup::Load().config;
    // Packing before the change gives PackConfig an earlier result for this same object, which it
    // must not hand out again once something inside has changed.
    const std::optional<std::string> before = standin::PackConfig(config);
    c.apply(*config);
    const std::optional<std::string> now = model::CodecUtil::CompressAsString(model::JsonUtil::ToJson(config));
    EXPECT_EQ(standin::PackConfig(config), now);
    // A second call with no change in between must give the same text.
    EXPECT_EQ(standin::PackConfig(config), now);
    // Only the first two rows leave the content as it was, so their order counts: for "a flag", at
    // index 2, the text must differ from the earlier one.
    EXPECT_EQ(before == now, &c == cases || &c == cases + 1);
  }
}

}  // namespace
}  // namespace tilehaven::test
