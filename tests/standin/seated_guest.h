// A guest at a table, who keeps a match record in step as the client does.
#pragma once

#include "model/match/match.h"
#include "model/match/match_player.h"
#include "model/match/response_match_action.h"
#include "model/match/table.h"
#include "model/messages/match_messages.h"
#include "standin/guest.h"
#include "standin/mode.h"

namespace tilehaven::test {

using Step = model::response::ResponseMatchAction;

class SeatedGuest : public Guest {
 public:
  explicit SeatedGuest(uint64_t seed = 1);
  SeatedGuest(const Guest& host, const std::string& token);

  // Sends a request that should start a match, and returns the reply's status.
  std::string Start(const model::RequestMessage& request);
  // Applies what has arrived, and returns the steps. The one that ends the match is applied too.
  std::vector<Shared<Step>> CatchUp();
  // Lets time pass until the guest is asked something or the match has ended.
  void WaitForPrompt();
  void WaitForEnd();

  model::MatchPlayer& Own() const { return *match->matchPlayers.At(match->matchPlayerSeats.At(playerID)); }
  model::PromptList Prompts() const;
  // Answers the first prompt with that action or meld criteria.
  void Choose(std::string_view name, Shared<model::Tile> discard = nullptr, model::TileList swaps = {});

  Shared<model::Match> match;
  Shared<model::Table> table;
  Shared<model::response::ResponseMatchEnd> end;
  std::vector<std::string> refusals;
};

}  // namespace tilehaven::test
