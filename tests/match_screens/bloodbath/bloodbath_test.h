// A bloodbath in which East wins with the hand that it is dealt, and so takes all the blood of the other two.
#pragma once

#include "engine/render/display.h"
#include "fixtures/game/table_test.h"
#include "match/seats/participant.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/player/player.h"
#include "platform/preferences.h"

namespace tilehaven::test {

// The constructor sets the server's figures before a table is joined, so that a match begins with
// them. SitAs then chooses which wind the person plays in the fixed deal.
class BloodbathTest : public TableTest {
 public:
  BloodbathTest() {
    player.habits.win = 1;
    player.habits.letTimeRunOut = 0;
    link.server.Setup().newPlayer->playerGems = 100;
    model::Lobby& lobby = ServerLobby();
    lobby.lobbyExpGain = 0;
    lobby.lobbyTax = 0.07;
    lobby.lobbyBloodBathResignedTax = 0.3;
    lobby.lobbyBloodBathReviveGemCost = 50;
    lobby.lobbyBloodBathStartingBloodMeter = 5;
    lobby.lobbyBloodBathReviveBloodMeter = 10;
    lobby.lobbyBloodBathMaxBloodMeter = 40;
  }

  // A reference into the server's own configuration, so what is written through it takes effect
  // there.
  model::Lobby& ServerLobby() {
    return *link.server.Setup().config->configLobby->GetLobby(model::LobbyType::TOURNAMENT_BLOODBATH, 1);
  }
  static standin::Deal WonByEast(model::Wind mine) {
    // Four triplets and a pair make 4 * 3 + 2 = 14 tiles, a complete hand before any draw.
    return {.wall = standin::TilesNamed("RED RED RED GREEN GREEN GREEN WHITE WHITE WHITE EAST EAST EAST SOUTH SOUTH"),
            .wind = mine,
            .seat = 1};
  }
  void SitAs(model::Wind wind) { SitDown(Mode::Bloodbath, WonByEast(wind)); }
  void AwaitRevivePrompt() {
    // South is one of the two that lose to the deal, and so is asked whether to revive.
    SitAs(model::Wind::SOUTH);
    if (!RunUntil([this] { return person.CanClick("[Surrender Btn]"); }, 60)) throw Error("no revive prompt came");
    Settle();
  }

  static model::MatchPlayer& Me() { return *match::GameNetwork::GetMatchPlayerMe(); }
  void UseLanguage(const std::string& language) {
    SetLanguage(language);
    // Stored as well as set, so that code reading the preference later finds the same language.
    Use<platform::Preferences>().SetString("game.language", language);
  }
  // The table needs a frame to choose its camera.
  void ScreenshotBothShapes(const std::string& name) {
    Screenshot(name);
    // Kept so that the caller's window size can be put back afterwards.
    const auto size = engine::Display::Size();
    engine::Display::SetSize(1024, 768);
    RunFrames();
    Screenshot(name + "_4x3", 1024, 768);
    engine::Display::SetSize(size.x, size.y);
    RunFrames();
  }
};

}  // namespace tilehaven::test
