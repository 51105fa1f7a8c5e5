/*
 * Follows a tile from the local hand to the discard row, by tap, by drag and by direct calls to
 * DiscardTileHandler. A throw raises the tile, sends an answer and leaves the tile hanging in the
 * air until SL_TileSlowMoCompleted is resumed; after that it flies to its slot. The tests break
 * into this path at different points with a new throw, a claim, a timeout or a reset, and then
 * check that the tile lies in the slot of whichever row owns it. Animations need time, so nearly
 * every position is read after some seconds have been run.
 */
#include "engine/render/display.h"
#include "fixtures/game/hud_test.h"
#include "match/input/discard_advice.h"
#include "match/input/discard_tile_handler.h"
#include "match/input/hand_picking.h"
#include "match/seats/participant.h"
#include "match/tiles/tile_manager.h"
#include "match/tiles/tile_row.h"
#include "support/log_watch.h"

namespace tilehaven::match {
namespace {

using engine::Display;
using engine::Vec2;
using engine::Vec3;

class Discard : public test::HudTest {
 public:
  static Handle<DiscardTileHandler> Handler() { return DiscardTileHandler::Instance(); }
  static float DistanceFrom(Vec3 place, const Handle<Tile>& tile) {
    return glm::distance(tile->Owner().Position(), place);
  }
  // The slot is asked of the row that is the tile's parent at this moment. The same check
  // therefore serves for a tile that went back to the hand and for one that reached the discard
  // row.
  static float DistanceFromSlot(const Handle<Tile>& tile) {
    return DistanceFrom(tile->Parent->GetTilePosition(tile->TileID()), tile);
  }
  // Starts the animation directly, without input and without an answer to the server. The record
  // may be null, as it is by default.
  void Throw(std::string_view suit, Shared<model::Tile> record = nullptr, int skipto = 0) {
    Handler()->BeginFullDiscardTileAnimation(Seat(0), HandTile(suit), std::move(record), skipto);
  }
};

TEST_F(Discard, OneTapRaisesATileAndASecondThrowsIt) {
  SitWith();
  const Handle<Tile> west = HandTile("WEST");
  Tap("DOT2");
  EXPECT_TRUE(HandTile("DOT2")->Raised);
  Tap("WEST");
  EXPECT_FALSE(HandTile("DOT2")->Raised);
  EXPECT_TRUE(west->Raised);
  // A click on the empty middle of the screen puts the raised tile down and must not count as the
  // second tap.
  person.ClickAt(Display::Size() / 2.0f);
  EXPECT_FALSE(west->Raised);
  RunSeconds(0.4);
  EXPECT_TRUE(answers.empty());

  // A shaky finger still taps.
  Tap("WEST");
  // The point is taken after the first tap, when the tile is already raised. The finger then
  // strays by less than two pixels, which must not turn the tap into a drag.
  const Vec2 point = PointOf(west);
  person.PressAt(point);
  person.MoveTo(point + Vec2(1.5f, 1));
  person.ReleaseAt(point);
  RunSeconds(1);
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(answers[0]->requestDiscardTile->tileID, west->TileID());
  EXPECT_EQ(Handler()->FlyingTile, west);
  Screenshot("hud_thrown_tile");

  // While a thrown tile is still in the air, a tap raises nothing.
  Tap("DOT1");
  EXPECT_FALSE(HandTile("DOT1")->Raised);
  // Lets the hanging tile go on. Until then it stays the FlyingTile, however long the test runs.
  Handler()->SL_TileSlowMoCompleted.Resume();
  RunSeconds(0.7);
  EXPECT_EQ(west->Parent, Seat(0)->DiscardRow);
  EXPECT_LT(DistanceFromSlot(west), 0.1f);
  EXPECT_FALSE(Handler()->FlyingTile);
}

TEST_F(Discard, TheAdviceToDiscardSweepsOverTheHandAndOverNoneThatALostStepHasEmptied) {
  SitWith();
  const Handle<DiscardAdvice> advice = DiscardAdvice::Instance();
  const engine::SceneObject& glow = *advice->Owner().FindChild("Glow");
  const engine::SceneObject& label = *advice->Owner().FindChild("Label");
  advice->SetVisible(true);
  EXPECT_TRUE(glow.IsActive() && label.IsActive());
  // With the row emptied there is no tile for the glow to sweep over, but the label does not
  // depend on the tiles and must still appear.
  Seat(0)->HandRow->Reset();
  advice->SetVisible(true);
  EXPECT_FALSE(glow.IsActive());
  EXPECT_TRUE(label.IsActive());
  advice->SetVisible(false);
  EXPECT_FALSE(label.IsActive());
}

TEST_F(Discard, ADragCountsOnlyAboveTheLine) {
  SitWith();
  const Handle<Tile> tile = HandTile("DOT5");
  const Vec2 start = PointOf(tile);
  // The line lies at 30 percent of the screen height. At a height of 1000, a release at 299 gives
  // the tile back and one at 301 throws it.
  const float line = 0.3f * Display::Size().y;
  person.DragBetween(start, {start.x, line - 1});
  RunSeconds(0.5);
  EXPECT_TRUE(answers.empty());
  EXPECT_LT(DistanceFromSlot(tile), 0.1f);

  // The same start point is used again, which works because the first drag has brought the tile
  // back to its slot.
  person.PressAt(start);
  person.MoveTo({start.x, line + 1});
  RunSeconds(0.1);
  EXPECT_TRUE(person.Sees("GlowAreaImage"));
  Screenshot("hud_drag");
  person.ReleaseAt({start.x, line + 1});
  RunSeconds(0.2);
  EXPECT_EQ(answers.size(), 1);
  EXPECT_FALSE(person.Sees("GlowAreaImage"));
}

TEST_F(Discard, ATileThatIsHeldWhenTheTimeRunsOutGoesBack) {
  SitWith();
  const Handle<Tile> tile = HandTile("DOT5");
  person.PressAt(PointOf(tile));
  person.MoveTo(Display::Size() / 2.0f);
  // Discarding is forbidden between the press and the release. The release is at half the height,
  // well above the line, so the refusal alone keeps the answer from being sent.
  Handler()->SetAllowDiscarding(false);
  person.ReleaseAt(Display::Size() / 2.0f);
  RunSeconds(0.5);
  EXPECT_TRUE(answers.empty());
  EXPECT_LT(DistanceFromSlot(tile), 0.1f);
}

TEST_F(Discard, APressOutOfReachOrOnAWidgetPicksNothing) {
  SitWith();
  const Vec2 first = PointOf(HandTile("DOT1"));
  // Offsets are shares of the screen size. The reach ends between 0.068 and 0.072 of the width,
  // and between 0.088 and 0.092 of the height.
  const std::pair<Vec2, bool> cases[] = {
      {{-0.068f, 0}, true}, {{-0.072f, 0}, false}, {{0, 0.088f}, true}, {{0, 0.092f}, false}};
  for (const auto& [offset, picks] : cases) {
    person.ClickAt(first + offset * Display::Size());
    EXPECT_EQ(HandTile("DOT1")->Raised, picks) << offset.x << " " << offset.y;
    // Puts the tile down between the cases, or one raised by an earlier click would pass for
    // picked in the next.
    Handler()->SetCurrentFocusedTile(nullptr, false);
    RunSeconds(0.3);
  }

  // The cover is invisible but lies over the hand and takes the press. Without it this drag would
  // end above the line and throw the tile.
  Spawn(R"(<Object name="Cover"><Canvas order="300"/><Image color="clear"/></Object>)");
  person.DragBetween(first, Display::Size() / 2.0f);
  RunSeconds(0.2);
  EXPECT_TRUE(answers.empty());
  EXPECT_LT(DistanceFromSlot(HandTile("DOT1")), 0.1f);
}

TEST_F(Discard, ANewThrowPutsTheHangingTileDownAndAJokerJoinsTheBonusTiles) {
  SitWith("JOKER DOT2 DOT3 DOT5 DOT6 DOT8 DOT9 EAST SOUTH WEST NORTH RED GREEN WHITE");
  const Handle<Tile> first = HandTile("RED"), joker = HandTile("JOKER"), last = HandTile("WEST");
  const auto faded = [](model::TileSuit suit) {
    const auto record = MakeShared<model::Tile>(1, suit, 1);
    record->SetTileState(model::TileState::FADEOFF);
    return record;
  };
  Throw("RED");
  RunSeconds(1);
  // RED is still hanging here. The new throw must put it back into its slot at full size at once,
  // as no time runs before the checks.
  Throw("JOKER", faded(model::TileSuit::JOKER), 3);
  EXPECT_LT(DistanceFromSlot(first), 0.1f);
  EXPECT_EQ(first->Owner().LocalScale(), Vec3(1));
  Throw("WEST", faded(model::TileSuit::WEST), 3);

  // Both tiles were thrown with a faded record, but the joker moves to the bonus row and keeps its
  // colour, while WEST turns grey and becomes the last discard.
  EXPECT_EQ(joker->Parent, Seat(0)->BonusRow);
  EXPECT_FALSE(joker->Greyed());
  EXPECT_TRUE(last->Greyed());
  EXPECT_EQ(Handler()->GetLastDiscardedClientTile(), last);
}

TEST_F(Discard, AClaimedTileEndsOnTheTableWheneverTheClaimComes) {
  SitWith();
  // The seconds run from Resume to the claim. At -1 Resume is never called and the claim meets a
  // hanging tile; at 0.1 the tile is on its way; at 0.7 it has had the time to land.
  const std::pair<const char*, double> landedFor[] = {{"DOT1", -1}, {"DOT2", 0.1}, {"DOT3", 0.7}};
  for (const auto& [suit, seconds] : landedFor) {
    const Handle<Tile> tile = HandTile(suit);
    Throw(suit);
    RunSeconds(0.4);
    if (seconds > 0) {
      Handler()->SL_TileSlowMoCompleted.Resume();
      RunSeconds(seconds);
    }
    Handler()->SetEmergeFromUnder();
    Handler()->ClearLastDiscarded();
    RunSeconds(1.8);
    EXPECT_LT(DistanceFromSlot(tile), 0.1f) << suit;
  }
}

TEST_F(Discard, TheLastDiscardIsFoundAgainFromItsRecord) {
  SitWith();
  const Handle<Tile> tile = TileManager::Instance()->SpawnTile(Seat(2)->DiscardRow, 60);
  Handler()->FindTileAndSetAsLastDiscarded(MakeShared<model::Tile>(60, model::TileSuit::RED, 4));
  EXPECT_EQ(Handler()->LastDiscardedClientTile, tile);
  // No tile with the number 61 is found, so the earlier result must be cleared and not kept, and
  // an error is logged.
  Handler()->FindTileAndSetAsLastDiscarded(MakeShared<model::Tile>(61, model::TileSuit::GREEN, 1));
  EXPECT_FALSE(Handler()->LastDiscardedClientTile);
  EXPECT_TRUE(test::TakeError("LAST DISCARDED CLIENT TILE CANNOT BE FOUND"));
}

TEST_F(Discard, APreviewShowsTheCustomEffectAndPutsTheTileBackAlsoWhenItIsRestarted) {
  SitWith();
  const Handle<engine::SceneObject> effect = Spawn(R"(<Object name="Effect" active="false"/>)");
  Handler()->RegisterCustomAnimation(effect, 0);
  const Handle<Tile> tile = HandTile("RED");
  const Vec3 home = tile->Owner().Position();
  // The preview that runs for 0.1 seconds is cut short by the next one. The home position was read
  // before the first, so a restart that took a place in mid-air for home would fail the last
  // distance check.
  for (const double seconds : {2.5, 0.1, 1.0}) {
    Handler()->StartRoutine(Handler()->PreviewDiscardTileAnimation(Seat(0)->DiscardRow, tile));
    RunSeconds(seconds);
  }
  EXPECT_TRUE(effect->IsActive());
  EXPECT_LT(DistanceFrom(effect->Position(), tile), 1);
  ASSERT_TRUE(RunUntil([] { return !Handler()->PreviewAnimationPlaying(); }, 3));
  EXPECT_FALSE(effect->IsActive());
  EXPECT_LT(DistanceFrom(home, tile), 0.1f);

  // Registering hands the effect over to the handler: Reset destroys it, and the test's handle is
  // empty a frame later.
  Handler()->Reset();
  RunFrames();
  EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace tilehaven::match
