/*
 * Plays a guest's side of a match: requests go out with Emit, replies and steps come back through
 * Take, and each successful step is applied to the local record from which prompts are read. A
 * match must be in place, normally from Start, before prompts are read or answered. Refusals met
 * while catching up are collected for the caller and do not stop the loop.
 */
#include "standin/seated_guest.h"

#include "model/codec/json_util.h"
#include "model/match/request_match_action.h"

namespace tilehaven::test {

using namespace model::response;

SeatedGuest::SeatedGuest(uint64_t seed) : Guest({.seed = seed}) { LogInOverSocket(); }

SeatedGuest::SeatedGuest(const Guest& host, const std::string& token) : Guest(host, token) { LogInOverSocket(); }

std::string SeatedGuest::Start(const model::RequestMessage& request) {
  Emit(request);
  const auto reply = Take().As<ResponseJoinTable>();
  if (reply->IsResponseSuccess()) {
    match = reply->responseMatch;
    table = reply->responseTable;
    end = nullptr;
  }
  return reply->responseStatus.value();
}

std::vector<Shared<Step>> SeatedGuest::CatchUp() {
  std::vector<Shared<Step>> steps;
  while (const Response response = Take()) {
    if (!response->IsResponseSuccess()) {
      refusals.push_back(response->responseStatus.value());
      continue;
    }
    // The ending message wraps its last step, so that step is unwrapped and applied like the
    // others. A set end lasts until the next successful Start.
    end = response.As<ResponseMatchEnd>();
    steps.push_back(end ? end->responseMatchAction : response.As<Step>());
    // A copy, because the match takes the step's tiles for its own and later changes them.
    match->UpdateMatch(model::JsonUtil::CloneObject(steps.back()));
  }
  return steps;
}

void SeatedGuest::WaitForPrompt() {
  // The comma runs CatchUp before each test, so end and the prompts are both fresh when they are
  // read.
  for (int second = 0; CatchUp(), !end && Prompts().empty(); ++second) {
    if (second == 600) throw Error("The guest is never asked");
    Wait(1);
  }
}

void SeatedGuest::WaitForEnd() {
  Wait(3600);
  CatchUp();
}

model::PromptList SeatedGuest::Prompts() const {
  const auto& lists = Own().matchPlayerActionPrompts;
  return lists.empty() ? model::PromptList() : lists.begin()->second;
}

void SeatedGuest::Choose(std::string_view name, Shared<model::Tile> discard, model::TileList swaps) {
  for (const auto& prompt : Prompts()) {
    if (prompt->promptAction != name && prompt->promptMeldCriteria != name) continue;
    return Emit(model::request::RequestMatchAction(match->_id, prompt->promptID, discard, std::move(swaps)));
  }
  throw Error("No prompt for " + std::string(name));
}

}  // namespace tilehaven::test
