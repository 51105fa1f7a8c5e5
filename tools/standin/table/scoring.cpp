#include "standin/table/scoring.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace tilehaven::standin {
namespace {

using model::ComboType;

struct Group {
  enum class Shape { Chow, Pong, Pair };

  int Size() const { return shape == Shape::Pair ? 2 : 3; }
  Suit SuitAt(int place) const { return shape == Shape::Chow ? first + place : first; }

  Shape shape;
  Suit first;
};

using Shape = Group::Shape;

// The groups of a seat's melds, and what else of the seat counts, which every arrangement of its hand shares.
struct Terms {
  explicit Terms(const Seat& seat) : wind(seat.wind), bonusFan(seat.BonusFan()) {
    for (const Meld& meld : seat.melds) {
      melds.push_back({meld.kind == MeldKind::CHOW ? Shape::Chow : Shape::Pong, meld.tiles.at(0).playsAs});
    }
  }

  model::Wind wind;
  int bonusFan;
  std::vector<Group> melds;
};

ComboType PongOf(Suit suit) {
  switch (suit) {
    case Suit::EAST:
      return ComboType::EASTPONG;
    case Suit::SOUTH:
      return ComboType::SOUTHPONG;
    case Suit::WEST:
      return ComboType::WESTPONG;
    case Suit::NORTH:
      return ComboType::NORTHPONG;
    case Suit::RED:
      return ComboType::REDPONG;
    case Suit::GREEN:
      return ComboType::GREENPONG;
    case Suit::WHITE:
      return ComboType::WHITEPONG;
    default:
      return ParseEnum<ComboType>(EnumName(suit) + "PONG");
  }
}

// Calls `add` with each combination that the hand's groups and the melds make, and its fan, which may be zero.
template <typename Add>
void Tally(const Terms& terms, const std::vector<Group>& hand, const std::vector<ComboType>& luck, Add&& add) {
  int chows = 0;
  int pongs = 0;
  int dots = 0;
  for (const auto* groups : {&hand, &terms.melds}) {
    for (const Group& group : *groups) {
      chows += group.shape == Shape::Chow;
      pongs += group.shape == Shape::Pong;
      dots += IsDot(group.first);
    }
  }
  add(ComboType::WINHAND, 1);
  add(ComboType::FLOWER, terms.bonusFan);
  if (dots == 0) add(ComboType::ALLHONORS, 10);
  if (dots == std::ssize(hand) + std::ssize(terms.melds)) add(ComboType::ALLPLAINS, 1);
  if (chows == 0) add(ComboType::ALLPONGS, 2);
  if (pongs == 0) add(ComboType::ALLCHOWS, 1);
  for (const auto* groups : {&hand, &terms.melds}) {
    for (const auto& [shape, suit] : *groups) {
      const bool counts = suit >= Suit::RED || suit == Suit::EAST + static_cast<int>(terms.wind);
      if (shape == Shape::Pong && counts) add(PongOf(suit), 1);
    }
  }
  for (const ComboType combo : luck) add(combo, 1);
}

Win Score(const Terms& terms, const std::vector<Group>& groups, const std::vector<ComboType>& luck) {
  Win win;
  Tally(terms, groups, luck, [&](ComboType combo, int fan) {
    if (fan == 0) return;
    win.combos[EnumName(combo)] += fan;
    win.fan += fan;
  });
  return win;
}

std::vector<LaidTile> LayOut(std::vector<Group> groups, Tiles hand) {
  const TileId winning = hand.back();
  std::ranges::stable_partition(groups, [](const Group& group) { return group.shape != Shape::Pair; });
  std::vector<LaidTile> tiles;
  for (const Group& group : groups) {
    for (int place = 0; place < group.Size(); ++place) {
      const Suit suit = group.SuitAt(place);
      const Tiles real = OfSuit(hand, suit);
      const TileId tile = real.empty() ? OfSuit(hand, Suit::JOKER).at(0) : real.front();
      std::erase(hand, tile);
      tiles.push_back({tile, suit, tile == winning});
    }
  }
  return tiles;
}

using Counts = std::array<int, HAND_SUITS>;

Counts CountsOf(const Tiles& hand) {
  Counts counts{};
  for (const TileId tile : hand) ++counts.at(static_cast<size_t>(SuitOf(tile)));
  return counts;
}

// Tries every group that the lowest remaining tile could belong to, and gives each arrangement of a hand of `tiles`
// into sets and a pair to `found` as it is found.
template <typename Found>
class Search {
 public:
  Search(int tiles, Found& found) : tiles(tiles), found(found) {}

  void Run(const Counts& counts) {
    if (tiles % 3 == 2) Continue(counts, false);
  }

 private:
  void Continue(const Counts& left, bool paired) {
    const int sets = tiles / 3;
    if (std::ssize(groups) == sets + 1) return found(std::as_const(groups));
    size_t lowest = 1;
    while (lowest < left.size() && left[lowest] == 0) ++lowest;
    // Jokers that are left to themselves are worth most as dragons.
    const Suit suit = lowest < left.size() ? static_cast<Suit>(lowest) : Suit::RED;
    if (!paired) Try(left, {Shape::Pair, suit}, true);
    if (std::ssize(groups) - paired == sets) return;
    Try(left, {Shape::Pong, suit}, paired);
    if (IsDot(suit)) Try(left, {Shape::Chow, std::min(suit, Suit::DOT7)}, paired);
  }

