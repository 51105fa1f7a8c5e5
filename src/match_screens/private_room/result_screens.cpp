/*
 * Fills the two outcome screens of a private room from the table that RoomTable finds. An open
 * action turns its parameters into the screen's option, Bind wires the way out and calls Populate,
 * and Populate looks up the table, sums it in a RoomStanding and hands the seat and round views
 * their values. The views find their nodes by bracketed names, in which seats count from 1 while
 * the model counts from 0. Nothing here subscribes to updates, so a later change of the table is
 * not drawn.
 */
#include "match_screens/private_room/result_screens.h"

#include "base/format.h"
#include "base/log.h"
#include "match_screens/private_room/room_standing.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::match_screens {

using ui::Node;

namespace {

class OpenPrivateRoomResultScreen final : public ui::OpenScreen<PrivateRoomResultScreenController> {
  DECLARE_CLASS(OpenPrivateRoomResultScreen, OpenScreen);

  EventParam onClose;
  StringParam privateRoomCode;

 private:
  // An empty code passes through unchanged; RoomTable turns it into the current room when the
  // screen is filled.
  Option BuildOption() override { return {.roomCode = privateRoomCode.Get(), .onClose = Raises(onClose)}; }
};

class OpenPrivateRoomWinnerScreen final : public ui::OpenScreen<PrivateRoomWinnerScreenController> {
  DECLARE_CLASS(OpenPrivateRoomWinnerScreen, OpenScreen);

  EventParam onClose;
  StringParam privateRoomCode;

 private:
  Option BuildOption() override { return {.roomCode = privateRoomCode.Get(), .onClose = Raises(onClose)}; }
};

DEFINE_CLASS(OpenPrivateRoomResultScreen, "Nimbra.Tilehaven.UI.OpenPrivateRoomResultScreen", FIELD(onClose),
             FIELD(privateRoomCode));
DEFINE_CLASS(OpenPrivateRoomWinnerScreen, "Nimbra.Tilehaven.UI.OpenPrivateRoomWinnerScreen", FIELD(onClose),
             FIELD(privateRoomCode));

// A missing table is logged with the code as the option gave it and returned as null, so each
// caller needs its own check: the results then show their empty notice, while the winners are left
// unfilled.
Shared<model::Table> TableToShow(const std::string& roomCode) {
  const Shared<model::Table> table = RoomTable(roomCode);
  if (!table) log::Warning("Table for {0} is null", roomCode);
  return table;
}

// Both kinds of seat hold the avatar frame under the same name. Callers keep the handle in
// avatarVC, so a later fill need not search again.
Handle<views::PlayerAvatarFrameViewController> BadgeOf(const ui::ViewController& view) {
  return view.Child("[Player Rectangular Frame Avatar]").Get<views::PlayerAvatarFrameViewController>();
}

}  // namespace

DEFINE_CLASS(PrivateRoomResultPlayerViewController, "Nimbra.Tilehaven.UI.PrivateRoomResultPlayerViewController");
DEFINE_CLASS(PrivateRoomResultMatchDetailViewController,
             "Nimbra.Tilehaven.UI.PrivateRoomResultMatchDetailViewController");
DEFINE_CLASS(PrivateRoomResultMatchInfoViewController, "Nimbra.Tilehaven.UI.PrivateRoomResultMatchInfoViewController");
DEFINE_CLASS(PrivateRoomResultMatchTotalViewController,
             "Nimbra.Tilehaven.UI.PrivateRoomResultMatchTotalViewController");
DEFINE_CLASS(PrivateRoomResultScreenController, "Nimbra.Tilehaven.UI.PrivateRoomResultScreenController");
DEFINE_CLASS(PrivateRoomWinnerViewController, "Nimbra.Tilehaven.UI.PrivateRoomWinnerViewController");
DEFINE_CLASS(PrivateRoomWinnerScreenController, "Nimbra.Tilehaven.UI.PrivateRoomWinnerScreenController");

void PrivateRoomResultScreenController::Register(engine::Registries& registries) {
  registries.components.Add<PrivateRoomResultPlayerViewController, PrivateRoomResultMatchDetailViewController,
                            PrivateRoomResultMatchInfoViewController, PrivateRoomResultMatchTotalViewController>();
  ui::AddScreen<OpenPrivateRoomResultScreen>(registries);
}

void PrivateRoomWinnerScreenController::Register(engine::Registries& registries) {
  registries.components.Add<PrivateRoomWinnerViewController>();
  ui::AddScreen<OpenPrivateRoomWinnerScreen>(registries);
}

// The results

void PrivateRoomResultPlayerViewController::UpdatePlayer(const Shared<model::TablePlayer>& tablePlayer) {
  if (!avatarVC) avatarVC = BadgeOf(*this);
  avatarVC->SetTablePlayer(tablePlayer);
}

