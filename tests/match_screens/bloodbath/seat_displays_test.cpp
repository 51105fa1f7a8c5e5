/*
 * Checks what the seats of a bloodbath table show: blood meters, points, damage, the resigned mark
 * and the grey hand. Some tests play through the server, by taking a win or surrendering, while
 * others call a seat's update methods directly to reach states such as blood above the maximum.
 * What a seat shows must survive interrupted animations, a destroyed panel and a rebuild of the
 * match.
 */
#include "bloodbath_test.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/label_3d.h"
#include "match/tiles/tile_row.h"
#include "model/codec/json_util.h"
#include "services/localization/localization_dictionary.h"

namespace tilehaven::match {
namespace {

using model::Wind;

class BloodbathSeats : public test::BloodbathTest {
 public:
  static ui::Node OnMeter(int seat, std::string_view child) { return Seat(seat)->PlayerBloodMeter->Get(child); }
  static std::string MeterText(int seat, std::string_view child) {
    return OnMeter(seat, child).Get<engine::Label3D>()->Text();
  }
  // An empty hand counts as grey too, since all_of holds for an empty range.
  static bool HandIsGrey() {
    return std::ranges::all_of(Seat(0)->HandRow->TileList, [](const Handle<Tile>& tile) { return tile->Greyed(); });
  }
};

TEST_F(BloodbathSeats, AWinIsOfferedThenMovesBloodAndPoints) {
  SitAs(Wind::EAST);
  WaitForPrompt();
  const auto win = Driver()->GetMatchActionPrompts(OptionContainer::Hu).at(0);
  EXPECT_EQ(TextOf("Fan Win/@Amount"), ToText(win->promptTotalFan));
  EXPECT_EQ(TextOf("Fans Won/@Amount"), "10");
  EXPECT_EQ(TextOf("Zi Mo/@Amount"), "2x");
  EXPECT_FALSE(person.Sees("Steal Kang"));
  ScreenshotBothShapes("bloodbath_offer");

  person.Click("OptionContainer/Hu");
  EXPECT_FALSE(person.Sees("Bloodbath Stats"));
  ASSERT_TRUE(RunUntil([this] { return person.Sees("You Win Anim/BloodPoints"); }, 10));
  // The announcement names three combos and then writes "...", so the win needs more than three
  // for the cut to show.
  ASSERT_GT(win->promptCombos.size(), 3u);
  std::string names;
  for (int i = 0; i < 3; ++i) {
    names += services::LocalizationDictionary::Instance()->Translate(win->promptCombos.Keys().at(i)) + "\n";
  }
  EXPECT_EQ(TextOf("You Win Anim/Combos"), names + "...");
  RunSeconds(1.5);
  Screenshot("bloodbath_win");

  ASSERT_TRUE(RunUntil([] { return Seat(0)->SwordPanelTileRow->Count() == 1; }, 10));
  RunSeconds(0.25);
  EXPECT_EQ(MeterText(0, "Life Points"), "15");
  EXPECT_EQ(MeterText(1, "Life Points"), "0");
  // The damage label gives the change in blood, so -5 with 0 left means that this seat held 5
  // before the win.
  EXPECT_EQ(TextOf("Right Player/@BloodDamage"), "-5");
  EXPECT_EQ(MeterText(0, "Points"), FormatNumber(Me().matchPlayerScore->matchPlayerTotalWinnings, "N0"));
  EXPECT_TRUE(OnMeter(0, "Ready Hand/En Label")->IsActiveInScene());
  EXPECT_TRUE(HandIsGrey());
  ScreenshotBothShapes("bloodbath_paid");
}

TEST_F(BloodbathSeats, QuickChangesLeaveEverythingInItsPlace) {
  SitAs(Wind::EAST);
  WaitForPrompt();
  const ui::Node points = OnMeter(1, "@Add Points");
  // Both resting places are noted before any animation starts, to be compared once the animations
  // are over.
  const engine::Vec3 place = points->LocalPosition();
  const ui::Node damage = ui::Node(Seat(1)->ForfeitContainer->Parent()).FindChild("Damage Container");
  const engine::Vec3 damagePlace = damage->AnchoredPosition();
  // Each pass starts the blood and score animations and sets up the bindings again after 0.15
  // seconds, in the middle of them. A label that took its current place as its resting place would
  // drift a little further each time.
  for (const int blood : {4, 3, 150}) {
    Seat(1)->UpdateBloodMeter(blood, false, true);
    Seat(1)->UpdateBloodBathScore(1200, -1, true);
    RunSeconds(0.15);
    Seat(1)->SetUpBloodBathBindings();
  }
  // The last step goes from 3 to 150, so the change reads +147 in full, while the meter itself
  // stops at 40. The score was 1200 in the pass before as well, hence "+0".
  EXPECT_EQ(TextOf("Right Player/@BloodDamage"), "+147");
  EXPECT_EQ(MeterText(1, "Life Points"), "40");
  EXPECT_EQ(MeterText(1, "@Add Points"), "+0");
  RunSeconds(3);
  EXPECT_EQ(points->LocalPosition(), place);
  EXPECT_EQ(damage->AnchoredPosition(), damagePlace);
  EXPECT_EQ(OnMeter(1, "Progress Bar")->LocalPosition().x, 0);

  // With a maximum of 0, blood divided by maximum would be 0 / 0. The bar must go to its empty end
  // at -132 instead; a full bar stands at 0.
  Driver()->lobby->lobbyBloodBathMaxBloodMeter = 0;
  Seat(1)->SetUpBloodBathBindings();
  Seat(1)->UpdateBloodMeter(0, false, false);
  EXPECT_EQ(OnMeter(1, "Progress Bar")->LocalPosition().x, -132);
}

TEST_F(BloodbathSeats, AMeterWithoutItsPanelStillShowsTheBloodAndTheResignedMark) {
  SitAs(Wind::EAST);
  const ui::Node panel = OnMeter(1, "Swordpanel");
  panel.Get<engine::SpriteRenderer>()->DestroyNow();
  // The changes go into a clone, so the match's own record keeps its blood and its resigned flag.
  const auto record = model::JsonUtil::CloneObject(GameNetwork::GetMatchPlayer(Seat(1)->ServerSeat));
  record->matchPlayerBloodBathBloodMeter = 3;
  record->matchPlayerBloodBathResigned = true;
  Seat(1)->SetBadge(record);
  EXPECT_EQ(MeterText(1, "Life Points"), "3");
  EXPECT_TRUE(person.Sees("Right Player/Forfeit Container"));
  // Seat 0 serves as the measure, since its meter still has its panel.
  EXPECT_EQ(OnMeter(1, "Ranking Container/Icon").Get<engine::SpriteRenderer>()->GetSprite()->Name(),
            OnMeter(0, "Ranking Container/Icon").Get<engine::SpriteRenderer>()->GetSprite()->Name());
}

TEST_F(BloodbathSeats, WhoResignedCanStillLeaveAfterARebuildAndAsksOnce) {
  AwaitRevivePrompt();
  person.Click("[Surrender Btn]");
  ASSERT_TRUE(RunUntil([this] { return person.CanClick("You/Exit Btn"); }, 5));
  const auto before = Driver()->match;
  Driver()->RequestResyncMatchState(before->_id, true);
  ASSERT_TRUE(RunUntil([&] { return Driver()->match != before && !Driver()->matchResyncStateOngoing; }, 10));
  Settle();
  // The mark and the grey hand have to come from the new match's data, as the surrender was made
  // in the old one.
  EXPECT_TRUE(person.Sees("You/Forfeit Container"));
  EXPECT_TRUE(HandIsGrey());
  Seat(2)->SetPlayerResigned(false);
  Settle();
  ScreenshotBothShapes("bloodbath_resigned");

  int requests = 0;
  // Dropping every message keeps the leave request unanswered, so the client stays at the table
  // and a repeated request within the second would be counted.
  link.onMessage = [&](const standin::Message& message) {
    requests += bool(message.As<model::request::RequestLeaveTable>());
    return standin::Fate::Drop;
  };
  person.Click("You/Exit Btn");
  RunSeconds(1);
  EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace tilehaven::match
