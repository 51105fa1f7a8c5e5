// The server's own state of a match. It shares no logic with the client's record, so that each can check the other.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "model/match/match_player_score.h"
#include "model/match/response_match_action.h"
#include "standin/table/tiles.h"

namespace tilehaven::standin {

inline constexpr int SEATS = 3;
inline constexpr int NOBODY = -1;

using Action = model::MatchAction;
using MeldKind = model::MeldCriteria;
using Step = model::response::ResponseMatchAction;

struct LaidTile {
  TileId id = 0;
  Suit playsAs{};
  bool highlighted = false;  // It was claimed, or it won.

  bool operator==(const LaidTile&) const = default;
};

struct Meld {
  MeldKind kind{};
  int index = NOBODY;
  std::vector<LaidTile> tiles;

  bool operator==(const Meld&) const = default;
};

// One thing that a seat may do.
struct Offer {
  Action action{};
  model::MeldPriority priority{};
  Meld meld;  // As it would lie afterwards.
  Shared<model::MatchActionPrompt> prompt;

  bool IsWin() const;
  // Not a choice: it says that a complete hand has too few fan.
  bool IsNotice() const;
};

enum class Phase { Swap, FlyBack, OwnMeld, Discard, Claim, Revive, Over };

struct Hints {
  OrderedMap<std::string, model::SuitCounts> fanByDiscard;
  model::SuitCounts unseen;
};

// The offers that a seat has yet to choose from. Running out of time takes the last one.
struct Question {
  std::vector<Offer> offers;
  Hints hints;
  TimeSpan countdown;
  // When the table will have shown what came before. The step that asks sets it.
  std::optional<DateTime> opens;

  DateTime Due() const { return opens.value() + countdown; }
};

struct Seat {
  // A bloodbath winner's hand is fixed: the server plays it on.
  bool IsAutomatic() const { return !winningTiles.empty(); }
  int BonusFan() const;

  model::Wind wind{};
  bool bot = false;
  Tiles dealt;
  Tiles hand;  // The newest tile is last.
  Tiles bonus;
  Tiles discards;
  Tiles faded;  // The discards that were claimed or won with.
  std::vector<Meld> melds;
  std::optional<Question> question;
  bool timedOut = false;
  model::MatchPlayerScore score;

  int swaps = 0;
  Tiles swappedOut;
  Tiles swappedIn;

  int blood = 0;
  int revives = 0;
  bool resigned = false;
  Tiles winningTiles;
  model::PromptList wins;
};

struct MatchState {
  // The seats that have not resigned, in turn order after the given one and without it.
  std::vector<int> Others(int seat) const;
  // The tile that the next draw ends on, past any bonus tiles.
  std::optional<TileId> NextHandTile() const;

  Phase phase = Phase::Swap;
  Tiles wall;  // The top is first.
  std::array<Seat, SEATS> seats;
  int multiplier = 1;
  std::vector<Shared<model::MatchKong>> kongs;
  std::vector<Shared<Step>> steps;  // With nothing hidden.
  Shared<model::MatchActionPrompt> win;
  std::optional<DateTime> endDate;
};

}  // namespace tilehaven::standin
