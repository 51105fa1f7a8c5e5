/*
 * Checks how numbered seasons, and subseasons nested inside them, are looked up by name. A null
 * entry is a season that is listed but not started, and an object is one that has started. Current
 * means the highest number listed, latest the last one started, and past the one before that, or
 * the latest itself when the current season hasn't started. Tests write the JSON for one counter
 * T, often with a counter S inside it, and compare the paths found as text.
 */
#include "model/config/season_counter.h"

#include <gtest/gtest.h>

#include "model/codec/json_util.h"

namespace tilehaven::model {
namespace {

Shared<SeasonNames> Seasons(const std::string& counterT) {
  return JsonUtil::FromJson<SeasonCounter>(R"({"seasons": {"T": )" + counterT + "}}")->seasons;
}

// A started season that holds the counter S.
std::string With(const std::string& counterS) { return R"({"subseasons": {"S": )" + counterS + "}}"; }

// Keeps two results apart: "none" is no path at all, and an empty text is a path without keys, as
// an unknown first name gives.
std::string Text(const std::optional<SeasonKeyPath>& path) {
  if (!path) return "none";
  std::string text;
  for (const SeasonKey& key : *path) text += (text.empty() ? "" : " ") + key.ToString();
  return text;
}

TEST(SeasonCounter, AlwaysHasSeasonOneAndKeepsItsSeasonsSorted) {
  // Season 1 is added as null, the keys are sorted, and the second "5" replaces the first. Season
  // 5 is therefore current but not started, so latest is 4 by counting down, although 4 has no
  // entry and no detail. U has no seasons to add to and reports 0.
  const auto counter =
      JsonUtil::FromJson<SeasonCounter>(R"({"seasons": {"T": {"5": {}, "2": null, "5": null}, "U": null}})");
  EXPECT_EQ(JsonUtil::ToJson(counter), R"({"_id":"com.qrv.common.model.config.SeasonCounter",)"
                                       R"("seasons":{"T":{"1":null,"2":null,"5":null},"U":null}})");
  EXPECT_EQ(counter->seasons->getCurrentSeason("T"), 5);
  EXPECT_EQ(counter->seasons->getLatestSeason("T"), 4);
  EXPECT_EQ(counter->seasons->getPastSeason("T"), 4);
  EXPECT_FALSE(counter->seasons->getPastSeasonDetail("T"));
  EXPECT_EQ(counter->seasons->getCurrentSeason("U"), 0);
  EXPECT_FALSE(counter->seasons->isSeasonCurrent("U", 0));
}

TEST(SeasonCounter, FindsTheCurrentLatestAndPastPaths) {
  // In the row where T:1 holds S:4 and T:2 holds S:1, no S comes before S:1, so the past path
  // steps back to T:1 and takes its last S, giving "T:1 S:4". Where T:3 is null, the current path
  // is "none" because S can't be looked up inside a season that hasn't started.
  const struct {
    std::string counter;
    SeasonNamePath names;
    const char *current, *latest, *past;
  } cases[] = {
      {"{}", {"T"}, "T:1", "none", "none"},
      {"{}", {"X", "S"}, "", "", ""},
      {"{}", {}, "", "", ""},
      {R"({"2": null})", {"T"}, "T:2", "T:1", "T:1"},
      {R"({"2": {}})", {"T", "S"}, "none", "none", "none"},
      {R"({"2": )" + With("{}") + "}", {"T", "X"}, "T:2", "T:2", "T:2"},
      {R"({"2": )" + With(R"({"3": {}})") + "}", {"T", "S"}, "T:2 S:3", "T:2 S:3", "T:2 S:2"},
      {R"({"3": null, "2": )" + With(R"({"3": null})") + "}", {"T", "S"}, "none", "T:2 S:2", "T:2 S:2"},
      {R"({"3": null, "2": )" + With(R"({"3": {}})") + "}", {"T", "S"}, "none", "T:2 S:3", "T:2 S:3"},
      {R"({"1": )" + With(R"({"4": {}})") + R"(, "2": )" + With(R"({"1": {}})") + "}",
       {"T", "S"},
       "T:2 S:1",
       "T:2 S:1",
       "T:1 S:4"},
      {R"({"1": )" + With(R"({"4": {}})") + R"(, "3": null, "2": )" + With("{}") + "}",
       {"T", "S"},
       "none",
       "none",
       "none"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.counter);
    const auto seasons = Seasons(each.counter);
    EXPECT_EQ(Text(seasons->getCurrentSeasonAndSubseasons(each.names)), each.current);
    EXPECT_EQ(Text(seasons->getLatestSeasonAndSubseasons(each.names)), each.latest);
    EXPECT_EQ(Text(seasons->getPastSeasonAndSubseasons(each.names)), each.past);
  }
}

TEST(SeasonCounter, WalksAKeyPath) {
  // S:1 has started and S:2 is only listed, so S:2 is already the current subseason while S:1 is
  // still the latest.
  const auto seasons = Seasons(R"({"2": )" + With(R"({"1": {"seasonData": "day one"}, "2": null})") + "}");
  const SeasonKeyPath started{{"T", 2}, {"S", 1}};
  const SeasonKeyPath coming{{"T", 2}, {"S", 2}};
  EXPECT_TRUE(seasons->areSeasonAndSubseasonsStarted(started));
  EXPECT_FALSE(seasons->areSeasonAndSubseasonsCurrent(started));
  EXPECT_FALSE(seasons->areSeasonAndSubseasonsStarted(coming));
  EXPECT_TRUE(seasons->areSeasonAndSubseasonsCurrent(coming));
  EXPECT_FALSE(seasons->areSeasonAndSubseasonsStarted({}));

  EXPECT_EQ(seasons->getLatestSubseasonDetail({"T", "S"})->item2->seasonData, "day one");
  EXPECT_EQ(seasons->getCurrentSubseasonDetail({"T", "S"})->item1, coming.back());
  // The key is found but its detail is null; below, T:1 hasn't started, so nothing under it can be
  // found.
  EXPECT_FALSE(seasons->getSubseasonDetail(coming)->item2);
  EXPECT_FALSE(seasons->getSubseasonDetail({{"T", 1}, {"S", 1}}));
  EXPECT_EQ(seasons->getSeasonAndSubseasonDetails(started).size(), 2u);
  // Only details that exist are returned: T:2 has one and S:2 doesn't.
  EXPECT_EQ(seasons->getSeasonAndSubseasonDetails(coming).size(), 1u);

  EXPECT_EQ(seasons->getSubseasonNames({}), seasons);
  EXPECT_EQ(seasons->getSubseasonNames({{"T", 2}})->getCurrentSeason("S"), 2);
  EXPECT_FALSE(seasons->getSubseasonNames(started));
  EXPECT_EQ(Text(seasons->getCurrentSeasonDetail("T")->getPastSubseasons({"S"})), "S:1");
}

}  // namespace
}  // namespace tilehaven::model
