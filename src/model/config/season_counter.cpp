/*
 * Reads nested season counters and finds seasons in them by path. Two type descriptions let the
 * maps of seasons and of counters be filled from and written to JSON. Name paths are first
 * resolved to key paths of current, latest or past seasons; key paths are then followed level by
 * level, through each season's detail into the counters inside it. Season 0 stands for no season
 * throughout, and a season without a detail ends the way down.
 */
#include "model/config/season_counter.h"

#include <iterator>
#include <span>
#include <utility>

#include "base/fields.h"
#include "base/format.h"

namespace tilehaven {

// Both kinds of map travel as JSON objects of their entries.
template <>
struct TypeFor<model::SeasonNums> final : Describes<model::SeasonNums, MapType> {
  // Steps through the map from its start, so the cost grows with the index, which must be below
  // `Size`. The reference is to the entry itself, so `ValueAt` can hand out its address.
  static const auto& Row(const void* map, size_t index) { return *std::next(Cast(map).Seasons().begin(), index); }

  const Type& Value() const override { return TYPE_OF<Shared<model::SeasonDetail>>; }
  size_t Size(const void* map) const override { return Cast(map).Seasons().size(); }
  std::string KeyAt(const void* map, size_t index) const override { return std::to_string(Row(map, index).first); }
  const void* ValueAt(const void* map, size_t index) const override { return &Row(map, index).second; }
  // Creates the season with a null detail if it is new and returns the slot for the reader to
  // fill. The map sorts by number, so the order of the keys in the text does not matter.
  void* Insert(void* map, std::string_view key) const override { return &Cast(map)[ParseAs<int32_t>(key)]; }
  // A fresh counter still holds season 1 without a detail. Emptying the map instead would break
  // `getCurrentSeason`, which reads the last entry.
  void Clear(void* map) const override { Cast(map) = {}; }
};

// Unlike the seasons, counters keep their listed order and are reached directly by index, and
// clearing leaves none.
template <>
struct TypeFor<model::SeasonNames> final : Describes<model::SeasonNames, MapType> {
  const Type& Value() const override { return TYPE_OF<Shared<model::SeasonNums>>; }
  size_t Size(const void* map) const override { return Cast(map).size(); }
  std::string KeyAt(const void* map, size_t index) const override { return Cast(map).begin()[index].first; }
  const void* ValueAt(const void* map, size_t index) const override { return &Cast(map).begin()[index].second; }
  void* Insert(void* map, std::string_view key) const override { return &Cast(map)[key]; }
  void Clear(void* map) const override { Cast(map).clear(); }
};

}  // namespace tilehaven

