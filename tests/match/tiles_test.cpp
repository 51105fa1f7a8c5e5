/*
 * Exercises tiles, the rows that hold them and the melds built from a hand. Tests lay tiles by id,
 * start a flight or a meld, and let simulated time run before they check places, since a row is
 * settled only when its movements have ended. Lists from ServerTiles play the part of what the
 * server names, and a meld has to match them with the tiles that a seat really holds. Where the
 * two disagree, the test expects a logged error and a meld made of what could be found.
 */
#include <array>
#include <bit>

#include "cleared_table.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "match/input/discard_tile_handler.h"

namespace tilehaven::match {
namespace {

using namespace engine;
using test::IsAt;
using test::TakeError;
using testing::ElementsAre;
using testing::IsEmpty;
using TableTiles = test::ClearedTable;
using TileRows = test::ClearedTable;

TEST_F(TableTiles, AreKnownByTheirIds) {
  const Tiles tiles = Lay(Seat(0)->HandRow, {2, 58, 71});
  EXPECT_EQ(TileList::PrintToString(tiles), "JOKER2 RED2 FLOWER3 ");
  EXPECT_EQ(tiles[1]->Face->GetSprite()->Name(), "red");
  // The suit leads to its first copy: 58 was printed as RED2 above, and RED gives 57. Case counts
  // here, although the sprite's name is in lower case.
  EXPECT_EQ(TileManager::GetTileDataWithSuit("RED")->TileID, 57);
  EXPECT_FALSE(TileManager::GetTileDataWithSuit("red"));
  // The flag stored with the data and the test made on the bare id must agree for each id.
  for (int id = 0; id < TileManager::TILE_IDS; ++id) {
    EXPECT_EQ(TileManager::GetTileData(id)->IsBonusTile, TileList::IsBonusTile(id)) << id;
  }

  // Only a table tile that is a joker stands for others.
  EXPECT_TRUE(TileList::ContainsTile(*tiles[0], ServerTiles({9})));
  EXPECT_FALSE(TileList::ContainsTile(*tiles[0], ServerTiles({})));
  EXPECT_FALSE(TileList::ContainsTile(*ServerTiles({9})[0], tiles));
  // Order does not matter to the check, but ids and number do: 57 in place of 58 fails although
  // both are RED, and so does a second 58.
  EXPECT_TRUE(TileManagerVerification::VerifyList(ServerTiles({71, 2, 58}), tiles));
  EXPECT_FALSE(TileManagerVerification::VerifyList(ServerTiles({71, 2, 57}), tiles));
  EXPECT_FALSE(TileManagerVerification::VerifyList(ServerTiles({71, 2, 58, 58}), tiles));

  for (const int id : {-1, 85}) {
    EXPECT_THROW(Lay(Seat(0)->HandRow, {id}), Error);
    EXPECT_TRUE(TakeError("OBOE ERROR"));
  }
  // Neither refused id may leave anything behind in the row.
  EXPECT_EQ(Seat(0)->HandRow->TileList, tiles);
}

TEST_F(TableTiles, KeepTheirBackingWhenGreyedAndComeBackFromThePoolAsNew) {
  Driver()->match = nullptr;
  const Handle<Tile> tile = Lay(Seat(1)->HandRow, {9})[0];
  const Shared<Texture> plain = tile->MeshRenderer->MainTexture();
  const Shared<Texture> blue = catalog.LoadNow<Sprite>("art/table/tile_backing_blue");
  // A backing other than the plain one goes on first, so that the grey material has to carry it
  // over and the pool has to undo it.
  tile->MeshRenderer->SetMainTexture(blue);
  tile->SetGreyed(true);
  EXPECT_EQ(tile->MeshRenderer->GetMaterial(), TileManager::Instance()->TileMaterialGrey);
  EXPECT_EQ(tile->MeshRenderer->MainTexture(), blue);

  // The seat is reset three frames after the offset is applied. The same tile is then laid in
  // another row, where it must settle with nothing left of the push.
  Participant::ApplyUniformLocalOffset(true, Seat(1)->HandRow, 0.5f, -12);
  RunFrames(3);
  Seat(1)->Reset();
  EXPECT_FALSE(tile->Owner().IsActive());
  // The pool must hand out the very tile that was just returned, or the checks below would say
  // nothing about reuse.
  ASSERT_EQ(Lay(Seat(1)->DiscardRow, {10})[0], tile);
  RunSeconds(0.6);
  EXPECT_FALSE(tile->Greyed());
  EXPECT_EQ(tile->MeshRenderer->MainTexture(), plain);
  ExpectSettled(Seat(1)->DiscardRow);
}

TEST_F(TableTiles, ComeToRestAfterABangEvenIfOneIsMovedMeanwhile) {
  const Tiles tiles = Lay(Seat(0)->DiscardRow, {5, 6, 7});
  TileManager::Instance()->BangTable(tiles[0]->Owner().Position());
  RunSeconds(0.15);
  EXPECT_GT(tiles[0]->Mesh->Position().y, 20);
  // The third tile leaves for another row while it is still up from the bang, so two movements
  // meet on it, and both rows must still come to rest.
  tiles[2]->FlyTo(Seat(0)->BonusRow, 0.2f, Ease::Linear, 0, true);
  RunSeconds(1.2);
  ExpectSettled(Seat(0)->DiscardRow);
  ExpectSettled(Seat(0)->BonusRow);
}

// The shadow lies flat under the body, turned with the tile about the vertical, and cast along the row.
void ExpectShadowUnder(const Tile& tile) {
  const Vec3 body = tile.Mesh->Position();
  // A tile without a parent row has no direction to cast along, so its shadow stays straight
  // below.
  const Vec3 along = tile.Parent ? tile.Parent->Forward : Vec3(0);
  const Vec3 flat{-90, tile.Owner().Euler().y, 0};
  // Two axes are compared, because one alone would not show a turn about itself.
  EXPECT_LT(glm::distance(tile.Shadow->Rotation() * FORWARD, FromEuler(flat) * FORWARD), 1e-3f);
  EXPECT_LT(glm::distance(tile.Shadow->Rotation() * RIGHT, FromEuler(flat) * RIGHT), 1e-3f);
  // A body at height 10 casts its shadow 10.5 along the row's forward direction, and the shadow
  // lies at height 0.5.
  EXPECT_THAT(tile.Shadow->Position(), IsAt(Vec3(body.x, 0, body.z) + along * (body.y + 0.5f) + UP * 0.5f));
}

// Bit for bit as the shadow's rotation set from the tile's angles, which it keeps from one step to the next.
void ExpectShadowTurnedExactly(const Tile& tile) {
  using Bits = std::array<uint32_t, 4>;
  // Read before the next line, which overwrites it: the reference is made by setting the same
  // shadow's world rotation, so both pass through the same parent. Comparing bits also tells 0
  // from -0, which an ordinary comparison does not.
  const Quat turned = tile.Shadow->LocalRotation();
  tile.Shadow->SetRotation(FromEuler({-90, tile.Owner().Euler().y, 0}));
  EXPECT_EQ(std::bit_cast<Bits>(tile.Shadow->LocalRotation()), std::bit_cast<Bits>(turned));
}

TEST_F(TableTiles, TakeTheirShadowAlongAsTheyFlyAndTurnToAnotherSeat) {
  const Handle<Tile> tile = Lay(Seat(0)->HandRow, {9})[0];
  ExpectShadowUnder(*tile);
  const float yaw = tile->Owner().Euler().y;
  tile->FlyTo(Seat(1)->DiscardRow, 0.3f, Ease::InQuad, 0, false);
  for (int frame = 0; frame < 40; ++frame) {
    RunFrames(1);
    SCOPED_TRACE(frame);
    EXPECT_LT(glm::distance(tile->Shadow->Rotation() * RIGHT, FromEuler({-90, tile->Owner().Euler().y, 0}) * RIGHT),
              1e-3f);
    // Placed from exactly the point that the body's matrix gives, whatever moved after it in the frame.
    tile->UpdateShadow();
    // Kept before the expected point is written to the same shadow. Both are then local positions
    // under the same parent, and can be compared exactly rather than within a tolerance.
    const Vec3 placed = tile->Shadow->LocalPosition();
    const Vec3 body = tile->Mesh->Position();
    const Vec3 cast = body + (tile->Parent ? tile->Parent->Forward : Vec3(0)) * (body.y + 0.5f);
    tile->Shadow->SetPosition({cast.x, 0.5f, cast.z});
    EXPECT_EQ(tile->Shadow->LocalPosition(), placed);
    ExpectShadowTurnedExactly(*tile);
  }
  ExpectSettled(Seat(1)->DiscardRow);
  // Guards the loop above: had the tile not really turned, a shadow that never turned would have
  // passed as well.
  EXPECT_GT(std::abs(tile->Owner().Euler().y - yaw), 45);
  ExpectShadowUnder(*tile);

  // A push of the body alone moves the shadow without a turn.
  Seat(1)->DiscardRow->TileList.front()->RaiseTile(false, 10);
  tile->UpdateShadow();
  ExpectShadowUnder(*tile);

  // Lying, standing, looking straight up or down and all but; then with the shadow turned by someone else.
  for (const Vec3 euler : {Vec3(90, 30, 0), Vec3(-90, 200, 10), Vec3(0, 0, 0), Vec3(45, 123.4f, 7), Vec3(89.99f, 5, 0),
                           Vec3(89.9941f, 5, 0), Vec3(89.9942f, 5, 0), Vec3(89.99426f, 5, 0), Vec3(89.99428f, 5, 0),
                           Vec3(89.9944f, 5, 0), Vec3(-89.9943f, 5, 0)}) {
    SCOPED_TRACE(testing::PrintToString(euler));
    // Near a pitch of 90 degrees yaw and roll turn about the same axis, so the yaw read back may
    // differ from the one set here. The expectation therefore reads the tile's angles back too,
    // instead of using the ones in this list.
    tile->Owner().SetEuler(euler);
    tile->UpdateShadow();
    ExpectShadowTurnedExactly(*tile);
  }
  // The tile itself has not turned since the last update, so an update that watched nothing but
  // the tile's angles would leave this rotation in place.
  tile->Shadow->SetLocalEuler({0, 45, 0});
  tile->UpdateShadow();
  ExpectShadowTurnedExactly(*tile);

  // Under another parent, as a skin's effect lays it for a while, and back under the tile, each keeping the rotation
  // it had there: the turn is set again for the parent it has.
  tile->Owner().SetEuler({10, 40, 0});
  tile->UpdateShadow();
  tile->Shadow->SetParent(tile->Owner().Parent(), Keep::Local);
  tile->UpdateShadow();
  ExpectShadowTurnedExactly(*tile);
  tile->Shadow->SetParent(tile->Owner(), Keep::Local);
  tile->UpdateShadow();
  ExpectShadowTurnedExactly(*tile);
}

TEST_F(TileRows, WrapShrinkAndGrowBack) {
  const Handle<TileRow> row = Seat(0)->BonusRow;
  const Vec3 origin = row->Owner().Position();
  // With six columns, index 7 is the second place of the second line: 18 along and 28 * 0.95 =
  // 26.6 back, scaled by 0.9 to (16.2, 0, -23.94) from the row's origin.
  EXPECT_THAT(row->GetPosition(7), IsAt(origin + Vec3(18, 0, -28 * 0.95f) * 0.9f));

  // The player's own line shrinks to make room for a seventh, rather than wrapping under the hints over the hand.
  Lay(row, std::vector(6, 69));
  EXPECT_EQ(row->MaxColumns, 6);
  // The tile changes rows when its flight starts, not when it lands: the hand is already empty and
  // the line already widened before any time has run.
  Lay(Seat(0)->HandRow, {70})[0]->FlyTo(row, 0.25f, Ease::InQuad, 0, true);
  EXPECT_THAT(Seat(0)->HandRow->TileList, IsEmpty());
  EXPECT_EQ(row->MaxColumns, 8);
  RunSeconds(0.6);
  ExpectSettled(row);

  // Reset takes back the widening as well, so index 7 is on the second line again.
  row->Reset();
  EXPECT_THAT(row->GetPosition(7), IsAt(origin + Vec3(18, 0, -28 * 0.95f) * 0.9f));
}

TEST_F(TileRows, LiftADrawnTileOverTheHandIntoItsPlace) {
  const Handle<TileRow> hand = Seat(0)->HandRow;
  Lay(hand, {5, 20, 40});
  const Handle<Tile> drawn = Seat(0)->DealSingleTile(9, 0.25f);
  RunSeconds(0.6);
  // The hand fills places 0 to 2 and the drawn tile rests at 4, which leaves place 3 as a gap
  // between them.
  EXPECT_THAT(drawn->Owner().Position(), IsAt(hand->GetPosition(4)));

  hand->SortAfterDiscard();
  RunSeconds(0.4);
  // After 0.4 s the tile hangs 42 above the row; by 1.1 s it has come down between 5 and 20, where
  // its id 9 belongs.
  EXPECT_NEAR(drawn->Owner().Position().y, hand->Owner().Position().y + 42, 0.01);
  RunSeconds(0.7);
  EXPECT_THAT(hand->GetTileListIDs(), ElementsAre(5, 9, 20, 40));
  ExpectSettled(hand);
}

class Melds : public test::ClearedTable {
 protected:
  // Spawns a meld at the next index of the seat's group and waits until its tiles have arrived. A
  // claimed id of 0 means that no discard is claimed, so tile 0 itself cannot be claimed through
  // here.
  Handle<Meld> Build(int seat, const std::vector<int>& ids, int claimed = 0, bool concealed = false) {
    const Handle<MeldRowGroup> group = Seat(seat)->MeldRowGroup;
    const Handle<Meld> meld = group->SpawnMeld(static_cast<int>(group->MeldList.size()));
    meld->SpawnNewMeld_Normal(claimed ? ServerTiles({claimed})[0] : nullptr, ServerTiles(ids), seat != 0, concealed);
    RunSeconds(1.9);
    return meld;
  }

