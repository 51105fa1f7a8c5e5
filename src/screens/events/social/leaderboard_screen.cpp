/*
 * Shows one leaderboard category at a time and keeps it fresh. Fill and the category buttons both
 * go through OnCategoryButtonPressed, which hides the containers, records the choice and requests
 * the data. The reply reaches PopulateLeaderboardContainer, which shows the container and has its
 * view controller write the rows. OnFrame repeats the request passively once the data is old
 * enough, with requestingUpdate keeping passive requests from overlapping.
 */
#include "screens/events/social/leaderboard_screen.h"

#include <array>

#include "base/log.h"
#include "base/text.h"
#include "core/events/leaderboard_controller.h"
#include "core/hub/hub.h"
#include "engine/registries.h"
#include "engine/scene/time.h"
#include "model/codec/json_util.h"
#include "services/localization/localizable.h"
#include "ui/scene/vidazedi.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/leaderboard/leaderboard_player_entry_view_controller.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using model::LeaderboardType;
using model::response::ResponseLeaderboard;
using ui::Node;

namespace {

// Ties a leaderboard type to the names of its button, its container and its selected mark.
struct Category {
  LeaderboardType type;
  std::string_view button;
  std::string_view container;
  std::string_view selected;
};

// The buttons, the containers and the check of the opening option all work from this table, so a
// new category is a new line here. The fans' board is drawn in the nodes named Win Rate.
constexpr std::array<Category, 5> CATEGORIES{{
    {LeaderboardType::LEADERBOARD_PLAYER_CHIPS, "[Wallet Btn]", "[Wallet Leaderboard Container]", "[Wallet Selected]"},
    {LeaderboardType::LEADERBOARD_PLAYER_RANK, "[Rank Btn]", "[Rank Leaderboard Container]", "[Rank Selected]"},
    {LeaderboardType::LEADERBOARD_CHIPS_WON, "[Total Winnings Btn]", "[Total Winnings Leaderboard Container]",
     "[Total Winnings Selected]"},
    {LeaderboardType::LEADERBOARD_BIGGEST_WIN, "[Biggest Win Btn]", "[Biggest Win Leaderboard Container]",
     "[Biggest Win Selected]"},
    {LeaderboardType::LEADERBOARD_BIGGEST_FAN, "[Biggest Fan Btn]", "[Win Rate Leaderboard Container]",
     "[Win Rate Selected]"},
}};

// Null for a type without a line in the table, which Fill uses to fall back to the wallet.
const Category* Find(LeaderboardType type) {
  for (const Category& category : CATEGORIES) {
    if (category.type == type) return &category;
  }
  return nullptr;
}

// Opens the screen from a graph, with the category given as text and the close callback raising
// the graph's event.
class OpenLeaderboardScreen final : public ui::OpenScreen<LeaderboardScreenController> {
  DECLARE_CLASS(OpenLeaderboardScreen, OpenScreen);

  StringParam leaderboardType;
  EventParam onClose;

 private:
  Option BuildOption() override { return {.leaderboardType = leaderboardType.Get(), .onClose = Raises(onClose)}; }
};

DEFINE_CLASS(OpenLeaderboardScreen, "Nimbra.Tilehaven.UI.OpenLeaderboardScreen", FIELD(leaderboardType),
             FIELD(onClose));

}  // namespace

DEFINE_CLASS(LeaderboardCategoryViewController, "Nimbra.Tilehaven.UI.LeaderboardCategoryViewController");
DEFINE_CLASS(LeaderboardScreenController, "Nimbra.Tilehaven.UI.LeaderboardScreenController");

void LeaderboardCategoryViewController::OnCreate() {
  Base::OnCreate();
  if (const Node badge = Child("[Player Rectangular Frame Avatar]")) {
    playerAvatar = badge.Get<views::PlayerAvatarFrameViewController>();
  }
}

// Needs non-null data. Draws the player's own panel and then the rows, and can be called again on
// the same container with each refresh.
void LeaderboardCategoryViewController::UpdateData(const Shared<ResponseLeaderboard>& data) {
  log::Info("{0}", data->ToString());
  const Shared<model::LeaderboardPlayer>& own = data->responseLeaderboardPlayer;
  const Node panel = Child("[Your Panel]");
  // Without an own record the panel is hidden, and its old texts stay behind it unread.
  if (panel) panel.SetActive(own != nullptr);
  if (own) {
    if (playerAvatar) {
      playerAvatar->SetLeaderboardPlayer(own);
      playerAvatar->SetAvatar(own->playerAvatar);
    }
    views::WriteIfPresent(Child("[Player Name]"), own->playerName);
    views::WriteIfPresent(Child("[Place Label]"), ui::Vidazedi::OrdinalNumber(own->leaderboardRank));
    // The same score goes to two labels, here as dollars in the N0 format and below as a plain
    // number.
    views::WriteIfPresent(Child("[Wallet Amount]"), "$" + Format("{0:N0}", own->leaderboardScore));
    views::WriteIfPresent(Child("[Biggest Fan]"), ToText(own->leaderboardScore));
    const views::RankNames names = views::RankNamesOf(*own);
    // With both names empty this label keeps its last text, while the rank label below is written
    // in either case.
    if (!names.major.empty() || !names.minor.empty())
      views::WriteIfPresent(Child("[Rank Category]"), views::RankLine(names));
    views::WriteIfPresent(Child("[Player Rank]"), views::RankLine(names));
    views::WriteIfPresent(Child("[Player Title]"), "");
    views::ShowRankBadge(Child("[Player Rank Badge]"), names);
  }

  for (const auto& row : data->responseLeaderboard) {
    if (!row) continue;
    // Rows are looked up by rank, so a refresh refills the existing row instead of adding another.
    // A new one is made when the rank was not seen before or its row is gone. Null rows are passed
    // over.
    Handle<views::LeaderboardPlayerEntryViewController> view = leaderboardPlayers.ValueOr(row->leaderboardRank);
    if (!view) {
      view = CreateFromTemplate("[Item Template]", "[Content]").Get<views::LeaderboardPlayerEntryViewController>();
      leaderboardPlayers[row->leaderboardRank] = view;
    }
    view->Owner().SetActive(true);
    view->SetupEntry(row, "$");
  }
}

void LeaderboardScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenLeaderboardScreen>(registries);
  registries.components.Add<LeaderboardCategoryViewController>();
}

void LeaderboardScreenController::Fill() {
  // Starts the clock at the opening. Left at zero, the age in OnFrame would be measured from the
  // origin of the engine's time, and a passive request could follow at once.
  timeSinceLastUpdate = engine::Time::UnscaledNow();
  const auto type = TryParseEnum<LeaderboardType>(option.leaderboardType);
  OnCategoryButtonPressed(type && Find(*type) ? *type : LeaderboardType::LEADERBOARD_PLAYER_CHIPS);
}

void LeaderboardScreenController::Bind() {
  for (const Category& category : CATEGORIES) {
    const LeaderboardType type = category.type;
    Child(category.button).OnClick(this, [this, type] { OnCategoryButtonPressed(type); });
  }
  Child("[Close Btn]").OnClick(this, &Self::OnCloseBtnClicked);
}

// Hides the containers, the chosen one too, which PopulateLeaderboardContainer shows again when
// its data comes. The type must be stored before the request, because the reply is compared with
// it.
void LeaderboardScreenController::OnCategoryButtonPressed(LeaderboardType type) {
  for (const Category& category : CATEGORIES) {
    Child(category.container).SetActive(false);
    Child(category.selected).SetActive(category.type == type);
  }
  currentSelectedType = type;
  if (const Node loading = Child("[Loading]")) loading.SetActive(true);
  Request(type, false);
}

// A passive request is the silent refresh from OnFrame; the other kind follows a choice of
// category and has the loading sign up.
void LeaderboardScreenController::Request(LeaderboardType type, bool passive) {
  const Handle<core::Hub> hub = core::Hub::Current();
  const Handle<core::LeaderboardController> leaderboards = hub ? hub->Leaderboard() : nullptr;
  if (!leaderboards) return;
  // A reply for a category that the player has left draws nothing: the chosen one's request is under way.
  const auto stale = [this, type, passive] {
    if (type == currentSelectedType) return false;
    // A dropped passive reply still has to release the flag, or OnFrame would send no more
    // refreshes. This happens when the player changes category while a refresh is under way.
    if (passive) requestingUpdate = false;
    return true;
  };
  const auto loaded = [this, type, passive, stale](const Shared<core::LeaderboardController::LeaderboardData>& data) {
    if (stale()) return;
    // A passive reply leaves the loading sign alone, since it did not put it up.
    if (const Node loading = Child("[Loading]"); loading && !passive) loading.SetActive(false);
    if (data && data->data) {
      timeSinceLastUpdate = engine::Time::UnscaledNow();
      PopulateLeaderboardContainer(type, data->data);
    } else if (!passive) {
      log::Warning("No leaderboard data for leaderboardType: {0}", EnumName(type));
    }
    if (passive) {
      // The clock restarts even when a passive reply holds no data, so the next try waits a full
      // period instead of coming on the next frame.
      timeSinceLastUpdate = engine::Time::UnscaledNow();
      requestingUpdate = false;
    }
  };
  const auto failed = [this, passive, stale](const std::string&) {
    if (stale()) return;
    if (const Node loading = Child("[Loading]")) loading.SetActive(false);
    if (!passive) return;
    requestingUpdate = false;
    // A failure is treated alike: the flag is released and the next try comes after a full period.
    timeSinceLastUpdate = engine::Time::UnscaledNow();
  };
  leaderboards->GetLeaderboardData(type, 50, 7, {this, loaded}, {this, failed}, true, true, false, false);
}

// Refreshes the chosen category once its data is more than 120 seconds old: loaded at 100, it is
// asked for again just after 220. Unscaled time is used, so a change of the game's time scale does
// not matter.
void LeaderboardScreenController::OnFrame() {
  Base::OnFrame();
  if (!Started() || requestingUpdate) return;
  if (engine::Time::UnscaledNow() - timeSinceLastUpdate <= PASSIVE_REFRESH_FREQUENCY) return;
  // Set before the request, because a reply delivered within the call clears it and would
  // otherwise be overruled.
  requestingUpdate = true;
  Request(currentSelectedType, true);
}

void LeaderboardScreenController::PopulateLeaderboardContainer(LeaderboardType type,
                                                               const Shared<ResponseLeaderboard>& data) {
  const Category* category = Find(type);
  // The buttons and Fill pass types from the table, so this catches another caller's type.
  if (!category) return log::Error("Invalid leaderboardtype somehow selected: {0}", EnumName(type));
  const Node container = Child(category->container);
  container.SetActive(true);
  if (const auto view = container.Get<LeaderboardCategoryViewController>()) view->UpdateData(data);
}

// Reports the press and leaves the screen open; closing is up to the receiver.
void LeaderboardScreenController::OnCloseBtnClicked() { option.onClose(); }

// Also reports a closing that did not start at the button.
void LeaderboardScreenController::OnDestroy() {
  Base::OnDestroy();
  option.onClose();
}

}  // namespace tilehaven::screens
