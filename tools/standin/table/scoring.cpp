#include "standin/table/scoring.h"

#include <algorithm>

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

Win Score(const Seat& seat, std::vector<Group> groups, const std::vector<ComboType>& luck) {
  for (const Meld& meld : seat.melds) {
    groups.push_back({meld.kind == MeldKind::CHOW ? Shape::Chow : Shape::Pong, meld.tiles.at(0).playsAs});
  }
  Win win;
  const auto add = [&](ComboType combo, int fan) {
    if (fan == 0) return;
    win.combos[EnumName(combo)] += fan;
    win.fan += fan;
  };
  const auto count = [&](Shape shape) { return std::ranges::count(groups, shape, &Group::shape); };
  const auto dots = std::ranges::count_if(groups, IsDot, &Group::first);

  add(ComboType::WINHAND, 1);
  add(ComboType::FLOWER, seat.BonusFan());
  if (dots == 0) add(ComboType::ALLHONORS, 10);
  if (dots == std::ssize(groups)) add(ComboType::ALLPLAINS, 1);
  if (count(Shape::Chow) == 0) add(ComboType::ALLPONGS, 2);
  if (count(Shape::Pong) == 0) add(ComboType::ALLCHOWS, 1);
  for (const auto& [shape, suit] : groups) {
    const bool counts = suit >= Suit::RED || suit == Suit::EAST + static_cast<int>(seat.wind);
    if (shape == Shape::Pong && counts) add(ParseEnum<ComboType>(EnumName(suit) + "PONG"), 1);
  }
  for (const ComboType combo : luck) add(combo, 1);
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

// Tries every group that the lowest remaining tile could belong to.
class Search {
 public:
  explicit Search(const Tiles& hand) : sets(static_cast<int>(hand.size()) / 3) {
    for (const TileId tile : hand) ++counts.at(static_cast<size_t>(SuitOf(tile)));
    if (hand.size() % 3 == 2) Continue(counts, false);
  }

  std::vector<std::vector<Group>> found;

 private:
  using Counts = std::array<int, HAND_SUITS>;

  void Continue(const Counts& left, bool paired) {
    if (std::ssize(groups) == sets + 1) return found.push_back(groups);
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

  int sets;
  Counts counts{};
  std::vector<Group> groups;
};

int Unseen(const MatchState& state, int seat, Suit suit) {
  size_t count = OfSuit(state.wall, suit).size();
  for (int other = 0; other < SEATS; ++other) {
    if (other != seat) count += OfSuit(state.seats.at(other).hand, suit).size();
  }
  return static_cast<int>(count);
}

}  // namespace

std::optional<Win> BestWin(const Seat& seat, const Tiles& hand, const std::vector<ComboType>& luck) {
  std::optional<Win> best;
  for (const Search search(hand); const std::vector<Group>& groups : search.found) {
    Win win = Score(seat, groups, luck);
    if (best && win.fan <= best->fan) continue;
    win.tiles = LayOut(groups, hand);
    best = std::move(win);
  }
  return best;
}

Hints FindHints(const MatchState& state, int seat) {
  const Seat& holder = state.seats.at(seat);
  Hints hints;
  for (const TileId discard : holder.hand) {
    const std::string& name = EnumName(SuitOf(discard));
    if (IsJoker(discard) || hints.fanByDiscard.Contains(name)) continue;
    Tiles hand = holder.hand;
    std::erase(hand, discard);
    hand.push_back(0);
    for (Suit suit = Suit::JOKER; suit < Suit::FLOWER; suit = suit + 1) {
      // Only its suit matters, but it must differ from the tiles in the hand.
      int number = 1;
      while (number <= 4 && Holds(hand, TileOf(suit, number))) ++number;
      if (number > 4) continue;
      hand.back() = TileOf(suit, number);
      const std::optional<Win> win = BestWin(holder, hand);
      // What a joker does not complete, nothing does.
      if (!win && suit == Suit::JOKER) break;
      if (!win) continue;
      hints.fanByDiscard[name][EnumName(suit)] = win->fan;
      hints.unseen[EnumName(suit)] = Unseen(state, seat, suit);
    }
  }
  return hints;
}

}  // namespace tilehaven::standin
