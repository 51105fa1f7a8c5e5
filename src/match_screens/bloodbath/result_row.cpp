/*
 * Plays one seat's result as a sequence of number rolls. Populate wraps Count, which first resets
 * the row and then brings in fan, kong, boost and tax, waiting after each stage. The stages share
 * one total label, and each roll has to start at the sum that the stage before it reached.
 * Populate reports back through its callback at the end, which the result screen counts to learn
 * when all seats are finished.
 */
#include "match_screens/bloodbath/result_row.h"

#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/line_layout.h"
#include "match_screens/results/match_end_screen.h"
#include "match_screens/results/seat_figures.h"
#include "model/config/lobby.h"
#include "services/localization/localizable.h"
#include "ui/effects/number_roller.h"
#include "ui/scene/tween_presets.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::match_screens {

using engine::Routine;
using engine::Seconds;

namespace {

constexpr float ROLL_SECONDS = 0.2f;
constexpr float SLAM_SECONDS = 0.15f;

void PlayCoins() { MatchEndScreen::PlaySound("CoinsQuick"); }

// The rate is a fraction and the text wants a percentage: 0.05 becomes 5.
std::string TaxText(std::string_view key, double rate) {
  return services::Localizable::Localize(key, {{"tax", FormatNumber(rate * 100, "N0")}});
}

}  // namespace

DEFINE_CLASS(BloodBathParticipantResultsViewController,
             "Nimbra.Tilehaven.UI.BloodBathParticipantResultsViewController");

Routine BloodBathParticipantResultsViewController::Populate(Shared<model::Lobby> lobby,
                                                            Shared<model::MatchPlayer> matchPlayer, Callback<> done) {
  // An exception thrown in Count comes out of the co_await and is caught here, so the callback
  // below still runs and the result screen does not wait for this seat forever.
  try {
    co_await Count(lobby, matchPlayer);
  } catch (const std::exception& error) {
    log::Error("Cannot show a seat's result: {0}", error.what());
  }
  done();
}

Routine BloodBathParticipantResultsViewController::Count(Shared<model::Lobby> lobby,
                                                         Shared<model::MatchPlayer> matchPlayer) {
  const Shared<model::MatchPlayerScore> score = ScoreOf(*matchPlayer);
  const int64_t fan = score->matchPlayerFanWinnings;
  const int64_t kong = score->matchPlayerKongWinnings;
  // Running sums for the total label. With fan 100, kong 20, boost 30 and a final total of 135, it
  // rolls from 0 to 100, 120, 150 and then down to 135. The last figure is read from the score,
  // not calculated here.
  const int64_t fanAndKong = Sum(fan, kong);
  const int64_t beforeTax = Sum(fanAndKong, score->matchPlayerChipBoostWinnings);
  const int64_t total = score->matchPlayerTotalWinnings;

  ShowSeat(matchPlayer, total > 0);
  // As the normal result shows them: gains gold and losses red. The total takes the colour of where it ends.
  Child("[Fan Winnings]").SetColor(AmountColor(fan));
  Child("[Total Winnings]").SetColor(AmountColor(total));
  Roll("[Fan Winnings]", 0, fan);
  Roll("[Total Winnings]", 0, fan);
  PlayCoins();
  // The wait is longer than ROLL_SECONDS, so the total has settled before the next stage rolls the
  // same label.
  co_await Seconds(0.8);

  // A seat without kong winnings skips the stage and its wait, and keeps the 0 that ShowSeat has
  // written.
  if (kong != 0) {
    Child("[Kong Winnings]").SetColor(AmountColor(kong));
    Roll("[Kong Winnings]", 0, kong);
    Roll("[Total Winnings]", fan, fanAndKong);
    PlayCoins();
    co_await Seconds(0.8);
  }

  if (total > 0 && matchPlayer->matchPlayerChipBoost > 0) {
    ShowChipBoost(matchPlayer->matchPlayerChipBoost);
    Roll("[Total Winnings]", fanAndKong, beforeTax);
    // The boost line appears even when it adds nothing, but the coins sound only if the total
    // moves.
    if (fanAndKong != beforeTax) PlayCoins();
    co_await Seconds(0.5);
  }

  // Private rooms show no tax, and neither does a seat whose fan and kong together come to zero or
  // less. Its total stays where the last roll left it.
  if (lobby->lobbyType == "PRIVATE_ROOM" || fanAndKong <= 0) co_return;
  ShowTaxes(*lobby, matchPlayer->matchPlayerBloodBathResigned);
  Roll("[Total Winnings]", beforeTax, total);
  if (beforeTax != total) PlayCoins();
  co_await Seconds(SLAM_SECONDS);
}

void BloodBathParticipantResultsViewController::ShowSeat(const Shared<model::MatchPlayer>& matchPlayer, bool isWinner) {
  Child("[Player Rectangular Frame Avatar]").Get<views::PlayerAvatarFrameViewController>()->SetMatchPlayer(matchPlayer);
  Child("[Forfeit Container]").SetActive(matchPlayer->matchPlayerBloodBathResigned);
  Child("[Win Highlight Container]").SetActive(isWinner);
  Child("[Winner Flag]").SetActive(isWinner);
  const int rank = matchPlayer->matchPlayerTournamentRank;
  // The badge and the rank label are optional in the template, hence the tests. A negative rank or
  // a boss hides the badge, and rank 0 is written as a dash.
  if (const ui::Node badge = Child("[Rank]")) badge.SetActive(rank >= 0 && !matchPlayer->matchPlayerBoss);
  if (const ui::Node label = Child("[Your Rank]")) label.SetText(rank == 0 ? "-" : ToText(rank));

  // What an earlier run has left.
  Child("[Kong Winnings]").SetText("0").SetColor(AmountColor(0));
  for (const char* line : {"[Chip Boost Container]", "[Tax Container]", "[Penalty Container]"}) {
    Child(line).SetActive(false);
  }
}

void BloodBathParticipantResultsViewController::ShowChipBoost(int percent) {
  const ui::Node line = Child("[Chip Boost Label]").SetText(Format("{0:N0}%", percent))->Parent();
  // The layout is enabled just long enough to place the line again after its text has changed, and
  // is off the rest of the time.
  if (const Handle<engine::RowLayout> layout = line.Get<engine::RowLayout>()) {
    layout->SetEnabled(true);
    engine::RebuildLayout(*line);
    layout->SetEnabled(false);
  }
  Child("[Chip Boost Container]").SetActive(true);
}

void BloodBathParticipantResultsViewController::ShowTaxes(const model::Lobby& lobby, bool resigned) {
  Child("[Tax Label]").SetText(TaxText("bloodbath.results.tax.label", lobby.lobbyTax));
  Child("[Tax Container]").SetActive(true);
  ui::TweenPresets::SlamIn(Child("[Tax Label]"), 2, SLAM_SECONDS);
  // The penalty text is always filled in, but only a seat that resigned gets to see its container.
  Child("[Penalty]").SetText(TaxText("bloodbath.results.resigned.tax.label", lobby.lobbyBloodBathResignedTax));
  Child("[Penalty Container]").SetActive(resigned);
}

void BloodBathParticipantResultsViewController::Roll(std::string_view label, int64_t from, int64_t to) {
  // Starts the roll and returns at once, which lets two labels roll together; the waiting is left
  // to Count.
  Child(label).Get<ui::NumberRoller>()->TweenAnimate(from, to, ROLL_SECONDS);
}

}  // namespace tilehaven::match_screens
