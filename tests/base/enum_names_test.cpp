/*
 * Checks that ENUM_NAMES maps values to text and back by exact match.
 */
#include "base/enum_names.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace tilehaven {
namespace {

// Negative and with gaps, so values cannot serve as indexes.
enum class Relation { NONE = -1, RIVAL = 5, friend_ };
ENUM_NAMES(Relation, NONE, RIVAL, friend_);

TEST(EnumNames, MatchExactlyAndRefuseWhatIsNotDeclared) {
  EXPECT_THAT(EnumValues<Relation>(), testing::ElementsAre(Relation::NONE, Relation::RIVAL, Relation::friend_));
  // The underscore only avoids the keyword and is dropped from the name.
  EXPECT_EQ(EnumName(Relation::friend_), "friend");
  EXPECT_EQ(ParseEnum<Relation>("NONE"), Relation::NONE);
  EXPECT_EQ(TryParseEnum<Relation>("rival"), std::nullopt);
  EXPECT_THROW(ParseEnum<Relation>(""), Error);
  EXPECT_THROW(EnumName(Relation{0}), Error);
}

}  // namespace
}  // namespace tilehaven
