/*
 * Checks the player badge and the views around it: avatar, frame, backing, titles, reward card and
 * avatar entry. The fixture places a name plate and prepares the title config and the local
 * player; tests then log in where they need the hub, hand the badge a player from some source, let
 * the sprites load and compare the named parts. Sources differ in which fields they carry, so many
 * checks are about what stands in for a missing or odd value. The last test runs on a plainer
 * fixture, where the map of frames arrives late.
 */
#include "core/cosmetics/player_frame_backing_map.h"
#include "core/events/event_mode_controller.h"
#include "core/player/player_controller.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text_label.h"
#include "fixtures/game/views_test.h"
#include "model/config/config_achievement.h"
#include "model/config/config_avatar.h"
#include "model/config/lobby.h"
#include "model/match/match.h"
#include "model/match/match_player.h"
#include "model/match/table.h"
#include "model/player/hall_of_fame.h"
#include "views/badge/avatar_library.h"
#include "views/badge/cosmetic_entries.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/badge/player_frame_backing.h"
#include "views/badge/player_title_views.h"
#include "views/register.h"

namespace tilehaven::views {
namespace {

using namespace engine;
using model::JsonUtil;
using ui::Node;
using Badge = PlayerAvatarFrameViewController;

// Title keys as the config holds them; on the plate they read "Pong Master" and "Table Regular".
constexpr char PONGS[] = "TOTAL_COMBOS_ALLPONGS";
constexpr char REGULAR[] = "TOTAL_MATCHES_PLAYED";

Shared<model::MatchPlayer> Seat() {
  return JsonUtil::FromJson<model::MatchPlayer>(R"({
    "matchPlayerName": "Tiger Lim", "matchPlayerAvatar": "tiger", "matchPlayerAvatarLevel": 4, "matchPlayerRank": 203,
    "matchPlayerEquippedBorder": "majorrank_3", "matchPlayerEquippedBorderLevel": 9,
    "matchPlayerEquippedFrameBacking": "Crimson", "matchPlayerEquippedFrameBackingLevel": 1,
    "matchPlayerEquippedTitles": {"TOTAL_COMBOS_ALLPONGS": 1, "TOTAL_MATCHES_PLAYED": 1}})");
}

class Badges : public test::ViewsTest {
 public:
  // The plate and badge members are built before this body runs, so the plate already stands when
  // the config and the player are filled in. Both titles get a single level, which lets tests ask
  // for levels the config does not have.
  Badges() {
    for (const char* title : {PONGS, REGULAR}) {
      config->configAchievement->configTitles[title] =
          JsonUtil::FromJson<Shared<model::ConfigAchievement::TitleProperties>>(
              R"({"titleLevels": [{"spriteLevel": 1}]})");
    }
    player->playerAvatar = "panda";
    player->playerEquippedBorder = "majorrank_2";
  }

  Node Part(std::string_view name) const { return badge->Child(name); }
  // Searches under this plate alone, so labels of the same name elsewhere on the page cannot be
  // mistaken for its own.
  std::string Text(std::string_view name) const { return plate.FindChild(name).Get<TextLabel>()->Text(); }

