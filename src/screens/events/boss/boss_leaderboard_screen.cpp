/*
 * Shows the boss leaderboard and the cards that explain a boss event, each opened by its own graph
 * action that turns parameters into the screen's option. Fill on the leaderboard picks the board
 * type, lays out the reward bands and asks for the players; the reply goes through Populate, which
 * clears the old rows before it writes new ones. The flag showTopPlayers ties the two list
 * buttons, the request and the reply together, so it is set before each request that a button
 * starts. The info screen builds one card for each sprite in the event's library and counts taps
 * to know when to close.
 */
#include "screens/events/boss/boss_leaderboard_screen.h"

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "core/events/leaderboard_controller.h"
#include "core/hub/configured.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/layout/line_layout.h"
#include "model/config/config_leaderboard.h"
#include "model/config/game_config.h"
#include "model/messages/leaderboard_messages.h"
#include "screens/events/boss/boss_milestone.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "ui/sprites/sprite_library.h"
#include "views/leaderboard/leaderboard_player_entry_view_controller.h"

namespace tilehaven::screens {

using core::Hub;
using services::Localizable;
using ui::Node;

namespace {

constexpr int TOP_ROWS = 10;
constexpr int NEARBY_ROWS = 9;

class OpenBossLeaderboardScreen final : public ui::OpenScreen<BossLeaderboardScreenController> {
  DECLARE_CLASS(OpenBossLeaderboardScreen, OpenScreen);

  StringParam framePrefix;
  EventParam onClose;
  BoolParam isBloodbath;

 private:
  Option BuildOption() override {
    // C++ wants designated initializers in the order in which the option struct declares its
    // fields, so a reordered struct means a reordered line here.
    return {.isBloodbath = isBloodbath.Get(), .framePrefix = framePrefix.Get(), .onClose = Raises(onClose)};
  }
};

class OpenBossInfoScreen final : public ui::OpenScreen<BossInfoScreenController> {
  DECLARE_CLASS(OpenBossInfoScreen, OpenScreen);

  StringParam eventID;
  BoolParam themed;
  EventParam onClose;

 private:
  Option BuildOption() override {
    return {.onClose = Raises(onClose), .eventID = eventID.Get(), .themed = themed.Get()};
  }
};

DEFINE_CLASS(OpenBossLeaderboardScreen, "Nimbra.Tilehaven.UI.OpenBossLeaderboardScreen", FIELD(framePrefix),
             FIELD(onClose), FIELD(isBloodbath));
DEFINE_CLASS(OpenBossInfoScreen, "Nimbra.Tilehaven.UI.OpenBossInfoScreen", FIELD(eventID), FIELD(themed),
             FIELD(onClose));

// A node without the entry view is left as it is, neither filled nor switched on. The list rows
// and the player's own panel both come through here.
void SetRowUp(const Node& object, const Shared<model::LeaderboardPlayer>& row) {
  const auto view = object.Get<views::LeaderboardPlayerEntryViewController>();
  if (!view) return;
  object.SetActive(true);  // A view finds its children once it is first active.
  view->SetupEntry(row, "");
}

}  // namespace

DEFINE_CLASS(BossLeaderboardScreenController, "Nimbra.Tilehaven.UI.BossLeaderboardScreenController");
DEFINE_CLASS(BossLeaderboardRewardsViewController, "Nimbra.Tilehaven.UI.BossLeaderboardRewardsViewController");
DEFINE_CLASS(BossInfoScreenController, "Nimbra.Tilehaven.UI.BossInfoScreenController");

void BossLeaderboardScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenBossLeaderboardScreen>(registries);
  registries.components.Add<BossLeaderboardRewardsViewController>();
}

void BossLeaderboardScreenController::Bind() {
  CloseOn("[Close Btn]");
  Child("[Leaderboard Category Btn]").OnClick(this, [this] { ShowTop(true); });
  Child("[Top Rank Btn]").OnClick(this, [this] { ShowTop(false); });
}

void BossLeaderboardScreenController::OnDestroy() {
  Base::OnDestroy();
  option.onClose();
}

// The flag has to change before the request goes out: UnlockButtons and Populate read it when the
// reply arrives, not when the button is tapped.
void BossLeaderboardScreenController::ShowTop(bool top) {
  showTopPlayers = top;
  RequestLeaderboard(false);
}

