// Whatever happens to the connection or to a step, the table comes back to the server's and play goes on.
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "core/session/match_driver_port.h"
#include "core/session/network_controller.h"
#include "core/session/reconnecting_panel.h"
#include "fixtures/game/table_test.h"
#include "match/hud/table_ui.h"
#include "match/input/discard_tile_handler.h"
#include "match/seats/participant_manager.h"
#include "match/steps/game_controller.h"
#include "match_screens/bloodbath/bloodbath_test.h"
#include "model/codec/json_util.h"
#include "model/match/response_match_action.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "sim/player/table_comparison.h"

namespace tilehaven::match {
namespace {

using model::Wind;
using model::response::ResponseMatchAction;
using standin::Fate;
using standin::Message;
using standin::TilesNamed;
using testing::IsEmpty;
using Step = GameNetwork::Step;

// East starts with a concealed kong, and nobody with a bonus tile.
const standin::Deal KONG_DEAL = {
    .wall = TilesNamed("RED RED RED RED DOT1 DOT3 DOT5 DOT7 DOT9 EAST SOUTH WEST NORTH GREEN"
                       " DOT1 DOT2 DOT2 DOT4 DOT5 DOT6 DOT8 DOT9 EAST SOUTH WEST NORTH WHITE"
                       " DOT1 DOT2 DOT3 DOT4 DOT6 DOT7 DOT8 DOT9 EAST SOUTH WEST GREEN WHITE WHITE"),
    .wind = Wind::EAST};

// Four triplets and a pair, 4 * 3 + 2 = 14 tiles, make a complete hand for East from the start.
// Tests pair it with habits.win = 1 to reach the end of a match at once.
const standin::Deal WINNING_DEAL = {
    .wall = TilesNamed("EAST EAST EAST RED RED RED GREEN GREEN GREEN NORTH NORTH NORTH WEST WEST"), .wind = Wind::EAST};

// Counts the requests for the match state and lets each test decide, through fateOf, what happens
// to a message on the link. fateOf may be swapped at any moment of a test, and the next message
// already meets the new rule.
class Recovery : public test::TableTest {
 public:
  Recovery() {
    player.habits.letTimeRunOut = 0;
    link.onMessage = [this](const Message& message) {
      // Counted before fateOf is asked, so a request that is then dropped or refused still counts,
      // and fateOf sees a count that includes the request at hand.
      if (message.As<model::request::RequestMatchState>()) ++stateRequests;
      return fateOf ? fateOf(message) : Fate::Deliver;
    };
  }

  // Picks the step by its sequence number, not by its place in the traffic. It replaces any rule
  // that was set before and stays in force, so the same number sent again meets the same fate.
  void HarmStep(int sequence, Fate fate) {
    fateOf = [sequence, fate](const Message& message) {
      const Step step = message.As<ResponseMatchAction>();
      return step && step->responseSequence == sequence ? fate : Fate::Deliver;
    };
  }

  // The step that the server would send next, in which nothing happens.
  Step NextStep() const {
    // The number is read from the driver at the time of the call. Two steps made before either is
    // played carry the same one, so a test that needs a run of steps sets the numbers itself.
    const Step step = ResponseMatchAction::Create();
    step->responseSequence = Driver()->nextExpectedSequence;
    return step;
  }

  // A rebuild is recognised by a new match object, not by its content. The default argument is
  // read at the call; where the rebuild may start earlier than that, the caller has to keep the
  // old match and pass it, or the wait would take the new match for the old one. With no match at
  // the call, the first one to come will do.
  void WaitForRebuild(Shared<model::Match> before = Driver()->match) {
    ASSERT_TRUE(RunUntil([&] { return Driver()->match != before && Driver()->match && Driver()->matchStarted; }, 60));
    EXPECT_FALSE(core::ReconnectingPanel::Instance()->Owner().IsActive());
  }

  // Plays up to the player's next prompt and then on for more than six steps, or to the end of the
  // match. With 10 steps on record it waits for the 17th. Only requests made after that first
  // prompt count against the table, so a recovery that is still settling does not fail here.
  void ExpectPlayGoesOn() {
    PlayUntil([this] { return player.IsAsked(); });
    const int before = stateRequests;
    const size_t steps = Driver()->match->matchActions.size();
    PlayUntil([&] { return Driver()->matchEnded || Driver()->match->matchActions.size() > steps + 6; });
    EXPECT_EQ(stateRequests, before);
  }

  // Every match that comes has its East at a seat that the table does not have.
  void GiveUpOnAMatchThatCannotBeShown() {
    test::AllowErrors("");
    SitDown(Mode::Normal, KONG_DEAL);
    // A match reaches the table by two ways, the answer to a state request and the login of a
    // reconnect. Both have to be spoilt, or the table would recover through the other one.
    fateOf = [](const Message& message) {
      if (const auto state = message.As<model::response::ResponseMatchState>(); state && state->responseMatch) {
        // The seats are 0 to 2, so 7 belongs to nobody.
        state->responseMatch->matchEastSeat = 7;
        return Fate::Alter;
      }
      const auto login = message.As<model::response::ResponseLogin>();
      if (!login || !login->responseReconnectMatchData) return Fate::Deliver;
      // The login carries its match as a compressed string, so it is unpacked, changed and packed
      // again, where the state response above can be changed in place.
      const Shared<model::Match> match = model::Match::FromData(login->responseReconnectMatchData);
      match->matchEastSeat = 7;
      login->responseReconnectMatchData = model::JsonUtil::CompressJsonAsString(*match);
      return Fate::Alter;
    };
    Driver()->RequestResyncMatchState(Driver()->match->_id, false);
    // Two stages follow each other: the unshowable state leads to a forced reconnect, and only
    // when the login's match fails as well does the message with its button come up.
    ASSERT_TRUE(RunUntil([] { return test::Logged("ms elapsed. Force reconnect."); }, 11));
    ASSERT_TRUE(RunUntil([this] { return person.CanClick("[Ok btn]"); }, 30));
    Settle();
  }

