/*
 * Checks how long run-wide services and per-run values live. Destructors write to a shared list,
 * so the order in which services end can be read back from it.
 */
#include "base/run_state.h"

#include <gmock/gmock.h>

namespace tilehaven {
namespace {

struct Journal {
  std::vector<std::string>* lines;
};

// Uses an older service as it ends.
struct Writer {
  explicit Writer(std::string name) : name(std::move(name)) {}
  ~Writer() { Use<Journal>().lines->push_back(name); }
  std::string name;
};

TEST(RunState, ServicesEndNewestFirstAndAReplacedOneLastsUntilThen) {
  std::vector<std::string> lines;
  Provide<Journal>(std::make_shared<Journal>(&lines));
  Provide<Writer>(std::make_shared<Writer>("first"));
  Provide<Writer>(std::make_shared<Writer>("second"));
  EXPECT_EQ(Use<Writer>().name, "second");
  // Had the replacement destroyed the older writer, "first" would be here already.
  EXPECT_THAT(lines, testing::IsEmpty());

  ResetRunState();
  // Both writers look up the journal in their destructors, so it has to outlive them.
  EXPECT_THAT(lines, testing::ElementsAre("second", "first"));
  EXPECT_EQ(TryUse<Writer>(), nullptr);
  EXPECT_THROW(Use<Journal>(), MissingValue);
}

TEST(RunState, EachRunHasItsOwnState) {
  struct Score {
    int points = 0;
  };
  PerRun<Score>().points = 3;
  EXPECT_EQ(PerRun<Score>().points, 3);
  ResetRunState();
  EXPECT_EQ(PerRun<Score>().points, 0);
  ResetRunState();
}

}  // namespace
}  // namespace tilehaven