  void Try(Counts left, Group group, bool paired) {
    for (int place = 0; place < group.Size(); ++place) {
      int& real = left[static_cast<size_t>(group.SuitAt(place))];
      if (--(real > 0 ? real : left[0]) < 0) return;
    }
    groups.push_back(group);
    Continue(left, paired);
    groups.pop_back();
  }

  int tiles;
  Found& found;
  std::vector<Group> groups;
};

template <typename Found>
void Arrange(const Counts& counts, size_t tiles, Found&& found) {
  Search<std::remove_reference_t<Found>>(static_cast<int>(tiles), found).Run(counts);
}

// Whether there are jokers enough to make every family of tiles up to sets and the pair, where a family is a kind of
// honour, or dots with at most one empty number between them: no group holds tiles of two families. A family of one
// more than sets needs two jokers, or one as the pair; of two more, one, or none as the pair. Without enough, no
// arrangement can be found.
bool MayComplete(const Counts& counts) {
  int ones = 0;
  int twos = 0;
  const auto family = [&](int tiles) {
    ones += tiles % 3 == 1;
    twos += tiles % 3 == 2;
  };
  int run = 0;
  size_t last = 0;
  for (size_t dot = static_cast<size_t>(Suit::DOT1); dot <= static_cast<size_t>(Suit::DOT9); ++dot) {
    if (counts[dot] == 0) continue;
    if (run > 0 && dot - last > 2) family(std::exchange(run, 0));
    run += counts[dot];
    last = dot;
  }
  family(run);
  for (size_t honour = static_cast<size_t>(Suit::EAST); honour < counts.size(); ++honour) family(counts[honour]);
  const int pair = ones + twos > 0 ? 1 : 0;
  return 2 * ones + twos - pair <= counts[0];
}

// The most fan of any arrangement, as BestWin counts it without luck, if there is one; nothing is laid out. The
// seat's terms are read once an arrangement is found, as scoring it would.
std::optional<int> BestFan(const Seat& seat, std::optional<Terms>& terms, const Counts& counts, size_t tiles) {
  std::optional<int> best;
  Arrange(counts, tiles, [&](const std::vector<Group>& groups) {
    if (!terms) terms.emplace(seat);
    int fan = 0;
    Tally(*terms, groups, {}, [&](ComboType, int more) { fan += more; });
    if (!best || fan > *best) best = fan;
  });
  return best;
}

int Unseen(const MatchState& state, int seat, Suit suit) {
  size_t count = OfSuit(state.wall, suit).size();
  for (int other = 0; other < SEATS; ++other) {
    if (other != seat) count += OfSuit(state.seats.at(other).hand, suit).size();
  }
  return static_cast<int>(count);
}

}  // namespace

std::optional<Win> BestWin(const Seat& seat, const Tiles& hand, const std::vector<ComboType>& luck) {
  std::optional<Terms> terms;
  std::optional<Win> best;
  Arrange(CountsOf(hand), hand.size(), [&](const std::vector<Group>& groups) {
    if (!terms) terms.emplace(seat);
    Win win = Score(*terms, groups, luck);
    if (best && win.fan <= best->fan) return;
    win.tiles = LayOut(groups, hand);
    best = std::move(win);
  });
  return best;
}

// Only the fan of each wait matters here, so the hand is arranged by its counts and nothing is laid out.
Hints FindHints(const MatchState& state, int seat) {
  const Seat& holder = state.seats.at(seat);
  std::optional<Terms> terms;
  Hints hints;
  for (const TileId discard : holder.hand) {
    const std::string& name = EnumName(SuitOf(discard));
    if (IsJoker(discard) || hints.fanByDiscard.Contains(name)) continue;
    Tiles hand = holder.hand;
    std::erase(hand, discard);
    const Counts left = CountsOf(hand);
    hand.push_back(0);
    for (Suit suit = Suit::JOKER; suit < Suit::FLOWER; suit = suit + 1) {
      // Only its suit matters, but it must differ from the tiles in the hand.
      int number = 1;
      while (number <= 4 && Holds(hand, TileOf(suit, number))) ++number;
      if (number > 4) continue;
      hand.back() = TileOf(suit, number);
      Counts counts = left;
      ++counts.at(static_cast<size_t>(suit));
      const std::optional<int> fan = MayComplete(counts) ? BestFan(holder, terms, counts, hand.size()) : std::nullopt;
      // What a joker does not complete, nothing does.
      if (!fan && suit == Suit::JOKER) break;
      if (!fan) continue;
      hints.fanByDiscard[name][EnumName(suit)] = *fan;
      hints.unseen[EnumName(suit)] = Unseen(state, seat, suit);
    }
  }
  return hints;
}

}  // namespace tilehaven::standin
