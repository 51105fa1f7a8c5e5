/*
 * Fetches two lists from the server, past tournament boards and champions, and shows one of them
 * at a time in pages. Initialize sends the requests through RequestList, the replies land in two
 * optionals, and OnFrame waits for both before its first draw. From then on the toggles and arrows
 * change isShowingHallOfFame and startingCount, then have FillShown rebuild the visible page and
 * its page label. Boards become cards that spawn their own player entries, while champions become
 * rows directly.
 */
#include "screens/events/social/hall_of_fame_screen.h"

#include "base/log.h"
#include "core/hub/hub.h"
#include "core/net/statuses.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/registries.h"
#include "model/messages/leaderboard_messages.h"
#include "model/messages/response_status.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::screens {

using services::Localizable;
using ui::Node;

namespace {

// A social-network picture needs its size in the address.
std::string AvatarAddress(const std::string& avatar) {
  // The match is on the text "facebook" anywhere in the address; other addresses, the empty one
  // included, pass through unchanged.
  return avatar.find("facebook") != std::string::npos ? avatar + "?type=normal" : avatar;
}

// Null when the node is missing, so callers need just one check before they write to the badge.
Handle<views::PlayerAvatarFrameViewController> BadgeOf(const Node& object) {
  return object ? object.Get<views::PlayerAvatarFrameViewController>() : nullptr;
}

// The page that holds the one-based index, by division rounded up. With a size of 3, index 3 gives
// 5 / 3 = 1 and index 4 gives 6 / 3 = 2.
int32_t PageOf(int32_t index, int32_t size) { return (index + size - 1) / size; }

// Drops null boards and those with display off, keeping the order. PopulateHOF and ShownLength
// both count through it, so the cards and the page numbers agree.
std::vector<Shared<model::HallOfFame>> DisplayedBoards(const std::vector<Shared<model::HallOfFame>>& boards) {
  std::vector<Shared<model::HallOfFame>> shown;
  for (const auto& board : boards) {
    if (board && board->display) shown.push_back(board);
  }
  return shown;
}

// A reply of the wrong class or with a refusal leaves the list missing.
template <class Reply>
Shared<Reply> Accepted(const Shared<model::ResponseMessage>& response, std::string& problem) {
  // The cast gives null when the reply is of another class. The problem text is set just when null
  // is returned, so the caller reads it only then.
  const Shared<Reply> reply = response.As<Reply>();
  if (!reply) {
    problem = "unexpected reply";
  } else if (!core::HasStatus(*reply, model::CommonResponseStatus::SUCCESS)) {
    problem = reply->responseStatus.value_or("no status");
    return nullptr;
  }
  return reply;
}

}  // namespace

DEFINE_CLASS(HallOfFameEntryViewController, "Nimbra.Tilehaven.UI.HallOfFameEntryViewController", FIELD(useBorders));
DEFINE_CLASS(HallOfFameViewController, "Nimbra.Tilehaven.UI.HallOfFameViewController");
DEFINE_CLASS(HallOfFameScreenController, "Nimbra.Tilehaven.UI.HallOfFameScreenController");

// Redraws on a change alone. The redraw does nothing while no player is set, so the borders can be
// chosen before the data.
void HallOfFameEntryViewController::SetBordersActive(bool value) {
  if (value == useBorders) return;
  useBorders = value;
  refreshHallOfFamePlayerData();
}

void HallOfFameEntryViewController::SetHallOfFameplayerData(Shared<model::HallOfFamePlayer> value) {
  hallOfFameplayerData = std::move(value);
  refreshHallOfFamePlayerData();
}

void HallOfFameEntryViewController::SetHallOfChampionData(Shared<model::HallOfChampion> value) {
  hallOfChampionData = std::move(value);
  refreshHallOfChampionData();
}

