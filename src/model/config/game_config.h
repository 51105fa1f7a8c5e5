// The server's configuration of every rule that the client shows or checks. It is replaced whole at each login and
// refresh. Each section has a header of its own.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/shared.h"
#include "model/fwd.h"
#include "model/model.h"

namespace tilehaven::model {

class GameConfig : public Model {
  DECLARE_CLASS(GameConfig, Model);

  // From the compressed text form; none when there is no text or it does not decompress.
  static Shared<GameConfig> FromData(std::optional<std::string_view> data);

  // A section by its class; none where the server left it out. Every section is optional.
  template <class Section>
  const Shared<Section>& Get() const;

  Shared<ConfigMain> configMain;
  Shared<ConfigLobby> configLobby;
  Shared<ConfigCurrency> configCurrency;
  Shared<ConfigLevel> configLevel;
  Shared<ConfigRank> configRank;
  Shared<ConfigEvent> configEvent;
  Shared<ConfigLeaderboard> configLeaderboard;
  Shared<ConfigSmallMary> configSmallMary;
  Shared<ConfigQuest> configQuest;
  Shared<ConfigAchievement> configAchievement;
  Shared<ConfigMail> configMail;
  Shared<ConfigLoginReward> configLoginReward;
  Shared<ConfigTournament> configTournament;
  Shared<ConfigAdvertisement> configAdvertisement;
  Shared<ConfigBoss> configBoss;
  Shared<ConfigAvatar> configAvatar;
  Shared<SeasonCounter> seasonCounter;
  Shared<TitleCounter> titleCounter;
  std::vector<Shared<Announcement>> announcements;
};

template <class Section>
const Shared<Section>& GameConfig::Get() const {
  if constexpr (std::is_same_v<Section, ConfigMain>)
    return configMain;
  else if constexpr (std::is_same_v<Section, ConfigLobby>)
    return configLobby;
  else if constexpr (std::is_same_v<Section, ConfigCurrency>)
    return configCurrency;
  else if constexpr (std::is_same_v<Section, ConfigLevel>)
    return configLevel;
  else if constexpr (std::is_same_v<Section, ConfigRank>)
    return configRank;
  else if constexpr (std::is_same_v<Section, ConfigEvent>)
    return configEvent;
  else if constexpr (std::is_same_v<Section, ConfigLeaderboard>)
    return configLeaderboard;
  else if constexpr (std::is_same_v<Section, ConfigSmallMary>)
    return configSmallMary;
  else if constexpr (std::is_same_v<Section, ConfigQuest>)
    return configQuest;
  else if constexpr (std::is_same_v<Section, ConfigAchievement>)
    return configAchievement;
  else if constexpr (std::is_same_v<Section, ConfigMail>)
    return configMail;
  else if constexpr (std::is_same_v<Section, ConfigLoginReward>)
    return configLoginReward;
  else if constexpr (std::is_same_v<Section, ConfigTournament>)
    return configTournament;
  else if constexpr (std::is_same_v<Section, ConfigAdvertisement>)
    return configAdvertisement;
  else if constexpr (std::is_same_v<Section, ConfigBoss>)
    return configBoss;
  else if constexpr (std::is_same_v<Section, ConfigAvatar>)
    return configAvatar;
  else if constexpr (std::is_same_v<Section, SeasonCounter>)
    return seasonCounter;
  else if constexpr (std::is_same_v<Section, TitleCounter>)
    return titleCounter;
  else
    static_assert(!std::is_same_v<Section, Section>, "not a section of the configuration");
}

}  // namespace tilehaven::model