void BossLeaderboardScreenController::Fill() {
  // The type comes first because both the reward bands and the request below depend on it.
  leaderboardType = option.isBloodbath ? model::LeaderboardType::LEADERBOARD_BOSS_BLOODBATH
                                       : model::LeaderboardType::LEADERBOARD_BOSS;
  // Rows that the template already holds stay hidden until a reply fills them, so no placeholder
  // player shows while loading.
  if (const Node list = Child("[Players List]")) {
    for (const auto& row : list->Children()) row->SetActive(false);
  }
  UpdateLeaderboardRewards();
  nextRankRequirementContainerHlg = Child("[Next Rank Requirements Container]").Get<engine::RowLayout>();
  textAnimator = Child("[Next Rank Container]").Get<engine::Animator>();
  // Both buttons must be looked up before RequestLeaderboard, which locks them through these
  // handles while it waits.
  leaderboardCategoryButton = Child("[Leaderboard Category Btn]").Get<engine::Button>();
  myRankButton = Child("[Top Rank Btn]").Get<engine::Button>();
  RequestLeaderboard(true);
}

void BossLeaderboardScreenController::UpdateLeaderboardRewards() {
  const Node container = Child("[Rewards Container]");
  // Each row starts hidden, so when there is no config or no band for this board type the
  // container stays empty.
  for (const auto& row : container->Children()) row->SetActive(false);
  const auto config = core::Configured<model::ConfigLeaderboard>();
  const auto* tiers = config ? config->configLeaderboardRankRewards.Find(EnumName(leaderboardType)) : nullptr;
  if (!tiers) return;

  int tier = 0;
  int32_t previous = 0;
  // The key of a band is its last place, and its first place is one past the previous key. Keys 1,
  // 2, 3, 10 give the fourth band previous = 3 and so the places 4 to 10. This relies on the bands
  // coming in ascending order.
  for (const auto& [last, rewards] : *tiers) {
    // A band that has its own row in the scene, found by its last place, uses it; for other bands
    // a row is made from the template.
    Node row = Child(Format("[Place {0} Reward]", last));
    if (!row) row = CreateFromTemplate("[Other Rewards]", container);
    row.SetActive(true);
    if (const auto view = row.Get<BossLeaderboardRewardsViewController>()) {
      view->SetRewards(rewards);
      // Counts bands, not places: the first three keep whatever placing their rows already show,
      // and from the fourth on it is written as text.
      if (tier >= 3) view->SetPlacing(previous + 1, last);
    }
    previous = last;
    ++tier;
  }
}

// Locks both list buttons and shows the loading sign until an answer comes. Fill passes true for
// forceUpdate, and a tap on a list button passes false.
void BossLeaderboardScreenController::RequestLeaderboard(bool forceUpdate) {
  ShowLoading();
  if (leaderboardCategoryButton) leaderboardCategoryButton->SetInteractable(false);
  if (myRankButton) myRankButton->SetInteractable(false);
  const auto hub = Hub::Current();
  const auto leaderboard = hub ? hub->Leaderboard() : nullptr;
  if (!leaderboard) return;
  leaderboard->GetLeaderboardData(leaderboardType, TOP_ROWS, NEARBY_ROWS,
                                  {this,
                                   [this](const Shared<core::LeaderboardController::LeaderboardData>& found) {
                                     // Unlocking comes before the check of the data, so that an
                                     // empty answer also gives the buttons back.
                                     UnlockButtons();
                                     if (!found || !found->data) {
                                       // A refusal: nothing is loading any more.
                                       HideLoading();
                                       return log::Warning("No leaderboard data for leaderboardType: {0}",
                                                           EnumName(leaderboardType));
                                     }
                                     // Populate hides the loading sign itself, as its last step.
                                     Populate(found->data);
                                   }},
                                  {this,
                                   [this](const std::string&) {
                                     UnlockButtons();
                                     HideLoading();
                                   }},
                                  true, true, false, forceUpdate);
}

// Only the button of the list that is not showing can be tapped. With the top players on screen
// the category button stays off and the rank button is on, and the other way round.
void BossLeaderboardScreenController::UnlockButtons() {
  if (leaderboardCategoryButton) leaderboardCategoryButton->SetInteractable(!showTopPlayers);
  if (myRankButton) myRankButton->SetInteractable(showTopPlayers);
}

