/*
 * Keeps a shared register of the enabled rank tables and answers static lookups across them.
 * Enabling a table turns its lists into dictionaries by number and then registers it; disabling
 * empties them again. A name comes from the first table that has the number, while a rating is
 * walked through the categories until a limit exceeds it.
 */
#include "core/cosmetics/player_rank_name.h"

#include "base/log.h"
#include "base/run_state.h"

namespace tilehaven::core {
namespace {

struct RankTables {
  OrderedMap<std::string, Handle<PlayerRankName>> byName;
};

OrderedMap<int64_t, std::string> ByNumber(const std::vector<PlayerRank>& ranks) {
  OrderedMap<int64_t, std::string> names;
  // If a number is listed twice, the later name stays.
  for (const PlayerRank& rank : ranks) names[rank.Rank] = rank.Name;
  return names;
}

}  // namespace

DEFINE_CLASS(PlayerRank, "Nimbra.Tilehaven.PlayerRank", FIELD(Rank), FIELD(Name));
DEFINE_CLASS(PlayerRankCategory, "Nimbra.Tilehaven.PlayerRankCategory", FIELD(Name), FIELD(ShortName),
             FIELD(ELOScoreLimit));
DEFINE_CLASS(PlayerRankName, "Nimbra.Tilehaven.PlayerRankName", FIELD(objName), FIELD(MajorRankNames),
             FIELD(MinorRankNames), FIELD(RankCategories), FIELD(verbose));

void PlayerRankName::OnEnable() {
  MajorRankNamesDict = ByNumber(MajorRankNames);
  MinorRankNamesDict = ByNumber(MinorRankNames);
  // Comes after the dictionaries are filled, so a registered table can be searched at once. It
  // replaces an earlier table with the same objName.
  PerRun<RankTables>().byName[objName] = this;
  if (verbose) log::Info("PlayerRankName {0} registered", objName);
}

void PlayerRankName::OnDisable() {
  // When another table with the same objName has taken over the entry, it belongs to that table
  // and must stay.
  if (AllPlayerRankNames().ValueOr(objName).Get() == this) {
    PerRun<RankTables>().byName.Remove(objName);
    if (verbose) log::Info("PlayerRankName {0} unregistered", objName);
  }
  MajorRankNamesDict.clear();
  MinorRankNamesDict.clear();
  if (verbose) log::Info("PlayerRankName {0} destroyed", objName);
}

const OrderedMap<std::string, Handle<PlayerRankName>>& PlayerRankName::AllPlayerRankNames() {
  return PerRun<RankTables>().byName;
}

// The member pointer picks the major or the minor dictionary, so both lookups share one search.
// Null handles are passed over.
std::optional<std::string> PlayerRankName::FindName(Names PlayerRankName::* names, int64_t rank) {
  if (AllPlayerRankNames().empty()) return "";
  for (const auto& [tableName, table] : AllPlayerRankNames()) {
    if (const std::string* found = table ? ((*table).*names).Find(rank) : nullptr) return *found;
  }
  return std::nullopt;
}

std::optional<std::string> PlayerRankName::GetMajorRankName(int64_t rank) {
  return FindName(&PlayerRankName::MajorRankNamesDict, rank);
}

std::optional<std::string> PlayerRankName::GetMinorRankName(int64_t rank) {
  return FindName(&PlayerRankName::MinorRankNamesDict, rank);
}

std::string PlayerRankName::GetFullRankName(int64_t majorRank, int64_t minorRank) {
  return Format("{0} {1}", GetMajorRankName(majorRank), GetMinorRankName(minorRank));
}

Shared<PlayerRankCategory> PlayerRankName::GetCategoryClassFromELO(int64_t rating) {
  Shared<PlayerRankCategory> last;
  for (const auto& [tableName, table] : AllPlayerRankNames()) {
    if (!table) continue;
    for (const Shared<PlayerRankCategory>& category : table->RankCategories) {
      // The limit itself is excluded, and limits must rise along the list. With 1000 and 2000, a
      // rating of 999 gets the first category, 1000 the second, and 2500 passes both and gets the
      // last one seen.
      if (category->ELOScoreLimit > rating) return category;
      last = category;
    }
  }
  return last;
}

std::string PlayerRankName::GetRankCategoryNameFromELO(int64_t rating) { return GetCategoryClassFromELO(rating)->Name; }

std::string PlayerRankName::GetShortRankCategoryNameFromELO(int64_t rating) {
  const Shared<PlayerRankCategory> category = GetCategoryClassFromELO(rating);
  // The first word serves as the short name: "Gold Dragon" gives "Gold", and a name without a
  // space is taken whole. It is stored in the shared category, so later calls reuse it.
  if (category->ShortName.empty()) category->ShortName = category->Name.substr(0, category->Name.find(' '));
  return category->ShortName;
}

std::string PlayerRankName::GetPlayerRankPointsProgress(int64_t rating) {
  // Above every limit the second number is the smaller one: 2500 with a last limit of 2000 gives
  // "(2500/2000)".
  return Format("({0}/{1})", rating, GetCategoryClassFromELO(rating)->ELOScoreLimit);
}

}  // namespace tilehaven::core
