/*
 * Builds one page for each win of the match and lets the player step through them. Fill takes the
 * match from the driver, ties the seats to the template's rows, collects the pages and opens the
 * first. From then on the page buttons go through UpdatePageIndex, which checks the range and has
 * PopulatePageData rebuild the hand, the combinations and the amounts. The rows are shared by all
 * pages, so whatever a page writes to them has to be reset by the next one.
 */
#include "match_screens/bloodbath/match_history_screen.h"

#include "match/driver/game_network.h"
#include "match/driver/shown_match_id.h"
#include "match/hud/ui_tile.h"
#include "match_screens/results/local_standing.h"
#include "match_screens/results/seat_figures.h"
#include "services/localization/localizable.h"
#include "services/localization/localization_dictionary.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::match_screens {

using match::GameNetwork;
using ui::Node;

namespace {

class OpenBloodBathMatchHistoryScreen final : public ui::OpenScreen<BloodBathMatchHistoryScreenController> {
  DECLARE_CLASS(OpenBloodBathMatchHistoryScreen, OpenScreen);

  EventParam onClose, onShareScreenshotClicked, onSaveScreenshotClicked;

 private:
  Option BuildOption() override {
    return {.onClose = Raises(onClose),
            .onSaveScreenshotClicked = Raises(onSaveScreenshotClicked),
            .onShareScreenshotClicked = Raises(onShareScreenshotClicked)};
  }
};

DEFINE_CLASS(OpenBloodBathMatchHistoryScreen, "Nimbra.Tilehaven.UI.OpenBloodBathMatchHistoryScreen", FIELD(onClose),
             FIELD(onShareScreenshotClicked), FIELD(onSaveScreenshotClicked));

}  // namespace

DEFINE_CLASS(BloodBathMatchHistoryPlayerViewController,
             "Nimbra.Tilehaven.UI.BloodBathMatchHistoryPlayerViewController");
DEFINE_CLASS(BloodBathMatchHistoryScreenController, "Nimbra.Tilehaven.UI.BloodBathMatchHistoryScreenController");

void BloodBathMatchHistoryPlayerViewController::SetMatchPlayer(Shared<model::MatchPlayer> value) {
  matchPlayer = std::move(value);
  Child("[Player Rectangular Frame Avatar]").Get<views::PlayerAvatarFrameViewController>()->SetMatchPlayer(matchPlayer);
}

// The mark depends on the page being shown, so paging back can hide it again. With
// ResignedSequence 12, a page for step 11 hides it and pages for step 12 or later show it. At -1
// the first test fails and it stays hidden.
void BloodBathMatchHistoryPlayerViewController::UpdateResignedFlag(int32_t currentSequence) {
  Child("[Forfeit Container]").SetActive(ResignedSequence >= 0 && currentSequence >= ResignedSequence);
}

void BloodBathMatchHistoryPlayerViewController::UpdateFanWinnings(int64_t winnings) {
  // Only a loss is red. Zero is white without the highlight, which is how PopulatePageData blanks
  // a row before the amounts are known.
  const engine::Color color = winnings < 0 ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};
  Child("[Win Amount]").SetText(FormatNumber(winnings, "N0")).SetColor(color);
  Child("[Win Highlight]").SetActive(winnings > 0);
}

void BloodBathMatchHistoryScreenController::Register(engine::Registries& registries) {
  registries.components.Add<Row>();
  ui::AddScreen<OpenBloodBathMatchHistoryScreen>(registries);
}

void BloodBathMatchHistoryScreenController::Reinitialize(const Option&) {
  // The pages are built once, in Fill, so a new option for this screen changes nothing and is only
  // logged.
  log::Info("Reinitialization of BloodBathMatchHistoryScreenController is disabled.");
}

void BloodBathMatchHistoryScreenController::Fill() {
  const Handle<GameNetwork> driver = GameNetwork::Instance();
  match = driver ? driver->match : nullptr;
  // Everything below reads the match without checking it again, so a missing driver or match has
  // to end here.
  if (!match) return Close();
  // The rows come first: CollectPages writes each resignation to a row that it finds through the
  // map filled here.
  BindRows();
  CollectPages();
  Child("[Match ID]").SetText(match::ShownMatchID(*match));
  Child("[FB Share Btn]").SetActive(CanShareScreenshots());
  Child("[Save Screenshot Btn]").SetActive(!CanShareScreenshots());
  // With no wins there are zero pages, so this call is ignored and pageIndex stays -1.
  UpdatePageIndex(0);
}