  // Declared before the badge, which is read from it.
  Node plate = Place("views/name_plate");
  Handle<Badge> badge = plate.Get<Badge>();
};

TEST_F(Badges, ShowAMatchSeatOrItsMask) {
  LogIn();
  badge->SetMatchPlayer(Seat());
  Settle();
  EXPECT_TRUE(Shows(Part("[Avatar]"), "art/avatars/tiger"));
  EXPECT_TRUE(Shows(Part("[Frame Base]"), "art/frames/rank_3"));
  // The seat asks for border level 9, but the badge reports 1 for this frame.
  EXPECT_EQ(badge->FrameLevel(), 1);
  EXPECT_TRUE(Shows(Part("[Backing]"), "art/frames/backing_crimson"));
  EXPECT_TRUE(Shows(Part("[Player Title]"), "art/frames/title_red"));
  EXPECT_EQ(TextOf("[Name]"), "Tiger Lim");
  EXPECT_EQ(TextOf("[Rank]"), "Silver III");

  badge->SetIsMasked(true);
  badge->SetMatchPlayer(Seat());
  Settle();
  EXPECT_TRUE(Shows(Part("[Avatar]"), "art/avatars/masked"));
  EXPECT_TRUE(Shows(Part("[Frame Base]"), "art/frames/rank_1"));
  EXPECT_TRUE(Shows(Part("[Backing]"), "art/frames/backing_default"));
  EXPECT_EQ(Text("[Name]"), "Mystery Player");
  EXPECT_EQ(Text("[Rank]"), "");
  EXPECT_FALSE(Part("[Player Title]")->IsActive());
}

TEST_F(Badges, FollowTheLocalPlayerEvenInAFrameThatIsNotOwned) {
  // Set before logging in, so that the hub's player starts out with the title.
  player->playerEquippedTitles = {REGULAR};
  LogIn();
  badge->SetPlayer(hub->Player());
  Settle();
  EXPECT_TRUE(Shows(Part("[Frame Base]"), "art/frames/rank_2"));
  EXPECT_EQ(TextOf("[Title Name]"), "Table Regular");
  EXPECT_EQ(TextOf("[Name]"), "Mei");

  // The model is changed in place and the badge is not told, so it has to notice by itself. No
  // rank has the number 9999, which leaves the rank text empty.
  hub->Player()->Model()->playerName = "Mei Ling";
  hub->Player()->Model()->playerRank = 9999;
  Settle();
  EXPECT_EQ(Text("[Name]"), "Mei Ling");
  EXPECT_EQ(Text("[Rank]"), "");
}

TEST_F(Badges, ShowTablePlayersAndPastWinners) {
  LogIn();
  const auto seated = MakeShared<model::TablePlayer>();
  seated->player = player;
  badge->SetTablePlayer(seated);
  // The texts are read without running a frame, so the setter has to fill them before it returns.
  // The joined string is name, rank and backing: "Mei", "Bronze I", "Default".
  EXPECT_EQ(Text("[Name]") + Text("[Rank]") + badge->FrameBacking(), "MeiBronze IDefault");
  // An empty seat shows a dash for the name and another for the rank.
  badge->SetTablePlayer(nullptr);
  EXPECT_EQ(Text("[Name]") + Text("[Rank]"), "--");

  // The title is asked for at level 2 although the config has one level, and its name must still
  // appear. No border is given, so the badge still reports majorrank_2, the frame of the player
  // shown first.
  badge->SetHallOfFamePlayer(JsonUtil::FromJson<model::HallOfFamePlayer>(
      R"({"playerName": "Bo", "playerAvatar": "fox", "playerRank": 601, "playerEquippedTitles": {"TOTAL_MATCHES_PLAYED": 2}})"));
  EXPECT_EQ(Text("[Name]") + Text("[Rank]") + Text("[Title Name]"), "BoRoyal ITable Regular");
  EXPECT_EQ(badge->Frame(), "majorrank_2");
}

TEST_F(Badges, ReadWhateverALeaderboardRowHolds) {
  // The data is pasted in as raw JSON, so a row can hold values of the wrong type.
  const auto show = [&](std::string data) {
    badge->SetLeaderboardPlayer(JsonUtil::FromJson<model::LeaderboardPlayer>(
        R"({"playerName": "Bo", "playerAvatar": "fox", "playerData": )" + data + "}"));
  };
  // The avatar level comes as a string here and must be read as the number 3.
  show(R"({"playerAvatarLevel": "3", "playerEquippedBorder": "majorrank_4", "playerEquippedBorderLevel": 1,
           "playerEquippedFrameBacking": "Azure", "playerEquippedFrameBackingLevel": 2, "playerRank": 402,
           "playerEquippedTitles": {"TOTAL_COMBOS_ALLPONGS": 1}})");
  EXPECT_EQ(Format("{0} {1} {2}_{3}", badge->AvatarLevel(), badge->Frame(), badge->FrameBacking(),
                   badge->FrameBackingLevel()),
            "3 majorrank_4 Azure_2");
  EXPECT_EQ(Text("[Rank]") + Text("[Title Name]"), "Jade IIPong Master");

  // An array as avatar level counts as 1, a border without its level leaves the previous
  // majorrank_4 in place, a missing backing turns into Default_1, and titles that are no object
  // hide the title line.
  show(R"({"playerAvatarLevel": [], "playerEquippedBorder": "majorrank_5", "playerEquippedTitles": "junk"})");
  EXPECT_EQ(Format("{0} {1} {2}_{3}", badge->AvatarLevel(), badge->Frame(), badge->FrameBacking(),
                   badge->FrameBackingLevel()),
            "1 majorrank_4 Default_1");
  EXPECT_FALSE(Part("[Player Title]")->IsActive());
}

