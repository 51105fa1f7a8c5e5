/*
 * Checks the three seats of a table: how server seats map to client seats, how a deal fills hands
 * and bonus rows, and how badges and payouts come and go. The dealing tests first give a seat its
 * tiles through DealTiles_Init or DealTiles_Continue, together with the fixture's shared counter.
 * FinishDealing then runs the closing routine on the seats and waits for that counter to reach
 * zero. Only after that are the rows compared, since tiles arrive over several frames.
 */
#include <numeric>

#include "cleared_table.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/label_3d.h"
#include "match/indicators/bonus_fan.h"
#include "model/match/match_player.h"

namespace tilehaven::match {
namespace {

using namespace engine;
using test::IsAt;
using test::TakeError;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Seats : public test::ClearedTable {
 protected:
  // Consecutive ids from 5 on, so 14 of them are 5 to 18. The tests use higher ids such as 69 or
  // 77 for bonus tiles, which keeps the two kinds from overlapping.
  static std::vector<int> PlainTiles(int count) {
    std::vector<int> ids(count);
    std::iota(ids.begin(), ids.end(), 5);
    return ids;
  }

  // The count has to equal the number of seats started here, because the wait ends only at zero. A
  // failed ASSERT leaves this helper but not the calling test.
  void FinishDealing(int seats) {
    counter->SetCount(seats);
    for (int seat = 0; seat < seats; ++seat) Seat(seat)->StartRoutine(Seat(seat)->DealTile_FinishIncomingList());
    ASSERT_TRUE(RunUntil([&] { return counter->Counter() == 0; }));
    RunSeconds(0.3);
  }

  Shared<ui::SpinLockCounter> counter = MakeShared<ui::SpinLockCounter>();
};

TEST_F(Seats, FollowTheLocalPlayerRoundTheTable) {
  const Handle<ParticipantManager> seats = ParticipantManager::Instance();
  // Client seats go round from server seat 1, giving 1, 2, 0. Wind 1 falls to server seat 2, and
  // the winds count on from there: seat 0 has 2 and seat 1 has 3.
  seats->SetupSeatInfo(1, 2);
  EXPECT_THAT((std::array{Seat(0)->ServerSeat, Seat(1)->ServerSeat, Seat(2)->ServerSeat}), ElementsAre(1, 2, 0));
  EXPECT_THAT((std::array{Seat(0)->Wind, Seat(1)->Wind, Seat(2)->Wind}), ElementsAre(3, 1, 2));
  EXPECT_EQ(seats->GetParticipantByServerSeat(0), Seat(2));
  EXPECT_FALSE(seats->GetParticipantByServerSeat(3));
  EXPECT_TRUE(TakeError("Cannot find participant with serverseat 3  and client seat"));

  // Seat 0 has wind 3 here: flower 3 and season 4 count for it, season 1 does not.
  const std::tuple<const char*, int, bool> forWest[] = {{"FLOWER", 3, true}, {"SEASON", 4, true}, {"SEASON", 1, false},
                                                        {"ANIMAL", 1, true}, {"HEAD", 2, true},   {"JOKER", 1, true},
                                                        {"WEST", 3, false},  {"", 4, false}};
  for (const auto& [suit, rank, counts] : forWest) EXPECT_EQ(Seat(0)->CheckForFan(suit, rank), counts) << suit << rank;
}

TEST_F(Seats, DealPutBonusTilesAsideAndSort) {
  std::vector<int> mine = PlainTiles(14);
  // The hand arrives as 18, 17, 16, 69, 15 down to 6, 70, 5, so both the sorting and the picking
  // out of bonus tiles have work to do.
  std::ranges::reverse(mine);
  mine.insert(mine.begin() + 3, 69);
  mine.insert(mine.begin() + 14, 70);
  Seat(0)->DealTiles_Init(mine, 14, counter);
  // Other players' hand tiles are known only as id 0; just their bonus tiles come with real ids.
  Seat(1)->DealTiles_Init({77, 81}, 13, counter);
  Seat(2)->DealTiles_Init({}, 13, counter);
  for (int seat = 0; seat < 3; ++seat) Seat(seat)->StartRoutine(Seat(seat)->DealTiles_FillHand());
  RunSeconds(1.5);
  FinishDealing(3);

  EXPECT_EQ(Seat(0)->HandRow->GetTileListIDs(), PlainTiles(14));
  EXPECT_THAT(Seat(0)->BonusRow->GetTileListIDs(), ElementsAre(69, 70));
  // Two bonus tiles make one fan, so the count is not simply the length of the row.
  EXPECT_EQ(Seat(0)->BonusFan->FanCount(), 1);
  EXPECT_EQ(Seat(1)->HandRow->GetTileListIDs(), std::vector(13, 0));
  EXPECT_THAT(Seat(1)->BonusRow->GetTileListIDs(), UnorderedElementsAre(77, 81));
  for (int seat = 0; seat < 3; ++seat) {
    ExpectSettled(Seat(seat)->HandRow);
    EXPECT_FALSE(Seat(seat)->WaitForDealingToFinish);
  }
}

TEST_F(Seats, GoOnDealingAfterATileSwap) {
  std::vector<int> mine = PlainTiles(13);
  mine.push_back(69);
  Lay(Seat(0)->HandRow, mine);
  Lay(Seat(1)->HandRow, std::vector(13, 0));
  Seat(0)->DealTiles_Continue({69}, PlainTiles(14), counter);
  // Of the 14 ids only 18 is not in the hand yet; it takes the place of the 69.
  EXPECT_THAT(Seat(0)->IncomingList, ElementsAre(18));
  Seat(1)->DealTiles_Continue({77, 73, 81}, {}, counter);
  FinishDealing(2);

  EXPECT_EQ(Seat(0)->HandRow->GetTileListIDs(), PlainTiles(14));
  EXPECT_EQ(Seat(1)->HandRow->GetTileListIDs(), std::vector(13, 0));
  EXPECT_THAT(Seat(1)->BonusRow->GetTileListIDs(), UnorderedElementsAre(77, 73, 81));
}

TEST_F(Seats, FinishADealThatDoesNotAddUp) {
  // Ids 5 to 20 for a hand of 14 leave 19 and 20 over. The counter must still reach zero, or the
  // table would wait forever.
  Seat(0)->DealTiles_Init(PlainTiles(16), 14, counter);
  FinishDealing(1);
  EXPECT_TRUE(TakeError("INCOMING LIST NOT DECREASING! IncomingListCount:2 IncomingList: [19,20]"));

  Seat(0)->Reset();
  Seat(0)->DealTiles_Init({5, 99, 6}, 14, counter);
  FinishDealing(1);
  EXPECT_TRUE(TakeError("OBOE ERROR"));
  EXPECT_TRUE(test::Logged("=== Fill Hand Exception Error 2: "));
  EXPECT_TRUE(TakeError("ClientSeat:0 WRONG NUMBER OF HAND TILES [2/14]"));

  // More bonus tiles than the hand can show.
  Lay(Seat(1)->HandRow, {0});
  Seat(1)->DealTiles_Continue(std::vector(16, 69), {}, counter);
  EXPECT_THAT(Seat(1)->HandRow->GetTileListIDs(), ElementsAre(69));
  // Each of the 16 bonus ids asks for a replacement, even though the hand had a single tile to
  // turn over.
  EXPECT_EQ(Seat(1)->IncomingList.size(), 16u);
  EXPECT_EQ(Seat(1)->IncomingList.back(), 0);
}

TEST_F(Seats, HideAMaskedPlayerUntilUnmasked) {
  const Handle<Participant> seat = Seat(1);
  const Shared<model::MatchPlayer> record = seat->FindMatchPlayer();
  record->matchPlayerRank = 203;
  const auto shown = [&] {
    RunFrames(3);
    return std::array{seat->GetRichText3D("Name")->Text(), seat->GetRichText3D("Rank")->Text(),
                      seat->Get<SpriteRenderer>("ProfilePic")->GetSprite()->Name()};
  };

  // The mask is set before the badge is filled, and the same record is used for both states, so
  // only the mask can account for the difference.
  seat->SetIsMasked(true);
  seat->SetBadge(record);
  EXPECT_THAT(shown(), ElementsAre(testing::Ne(record->matchPlayerName), "", "masked"));
  seat->Unmask(record);
  EXPECT_THAT(shown(), ElementsAre(record->matchPlayerName, "Silver III", testing::Ne("masked")));
}

TEST_F(Seats, ShowPayoutsAndDropBadgesWithoutLeavingAnythingOutOfPlace) {
  const SceneObject& badge = Seat(0)->PlayerBadge->Owner();
  const Vec3 home = badge.Position();
  // Also the index of the next child to be added, which is how the payout label is found below.
  const int children = Seat(0)->Owner().ChildCount();
  ParticipantManager::Instance()->AnimateFallingBadges(0);
  EXPECT_FLOAT_EQ(badge.Position().y, 350);
  RunSeconds(1.7);

  Seat(1)->PayPlayer(Seat(0), 500);
  Seat(0)->FlyingRewardBalanceChange(500);
  Seat(1)->FlyingRewardBalanceChange(-250);
  Seat(2)->FlyingRewardBalanceChange(-250);
  RunSeconds(0.5);
  EXPECT_EQ(Seat(0)->Owner().ChildAt(children).Get<Label3D>()->Text(), "+500");
  Screenshot("table_payout");
  RunSeconds(3.2);
  // The label must have removed itself by now, 3.7 seconds after the payout began.
  EXPECT_EQ(Seat(0)->Owner().ChildCount(), children);
  EXPECT_THAT(badge.Position(), IsAt(home));
}

}  // namespace
}  // namespace tilehaven::match
