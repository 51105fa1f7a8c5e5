/*
 * Checks what becomes of messages between a guest and the in-process server when the link harms,
 * delays, alters or refuses them. A test logs in or connects, sets onMessage or the fault rates,
 * sends requests, and compares what reached the guest with the server's own player record. Time
 * moves only on the virtual clock, so delays and stamps can be checked exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>

#include "model/codec/json_util.h"
#include "model/messages/profile_messages.h"
#include "standin/guest.h"
#include "standin/link/wire.h"
#include "support/log_watch.h"

namespace tilehaven::test {
namespace {

using namespace model::request;
using namespace model::response;
using standin::Fate;
using standin::Message;

// Gives the fate to the next message in one direction.
void Doom(Guest& guest, Fate fate, bool toClient) {
  guest.link.onMessage = [&guest, fate, toClient](const Message& message) {
    // A message going the other way is delivered and leaves the fate waiting: with Fate::Drop and
    // toClient true, the request is served and its reply is lost.
    if (message.toClient != toClient) return Fate::Deliver;
    guest.link.onMessage = nullptr;
    return fate;
  };
}

TEST(StandinLink, EachFateOfASocketMessage) {
  AllowErrors("Error decompressing");
  // replies counts the texts that reach the inbox, and served tells whether the request took
  // effect. A repeated request is answered once, but a repeated reply arrives twice.
  const struct {
    Fate fate;
    bool toClient;
    size_t replies;
    bool served;
  } cases[] = {{Fate::Drop, false, 0, false},    {Fate::Drop, true, 0, true},     {Fate::Repeat, false, 1, true},
               {Fate::Repeat, true, 2, true},    {Fate::Cut, false, 0, false},    {Fate::Cut, true, 0, true},
               {Fate::Corrupt, false, 0, false}, {Fate::Refuse, false, 1, false}, {Fate::Maintenance, false, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    Guest guest;
    guest.LogInOverSocket();
    // The fate is set after the login, so it falls on the request below and not on the login.
    Doom(guest, c.fate, c.toClient);
    guest.Emit(RequestSetShowHints(false));
    EXPECT_EQ(guest.inbox.size(), c.replies);
    // A new player has hints on and the request turns them off, so hints still on mean it was not
    // served.
    EXPECT_EQ(guest.Player().playerShowHints, !c.served);
    EXPECT_EQ(guest.link.OpenConnections(), c.fate == Fate::Cut ? 0 : 1);
    EXPECT_EQ(guest.link.FaultCount(), 1);
  }
}

// The quick packing in process would put the harm elsewhere, and change what the client fails on.
TEST(StandinLink, AHarmedResponseIsHarmedInItsStandardPacking) {
  AllowErrors("Error decompressing");
  for (const bool overSocket : {true, false}) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      SCOPED_TRACE(testing::Message() << overSocket << " " << attempt);
      // Seeds 1 to 8 give the harm eight chances to fall differently.
      Guest guest({.seed = static_cast<uint64_t>(attempt + 1)});
      overSocket ? guest.LogInOverSocket() : guest.LogIn();
      Shared<model::ResponseMessage> sent;
      guest.link.onMessage = [&](const Message& message) {
        // Once sent is filled, later messages pass untouched, so it keeps the one response that
        // was harmed.
        if (!message.toClient || sent) return Fate::Deliver;
        sent = message.As<model::ResponseMessage>();
        return Fate::Corrupt;
      };
      std::string harmed;
      if (overSocket) {
        guest.Emit(RequestSetShowHints(false));
        ASSERT_EQ(guest.inbox.size(), 1);
        harmed = guest.inbox.front();
      } else {
        harmed = guest.Post("/requestMessage", guest.Pack(RequestSetShowHints(false))).body;
      }
      ASSERT_TRUE(sent);
      const std::string standard = standin::EncodeResponse(*sent);
      const auto differences = std::ranges::count_if(std::views::iota(size_t{0}, harmed.size()), [&](size_t i) {
        return i >= standard.size() || harmed[i] != standard[i];
      });
      // Harm either cuts the text short or changes one byte. If the standard text has 100 bytes,
      // 60 received bytes must equal its first 60, and 100 must differ in exactly one place; a
      // longer text fails.
      EXPECT_TRUE(harmed.size() < standard.size() ? differences == 0
                                                  : harmed.size() == standard.size() && differences == 1);
    }
  }
}

// A look reads the server's own reply; a change is made to a copy of it, which is what arrives.
TEST(StandinLink, AResponseIsChangedOnlyInTheCopyThatArrives) {
  for (const bool overSocket : {true, false}) {
    SCOPED_TRACE(overSocket);
    Guest guest;
    overSocket ? guest.LogInOverSocket() : guest.LogIn();
    guest.link.onMessage = [&](const Message& message) {
      if (!message.toClient) return Fate::Deliver;
      const auto seen = message.Peek<ResponseSetName>();
      const auto own = message.As<ResponseSetName>();
      // Asking for a class that the message is not gives null from both calls.
      EXPECT_FALSE(message.Peek<ResponseSetShowHints>());
      EXPECT_FALSE(message.As<ResponseSetShowHints>());
      if (!seen || !own) return Fate::Deliver;
      EXPECT_EQ(seen->responsePlayer.Get(), &guest.Player());
      EXPECT_NE(own.Get(), seen.Get());
      // Asking again, even for the base class, gives the copy already made, so changes made
      // through either pointer arrive together.
      EXPECT_EQ(message.As<model::ResponseMessage>().Get(), own.Get());
      EXPECT_EQ(model::JsonUtil::ToJson(*own), model::JsonUtil::ToJson(*seen));
      own->responsePlayer->playerName = "Altered";
      return Fate::Alter;
    };
    const RequestSetName rename("Later");
    Response reply;
    if (overSocket) {
      guest.Emit(rename);
      reply = guest.Take();
    } else {
      reply = guest.Ask(rename);
    }
    ASSERT_TRUE(reply.As<ResponseSetName>());
    EXPECT_EQ(reply.As<ResponseSetName>()->responsePlayer->playerName, "Altered");
    EXPECT_EQ(guest.Player().playerName, "Later");
  }
}

TEST(StandinLink, ADelayedMessageIsNotOvertaken) {
  Guest guest;
  guest.LogInOverSocket();
  Doom(guest, Fate::Delay, true);
  guest.Emit(RequestSetShowHints(false));
  guest.Emit(RequestSetName("Later"));
  // The delay ends between 3.9 and 4.1 seconds. The second reply has no fate of its own, yet it
  // waits behind the first.
  guest.Wait(3.9);
  EXPECT_TRUE(guest.inbox.empty());
  guest.Wait(0.2);
  EXPECT_TRUE(guest.Take().As<ResponseSetShowHints>());
  EXPECT_TRUE(guest.Take().As<ResponseSetName>());
}

// A client keeps the newest record by the answers' stamps, so two given in one instant of the virtual clock differ.
TEST(StandinLink, AnswersOfOneInstantAreStampedInTheOrderGiven) {
  Guest guest;
  guest.LogInOverSocket();
  guest.Emit(RequestSetShowHints(false));
  guest.Emit(RequestSetName("Later"));
  guest.Wait(1);
  const auto first = guest.Take();
  const auto second = guest.Take();
  ASSERT_TRUE(first && second);
  EXPECT_LT(first->responseServerTime, second->responseServerTime);
}

TEST(StandinLink, MaintenanceEndsAndTheSkewShowsInTheServerTime) {
  Guest guest;
  guest.link.server.SetClockSkew(TimeSpan::FromHours(-1));
  guest.Connect();
  // The status request is answered without a login, and the fate is used up by the first pass of
  // the loop.
  Doom(guest, Fate::Maintenance, false);
  for (const bool maintenance : {true, false}) {
    guest.Emit(*model::request::Create<RequestServerStatus>(), "requestServerStatus");
    const auto reply = guest.Take().As<ResponseServerStatus>();
    EXPECT_EQ(reply->responseServerMaintenance, maintenance);
    EXPECT_EQ(reply->responseStatus, maintenance ? "ERR_SERVER_MAINTENANCE" : "SUCCESS");
    EXPECT_EQ(reply->responseServerTime, guest.world.Clock().Now().AddHours(-1));
    // Five seconds are enough for the maintenance to end before the second pass.
    guest.Wait(5);
  }
}

TEST(StandinLink, OneSeedGivesOneRunOfFaults) {
  AllowErrors("Error decompressing");
  const auto run = [](uint64_t seed) {
    Guest guest({.seed = seed});
    guest.LogIn();
    // Faults start after the login, so every run has a player to ask for.
    guest.link.faults = {.drop = 0.1, .corrupt = 0.1, .cut = 0.1, .refuse = 0.1};
    std::vector<std::string> outcomes;
    for (int i = 0; i < 20; ++i) {
      const auto answer = guest.Post("/requestMessage", guest.Pack(RequestSetShowHints(true)));
      // Error and body are joined so that a request without a reply leaves its trace in the
      // comparison too.
      outcomes.push_back(answer.error + answer.body);
    }
    EXPECT_GT(guest.link.FaultCount(), 0);
    return std::pair(outcomes, guest.link.FaultCount());
  };
  EXPECT_EQ(run(1), run(1));
  EXPECT_NE(run(1), run(2));
}

}  // namespace
}  // namespace tilehaven::test