// Fills whatever nodes the template has: a missing name label is skipped, and a missing badge ends
// the method after the name. The frame and its level are written only with borders on.
void HallOfFameEntryViewController::refreshHallOfFamePlayerData() {
  if (!hallOfFameplayerData) return;
  const model::HallOfFamePlayer& winner = *hallOfFameplayerData;
  if (const Node name = Child("[Player Name]")) name.SetText(winner.playerName);
  const auto badge = BadgeOf(Child("[Player Rectangular Frame Avatar]"));
  if (!badge) return;
  badge->SetHallOfFamePlayer(hallOfFameplayerData);
  badge->SetAvatar(AvatarAddress(winner.playerAvatar));
  if (useBorders) {
    badge->SetFrameLevel(winner.playerEquippedBorderLevel);
    badge->SetFrame(winner.playerFrame);
  }
}

void HallOfFameEntryViewController::refreshHallOfChampionData() {
  if (!hallOfChampionData) return;
  const model::HallOfChampion& champion = *hallOfChampionData;
  if (const Node name = Child("[Name]")) name.SetText(champion.playerName);
  if (const auto badge = BadgeOf(Child("[Player Avatar]"))) {
    badge->SetAvatarLevel(champion.playerAvatarLevel);
    badge->SetAvatar(AvatarAddress(champion.playerAvatar));
  }
  // Three first places read "3x".
  if (const Node wins = Child("[Wins]")) wins.SetText(ToText(champion.playerRank1Count) + "x");
}

void HallOfFameViewController::SetHallOfFameData(Shared<model::HallOfFame> value) {
  hallOfFameData = std::move(value);
  refreshData();
}

// Rebuilds the whole card, so it can be called again with new data: the title first, then the old
// entries go, then there is one new entry for each player.
void HallOfFameViewController::refreshData() {
  if (!hallOfFameData) return;
  const model::HallOfFame& board = *hallOfFameData;
  const std::string name = Localizable::Localize(board.tournamentName, {}, "Tournament");
  // The server writes -1 for a board of no season.
  const std::string season =
      board.tournamentSeason > 0
          ? Localizable::Localize("halloffame.season", {{"season", board.tournamentSeason}}, "Season")
          : Localizable::Localize("halloffame.noSeason", {}, "Tournament");
  Child("[Tournament Name]").SetText(name + "\n" + season);

  // The template itself must survive the clean-up below, because the new entries are copied from
  // it.
  const Handle<engine::SceneObject> pattern = GetTemplate("[Frame Display]");
  std::vector<Handle<engine::SceneObject>> earlier;
  // Entries are found by a name that contains the template's, inactive ones too. They are gathered
  // first and removed afterwards, so the tree does not change while it is being visited.
  Owner().Visit(engine::Inactive::Include, [&](engine::SceneObject& object) {
    if (&object != pattern.Get() && object.Name().find("[Frame Display]") != std::string::npos) {
      earlier.push_back(&object);
    }
  });
  for (const auto& object : earlier) {
    // A handle may have gone empty by now, if an earlier turn of the loop destroyed an object that
    // contained this one.
    if (!object) continue;
    // Detached before it is destroyed, so the old entry is out of the card's tree when the new
    // ones are added.
    object->SetParent(nullptr);
    object->Destroy();
  }
  const Node players = Child("[Players]");
  for (const auto& player : board.players) {
    // A card without a players node takes the entries directly under its own object.
    const auto entry =
        CreateFromTemplate("[Frame Display]", players ? players : Node(&Owner())).Get<HallOfFameEntryViewController>();
    if (!entry) continue;
    // Borders come before the data: this call finds no player and draws nothing, and the next one
    // draws once with the frame included.
    entry->SetBordersActive(true);
    entry->SetHallOfFameplayerData(player);
  }
}

void HallOfFameScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<HallOfFameScreenController>(registries);
  registries.components.Add<HallOfFameViewController, HallOfFameEntryViewController>();
}

// Before the start only the option is kept. Afterwards each call returns to the first page and
// asks again for a list that is missing or came back empty, while a filled list is kept.
void HallOfFameScreenController::Initialize(const Option& value) {
  option = value;
  if (!Started()) return;
  startingCount = 0;
  if (!hallOfFameList || hallOfFameList->empty()) RequestHOFData();
  if (!hallOfChampionList || hallOfChampionList->empty()) RequestHOCData();
}

