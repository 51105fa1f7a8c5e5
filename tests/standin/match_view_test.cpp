#include "standin/table/match_view.h"

#include <gtest/gtest.h>

#include "model/codec/json_util.h"
#include "model/match/match.h"

namespace tilehaven::test {
namespace {

using model::JsonUtil;
using model::MeldCriteria;
using standin::Meld;

// A meld that lies as it did shares its record; one that has changed in any way gets a record of its own.
TEST(StandinMatchView, AMeldKeepsItsRecordOnlyWhileItLiesAsItDid) {
  const Meld pong{
      .kind = MeldCriteria::PONG, .index = 1, .tiles = {{.id = 5}, {.id = 6}, {.id = 7, .highlighted = true}}};
  Meld kong = pong;
  kong.kind = MeldCriteria::KONG;
  kong.tiles.push_back({.id = 8});
  Meld unlit = pong;
  unlit.tiles.back().highlighted = false;
  Meld moved = pong;
  moved.index = 2;

  standin::MeldRecords melds;
  const Shared<model::MatchMeld> first = melds.Of(pong);
  for (const Meld& changed : {kong, unlit, moved}) {
    const Shared<model::MatchMeld> record = melds.Of(changed);
    EXPECT_NE(record.Get(), first.Get());
    EXPECT_EQ(JsonUtil::ToJson(*record), JsonUtil::ToJson(*standin::Record(changed)));
  }
  EXPECT_EQ(melds.Of(pong).Get(), first.Get());
  EXPECT_EQ(JsonUtil::ToJson(*first), JsonUtil::ToJson(*standin::Record(pong)));
}

}  // namespace
}  // namespace tilehaven::test
