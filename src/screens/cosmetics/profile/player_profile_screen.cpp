/*
 * Shows the local player's record and lets the player pick among owned avatars and frames. Bind
 * wires the buttons and opens the statistics tab by raising that button's own click, while Fill
 * writes the badge, the level and the experience. The avatar and frame lists are built when their
 * tab is first opened, both through FillOwned, which differs only in the data and the functions it
 * is given. Choices leave through the callbacks of the option; nothing here changes the player.
 * The free helpers turn raw figures into text, with a dash for what is not known.
 */
#include "screens/cosmetics/profile/player_profile_screen.h"

#include <cmath>
#include <optional>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/image.h"
#include "model/player/achievement.h"
#include "model/player/player.h"
#include "model/player/player_match_stats.h"
#include "platform/preferences.h"
#include "screens/cosmetics/marked_tabs.h"
#include "screens/cosmetics/profile/profile_stat_views.h"
#include "screens/shell/local_player.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/avatar_library.h"
#include "views/badge/cosmetic_entries.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/badge/rank_text.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using ui::Node;

namespace {

constexpr std::string_view NONE = "-";
constexpr std::string_view STATS_CONTENT = "[Stats Container]";
constexpr std::string_view AVATAR_CONTENT = "[Avatar Container]";
constexpr std::string_view FRAME_CONTENT = "[Frame Container]";

// Binds the action's parameters to the screen's option. The avatar and the frame callbacks carry
// an id, so each is paired with the string parameter meant for it; the others only raise their
// event.
class OpenPlayerProfileScreen final : public ui::OpenScreen<PlayerProfileScreenController> {
  DECLARE_CLASS(OpenPlayerProfileScreen, OpenScreen);

  EventParam onClose, onUsernameEdit, onAvatarEdit, onFrameEdit, onPersonalizedBtnClicked;
  StringParam selectedAvatar, selectedFrame;

 private:
  Option BuildOption() override {
    return {.onClose = Raises(onClose),
            .onUsernameEdit = Raises(onUsernameEdit),
            .onAvatarEdit = Raises(onAvatarEdit, selectedAvatar),
            .onFrameEdit = Raises(onFrameEdit, selectedFrame),
            .onPersonalizedBtnClicked = Raises(onPersonalizedBtnClicked)};
  }
};

DEFINE_CLASS(OpenPlayerProfileScreen, "Nimbra.Tilehaven.UI.OpenPlayerProfileScreen", FIELD(onClose),
             FIELD(onUsernameEdit), FIELD(onAvatarEdit), FIELD(onFrameEdit), FIELD(onPersonalizedBtnClicked),
             FIELD(selectedAvatar), FIELD(selectedFrame));

// Needs a current client with a player, since neither is checked. The player is looked up anew at
// each call, which lets the stored listeners compare with the state at the time of a click.
core::PlayerController& Player() { return *core::GameClient::Current()->Player(); }

// Gives one shared empty record when the player has none. It is static because callers keep the
// reference beyond this call.
const model::PlayerMatchStats& NormalStats(const model::Player& player) {
  static const model::PlayerMatchStats none;
  return player.playerNormalMatchStats ? *player.playerNormalMatchStats : none;
}

// Empty both when the player has no achievements at all and when this one is missing, so that a
// caller can tell "not recorded" from a progress of 0 and choose its own substitute.
std::optional<int64_t> AchievementProgress(const model::Player& player, const std::string& type) {
  if (!player.playerAchievements) return std::nullopt;
  const Shared<model::Achievement> achievement = player.playerAchievements->ValueOr(type);
  if (!achievement) return std::nullopt;
  return achievement->achievementProgress;
}

// 1234567 reads as 1,234,567, and 0 still shows its digit.
std::string Number(int64_t value) { return Format("{0:#,0}", value); }

std::string NumberOrNone(const std::optional<int64_t>& value) { return value ? Number(*value) : std::string(NONE); }

std::string CurrentRank(const core::PlayerController& player) {
  return views::RankText(player.MajorRank(), player.MinorRank()).value_or(std::string(NONE));
}

// To the hundredth, a tie going to the even digit. Nothing won of nothing played is still 0%.
std::string WinRate(const model::PlayerMatchStats& stats) {
  if (stats.matchesPlayed <= 0) return "0%";
  // The casts keep the division from dropping the fraction. One win in three gives 33.3333, which
  // is scaled to 3333.33, rounded to 3333 and shown as 33.33%.
  const float rate = static_cast<float>(stats.matchesWon) / static_cast<float>(stats.matchesPlayed) * 100;
  return ToText(std::nearbyint(static_cast<double>(rate) * 100) / 100) + "%";
}

// Ranks count from 1, so zero or less means that there is none to show and gives the dash.
std::string BestKomRank(const model::Player& player) {
  const int32_t best = player.playerBestLeaderboardRanks.ValueOr("LEADERBOARD_TOURNAMENT_KOM");
  return best > 0 ? ToText(best) : std::string(NONE);
}

void ScrollToTopLeft(const Node& scrollView) {
  // Horizontally 0 is the left end, but vertically 1 is the top.
  if (const auto view = scrollView.Get<engine::ScrollView>()) view->SetNormalizedPosition({0, 1});
}

}  // namespace

