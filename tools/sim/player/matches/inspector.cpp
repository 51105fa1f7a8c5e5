#include "sim/player/matches/inspector.h"

#include <algorithm>
#include <ostream>

#include "base/text.h"
#include "core/session/network_controller.h"
#include "core/session/reconnecting_panel.h"
#include "engine/scene/time.h"
#include "match/driver/game_network.h"
#include "model/match/request_match_action.h"
#include "model/match/response_match_action.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "sim/player/game.h"
#include "sim/player/matches/landmarks.h"
#include "sim/player/matches/saboteur.h"
#include "sim/player/table_comparison.h"

namespace tilehaven::sim {
namespace {

using match::GameNetwork;
using standin::Fate;

constexpr double GLANCE_SECONDS = 0.5;
constexpr double PATIENCE_SECONDS = 60;
// For a player who goes round in circles, with a button to press all the while.
constexpr double LONGEST_MATCH_SECONDS = 1800;
constexpr double RESULT_SETTLES_SECONDS = 1.5;
constexpr double STEP_TRAVELS_SECONDS = 2;
// The longest that one step takes to show: a table that lags takes a step at least this often.
constexpr double STEP_SHOWN_SECONDS = 20;
// A table further behind than this is slower than the server, and would never catch up.
constexpr size_t MOST_STEPS_BEHIND = 10;
constexpr size_t MOST_FAILURES_TOLD = 6;

// What the table says when it finds that it lacks something, before it asks for the whole match.
constexpr std::string_view OUT_OF_STEP_ERRORS[] = {"%%%%%",
                                                   "WALL TILE COUNT MISMATCH",
                                                   "INCOMING LIST NOT DECREASING",
                                                   "WRONG NUMBER OF HAND TILES",
                                                   "unable to Meld",
                                                   "LAST DISCARDED CLIENT TILE CANNOT BE FOUND",
                                                   "TILE MATCHER FAILED",
                                                   "CANNOT FIND MELD",
                                                   "Unable to find discard prompt",
                                                   "Unable to find tile swap prompt",
                                                   "Unable to find clientTile",
                                                   "the match driver: missing meld",
                                                   "Cannot find Meld ID",
                                                   "ROBKONG:",
                                                   "OPENMELD FLYBACK"};

double Now() { return engine::Time::UnscaledNow(); }

// Of the step at that place of the table's record, which a varied server may have given a null.
int SequenceAt(const std::vector<Shared<model::response::ResponseMatchAction>>& steps, size_t place) {
  return steps[place] ? steps[place]->responseSequence : static_cast<int>(place) + 1;
}

bool IsOnline() {
  const auto session = core::NetworkController::Instance();
  const auto overlay = core::ReconnectingPanel::KnownInstance();
  return session && session->IsConnectedAndAuthorized() && !(overlay && overlay->Owner().IsActive());
}

std::string PromptsOf(const model::MatchPlayer& player) {
  std::string ids;
  for (const auto& [action, prompts] : player.matchPlayerActionPrompts) {
    for (const auto& prompt : prompts) ids += prompt ? prompt->promptID : "";
  }
  return ids;
}

std::string DriverState() {
  const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
  if (!driver) return "no table";
  return Format("online {0}, match {1}, started {2}, animating {3}, resynchronising {4}, ended {5}, {6} queued",
                IsOnline(), bool(driver->match), driver->matchStarted, driver->matchAnimationOngoing,
                driver->matchResyncStateOngoing, driver->matchEnded, driver->responseMatchActions.size());
}

}  // namespace

Inspector::Inspector(Game& game, Saboteur& saboteur, const SimulationOptions& options)
    : game(game),
      link(game.StandIn()),
      saboteur(saboteur),
      options(options),
      listener([this](log::Level level, std::string_view text) { OnLog(level, text); }) {
  link.onMessage = [this](const standin::Message& message) { return OnMessage(message); };
  link.server.packer.variation.onVary = [this](const standin::Variation::Note& note) {
    configVaried |= note.kind == standin::VariationKind::Section || (note.changesMeaning && !note.inMatch);
    if (note.inMatch) lastMatchVariation = Now();
  };
  game.world.On(engine::Phase::Draw).Subscribe(this, [this] { OnFrame(); });
}

Inspector::~Inspector() {
  link.onMessage = nullptr;
  link.server.packer.variation.onVary = nullptr;
}

Tally Inspector::Conclude() {
  tally.faults = saboteur.Faults();
  tally.variations = link.server.packer.variation.Count();
  tally.gameSeconds = Now();
  if (!options.faults && !tally.stuck && (tally.finished < tally.matches || unexplainedResyncs > 0)) {
    tally.failures.push_back(Format("without a fault, {0} of {1} matches finished, with {2} resynchronisations",
                                    tally.finished, tally.matches, unexplainedResyncs));
  }
  // One that never got to a table counts too, or a run would have no end.
  tally.matches = std::max(tally.matches, 1);
  return tally;
}

void Inspector::Fail(int& count, std::string_view what) {
  ++count;
  const std::string line = Format("{0:F2} s, match {1}: {2}", Now(), tally.matches, what);
  if (options.trace) *options.trace << "FAILURE: " << line << '\n';
  if (tally.failures.size() < MOST_FAILURES_TOLD || &count != &tally.errors) tally.failures.push_back(line);
}

void Inspector::OnLog(log::Level level, std::string_view text) {
  if (options.trace) *options.trace << Format("{0:F2} {1}\n", Now(), text);
  if (level == log::Level::Error && !IsExpected(text))
    Fail(IsScreenError(text) ? tally.screenErrors : tally.errors, text);
}

bool Inspector::IsExpected(std::string_view error) const {
  const auto isAmong = [&](const auto& parts) {
    return std::ranges::any_of(parts, [&](std::string_view part) { return error.find(part) != error.npos; });
  };
  const bool disturbed =
      saboteur.Faults() > 0 && lastVerified < saboteur.LastFaultEnd().TotalSeconds() + STEP_TRAVELS_SECONDS;
  // A step that a varied server sent may be refused, and the table then asks for the whole match.
  // Once its meaning has changed, the table may find anything amiss, but a screen must bear it.
  const bool refused = !options.vary.empty() && error.starts_with("Uncaught error in ") && !IsScreenError(error);
  // Without a section the client says what it lacks, as a chip boost without its lobby.
  return refused || ((IsVaried() || configVaried) && !IsScreenError(error)) ||
         (saboteur.HasCorrupted() && IsUndecodable(error)) ||
         ((lostStep > 0 || disturbed || IsRefusing()) && isAmong(OUT_OF_STEP_ERRORS));
}

// A varied step that the table refused leaves it behind until the whole match that it then asks for has come.
bool Inspector::IsRefusing() const { return Now() - lastMatchVariation < STEP_SHOWN_SECONDS; }

// The server has changed the meaning of a match's records since the table was last seen to be right.
// The server has changed the meaning of this match's records: what the table shows of it may differ to its end.
bool Inspector::IsVaried() const { return !variedMatch.empty() && variedMatch == matchID; }

Fate Inspector::OnMessage(const standin::Message& message) {
  const auto step = message.Peek<model::response::ResponseMatchAction>();
  if (options.trace && message.record) {
    const auto reply = message.Peek<model::ResponseMessage>();
    log::Info("{0} {1} {2} {3}", message.toClient ? "<-" : "->", message.record->GetClass().Name(),
              reply ? ToText(reply->responseStatus) : "",
              step ? Format("{0} {1} by seat {2}", step->responseSequence, step->responseActionAction,
                            step->responseActionPlayerSeat)
                   : "");
  }
  // The prompt was on show, though perhaps only between two glances.
  if (const auto answer = message.Peek<model::request::RequestMatchAction>()) NoteAnswer(answer->requestPromptID);
  const auto login = message.Peek<model::response::ResponseLogin>();
  if (message.Peek<model::request::RequestMatchState>() ||
      (login && message.overSocket && login->responseReconnectMatchData)) {
    ++tally.resyncs;
    // A step whose meaning the server changed may be refused, and the table then asks for the whole match; what the
    // table keeps of the change may make it ask again later in that match.
    if (!IsVaried() && Now() - lastMeaningful >= STEP_SHOWN_SECONDS) ++unexplainedResyncs;
  }

  // The message has been packed, and varied, by now.
  if (const int meaningful = link.server.packer.variation.MeaningfulInMatch();
      std::exchange(meaningfulSeen, meaningful) != meaningful) {
    const Shared<const model::Match> view = link.server.SeenView();
    variedMatch = view ? view->_id : "";
    lastMeaningful = Now();
  }
  const Fate fate = done ? Fate::Deliver : saboteur.Decide(message);
  if (step && (fate == Fate::Drop || fate == Fate::Corrupt)) lostStep = std::max(lostStep, step->responseSequence);
  return fate;
}

void Inspector::OnFrame() {
  // Also the moment that a step has been shown: the next may begin in the following frame.
  // Every frame comes this far: the driver's own handle is read, and copied only for a glance.
  const Handle<GameNetwork>& known = GameNetwork::KnownInstance();
  NoteProgress(known);
  const GameNetwork* network = known.Get();
  const bool animating = network && network->matchAnimationOngoing;
  const bool cameToRest = std::exchange(wasAnimating, animating) && !animating;
  if (done || (Now() < nextGlance && !cameToRest)) return;
  nextGlance = Now() + GLANCE_SECONDS;
  const Handle<GameNetwork> driver = known;

  const Shared<const model::Match> view = link.server.SeenView();
  if (view) FollowMatch(*view);
  if (done) return;
  if (view) CheckTable(*view);
  bool atEase = view && IsInPlay(*view);
  bool atResult = false;
  if (!atEase) {
    const Landmarks here(game.person);
    atResult = bool(here.ResultExit());
    atEase = atResult || here.DialogButton() || here.MenuButton();
    if (view) CheckResult(*view, atResult);
    const bool leftBehind = view && view->matchEndDate && !driver && atEase;
    done = tally.matches >= options.matches && (leftBehind || (resultChecked && saboteur.HasStruckEnough()));
  }
  saboteur.Glance(atEase, atResult);
  CheckPatience(atEase);
}

void Inspector::FollowMatch(const model::Match& view) {
  if (std::exchange(matchID, view._id) == view._id) return;
  // The last one ended without a result, and the player has gone on to another.
  done = tally.matches == options.matches;
  if (done) return;
  ++tally.matches;
  saboteur.BeginMatch();
  matchStart = Now();
  missedPrompt = mismatched = resultChecked = false;
  resultSince.reset();
  lostStep = 0;
  const bool swaps = view.IsAnyPlayerTileSwap();
  const auto mode = view.matchBloodBath ? standin::Mode::Bloodbath
                    : swaps             ? standin::Mode::Swap
                                        : standin::Mode::Normal;
  if (mode != options.mode && !options.faults) Fail(tally.mismatches, "the match is of another mode than was chosen");
}

bool Inspector::IsInPlay(const model::Match& view) {
  const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
  if (!driver || !driver->match || driver->match->_id != view._id) return false;
  if (view.matchEndDate) return IsOnline() && IsCatchingUp(*driver, view);
  const model::MatchPlayer& me = *view.matchPlayers.At(driver->MyServerSeatID);
  const std::string asked = PromptsOf(me);
  // Asked since the last look, which saw what was asked before.
  if (std::exchange(askedPrompts, asked) != asked) askedSince = askedSeen;
  askedSeen = Now();
  if (game.player.ShowsPrompt()) {
    if (PromptsOf(*GameNetwork::GetMatchPlayerMe()) != asked) return false;
    // Shown is shown, also while the connection is down and the driver waits for the login to rebuild the table.
    shownPrompts = asked;
    missedPrompt = false;
    return IsOnline();
  }
  if (!IsOnline()) return false;
  const auto& shown = driver->match->matchActions;
  // A prompt still held up on the way, and perhaps timed out there, is not one that the table failed to show.
  const auto& queue = driver->responseMatchActions;
  const auto lastReceived = [&] {
    if (!queue.empty()) {
      if (const auto step = queue.back().As<model::response::ResponseMatchAction>()) return step->responseSequence;
    }
    return shown.empty() ? 0 : SequenceAt(shown, shown.size() - 1);
  }();
  const bool reached = lastReceived >= std::ssize(view.matchActions);
  // The record of a snapshot is ahead of the table that is being built from it: a prompt that runs out meanwhile
  // could not have been shown.
  const bool onShow = driver->matchStarted && !driver->matchResyncStateOngoing;
  // A prompt that a varied server sent empty, or under a name that the table does not know, is not shown, and the
  // server waits for its time to run out. Once it has given up on the prompt, the player is at ease again, though
  // in a bloodbath the next prompt may not come for minutes.
  if (missedPrompt && asked != missedPrompts && lastMeaningful + GLANCE_SECONDS >= missedSince) missedPrompt = false;
  if (!missedPrompt && onShow && lostStep == 0 && reached && !asked.empty() && asked != shownPrompts) {
    missedPrompt = true;
    missedPrompts = asked;
    missedSince = askedSince;
  }
  const bool looksOn = !missedPrompt || me.matchPlayerBloodBathAutoMode || me.matchPlayerBloodBathResigned;
  if (!looksOn || shown.empty()) return false;
  return SequenceAt(shown, shown.size() - 1) == std::ssize(view.matchActions) || IsCatchingUp(*driver, view);
}

// After a delay the steps come all at once, and the table shows them at the pace that the server allowed for, so it
// may take minutes to catch up. It is not stuck while it holds them all, and shows one after the other.
bool Inspector::IsCatchingUp(const GameNetwork& driver, const model::Match& view) const {
  const auto& queue = driver.responseMatchActions;
  if (queue.empty() || queue.size() > MOST_STEPS_BEHIND || Now() - lastProgress > STEP_SHOWN_SECONDS) return false;
  if (view.matchEndDate) {
    return std::ranges::any_of(queue, [](const Shared<model::ResponseMessage>& message) {
      return bool(message.As<model::response::ResponseMatchEnd>());
    });
  }
  const auto last = queue.back().As<model::response::ResponseMatchAction>();
  return last && last->responseSequence == std::ssize(view.matchActions);
}

void Inspector::NoteProgress(const Handle<GameNetwork>& driver) {
  const GameNetwork* network = driver.Get();
  const size_t shown = network && network->match ? network->match->matchActions.size() : 0;
  const bool ended = network && network->matchEnded;
  if (std::exchange(shownSteps, shown) != shown || std::exchange(shownEnd, ended) != ended) lastProgress = Now();
}

void Inspector::NoteAnswer(const std::string& promptID) {
  const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
  const Shared<const model::Match> view = link.server.SeenView();
  if (!driver || !driver->match || !view || view->_id != driver->match->_id) return;
  const std::string asked = PromptsOf(*view->matchPlayers.At(driver->MyServerSeatID));
  if (promptID.empty() || asked.find(promptID) == std::string::npos) return;
  shownPrompts = asked;
  missedPrompt = false;
}

void Inspector::CheckTable(const model::Match& view) {
  const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
  const bool atRest = driver && driver->match && driver->match->_id == view._id && driver->matchStarted &&
                      !driver->matchAnimationOngoing && !driver->matchResyncStateOngoing &&
                      driver->responseMatchActions.empty() && !view.matchEndDate && IsOnline();
  if (!atRest) return behindSince.reset();

  // Only a snapshot brings back a step that was lost.
  const auto& steps = driver->match->matchActions;
  if (lostStep > 0) {
    if (std::ssize(steps) < lostStep || SequenceAt(steps, lostStep - 1) != lostStep) return behindSince.reset();
    lostStep = 0;
  }

  std::vector<std::string> differences;
  if (steps.size() == view.matchActions.size()) {
    behindSince.reset();
    if (!TableHasCaughtUp(view)) return;
    differences = TableDifferences(view);
    // A prompt that has come late may be answered too late.
    if (!game.player.SeesPrompt()) lastVerified = Now();
  } else if (Now() -
                 std::max(behindSince.emplace(behindSince.value_or(Now())), saboteur.LastFaultEnd().TotalSeconds()) >
             STEP_TRAVELS_SECONDS) {
    differences.push_back(Format("the table rests after {0} steps of {1}", steps.size(), view.matchActions.size()));
  }
  if (!differences.empty() && !IsVaried() && !IsRefusing() && !std::exchange(mismatched, true)) {
    Fail(tally.mismatches, differences.front());
  }
}

void Inspector::CheckResult(const model::Match& view, bool atResult) {
  const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
  // The last result may stay on show until the next match has reached the table.
  if (!atResult || !view.matchEndDate || !driver->match || driver->match->_id != view._id) return resultSince.reset();
  // In game time: a long frame moves the result's rolls on by a third of a second only.
  const double now = engine::Time::Now();
  if (resultChecked || now - resultSince.emplace(resultSince.value_or(now)) < RESULT_SETTLES_SECONDS) return;
  resultChecked = true;
  ++tally.finished;
  const std::vector<std::string> differences = ResultDifferences(game.person, view);
  if (!differences.empty() && !IsVaried()) Fail(tally.mismatches, differences.front());
}

void Inspector::CheckPatience(bool atEase) {
  if (atEase) lastAtEase = Now();
  // A prompt that a varied server sent empty, or with a name that the table does not know, is not shown: the server
  // waits for its time to run out.
  const double since = std::max({lastAtEase, saboteur.LastFaultEnd().TotalSeconds(), lastMeaningful});
  const bool waits = Now() - since > PATIENCE_SECONDS;
  if (!waits && Now() - matchStart < LONGEST_MATCH_SECONDS) return;
  done = true;
  // Without a section, such as the lobbies', the menus may rightly offer no match.
  if (configVaried && !GameNetwork::KnownInstance()) return;
  Fail(tally.stuck, Format("{0} in \"{1}\" ({2}) with the buttons [{3}]", waits ? "stuck" : "getting nowhere",
                           game.world.SceneName(), DriverState(), Landmarks(game.person).Names()));
}

}  // namespace tilehaven::sim
