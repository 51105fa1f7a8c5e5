// The server's configuration of every rule that the client shows or checks. It is replaced whole at each login and
// refresh. Each section has a header of its own.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/shared.h"
#include "model/fwd.h"
#include "model/model.h"

namespace tilehaven::model {

class GameConfig : public Model {
  DECLARE_CLASS(GameConfig, Model);

  // From the compressed text form; none when there is no text or it does not decompress.
  static Shared<GameConfig> FromData(std::optional<std::string_view> data);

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

}  // namespace tilehaven::model
