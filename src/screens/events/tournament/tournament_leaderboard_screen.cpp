/*
 * Requests the standings of one leaderboard type and lays them out on a podium and in a list. Fill
 * checks the type, shows the loading sign and asks the hub's leaderboard controller for rows; the
 * answer goes to Populate, which hands the rows to TournamentPlayerStatsViewController components.
 * Their Init keeps a row's values in the fields, picks a frame by place or from the local player,
 * and writes the labels.
 */
#include "screens/events/tournament/tournament_leaderboard_screen.h"

#include "base/log.h"
#include "core/events/leaderboard_controller.h"
#include "core/hub/hub.h"
#include "engine/registries.h"
#include "model/messages/leaderboard_messages.h"
#include "screens/events/tournament/event_modes.h"
#include "screens/shell/local_player.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using model::LeaderboardPlayer;
using views::ShowIfPresent;
using views::WriteIfPresent;

namespace {

constexpr std::string_view OWN_ROW = "[Your Stats]";
constexpr int TOP_ROWS = 7;
constexpr int NEARBY_ROWS = 5;

class OpenTournamentLeaderboardScreen final : public ui::OpenScreen<TournamentLeaderboardScreenController> {
  DECLARE_CLASS(OpenTournamentLeaderboardScreen, OpenScreen);

  StringParam leaderboardType, framePrefix;
  EventParam onClose, onHallOfFameClicked;

 private:
  Option BuildOption() override {
    return {.leaderboardType = leaderboardType.Get(),
            .onClose = Raises(onClose),
            .onHallOfFameClicked = Raises(onHallOfFameClicked),
            .framePrefix = framePrefix.Get()};
  }
};

DEFINE_CLASS(OpenTournamentLeaderboardScreen, "Nimbra.Tilehaven.UI.OpenTournamentLeaderboardScreen",
             FIELD(leaderboardType), FIELD(framePrefix), FIELD(onClose), FIELD(onHallOfFameClicked));

}  // namespace

DEFINE_CLASS(TournamentPlayerStatsViewController, "Nimbra.Tilehaven.UI.TournamentPlayerStatsViewController",
             FIELD(playerName), FIELD(playerAvatarPath), FIELD(playerFramePath), FIELD(eventFramePrefix),
             FIELD(playerWinnings), FIELD(playerNextScoreTarget), FIELD(playerRank), FIELD(playerFrameLevel));

// Sets the fields first and writes the labels from them afterwards, so that both cases share the
// drawing code: an empty place has rank, winnings and target 0, and all three labels show "-".
void TournamentPlayerStatsViewController::Init(const Shared<LeaderboardPlayer>& row, const std::string& framePrefix) {
  const Handle<core::PlayerController> me = LocalPlayer();
  // Looked for as a part of the object's name, so a longer name that contains it counts too.
  const bool ownStats = Owner().Name().find(OWN_ROW) != std::string::npos;
  if (row) {
    eventFramePrefix = framePrefix;
    playerName = row->playerName;
    // 0 for a row without a score, which gives the label "-" and the plain frame.
    playerRank = static_cast<int>(EarnedPlace(*row));
    playerWinnings = row->leaderboardScore;
    playerNextScoreTarget = row->leaderboardNextRankScore;
    playerAvatarPath = row->playerAvatar;
    playerFrameLevel = 1;
    // The own row wears the border that the player has equipped. For the others, eventFramePrefix
    // and playerRank must be set by now, since the frame name is made from them.
    playerFramePath = ownStats ? me->EquippedBorder() : GetPlayerFrameName(playerRank);
    ShowIfPresent(Child("[Your Highlight]"), row->_id == me->Id());
  } else {
    playerName.clear();
    playerRank = 0;
    playerWinnings = playerNextScoreTarget = 0;
    playerAvatarPath = me->Avatar();
    playerFramePath = me->EquippedBorder();
    ShowIfPresent(Child("[Your Highlight]"), true);
  }

  const ui::Node badgeObject = Child("[Player Rectangular Frame Avatar]");
  ShowIfPresent(badgeObject, row != nullptr);
  if (const auto badge = badgeObject.Get<views::PlayerAvatarFrameViewController>(); row && badge) {
    badge->SetLeaderboardPlayer(row);
    // The event's placing frames replace the badge's frame for the first three places; elsewhere,
    // and in the own row, the badge keeps what SetLeaderboardPlayer gave it.
    if (playerRank >= 1 && playerRank <= 3 && !ownStats) {
      badge->SetFrameLevel(1);
      badge->SetFrame(playerFramePath);
    }
  }

  WriteIfPresent(Child("[Rank]"), PlaceText(playerRank));
  WriteIfPresent(Child("[Winnings]"), playerWinnings == 0 ? "-" : Format("{0:n0}", playerWinnings));
  // With 120 points and a target of 150 the label says "30"; with no target, or one already
  // reached, it says "-".
  const int64_t toNext = playerNextScoreTarget - playerWinnings;
  WriteIfPresent(Child("[Next Player Points]"), playerNextScoreTarget < 1 || toNext < 1 ? "-" : ToText(toNext));
}