// Rebuilds the list and the player's panel from one reply. The list and the panel are independent:
// the panel is filled from the player's own row even when the list shows the top places.
void BossLeaderboardScreenController::Populate(const Shared<model::response::ResponseLeaderboard>& data) {
  // Both containers go off and the animator stops first, because the screen is reused between
  // replies and each branch below turns on only what it needs.
  Child("[Next Rank Requirements Container]").SetActive(false);
  Child("[No Requirements Container]").SetActive(false);
  ClearLeaderboard();
  if (textAnimator) textAnimator->SetEnabled(false);

  const auto& nearby = data->responseNearbyLeaderboard;
  // Without nearby rows the list falls back to the top players, even if the player asked for their
  // own surroundings.
  const bool aroundMe = !showTopPlayers && nearby && !nearby->empty();
  for (const Shared<model::LeaderboardPlayer>& row : aroundMe ? *nearby : data->responseLeaderboard) {
    if (!row) continue;
    // Places with a fixed row in the scene are reused by name. Others get a row from the template,
    // which is remembered so that the next ClearLeaderboard can destroy it.
    Node entry = Child(Format("[Player {0}]", row->leaderboardRank));
    if (!entry) {
      entry = CreateFromTemplate("[Player]", "[Players List]");
      leaderboardEntriesToDelete.push_back(entry);
    }
    SetRowUp(entry, row);
  }

  // A row without a place is the player's who has not played yet: telling them they lead would be wrong.
  const Shared<model::LeaderboardPlayer> own =
      data->responseLeaderboardPlayer && data->responseLeaderboardPlayer->leaderboardRank >= 1
          ? data->responseLeaderboardPlayer
          : nullptr;
  if (own) {
    SetRowUp(Child("[Your Panel]"), own);
    // Whoever is first has nobody to pass, so the score still needed is worked out only from the
    // second place down.
    if (own->leaderboardRank > 1) {
      int64_t needed = 0;
      if (nearby) {
        for (const auto& row : *nearby) {
          // The row one place above sets the target, and the extra point is there because a tie
          // does not pass it. With 1,200 points in 7th place and 1,500 in 6th, needed is 1,500 + 1
          // - 1,200 = 301.
          if (row && row->leaderboardRank == own->leaderboardRank - 1)
            needed = row->leaderboardScore + 1 - own->leaderboardScore;
        }
      }
      const Node requirements = Child("[Next Rank Requirements Container]");
      requirements.SetActive(true);
      SetChildrenAlpha(requirements, 1);
      Child("[Next Rank Requirement]").SetText(Format("{0:N0}", needed));
      if (nextRankRequirementContainerHlg) {
        // The toggle follows SetText so that the row is laid out with the new number in it.
        nextRankRequirementContainerHlg->SetEnabled(false);
        nextRankRequirementContainerHlg->SetEnabled(true);
      }
      if (textAnimator) {
        textAnimator->Update(0);
        // Stopped at the start of Populate, the animator runs again only here, where there is a
        // next place to reach.
        textAnimator->SetEnabled(true);
      }
    } else {
      const Node none = Child("[No Requirements Container]");
      none.SetActive(true);
      SetChildrenAlpha(none, 1);
      Child("[No Requirements Label]").SetText(Localizable::Localize("boss.leaderboard.topRankingPlayer"));
      Child("[Backing]").SetAlpha(1);
    }
    // Having a place is not enough: a player listed with 0 points does not get the button switched
    // on here.
    if (own->leaderboardScore > 0 && myRankButton) myRankButton->Owner().SetActive(true);
  } else {
    // The player has no place yet, so their panel and the hint go away and a message about taking
    // part stands in for the requirement.
    Child("[Backing]").SetAlpha(1);
    Child("[Your Panel]").SetActive(false);
    const Node none = Child("[No Requirements Container]");
    none.SetActive(true);
    SetChildrenAlpha(none, 1);
    Child("[No Requirements Label]").SetText(Localizable::Localize("boss.leaderboard.pendingParticipation"));
    Child("[Hint]").SetActive(false);
  }
  HideLoading();
}

// The first three places are only hidden, since Populate looks them up again by name, while rows
// made from the template are destroyed. Emptying the list afterwards keeps a later call from
// handling the same rows twice.
void BossLeaderboardScreenController::ClearLeaderboard() {
  for (int place = 1; place <= 3; ++place) {
    if (const Node fixed = Child(Format("[Player {0}]", place))) fixed.SetActive(false);
  }
  for (const auto& entry : leaderboardEntriesToDelete) {
    if (entry) entry->Destroy();
  }
  leaderboardEntriesToDelete.clear();
}