void HallOfFameScreenController::Bind() {
  // Hidden until UpdatePagination finds a page before the current one.
  Child("[Prev Btn]").SetActive(false);
  Child("[Prev Btn]").OnClick(this, &Self::OnLeftClick);
  Child("[Next Btn]").OnClick(this, &Self::OnRightClick);
  Child("[Hall of Fame Toggle]").OnToggle(this, &Self::OnHallOfFameClick);
  Child("[Hall of Champions Toggle]").OnToggle(this, &Self::OnHallOfChampionsClick);
  CloseOn("[Close Btn]");
  // Goes through Initialize again once the controls are bound, which sends the requests if the
  // screen counts as started.
  Initialize(option);
}

// Asks for one of the two lists, which stays missing while the server refuses it.
template <class Request, class Reply, class Rows>
void HallOfFameScreenController::RequestList(std::string_view name, std::optional<Rows> Self::* into,
                                             Rows Reply::* field) {
  // Without a hub nothing is sent and the list stays missing.
  const Handle<core::Hub> hub = core::Hub::Current();
  if (!hub) return;
  // The name is captured as a view, so it must outlive the request; both callers pass literals.
  const auto answered = [this, name, into, field](const Shared<model::ResponseMessage>& response) {
    std::string problem;
    if (const auto reply = Accepted<Reply>(response, problem)) {
      // The two member pointers let one body serve both lists: one picks the field of the reply,
      // the other the optional of the screen that receives it.
      this->*into = (*reply).*field;
    } else {
      log::Warning("{0} failed: {1}", name, problem);
    }
  };
  const auto failed = [name](const std::string& error) { log::Warning("{0} failed: {1}", name, error); };
  hub->DoRequestMessage(model::request::Create<Request>(), {this, answered}, {this, failed});
}

void HallOfFameScreenController::RequestHOFData() {
  RequestList<model::request::RequestHallOfFame>("RequestHallOfFame", &Self::hallOfFameList,
                                                 &model::response::ResponseHallOfFame::responseHallOfFame);
}

void HallOfFameScreenController::RequestHOCData() {
  RequestList<model::request::RequestHallOfChampion>("RequestHallOfChampion", &Self::hallOfChampionList,
                                                     &model::response::ResponseHallOfChampion::responseHallOfChampion);
}

// The replies may come in either order, so each frame checks until both lists are in, then draws
// once. An empty list counts as arrived, because the test is on the optional and not on the size.
void HallOfFameScreenController::OnFrame() {
  Base::OnFrame();
  if (initialized || !hallOfFameList || !hallOfChampionList) return;
  initialized = true;
  ToggleHallOfFame(isShowingHallOfFame);
}

// A toggle reports being switched off as well. Acting on the switch-on alone keeps one change of
// tab from drawing both lists.
void HallOfFameScreenController::OnHallOfFameClick(bool active) {
  if (active) ToggleHallOfFame(true);
}

void HallOfFameScreenController::OnHallOfChampionsClick(bool active) {
  if (active) ToggleHallOfFame(false);
}

// Shows one list from its first page. The flag has to be set before FillShown, which reads it to
// choose the list, as do PageSize and ShownLength for the page label.
void HallOfFameScreenController::ToggleHallOfFame(bool isHallOfFame) {
  log::Info("process ToggleHallOfFame");
  startingCount = 0;
  isShowingHallOfFame = isHallOfFame;
  Child("[Hall of Fame Title]").SetActive(isHallOfFame);
  Child("[Fame Container]").SetActive(isHallOfFame);
  Child("[Hall of Champions Title]").SetActive(!isHallOfFame);
  Child("[Champion Container]").SetActive(!isHallOfFame);
  FillShown();
}

void HallOfFameScreenController::FillShown() {
  if (isShowingHallOfFame) {
    if (hallOfFameList) PopulateHOF(*hallOfFameList, startingCount);
  } else if (hallOfChampionList) {
    PopulateHOC(*hallOfChampionList, startingCount);
  }
}