// Switches a wind on but never another one off, so it relies on a fresh copy of the row. Populate
// provides that by clearing the container before it creates the rounds.
void PrivateRoomResultMatchDetailViewController::UpdateMatchResult(
    const model::Table::PrivateRoomPlayerResult& playerResult) {
  // A wind that the row has no marker for shows none.
  if (const Node wind = Child("[" + playerResult.wind + "]")) wind.SetActive(true);
  Child("[Winnings]").SetText(FormatNumber(playerResult.winnings, "N0"));
  Child("[Winner]").SetActive(playerResult.winner);
}

// Seat 0 goes to "[Player 1]" and seat 2 to "[Player 3]". A seat without a cell, or without a
// result in this round, is passed over and keeps what the template shows.
void PrivateRoomResultMatchInfoViewController::UpdateMatchResult(int roundNum,
                                                                 const model::Table::PrivateRoomMatchResult& result) {
  Child("[Round Number]").SetText(FormatNumber(roundNum, "N0"));
  for (const auto& [seat, playerResult] : result.playerResults) {
    const auto cell = Child("[Player " + ToText(seat + 1) + "]").Get<PrivateRoomResultMatchDetailViewController>();
    if (cell && playerResult) cell->UpdateMatchResult(*playerResult);
  }
}

// Lights the badge of the given place and leaves the others alone, which fits a screen that is
// filled once. A second fill with another place would leave two badges lit.
void PrivateRoomResultMatchTotalViewController::UpdateResultTotal(int rank, int64_t winnings) {
  Child("[Badge " + ToText(rank) + "]").SetActive(true);
  Child("[Winnings]").SetText(FormatNumber(winnings, "N0"));
}

void PrivateRoomResultScreenController::Bind() {
  Report("[Close Btn]", &Option::onClose);
  Populate();
}

// The old rounds are cleared and the empty notice is set before the null check, so a room without
// a table also ends up with no rows and the notice showing.
void PrivateRoomResultScreenController::Populate() {
  const Shared<model::Table> table = TableToShow(option.roomCode);
  const Node rounds = Child("[Match Container]");
  rounds.Clear(true);
  Child("[No Match]").SetActive(!table || table->privateRoomMatchResults.empty());
  if (!table) return;

  // By seat, as the rounds and the totals are: the order of the record's keys says nothing.
  for (int seat = 0; seat < RoomStanding::SEATS; ++seat) {
    const Shared<model::TablePlayer> seated = table->tablePlayers.ValueOr(seat);
    const auto header = Child(Format("[Player {0}]", seat + 1)).Get<PrivateRoomResultPlayerViewController>();
    if (header && seated) header->UpdatePlayer(seated);
  }

  int roundNum = 0;
  for (const auto& round : table->privateRoomMatchResults) {
    // Counted before the null check, so a gap keeps its number: with the second of three rounds
    // missing, the rows read 1 and 3.
    ++roundNum;
    if (!round) continue;
    CreateFromTemplate("[Match]", rounds)
        .Get<PrivateRoomResultMatchInfoViewController>()
        ->UpdateMatchResult(roundNum, *round);
  }

  // Totals are filled for all three seats, taken or not; a seat without results has the total 0
  // and is ranked with it.
  const RoomStanding standing(*table);
  for (int seat = 0; seat < RoomStanding::SEATS; ++seat) {
    const auto total =
        Child("[Result Player " + ToText(seat + 1) + "]").Get<PrivateRoomResultMatchTotalViewController>();
    if (total) total->UpdateResultTotal(standing.PlaceOfSeat(seat), standing.Total(seat));
  }
}

// The winners

void PrivateRoomWinnerViewController::UpdatePlayer(const Shared<model::TablePlayer>& tablePlayer, bool isWinner,
                                                   int64_t winnings) {
  // A seat that nobody took has nobody to crown.
  Owner().SetActive(bool(tablePlayer));
  if (!tablePlayer) return;
  if (!avatarVC) avatarVC = BadgeOf(*this);
  avatarVC->SetTablePlayer(tablePlayer);
  Child("[Winnings]").SetText(FormatNumber(winnings, "N0"));
  Child("[Winner Crown]").SetActive(isWinner);
}

// The click is bound to the container of the whole screen, so there is no separate close button to
// find here.
void PrivateRoomWinnerScreenController::Bind() {
  Child("[Screen Container]").OnClick(this, [this] { option.onClose(); });
  Populate();
}

// Without a table the seats are not touched, not even hidden; TableToShow has already logged the
// reason.
void PrivateRoomWinnerScreenController::Populate() {
  const Shared<model::Table> table = TableToShow(option.roomCode);
  if (!table) return;
  const RoomStanding standing(*table);
  for (int seat = 0; seat < RoomStanding::SEATS; ++seat) {
    const auto view = Child(Format("[Player {0}]", seat + 1)).Get<PrivateRoomWinnerViewController>();
    if (view) {
      // Comparing with the largest total, not looking for one winner, crowns everyone who shares
      // it: totals of 300, 300 and -600 give two crowns.
      view->UpdatePlayer(table->tablePlayers.ValueOr(seat), standing.Total(seat) == standing.Largest(),
                         standing.Total(seat));
    }
  }
}

}  // namespace tilehaven::match_screens