TEST_F(Badges, ShowTheBossOfTheRunningMatch) {
  catalog.AddFile("boss.xml", R"(
    <BossAssetConfig address="BOSS_DEFAULT" lobbyType="BOSS" resident="true">
      <matchBoss2 bossName="common.rank.royal" bossAvatar="dragon" bossFrameType="boss" bossFrameBackingType="Royal"/>
    </BossAssetConfig>)");
  LogIn();
  const auto seat = Seat();
  // Seat 1 takes its looks from matchBoss2, so seats count from 0 while the entries count from 1.
  // The boss name is a text key, which is shown as "Royal".
  seat->matchPlayerBoss = true;
  seat->matchPlayerSeat = 1;
  badge->SetMatchPlayer(seat);
  // With no match running there is no boss to look up, and the badge must not show the seat's own
  // "tiger" in the meantime.
  EXPECT_EQ(badge->Avatar(), "");

  const auto lobby = MakeShared<model::Lobby>();
  lobby->lobbyType = "BOSS";
  // The hub hands out its event modes as const, so the cast is what lets the test add one without
  // a server.
  const_cast<core::Hub::EventModeMap&>(hub->EventModes())["BOSS"] = core::EventModeController::Create(lobby).Get();
  (driver->match = MakeShared<model::Match>())->matchLobbyType = "BOSS";
  Settle();
  // Given again because the first call came before the match existed.
  badge->SetMatchPlayer(seat);
  Settle();
  EXPECT_EQ(TextOf("[Name]"), "Royal");
  EXPECT_TRUE(Shows(Part("[Avatar]"), "art/avatars/dragon"));
  EXPECT_TRUE(Shows(Part("[Frame Base]"), "art/frames/boss"));
}

TEST_F(Badges, CanBeFilledBeforeTheyAreFirstShown) {
  // Both objects start inactive, so they are filled before they are first shown. The values must
  // be kept until then and drawn once the objects are switched on.
  const Node bound = Place("views/name_plate", R"(active="false")");
  const Node byParts = Place("views/avatar", R"(active="false")");
  bound.Get<Badge>()->SetMatchPlayer(Seat());
  byParts.Get<Badge>()->SetAvatar("cat");
  bound.SetActive(true);
  byParts.SetActive(true);
  RunFrames(3);
  EXPECT_TRUE(Shows(bound.FindChild("[Avatar]"), "art/avatars/tiger"));
  EXPECT_TRUE(Shows(byParts.FindChild("[Avatar]"), "art/avatars/cat"));
}

TEST_F(Badges, TitlesTakeTurnsOnlyWhenThereAreSeveral) {
  LogIn();
  const auto line = Part("[Player Title]").Get<PlayerTitlesAnimationViewController>();
  line->SetPlayerTitles({{PONGS, 2}, {REGULAR, 1}});
  // One turn takes less than 3.3 seconds but more than half of that, so every step of the loop
  // finds the next title.
  for (const char* expected : {"Pong Master", "Table Regular", "Pong Master"}) {
    EXPECT_EQ(Text("[Title Name]"), expected);
    RunSeconds(3.3);
  }
  // The same titles at another level do not count as a new list, so the level stays at 2.
  line->SetPlayerTitles({{PONGS, 3}, {REGULAR, 1}});
  EXPECT_EQ(line->PlayerTitles().At(PONGS), 2);

  // A single title must stay put: after more than one turn's time it is still shown, at full
  // height and not caught halfway through a flip.
  line->SetPlayerTitles({{PONGS, 1}});
  RunSeconds(3.2);
  EXPECT_EQ(Text("[Title Name]"), "Pong Master");
  EXPECT_EQ(line->Owner().LocalScale().y, 1);
}

TEST_F(Badges, TheRichestGlowNeedsBothFrameAndFlag) {
  // The three cases are the frame alone, both together and the flag alone.
  for (const auto [frame, isRichest, glows] :
       {std::tuple("richest", false, false), {"richest", true, true}, {"majorrank_1", true, false}}) {
    badge->SetFrame(frame);
    badge->isRichest = isRichest;
    Settle();
    EXPECT_EQ(Part("[Richest Glow]")->IsActive(), glows) << frame << isRichest;
  }
}

