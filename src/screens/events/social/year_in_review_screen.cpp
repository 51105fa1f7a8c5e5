/*
 * Shows a player's figures for the year beside a randomly drawn character, and in a second screen
 * the count of promo code referrals. Fill hands the player's record to UpdateReview, which draws
 * the character first and then the statistics. The two leaderboard placings start with a stand-by
 * text and are overwritten when their answers arrive, using the totalPlayers set before the
 * requests. Loading the character's picture leads to a screenshot, which waits until the screen
 * has appeared. Buttons change nothing themselves but raise the option's callbacks, and the
 * actions defined here let the graph answer by showing the buttons or drawing a new character.
 */
#include "screens/events/social/year_in_review_screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/run_state_fwd.h"
#include "core/events/leaderboard_controller.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "engine/canvas/layout/layout.h"
#include "engine/registries.h"
#include "model/config/config_currency.h"
#include "model/config/game_config.h"
#include "model/config/title_counter.h"
#include "model/player/player.h"
#include "model/player/player_match_stats.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/vendors/sign_in.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "services/social/facebook_utilities.h"
#include "ui/screen/screen_actions.h"
#include "ui/sprites/currency_type_to_currency_sprite.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::screens {

using core::LeaderboardController;
using model::LeaderboardType;
using services::Localizable;
using ui::Node;

namespace {

// Serves both as the id that the refresh button passes on and as the key of the price shown on it,
// so the two cannot drift apart.
constexpr std::string_view REFRESH_EXCHANGE = "REFRESH_PERSONALITY";

class OpenYearInReviewScreen final : public ui::OpenScreen<YearInReviewScreenController> {
  DECLARE_CLASS(OpenYearInReviewScreen, OpenScreen);

  StringParam exchangeId;
  EventParam onBuyItem, onInfo, takeScreenshot, onShare, onClose, saveScreenshot;

 private:
  // Designated initializers must stand in the order in which the option declares its members,
  // which is why this order differs from that of the parameters above.
  Option BuildOption() override {
    return {.onBuyItem = Raises(onBuyItem, exchangeId),
            .onInfo = Raises(onInfo),
            .onClose = Raises(onClose),
            .takeScreenshot = Raises(takeScreenshot),
            .onShare = Raises(onShare),
            .saveScreenshot = Raises(saveScreenshot)};
  }
};

DEFINE_CLASS(OpenYearInReviewScreen, "Nimbra.Tilehaven.UI.OpenYearInReviewScreen", FIELD(exchangeId), FIELD(onBuyItem),
             FIELD(onInfo), FIELD(takeScreenshot), FIELD(onShare), FIELD(onClose), FIELD(saveScreenshot));

// Without a reset hook of its own, so that a reset keeps `isShow`.
class ShowYearInReviewScreenButtons final : public services::InstantAction {
  DECLARE_CLASS(ShowYearInReviewScreenButtons, InstantAction);

  engine::BoolParam isShow;

 private:
  void Run() override {
    if (const auto screen = YearInReviewScreenController::Current()) screen->ShowButtons(isShow.Get());
  }
};
DEFINE_CLASS(ShowYearInReviewScreenButtons, "Nimbra.Tilehaven.UI.ShowYearInReviewScreenButtons", FIELD(isShow));

class RefreshYearInReviewCharacter final : public services::InstantAction {
  DECLARE_CLASS(RefreshYearInReviewCharacter, InstantAction);

 private:
  // Without an open screen nothing is drawn and the stored character stays. The new number has to
  // be stored first, because UpdateCharacter reads it back from the preferences.
  void Run() override {
    const auto screen = YearInReviewScreenController::Current();
    if (!screen) return;
    YearInReviewScreenController::AssignNewCharacter();
    screen->UpdateCharacter();
  }
};
DEFINE_CLASS(RefreshYearInReviewCharacter, "Nimbra.Tilehaven.UI.RefreshYearInReviewCharacter");

void AddFlowActions(engine::Registries& registries) {
  registries.actions.Add<ShowYearInReviewScreenButtons, RefreshYearInReviewCharacter>();
}

std::string Thousands(int64_t value) { return Format("{0:N0}", value); }

// The share of the players above, as a percentage to one decimal, halves to even, and never below 0.1.
double TopShare(int32_t rank, float totalPlayers) {
  // Rank 123 of 10,000 is 1.23 percent, scaled to 12.3, rounded to 12 and shown as 1.2. Rank 1 of
  // 100,000 would round to 0, so it is raised to 0.1. Callers rule out a total of 0 beforehand.
  const double share = static_cast<double>(rank) / totalPlayers * 100;
  return std::max(std::nearbyint(share * 10) / 10, 0.1);
}

// Compares the unrounded share, and exactly half still counts as the upper half: rank 50 of 100
// gives false, rank 51 gives true.
bool InTheLowerHalf(int32_t rank, float totalPlayers) { return static_cast<double>(rank) / totalPlayers * 100 > 50; }

Handle<LeaderboardController> Leaderboards() {
  const Handle<core::GameClient> hub = core::GameClient::Current();
  return hub ? hub->Leaderboard() : nullptr;
}

}  // namespace

