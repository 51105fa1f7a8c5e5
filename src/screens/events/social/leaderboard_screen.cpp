#include "screens/events/social/leaderboard_screen.h"

#include <array>

#include "base/log.h"
#include "base/text.h"
#include "core/cosmetics/player_rank_name.h"
#include "core/events/leaderboard_controller.h"
#include "core/hub/game_client.h"
#include "engine/registries.h"
#include "engine/scene/time.h"
#include "model/codec/json_util.h"
#include "services/localization/localizable.h"
#include "ui/scene/vidazedi.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/badge/rank_text.h"

namespace tilehaven::screens {

using model::LeaderboardType;
using model::response::ResponseLeaderboard;
using ui::Node;

namespace {

struct Category {
  LeaderboardType type;
  std::string_view button;
  std::string_view container;
  std::string_view selected;
};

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

const Category* Find(LeaderboardType type) {
  for (const Category& category : CATEGORIES) {
    if (category.type == type) return &category;
  }
  return nullptr;
}

class OpenLeaderboardScreen final : public ui::OpenScreen<LeaderboardScreenController> {
  DECLARE_CLASS(OpenLeaderboardScreen, OpenScreen);

  StringParam leaderboardType;
  EventParam onClose;

 private:
  Option BuildOption() override { return {.leaderboardType = leaderboardType.Get(), .onClose = Raises(onClose)}; }
};

DEFINE_CLASS(OpenLeaderboardScreen, "Nimbra.Tilehaven.UI.OpenLeaderboardScreen", FIELD(leaderboardType),
             FIELD(onClose));

struct RankNames {
  std::string major;
  std::string minor;
};

// Both empty without "playerRank".
RankNames NamesOf(const model::LeaderboardPlayer& row) {
  const auto rank = ParseInt64(row.playerData.ValueOr("playerRank").ToString());
  if (!rank) return {};
  return {core::PlayerRankName::GetMajorRankName(*rank / 100).value_or(""),
          core::PlayerRankName::GetMinorRankName(*rank % 100).value_or("")};
}

std::string RankLine(const RankNames& names) {
  return services::Localizable::Localize("common.rank." + ToLower(names.major)) + " " + names.minor;
}

void ShowRankBadge(const Node& badge, const RankNames& names) {
  if (badge) badge.SetImageFromSpriteLibrary(views::RANK_ICON_LIBRARY, views::RankIconName(names.major));
}

void WriteIfThere(const Node& label, std::string_view text) {
  if (label) label.SetText(text);
}

}  // namespace

DEFINE_CLASS(LeaderboardPlayerEntryViewController, "Nimbra.Tilehaven.UI.LeaderboardPlayerEntryViewController");
DEFINE_CLASS(LeaderboardCategoryViewController, "Nimbra.Tilehaven.UI.LeaderboardCategoryViewController");
DEFINE_CLASS(LeaderboardScreenController, "Nimbra.Tilehaven.UI.LeaderboardScreenController");

void LeaderboardPlayerEntryViewController::SetupEntry(const Shared<model::LeaderboardPlayer>& row,
                                                      std::string_view prefix) {
  if (const Node badge = Child("[Player Rectangular Frame Avatar]")) {
    if (const auto view = badge.Get<views::PlayerAvatarFrameViewController>()) view->SetLeaderboardPlayer(row);
  }
  Child("[Place Label]").SetText(ToText(row->leaderboardRank));
  WriteIfThere(Child("[Wallet Amount]"), std::string(prefix) + Format("{0:N0}", row->leaderboardScore));
  WriteIfThere(Child("[Biggest Fan]"), ToText(row->leaderboardScore));
  const RankNames names = NamesOf(*row);
  if (!names.major.empty() || !names.minor.empty()) WriteIfThere(Child("[Rank Category]"), RankLine(names));
  ShowRankBadge(Child("[Player Rank Badge]"), names);
}

void LeaderboardCategoryViewController::OnCreate() {
  Base::OnCreate();
  if (const Node badge = Child("[Player Rectangular Frame Avatar]")) {
    playerAvatar = badge.Get<views::PlayerAvatarFrameViewController>();
  }
}

void LeaderboardCategoryViewController::UpdateData(const Shared<ResponseLeaderboard>& data) {
  log::Info("{0}", data->ToString());
  const Shared<model::LeaderboardPlayer>& own = data->responseLeaderboardPlayer;
  const Node panel = Child("[Your Panel]");
  if (panel) panel.SetActive(own != nullptr);
  if (own) {
    if (playerAvatar) {
      playerAvatar->SetLeaderboardPlayer(own);
      playerAvatar->SetAvatar(own->playerAvatar);
    }
    WriteIfThere(Child("[Player Name]"), own->playerName);
    WriteIfThere(Child("[Place Label]"), ui::Vidazedi::OrdinalNumber(own->leaderboardRank));
    WriteIfThere(Child("[Wallet Amount]"), "$" + Format("{0:N0}", own->leaderboardScore));
    WriteIfThere(Child("[Biggest Fan]"), ToText(own->leaderboardScore));
    const RankNames names = NamesOf(*own);
    if (!names.major.empty() || !names.minor.empty()) WriteIfThere(Child("[Rank Category]"), RankLine(names));
    WriteIfThere(Child("[Player Rank]"), RankLine(names));
    WriteIfThere(Child("[Player Title]"), "");
    ShowRankBadge(Child("[Player Rank Badge]"), names);
  }

  for (const auto& row : data->responseLeaderboard) {
    if (!row) continue;
    Handle<LeaderboardPlayerEntryViewController> view = leaderboardPlayers.ValueOr(row->leaderboardRank);
    if (!view) {
      view = CreateFromTemplate("[Item Template]", "[Content]").Get<LeaderboardPlayerEntryViewController>();
      leaderboardPlayers[row->leaderboardRank] = view;
    }
    view->Owner().SetActive(true);
    view->SetupEntry(row, "$");
  }
}

void LeaderboardScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenLeaderboardScreen>(registries);
  registries.components.Add<LeaderboardCategoryViewController, LeaderboardPlayerEntryViewController>();
}

