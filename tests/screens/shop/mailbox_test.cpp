/*
 * Checks the mailbox: how a mail's texts, amounts and expiry are written, and how claims run from
 * the button through the server to the rows, the summary and the player's chips. Mails are added
 * to the fixture's `player` before LogIn, which carries them to the client. The Mailbox tests play
 * the graph's part themselves, calling the claim and broadcasting the events that move a small
 * graph along. The MenusMailbox tests run the menu's real mail graph over a slow link instead, so
 * their waits are measured against the reply time.
 */
#include "screens/shop/mail/mail_item_view.h"
#include "screens/shop/mail/mail_rewards_summary_screen.h"
#include "screens/shop/mail/mailbox_screen.h"

#include "actions/register.h"
#include "core/player/mail_controller.h"
#include "core/player/player_controller.h"
#include "engine/canvas/controls/button.h"
#include "model/messages/reward_messages.h"
#include "model/player/mail.h"
#include "model/player/player.h"
#include "screens/shell/menu/main_screen_header.h"
#include "screens/shell/shell_test.h"

namespace tilehaven::screens {
namespace {

using model::CurrencyType;
using model::JsonValue;
using testing::ElementsAre;

// Base fixture with a claim answer that changes only the copy it sends back, never `player`. The
// row helpers read the mailbox open at the moment, so they need one to be open.
class Mailbox : public test::ShellTest {
 protected:
  Mailbox() {
    using namespace model::request;
    using namespace model::response;
    player->playerName = "Mei";
    // A request id that matches no mail counts as a claim of all. With mails "a" and "b", a
    // request for "b" marks only "b", while "all" marks both and gathers the rewards of each.
    server.Answer<RequestClaimMail, ResponseClaimMail>([this](const RequestClaimMail& request, auto& reply) {
      reply.responsePlayer = PlayerCopy();
      for (auto& [id, mail] : reply.responsePlayer->playerMails) {
        if (id == request.requestMailID || !player->playerMails.Find(request.requestMailID)) {
          mail->mailRewardsClaimed = true;
          reply.responseClaimedRewards.insert(reply.responseClaimedRewards.end(), mail->mailRewards.begin(),
                                              mail->mailRewards.end());
        }
      }
    });
  }

  // Call before LogIn to have the client see the mail. The returned reference is to the stored
  // mail, so a test can go on to change its texts, variables or rewards. Passing 0 chips leaves it
  // without a reward.
  model::Mail& AddMail(const std::string& id, int64_t chips = 100) {
    const auto mail = player->playerMails[id] = model::Mail::Create();
    mail->_id = id;
    mail->mailTitleDisplayID = "mail.welcome.title";
    mail->mailContentDisplayID = "mail.welcome.content";
    // The mail is already in the map here, so the first is sent at 00:01, the second at 00:02 and
    // so on, which gives mails added under new ids different dates.
    mail->mailSendDate = DateTime(2026, 1, 1) + TimeSpan::FromMinutes(static_cast<double>(player->playerMails.size()));
    if (chips > 0) mail->mailRewards = {MakeShared<model::GameCurrency>(CurrencyType::CHIPS, "", chips)};
    return *mail;
  }

