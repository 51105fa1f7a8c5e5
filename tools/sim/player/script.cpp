#include "sim/player/script.h"

#include <re2/re2.h>

#include <charconv>
#include <fstream>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/content/catalog.h"
#include "engine/graph/flow_graph.h"
#include "engine/text/label.h"
#include "match/seats/participant.h"
#include "match/tiles/tile.h"
#include "match/tiles/tile_manager.h"
#include "match/tiles/tile_row.h"
#include "model/codec/json_reader.h"
#include "model/config/config_currency.h"
#include "model/config/config_lobby.h"
#include "model/config/config_server_status.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/player/player.h"
#include "platform/device.h"
#include "platform/files.h"
#include "sim/driver/screenshot.h"
#include "sim/driver/screenshot_check.h"
#include "sim/player/game.h"
#include "standin/setups.h"

namespace tilehaven::sim {
namespace {

using standin::Fate;
using standin::InProcessServer;

// Splits at the first mark only, so "Title = a=b" at "=" gives "Title" and "a=b". Without a mark
// the whole text comes back first, untrimmed, and the second part is empty.
std::pair<std::string, std::string> SplitAt(std::string_view text, std::string_view mark) {
  const size_t place = text.find(mark);
  if (place == std::string_view::npos) return {std::string(text), ""};
  return {std::string(Trim(text.substr(0, place))), std::string(Trim(text.substr(place + mark.size())))};
}

double ParseSeconds(const std::string& text) {
  constexpr double DAY = 24 * 60 * 60;
  // Stays at -1 when from_chars finds no number or one too large for a double. Empty text needs
  // this, as its parse stops right at the end and only the range test can refuse it.
  double seconds = -1;
  const char* end = text.data() + text.size();
  // The end must be reached, which refuses "5s". The range is tested in the negative so that
  // "nan", for which every comparison is false, is refused as well.
  if (std::from_chars(text.data(), end, seconds).ptr != end || !(seconds >= 0 && seconds <= DAY)) {
    throw Error(Format("\"{0}\" is not a number of seconds up to a day", text));
  }
  return seconds;
}

void Expect(Game& game, const std::string& argument) {
  const auto [name, wanted] = SplitAt(argument, "=");
  // Kept outside the lambda so that the error can tell what the last look found.
  std::string shown;
  const auto isShown = [&] {
    const auto object = game.person.FindVisible(name);
    const auto label = object ? object->Get<engine::TextLabel>() : nullptr;
    shown = label ? label->Text() : "";
    return label && Contains(shown, wanted);
  };
  if (!game.RunUntil(isShown, Game::PATIENCE_SECONDS)) throw Error(Format("{0} shows \"{1}\"", name, shown));
}

void CheckLabels(Game& game) {
  // Such as "common.ok" or "ERR_TIMEOUT", or a text with "{name}" left in it.
  const RE2 raw(R"(^[a-z]\w*(\.\w+)+$|^[A-Z]+(_[A-Z0-9]+)+$|\{[^}]+\})");
  std::vector<std::string> faults;
  for (const std::string& path : OverflowingLabels()) faults.push_back("the text of " + path + " does not fit");
  for (const auto& label : game.world.FindAll<engine::Label>()) {
    if (RE2::PartialMatch(label->Text(), raw) && game.person.Sees(label->Owner())) {
      faults.push_back(Format("{0} shows a raw key: {1}", label->Owner().Path(), label->Text()));
    }
  }
  if (!faults.empty()) throw Error(Join(faults, "; "));
}

// In a graph of its own.
void RunAction(Game& game, const std::string& action) {
  // The action is written as the inside of a tag, attributes included: `Name key="x"` becomes the
  // single element `<Name key="x"/>` of a state.
  const auto flow = engine::SceneObject::Create("Script")->Add<engine::FlowGraph>();
  flow->graph = PerRun<engine::Catalog>().LoadXml<engine::GraphAsset>(
      Format(R"(<Graph><State name="Run"><{0}/></State></Graph>)", action));
  game.RunFrames();
}

template <class Record>
void Change(Record& record, const std::string& fields) {
  // The script gives the fields without the outer braces: `"a": 1` is read as `{"a": 1}` into the
  // record that is already in use.
  model::ReadJson("{" + fields + "}", TYPE_OF<Record>, &record, model::BareDates::Everywhere);
}

// Each condition replaces the last.
void SetCondition(InProcessServer& link, const std::string& argument) {
  const auto [condition, subject] = SplitAt(argument, " ");
  const auto harm = [&](Fate fate) {
    // The link keeps this function after SetCondition has returned, so it holds copies of the fate
    // and the subject.
    link.onMessage = [fate, subject](const standin::Message& message) {
      // Only messages to the server are harmed, and the subject may be any part of the class name.
      // "refuses Join" thus hits every request with Join in its name.
      return !message.toClient && Contains(message.record->GetClass().ShortName(), subject) ? fate : Fate::Deliver;
    };
  };
  // The reset comes first, so "up" needs no branch of its own. It does not cover what "says" has
  // written into the server's status, which stays for the steps that follow.
  link.reachable = true;
  link.server.maintenance = false;
  link.onMessage = nullptr;
  if (condition == "down") {
    link.reachable = false;
    link.Cut();
  } else if (condition == "maintenance") {
    link.server.maintenance = true;
  } else if (condition == "ignores") {
    harm(Fate::Drop);
  } else if (condition == "delays") {
    harm(Fate::Delay);
  } else if (condition == "refuses") {
    harm(Fate::Refuse);
  } else if (condition == "says") {
    Change(*link.server.Setup().serverStatus, subject);
  } else if (condition != "up") {
    throw Error(Format("the server has no condition \"{0}\"", condition));
  }
}

void ChangePlayer(standin::Server& server, const std::string& fields) {
  // As long as the server has no player, the fields go to the setup's newPlayer, so the step can
  // also stand before the login.
  Change(*(server.Player() ? server.Player() : server.Setup().newPlayer), fields);
}

int WholeNumber(const std::string& text) {
  const std::optional<int> number = ParseInt(text);
  if (!number) throw Error(Format("\"{0}\" is not a whole number", text));
  return *number;
}

// "offers ID ID ...", "offers everything" or "offers nothing"; "limits ID N" lets the player buy it N times in all.
void SetShop(standin::Server& server, const std::string& argument) {
  const auto [what, subject] = SplitAt(argument, " ");
  if (what == "offers") {
    // No list at all stands for everything, and an empty list for nothing; the two must not be
    // mixed up.
    if (subject == "everything") return server.shelf.offered.reset();
    server.shelf.offered = subject == "nothing" ? std::vector<std::string>() : Split(subject, ' ', EmptyPieces::Drop);
  } else if (what == "limits") {
    // "limits ID 3" has left "ID 3" as the subject, which is split once more into the exchange and
    // its count.
    const auto [id, count] = SplitAt(subject, " ");
    server.Setup().config->configCurrency->configCurrencyExchanges.At(id)->triggerPurchaseLimit = WholeNumber(count);
  } else {
    throw Error(Format("the shop has no step \"{0}\"", what));
  }
}
void ChangeConfig(standin::Server& server, const std::string& fields) { Change(*server.Setup().config, fields); }

void ChangeLobbies(standin::Server& server, const std::string& fields) {
  for (const auto& [type, lobbies] : server.Setup().config->configLobby->configLobbyMap) {
    // Every lobby of every type gets the same fields.
    for (const auto& [number, lobby] : lobbies) Change(*lobby, fields);
  }
}

// Hands the clipboard to another player's script through a file, as a friend would pass on a room's code.
void PassClipboard(Game& game, const std::string& argument, const std::filesystem::path& folder) {
  const auto [direction, file] = SplitAt(argument, " ");
  // The two scripts meet only if both resolve the name to the same file, so they need the same
  // folder.
  const std::filesystem::path path = folder / file;
  platform::Device& device = Use<platform::Device>();
  if (direction == ">") {
    // An empty folder leaves the path relative to the working directory, and there is nothing to
    // create.
    if (!folder.empty()) std::filesystem::create_directories(folder);
    if (platform::CreateFile(path, device.ClipboardText()) != platform::CreateResult::Created) {
      throw Error(Format("{0} cannot be written", path.string()));
    }
  } else if (direction == "<") {
    std::optional<std::string> text;
    // An empty file does not count as arrived, since the other player may have created it without
    // having written the text yet. The game runs on during the wait, and the last read stays in
    // `text`.
    const auto arrived = [&] { return (text = platform::ReadFile(path)) && !text->empty(); };
    if (!game.RunUntil(arrived, Game::PATIENCE_SECONDS)) throw Error(Format("{0} never came", path.string()));
    device.SetClipboardText(*text);
  } else {
    throw Error("the clipboard goes > or < a file");
  }
}

// Adds what a label shows to the file, a line at a time, for a test that compares two players' screens.
void Note(Game& game, const std::string& argument, const std::filesystem::path& folder) {
  // The split is at the first ">", so the name of the label cannot contain one.
  const auto [name, file] = SplitAt(argument, ">");
  // The next line uses the object without asking whether it was found, so it has to be on show by
  // then.
  game.WaitFor(name);
  const auto label = game.person.FindVisible(name)->Get<engine::TextLabel>();
  if (!label) throw Error(Format("{0} has no text", name));
  if (!folder.empty()) std::filesystem::create_directories(folder);
  // Appends, so several notes to one file stand in the order of their steps, after whatever the
  // file held before.
  std::ofstream notes(folder / file, std::ios::app);
  // Also catches a file that did not open, because writing to a failed stream leaves it failed.
  if (!(notes << label->Text() << '\n')) throw Error(Format("{0} cannot be written", (folder / file).string()));
}

using Step = void (*)(Game&, const std::string& argument);

// The steps are plain function pointers, so a lambda here cannot capture anything and has only the
// game and the argument. That is why "shot", "clipboard" and "note", which need the folder, are
// handled in RunScript.
const std::map<std::string, Step> STEPS = {
    {"wait", [](Game& game, const std::string& name) { game.WaitFor(name); }},
    {"gone",
     [](Game& game, const std::string& name) { game.Await(name + " to go", [&] { return !game.person.Sees(name); }); }},
    {"expect", Expect},
    {"click", [](Game& game, const std::string& name) { game.Click(name); }},
    {"type", [](Game& game, const std::string& text) { game.person.Type(text); }},
    {"key",
     [](Game& game, const std::string& key) {
       if (key != "escape") throw Error("the only key is escape");
       game.person.PressKey(engine::Key::Escape);
     }},
    {"seconds", [](Game& game, const std::string& number) { game.RunSeconds(ParseSeconds(number)); }},
    {"login", [](Game& game, const std::string& name) { name.empty() ? game.LogIn() : game.LogIn(name); }},
    {"play", [](Game& game, const std::string&) { game.Play(); }},
    {"finish", [](Game& game, const std::string&) { game.PlayToResult(); }},
    {"restart", [](Game& game, const std::string&) { game.Restart(); }},
    {"action", RunAction},
    {"server", [](Game& game, const std::string& condition) { SetCondition(game.StandIn(), condition); }},
    {"player", [](Game& game, const std::string& fields) { ChangePlayer(game.StandIn().server, fields); }},
    {"lobbies", [](Game& game, const std::string& fields) { ChangeLobbies(game.StandIn().server, fields); }},
    {"shop", [](Game& game, const std::string& argument) { SetShop(game.StandIn().server, argument); }},
    {"roulette",
     [](Game& game, const std::string& argument) {
       const auto [what, slot] = SplitAt(argument, " ");
       if (what != "reports") throw Error("the roulette only reports a slot");
       game.StandIn().server.ReportNextSpinAs(WholeNumber(slot));
     }},
    {"config", [](Game& game, const std::string& fields) { ChangeConfig(game.StandIn().server, fields); }},
    {"setup", [](Game& game, const std::string& name) { standin::SetUp(game.StandIn().server, name); }},
    {"deal",
     [](Game& game, const std::string& tiles) {
       game.StandIn().server.SetNextDeal({.wall = standin::TilesNamed(tiles), .wind = model::Wind::EAST});
     }},
};

// The table's tiles whose faces show and that a player reads while choosing: the hands, the bonus tiles, the melds and
// the winning tiles. The discards are left out, since the claim panel has no room but over the player's own.
std::vector<InSight> TilesInSight() {
  std::vector<InSight> tiles;
  const Handle<match::TileManager>& manager = match::TileManager::KnownInstance();
  // Away from a table there may be no manager, and then no tile is in sight.
  if (!manager) return tiles;
  for (const Handle<match::Tile>& tile : manager->TilePool.Pool) {
    // The pool also holds tiles that are not in play at the moment.
    if (!tile->Spawned || tile->TileID() == 0 || !tile->Owner().IsActiveInScene()) continue;
    const Handle<match::TileRow> row = tile->GetParentRow();
    const Handle<match::Participant> seat = tile->GetOwnerParticipant();
    // A tile without a row or a seat cannot be told to be a discard. It stays in the list, named
    // by its own path instead of that of its row.
    if (row && seat && row == seat->DiscardRow) continue;
    // Points at the live object in the scene, so the list is meant for use at once, before the
    // game runs on.
    tiles.push_back(
        {&tile->Owner(), Format("{0} {1}", row ? row->Owner().Path() : tile->Owner().Path(), tile->ToString())});
  }
  return tiles;
}

}  // namespace

void RunScript(Game& game, std::string_view script, const std::filesystem::path& shotFolder) {
  // A script counts on the win that it has dealt.
  game.player.habits.win = 1;
  // Both habits stay set on the game after the script has ended.
  game.player.habits.letTimeRunOut = 0;

  // Told together at the end, so that one run lists them all.
  std::vector<std::string> looks;
  int number = 0;
  for (const std::string& line : Split(script, '\n')) {
    // Goes up before the skipping below, so that comment lines count too.
    ++number;
    // Trimmed before the split, because an indented "  play" would otherwise split at its first
    // space into an empty verb and be skipped in silence. Later spaces stay in the argument:
    // "click Start Button" clicks "Start Button".
    const auto [verb, argument] = SplitAt(Trim(line), " ");
    if (verb.empty() || verb.starts_with('#')) continue;
    try {
      if (verb == "shot") {
        // Taken before the checks, so that the picture exists even when CheckLabels throws. Raw
        // keys and overflowing texts end the script there, while the faults from LookFaults are
        // only gathered.
        const engine::Bitmap picture = SaveScreenshot(shotFolder / argument);
        CheckLabels(game);
        for (const std::string& fault : LookFaults(picture, argument, TilesInSight()))
          looks.push_back(argument + ": " + fault);
      } else if (verb == "clipboard") {
        PassClipboard(game, argument, shotFolder);
      } else if (verb == "note") {
        Note(game, argument, shotFolder);
      } else if (STEPS.contains(verb)) {
        STEPS.at(verb)(game, argument);
      } else {
        throw Error("there is no such step");
      }
    } catch (const std::exception& error) {
      // Catches every standard exception, so that errors from the file system or another library
      // get the line number and the open screens as well.
      throw Error(Format("line {0}: {1}: {2}\nopen screens of \"{3}\": {4}", number, Trim(line), error.what(),
                         game.world.SceneName(), Join(game.OpenScreens(), ", ")));
    }
  }
  // Reached only when every step has passed; a script whose sole faults are of look still fails
  // here.
  if (!looks.empty()) throw Error(Format("{0} faults of look:\n{1}", looks.size(), Join(looks, "\n")));
}

}  // namespace tilehaven::sim