DEFINE_CLASS(PlayerProfileScreenController, "Nimbra.Tilehaven.UI.PlayerProfileScreenController");

void PlayerProfileScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenPlayerProfileScreen>(registries);
}

void PlayerProfileScreenController::Fill() {
  core::PlayerController& player = Player();
  playerAvatar = Child("[Player Rectangular Frame Avatar Main]").Get<views::PlayerAvatarFrameViewController>();
  if (playerAvatar) playerAvatar->SetPlayer(LocalPlayer());

  Child("[Player Level Label]").SetText(ToText(player.Level()));
  Child("[Exp]").SetText(Format("{0} / {1}", player.Exp(), player.ExpToLevel()));
  const double exp = static_cast<double>(player.Exp());
  const double needed = static_cast<double>(player.ExpToLevel());
  // A level that needs nothing is full, not a division by zero.
  Child("[Exp Bar Fill]").Get<engine::Image>()->SetFillAmount(needed > 0 ? static_cast<float>(exp / needed) : 1);

  // Returns at once on later fills, whereas the border count below is compared each time.
  PopulateStats();
  StoreBorderCount();
}

// Runs the wiring in a fixed order: first what each button does, then the marks of the tabs, and
// last the click that opens the first tab.
void PlayerProfileScreenController::Bind() {
  Child("[Background]").AddEventTrigger(engine::PointerEventType::Click, {this, [this] { Close(); }});
  CloseOn("[Close Btn]");
  Child("[Statistics Btn]").OnClick(this, [this] { ToggleTab(STATS_CONTENT); });
  Child("[Avatars Btn]").OnClick(this, [this] {
    ToggleTab(AVATAR_CONTENT);
    RefreshAvatars();
  });
  Child("[Frames Btn]").OnClick(this, [this] {
    ToggleTab(FRAME_CONTENT);
    RefreshFrames();
  });
  Report("[Rename Btn]", &Option::onUsernameEdit);
  Report("[Personalized Btn]", &Option::onPersonalizedBtnClicked);
  // Adds a second listener to the tab buttons, next to the one that switches the content. Children
  // of the row without a mark are passed over. The handle is captured by value because the loop
  // variable is gone when the click comes.
  for (const auto& tab : Child("[Tab Container]")->Children()) {
    if (IsMarkedTab(*tab)) Node(tab).OnClick(this, [this, tab] { HighlightTab(tab); });
  }
  // Every listener runs, the highlight's too. The screen has not been shown yet, so it takes no clicks.
  const Event<> listeners = Child("[Statistics Btn]").Get<engine::Button>()->onClick;
  // Must stay after the loop above: raised earlier, it would open the statistics without marking
  // their tab.
  listeners.Raise();
}

void PlayerProfileScreenController::HighlightTab(const Handle<engine::SceneObject>& tab) {
  MoveTabMark(currentActiveProfileTab, tab);
}

// Compares whole names, so exactly the children with that name stay active. A name that matches
// none leaves the panel empty.
void PlayerProfileScreenController::ToggleTab(std::string_view content) {
  for (const auto& child : Child("[Tab Contents]")->Children()) child->SetActive(child->Name() == content);
}

