// The screens of a match's end lie with the match screens, which stand on the table. So the table asks for them by
// the names under which content knows their classes, as a graph does, and runs the two result screens through these.
#pragma once

#include <string_view>

#include "base/handle.h"
#include "base/shared.h"
#include "engine/routines/routine.h"
#include "model/fwd.h"

namespace tilehaven {
class ClassInfo;
}  // namespace tilehaven

namespace tilehaven::engine {
class Component;
}

namespace tilehaven::match {

class WinResults {
 public:
  static constexpr std::string_view CLASS_NAME = "ResultsScreen";

  // Activate the object first. Next and previous count from the winner.
  virtual engine::Routine MatchEnded_Animation(Shared<model::MatchActionPrompt> winningPrompt,
                                               Shared<model::Tile> winningTile, Shared<model::MatchPlayer> winnerPlayer,
                                               Shared<model::MatchPlayer> nextPlayer,
                                               Shared<model::MatchPlayer> previousPlayer, int kongMultiplier,
                                               Shared<model::Lobby> lobby) = 0;

 protected:
  ~WinResults() = default;
};

class DrawResults {
 public:
  static constexpr std::string_view CLASS_NAME = "DrawScreen";

  // Activate the object first.
  virtual engine::Routine MatchEnded_Animation(Shared<model::MatchPlayer> myself, Shared<model::MatchPlayer> nextPlayer,
                                               Shared<model::MatchPlayer> previousPlayer, int kongMultiplier,
                                               Shared<model::Lobby> lobby) = 0;

 protected:
  ~DrawResults() = default;
};

// The scene's component, inactive ones too, of the class that content knows by that name. Empty when there is none.
Handle<engine::Component> FindByClassName(std::string_view className);

// A class declared findable, whose every instance notes itself while it exists (in its constructor and destructor), is
// looked for among those: the table asks for the revive prompt at every bloodbath step and for the result screens at
// every start, and the scene need be walked only when two of them are in it.
void DeclareFindable(const ClassInfo& findable);
void NoteFindable(engine::Component& component, bool exists);

inline constexpr std::string_view REVIVE_PROMPT_CLASS_NAME =
    "Nimbra.Tilehaven.UI.BloodBathRevivePromptScreenController";

}  // namespace tilehaven::match