DEFINE_CLASS(YearInReviewScreenController, "Nimbra.Tilehaven.UI.YearInReviewScreenController");
DEFINE_CLASS(YearInReviewRedemptionInfoScreenController,
             "Nimbra.Tilehaven.UI.YearInReviewRedemptionInfoScreenController");

void YearInReviewScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenYearInReviewScreen>(registries);
  AddFlowActions(registries);
}

void YearInReviewScreenController::Bind() {
  // The press just asks for the exchange. The character changes when RefreshYearInReviewCharacter
  // runs.
  Child("[Refresh Btn]").OnClick(this, [this] { option.onBuyItem(std::string(REFRESH_EXCHANGE)); });
  Child("[Share Btn]").OnClick(this, &Self::Share);
  Child("[Exit Btn]").OnClick(this, [this] { option.onClose(); });
  Child("[Info Btn]").OnClick(this, [this] { option.onInfo(); });
}

// Sharing needs both a login and the installed Facebook app; if either is missing, the press saves
// the screenshot instead.
void YearInReviewScreenController::Share() {
  const bool social =
      Use<platform::SocialNetwork>().IsLoggedIn() && services::FacebookSDK::Utilities::IsFacebookAppInstalled();
  social ? option.onShare() : option.saveScreenshot();
}

// Without a client or player, null is passed on: the character is still drawn, while the
// statistics keep what they showed.
void YearInReviewScreenController::Fill() {
  const Handle<core::GameClient> hub = core::GameClient::Current();
  const auto local = hub ? hub->Player() : nullptr;
  if (const auto badge = Child("[Player Rectangular Frame Avatar]").Get<views::PlayerAvatarFrameViewController>()) {
    badge->SetPlayer(local);
  }
  UpdateReview(local ? local->Model() : nullptr);
}

void YearInReviewScreenController::OnScreenAppeared() {
  Base::OnScreenAppeared();
  // Covers a picture that was loaded before the screen had appeared; its callback could then do no
  // more than set the flag.
  if (pendingScreenshot) option.takeScreenshot();
}

void YearInReviewScreenController::ShowButtons(bool show) {
  // The info button is not in this list and keeps its state.
  for (const std::string_view name : {"[Refresh Btn]", "[Share Btn]", "[Exit Btn]"}) Child(name).SetActive(show);
}

// The number is kept in the preferences, so the same character comes back the next time the screen
// opens, until a refresh draws another.
void YearInReviewScreenController::AssignNewCharacter() {
  Use<platform::Preferences>().SetInt(CHARACTER_KEY, Use<platform::Random>().Int(0, CHARACTER_COUNT));
}

void YearInReviewScreenController::UpdateCharacter() {
  // Keeps the buttons out of the screenshot. Nothing here brings them back by itself: the graph
  // does so with ShowYearInReviewScreenButtons.
  ShowButtons(false);
  // Draws a character on first use; later calls keep the stored one.
  if (!Use<platform::Preferences>().HasKey(CHARACTER_KEY)) AssignNewCharacter();
  const int character = Use<platform::Preferences>().GetInt(CHARACTER_KEY);
  const std::string number = ToText(character);
  // A sprite arrives a frame later at the earliest, and the picture must show the new character.
  Child("[Character]").SetSpriteFromSpriteLibrary("Year In Review", number, {this, [this] {
                                                                               // Either side may finish first. If the screen has
                                                                               // already appeared, the screenshot is taken now; if
                                                                               // not, OnScreenAppeared finds the flag and takes it.
                                                                               pendingScreenshot = true;
                                                                               if (State() ==
                                                                                   ui::UIScreenState::Appeared)
                                                                                 option.takeScreenshot();
                                                                             }});
  // For character 3 the first pair reads the key "yearInReview.character.3.name".
  for (const auto& [child, part] : {std::pair{"[Name]", "name"}, {"[Abstract]", "abstract"}, {"[Info]", "info"}}) {
    Child(child).SetText(Localizable::Localize(Format("yearInReview.character.{0}.{1}", number, part)));
  }

  const auto currency = core::Configured<model::ConfigCurrency>();
  const auto exchange = currency ? currency->configCurrencyExchanges.ValueOr(REFRESH_EXCHANGE) : nullptr;
  // With no configured exchange, the cost and its icon stay as they are.
  if (!exchange) return;
  Child("[Cost]").SetText(Thousands(exchange->costAmount));
  // The icon's size counts in the layouts, so they wait for it.
  Child("[Currency Icon]")
      .SetSpriteFromSpriteLibrary(ui::CurrencyTypeToCurrencySprite::LibraryName,
                                  ui::CurrencyTypeToCurrencySprite::GetSpriteName(exchange->costType, ""),
                                  {this, [this] {
                                     if (const auto parent = Child("[Cost]")->Parent()) engine::RebuildLayout(*parent);
                                     engine::RebuildLayout(*Child("[Refresh Btn]"));
                                   }});
}

