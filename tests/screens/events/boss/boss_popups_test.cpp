/*
 * Exercises the three popups around the boss event through what a player would see and press: the
 * frame backing quests, a single won reward, and the tile backing levels. The fixtures build on
 * test::BossTest and share its scripted server, player record, config and list of heard callbacks.
 * A case first fills the record and config, then logs in, opens the popup and reads labels and
 * nodes by name. State added after the login has to be pushed to the player controller before a
 * popup shows it. Claims travel through the scripted server, whose reply carries a fresh copy of
 * the player.
 */
#include "actions/register.h"
#include "core/cosmetics/match_customizables_map.h"
#include "core/player/quest_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/image.h"
#include "match/register.h"
#include "match_screens/register.h"
#include "model/config/config_avatar.h"
#include "model/messages/reward_messages.h"
#include "screens/events/boss/boss_frame_backing_popup.h"
#include "screens/events/boss/boss_reward_popups.h"
#include "screens/events/boss/boss_screen.h"
#include "screens/events/boss/boss_test.h"
#include "ui/dialogs/notification_screen.h"
#include "views/badge/cosmetic_entries.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::screens {
namespace {

using model::request::RequestClaimQuestReward;
using model::response::ResponseClaimQuestReward;
using test::TestGraph;
using testing::ElementsAre;
using testing::IsEmpty;
using ui::Node;

// Quests are set by two numbers, the levels claimed and the points earned. The expectations show
// level 1 needing 10 points and level 2 needing 20, so (1, 25) means level 1 is claimed, level 2
// is ready to claim and level 3 is still in progress.
class FrameBackingPopup : public test::BossTest {
 protected:
  // Keeps the handle in popup, which Selected and PreviewLevel read, so they work only after this
  // or another assignment to popup.
  void OpenPopup() {
    popup = Open<BossFrameBackingPopupScreenController>(
        {.lobbyId = 1, .lobbyType = "NORMAL", .onClose = Hear("close"), .eventID = EVENT});
  }
  // The level buttons are toggles, and the one switched on marks the level whose details are
  // shown.
  bool Selected(int level) const {
    return popup->Child(Format("[Level {0} Btn]", level)).Get<engine::Toggle>()->IsOn();
  }
  int64_t PreviewLevel() const {
    return popup->Child("[Player Badge Preview]").Get<views::PlayerAvatarFrameViewController>()->FrameBackingLevel();
  }

  // Level 1 is claimed and level 2 complete; the server's answer to the claim has level 2 claimed too.
  void LogInWithLevelTwoToClaim() {
    // These quests go in before the login, so the player starts with level 2 unclaimed.
    AddFrameBackingQuests(1, 25);
    LogIn();
    // The handler runs when the claim is answered, not here. It changes the quests first and
    // copies the player afterwards; the other way round the reply would still show level 2 as
    // unclaimed.
    server.Answer<RequestClaimQuestReward, ResponseClaimQuestReward>([this](const auto&, auto& reply) {
      AddFrameBackingQuests(2, 25);
      reply.responsePlayer = PlayerCopy();
    });
  }