  // The renderer's forward axis points out of the back of the tile, so it looks down when the face
  // is up. The limit of 0.99 allows a tilt of about 8 degrees.
  static bool IsFaceUp(const Handle<Tile>& tile) { return tile->MeshRenderer->Owner().Forward().y < -0.99f; }
};

TEST_F(Melds, TakeTheirTilesAndPushTheHandAlong) {
  for (const int seat : {0, 1, 2}) {
    const Handle<TileRow> hand = Seat(seat)->HandRow;
    // Seats 1 and 2 hold seven tiles of id 0, so the ids read from their melds below can only come
    // from the server's lists.
    Lay(hand, seat == 0 ? std::vector{5, 6, 9, 10, 11, 12, 40} : std::vector(7, 0));
    const Handle<Tile> discard = Lay(Seat((seat + 1) % 3)->DiscardRow, {7})[0];
    DiscardTileHandler::Instance()->LastDiscardedClientTile = discard;
    const Handle<Meld> pong = Build(seat, {5, 7, 6}, 7);
    const Handle<Meld> kong = Build(seat, {9, 10, 11, 12}, 0, true);

    EXPECT_TRUE(discard->Greyed());
    EXPECT_THAT(pong->GetTileListIDs(), ElementsAre(5, 7, 6));
    // Of seven tiles two go to the pong, whose third is the claimed discard, and four to the kong,
    // which leaves one.
    EXPECT_EQ(hand->Count(), 1);
    // Each meld pushes the hand by three tile widths and a gap of 2. The kong takes no more room
    // than the pong, because its fourth tile lies on top of the middle.
    EXPECT_FLOAT_EQ(hand->LeftOffset, 2 * (3 * hand->TileSpacingDistance.x + 2));
    for (const Handle<TileRow>& row : std::vector<Handle<TileRow>>{hand, pong, kong}) ExpectSettled(row);
    EXPECT_THAT(kong->GetPosition(3), IsAt(kong->MeldCenterPosition + UP * 10.0f * hand->Owner().LocalScale().z));
    EXPECT_TRUE(IsFaceUp(kong->TileList[2]));
    EXPECT_GT(kong->TileList[3]->MeshRenderer->Owner().Forward().y, 0.99f);
    EXPECT_EQ(Seat(seat)->MeldRowGroup->FindMeldByID(1), kong);
  }
}

TEST_F(Melds, APongGrowsAndLosesItsTopTileToAWinningHand) {
  Lay(Seat(1)->HandRow, {0, 0, 0, 0});
  const Handle<Meld> pong = Build(1, {9, 11, 12});
  // The list names all four tiles, of which the pong already has 9, 11 and 12. The newcomer, 10,
  // goes to place 3, on top.
  pong->PongKong_FourthTileJoinExistingMeld(ServerTiles({9, 10, 11, 12}), true);
  RunSeconds(1.5);
  const Handle<Tile> top = pong->FindTile(*ServerTiles({10})[0]);
  EXPECT_THAT(top->Owner().Position(), IsAt(pong->GetPosition(3)));

  Lay(Seat(2)->HandRow, {0, 0, 0, 0});
  const Handle<Meld> win = Seat(2)->MeldRowGroup->SpawnMeld(0);
  // Seat 2's hand supplies four of the five tiles and seat 1's kong the 10.
  win->RobKong_NewMeldWithStolenTile(ServerTiles({5, 10, 13, 57, 58}), true, pong, ServerTiles({10})[0]);
  RunSeconds(1.6);
  EXPECT_THAT(win->GetTileListIDs(), ElementsAre(5, 10, 13, 57, 58));
  // The tile itself moves over rather than a copy: the handle found on the kong now has the
  // winning meld as its parent.
  EXPECT_EQ(top->Parent.Get(), win.Get());
  EXPECT_EQ(pong->Count(), 3);
  ExpectSettled(win);
}

TEST_F(Melds, GiveAJokerBackForTheRealTile) {
  const Handle<TileRow> hand = Seat(0)->HandRow;
  Lay(hand, {1, 9, 10, 40});
  const Handle<Meld> meld = Build(0, {9, 1, 10});
  // The list differs from the meld in the middle alone, 11 against 1. The joker goes back to the
  // hand, which was left with 40, and is put after it.
  meld->StartRoutine(meld->FlyBack_SwapJokerTile(ServerTiles({9, 11, 10})));
  RunSeconds(1.5);
  EXPECT_THAT(meld->GetTileListIDs(), ElementsAre(9, 11, 10));
  EXPECT_THAT(hand->GetTileListIDs(), ElementsAre(40, 1));
  EXPECT_THAT(hand->TileList[1]->Owner().Position(), IsAt(hand->GetEmptyPosition()));
  EXPECT_TRUE(IsFaceUp(meld->TileList[1]));
  ExpectSettled(meld);
}

TEST_F(Melds, AreBuiltFromWhatThereIsWhenTheServerNamesOtherTiles) {
  Lay(Seat(0)->HandRow, {9, 11, 40});
  // The claimed 30 is missing from the server's own list, and the 10 in that list is missing from
  // the hand. The meld is still built, from 9 and 11.
  const Handle<Meld> meld = Build(0, {9, 10, 11}, 30);
  EXPECT_TRUE(TakeError("TILE MATCHER FAILED!! ---- s|c: DOT22 | "));
  EXPECT_THAT(meld->GetTileListIDs(), ElementsAre(9, 11));

  // This list is what the meld already holds, so there is no joker to swap and the routine reports
  // it.
  meld->StartRoutine(meld->FlyBack_SwapJokerTile(ServerTiles({9, 11})));
  EXPECT_TRUE(TakeError("OPENMELD FLYBACK debug error!!"));

  const Handle<Meld> win = Seat(0)->MeldRowGroup->SpawnMeld(1);
  // The meld to be robbed has two tiles, fewer than a kong's four, so the 9 cannot be taken from
  // it. The win is built from 40, the last tile in the hand.
  win->RobKong_NewMeldWithStolenTile(ServerTiles({40, 9}), false, meld, ServerTiles({9})[0]);
  RunSeconds(1);
  EXPECT_TRUE(TakeError("ROBKONG: Less than 4 tiles in enemy meld"));
  EXPECT_TRUE(TakeError("TILE MATCHER FAILED!!"));
  EXPECT_THAT(win->GetTileListIDs(), ElementsAre(40));
}

}  // namespace
}  // namespace tilehaven::match