  // The player wins at once, the end is lost, and the requests for the match state meet `fates` one after another, the
  // first a refusal: the table empties itself, and the login of the reconnect that follows brings no match.
  void RefuseTheMatchAsItEnds(std::vector<Fate> fates) {
    player.habits.win = 1;
    // The lambda owns its copy of the list and uses it up, which is why it is mutable. With
    // {Refuse, Drop} the first request is refused, the second is dropped, and the third and later
    // ones are delivered.
    fateOf = [this, fates](const Message& message) mutable {
      if (message.As<model::request::RequestMatchState>()) {
        if (fates.empty()) return Fate::Deliver;
        const Fate fate = fates.front();
        fates.erase(fates.begin());
        return fate;
      }
      if (const auto end = message.As<model::response::ResponseMatchEnd>()) {
        // Kept so that a test can hand the end over later, as a delayed message.
        lostEnd = end;
        return Fate::Drop;
      }
      return Fate::Deliver;
    };
    Join(Mode::Normal, WINNING_DEAL);
    // On return the driver has no match, so callers must not read through Driver()->match until
    // one has come back.
    PlayUntil([this] { return lostEnd && stateRequests > 0 && !Driver()->match; });
  }

  // The count must still be zero at the end: after a plain cut the match comes back with the
  // login, and the table has no need to ask for it. Use this only where no state request was made
  // before.
  void CutAndRecover() {
    link.Cut();
    WaitForRebuild();
    ExpectPlayGoesOn();
    EXPECT_EQ(stateRequests, 0);
  }

