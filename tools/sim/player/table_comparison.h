// Compares what the table shows with the server's own state, past the client's record and its checks.
#pragma once

#include <string>
#include <vector>

#include "model/fwd.h"

namespace tilehaven::sim {

class Person;

// Whether the table has shown every step of that match and has nothing else under way, so that the two must agree.
bool TableHasCaughtUp(const model::Match& serverView);

// A line for each row or counter that differs. `serverView` is the match as the local seat may see it.
std::vector<std::string> TableDifferences(const model::Match& serverView);

// The same for the winnings on the result screen that is on show, once its numbers have stopped rolling.
std::vector<std::string> ResultDifferences(const Person& person, const model::Match& serverView);

}  // namespace tilehaven::sim
