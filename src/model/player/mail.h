// One mail of a player's mailbox. Its texts come either as keys to localise or ready-made for each language.
#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/codec/json_value.h"
#include "model/model.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

class Mail : public Model {
  DECLARE_CLASS(Mail, Model);

  // Sent now.
  static Shared<Mail> Create();

  std::string _id;
  std::string mailPlayerID;
  std::string mailTitleDisplayID;
  std::string mailContentDisplayID;
  OrderedMap<std::string, std::string> mailLocTitle;  // By language id, such as "loc_en".
  OrderedMap<std::string, std::string> mailLocContent;
  OrderedMap<std::string, JsonValue> mailVariables;
  std::optional<DateTime> mailSendDate;
  std::optional<DateTime> mailExpiryDate;
  CurrencyList mailRewards;
  bool mailRewardsClaimed{};
};

}  // namespace tilehaven::model