  // The id must be among the listed rows; a claimed mail has none.
  engine::SceneObject& Row(const std::string& id) const {
    return MailboxScreenController::Current()->MailItems.At(id)->Owner();
  }
  // Looks inside one row, because the rows share their children's names.
  std::string RowText(const std::string& id, std::string_view child) const {
    return TextOf(*Row(id).FindDescendant(child));
  }
  std::vector<std::string> Rows() const { return MailboxScreenController::Current()->MailItems.Keys(); }
};

// Each mail covers one source of text: its own wording for the language, the shared text behind a
// display id, variables filled into that text, or the fallback title for an unknown id. The
// claimed mail is there to be left out of the list.
TEST_F(Mailbox, ComposesEachMailsTexts) {
  auto& own = AddMail("own");
  own.mailLocTitle["loc_en"] = "Lantern festival";
  own.mailLocContent["loc_en"] = "Lanterns for everyone.";
  // Only the title is overridden, so the message must still come from the display id.
  AddMail("welcome").mailLocTitle["loc_en"] = "Hello";
  auto& weekly = AddMail("weekly");
  weekly.mailTitleDisplayID = "mail.leaderboard.title";
  weekly.mailContentDisplayID = "mail.leaderboard.content";
  // The type is not printed as it stands: LEADERBOARD_WEEKLY appears as "Weekly leaderboard" in
  // both the title and the message.
  weekly.mailVariables = {{"leaderboardType", JsonValue::Of("LEADERBOARD_WEEKLY")},
                          {"season", JsonValue::Of("SPRING")},
                          {"rank", JsonValue::Of(3)}};
  auto& boss = AddMail("boss", 0);
  boss.mailTitleDisplayID = "mail.boss.title";
  boss.mailContentDisplayID = "mail.boss.content";
  boss.mailVariables = {{"bossLevel", JsonValue::Of(1234)}};
  boss.mailRewards = {MakeShared<model::GameCurrency>(CurrencyType::STAMINA_PERCENT, "", 50)};
  AddMail("chips", 2000);
  AddMail("untitled").mailTitleDisplayID = "mail.unknown";
  AddMail("claimed").mailRewardsClaimed = true;
  LogIn();
  Open<MailboxScreenController>({});
  EXPECT_THAT(Rows(), ElementsAre("own", "welcome", "weekly", "boss", "chips", "untitled"));
  EXPECT_EQ(RowText("own", "[Message]"), "Lanterns for everyone.");
  EXPECT_EQ(RowText("welcome", "[Title]"), "Hello");
  EXPECT_EQ(RowText("welcome", "[Message]"), "A gift to start your first sitting at the tables.");
  EXPECT_EQ(RowText("weekly", "[Title]"), "Weekly leaderboard");
  EXPECT_EQ(RowText("weekly", "[Message]"), "You placed 3 in Weekly leaderboard. Here is your reward.");
  EXPECT_EQ(RowText("own", "[Amount Label]"), "100");
  // The sixth row is listed but lies out of view, so the test scrolls to it before reading the
  // lower rows.
  EXPECT_FALSE(person.Sees(*Row("untitled").FindDescendant("[Title]")));
  Photograph("mailbox");
  person.ScrollTo(*Row("untitled").FindDescendant("[Title]"));
  Settle();
  EXPECT_EQ(RowText("untitled", "[Title]"), "Mail");
  EXPECT_EQ(RowText("boss", "[Message]"), "You helped defeat the level 1,235 boss.");
  EXPECT_EQ(RowText("boss", "[Amount Label]"), "50%");
  // Thousands are written as everywhere else in the menus.
  EXPECT_EQ(RowText("chips", "[Amount Label]"), "2,000");
}

// The level of the boss beaten comes as a number or as text; the mail names the next one.
TEST_F(Mailbox, ABossLevelSentAsTextIsRaisedLikeANumber) {
  // Only whole numbers are raised, and they then get their thousands separator: "1234" becomes
  // 1,235. "four" and "4.5" are shown just as they were sent.
  const struct {
    const char* id;
    JsonValue level;
    const char* shown;
  } cases[] = {{"number", JsonValue::Of(4), "5"},
               {"text", JsonValue::Of("4"), "5"},
               {"long", JsonValue::Of("1234"), "1,235"},
               {"word", JsonValue::Of("four"), "four"},
               {"fraction", JsonValue::Of("4.5"), "4.5"}};
  for (const auto& [id, level, shown] : cases) {
    auto& mail = AddMail(id, 0);
    mail.mailContentDisplayID = "mail.boss.content";
    mail.mailVariables = {{"bossLevel", level}};
  }
  LogIn();
  Open<MailboxScreenController>({});
  for (const auto& [id, level, shown] : cases) {
    person.ScrollTo(*Row(id).FindDescendant("[Message]"));
    Settle();
    EXPECT_EQ(RowText(id, "[Message]"), Format("You helped defeat the level {0} boss.", shown)) << id;
  }
}

TEST_F(Mailbox, CountsDownToEachMailsExpiry) {
  // A larger unit appears only when strictly more than one of it is left: 86,401 seconds read "1d
  // 0h", but 86,400 read "0h 0m" and 60 read "0s". At most two units are written, so the 30 odd
  // seconds after 3 days and 4 hours are dropped.
  const struct {
    double seconds;
    const char* shown;
  } cases[] = {{86'400, "0h 0m"}, {86'401, "1d 0h"}, {3'601, "1h 0m"},
               {59, "59s"},       {60, "0s"},        {3 * 86'400 + 4 * 3'600 + 30, "3d 4h"}};
  LogIn();
  for (const auto& [seconds, shown] : cases) {
    // Measured from the server's time, which the countdown is compared with.
    const auto expiry = hub->GetServerTime() + TimeSpan::FromSeconds(seconds);
    EXPECT_EQ(MailItemViewController::FormatExpiryTime(expiry), Format("<color=#EFDFB8>Expiring in</color> {0}", shown))
        << seconds;
  }
  // A mail without an expiry date gets no countdown text.
  EXPECT_EQ(MailItemViewController::FormatExpiryTime(std::nullopt), "");

  AddMail("soon").mailExpiryDate = DateTime(2000, 1, 1);
  player->playerMails.At("soon")->mailExpiryDate = platform.Clock().UtcNow() + TimeSpan::FromSeconds(5);
  // A second login, since the mail was added after the first and the client does not know it yet.
  LogIn();
  Open<MailboxScreenController>({});
  EXPECT_THAT(RowText("soon", "[Expiry Time]"), testing::HasSubstr("Expiring in"));
  // One second past the expiry. The open row has to change by itself, with no refresh, and its
  // button stops working.
  RunSeconds(6);
  EXPECT_EQ(RowText("soon", "[Expiry Time]"), "Mail Expired");
  EXPECT_EQ(RowText("soon", "[Collect Label]"), "Expired");
  EXPECT_FALSE(Row("soon").FindDescendant("[Collect Btn]")->Get<engine::Button>()->IsInteractable());
}

TEST_F(Mailbox, AClaimedMailFliesOutOfTheList) {
  for (const char* id : {"a", "b", "c"}) AddMail(id);
  LogIn();
  MainScreenHeaderController::Open({});
  // The screen writes the pressed mail's id into the variable and raises "selected". The graph
  // then waits for "claimed", which the test broadcasts once the claim has been answered.
  const test::TestGraph graph(R"(
    <String name="id"/>
    <State name="Mail"><OpenMailboxScreen selectedMailId="$id" onSelected="selected" onClose="closed"/>
      <On event="selected" go="Selected"/></State>
    <State name="Selected"><On event="claimed" go="Animate"/></State>
    <State name="Animate"><DoMailClaimAnimation mailItemId="$id"/></State>)");
  WaitFor<MailboxScreenController>();
  person.Click(*Row("b").FindDescendant("[Collect Btn]"));
  EXPECT_EQ(graph.State(), "Selected");
  EXPECT_EQ(graph.Get<std::string>("id"), "b");
  // The button goes off with the press, before any claim has been made.
  EXPECT_FALSE(Row("b").FindDescendant("[Collect Btn]")->Get<engine::Button>()->IsInteractable());

  hub->Player()->Mails()->ClaimSingleMail("b", {}, {});
  Settle();
  engine::Graph::Broadcast("claimed");
  // Caught halfway through the animation; a second later the row is gone.
  RunSeconds(0.5);
  Screenshot("mailbox_claim");
  RunSeconds(1);
  EXPECT_THAT(Rows(), ElementsAre("a", "c"));
}

TEST_F(Mailbox, ClaimingAllShowsASummaryThatAppliesTheRecord) {
  for (const char* id : {"a", "b"}) AddMail(id, 250);
  LogIn();
  const test::TestGraph graph(R"(
    <Strings name="ids"/>
    <State name="Mail"><OpenMailboxScreen selectedMailIds="$ids" onSelectedAll="all"/>
      <On event="all" go="Chosen"/></State>
    <State name="Chosen"><On event="claimed" go="Animate"/></State>
    <State name="Animate"><DoMailClaimAllAnimation mailItems="$ids"/><On event="shown" go="Summary"/></State>
    <State name="Summary"><OpenMailRewardsSummaryScreen onClose="confirmed"/><On event="confirmed" go="Done"/></State>
    <State name="Done"/>)");
  WaitFor<MailboxScreenController>();
  person.Click("[Collect All Btn]");
  EXPECT_THAT(graph.Get<std::vector<std::string>>("ids"), ElementsAre("a", "b"));

  // "all" is no mail's id, so the fixture's answer claims both.
  hub->Player()->Mails()->ClaimAllMail("all", {}, {});
  Settle();
  engine::Graph::Broadcast("claimed");
  RunSeconds(1.5);
  // The record is held back, so the rows come back to their cells.
  EXPECT_THAT(Rows(), ElementsAre("a", "b"));
  engine::Graph::Broadcast("shown");
  WaitFor<MailRewardsSummaryScreenController>();
  EXPECT_EQ(TextOf("[Banner Label]"), "Mail collected");
  // One entry for each mail's reward: two of 250 chips, not a single one of 500.
  EXPECT_EQ(MailRewardsSummaryScreenController::Current()->Owner().FindDescendant("[Pack Resources]")->ChildCount(), 2);
  Photograph("mail_summary");
  person.Click("[Confirm Btn]");
  Settle();
  EXPECT_EQ(graph.State(), "Done");
  // Confirming applies the held record, in which both mails are claimed, so the list empties.
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(person.Sees("[No Mail]"));
  EXPECT_FALSE(person.CanClick("[Collect All Btn]"));
}

// The menu's own graph over a server that takes half a second each way, and keeps what it was told.
class MenusMailbox : public Mailbox {
 protected:
  // Replaces the base answer with one that changes `player` itself, so a claim lasts and a
  // repeated one is refused. The login comes before the latency is set and before the graph
  // starts.
  MenusMailbox() {
    actions::RegisterActions(registries);
    server.Answer<model::request::RequestClaimMail, model::response::ResponseClaimMail>(
        [this](const model::request::RequestClaimMail& request, auto& reply) {
          // As the server does, a mail already claimed is refused.
          const auto one = player->playerMails.ValueOr(request.requestMailID);
          // For "ALL" no mail is found and `one` is empty, so a claim of all is not refused even
          // when some mails are already claimed.
          if (one && one->mailRewardsClaimed) {
            reply.responseStatus = "ERR_MAIL_NOT_FOUND";
            return;
          }
          for (auto& [id, mail] : player->playerMails) {
            if (mail->mailRewardsClaimed || (id != request.requestMailID && request.requestMailID != "ALL")) continue;
            mail->mailRewardsClaimed = true;
            // Takes the first reward only, so each mail added for this fixture needs one. Three
            // mails of 100 chips take the player from 1,000 to 1,300.
            player->playerChips += mail->mailRewards.front()->currencyAmount;
            reply.responseClaimedRewards.push_back(mail->mailRewards.front());
          }
          reply.responsePlayer = PlayerCopy();
        });
    for (const char* id : {"a", "b", "c"}) AddMail(id);
    player->playerChips = 1000;
    LogIn();
    platform.Http().latency = TimeSpan::FromSeconds(0.5);
    MainScreenHeaderController::Open({});
    menu.emplace(R"(<State name="Mail" next="Back"><RunGraph graph="graphs/menu/mail"/></State><State name="Back"/>)");
    WaitFor<MailboxScreenController>();
    Settle();
  }
  // Read from the client's model, not from `player`, which the server's answer has already raised.
  // The difference shows whether the client has applied the record.
  int64_t Chips() const { return hub->Player()->Model()->playerChips; }

  // Optional so that it can be built at the end of the constructor, after the actions are
  // registered and the player is logged in.
  std::optional<test::TestGraph> menu;
};

TEST_F(MenusMailbox, TwoQuickCollectsClaimBothMailsInTurn) {
  person.Click(*Row("a").FindDescendant("[Collect Btn]"));
  RunSeconds(0.1);
  person.Click(*Row("b").FindDescendant("[Collect Btn]"));
  // 0.7 seconds after the first press, its reply, due after a full second, is still out. The
  // second claim must be waiting rather than sent.
  RunSeconds(0.6);
  EXPECT_EQ(server.Count<model::request::RequestClaimMail>(), 1) << "one claim at a time";
  Screenshot("mailbox_claim_waiting");
  RunSeconds(6);
  Screenshot("mailbox_both_claimed");
  const auto claims = server.Received<model::request::RequestClaimMail>();
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(claims[0]->requestMailID, "a");
  EXPECT_EQ(claims[1]->requestMailID, "b");
  EXPECT_THAT(Rows(), ElementsAre("c"));
  EXPECT_TRUE(person.CanClick(*Row("c").FindDescendant("[Collect Btn]")));
  // 1,000 plus two mails of 100; the third is still unclaimed.
  EXPECT_EQ(Chips(), 1200);
  person.Click("Mailbox Screen/[Close Btn]");
  Settle();
  EXPECT_FALSE(MailboxScreenController::Current());
  EXPECT_EQ(menu->State(), "Back");
}

TEST_F(MenusMailbox, ARefusedClaimGivesTheRowItsButtonBack) {
  server.Refuse<model::request::RequestClaimMail, model::response::ResponseClaimMail>("ERR_MAIL_EXPIRED");
  person.Click(*Row("b").FindDescendant("[Collect Btn]"));
  // The press alone disables the button. It is given back after the refusal's notice has been
  // answered, and no row has left the list.
  EXPECT_FALSE(person.CanClick(*Row("b").FindDescendant("[Collect Btn]")));
  person.ClickWhenReady("Confirm Screen/[Ok btn]");
  Settle();
  EXPECT_THAT(Rows(), ElementsAre("a", "b", "c"));
  EXPECT_TRUE(person.CanClick(*Row("b").FindDescendant("[Collect Btn]")));
  Screenshot("mailbox_claim_refused");
}

// The record of a claim of all waits for the summary's confirm, which must come even when the mailbox has gone.
TEST_F(MenusMailbox, AMailboxClosedDuringAClaimOfAllStillSumsItUp) {
  person.Click("[Collect All Btn]");
  RunSeconds(0.1);
  person.Click("Mailbox Screen/[Close Btn]");
  RunSeconds(3);
  EXPECT_FALSE(MailboxScreenController::Current());
  ASSERT_TRUE(WaitFor<MailRewardsSummaryScreenController>());
  // The server has already granted the 300 chips, but the client holds them back until the summary
  // is confirmed.
  EXPECT_EQ(Chips(), 1000);
  person.Click("[Confirm Btn]");
  Settle();
  EXPECT_EQ(Chips(), 1300);
  EXPECT_FALSE(MailRewardsSummaryScreenController::Current());
  EXPECT_EQ(menu->State(), "Back");
}

// Until a slow claim of all has its answer the menu hears no press, so the wait shows and takes them.
TEST_F(MenusMailbox, AMailboxClosedDuringASlowClaimOfAllShowsTheWait) {
  // Three seconds each way, so the answer takes six and the wait is checked after little more than
  // one.
  platform.Http().latency = TimeSpan::FromSeconds(3);
  person.Click("[Collect All Btn]");
  RunSeconds(0.1);
  person.Click("Mailbox Screen/[Close Btn]");
  RunSeconds(1);
  EXPECT_TRUE(person.Sees("Loading Screen"));
  EXPECT_FALSE(person.CanClick("[Mail Btn]"));
  // Reaches the moment the answer has come, when the summary takes the place of the wait.
  ASSERT_TRUE(WaitFor<MailRewardsSummaryScreenController>());
  Settle();
  EXPECT_FALSE(person.Sees("Loading Screen"));
  person.Click("[Confirm Btn]");
  Settle();
  EXPECT_EQ(Chips(), 1300);
  EXPECT_EQ(menu->State(), "Back");
}

// A claim of all takes in every mail listed, so a row's Collect pressed while it is on its way is a part of it.
TEST_F(MenusMailbox, ACollectDuringASlowClaimOfAllIsPartOfIt) {
  platform.Http().latency = TimeSpan::FromSeconds(3);
  person.Click("[Collect All Btn]");
  RunSeconds(0.5);
  // Half a second into the claim of all the row is still listed and can be pressed. The press
  // turns its button off but must not queue a claim of its own.
  person.Click(*Row("b").FindDescendant("[Collect Btn]"));
  EXPECT_FALSE(person.CanClick(*Row("b").FindDescendant("[Collect Btn]")));
  Screenshot("mailbox_collect_during_claim_all");
  ASSERT_TRUE(WaitFor<MailRewardsSummaryScreenController>());
  Settle();
  person.Click("[Confirm Btn]");
  // Longer than the six seconds a further claim would need. The server would refuse it, as the
  // mail is claimed by then, and the notice would be on screen.
  RunSeconds(10);
  EXPECT_FALSE(person.Sees("Confirm Screen"));
  EXPECT_EQ(server.Count<model::request::RequestClaimMail>(), 1);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Chips(), 1300);
  person.Click("Mailbox Screen/[Close Btn]");
  Settle();
  EXPECT_EQ(menu->State(), "Back");
}

// With no mailbox on screen both actions must still finish, or the graph would stay in A or B.
TEST_F(Mailbox, TheClaimActionsNeedAnOpenMailbox) {
  LogIn();
  const test::TestGraph graph(R"(<Strings name="ids"/>
    <State name="A" next="B"><DoMailClaimAllAnimation mailItems="$ids"/></State>
    <State name="B" next="C"><RefreshMailBoxScreen/></State><State name="C"/>)");
  Settle();
  EXPECT_EQ(graph.State(), "C");
}

}  // namespace
}  // namespace tilehaven::screens