void YearInReviewScreenController::UpdateReview(const Shared<model::Player>& record) {
  // Kept beyond this call, because the wealth answer may come later and fall back on this record.
  player = record;
  UpdateCharacter();
  // The character does not depend on the record and is already drawn by now.
  if (!player) return;
  const auto& review = player->playerYearInReview;
  const auto stats = player->playerNormalMatchStats;
  const int32_t fans = stats ? stats->highestFanWin : 0;
  if (const Node title = Child("[Main Title]")) {
    // A bloodbath count above 0 takes the title; otherwise it tells the highest fans won, which is
    // 0 without statistics.
    title.SetText(review && review->bloodbathWinPrompts > 0
                      ? Localizable::Localize("yearInReview.title.bloodbath.hu",
                                              {{"bloodbathHuCount", Thousands(review->bloodbathWinPrompts)}})
                      : Localizable::Localize("yearInReview.title.fans", {{"fanCount", Thousands(fans)}}));
  }
  Child("[Highest Fans Won]").SetText(Thousands(fans));

  const auto counter = core::Configured<model::TitleCounter>();
  // Has to be set before the two placings are requested, since their answers divide by it. A total
  // of 0, also the value without configuration, makes them keep their stand-by text.
  totalPlayers = counter ? static_cast<float>(counter->totalPlayers) : 0;
  ShowRankPlacing();
  ShowWealthPlacing();
  ShowChampionships(*player);

  Child("[Highest Amount Won]").SetText(Thousands(stats ? stats->biggestWin : 0));
  // The loss is kept without a sign and gets its minus here: 1500 is shown as "-1,500".
  const int64_t loss = stats ? stats->biggestLoss : 0;
  // No loss at all is no "-0".
  Child("[Highest Amount Lost]").SetText(loss != 0 ? "-" + Thousands(loss) : "0");
  Child("[Code]").SetText(player->playerPromoCode);
}

void YearInReviewScreenController::ShowRankPlacing() {
  const auto leaderboards = Leaderboards();
  // Written before the request, so that an answer replaces it however early it comes. It remains
  // if there are no leaderboards, no entry of the player's own, no positive rank or no total.
  Child("[Highest Rank]").SetText("-");
  if (!leaderboards) return;
  const auto answered = [this](const Shared<LeaderboardController::LeaderboardData>& data) {
    const auto own = data && data->data ? data->data->responseLeaderboardPlayer : nullptr;
    if (!own || own->leaderboardRank <= 0 || totalPlayers <= 0) return;
    const int32_t rank = own->leaderboardRank;
    // With 2,000 players, rank 50 is shown as the top 2.5 percent, while rank 1,500 lies at 75
    // percent and is shown as "#1,500", since a share that large is no distinction.
    Child("[Highest Rank]")
        .SetText(InTheLowerHalf(rank, totalPlayers)
                     ? "#" + Thousands(rank)
                     : Localizable::Localize("yearInReview.rank.highest", {{"ranking", TopShare(rank, totalPlayers)}}));
  };
  leaderboards->GetLeaderboardData(LeaderboardType::LEADERBOARD_PLAYER_RANK, 0, 0, {this, answered}, {}, false, true);
}

