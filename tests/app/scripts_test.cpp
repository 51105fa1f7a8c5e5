// Runs every file of tests/scripts/, and checks the program that runs them.
#include "base/text.h"
#include "platform/files.h"
#include "platform/net/certificate.h"
#include "sim/player/game.h"
#include "sim/player/script.h"
#include "support/log_watch.h"
#include "support/paths.h"
#include "support/process/child_process.h"
#include "support/process/node_peer.h"
#include "support/temp_folder.h"

namespace tilehaven::app {
namespace {

using testing::AllOf;
using testing::HasSubstr;

std::filesystem::path Scripts() { return test::SourceDir() / "tests/scripts"; }

std::string ScriptNamed(const std::string& name) { return platform::ReadFile(Scripts() / (name + ".txt")).value(); }

std::vector<std::string> FlowScripts() {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(Scripts())) names.push_back(file.path().stem());
  std::erase(names, "screens");
  std::ranges::sort(names);
  return names;
}

std::string NameOf(const testing::TestParamInfo<std::string>& info) { return info.param; }

using Script = testing::TestWithParam<std::string>;

// A flow's pictures check their labels along the way, and are not kept.
TEST_P(Script, RunsToItsEnd) {
  const test::TempFolder shots;
  sim::Game game;
  sim::RunScript(game, ScriptNamed(GetParam()), shots.Path());
}

INSTANTIATE_TEST_SUITE_P(Flows, Script, testing::ValuesIn(FlowScripts()), NameOf);

using EveryScreen = testing::TestWithParam<std::string>;

TEST_P(EveryScreen, IsPhotographedWithItsTextsFitting) {
  sim::Game game({.language = GetParam()});
  sim::RunScript(game, ScriptNamed("screens"), test::SourceDir() / "build/screens" / GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreen, testing::Values("loc_en", "loc_cn", "loc_tw"), NameOf);

TEST(Shot, FailsOnALabelThatIsNotFitToBeSeen) {
  const std::pair<std::string, std::string> cases[] = {{"common.no_such.key", "raw key"},
                                                       {"ERR_NO_SUCH_KEY", "raw key"},
                                                       {"You won {amount} chips", "raw key"},
                                                       {std::string(2000, 'W'), "does not fit"}};
  const test::TempFolder folder;
  sim::Game game({.width = 320, .height = 240, .language = "loc_en"});
  game.WaitFor("[Guest Login Btn]");
  for (const auto& [text, fault] : cases) {
    const std::string script = "action OpenPromptYesNoScreen forceReopen=\"true\" localizedMessage=\"" + text +
                               "\"\nseconds 1\nshot prompt.png";
    EXPECT_THAT([&] { sim::RunScript(game, script, folder.Path()); }, testing::ThrowsMessage<Error>(HasSubstr(fault)));
  }
}

class ScriptedPlayer : public testing::Test {
 protected:
  test::ProcessResult Run(std::string_view script, std::vector<std::string> options = {}) {
    folder.Write("steps.txt", script);
    options.insert(options.begin(), {test::BinaryDir() / "bin/tilehaven-sim", "--script", folder / "steps.txt",
                                     "--data-dir", folder / "data"});
    return test::RunProcess(options, {}, {.captureErrors = true});
  }

  test::TempFolder folder;
};

TEST_F(ScriptedPlayer, NamesTheLineAndTheOpenScreensWhenAStepCannotBeDone) {
  const auto result = Run("# A comment\nclick [Confirm Btn]\n\nclick [Shop Btn]\n", {"--size", "1024x768"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_THAT(result.output, AllOf(HasSubstr("line 4: click [Shop Btn]"), HasSubstr("Login Screen")));
}

TEST_F(ScriptedPlayer, KeepsThePlayerInTheDataFolder) {
  ASSERT_EQ(Run("login").exitStatus, 0);
  const auto result = Run("expect [Player Info]/[Name] = Robin");
  EXPECT_EQ(result.exitStatus, 0) << result.output;
}

TEST_F(ScriptedPlayer, PlaysAgainstARealServer) {
  test::ChildProcess server({test::BinaryDir() / "bin/tilehaven-standin", "--http-port", "0", "--socket-port", "0"});
  const std::vector<std::string> ready = Split(server.ReadLine().value(), ' ');
  const auto result =
      Run("login\nclick [Quick Play Btn]\nclick [Play Btn]\nwait Queue Screen\ngone Queue Screen\nwait Settings Btn",
          {"--http-url", ready.at(1), "--socket-url", ready.at(2)});
  EXPECT_EQ(result.exitStatus, 0) << result.output;
}

TEST_F(ScriptedPlayer, IsToldThatTheServersCertificateWasRefused) {
  const test::Certificate certificate("IP:127.0.0.1");
  const test::NodePeer lobby("http_server.js", certificate.PeerArguments());
  const std::string address = "127.0.0.1:" + ToText(lobby.Port());
  const auto result =
      Run("click [Confirm Btn]\nexpect Confirm Screen/[Title] = Certificate Refused\nseconds 1\nshot untrusted.png",
          {"--http-url", "https://" + address, "--socket-url", "wss://" + address, "--folder", folder.Path()});
  EXPECT_EQ(result.exitStatus, 0) << result.output;
}

// Two people in one room, each with a client of their own against one server, as two friends would play it.
class TwoPlayers : public testing::Test {
 protected:
  TwoPlayers() : server({test::BinaryDir() / "bin/tilehaven-standin", "--http-port", "0", "--socket-port", "0"}) {
    addresses = Split(server.ReadLine().value(), ' ');
  }

  // Each plays a script of room_of_two/, side by side, until both have ended.
  void PlayTogether(const std::string& first, const std::string& second, std::chrono::minutes patience) {
    ASSERT_EQ(addresses.size(), 3u);
    const auto play = [&](const std::string& name) {
      return std::make_unique<test::ChildProcess>(
          std::vector<std::string>{test::BinaryDir() / "bin/tilehaven-sim", "--script",
                                   test::SourceDir() / "tests/app/room_of_two" / (name + ".txt"), "--data-dir",
                                   folder / name, "--folder", folder.Path(), "--http-url", addresses.at(1),
                                   "--socket-url", addresses.at(2)},
          test::ProcessOptions{.captureErrors = true});
    };
    const auto players = {play(first), play(second)};
    for (const auto& player : players) {
      const std::string said = player->ReadToEnd(patience);
      EXPECT_EQ(player->Wait(), 0) << said;
    }
  }

  // Both scripts note the winner screen.
  void ExpectBothSawTheSameWinner() const {
    const std::optional<std::string> seenByAlice = platform::ReadFile(folder / "alice_result.txt");
    ASSERT_TRUE(seenByAlice);
    EXPECT_THAT(Split(*seenByAlice, '\n'),
                testing::ElementsAre("Alice", testing::_, "Bobby", testing::_, testing::_, ""));
    EXPECT_EQ(platform::ReadFile(folder / "bobby_result.txt"), seenByAlice);
  }

  test::TempFolder folder;
  test::ChildProcess server;
  std::vector<std::string> addresses;
};

// Every join, ready and round reaches both, and both end on the same figures.
TEST_F(TwoPlayers, ShareAPrivateRoomFromItsCreationToItsWinner) {
  // Each round is played in real time.
  PlayTogether("alice", "bobby", std::chrono::minutes(12));
  ExpectBothSawTheSameWinner();
}

// Bobby restarts his client between the rounds and is back in the room. Each then answers a vote to abandon it: he
// keeps playing when Alice asks, she agrees when he does, and only then does the room end, after its first round.
TEST_F(TwoPlayers, EachAnswerAVoteToAbandonTheirRoom) {
  PlayTogether("alice_votes", "bobby_votes", std::chrono::minutes(12));
  ExpectBothSawTheSameWinner();
}

// The friend is told once that the room is gone, and is back at the menu, not at a second error of a join of it.
TEST_F(TwoPlayers, AFriendWhoseRoomIsClosedIsToldOnceAndGoesHome) {
  PlayTogether("closed_by_carol", "closed_for_dave", std::chrono::minutes(4));
}

}  // namespace
}  // namespace tilehaven::app
