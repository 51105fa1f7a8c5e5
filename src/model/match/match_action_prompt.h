// What the server offers a seat: an action, which the client answers with the prompt's id, and hints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/match/match_meld.h"
#include "model/model.h"

namespace tilehaven::model {

class MatchActionPrompt : public Model {
  DECLARE_CLASS(MatchActionPrompt, Model);

  using ComboType = model::ComboType;

  // With no seats and no meld index: all of them -1.
  static Shared<MatchActionPrompt> Create();

  bool IsPromptTilesContainsJoker() const;
  std::string ToString() const;

  std::string promptID;
  std::string promptPlayerID;
  int32_t promptPlayerSeat{};
  std::string promptAction;
  std::string promptMeldCriteria;
  std::string promptPriority;
  int32_t promptMeldIndex{};
  TileList promptTiles;
  int32_t promptDiscarderSeat{};
  Shared<Tile> promptDiscardTile;
  int32_t promptRobbedKongSeat{};
  Shared<Tile> promptRobbedKongTile;
  OrderedMap<std::string, int32_t> promptCombos;  // Fan by `ComboType` name.
  std::vector<Shared<MatchMeld>> promptMelds;
  int32_t promptTotalFan{};
  int64_t promptFanMultiplier{};
  int64_t promptPayout{};
  int32_t promptBloodIncrement{};
  int64_t promptCountdown{};
  int64_t promptTimedoutCountdown{};
};

using PromptList = std::vector<Shared<MatchActionPrompt>>;
// A number for each suit name: the fan of a win on it, or how many of its tiles are unseen.
using SuitCounts = OrderedMap<std::string, int32_t>;

class MatchHint : public Model {
  DECLARE_CLASS(MatchHint, Model);

  bool HasHint() const;

  SuitCounts hintObtainedSuitFan;
  int32_t hintOtherSuitFan{};
};

}  // namespace tilehaven::model