std::string TournamentPlayerStatsViewController::GetPlayerFrameName(int rank) const {
  switch (rank) {
    case 1:
      return eventFramePrefix + "_1st";
    case 2:
      return eventFramePrefix + "_2nd";
    case 3:
      return eventFramePrefix + "_3rd";
    default:
      return "majorrank_1";
  }
}

DEFINE_CLASS(TournamentLeaderboardScreenController, "Nimbra.Tilehaven.UI.TournamentLeaderboardScreenController");

void TournamentLeaderboardScreenController::Register(engine::Registries& registries) {
  registries.components.Add<TournamentPlayerStatsViewController>();
  ui::AddScreen<OpenTournamentLeaderboardScreen>(registries);
}

void TournamentLeaderboardScreenController::Bind() {
  CloseAfter("[Close Btn]", &Option::onClose);
  if (Child("[Btn HallofFame]")) CloseAfter("[Btn HallofFame]", &Option::onHallOfFameClicked);
}

void TournamentLeaderboardScreenController::Fill() {
  if (option.leaderboardType.empty()) return log::Error("LeaderboardType cannot be null!");
  // The text must name a LeaderboardType value; otherwise no request is made and the loading sign
  // is left untouched.
  const auto type = TryParseEnum<model::LeaderboardType>(option.leaderboardType);
  if (!type) return log::Error("Invalid leaderboard type: {0}", option.leaderboardType);
  Child("[Leaderboard Title]")
      .SetText(
          services::Localizable::Localize("tournament.leaderboard.title." + option.leaderboardType, {}, "Leaderboard"));

  const Handle<core::LeaderboardController> leaderboards = core::Hub::Current()->Leaderboard();
  if (!leaderboards) return;
  ShowIfPresent(Child("[Loading]"), true);
  // Hides the loading sign before looking at the answer, so that it goes away for an empty answer
  // as well.
  const auto loaded = [this, type](const Shared<core::LeaderboardController::LeaderboardData>& entry) {
    ShowIfPresent(Child("[Loading]"), false);
    if (!entry || !entry->data) return log::Warning("No leaderboard data for leaderboardType: {0}", EnumName(*type));
    Populate(*entry->data);
  };
  const auto failed = [this](const std::string&) { ShowIfPresent(Child("[Loading]"), false); };
  leaderboards->GetLeaderboardData(*type, TOP_ROWS, NEARBY_ROWS, {this, loaded}, {this, failed}, true, true, false,
                                   false);
}

// Place n of the podium is at index n - 1 of the top rows. A place beyond their end gets a null
// row and is drawn as empty, which also wipes what an earlier filling left there.
void TournamentLeaderboardScreenController::Populate(const model::response::ResponseLeaderboard& response) {
  const auto& top = response.responseLeaderboard;
  for (int place = 1; place <= 3; ++place) {
    const ui::Node podium = Child(Format("[Player {0}]", place));
    if (!podium) continue;
    const auto row = podium.Get<TournamentPlayerStatsViewController>();
    if (row) row->Init(place <= static_cast<int>(top.size()) ? top[place - 1] : nullptr, option.framePrefix);
  }
  // Without rows around the player the list falls back to the top rows, the first three of which
  // then stand on the podium as well.
  const bool nearby = response.responseNearbyLeaderboard && !response.responseNearbyLeaderboard->empty();
  const auto& rows = nearby ? *response.responseNearbyLeaderboard : top;
  // A second filling would otherwise list every row twice.
  Child("[Players List]").Clear(true);
  for (const Shared<LeaderboardPlayer>& row : rows) {
    if (!row) continue;  // No player, and no row to show.
    const ui::Node copy = CreateFromTemplate("[Player]", "[Players List]");
    copy.Get<TournamentPlayerStatsViewController>()->Init(row, option.framePrefix);
  }
}

}  // namespace tilehaven::screens