void BossLeaderboardScreenController::ShowLoading() {
  if (const Node loading = Child("[Loading]")) loading.SetActive(true);
}

void BossLeaderboardScreenController::HideLoading() {
  if (const Node loading = Child("[Loading]")) loading.SetActive(false);
}

// Sets the direct children only; the alpha of the node itself is not touched.
void BossLeaderboardScreenController::SetChildrenAlpha(const Node& object, float alpha) {
  if (!object) return;
  for (const auto& child : object->Children()) Node(child).SetAlpha(alpha);
}

void BossLeaderboardRewardsViewController::SetRewards(const model::CurrencyList& rewardList) {
  const Node container = Child("[Rewards Container]");
  // Old icons go first, so a second call replaces the rewards instead of adding to them.
  container.Clear(true);
  for (const Shared<model::GameCurrency>& reward : rewardList) {
    if (const auto icon = CreateFromTemplate("[Reward]", container).FindChild("Icon").Get<BossRewardViewController>()) {
      // The icon may not have had its first run yet; it then keeps the reward and draws it once it
      // has.
      icon->SetReward(reward);
    }
  }
}

// A band of one place is written once: 4 and 4 give "4" with the suffix, while 4 and 10 give both
// numbers, each with the suffix, joined by a hyphen.
void BossLeaderboardRewardsViewController::SetPlacing(int32_t lowerLimit, int32_t upperLimit) {
  const std::string th = Localizable::Localize("boss.rewards.place.th.label");
  Child("[Rank]").SetText(lowerLimit == upperLimit ? Format("{0}{1}", lowerLimit, th)
                                                   : Format("{0}{1}-{2}{3}", lowerLimit, th, upperLimit, th));
}

void BossInfoScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenBossInfoScreen>(registries);
}

void BossInfoScreenController::Fill() {
  // The library name keeps the case of the event ID, while the keys below use it in lower case.
  // For an event "Dragon" that is themed, the library is "Dragon_info_themed" and the first key is
  // "dragon_info_1.themed".
  const std::string libraryName = option.eventID + "_info_" + (option.themed ? "themed" : "generic");
  log::Info("BossInfoScreen: event {0}, themed {1}, library {2}", option.eventID, option.themed, libraryName);
  currentPage = 0;
  const Node content = Child("[Content]");
  const Node dots = Child("[Dots Content]");
  content.Clear(true);
  dots.Clear(true);
  const auto library = ui::SpriteLibrary::GetLibrary(libraryName);
  if (!library) return log::Warning("BossInfoScreen: there is no sprite library {0}", libraryName);
  // The number of sprites decides the number of cards, so each picture needs a title and a message
  // under the same numbered key, counting from 1.
  const int count = library->GetSpriteCount();
  for (int i = 1; i <= count; ++i) {
    const std::string key = Format("{0}_info_{1}{2}", ToLower(option.eventID), i, option.themed ? ".themed" : "");
    const Node card = CreateFromTemplate("[Item]", content);
    const Node title = card.FindChild("[Title Top]").FindChild("[Title Message]");
    title.SetText(Localizable::Localize(Format("{0}.title", key)));
    card.FindChild("[Message]").SetText(Localizable::Localize(Format("{0}.message", key)));
    log::Info("Title check {0}", title ? title->Name() : "");
    log::Info("TITLE KEYS {0}.title", key);
    CreateFromTemplate("[Dot]", dots);
    // The sprite is looked up by the same key as the texts, which keeps picture and words of a
    // card together.
    card.FindChild("[Picture]").SetImageFromSpriteLibrary(libraryName, key);
  }
}

void BossInfoScreenController::Bind() {
  CloseOn("[Close Btn]");
  for (const auto& card : Child("[Content]")->Children())
    Node(card).FindChild("[Picture]").SetColor(engine::Color::White());
  Child("[Next Btn]").OnClick(this, &Self::OnNextClicked);
}

void BossInfoScreenController::OnNextClicked() {
  // With three cards the first two taps bring the count to 1 and 2, and the third makes it 3 and
  // closes the screen.
  ++currentPage;
  // At or past the end, so that without cards the button still closes the screen.
  if (currentPage >= Child("[Content]")->ChildCount()) Close();
}

}  // namespace tilehaven::screens