void PlayerProfileScreenController::PopulateStats() {
  // Sets the flag and tests its old value in one step, so the first call alone builds the groups.
  if (std::exchange(statsPopulated, true)) return;
  const Node container = Child("[Stats Data Container]");
  container.Clear(true);
  const core::PlayerController& player = Player();
  const model::Player& record = *player.Model();
  const model::PlayerMatchStats& stats = NormalStats(record);

  // Makes a titled group at the end of the container and returns it, so that the lines below can
  // be added to it. The order of the calls is the order on the screen.
  const auto group = [&](std::string_view titleKey) {
    const auto view =
        CreateFromTemplate("[Stat Subcategory Container]", container).Get<PlayerProfileStatSubcategoryViewController>();
    view->SetTitle(titleKey);
    return view;
  };

  const auto rank = group("playerprofile.content.rankStats.title");
  rank->AddEntry("playerprofile.content.highestRankAchieved.label", CurrentRank(player));
  rank->AddEntry("playerprofile.content.highestChips.label", record.playerHighestChips);
  rank->AddEntry("playerprofile.content.bestKOMRank.label", BestKomRank(record));
  rank->AddEntry("profile.bestTileswapMasterRank.text.label", NONE);

  const auto wins = group("playerprofile.content.winStats.title");
  // A record that has not counted a match yet has played none.
  wins->AddEntry("playerprofile.content.matchesPlayed.label",
                 Number(AchievementProgress(record, "TOTAL_MATCHES_PLAYED").value_or(0)));
  // The rate rests on the normal match record, not on the achievement used for the line above, so
  // the two can count different matches.
  wins->AddEntry("playerprofile.winrate.label", WinRate(stats));
  // The braces widen the counter for the overload that takes a number, and would not compile if
  // the conversion could lose digits.
  wins->AddEntry("playerprofile.content.currentWinningStreak.label", int64_t{stats.currentWinStreak});
  wins->AddEntry("playerprofile.content.stats.longestWin.label", int64_t{stats.highestWinStreak});

  const auto matches = group("playerprofile.content.matchStats.title");
  matches->AddEntry("playerprofile.content.biggestwin.label", stats.biggestWin);
  matches->AddEntry("playerprofile.content.biggestloss.label", stats.biggestLoss);
  matches->AddEntry("playerprofile.content.biggestfanwin.label", int64_t{stats.highestFanWin});
  matches->AddEntry("playerprofile.content.biggestkongwin.label", int64_t{stats.highestKongMultiplierWin});

  const auto bawang = group("playerprofile.content.bawangStats.title");
  for (const char* key :
       {"playerprofile.content.bawangBestRank.label", "playerprofile.content.bawangFirstPlaceFrequency",
        "playerprofile.content.bawangTopTenFrequency", "playerprofile.content.bawangTopHundredFrequency"}) {
    bawang->AddEntry(key, NONE);
  }
}

// Writes only when the number differs from the stored one, so reopening the profile with the same
// frames leaves the preferences untouched.
void PlayerProfileScreenController::StoreBorderCount() {
  platform::Preferences& preferences = Use<platform::Preferences>();
  const int owned = static_cast<int>(Player().Borders().size());
  if (preferences.GetInt(BORDER_COUNT_KEY) != owned) preferences.SetInt(BORDER_COUNT_KEY, owned);
}

// Fills a list once: a toggle for each owned piece, on for the one in use, that reports a change.
template <class Levels, class InUse, class Dress>
void PlayerProfileScreenController::FillOwned(std::string_view list, std::string_view entryTemplate,
                                              const Levels& owned, const InUse& inUse,
                                              Callback<std::string> Option::* onEdit, const Dress& dress) {
  // Comes before the early return below, so a list that is already built still goes back to its
  // start when its tab is opened again. The name "Avatar" leads to "[Avatar Scroll View]" here and
  // to "[Avatar Content]" next.
  ScrollToTopLeft(Child(Format("[{0} Scroll View]", list)));
  const Node content = Child(Format("[{0} Content]", list));
  // The entries themselves serve as the flag for "built". A list that was empty is therefore tried
  // again at the next opening.
  if (content->ChildCount() > 0) return;
  for (const auto& [id, level] : owned) {
    const Node entry = CreateFromTemplate(entryTemplate, content);
    // The state is set before the listener is attached, so marking the piece in use is not taken
    // for a choice.
    if (const auto toggle = entry.Get<engine::Toggle>()) toggle->SetOnSilently(id == inUse());
    // Copies the id and the function, because both must outlive this call. The function is kept
    // rather than its result, so that each change is compared with the piece in use at that time.
    entry.OnToggle(this, [this, onEdit, id, inUse](bool on) {
      // Switching a toggle off reports nothing, and neither does switching on the piece that is
      // already in use. Only a real change reaches the callback.
      if (on && id != inUse()) (option.*onEdit)(id);
    });
    // Called within the loop and not stored, which is why the callers' functions may capture the
    // player by reference.
    dress(entry, id, level);
  }
}