void YearInReviewScreenController::ShowWealthPlacing() {
  const auto leaderboards = Leaderboards();
  // Reads the player when it is called, not when it is made, so a late answer falls back on the
  // record held at that time.
  const auto fallback = [this] {
    Child("[Highest Wealth]").SetText(Thousands(player ? player->playerHighestChips : 0));
  };
  // Shows the player's own highest chips at once; the answer may then replace them with a placing.
  fallback();
  if (!leaderboards) return;
  const auto answered = [this, fallback](const Shared<LeaderboardController::LeaderboardData>& data) {
    const auto own = data && data->data ? data->data->responseLeaderboardPlayer : nullptr;
    // An answer without a usable rank draws the fallback again, as a failed request does below.
    if (!own || own->leaderboardRank <= 0 || totalPlayers <= 0) return fallback();
    const int32_t rank = own->leaderboardRank;
    Child("[Highest Wealth]")
        .SetText(
            InTheLowerHalf(rank, totalPlayers)
                ? Thousands(own->leaderboardScore)
                : Localizable::Localize("yearInReview.wealth.highest", {{"ranking", TopShare(rank, totalPlayers)}}));
  };
  leaderboards->GetLeaderboardData(LeaderboardType::LEADERBOARD_PLAYER_CHIPS, 1, 0, {this, answered},
                                   {this, [fallback](const std::string&) { fallback(); }}, true, true);
}

void YearInReviewScreenController::ShowChampionships(const model::Player& record) {
  const auto& review = record.playerYearInReview;
  const Node title = Child("[Championships Won Title]");
  const Node count = Child("[Championships Won]");
  if (!review) {
    title.SetText(Localizable::Localize("yearInReview.tournament.participation"));
    count.SetText("0");
    return;
  }
  // Goes from the best rank range to the widest and stops at the first one recorded. With entries
  // for 10 and 50, the title names 10 and the count is that of the entry for 10; the 50 is not
  // looked at.
  for (const int32_t threshold : {1, 10, 50, 100}) {
    const int32_t* times = review->tournamentRankCounts.Find(threshold);
    if (!times) continue;
    // Rank 1 has a title of its own; the wider ranges share one text that takes the threshold as
    // rankRange.
    const std::string key = threshold == 1 ? "yearInReview.championships.title" : "yearInReview.ranking.count";
    title.SetText(Localizable::Localize(key, {{"rankRange", threshold}}));
    count.SetText(Thousands(*times));
    return;
  }
  // No range was reached, so the number of tournaments played is shown instead.
  title.SetText(Localizable::Localize("yearInReview.tournament.participation"));
  count.SetText(Thousands(review->tournamentParticipations));
}

// Rounds the fraction to n significant digits and leaves the whole part alone: 12.3456 with n = 2
// gives 12 + 0.35 = 12.35. Leading zeros do not count, so 3.00456 with n = 1 gives 3.005. A whole
// number, an n below 1 or a failed conversion returns the value unchanged.
float YearInReviewScreenController::ConvertSignificantFigure(float value, int n) {
  const float whole = std::trunc(value);
  const float fraction = value - whole;
  if (fraction == 0 || n < 1) return value;
  char text[64];
  // to_chars and from_chars ignore the locale, so the decimal point written here is read back
  // correctly below.
  const auto written = std::to_chars(std::begin(text), std::end(text), fraction, std::chars_format::general, n);
  if (written.ec != std::errc()) return value;
  float parsed = 0;
  const auto read = std::from_chars(text, written.ptr, parsed);
  if (read.ec != std::errc()) return value;
  return whole + parsed;
}

void YearInReviewRedemptionInfoScreenController::Register(engine::Registries& registries) {
  // Registers the controller itself, as this screen has no open action class of its own like
  // OpenYearInReviewScreen.
  ui::AddScreen<YearInReviewRedemptionInfoScreenController>(registries);
}

void YearInReviewRedemptionInfoScreenController::Fill() {
  const Handle<core::GameClient> hub = core::GameClient::Current();
  const auto record = hub && hub->Player() ? hub->Player()->Model() : nullptr;
  // Counts as 0 without a record, and a higher count is shown as the maximum.
  const int32_t referrals = std::min(record ? record->playerPromoCodeReferrals : 0, MOST_REFERRALS_SHOWN);
  Child("[Shared Counter]")
      .SetText(Localizable::Localize("yearInReview.redemption.shared.counter", {{"value", Thousands(referrals)}}));
}

void YearInReviewRedemptionInfoScreenController::Bind() {
  Child("[Close Btn]").OnClick(this, [this] { option.onClose(); });
}

}  // namespace tilehaven::screens