  Handle<BossFrameBackingPopupScreenController> popup;
};

TEST_F(FrameBackingPopup, PreviewsTheTopLevelThenSettlesOnTheOneInProgress) {
  // With 25 points level 2 is complete but unclaimed, so the claim button offers level 2 while the
  // popup opens on level 3, the top one.
  AddFrameBackingQuests(1, 25);
  LogIn();
  OpenPopup();
  EXPECT_TRUE(person.Sees("[Level 1 Claimed]"));
  EXPECT_FALSE(person.Sees("[Level 2 Claimed]"));
  EXPECT_EQ(TextOf("[Claim btn Label]"), "Claim Level 2");
  EXPECT_EQ(TextOf("[Level 3 Label]"), "Max Level");
  EXPECT_EQ(TextOf("[Multiplier]"), "+100%");
  EXPECT_EQ(TextOf("[Cost]"), "60");
  EXPECT_EQ(TextOf("[Title]"), "Azure backing");
  // Seconds are matched as 50 to 59, because some time passes between setting the event's window
  // and reading the label.
  EXPECT_THAT(TextOf("[Timer]"), testing::MatchesRegex("Ends in 2d 1h 59m 5[0-9]s"));
  EXPECT_TRUE(Selected(3));
  EXPECT_EQ(PreviewLevel(), 3);
  EXPECT_EQ(TextOf("[Level Label]"), "Max Level");

  // Three seconds outlast the opening preview, after which the selection, the badge and the label
  // have moved from level 3 to level 2 together.
  RunSeconds(3);
  EXPECT_TRUE(Selected(2));
  EXPECT_EQ(PreviewLevel(), 2);
  EXPECT_EQ(TextOf("[Level Label]"), "Level 2");
  // The points are always those of the last quest; the bar is the level's own.
  EXPECT_EQ(TextOf("[Progress Points]"), "25 / 20");
  // The bar ends at level 2's own 20 points, although 25 have been earned.
  EXPECT_EQ(popup->Child("[Slider]").Get<engine::Slider>()->MaxValue(), 20);
  // The popup opened for the picture begins with the preview again, so the callback lets three
  // seconds pass to show the settled state.
  Photograph("boss_frame_backing", [this] {
    BossFrameBackingPopupScreenController::Open({.lobbyId = 1, .lobbyType = "NORMAL", .eventID = EVENT}, true);
    RunSeconds(3);
  });

  // Level 3 cannot progress before level 2 is claimed, so its bar gives way to a text with the
  // points needed beyond level 2. Going back to level 1 must bring the bar back.
  person.Click("[Level 3 Btn]");
  EXPECT_FALSE(person.Sees("[Slider Group]"));
  EXPECT_EQ(TextOf("[Requirement Label]"), "Complete Level 2 +\nthen 10 more points");
  Screenshot("boss_frame_backing_beyond");
  person.Click("[Level 1 Btn]");
  EXPECT_TRUE(person.Sees("[Slider Group]"));
}

TEST_F(FrameBackingPopup, AClaimRebuildsItAndSaysSo) {
  LogInWithLevelTwoToClaim();
  OpenPopup();
  person.Click("[Claim btn]");
  Settle();
  // The claim must name both the group and the quest; level 2 is the quest with the id backing-2.
  const auto claim = server.Last<RequestClaimQuestReward>();
  ASSERT_TRUE(claim);
  EXPECT_EQ(claim->requestQuestGroupID, "FRAME_BACKING_QUESTS");
  EXPECT_EQ(claim->requestQuestID, "backing-2");
  // The popup is rebuilt in place: a close followed by a new opening would have left "close" in
  // the list.
  EXPECT_THAT(heard, IsEmpty());
  // At once on the level in progress, without the preview of the top.
  EXPECT_TRUE(Selected(3));
  EXPECT_TRUE(person.Sees("[Level 2 Claimed]"));
  // Level 3 is now in progress and 25 points do not complete it, so there is nothing to claim.
  EXPECT_FALSE(popup->Child("[Claim btn]")->IsActive());
  const auto dialog = WaitFor<ui::NotificationScreenController>();
  EXPECT_EQ(TextOf("Confirm Screen/[Message]"), "The Azure backing is yours!");
  Screenshot("boss_frame_backing_claimed");
}

// The player closes the popup before the server answers: the claim still reaches the player's record.
TEST_F(FrameBackingPopup, AClaimAnsweredAfterTheCloseIsKept) {
  LogInWithLevelTwoToClaim();
  // Set after the login, so the delay applies to the claim. The popup closes before this second is
  // over, and the three seconds run below cover the reply.
  platform.Http().latency = TimeSpan::FromSeconds(1);
  OpenPopup();
  person.Click("[Claim btn]");
  popup->Close();
  RunSeconds(3);
  EXPECT_FALSE(BossFrameBackingPopupScreenController::Current());
  EXPECT_EQ(server.Count<RequestClaimQuestReward>(), 1);
  const auto group = core::QuestController::GetQuestGroupById("FRAME_BACKING_QUESTS");
  ASSERT_TRUE(group);
  // The reply has to update the player's quests even though the popup that sent the claim is gone.
  EXPECT_TRUE(group->quests.At("backing-2")->questRewardsClaimed);
  // Without its popup the claim succeeds silently; no dialog appears over whatever the player is
  // looking at by then.
  EXPECT_FALSE(ui::NotificationScreenController::Current());

  // Opened again, it shows the claim.
  platform.Http().latency = {};
  OpenPopup();
  EXPECT_TRUE(person.Sees("[Level 2 Claimed]"));
}

// On the menu's own graph, from the bloodbath boss's banner, with half a second of latency: two presses before the
// reply are one claim, whose success the dialog tells. A second claim of the same level would be refused, and its
// dialog would take the place of the first one's.
TEST_F(FrameBackingPopup, APressDuringTheClaimIsTheSameClaim) {
  // The graph's own graphs name the table's screens and the actions.
  match::RegisterMatch(registries);
  // The registrations come before the graph is built, because its nested graph refers to names
  // they supply.
  match_screens::RegisterMatchScreens(registries);
  actions::RegisterActions(registries);
  // The bloodbath boss of the menu runs when the fixture's boss does, with its halls' chip boosts.
  const auto bloodbath = MakeShared<model::Event>(*config->configEvent->configEvents.At(EVENT));
  // The event was copied, so changing the type here leaves the fixture's own event as it was.
  bloodbath->eventType = "BOSS_BLOODBATH";
  config->configEvent->configEvents["BOSS_BLOODBATH"] = bloodbath;
  const auto hall = config->configLobby->configLobbyMap["NORMAL"][1];
  // Both lobby types point to the same hall object, so a change made through one would show in the
  // other.
  config->configLobby->configLobbyMap["BOSS_BLOODBATH"][1] = hall;
  AddFrameBackingQuests(1, 25);
  LogIn();
  server.On<RequestClaimQuestReward>([this](const RequestClaimQuestReward&) -> test::ScriptedGameServer::Reply {
    // The count already includes the request being answered: the first claim sees 1 and succeeds,
    // a second would see 2 and be refused.
    if (server.Count<RequestClaimQuestReward>() > 1) {
      return model::response::Create<ResponseClaimQuestReward>("ERR_QUEST_ALREADY_CLAIMED");
    }
    // As in LogInWithLevelTwoToClaim, the quests change before the player is copied into the
    // reply.
    AddFrameBackingQuests(2, 25);
    const auto reply = model::response::Create<ResponseClaimQuestReward>("SUCCESS");
    reply->responsePlayer = PlayerCopy();
    return reply;
  });
  platform.Http().latency = TimeSpan::FromSeconds(0.5);
  const TestGraph menu(
      R"(<State name="Boss" next="Back"><RunGraph graph="graphs/menu/boss"/></State><State name="Back"/>)");
  WaitFor<BossScreenController>();
  Settle();
  // The popup is reached through the banner rather than OpenPopup, so the handle is filled from
  // the one that appears.
  person.Click("[Frame Reward Container]");
  popup = WaitFor<BossFrameBackingPopupScreenController>();
  person.Click("[Claim btn]");
  // At 0.2 seconds the reply, due after 0.5, is still on its way.
  RunSeconds(0.2);
  // The player taps again, where the button that sent the claim no longer takes one.
  EXPECT_FALSE(person.CanClick("[Claim btn]"));
  Screenshot("boss_frame_backing_claiming");
  // The expectation above does not stop the run when it fails. If the button did take a press,
  // this click would send the second claim and the count below would show it.
  if (person.CanClick("[Claim btn]")) person.Click("[Claim btn]");
  RunSeconds(3);
  EXPECT_EQ(server.Count<RequestClaimQuestReward>(), 1);
  WaitFor<ui::NotificationScreenController>();
  EXPECT_EQ(TextOf("Confirm Screen/[Message]"), "The Azure backing is yours!");
  EXPECT_TRUE(person.Sees("[Level 2 Claimed]"));
  // The layers are left one at a time: the dialog by its button, the popup by the first Escape,
  // the boss screen by the second. Only then does the nested graph end and the menu move on to
  // Back.
  person.Click("Confirm Screen/[Ok btn]");
  Settle();
  EXPECT_FALSE(ui::NotificationScreenController::Current());
  person.PressKey(engine::Key::Escape);
  Settle();
  EXPECT_FALSE(BossFrameBackingPopupScreenController::Current());
  person.PressKey(engine::Key::Escape);
  Settle();
  EXPECT_EQ(menu.State(), "Back");
}

TEST_F(FrameBackingPopup, ARefusedClaimShowsTheStatus) {
  // Ten points are exactly what level 1 needs, so reaching the requirement is enough to offer the
  // claim.
  AddFrameBackingQuests(0, 10);
  LogIn();
  server.Refuse<RequestClaimQuestReward, ResponseClaimQuestReward>("ERR_QUEST_NOT_COMPLETED");
  OpenPopup();
  EXPECT_EQ(TextOf("[Claim btn Label]"), "Claim Level 1");
  person.Click("[Claim btn]");
  WaitFor<ui::NotificationScreenController>();
  // The raw status belongs in the log, while the dialog shows a different text. The button stays
  // active, so the player can try again.
  EXPECT_TRUE(test::Logged(log::Level::Warning, "ERR_QUEST_NOT_COMPLETED"));
  EXPECT_NE(TextOf("Confirm Screen/[Message]"), "ERR_QUEST_NOT_COMPLETED");
  EXPECT_TRUE(popup->Child("[Claim btn]")->IsActive());
}

TEST_F(FrameBackingPopup, TheTimerRestsAtZeroOnceTheQuestsHaveEnded) {
  AddFrameBackingQuests(1, 25);
  (*player->playerQuestGroups)["FRAME_BACKING_QUESTS"]->questGroupDateRange->end =
      platform.Clock().UtcNow() - TimeSpan::FromHours(3) - TimeSpan::FromMinutes(20);
  LogIn();
  OpenPopup();
  // The quests ended 3 hours and 20 minutes ago, and the remaining time is held at zero instead of
  // turning negative. Two more seconds must not move it.
  EXPECT_EQ(TextOf("[Timer]"), "Ends in 0d 0h 0m 0s");
  RunSeconds(2);
  EXPECT_EQ(TextOf("[Timer]"), "Ends in 0d 0h 0m 0s");
}

TEST_F(FrameBackingPopup, ClosesWithoutQuestsAndOnAPressOutsideItsButtons) {
  LogIn();
  BossFrameBackingPopupScreenController::Open({.onClose = Hear("close"), .eventID = EVENT});
  Settle();
  // With no quests the popup warns, calls onClose once and leaves no current instance, so a caller
  // waiting for the close is not stuck.
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Can't find any frame backing quest."));
  EXPECT_THAT(heard, ElementsAre("close"));
  EXPECT_FALSE(BossFrameBackingPopupScreenController::Current());

  // Emptied so that the single "close" expected at the end can come only from the press outside.
  heard.clear();
  AddFrameBackingQuests(3, 30);
  // The login is already done, so the new quests reach the popup through this update.
  hub->Player()->UpdateController(PlayerCopy());
  OpenPopup();
  EXPECT_FALSE(popup->Child("[Claim btn]")->IsActive());
  person.ClickAt({40, 40});
  Settle();
  EXPECT_THAT(heard, ElementsAre("close"));
}

class RewardPopup : public test::BossTest {
 protected:
  // The amount travels as text, as the reward gives it, and the popup parses and formats it.
  Handle<BossRewardPopupScreenController> OpenFor(std::string type, std::string amount, std::string detail) {
    BossRewardPopupScreenController::Open({.onClose = Hear("close"),
                                           .currencyType = std::move(type),
                                           .currencyAmountText = std::move(amount),
                                           .currencyTypeDetail = std::move(detail)});
    return WaitFor<BossRewardPopupScreenController>();
  }
};

TEST_F(RewardPopup, NamesTheAmountOrWhatReplacesAnAvatar) {
  const auto tiger = MakeShared<model::ConfigAvatar::AvatarProperties>();
  tiger->maxLevel = 3;
  tiger->replacementGems = 1200;
  config->configAvatar->configAvatarProperties["tiger"] = tiger;
  player->playerAvatars["tiger"] = 2;
  LogIn();
  // Amounts are grouped, so 5000 reads 5,000, and text that is no number counts as 0. For the
  // avatar the label names its replacement of 1,200 gems.
  const struct {
    const char *type, *amount, *detail, *shown;
  } cases[] = {
      {"GEMS", "5000", "", "5,000 x Gems"},
      {"GEMS", "abc", "", "0 x Gems"},
      {"AVATAR", "1", "tiger", "Already at its top level? You get 1,200 Gems instead."},
      {"TILE_BACKING", "1", "Gold", "Golden Tiles"},
  };
  for (const auto& [type, amount, detail, shown] : cases) {
    const auto popup = OpenFor(type, amount, detail);
    EXPECT_EQ(TextOf("[Reward Amount Label]"), shown);
    // Made a std::string so that the contents are compared, not two pointers.
    EXPECT_EQ(person.Sees("[Customizables Backing]"), std::string(type) == "TILE_BACKING") << type;
    person.Click("[Close Btn]");
    Settle();
  }
  // The list is not cleared between cases, so four popups leave four closes.
  EXPECT_EQ(heard.size(), 4u);
  Photograph("boss_reward_avatar", [] {
    BossRewardPopupScreenController::Open(
        {.currencyType = "AVATAR", .currencyAmountText = "1", .currencyTypeDetail = "tiger"}, true);
  });
}

TEST_F(RewardPopup, ARandomAvatarListsItsGroup) {
  // The order of the group is the order of the entries, so index 1 is the rabbit and index 2 the
  // dragon.
  config->configAvatar->configAvatarGroups["zodiac"] = {"tiger", "rabbit", "dragon", "monkey"};
  player->playerAvatars["rabbit"] = 1;
  LogIn();
  const auto popup = OpenFor("RANDOM_AVATAR", "1", "zodiac");
  const Node list = popup->Child("[Avatars Container]");
  ASSERT_EQ(list->ChildCount(), 4);
  // An entry shows the level the player would get: the rabbit, owned at level 1, shows 2, and the
  // unowned dragon shows 1.
  EXPECT_EQ(list->ChildAt(1).Get<views::AvatarEntryViewController>()->AvatarLevel(), 2);
  EXPECT_EQ(list->ChildAt(2).Get<views::AvatarEntryViewController>()->AvatarLevel(), 1);
  EXPECT_FALSE(person.Sees("[Reward Message]"));
  person.ClickAt({40, 40});
  Settle();
  EXPECT_THAT(heard, ElementsAre("close"));
  Photograph("boss_reward_random_avatar", [] {
    BossRewardPopupScreenController::Open(
        {.currencyType = "RANDOM_AVATAR", .currencyAmountText = "1", .currencyTypeDetail = "zodiac"}, true);
  });
}

class TileBackingPopup : public test::BossTest {
 protected:
  // Gold has three levels, with one sprite key for each, and is worth 4,000 gems once the top
  // level is held. The map's file is put in the catalog before the map is created from it.
  TileBackingPopup() {
    const auto gold = MakeShared<model::ConfigAvatar::MatchEffectProperties>();
    gold->maxLevel = 3;
    gold->replacementGems = 4000;
    config->configAvatar->configMatchEffectProperties["TILE_BACKING"]["Gold"] = gold;
    catalog.AddFile("cosmetics/skins.xml", R"(<MatchCustomizablesMap address="Match Customizables Map"
        resident="true" spriteLibrary="libraries/table_skins">
      <matchCustomizablesList Group="Default">
        <TileBacking Key="TileBacking_Default_1" SpriteRef="art/table/tile_backing"/>
      </matchCustomizablesList>
      <matchCustomizablesList Group="Gold">
        <TileBacking Key="TileBacking_Gold_1" SpriteRef="art/table/tile_backing"/>
        <TileBacking Key="TileBacking_Gold_2" SpriteRef="art/table/tile_backing"/>
        <TileBacking Key="TileBacking_Gold_3" SpriteRef="art/table/tile_backing"/>
      </matchCustomizablesList></MatchCustomizablesMap>)");
    core::MatchCustomizablesMap::Create();
  }
  // Looks in the current popup's three level row, so the popup must be open.
  Node Entry(int level) const {
    return BossTileBackingPopupScreenController::Current()
        ->Child("[3 Level Tile Backing Rewards]")
        .FindChild(Format("[L{0}]", level));
  }
  bool Sees(int level, std::string_view part) const { return person.Sees(*Entry(level).FindChild(part)); }
  // No reward is passed in; the popup finds the tile backing among the boss levels' rewards by
  // itself.
  void OpenPopup() {
    BossTileBackingPopupScreenController::Open({.onClose = Hear("close")});
    Settle();
  }
};

TEST_F(TileBackingPopup, LinesUpEveryLevelFromTheOneOwned) {
  // Owning level 1 makes level 2 the reward: level 1 is checked, level 2 is highlighted and
  // animated, and level 3 stays grey and still.
  player->playerMatchEffects["TILE_BACKING"]["Gold"] = 1;
  LogIn();
  OpenPopup();
  EXPECT_EQ(TextOf("[Title]"), "Golden Tiles (Level 2)");
  EXPECT_FALSE(person.Sees("[2 Level Tile Backing Rewards]"));
  EXPECT_TRUE(Sees(1, "[Claim Check]"));
  EXPECT_TRUE(Sees(2, "[Current Highlight]"));
  EXPECT_TRUE(Sees(2, "[Particles]"));
  EXPECT_TRUE(Entry(2).Get<engine::Animator>()->IsEnabled());
  EXPECT_FALSE(Entry(3).Get<engine::Animator>()->IsEnabled());
  EXPECT_EQ(Entry(3).FindChild("[Tile Texture]").GetColor(), engine::Color(92 / 255.0f, 92 / 255.0f, 92 / 255.0f, 1));
  EXPECT_FALSE(Sees(3, "[Tile Caustics]"));
  EXPECT_FALSE(person.Sees("[Replacement Reward]"));
  Photograph("boss_tile_backing", [] { BossTileBackingPopupScreenController::Open({}, true); });
}

TEST_F(TileBackingPopup, AllLevelsHeldAreReplacedByGems) {
  // Level 3 equals maxLevel, so nothing is left to win and the gems take over the title. The tiles
  // are all checked and none is greyed out.
  player->playerMatchEffects["TILE_BACKING"]["Gold"] = 3;
  LogIn();
  OpenPopup();
  EXPECT_EQ(TextOf("[Title]"), "Gems");
  for (int level = 1; level <= 3; ++level) {
    EXPECT_TRUE(Sees(level, "[Claim Check]")) << level;
    EXPECT_EQ(Entry(level).FindChild("[Tile Texture]").GetColor(), engine::Color::White()) << level;
  }
  EXPECT_EQ(TextOf("[Replacement Reward]/[Amount]"), "Gems\nx4,000");
  Screenshot("boss_tile_backing_replaced");
}

TEST_F(TileBackingPopup, ClosesItselfWithoutATileBackingToShow) {
  // Replaces the rewards of level 4, which held the tile backing, with plain gems, so the popup
  // finds nothing to show.
  Level(4, 3000, {Gems(100)});
  LogIn();
  OpenPopup();
  EXPECT_FALSE(BossTileBackingPopupScreenController::Current());
  EXPECT_THAT(heard, ElementsAre("close"));
}

}  // namespace
}  // namespace tilehaven::screens