void PlayerProfileScreenController::RefreshAvatars() {
  const core::PlayerController& player = Player();
  FillOwned(
      "Avatar", "[Avatar Display]", player.PlayerAvatars(), [] { return Player().Avatar(); }, &Option::onAvatarEdit,
      [&player](const Node& entry, const std::string& id, auto level) {
        if (const auto view = entry.Get<views::AvatarRewardViewController>()) {
          // The avatar from the web has no picture under its id, so the view gets an address built
          // from the profile instead. The toggle still reports the plain id.
          view->Init(id == views::WEB_AVATAR ? player.FbProfile() + "?type=normal" : id, level);
        }
      });
}

void PlayerProfileScreenController::RefreshFrames() {
  const core::PlayerController& player = Player();
  FillOwned(
      "Frame", "[Frame Display]", player.Borders(), [] { return Player().EquippedBorder(); }, &Option::onFrameEdit,
      [&player](const Node& entry, const std::string& id, auto level) {
        if (const auto view = entry.Get<views::FrameRewardViewController>()) {
          view->Init(id, static_cast<int32_t>(level));
          // The frame is tried on the player's own picture.
          if (const auto badge =
                  entry.FindChild("[Player Rectangular Frame Avatar]").Get<views::PlayerAvatarFrameViewController>()) {
            // The badge shows the avatar in use with its own level, which is separate from the
            // level of the frame passed to Init above.
            badge->SetAvatarLevel(player.GetAvatarLevel(player.Avatar()));
            badge->SetAvatar(player.Avatar());
          }
        }
      });
}

// Takes no notice of the category: it works out the full set of values and offers each to its
// label, so one method serves panels with different labels.
void PlayerProfileScreenController::RefreshInnerPanel(std::string_view) {
  const core::PlayerController& player = Player();
  const model::Player& record = *player.Model();
  const model::PlayerMatchStats& stats = NormalStats(record);
  // Without this achievement both the total and the average show the dash. With it, 10 fans over 4
  // wins average 2.5, while no wins give the dash instead of a division by zero.
  const std::optional<int64_t> fans = AchievementProgress(record, "TOTAL_FAN_WON");
  // The average over the wins, which alone score fans.
  const std::string averageFans =
      fans && stats.matchesWon > 0
          ? Format("{0:#,0.##}", static_cast<double>(*fans) / static_cast<double>(stats.matchesWon))
          : std::string(NONE);
  // The texts are made before any label is touched. Matches played comes from the normal match
  // record here, unlike the line in the statistics tab, which reads the achievement.
  const std::pair<const char*, std::string> values[] = {
      {"[Highest Rank Achieved Value]", CurrentRank(player)},
      {"[Matches Played Value]", Number(stats.matchesPlayed)},
      {"[Matches Won Value]", Number(stats.matchesWon)},
      {"[Matches Draw Value]", Number(stats.matchesDrawn)},
      {"[Win Rate Value]", WinRate(stats)},
      {"[Accumulated Fans Value]", NumberOrNone(fans)},
      {"[Biggest Win Value]", Number(stats.biggestWin)},
      {"[Biggest Fan Win Value]", Number(stats.highestFanWin)},
      {"[Longest Win Streak Value]", Number(stats.highestWinStreak)},
      {"[Average Fans Value]", averageFans},
  };
  for (const auto& [label, text] : values) views::WriteIfPresent(Child(label), text);
}

}  // namespace tilehaven::screens
