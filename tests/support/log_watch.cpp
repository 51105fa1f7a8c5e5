/*
 * Collects what is logged during a test in one shared list, and fails the test at its end for each
 * error left unclaimed. The listener appends, the query functions scan under the mutex, and
 * TakeError marks errors as claimed. WatchLog has to be called before the tests run.
 */
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace tilehaven::test {
namespace {

struct Line {
  log::Level level;
  std::string text;
  bool claimed = false;

  bool Holds(std::string_view part) const { return text.find(part) != std::string::npos; }
};

std::mutex mutex;
std::vector<Line> lines;
std::vector<std::string> allowed;

class Watcher final : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    {
      const std::lock_guard lock(mutex);
      lines.clear();
      allowed.clear();
    }
    // Set for each test anew, which undoes any level that an earlier test chose.
    log::SetLevel(log::Level::Debug);
  }

  void OnTestEnd(const testing::TestInfo&) override {
    // TakeError locks the mutex itself, and a std::mutex must not be locked twice by one thread,
    // so the lock comes after this loop.
    for (const std::string& text : allowed) (void)TakeError(text);
    const std::lock_guard lock(mutex);
    for (const Line& line : lines) {
      if (line.level == log::Level::Error && !line.claimed) ADD_FAILURE() << "Unexpected error: " << line.text;
    }
  }

  static void Record(log::Level level, std::string_view text) {
    static const bool echo = std::getenv("TILEHAVEN_TEST_LOG") != nullptr;
    const std::lock_guard lock(mutex);
    lines.push_back({level, std::string(text)});
    if (echo) std::puts(lines.back().text.c_str());
  }

  log::Listener listener{Record};
};

}  // namespace

bool Logged(std::string_view text) { return CountLogged(text) > 0; }

bool Logged(log::Level level, std::string_view text) {
  const std::lock_guard lock(mutex);
  return std::ranges::any_of(lines, [&](const Line& line) { return line.level == level && line.Holds(text); });
}

int CountLogged(std::string_view text) {
  const std::lock_guard lock(mutex);
  return static_cast<int>(std::ranges::count_if(lines, [&](const Line& line) { return line.Holds(text); }));
}

std::vector<std::string> LogLines() {
  const std::lock_guard lock(mutex);
  std::vector<std::string> texts;
  for (const Line& line : lines) texts.push_back(line.text);
  return texts;
}

bool TakeError(std::string_view text) {
  const std::lock_guard lock(mutex);
  bool found = false;
  for (Line& line : lines) {
    // Lines claimed before do not count, so a second call with the same text is false unless a new
    // error came.
    if (line.level == log::Level::Error && !line.claimed && line.Holds(text)) found = line.claimed = true;
  }
  return found;
}

void AllowErrors(std::string_view text) { allowed.emplace_back(text); }

// The list of listeners owns the watcher. End events reach listeners in reverse order, so an
// appended one can still fail the test before the default printer reports it.
void WatchLog() { testing::UnitTest::GetInstance()->listeners().Append(new Watcher); }

}  // namespace tilehaven::test