// Pages count the boards on show only, so that no board shows on two pages.
void HallOfFameScreenController::PopulateHOF(const std::vector<Shared<model::HallOfFame>>& data, int32_t start) {
  const std::vector<Shared<model::HallOfFame>> shown = DisplayedBoards(data);
  // A start past the end changes nothing, so the current cards are not cleared for an empty page.
  if (start >= std::ssize(shown)) return;
  Child("[Fame Content]").Clear(true);
  // With 7 boards on show and a start of 6, the loop makes one card and stops at the end of the
  // list.
  for (size_t i = static_cast<size_t>(start); i < shown.size() && i < static_cast<size_t>(start + HOF_COUNT_PER_PAGE);
       ++i) {
    const auto card = CreateFromTemplate("[Season]", "[Fame Content]").Get<HallOfFameViewController>();
    if (card) card->SetHallOfFameData(shown[i]);
  }
  UpdatePagination();
}

void HallOfFameScreenController::PopulateHOC(const std::vector<Shared<model::HallOfChampion>>& data, int32_t start) {
  if (start >= std::ssize(data)) return;
  Child("[Champion Content]").Clear(true);
  static constexpr std::string_view PODIUM[] = {"[First Champion]", "[Sec Champion]", "[Third Champion]"};
  int made = 0;
  for (size_t i = static_cast<size_t>(start); i < data.size() && made < HOC_COUNT_PER_PAGE; ++i, ++made) {
    // The index counts from the start of the whole list, so the podium templates go to entries 0
    // to 2 of the first page. The second page starts at entry 5 and uses the plain row throughout.
    const std::string_view templateName = start < HOC_COUNT_PER_PAGE && i < 3 ? PODIUM[i] : "[Fourth Champion]";
    const auto row = CreateFromTemplate(templateName, "[Champion Content]").Get<HallOfFameEntryViewController>();
    if (row) row->SetHallOfChampionData(data[i]);
  }
  // Pads a short last page to five rows. With 7 champions and a start of 5 there are two rows and
  // 5 + 5 - 7 = 3 placeholders; on a full page the count is zero or negative and none are made.
  for (int64_t empty = start + HOC_COUNT_PER_PAGE - std::ssize(data); empty > 0; --empty) {
    CreateFromTemplate("[No Champion]", "[Champion Content]");
  }
  UpdatePagination();
}

// Counts what can be paged through in the list on show, hence the filtered boards rather than the
// raw list. A missing list counts as zero.
int32_t HallOfFameScreenController::ShownLength() const {
  if (isShowingHallOfFame) return hallOfFameList ? static_cast<int32_t>(DisplayedBoards(*hallOfFameList).size()) : 0;
  return hallOfChampionList ? static_cast<int32_t>(hallOfChampionList->size()) : 0;
}

void HallOfFameScreenController::UpdatePagination() {
  const int32_t length = ShownLength();
  const int32_t size = PageSize();
  // With 7 boards and a start of 3, next is active as 3 + 3 < 7, prev is active as 3 > 0, and the
  // label reads "2 / 3".
  Child("[Next Btn]").SetActive(startingCount + size < length);
  Child("[Prev Btn]").SetActive(startingCount > 0);
  Child("[Page]").SetText(Format("{0} / {1}", PageOf(startingCount + 1, size), PageOf(length, size)));
}

// Steps back by a whole page, so the start stays a multiple of the page size and never goes below
// zero.
void HallOfFameScreenController::OnLeftClick() {
  if (startingCount - PageSize() < 0) return;
  startingCount -= PageSize();
  FillShown();
}

// Checks the length itself, whatever state the button is in. With 6 boards and a start of 3 it
// stops, as 3 + 3 reaches the end.
void HallOfFameScreenController::OnRightClick() {
  if (startingCount + PageSize() >= ShownLength()) return;
  startingCount += PageSize();
  FillShown();
}

}  // namespace tilehaven::screens
