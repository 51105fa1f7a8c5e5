// The season numbers of the recurring competitions. A season may hold counters of its own, to any depth: a name path
// addresses one counter at each level, outermost first, and a key path one season at each level.
//
// The current season is the highest number present, and a season has started when it has a detail. The latest season
// is the current one when that has started, else the one below. The past season is always the one below the current.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/util/value_records.h"

namespace tilehaven::model {

class SeasonNames;
struct SeasonDetail;

struct SeasonKey {
  DECLARE_STRUCT(SeasonKey);

  // "TOURNAMENT_KOM:3"
  std::string ToString() const;
  bool operator==(const SeasonKey&) const = default;

  std::string name;
  int32_t season{};
};

using SeasonNamePath = std::vector<std::string>;
using SeasonKeyPath = std::vector<SeasonKey>;
using KeyedSeason = Pair<SeasonKey, Shared<SeasonDetail>>;
using KeyedSeasons = std::vector<Shared<KeyedSeason>>;

struct SeasonDetail {
  DECLARE_STRUCT(SeasonDetail);

  // The path operations of `subseasons`; none, empty or false without them.
  Shared<SeasonNames> getSubseasonNames(const SeasonKeyPath& path) const;
  Shared<KeyedSeason> getSubseasonDetail(const SeasonKeyPath& path) const;
  KeyedSeasons getSubseasonDetails(const SeasonKeyPath& path) const;
  std::optional<SeasonKeyPath> getCurrentSubseasons(const SeasonNamePath& names) const;
  std::optional<SeasonKeyPath> getLatestSubseasons(const SeasonNamePath& names) const;
  std::optional<SeasonKeyPath> getPastSubseasons(const SeasonNamePath& names, bool endFound = false) const;
  bool areSubseasonsStarted(const SeasonKeyPath& path) const;
  bool areSubseasonsCurrent(const SeasonKeyPath& path) const;

  std::optional<DateTime> seasonStartDate;
  std::string seasonData;
  Shared<SeasonNames> subseasons;
};

// One counter: its seasons in ascending order. Season 1 is always there.
class SeasonNums {
 public:
  // The season's detail, to be set; a season that is new has none.
  Shared<SeasonDetail>& operator[](int32_t season) { return seasons[season]; }
  const std::map<int32_t, Shared<SeasonDetail>>& Seasons() const { return seasons; }

  Shared<SeasonDetail> getSeasonDetail(int32_t season) const;
  int32_t getCurrentSeason() const;
  int32_t getLatestSeason() const;
  int32_t getPastSeason() const;
  bool isSeasonCurrent(int32_t season) const;
  bool isSeasonStarted(int32_t season) const;

 private:
  std::map<int32_t, Shared<SeasonDetail>> seasons{{1, nullptr}};
};

// The counters of one level, by name. A counter that is missing gives 0, none or false.
class SeasonNames : public OrderedMap<std::string, Shared<SeasonNums>>,
                    public std::enable_shared_from_this<SeasonNames> {
 public:
  Shared<SeasonNums> getSeasonNums(std::string_view name) const;
  Shared<SeasonDetail> getSeasonDetail(std::string_view name, int32_t season) const;
  int32_t getCurrentSeason(std::string_view name) const;
  int32_t getLatestSeason(std::string_view name) const;
  int32_t getPastSeason(std::string_view name) const;
  Shared<SeasonDetail> getCurrentSeasonDetail(std::string_view name) const;
  Shared<SeasonDetail> getLatestSeasonDetail(std::string_view name) const;
  Shared<SeasonDetail> getPastSeasonDetail(std::string_view name) const;
  bool isSeasonStarted(std::string_view name, int32_t season) const;
  bool isSeasonCurrent(std::string_view name, int32_t season) const;

  // The counters inside the path's last season; these counters themselves for an empty path.
  Shared<SeasonNames> getSubseasonNames(const SeasonKeyPath& path);
  // The last key with its detail, which is absent for a season that has not started.
  Shared<KeyedSeason> getSubseasonDetail(const SeasonKeyPath& path) const;
  // Each level's key and detail, for as long as the seasons have started.
  KeyedSeasons getSeasonAndSubseasonDetails(const SeasonKeyPath& path) const;
  bool areSeasonAndSubseasonsStarted(const SeasonKeyPath& path) const;
  bool areSeasonAndSubseasonsCurrent(const SeasonKeyPath& path) const;

  // None: there is no such season yet. A path ends early at a counter that is missing, so it can be empty.
  std::optional<SeasonKeyPath> getCurrentSeasonAndSubseasons(const SeasonNamePath& names) const;
  std::optional<SeasonKeyPath> getLatestSeasonAndSubseasons(const SeasonNamePath& names) const;
  // The innermost season that finished last. `endFound` says that the season around these counters is over.
  std::optional<SeasonKeyPath> getPastSeasonAndSubseasons(const SeasonNamePath& names, bool endFound = false) const;

  Shared<KeyedSeason> getCurrentSubseasonDetail(const SeasonNamePath& names) const;
  Shared<KeyedSeason> getLatestSubseasonDetail(const SeasonNamePath& names) const;
  Shared<KeyedSeason> getPastSubseasonDetail(const SeasonNamePath& names) const;
  KeyedSeasons getCurrentSeasonAndSubseasonDetails(const SeasonNamePath& names) const;
  KeyedSeasons getLatestSeasonAndSubseasonDetails(const SeasonNamePath& names) const;
  KeyedSeasons getPastSeasonAndSubseasonDetails(const SeasonNamePath& names) const;
};

class SeasonCounter : public ConfigSection<SeasonCounter> {
  DECLARE_CLASS(SeasonCounter, Config);

  using SeasonNames = model::SeasonNames;
  using SeasonNums = model::SeasonNums;
  using SeasonDetail = model::SeasonDetail;
  using SeasonKey = model::SeasonKey;

  static SeasonKey seasonKey(std::string name, int32_t season);

  Shared<SeasonNames> seasons;

 private:
  void SetDefaults() override;
};

}  // namespace tilehaven::model