namespace tilehaven::model {
namespace {

using NameSpan = std::span<const std::string>;
using KeySpan = std::span<const SeasonKey>;

// The counters inside the path's last season, or null.
const SeasonNames* Descend(const SeasonNames* level, KeySpan path) {
  // An empty path gives `level` itself. The result is a bare pointer into the tree, valid only
  // while the tree is alive and unchanged.
  for (const SeasonKey& key : path) {
    const Shared<SeasonDetail> detail = level->getSeasonDetail(key.name, key.season);
    if (!detail || !detail->subseasons) return nullptr;
    level = detail->subseasons.Get();
  }
  return level;
}

using SeasonTest = bool (SeasonNames::*)(std::string_view, int32_t) const;

// Tests each key among the counters inside the season before it. With season 3 current but not
// started, the path A:3 passes the test for current, while A:3, B:1 fails because nothing can be
// reached inside A:3. An empty path gives false.
bool HoldsAtEachLevel(const SeasonNames* level, KeySpan path, SeasonTest test) {
  for (const SeasonKey& key : path) {
    if (!level || !(level->*test)(key.name, key.season)) return false;
    // Null after the last key does no harm, since the loop ends before it is looked at.
    level = Descend(level, {&key, 1});
  }
  return !path.empty();
}

// The path that takes the same kind of season, current or latest, at each level.
std::optional<SeasonKeyPath> PathOf(const SeasonNames* level, NameSpan names, int32_t (SeasonNums::*pick)() const) {
  SeasonKeyPath path;
  for (const std::string& name : names) {
    // A name is still left, but the season chosen before it has no counters inside.
    if (!level) return std::nullopt;
    const Shared<SeasonNums> counter = level->getSeasonNums(name);
    // An unknown name ends the path with the keys found so far, which is not the same as none.
    if (!counter) break;
    const SeasonKey key{name, (*counter.*pick)()};
    // The latest season is 0 when a counter has only season 1 and that has not started.
    if (key.season == 0) return std::nullopt;
    path.push_back(key);
    level = Descend(level, {&key, 1});
  }
  return path;
}

// Works from the outermost name inwards, calling itself on the counters inside the chosen season.
// An unknown name gives an empty path, which the outer call turns into a path that stops at its
// own key.
std::optional<SeasonKeyPath> PastPath(const SeasonNames& level, NameSpan names, bool endFound) {
  const Shared<SeasonNums> counter = names.empty() ? nullptr : level.getSeasonNums(names.front());
  if (!counter) return SeasonKeyPath();
  const int32_t current = counter->getCurrentSeason();
  const int32_t latest = counter->getLatestSeason();

  if (names.size() == 1) {
    // Inside a season that is over, even the counter's latest season has finished; otherwise its
    // current one may still run. With seasons 1 to 4 all started, this gives 4 in the first case
    // and 3 in the second.
    const int32_t season = endFound ? latest : current - 1;
    if (season == 0) return std::nullopt;
    return SeasonKeyPath{{names.front(), season}};
  }

  const auto pathInside = [&](int32_t season, bool seasonIsOver) -> std::optional<SeasonKeyPath> {
    const SeasonKey key{names.front(), season};
    const SeasonNames* inner = season == 0 ? nullptr : Descend(&level, {&key, 1});
    if (!inner) return std::nullopt;
    std::optional<SeasonKeyPath> path = PastPath(*inner, names.subspan(1), seasonIsOver);
    if (path) path->insert(path->begin(), key);
    return path;
  };
  // If the current season has not started, the latest is the one before it and so already over.
  // Say A:3 is running: with B at 2 inside it the answer is A:3, B:1. With B still at 1 there is
  // none, and the next step looks in A:2, where B's latest, say 4, gives A:2, B:4.
  std::optional<SeasonKeyPath> path = pathInside(latest, endFound || latest != current);
  // Nothing has finished inside the running season yet, so the answer lies in the one before it.
  if (!path && latest == current) path = pathInside(current - 1, true);
  return path;
}

}  // namespace

DEFINE_CLASS(SeasonKey, "com.qrv.common.model.config.SeasonCounter.SeasonKey", FIELD(name), FIELD(season));

DEFINE_CLASS(SeasonDetail, "com.qrv.common.model.config.SeasonCounter.SeasonDetail", FIELD(seasonStartDate),
             FIELD(seasonData), FIELD(subseasons));

DEFINE_CLASS(SeasonCounter, "com.qrv.common.model.config.SeasonCounter", FIELD(seasons));

std::string SeasonKey::ToString() const { return Format("{0}:{1}", name, season); }

// In this and the following methods the path starts inside this season, so it must not include the
// season's own key.
Shared<SeasonNames> SeasonDetail::getSubseasonNames(const SeasonKeyPath& path) const {
  return subseasons ? subseasons->getSubseasonNames(path) : nullptr;
}

Shared<KeyedSeason> SeasonDetail::getSubseasonDetail(const SeasonKeyPath& path) const {
  return subseasons ? subseasons->getSubseasonDetail(path) : nullptr;
}

KeyedSeasons SeasonDetail::getSubseasonDetails(const SeasonKeyPath& path) const {
  return subseasons ? subseasons->getSeasonAndSubseasonDetails(path) : KeyedSeasons();
}

std::optional<SeasonKeyPath> SeasonDetail::getCurrentSubseasons(const SeasonNamePath& names) const {
  return subseasons ? subseasons->getCurrentSeasonAndSubseasons(names) : std::nullopt;
}

std::optional<SeasonKeyPath> SeasonDetail::getLatestSubseasons(const SeasonNamePath& names) const {
  return subseasons ? subseasons->getLatestSeasonAndSubseasons(names) : std::nullopt;
}

// A detail does not know its own number, so the caller has to say through `endFound` whether this
// season is over.
std::optional<SeasonKeyPath> SeasonDetail::getPastSubseasons(const SeasonNamePath& names, bool endFound) const {
  return subseasons ? subseasons->getPastSeasonAndSubseasons(names, endFound) : std::nullopt;
}

bool SeasonDetail::areSubseasonsStarted(const SeasonKeyPath& path) const {
  return subseasons && subseasons->areSeasonAndSubseasonsStarted(path);
}

bool SeasonDetail::areSubseasonsCurrent(const SeasonKeyPath& path) const {
  return subseasons && subseasons->areSeasonAndSubseasonsCurrent(path);
}

// Null covers both a season that is not in the map and one without a detail. Looking up with
// `operator[]` would add the number, and a high one would become the current season.
Shared<SeasonDetail> SeasonNums::getSeasonDetail(int32_t season) const {
  const auto found = seasons.find(season);
  return found == seasons.end() ? nullptr : found->second;
}

// Needs a map that is not empty, which holds because it starts with season 1 and no method removes
// an entry.
int32_t SeasonNums::getCurrentSeason() const { return seasons.rbegin()->first; }

// With details for 1 and 2 and none for 3, the current season is 3 and the latest is 2. With only
// season 1 and no detail, the latest is 0.
int32_t SeasonNums::getLatestSeason() const {
  return isSeasonStarted(getCurrentSeason()) ? getCurrentSeason() : getPastSeason();
}

// Plain subtraction: the season below may have no entry, and 0 means that there is none.
int32_t SeasonNums::getPastSeason() const { return getCurrentSeason() - 1; }

bool SeasonNums::isSeasonCurrent(int32_t season) const { return season == getCurrentSeason(); }

// Goes by the presence of a detail alone; `seasonStartDate` is not consulted.
bool SeasonNums::isSeasonStarted(int32_t season) const { return static_cast<bool>(getSeasonDetail(season)); }

Shared<SeasonNums> SeasonNames::getSeasonNums(std::string_view name) const { return ValueOr(name); }

Shared<SeasonDetail> SeasonNames::getSeasonDetail(std::string_view name, int32_t season) const {
  const Shared<SeasonNums> counter = getSeasonNums(name);
  return counter ? counter->getSeasonDetail(season) : nullptr;
}

int32_t SeasonNames::getCurrentSeason(std::string_view name) const {
  const Shared<SeasonNums> counter = getSeasonNums(name);
  return counter ? counter->getCurrentSeason() : 0;
}

int32_t SeasonNames::getLatestSeason(std::string_view name) const {
  const Shared<SeasonNums> counter = getSeasonNums(name);
  return counter ? counter->getLatestSeason() : 0;
}

int32_t SeasonNames::getPastSeason(std::string_view name) const {
  const Shared<SeasonNums> counter = getSeasonNums(name);
  return counter ? counter->getPastSeason() : 0;
}

// Null when the current season has not started, where `getLatestSeasonDetail` falls back to the
// season below.
Shared<SeasonDetail> SeasonNames::getCurrentSeasonDetail(std::string_view name) const {
  return getSeasonDetail(name, getCurrentSeason(name));
}

Shared<SeasonDetail> SeasonNames::getLatestSeasonDetail(std::string_view name) const {
  return getSeasonDetail(name, getLatestSeason(name));
}

Shared<SeasonDetail> SeasonNames::getPastSeasonDetail(std::string_view name) const {
  return getSeasonDetail(name, getPastSeason(name));
}

bool SeasonNames::isSeasonStarted(std::string_view name, int32_t season) const {
  return static_cast<bool>(getSeasonDetail(name, season));
}

// Asks the counter itself, because the 0 that `getCurrentSeason` gives for an unknown name would
// match a season of 0.
bool SeasonNames::isSeasonCurrent(std::string_view name, int32_t season) const {
  const Shared<SeasonNums> counter = getSeasonNums(name);
  return counter && counter->isSeasonCurrent(season);
}

Shared<SeasonNames> SeasonNames::getSubseasonNames(const SeasonKeyPath& path) {
  // Requires that this object is owned by a `Shared`. It is also why the method is not const.
  if (path.empty()) return shared_from_this();
  const Shared<KeyedSeason> last = getSubseasonDetail(path);
  return last && last->item2 ? last->item2->subseasons : nullptr;
}

Shared<KeyedSeason> SeasonNames::getSubseasonDetail(const SeasonKeyPath& path) const {
  // The code below drops the last key and reads it, so it needs at least one.
  if (path.empty()) return nullptr;
  const SeasonNames* level = Descend(this, KeySpan(path).first(path.size() - 1));
  // Null here means that an outer season could not be entered; a last season that has not started
  // still gives a pair, with a null detail.
  if (!level) return nullptr;
  return MakeShared<KeyedSeason>(path.back(), level->getSeasonDetail(path.back().name, path.back().season));
}

// Keeps what it found when a season has no detail: for A:3, B:2 with B:2 not started, the list
// holds A:3 alone.
KeyedSeasons SeasonNames::getSeasonAndSubseasonDetails(const SeasonKeyPath& path) const {
  KeyedSeasons found;
  const SeasonNames* level = this;
  for (const SeasonKey& key : path) {
    const Shared<SeasonDetail> detail = level ? level->getSeasonDetail(key.name, key.season) : nullptr;
    if (!detail) break;
    found.push_back(MakeShared<KeyedSeason>(key, detail));
    level = detail->subseasons.Get();
  }
  return found;
}

bool SeasonNames::areSeasonAndSubseasonsStarted(const SeasonKeyPath& path) const {
  return HoldsAtEachLevel(this, path, &SeasonNames::isSeasonStarted);
}

bool SeasonNames::areSeasonAndSubseasonsCurrent(const SeasonKeyPath& path) const {
  return HoldsAtEachLevel(this, path, &SeasonNames::isSeasonCurrent);
}

std::optional<SeasonKeyPath> SeasonNames::getCurrentSeasonAndSubseasons(const SeasonNamePath& names) const {
  return PathOf(this, names, &SeasonNums::getCurrentSeason);
}

std::optional<SeasonKeyPath> SeasonNames::getLatestSeasonAndSubseasons(const SeasonNamePath& names) const {
  return PathOf(this, names, &SeasonNums::getLatestSeason);
}

std::optional<SeasonKeyPath> SeasonNames::getPastSeasonAndSubseasons(const SeasonNamePath& names, bool endFound) const {
  return PastPath(*this, names, endFound);
}

// No path and an empty path both give null. If a name is unknown the path is shorter, so the pair
// may belong to an outer counter; its key tells which.
Shared<KeyedSeason> SeasonNames::getCurrentSubseasonDetail(const SeasonNamePath& names) const {
  return getSubseasonDetail(getCurrentSeasonAndSubseasons(names).value_or(SeasonKeyPath()));
}

Shared<KeyedSeason> SeasonNames::getLatestSubseasonDetail(const SeasonNamePath& names) const {
  return getSubseasonDetail(getLatestSeasonAndSubseasons(names).value_or(SeasonKeyPath()));
}

// `endFound` stays false because these counters are taken as the outermost, with no finished
// season around them.
Shared<KeyedSeason> SeasonNames::getPastSubseasonDetail(const SeasonNamePath& names) const {
  return getSubseasonDetail(getPastSeasonAndSubseasons(names).value_or(SeasonKeyPath()));
}

// The list can be shorter than `names`: it leaves out a current season that has not started and
// stops at an unknown name.
KeyedSeasons SeasonNames::getCurrentSeasonAndSubseasonDetails(const SeasonNamePath& names) const {
  return getSeasonAndSubseasonDetails(getCurrentSeasonAndSubseasons(names).value_or(SeasonKeyPath()));
}

KeyedSeasons SeasonNames::getLatestSeasonAndSubseasonDetails(const SeasonNamePath& names) const {
  return getSeasonAndSubseasonDetails(getLatestSeasonAndSubseasons(names).value_or(SeasonKeyPath()));
}

KeyedSeasons SeasonNames::getPastSeasonAndSubseasonDetails(const SeasonNamePath& names) const {
  return getSeasonAndSubseasonDetails(getPastSeasonAndSubseasons(names).value_or(SeasonKeyPath()));
}

SeasonKey SeasonCounter::seasonKey(std::string name, int32_t season) { return {std::move(name), season}; }

// Starts with an empty set rather than null, so lookups by name can be made at once and give 0,
// none or false.
void SeasonCounter::SetDefaults() { seasons = MakeShared<SeasonNames>(); }

}  // namespace tilehaven::model
