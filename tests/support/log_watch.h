// What the running test has logged. An error line that the test has not claimed with TakeError fails it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"

namespace tilehaven::test {

// Whether a line holds the text, at any level or at the given one.
bool Logged(std::string_view text);
bool Logged(log::Level level, std::string_view text);
int CountLogged(std::string_view text);
std::vector<std::string> LogLines();

// Claims every error line so far that holds the text, and tells whether there was one.
[[nodiscard]] bool TakeError(std::string_view text);
// Claims such lines for the rest of the test, for errors that may or may not come.
void AllowErrors(std::string_view text);

// Called once by main. With TILEHAVEN_TEST_LOG set in the environment, lines are also printed.
void WatchLog();

}  // namespace tilehaven::test