void LeaderboardScreenController::Fill() {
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

void LeaderboardScreenController::OnCategoryButtonPressed(LeaderboardType type) {
  for (const Category& category : CATEGORIES) {
    Child(category.container).SetActive(false);
    Child(category.selected).SetActive(category.type == type);
  }
  currentSelectedType = type;
  if (const Node loading = Child("[Loading]")) loading.SetActive(true);
  Request(type, false);
}

void LeaderboardScreenController::Request(LeaderboardType type, bool passive) {
  const Handle<core::GameClient> hub = core::GameClient::Current();
  const Handle<core::LeaderboardController> leaderboards = hub ? hub->Leaderboard() : nullptr;
  if (!leaderboards) return;
  const auto loaded = [this, type, passive](const Shared<core::LeaderboardController::LeaderboardData>& data) {
    if (const Node loading = Child("[Loading]"); loading && !passive) loading.SetActive(false);
    if (data && data->data) {
      timeSinceLastUpdate = engine::Time::UnscaledNow();
      PopulateLeaderboardContainer(type, data->data);
    } else if (!passive) {
      log::Warning("No leaderboard data for leaderboardType: {0}", EnumName(type));
    }
    if (passive) {
      timeSinceLastUpdate = engine::Time::UnscaledNow();
      requestingUpdate = false;
    }
  };
  const auto failed = [this, passive](const std::string&) {
    if (const Node loading = Child("[Loading]")) loading.SetActive(false);
    if (!passive) return;
    requestingUpdate = false;
    timeSinceLastUpdate = engine::Time::UnscaledNow();
  };
  leaderboards->GetLeaderboardData(type, 50, 7, {this, loaded}, {this, failed}, true, true, false, false);
}

void LeaderboardScreenController::OnFrame() {
  Base::OnFrame();
  if (!Started() || requestingUpdate) return;
  if (engine::Time::UnscaledNow() - timeSinceLastUpdate <= PASSIVE_REFRESH_FREQUENCY) return;
  requestingUpdate = true;
  Request(currentSelectedType, true);
}

void LeaderboardScreenController::PopulateLeaderboardContainer(LeaderboardType type,
                                                               const Shared<ResponseLeaderboard>& data) {
  const Category* category = Find(type);
  if (!category) return log::Error("Invalid leaderboardtype somehow selected: {0}", EnumName(type));
  const Node container = Child(category->container);
  container.SetActive(true);
  if (const auto view = container.Get<LeaderboardCategoryViewController>()) view->UpdateData(data);
}

void LeaderboardScreenController::OnCloseBtnClicked() { option.onClose(); }

void LeaderboardScreenController::OnDestroy() {
  Base::OnDestroy();
  option.onClose();
}

}  // namespace tilehaven::screens