TEST_F(Badges, APanelKeepsLevelAndExperienceInStep) {
  Spawn(R"(<Object name="Panel"><PlayerBadgeViewController/><Include template="views/header_badge"/>
             <Include template="views/resource_label" name="[Player Level]" position="0 -200"/>
             <Include template="views/resource_label" name="[XP Bar]" format="{0}/{1}" position="0 -300"/></Object>)",
        page);
  // The panel runs for a while with nobody logged in, so it has to pick up the values when the
  // login comes.
  Settle();
  player->playerLevel = 7;
  player->playerExp = 30;
  player->playerExpToLevel = 120;
  LogIn();
  RunSeconds(2);
  // Level and experience are drawn by separate labels; joined, they must read "Mei7 30/120", with
  // 30 and 120 put into the bar's own format.
  EXPECT_EQ(TextOf("Panel/[Name]") + TextOf("[Player Level]/[Label]") + " " + TextOf("[XP Bar]/[Label]"),
            "Mei7 30/120");
}

TEST_F(Badges, ACardTurnsOverToTellItsSource) {
  const Node card = Spawn(R"(
    <Object size="600"><FrameRewardViewController/><Include template="views/name_plate"/>
      <Include template="theme/icon_button" name="[Info Btn]" position="0 200"/>
      <Object name="[Source]" active="false"><Include template="theme/label" name="[Source Text]"/>
        <Include template="theme/icon_button" name="[Back Btn]" position="0 200"/></Object></Object>)",
                          page);
  // Initialising twice must leave the card working as after one call.
  card.Get<FrameRewardViewController>()->Init("majorrank_5", 5);
  card.Get<FrameRewardViewController>()->Init("majorrank_5", 5);
  Settle();
  EXPECT_TRUE(Shows(card.FindChild("[Frame Base]"), "art/frames/rank_5"));
  // The path starts with "majorrank_5", so the click also proves that Init gave the card object
  // that name. The front must be hidden while the source text shows, and return afterwards.
  person.Click("majorrank_5/[Info Btn]");
  EXPECT_EQ(TextOf("[Source Text]"), "Reach the Sapphire rank");
  EXPECT_FALSE(person.Sees("majorrank_5/[Frame Base]"));
  person.Click("[Back Btn]");
  EXPECT_TRUE(person.Sees("majorrank_5/[Frame Base]"));
}

TEST_F(Badges, AnAvatarEntryNamesItsLevel) {
  LogIn();
  const Node entry = Spawn(R"(<Object><AvatarEntryViewController/><Object name="[Reward Avatar]"><Image/></Object>
                                <Include template="theme/label" name="[Status Label]"/></Object>)",
                           page);
  // The avatar is chosen before the config knows it, so the highest level has to be looked up when
  // the level is set.
  entry.Get<AvatarEntryViewController>()->SetAvatar("fox");
  const auto properties = MakeShared<model::ConfigAvatar::AvatarProperties>();
  hub->GameConfig()->configAvatar->configAvatarProperties["fox"] = properties;
  // Level, highest level and label. Level 4 of 5 gives a Roman numeral; 3 of 2 is past the top and
  // reads MAX, and so do 6 and 0 of 9, for all that they differ from the highest.
  for (const auto [level, highest, text] : {std::tuple(3, 2, "MAX"), {4, 5, "IV"}, {6, 9, "MAX"}, {0, 9, "MAX"}}) {
    properties->maxLevel = highest;
    entry.Get<AvatarEntryViewController>()->SetAvatarLevel(level);
    EXPECT_EQ(TextOf("[Status Label]"), text) << level;
  }
}