void BloodBathMatchHistoryScreenController::Bind() {
  Child("[Next Btn]").OnClick(this, [this] { UpdatePageIndex(pageIndex + 1); });
  Child("[Previous Btn]").OnClick(this, [this] { UpdatePageIndex(pageIndex - 1); });
  CloseOn("[Exit Btn]");
  Report("[FB Share Btn]", &Option::onShareScreenshotClicked);
  Report("[Save Screenshot Btn]", &Option::onSaveScreenshotClicked);
}

void BloodBathMatchHistoryScreenController::BindRows() {
  const Shared<model::MatchPlayer> me = GameNetwork::GetMatchPlayerMe();
  // The local player takes place 1 and the others fill the places from 2 in the map's order. If
  // the map runs through seats 0 to 3 and the local player sits in seat 2, seats 0, 1 and 3 get
  // places 2, 3 and 4. Without a local player, place 1 is left unbound.
  int next = 2;
  for (const auto& [seat, player] : match->matchPlayers) {
    const int place = me && player->matchPlayerID == me->matchPlayerID ? 1 : next++;
    const Handle<Row> row = Child(Format("[Player {0} Results]", place)).Get<Row>();
    // A player without a row in the template is not entered in the map, so RowOf gives nothing for
    // that seat and the map holds no empty rows.
    if (!row) continue;
    matchHistoryMatchPlayerVCs[player->matchPlayerID] = row;
    row->SetMatchPlayer(player);
  }
}

void BloodBathMatchHistoryScreenController::CollectPages() {
  matchWinActionList.clear();
  // A server may put a null among the steps, which is none.
  for (const GameNetwork::Step& step : match->matchActions) {
    if (!step) continue;
    // Pages are made per winning update, not per step: two players who win on the same step get
    // two pages that share it.
    for (const auto& [seat, update] : step->responseMatchPlayerUpdates) {
      if (!update || !update->bloodBathWinPrompt) continue;
      matchWinActionList.push_back({step, update->bloodBathWinPrompt, update->bloodBathWinningTile});
    }
    if (step->responseActionAction != "RESIGN") continue;
    // If a seat has more than one such step, the last one decides its value.
    if (const Handle<Row> row = RowOf(step->responseActionPlayerSeat)) {
      row->ResignedSequence = GetPlayerResignedSequence(step->responseActionPlayerSeat, step->responseSequence);
    }
  }
}

int32_t BloodBathMatchHistoryScreenController::GetPlayerResignedSequence(int32_t seatIndex,
                                                                         int32_t currentSequence) const {
  constexpr int64_t STEPS_BACK = 3;
  const int64_t end = std::min<int64_t>(currentSequence, std::ssize(match->matchActions));
  // Looks at up to three positions before currentSequence, oldest first, and stays inside the
  // list. With 40 steps, a sequence of 10 checks positions 7, 8 and 9, and a sequence of 2 checks
  // 0 and 1. The bounds are 64-bit, so the subtraction cannot overflow.
  for (int64_t position = std::max<int64_t>(currentSequence - STEPS_BACK, 0); position < end; ++position) {
    const GameNetwork::Step& step = match->matchActions[position];
    if (!step) continue;
    const auto update = step->responseMatchPlayerUpdates.ValueOr(seatIndex);
    // Returns the sequence stored in the step, not its position in the list, because
    // UpdateResignedFlag compares it with the sequence of the page's step.
    if (update && update->GetPromptActionID("RESIGN")) return step->responseSequence;
  }
  return -1;
}

// Goes from seat to player and from player to row, since the rows are kept by player id. The
// result is also empty for a player whose row the template lacks, so callers test it.
Handle<BloodBathMatchHistoryPlayerViewController> BloodBathMatchHistoryScreenController::RowOf(int32_t seat) const {
  const Shared<model::MatchPlayer> player = match->matchPlayers.ValueOr(seat);
  return player ? matchHistoryMatchPlayerVCs.ValueOr(player->matchPlayerID) : nullptr;
}

void BloodBathMatchHistoryScreenController::UpdatePageIndex(int32_t newPageIndex) {
  // Despite its name the value is a count, so the highest valid index is one less. With three
  // pages, index 2 is labelled as page 3 of 3 and disables the next button.
  const int32_t pages = lastPageIndex();
  if (newPageIndex < 0 || newPageIndex >= pages) return;
  pageIndex = newPageIndex;
  Child("[Previous Btn]").SetInteractable(pageIndex > 0);
  Child("[Next Btn]").SetInteractable(pageIndex < pages - 1);
  Child("[Page Label]")
      .SetText(services::Localizable::Localize(
          "bloodbath.history.page.label",
          {{"currentPage", FormatNumber(pageIndex + 1, "N0")}, {"maxPage", FormatNumber(pages, "N0")}}));
  PopulatePageData();
}

