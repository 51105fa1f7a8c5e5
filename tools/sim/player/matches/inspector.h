// Watches a sitting from the server's side, a few times a second, and keeps the tally: whether the table and the result
// show what the server has, whether the player has been left waiting for too long, and what errors were logged.
#pragma once

#include <optional>
#include <string>

#include "base/handle.h"
#include "base/log.h"
#include "sim/player/matches/simulation.h"
#include "standin/in_process_server.h"

namespace tilehaven::match {
class GameNetwork;
}

namespace tilehaven::sim {

class Game;
class Saboteur;

class Inspector final : public Tracked {
 public:
  Inspector(Game& game, Saboteur& saboteur, const SimulationOptions& options);
  ~Inspector();

  bool IsDone() const { return done; }
  bool HasCheckedResult() const { return resultChecked; }
  // Since the table last showed a prompt, the server has asked one that the table could have shown.
  bool HasMissedAPrompt() const { return missedPrompt; }
  Tally Conclude();

 private:
  void OnFrame();
  standin::Fate OnMessage(const standin::Message& message);
  void OnLog(log::Level level, std::string_view text);

  void FollowMatch(const model::Match& view);
  void CheckTable(const model::Match& view);
  void CheckResult(const model::Match& view, bool atResult);
  void CheckPatience(bool atEase);
  // The table asks what the server asks, or keeps up with a match in which the player has nothing to do.
  bool IsInPlay(const model::Match& view);
  bool IsCatchingUp(const match::GameNetwork& driver, const model::Match& view) const;
  void NoteProgress(const Handle<match::GameNetwork>& driver);
  void NoteAnswer(const std::string& promptID);
  bool IsExpected(std::string_view error) const;
  bool IsVaried() const;
  bool IsRefusing() const;
  void Fail(int& count, std::string_view what);

  Game& game;
  standin::InProcessServer& link;
  Saboteur& saboteur;
  const SimulationOptions options;
  Tally tally;
  bool done = false;

  double nextGlance = 0;
  double lastAtEase = 0;
  bool wasAnimating = false;

  // Of the server's latest match.
  std::string matchID;
  double matchStart = 0;
  std::string shownPrompts;
  // When the table last began a step or the end, and how far it had got.
  double lastProgress = 0;
  size_t shownSteps = 0;
  bool shownEnd = false;
  // The server has asked something since the table last showed a prompt.
  bool missedPrompt = false;
  // What the server asks of the player, since when, when that was last looked at, and what it asked when the table
  // missed it.
  std::string askedPrompts;
  double askedSince = 0;
  double askedSeen = 0;
  std::string missedPrompts;
  double missedSince = 0;
  bool mismatched = false;
  bool resultChecked = false;
  std::optional<double> resultSince;
  std::optional<double> behindSince;
  // The last step that was lost on a live connection, until the table has it.
  int lostStep = 0;
  // When the table was last seen to be right. After a fault it may throw a tile that the server never accepts.
  double lastVerified = 0;
  // The changes of meaning that the variation has made in matches' records, the match of the last, and when.
  int meaningfulSeen = 0;
  std::string variedMatch;
  double lastMeaningful = 0;
  // Resynchronisations that no change of meaning came shortly before.
  int unexplainedResyncs = 0;
  // When the server last varied a match's records.
  double lastMatchVariation = -1e9;
  // A section of a configuration has been left out, or the meaning of another record outside a match has changed.
  bool configVaried = false;

  log::Listener listener;
};

}  // namespace tilehaven::sim