TEST_F(Badges, LookRight) {
  LogIn();
  // Hides the fixture's own plate, which would otherwise stand in the picture.
  plate.SetActive(false);
  Spawn(R"(<Object position="0 0 -1000"><Camera orthographic="true" background="panelJade"/></Object>)");
  const Node seat =
      Spawn(R"(<Object position="560 -180 0" scale="1.2"><Include template="views/seat_badge"/></Object>)");
  // The seat badge is filled part by part, without going through a badge controller as the others
  // below do.
  seat.FindChild("Name").SetText("Tiger Lim");
  seat.FindChild("Rank").SetText("Silver III");
  AvatarLibrary::SetAvatarImage(seat.FindChild("ProfilePic"), "rabbit", 1);
  seat.FindChild("PlayerFrameBacking").Get<PlayerFrameBacking>()->SetFrame("majorrank_4", 1);
  ui::SpriteLibrary::SetMaterialForSceneObject(seat.FindChild("default"), "Frame Background", "Azure_1");
  seat.FindChild("PlayerTitle").Get<PlayerTitlesAnimationViewController>()->SetPlayerTitles({{PONGS, 1}});

  // A long name in the richest frame, without titles, tests the layout at its widest beside an
  // ordinary seat.
  const auto longName = Seat();
  longName->matchPlayerName = "Tan Ah Kow Junior II";
  longName->matchPlayerEquippedBorder = "richest";
  longName->matchPlayerEquippedTitles.clear();
  Place("views/name_plate", R"(position="-600 300")").Get<Badge>()->SetMatchPlayer(Seat());
  const auto richest = Place("views/name_plate", R"(position="0 300")").Get<Badge>();
  richest->SetMatchPlayer(longName);
  richest->isRichest = true;
  Place("views/header_badge", R"(position="-600 0")").Get<Badge>()->SetPlayer(hub->Player());
  Place("views/avatar").Get<Badge>()->SetMatchPlayer(Seat());
  Settle();
  EXPECT_TRUE(Shows(seat.FindChild("default"), "art/frames/backing_azure"));
  // The title line must still be centred on the seat badge, which stands at x = 560, once
  // everything has settled.
  EXPECT_NEAR(seat.FindChild("PlayerTitle")->Position().x, 560, 0.01);
  Screenshot("badges");
  // The second picture combines another language with a 4 to 3 screen; the texts need time to be
  // laid out again before it is taken.
  SetLanguage("loc_tw");
  Settle();
  Screenshot("badges_tw_4x3", 1024, 768);
}

using FramesWithoutAMap = test::CoreTest;

TEST_F(FramesWithoutAMap, TheLatestIsDrawnInLayersOnceTheMapHasLoaded) {
  // This fixture does not bring the views along, so they must be registered before markup names
  // them.
  RegisterViews(registries);
  // Frames called "generic_a" are built from layers in the atlas "layers", go up to level 3 and
  // are tinted with the colour of key "a", here red.
  catalog.AddFile("frames.xml", R"(
    <Assets><PlayerFrameBackingMap address="Player Frame Backing Map" framesAtlasName="layers">
      <frameAtlasDetails NamePrefix="generic_a" MaxLevel="3"/><colorList Key="a" Value="#ff0000"/>
    </PlayerFrameBackingMap></Assets>)");
  // Level 3 has a base, a grey and a white layer but none for a gem, which is why gemFrame must
  // stay hidden at the end.
  catalog.AddFile("layers.xml", R"(<Catalog><Alias address="layers/PFB_3" of="art/frames/rank_1"/>
    <Alias address="layers/PFB_Grey_3" of="art/frames/rank_2"/><Alias address="layers/PFB_White_3" of="art/frames/rank_3"/>
    </Catalog>)");
  const Node root = Spawn(R"(<Object><Canvas/><Include template="views/avatar"/></Object>)");
  const auto frame = root.FindChild("[Frame]").Get<PlayerFrameBacking>();
  const auto badge = root->FindInChildren<Badge>();
  // Idle frames first, so that the frame's hook has rested and must be woken.
  RunFrames(2);
  badge->SetFrame("majorrank_2");
  badge->SetFrameLevel(8);
  // Of the two frame names the later one counts, and the level of 8 set in between outlasts the
  // change of name.
  badge->SetFrame("generic_a");
  // Without the map the highest level is not known yet, so the 8 stands; once the map has loaded
  // it is cut to 3.
  EXPECT_EQ(frame->DisplayedLevel(), 8);

  Settle();
  EXPECT_EQ(frame->DisplayedLevel(), 3);
  EXPECT_EQ(Node(frame->baseFrame).GetColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(frame->greyFrame->Get<Image>()->GetSprite(), catalog.LoadNow<Sprite>("art/frames/rank_2"));
  EXPECT_TRUE(frame->greyFrame->IsActive() && frame->patternFrame->IsActive());
  EXPECT_FALSE(frame->gemFrame->IsActive());
}

}  // namespace
}  // namespace tilehaven::views