void BloodBathMatchHistoryScreenController::PopulatePageData() {
  const WinActionData& page = matchWinActionList.at(pageIndex);
  // The tiles and combination lines are created anew for each page, so those of the previous page
  // have to go first or they would pile up.
  Child("[Winning Tiles]").Clear(true);
  Child("[Combo Content]").Clear(true);
  for (const auto& [id, row] : matchHistoryMatchPlayerVCs) {
    row->UpdateResignedFlag(page.responseMatchAction->responseSequence);
    // ShowAmounts may write only two of the rows. Without this reset the others would keep their
    // amounts from the page shown before.
    row->UpdateFanWinnings(0);
  }
  ShowHand(*page.bloodBathWinPrompt);
  ShowFan(page);
  ShowAmounts(page);
}

void BloodBathMatchHistoryScreenController::ShowHand(const model::MatchActionPrompt& win) {
  const auto addSpacing = [this] { CreateFromTemplate("[Spacing]", "[Winning Tiles]"); };
  const auto addTile = [this](const Shared<model::Tile>& tile) {
    const Node picture = CreateFromTemplate("[Tile]", "[Winning Tiles]");
    picture.Get<match::UITile>()->SetTile(tile);
    return picture;
  };
  for (const Shared<model::MatchMeld>& meld : win.promptMelds) {
    for (const Shared<model::Tile>& tile : meld->meldTiles) addTile(tile);
    addSpacing();
  }
  for (size_t i = 0; i < win.promptTiles.size(); ++i) {
    // Puts a gap before every third tile except the first, so eight tiles stand as 3, 3 and 2. The
    // melds above bring their own gap after each.
    if (i > 0 && i % 3 == 0) addSpacing();
    const Shared<model::Tile>& tile = win.promptTiles[i];
    // The second child of the tile's picture serves as its highlight and is switched for each tile
    // by its state.
    addTile(tile)->ChildAt(1).SetActive(tile->HasState(model::TileState::HIGHLIGHTED));
  }
}

void BloodBathMatchHistoryScreenController::ShowFan(const WinActionData& page) {
  const model::MatchActionPrompt& win = *page.bloodBathWinPrompt;
  const model::response::ResponseMatchAction& step = *page.responseMatchAction;
  for (const auto& [name, fan] : win.promptCombos) {
    const Node line = CreateFromTemplate("[Combo Template]", "[Combo Content]");
    // The combination's name is a key for the dictionary, and its value is the fan shown beside
    // it.
    Node(line->ChildAt(0)).SetText(services::LocalizationDictionary::Instance()->Translate(name));
    Node(line->ChildAt(1)).SetText(FormatNumber(fan, "N0"));
  }
  // Counts every update of the step except one, the winner's own: four updates give 3x. The figure
  // is shown only for a self-drawn win.
  const int64_t payers = std::ssize(step.responseMatchPlayerUpdates) - 1;
  Child("[Fan Count Label]").SetText(ToText(win.promptTotalFan));
  Child("[Fan Multiplier Label]").SetText(Format("{0}x", win.promptFanMultiplier));
  Child("[Self Win Label]").SetText(win.promptMeldCriteria == "SELFWIN" ? Format("{0:N0}x", payers) : "-");
  Child("[Steal Kong Label]").SetText(win.promptMeldCriteria == "ROBKONGWIN" ? "2x" : "-");
  Child("[Kong Multiplier Label]").SetText(Format("{0:N0}x", step.responseMatchKongMultiplier));
}

void BloodBathMatchHistoryScreenController::ShowAmounts(const WinActionData& page) {
  const model::MatchActionPrompt& win = *page.bloodBathWinPrompt;
  const auto& updates = page.responseMatchAction->responseMatchPlayerUpdates;
  const auto show = [this](int32_t seat, int64_t amount) {
    if (const Handle<Row> row = RowOf(seat)) row->UpdateFanWinnings(amount);
  };
  // Without a discarder each seat's own update holds its gain or loss, and a null update shows 0.
  // With one, only the winner's amount is read and the discarder gets it with the sign turned: a
  // win of 24 shows -24 there. The remaining seats keep the 0 set by PopulatePageData, as do all
  // of them if the winner has no update.
  if (win.promptDiscarderSeat == -1) {
    for (const auto& [seat, update] : updates) show(seat, update ? update->bloodBathWinnings : 0);
  } else if (const auto winner = updates.ValueOr(win.promptPlayerSeat)) {
    show(win.promptPlayerSeat, winner->bloodBathWinnings);
    show(win.promptDiscarderSeat, Difference(0, winner->bloodBathWinnings));
  }
}

}  // namespace tilehaven::match_screens