  // Sees the messages of both directions. While it is empty, everything is delivered.
  std::function<Fate(const Message&)> fateOf;
  int stateRequests = 0;
  Shared<model::response::ResponseMatchEnd> lostEnd;
};

using BloodbathRecovery = test::BloodbathTest;

TEST_F(Recovery, FromACutInTheOpening) {
  Join(Mode::Bloodbath);
  CutAndRecover();
  for (int seat = 0; seat < 3; ++seat) {
    EXPECT_TRUE(Seat(seat)->PlayerBadge->Owner().IsActiveInScene());
    EXPECT_TRUE(Seat(seat)->PlayerBloodMeter->Owner().IsActiveInScene());
  }
  // The cut falls into the opening, so the rebuild also has to take away what the opening had on
  // show.
  EXPECT_FALSE(person.Sees("Nameplates Anim"));
}

TEST_F(Recovery, FromACutInTheDeal) {
  Join();
  // The cut comes as soon as a fourth tile is in the hand, with the deal under way.
  ASSERT_TRUE(RunUntil([] { return Seat(0)->HandRow->Count() > 3; }));
  CutAndRecover();
}

TEST_F(Recovery, FromACutWhileTilesAreChosenForASwap) {
  SitDown(Mode::Swap);
  WaitForPrompt();
  // A tile is picked but not handed in, so the rebuild meets a choice that is half made.
  player.Tap(Seat(0)->HandRow->TileList.front());
  CutAndRecover();
}

TEST_F(Recovery, FromACutWhileTheSwapIsShown) {
  SitDown(Mode::Swap);
  // The prompt is gone once the player's swap has been answered, which puts the cut after the
  // choice and not within it.
  PlayUntil([] { return !GameNetwork::HaveTileSwapPrompt(GameNetwork::GetMatchPlayerMe()); });
  CutAndRecover();
}

TEST_F(Recovery, FromACutInAKongPayout) {
  SitDown(Mode::Normal, KONG_DEAL);
  WaitForPrompt();
  person.Click("OptionContainer/Kong");
  // The cut has to fall while the table waits for the payout animation. The check at the end makes
  // sure that the rebuild does not leave that wait switched on.
  ASSERT_TRUE(RunUntil([] { return match::TableUI::Instance()->WaitForPlayerPayoutAnimation.KeepWaiting(); }));
  CutAndRecover();
  EXPECT_FALSE(match::TableUI::Instance()->WaitForPlayerPayoutAnimation.KeepWaiting());
}

TEST_F(Recovery, APromptIsAskedAgainWhenItsAnswerWasLost) {
  SitDown(Mode::Normal, KONG_DEAL);
  WaitForPrompt();
  link.Cut();
  WaitForRebuild();
  WaitForPrompt();
  // Only what the client sends cuts the link, so the click never reaches the server and the prompt
  // stays open there.
  fateOf = [](const Message& message) { return message.toClient ? Fate::Deliver : Fate::Cut; };
  person.Click("OptionContainer/Kong");
  RunSeconds(0.2);
  // Lifted before the rebuild, because the client's own login would otherwise cut the link again.
  fateOf = nullptr;
  WaitForRebuild();
  WaitForPrompt();
  person.Click("OptionContainer/Kong");
  ExpectPlayGoesOn();
  // The kong counts four tiles once: the lost answer has left no trace, and the repeated one was
  // taken.
  EXPECT_EQ(Seat(0)->MeldRowGroup->MeldList.at(0)->Count(), 4);
}

// The inspector names what differs by its row, its meld and its seat, and the player's own hand by its row alone.
TEST_F(Recovery, ATableThatDiffersFromTheServerIsToldByRowAndSeat) {
  SitDown(Mode::Normal, KONG_DEAL);
  WaitForPrompt();
  person.Click("OptionContainer/Kong");
  // The comparison below is only meaningful once the kong is shown, the player is asked and the
  // table has played all that the server has. Before that, differences could be mere delay.
  PlayUntil([this] {
    return !Seat(0)->MeldRowGroup->MeldList.empty() && player.IsAsked() && sim::TableHasCaughtUp(*link.server.View());
  });
  const Shared<model::Match> view = link.server.View();
  ASSERT_THAT(sim::TableDifferences(*view), IsEmpty());

  const int mine = Seat(0)->ServerSeat, right = Seat(1)->ServerSeat;
  // The table stays as it is and the server's view is changed instead, by one tile in each of four
  // places: the player's hand, the player's meld, the count of the right seat's hand and the count
  // of the wall.
  model::MatchPlayer& me = *view->matchPlayers.At(mine);
  me.matchPlayerInhand.pop_back();
  // The meld is replaced by a copy before it loses a tile, so whoever else holds the old one keeps
  // all four.
  me.matchPlayerMelds.at(0) = MakeShared<model::MatchMeld>(*me.matchPlayerMelds.at(0));
  me.matchPlayerMelds.at(0)->meldTiles.pop_back();
  // Another player's hand is compared by its number of tiles, so a changed count is enough here.
  ++view->matchPlayers.At(right)->matchPlayerRemainingInhand;
  ++view->matchRemainingWallTiles;
  using testing::StartsWith;
  // The matcher wants exactly these four, in no fixed order. A fifth difference, such as a change
  // reported twice, would fail too.
  EXPECT_THAT(sim::TableDifferences(*view),
              testing::UnorderedElementsAre(StartsWith("the hand: the table shows ["),
                                            StartsWith(Format("meld 0 of seat {0}: the table shows [", mine)),
                                            StartsWith(Format("the hand of seat {0}: the table shows [", right)),
                                            StartsWith("the wall: the table shows [")));
}

TEST_F(Recovery, AnEndThatWasLostWithTheConnectionStillShowsTheResult) {
  fateOf = [](const Message& message) {
    // The end takes the connection down with it, so the result can only come from the match that
    // the table gets back afterwards.
    return message.As<model::response::ResponseMatchEnd>() ? Fate::Cut : Fate::Deliver;
  };
  Join();
  // The end date alone is not enough, as the table may still be working on the snapshot that
  // brought it.
  PlayUntil([] { return Driver()->match->matchEndDate && !Driver()->matchResyncStateOngoing; });
  EXPECT_THAT(sim::TableDifferences(*link.server.View()), IsEmpty());
  EXPECT_TRUE(RunUntil([this] { return person.CanClick("Main Menu Btn"); }));
}

// The snapshot shows the end that its message would have, and a copy of that message that comes late is not played.
TEST_F(Recovery, AnEndShownThroughASnapshotIsNotPlayedAgainWhenItsMessageComesLate) {
  fateOf = [this](const Message& message) {
    const auto end = message.As<model::response::ResponseMatchEnd>();
    if (!end) return Fate::Deliver;
    lostEnd = end;
    // Dropped and not cut: the connection stands, nothing reports the loss, and the table has to
    // ask for the state by its own deadline. The check of stateRequests further down proves that
    // it did.
    return Fate::Drop;
  };
  player.habits.win = 1;
  Join(Mode::Normal, WINNING_DEAL);
  GameController::Instance()->ShowGameControllerDebugLog = true;
  PlayUntil([this] { return lostEnd != nullptr; });
  ASSERT_TRUE(RunUntil([this] { return Driver()->matchEndSequenceComplete && person.CanClick("Main Menu Btn"); }, 60));
  EXPECT_GT(stateRequests, 0);
  EXPECT_TRUE(Driver()->matchEnded);
  // With the match over no further step is due, and a deadline left standing would make the table
  // ask again.
  EXPECT_FALSE(Driver()->nextExpectedResponseTime);

  // As the session hands it over, and once more as if the server had repeated it.
  for (int copy = 0; copy < 2; ++copy) {
    hub->Player()->UpdateController(lostEnd->responsePlayer);
    Use<core::MatchDriverPort>().QueueResponseMatchAction(lostEnd);
  }
  // Time enough for a copy that was wrongly queued to be played and logged. The count of one is
  // the showing that the snapshot brought about.
  RunSeconds(10);
  EXPECT_EQ(test::CountLogged("GameController.MatchEnded"), 1);
  EXPECT_TRUE(person.CanClick("Main Menu Btn"));
  EXPECT_THAT(sim::TableDifferences(*link.server.View()), IsEmpty());
}

TEST_F(Recovery, FromALostEndOnADeviceWhoseClockIsLate) {
  // The server's clock runs an hour ahead of the device's. A deadline in server time that was held
  // against the device's own clock would lie an hour away, and the table would not ask within the
  // minute that it has here.
  link.server.SetClockSkew(TimeSpan::FromHours(1));
  fateOf = [](const Message& message) {
    return message.As<model::response::ResponseMatchEnd>() ? Fate::Drop : Fate::Deliver;
  };
  player.habits.win = 1;
  Join(Mode::Normal, WINNING_DEAL);
  // Read from the server's view, because the table itself has not been told of the end.
  PlayUntil([this] { return link.server.View()->matchEndDate.has_value(); });
  EXPECT_TRUE(RunUntil([this] { return person.CanClick("Main Menu Btn"); }, 60));
}

TEST_F(Recovery, ASnapshotThatComesJustInTimeIsAppliedWhole) {
  // Sets how long a delayed message is held. The snapshot thus arrives shortly before the table
  // would force a reconnect, and has to be shown in full although that moment is so near.
  link.faults.duration = TimeSpan::FromSeconds(9.8);
  fateOf = [](const Message& message) {
    if (message.As<model::response::ResponseMatchState>()) return Fate::Delay;
    return message.As<model::response::ResponseMatchEnd>() ? Fate::Drop : Fate::Deliver;
  };
  player.habits.win = 1;
  Join(Mode::Normal, WINNING_DEAL);
  PlayUntil([this] { return stateRequests > 0; });
  EXPECT_TRUE(RunUntil([this] { return person.CanClick("Main Menu Btn"); }, 60));
}

TEST_F(Recovery, ARebuiltSocketDoesNotHoldUpADrawByTheDevicesClock) {
  link.server.SetClockSkew(TimeSpan::FromHours(1));
  SitDown(Mode::Normal, KONG_DEAL);
  const Step step = NextStep();
  step->responseDrawtilePlayerSeat = Driver()->MyServerSeatID;
  // Server time of now, which the device's clock reaches only in an hour. Measured by server time
  // the draw is due at once, measured by the device it would hang.
  step->responseDrawtileDelayDate = core::NetworkController::Instance()->GetServerTime();
  // With the server out of reach the rebuilt client cannot connect, so the driver has to get by
  // with what it knew of the server's time before.
  link.reachable = false;
  core::NetworkController::Instance()->ReinitializeSocketIOClientAndReconnect(false);
  const auto shown = Driver()->StartRoutine(Driver()->UpdateResponseMatchAction(step, true, false));
  EXPECT_TRUE(RunUntil([&] { return !shown.IsRunning(); }, 5));
}

TEST_F(Recovery, ADeviceClockAnHourAheadLeavesThePlayerTheWholeTurn) {
  // The opposite skew: the server is an hour behind, so by the device's clock each deadline from
  // the server has long passed.
  link.server.SetClockSkew(TimeSpan::FromHours(-1));
  SitDown(Mode::Normal, {.wind = Wind::SOUTH});
  // Answers other prompts until the player is asked to discard with at least one step on record,
  // so the turn under test is not the opening one.
  for (;;) {
    WaitForPrompt();
    const auto& prompts = GameNetwork::GetMatchPlayerMe()->matchPlayerActionPrompts;
    if (prompts.Contains("DISCARD") && !Driver()->match->matchActions.empty()) break;
    player.Step();
  }
  // Longer than the shortest countdown with its slack, shorter than a turn.
  RunSeconds(16);
  EXPECT_EQ(stateRequests, 0);
  EXPECT_TRUE(player.IsAsked());
}

TEST_F(Recovery, ASnapshotThatCannotBeShownEndsInAReconnectAndThenInTheMenu) {
  GiveUpOnAMatchThatCannotBeShown();
  Screenshot("table_match_given_up");
  EXPECT_GT(stateRequests, 2);
  EXPECT_FALSE(core::ReconnectingPanel::Instance()->Owner().IsActive());
  // Having given up, the table must stop asking. Twelve seconds are longer than the eleven in
  // which the first reconnect had to be forced, so another round would show in the count.
  const int asked = stateRequests;
  RunSeconds(12);
  EXPECT_EQ(stateRequests, asked);
  person.Click("[Ok btn]");
  EXPECT_TRUE(RunUntil([] { return test::Logged("Redirecting to main menu."); }, 2));
}

TEST_F(Recovery, AMatchThatCanBeShownAfterAllTakesTheWayOutAway) {
  GiveUpOnAMatchThatCannotBeShown();
  // From here on the match arrives with its true East seat, so the same table can show it.
  fateOf = nullptr;
  Driver()->RequestResyncMatchState(Driver()->match->_id, true);
  WaitForRebuild();
  RunSeconds(1);
  EXPECT_FALSE(person.Sees("[Ok btn]"));
  comparing = false;
  ExpectPlayGoesOn();
}

TEST_F(Recovery, ALostRequestToPlayAgainIsRepeatedOrReported) {
  const auto playAgainWith = [this](Fate fate) {
    // std::exchange hands out the given fate for the first ready request and Deliver for those
    // after it, so a repeated request gets through.
    fateOf = [fate](const Message& message) mutable {
      const bool ready = bool(message.As<model::request::RequestSetTablePlayerReady>());
      return ready ? std::exchange(fate, Fate::Deliver) : Fate::Deliver;
    };
    PlayToEnd();
    // The next match is won at once as well, which lets the second round reach its end quickly.
    link.server.SetNextDeal(WINNING_DEAL);
    Driver()->OnPlayAgainPressed(0, 0, {}, {});
  };
  player.habits.win = 1;
  Join(Mode::Normal, WINNING_DEAL);
  // A cut is noticed by the client, which repeats the request, and the new match begins. The
  // silent drop below gives no such sign, so the player has to be told with a message.
  playAgainWith(Fate::Cut);
  ASSERT_TRUE(RunUntil([] { return !Driver()->matchEnded; }, 10));
  playAgainWith(Fate::Drop);
  EXPECT_TRUE(RunUntil([this] { return person.CanClick("[Ok btn]"); }, 12));
}

TEST_F(Recovery, ASwapThatTimesOutTakesTheServersTilesAndNotThosePicked) {
  SitDown(Mode::Swap, KONG_DEAL);
  WaitForPrompt();
  // One tile is picked and never handed in. The prompt then runs out, and the server chooses the
  // tiles.
  player.Tap(Seat(0)->HandRow->TileList.at(11));
  ASSERT_TRUE(RunUntil([] { return !GameNetwork::HaveTileSwapPrompt(GameNetwork::GetMatchPlayerMe()); }, 60));
  ExpectPlayGoesOn();
  EXPECT_EQ(stateRequests, 0);
}

TEST_F(Recovery, OnlyADiscardThatIsStillOpenHangsAgain) {
  SitDown(Mode::Normal, KONG_DEAL);
  // Builds a snapshot whose last step is the player's own discard and returns whether its tile
  // hangs in the air after the rebuild. Without the extra tile the hand has given the discard up,
  // so it is still open; with it the hand is a tile too large for that, and nothing may hang.
  const auto hangsAfterRebuild = [this](bool holdsExtraTile) {
    // A clone, so that the forged discard does not get into the server's own match.
    const Shared<model::Match> snapshot = model::JsonUtil::CloneObject(link.server.View());
    const Shared<model::MatchPlayer> me = snapshot->matchPlayers.At(Driver()->MyServerSeatID);
    const Step discard = snapshot->matchActions.emplace_back(NextStep());
    discard->responseActionPlayerSeat = me->matchPlayerSeat;
    discard->responseActionDiscardTile = me->matchPlayerDiscarded.emplace_back(me->matchPlayerInhand.back());
    // RemoveFromInhand returns how much it took, which keeps the remaining count in step with the
    // hand.
    if (!holdsExtraTile) me->matchPlayerRemainingInhand -= me->RemoveFromInhand(discard->responseActionDiscardTile);
    Driver()->StartRoutine(Driver()->UpdateMatchState(snapshot, nullptr, nullptr));
    RunSeconds(2);
    return bool(DiscardTileHandler::Instance()->FlyingTile);
  };
  EXPECT_TRUE(hangsAfterRebuild(false));
  EXPECT_FALSE(hangsAfterRebuild(true));
}

TEST_F(Recovery, FromALoginThatGetsNoAnswer) {
  SitDown(Mode::Normal, KONG_DEAL);
  // Only the first login answer is lost. The flag is touched for login answers alone, because &&
  // does not evaluate the exchange for other messages. The client has to log in a second time by
  // itself.
  fateOf = [lost = false](const Message& message) mutable {
    return message.As<model::response::ResponseLogin>() && !std::exchange(lost, true) ? Fate::Drop : Fate::Deliver;
  };
  CutAndRecover();
}

// A reconnection forced while a step is on show stops the driver, but the step goes on and opens the discard that it
// brings. Nobody can answer that offline: the server times it out, and the rebuild of the next login shows it so.
TEST_F(Recovery, ADiscardOpenedAsAReconnectIsForcedIsOnShowUntilTheRebuild) {
  SitDown(Mode::Normal, KONG_DEAL);
  PlayUntil([] {
    return Driver()->matchAnimationOngoing &&
           GameNetwork::GetMatchPlayerMe()->matchPlayerActionPrompts.Contains("DISCARD");
  });
  // The number of steps so far is also the index of the next one, which is how the timeout is
  // found below.
  const size_t asked = link.server.View()->matchActions.size();
  link.reachable = false;
  link.Cut();
  core::NetworkController::Instance()->ReinitializeSocketIOClientAndReconnect(false);
  // The step that was on show runs to its end although the driver has already stopped, and that is
  // what opens the discard.
  ASSERT_TRUE(RunUntil([] { return !Driver()->matchAnimationOngoing; }, 20));
  EXPECT_FALSE(Driver()->matchStarted);
  EXPECT_TRUE(DiscardTileHandler::Instance()->AcceptClicks);
  EXPECT_TRUE(player.ShowsPrompt());
  EXPECT_FALSE(player.SeesPrompt());

  ASSERT_TRUE(RunUntil([&] { return link.server.View()->matchActions.size() > asked; }, 60));
  EXPECT_EQ(link.server.View()->matchActions[asked]->responseActionAction, "TIMEOUT_DISCARD");
  // The link comes back only after the server has recorded the timeout, so the login is sure to
  // bring a match that contains it.
  link.reachable = true;
  WaitForRebuild();
  EXPECT_FALSE(player.ShowsPrompt());
  EXPECT_GT(Driver()->match->matchActions.size(), asked);
  ExpectPlayGoesOn();
}

TEST_F(Recovery, FromALostStep) {
  test::AllowErrors("");
  HarmStep(3, Fate::Drop);
  Join(Mode::Normal, KONG_DEAL);
  // The old match is kept now, because the rebuild may have happened by the time that the state
  // request is noticed.
  const Shared<model::Match> record = Driver()->match;
  // From the lost step to the rebuild the table is behind the server by design, so the comparison
  // rests for that stretch.
  comparing = false;
  PlayUntil([this] { return stateRequests > 0; }, 120);
  WaitForRebuild(record);
  comparing = true;
  ExpectPlayGoesOn();
}

TEST_F(Recovery, RepeatedMessagesAreDropped) {
  fateOf = [](const Message& message) {
    const bool ofMatch = message.As<ResponseMatchAction>() || message.As<model::response::ResponseMatchEnd>();
    return ofMatch ? Fate::Repeat : Fate::Deliver;
  };
  Join();
  PlayToEnd();
  const size_t steps = Driver()->match->matchActions.size();
  // A further step after the end: it has to leave the queue without being added to the record.
  Driver()->responseMatchActions.push_back(NextStep());
  RunSeconds(5);
  EXPECT_EQ(Driver()->match->matchActions.size(), steps);
  EXPECT_THAT(Driver()->responseMatchActions, IsEmpty());
  EXPECT_EQ(stateRequests, 0);
}

TEST_F(Recovery, FromStepsThatDoNotFitTheTable) {
  test::AllowErrors("");
  const auto discard = [](const Step& step, int seat, int tileID) {
    step->responseActionAction = "DISCARD";
    step->responseActionPlayerSeat = seat;
    step->responseActionDiscardTile = MakeShared<model::Tile>(tileID, "DOT6", 4);
  };
  SitDown(Mode::Normal, KONG_DEAL);
  const int me = Driver()->MyServerSeatID;
  // Each step carries the number that the driver expects, so it is not turned away for its order
  // and fails only when it is shown. In turn: a discard by a seat that does not exist, one of a
  // tile that East was not dealt, one with an unknown tile from the next seat ((2 + 1) % 3 = 0
  // when the player sits at 2), a draw for seat 3 where 2 is the last, and a meld step without its
  // meld.
  const std::function<void(const Step&)> forgeries[] = {
      [&](const Step& step) { discard(step, 7, 28); },
      [&](const Step& step) { discard(step, me, 28); },
      [&](const Step& step) { discard(step, (me + 1) % 3, 999); },
      [&](const Step& step) { step->responseDrawtilePlayerSeat = 3; },
      [&](const Step& step) {
        step->responseActionAction = "MELD";
        step->responseActionPlayerSeat = me;
      },
  };
  for (const auto& forge : forgeries) {
    const Step step = NextStep();
    forge(step);
    // Taken anew for each forgery, as the one before has added a request and replaced the match.
    const int before = stateRequests;
    const Shared<model::Match> record = Driver()->match;
    Driver()->responseMatchActions.push_back(step);
    ASSERT_TRUE(RunUntil([&] { return stateRequests > before; }, 3));
    WaitForRebuild(record);
    EXPECT_THAT(sim::TableDifferences(*link.server.View()), IsEmpty());
  }
  ExpectPlayGoesOn();
}

TEST_F(Recovery, AGapIsPlayedOnUntilTooManyStepsWait) {
  SitDown(Mode::Normal, KONG_DEAL);
  // Puts a step straight into the driver's queue under a number of the test's choosing, past the
  // server, which therefore never has these steps in its match.
  const auto queue = [this](int sequence, std::optional<std::string> status = {}) {
    const Step step = NextStep();
    step->responseSequence = sequence;
    step->responseStatus = status;
    Driver()->responseMatchActions.push_back(step);
  };
  queue(1, "ERR_INVALID_PROMPT");
  queue(0);
  queue(3);
  queue(4);
  RunSeconds(5);
  EXPECT_EQ(Driver()->match->matchActions.size(), 3u);
  EXPECT_EQ(Driver()->nextExpectedSequence, 3);
  EXPECT_EQ(stateRequests, 0);

  // The numbers 5 to 10 are six steps, queued before another frame runs. They wait together and
  // pass the limit of five that the log line names.
  for (int sequence = 5; sequence <= 10; ++sequence) queue(sequence);
  RunFrames();
  EXPECT_TRUE(test::Logged("Match out of sync - match actions queued: 6/5"));
  WaitForRebuild();
  // The snapshot holds none of the queued steps, so counting starts afresh: no steps on record,
  // and number 1 comes next.
  EXPECT_EQ(Driver()->nextExpectedSequence, 1);
}

TEST_F(Recovery, ARefusedSnapshotEndsInAForcedReconnect) {
  SitDown(Mode::Normal, KONG_DEAL);
  fateOf = [](const Message& message) {
    return message.As<model::request::RequestMatchState>() ? Fate::Refuse : Fate::Deliver;
  };
  const std::string matchID = Driver()->match->_id;
  Driver()->RequestResyncMatchState(matchID, false);
  // A second call while the first is under way sends nothing, hence the single request counted
  // below.
  Driver()->RequestResyncMatchState(matchID, false);
  RunSeconds(9);
  EXPECT_EQ(stateRequests, 1);
  EXPECT_FALSE(Driver()->match);
  // The driver has no match at this point, so the wait accepts the first that comes.
  WaitForRebuild();
  EXPECT_TRUE(test::Logged("ms elapsed. Force reconnect."));
  ExpectPlayGoesOn();
}

TEST_F(Recovery, AMatchThatEndedWhileItsStateWasRefusedShowsItsResultAfterTheReconnect) {
  RefuseTheMatchAsItEnds({Fate::Refuse});
  ASSERT_TRUE(RunUntil([this] { return person.CanClick("Main Menu Btn"); }, 40));
  EXPECT_TRUE(test::Logged("ms elapsed. Force reconnect."));
  EXPECT_THAT(sim::TableDifferences(*link.server.View()), IsEmpty());
}

TEST_F(Recovery, AMatchThatEndedIsAskedForAgainAfterAnotherReconnectWhenTheRequestIsLost) {
  RefuseTheMatchAsItEnds({Fate::Refuse, Fate::Drop});
  ASSERT_TRUE(RunUntil([this] { return person.CanClick("Main Menu Btn"); }, 60));
  // The refusal leads to one forced reconnect and the dropped request to another. The third
  // request is past the end of the list, is delivered and brings the result.
  EXPECT_EQ(test::CountLogged("ms elapsed. Force reconnect."), 2);
  EXPECT_EQ(stateRequests, 3);
}

TEST_F(Recovery, AMatchThatEndedWhileItsStateIsStillRefusedEndsInTheMenuWithAMessage) {
  // Written with parentheses, this is a vector of one hundred refusals, so the server keeps
  // refusing however often the table asks here.
  RefuseTheMatchAsItEnds(std::vector(100, Fate::Refuse));
  ASSERT_TRUE(RunUntil([this] { return person.CanClick("[Ok btn]"); }, 40));
  Settle();
  Screenshot("table_ended_match_refused");
  EXPECT_FALSE(core::ReconnectingPanel::Instance()->Owner().IsActive());
  // Nothing may stay queued once the table has given the match up.
  EXPECT_THAT(Driver()->responseMatchActions, IsEmpty());
  person.Click("[Ok btn]");
  EXPECT_TRUE(RunUntil([] { return test::Logged("Redirecting to main menu."); }, 2));
}

TEST_F(Recovery, AnEndThatComesWhileTheMatchStateIsRefusedIsShown) {
  RefuseTheMatchAsItEnds(std::vector(100, Fate::Refuse));
  // As if it had been delayed: steps and their end, while nothing is played. The session applies the end's player.
  Driver()->responseMatchActions.push_back(NextStep());
  // The player is updated before the end is queued, so the result finds the new figures when it is
  // shown.
  hub->Player()->UpdateController(lostEnd->responsePlayer);
  Driver()->responseMatchActions.push_back(lostEnd);
  ASSERT_TRUE(RunUntil([this] { return person.CanClick("Main Menu Btn"); }, 40));
  EXPECT_TRUE(person.CanClick("Play Again Btn"));
  Settle();
  Screenshot("table_result_of_an_end_during_a_refused_state");
  EXPECT_THAT(sim::TableDifferences(*link.server.View()), IsEmpty());
  EXPECT_THAT(Driver()->responseMatchActions, IsEmpty());
  // The end itself has settled the wait for the state, so the deadline for the reconnect must not
  // fire any more.
  EXPECT_FALSE(test::Logged("ms elapsed. Force reconnect."));

  // What was asked for comes after all, late: a refusal, or the match that has ended.
  const Shared<model::Match> ended = Driver()->match;
  // Neither answer may disturb the result on show. The second one is a clone, so the comparison by
  // identity also proves that the match was not swapped for an equal one.
  for (const Shared<model::Match>& late : {Shared<model::Match>(), model::JsonUtil::CloneObject(ended)}) {
    Driver()->StartRoutine(Driver()->UpdateMatchState(late, nullptr, nullptr, late ? "" : "ERR_LOCK_FAILED"));
    RunSeconds(1);
    EXPECT_TRUE(person.CanClick("Main Menu Btn"));
    EXPECT_EQ(Driver()->match, ended);
  }
}

TEST_F(Recovery, AMatchThatTheServerDoesNotKnowIsGivenUp) {
  SitDown();
  Driver()->RequestResyncMatchState("forgotten", false);
  RunSeconds(1);
  // One check for three things that must all be unset: the match, the running request and the
  // start time from which a reconnect would be forced.
  EXPECT_FALSE(Driver()->match || Driver()->matchResyncStateOngoing || Driver()->resyncStartDate);
  EXPECT_FALSE(core::ReconnectingPanel::Instance()->Owner().IsActive());
}

TEST_F(Recovery, TheResultOpensAlthoughTheLastStepCannotBeShown) {
  SitDown(Mode::Normal, KONG_DEAL);
  const auto end = MakeShared<model::response::ResponseMatchEnd>();
  end->responseMatch = model::JsonUtil::CloneObject(Driver()->match);
  end->responseMatch->matchEndDate = platform.Clock().Now();
  end->responseTable = Driver()->table;
  end->responseMatchAction = NextStep();
  // Seat 7 makes the last step fail with a missing map key, and the end sequence has to complete
  // all the same.
  end->responseMatchAction->responseActionPlayerSeat = 7;
  Driver()->responseMatchActions.push_back(end);
  EXPECT_TRUE(RunUntil([] { return Driver()->matchEndSequenceComplete; }));
  EXPECT_TRUE(test::TakeError("map key 7"));
}

// Every kind of harm at once, by chance.
// A snapshot that comes as the revive runs out, before the step that settles it, keeps no deadline of the steps before
// it. When that step is lost, the table still asks for it.
TEST_F(BloodbathRecovery, TheStepThatSettlesARunOutReviveIsAskedForWhenItIsLost) {
  AwaitRevivePrompt();
  int stateRequests = 0;
  link.onMessage = [&](const Message& message) {
    if (message.As<model::request::RequestMatchState>()) ++stateRequests;
    // The count divides the test into phases. Before the first request all is delivered; between
    // the first and the second the snapshot is altered and steps and ends are lost; from the
    // second on all is delivered again, so the table can recover.
    if (stateRequests != 1) return Fate::Deliver;
    if (const auto state = message.As<model::response::ResponseMatchState>(); state && state->responseMatch) {
      for (const auto& [seat, record] : state->responseMatch->matchPlayers) {
        // Without the players' deadlines, and with the last step set back by a minute below, the
        // snapshot gives no time of its own by which the next step is due.
        record->matchPlayerTimeoutDate.reset();
        record->matchPlayerMaxDiscardTimeoutDate.reset();
      }
      // The server's own steps are shared: the one in the snapshot is a copy.
      auto& last = state->responseMatch->matchActions.back();
      last = MakeShared<ResponseMatchAction>(*last);
      last->responseServerTime = last->responseServerTime.AddSeconds(-60);
      return Fate::Alter;
    }
    const bool settles = message.As<ResponseMatchAction>() || message.As<model::response::ResponseMatchEnd>();
    return settles ? Fate::Drop : Fate::Deliver;
  };
  Driver()->RequestResyncMatchState(Driver()->match->_id, false);
  ASSERT_TRUE(RunUntil([] { return !Driver()->matchResyncStateOngoing && Driver()->matchStarted; }, 10));
  // The driver must have set a deadline nevertheless, since without one it would never notice the
  // lost step.
  EXPECT_TRUE(Driver()->nextExpectedResponseTime);
  EXPECT_TRUE(RunUntil([&] { return stateRequests == 2; }, 10));
  link.onMessage = nullptr;
  EXPECT_TRUE(RunUntil([] { return !Driver()->matchResyncStateOngoing && Driver()->matchStarted; }, 10));
}

// A null among the steps of a snapshot is no step, so the next step is not taken for one that the table has had; and
// a null among a seat's tiles or melds is none of them.
TEST_F(Recovery, ANullInASnapshotIsNoStepNorTile) {
  SitDown(Mode::Normal, KONG_DEAL);
  PlayUntil([] { return Driver()->match->matchActions.size() > 3; });
  int snapshotSteps = 0;
  // snapshotSteps is also the flag for having altered one snapshot already. Only the first is
  // spoilt, and later ones pass untouched.
  fateOf = [&](const Message& message) {
    const auto state = message.As<model::response::ResponseMatchState>();
    if (snapshotSteps > 0 || !state || !state->responseMatch) return Fate::Deliver;
    auto& steps = state->responseMatch->matchActions;
    // Counted before the nulls go in. Four steps become a list of six, and the driver must then
    // expect number 5 and not 7.
    snapshotSteps = static_cast<int>(steps.size());
    // begin() + 1 needs at least one step in the list, which the wait for more than three has made
    // sure of.
    steps.insert(steps.begin() + 1, nullptr);
    steps.push_back(nullptr);
    // The server's own records are shared: these are copies.
    for (auto& [seat, record] : state->responseMatch->matchPlayers) {
      record = MakeShared<model::MatchPlayer>(*record);
      record->matchPlayerInhand.insert(record->matchPlayerInhand.begin(), nullptr);
      record->matchPlayerDiscarded.push_back(nullptr);
      record->matchPlayerBonus.insert(record->matchPlayerBonus.begin(), nullptr);
      record->matchPlayerMelds.insert(record->matchPlayerMelds.begin(), nullptr);
    }
    return Fate::Alter;
  };
  const Shared<model::Match> record = Driver()->match;
  Driver()->RequestResyncMatchState(record->_id, false);
  WaitForRebuild(record);
  EXPECT_EQ(Driver()->nextExpectedSequence, snapshotSteps + 1);
  ExpectPlayGoesOn();
}

// Before every record of each list that a step carries, and before the first record of its lists of records.
void PutNullsIn(ResponseMatchAction& step) {
  // Puts a null in front, so the real records move up by one and code that trusts the first entry
  // or an index is caught.
  const auto before = [](auto& list) { list.insert(list.begin(), nullptr); };
  const auto meld = [&](const Shared<model::MatchMeld>& record) {
    if (record) before(record->meldTiles);
  };
  const auto prompt = [&](const Shared<model::MatchActionPrompt>& record) {
    if (!record) return;
    before(record->promptTiles);
    // The melds get their nulls before the list of melds gets its own, so the loop runs over real
    // records.
    for (const auto& each : record->promptMelds) meld(each);
    before(record->promptMelds);
  };
  meld(step.responseActionMeld);
  meld(step.responseRobbedKongMeld);
  meld(step.responseFlybackMeld);
  if (step.responseTileSwapDiscardedTiles) before(*step.responseTileSwapDiscardedTiles);
  if (step.responseTileSwapObtainedTiles) before(*step.responseTileSwapObtainedTiles);
  if (step.responseFinalizeTileSwap) {
    for (const auto& [seat, finish] : *step.responseFinalizeTileSwap) {
      before(finish->bonusTiles);
      before(finish->inhandTiles);
    }
  }
  before(step.responseDrawtileBonusTiles);
  // The kongs are read without a check for null, so the null may join their list only after the
  // loop. For the same reason a step must not pass through here twice: on the second pass the loop
  // would meet the null of the first.
  for (const auto& kong : step.responseKongs) before(kong->kongTiles);
  before(step.responseKongs);
  for (const auto& [seat, update] : step.responseMatchPlayerUpdates) {
    prompt(update->bloodBathWinPrompt);
    // An empty list stays empty, so a step that leaves a player without prompts does not get a
    // list with nothing but a null.
    if (!update->matchActionPrompts || update->matchActionPrompts->empty()) continue;
    for (const auto& each : *update->matchActionPrompts) prompt(each);
    before(*update->matchActionPrompts);
  }
}

// A null among the tiles, melds, kongs and prompts of a step is none of them: the table shows the step as the server
// meant it, and asks for no snapshot.
class NullsInSteps : public testing::WithParamInterface<test::TableTest::Mode>, public Recovery {};

TEST_P(NullsInSteps, AreNoRecords) {
  int altered = 0;
  fateOf = [&](const Message& message) {
    const Step step = message.As<ResponseMatchAction>();
    if (!step) return Fate::Deliver;
    PutNullsIn(*step);
    ++altered;
    return Fate::Alter;
  };
  // The normal mode gets the deal with a kong, so steps with kongs and melds are among those
  // altered; the other modes use a default deal.
  Join(GetParam(), GetParam() == Mode::Normal ? KONG_DEAL : standin::Deal{});
  PlayUntil([this] { return link.server.View()->matchEndDate.has_value(); });
  // Guards against a pass without proof, should hardly any step have been altered.
  EXPECT_GT(altered, 10);
  EXPECT_EQ(stateRequests, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, NullsInSteps,
                         testing::Values(test::TableTest::Mode::Normal, test::TableTest::Mode::Swap,
                                         test::TableTest::Mode::Bloodbath));

// The parameter goes to the base fixture and also picks the mode, so a failing match can be run
// again by its number.
class StormyMatch : public testing::WithParamInterface<int>, public test::TableTest {
 public:
  StormyMatch() : TableTest(GetParam()) {}
};

TEST_P(StormyMatch, ReachesItsEnd) {
  test::AllowErrors("");
  // The remainder by 3 goes through the modes in turn: 1, 2, 0 for the parameters 1, 2, 3.
  SitDown(static_cast<Mode>(GetParam() % 3));
  comparing = false;
  // Set after sitting down, so the faults strike the play and not the way to the table.
  link.faults = {.drop = 0.03, .repeat = 0.05, .delay = 0.03, .corrupt = 0.02, .cut = 0.02};
  // The server's view decides, because the table may be without a match at any time during the
  // storm.
  PlayUntil([this] { return link.server.View()->matchEndDate.has_value(); });
  // With the faults lifted, the table has to find its way to the ended match, whatever state it
  // was left in.
  link.faults = {};
  PlayUntil([] { return Driver()->match && Driver()->match->matchEndDate && !Driver()->matchResyncStateOngoing; }, 120);
}

// Range leaves out its upper bound, so with MatchesToPlay() at 2 the parameters are 1, 2 and 3,
// and at 0 there is still one match.
INSTANTIATE_TEST_SUITE_P(Table, StormyMatch, testing::Range(1, test::TableTest::MatchesToPlay() + 2));

}  // namespace
}  // namespace tilehaven::match
