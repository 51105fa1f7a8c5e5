#include <gtest/gtest.h>

#include "model/config/config_small_mary.h"
#include "model/config/game_config.h"
#include "model/messages/shop_messages.h"
#include "model/player/game_currency.h"
#include "model/player/hall_of_fame.h"
#include "standin/guest.h"

namespace tilehaven::test {
namespace {

using namespace model::request;
using namespace model::response;

constexpr const char* MACHINE = "CLASSIC_1";

class StandinSmallMary : public testing::Test {
 protected:
  // Every ordinary slot gives 100 chips.
  StandinSmallMary() {
    // This is the server's own object, not a copy, so what a test changes in it counts from the
    // next spin.
    machine = guest.link.server.Setup().config->configSmallMary->GetSmallMaryProperties(MACHINE);
    for (const auto& [number, slot] : machine->smallMarySlots) {
      slot->normalReward = MakeShared<model::GameCurrency>(model::CurrencyType::CHIPS, "", 100);
    }
    guest.LogIn();
  }
  Shared<ResponseSpinSmallMary> Spin() { return guest.Ask(RequestSpinSmallMary(MACHINE)).As<ResponseSpinSmallMary>(); }
  model::Player::SmallMaryData& Progress() { return *guest.Player().playerSmallMarys.At(MACHINE); }

  Guest guest;
  Shared<model::ConfigSmallMary::SmallMaryProperties> machine;
};

TEST_F(StandinSmallMary, ASpinIsPaidInTokensThenInGems) {
  // Without guaranteed specials and special rewards, only the ordinary prize is left, so whichever
  // slot comes up, the spin pays exactly 100 chips.
  machine->smallMaryGuaranteedSpecialSpins = 0;
  for (const auto& [number, slot] : machine->smallMarySlots) slot->specialReward = nullptr;
  const int64_t tokens = guest.Player().playerSmallMaryToken, chips = guest.Player().playerChips;
  const int64_t gems = guest.Player().playerGems;
  ASSERT_GE(tokens, machine->smallMaryTokenSpinCost);

  const auto reply = Spin();
  ASSERT_EQ(reply->responseStatus, "SUCCESS");
  EXPECT_GE(reply->responseSlot, 1);
  EXPECT_LE(reply->responseSlot, 16);
  EXPECT_FALSE(reply->responseSpecial);
  EXPECT_EQ(reply->responsePlayer->playerSmallMaryToken, tokens - machine->smallMaryTokenSpinCost);
  EXPECT_EQ(reply->responsePlayer->playerChips, chips + 100);
  EXPECT_EQ(reply->responsePlayer->playerGems, gems);

  // With no tokens left, the spin is paid in gems. The cost plus 5 leaves 5, too few for another
  // spin.
  guest.Player().playerSmallMaryToken = 0;
  guest.Player().playerGems = machine->smallMaryGemSpinCost + 5;
  EXPECT_EQ(Spin()->responsePlayer->playerGems, 5);
  EXPECT_EQ(guest.StatusOf(RequestSpinSmallMary(MACHINE)), "ERR_NOT_ENOUGH_GEMS");
  EXPECT_EQ(guest.StatusOf(RequestSpinSmallMary("NOWHERE")), "ERR_SMALL_MARY_UNAVAILABLE");
  // Two spins were paid out, one for tokens and one for gems. The two refused requests added
  // nothing.
  EXPECT_EQ(guest.Player().playerChips, chips + 200);
}

TEST_F(StandinSmallMary, ASpinReportedOnAnotherSlotIsPaidAsUsual) {
  machine->smallMaryGuaranteedSpecialSpins = 0;
  for (const auto& [number, slot] : machine->smallMarySlots) slot->specialReward = nullptr;
  const int64_t chips = guest.Player().playerChips;
  // Only the reported slot changes. 99 lies outside 1 to 16, yet the prize of 100 chips is still
  // paid.
  guest.link.server.ReportNextSpinAs(99);
  const auto reply = Spin();
  EXPECT_EQ(reply->responseSlot, 99);
  EXPECT_EQ(reply->responsePlayer->playerChips, chips + 100);
  EXPECT_LE(Spin()->responseSlot, 16) << "only the next spin";
}

TEST_F(StandinSmallMary, AFullBarWinsTheSpecialsInTurnAndTheWinnersAreListed) {
  machine->smallMaryGuaranteedSpecialSpins = 2;
  guest.Player().playerSmallMaryToken = 100;
  guest.Player().playerSmallMarys[MACHINE] = MakeShared<model::Player::SmallMaryData>();

  std::vector<int32_t> won;
  for (int round = 0; round < 2; ++round) {
    // Raises the count to the guaranteed 2, so the next spin must win a special and set the count
    // back to 0.
    Progress().spins = 2;
    const auto reply = Spin();
    EXPECT_TRUE(reply->responseSpecial);
    EXPECT_EQ(Progress().spins, 0);
    won.push_back(reply->responseSlot);
  }
  // The specials may come in either order, so the slots are sorted first. Winning 1 and 9 in two
  // rounds shows that neither is repeated.
  std::ranges::sort(won);
  EXPECT_EQ(won, (std::vector<int32_t>{1, 9}));
  EXPECT_TRUE(Progress().firstSpecialsObtained) << "with every special won, the replacements come next";
  EXPECT_TRUE(Progress().specialSlotsObtained.empty());
  EXPECT_TRUE(guest.Player().playerAvatars.Contains("dragon"));

  Progress().spins = 2;
  const auto replacement = Spin();
  const auto& prize = *replacement->responseObtainedCurrencies.at(0);
  EXPECT_EQ(prize.currencyAmount, replacement->responseSlot == 1 ? 200 : 5);

  const auto winners = guest.Ask(RequestSmallMaryWinners("normal", 2)).As<ResponseSmallMaryWinners>();
  // Three specials were won, but the request asks for two. Entry 0 must be the latest win, so the
  // list runs from newest to oldest.
  ASSERT_EQ(winners->responseSmallMaryWinners.size(), 2u);
  EXPECT_EQ(winners->responseSmallMaryWinners[0]->smallMaryReward->currencyAmount, prize.currencyAmount);
  EXPECT_EQ(winners->responseSmallMaryWinners[0]->playerName, guest.Player().playerName);
  EXPECT_TRUE(
      guest.Ask(RequestSmallMaryWinners("event", 50)).As<ResponseSmallMaryWinners>()->responseSmallMaryWinners.empty());
}

}  // namespace
}  // namespace tilehaven::test
