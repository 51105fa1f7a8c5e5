// Whole matches from seeds. TILEHAVEN_STANDIN_MATCHES raises their number, and with it what must have occurred.
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "base/text.h"
#include "model/codec/json_util.h"
#include "model/match/request_match_action.h"
#include "platform/files.h"
#include "standin/seated_guest.h"

namespace tilehaven::test {
namespace {

using namespace model;
using standin::Mode;

std::vector<int> Ids(const TileList& tiles) {
  std::vector<int> ids;
  for (const auto& tile : tiles) ids.push_back(tile->tileID);
  return ids;
}

// A claimed discard is counted in its meld, and a bloodbath's winning tile wherever else it lies.
void ExpectAllTiles(const Match& full) {
  std::vector<int> ids = Ids(full.matchWallTiles);
  const auto add = [&](const TileList& tiles) { std::ranges::copy(Ids(tiles), std::back_inserter(ids)); };
  for (const auto& [seat, player] : full.matchPlayers) {
    add(player->matchPlayerInhand);
    add(player->matchPlayerBonus);
    for (const auto& meld : player->matchPlayerMelds) add(meld->meldTiles);
    for (const auto& tile : player->matchPlayerDiscarded) {
      // A FADEOFF discard has gone into a meld, which the loop above has already counted.
      if (!tile->HasState(TileState::FADEOFF)) add({tile});
    }
  }
  for (const auto& [seat, player] : full.matchPlayers) {
    for (const auto& tile : player->matchPlayerBloodBathWinningTiles) {
      // The winning tile may also lie in the winner's hand or among the bonus tiles. It is added
      // only when it is in neither, or its ID would appear twice and fail the comparison.
      if (!tile->IsContainedIn(player->matchPlayerInhand) && !tile->IsContainedIn(player->matchPlayerBonus))
        add({tile});
    }
  }
  std::ranges::sort(ids);
  std::vector<int> all(84);
  // Tile IDs run from 1 to 84, so once the found IDs are sorted, a lost tile, a duplicate or a
  // foreign ID breaks the equality.
  std::iota(all.begin(), all.end(), 1);
  EXPECT_EQ(ids, all);
}

// No step carries the final figures, nor the bonus fan of a seat that has not drawn since it changed.
std::string Comparable(Match match, int drawer, bool ended) {
  match.matchActions.clear();
  match.matchEndDate.reset();
  match.matchWinPrompt = nullptr;
  for (auto& [seat, player] : match.matchPlayers) {
    // The match came by value, but its map still points to the shared player objects. Each is
    // copied before it is changed, or the comparison would wipe the bonus fan from the record
    // under test.
    player = MakeShared<MatchPlayer>(*player);
    if (seat != drawer) player->matchPlayerBonusFan = 0;
    if (!ended) continue;
    // Once the match has ended, only kong winnings and a real placement are compared. A new score
    // object takes the old one's place in the copied player, so the original score keeps its
    // figures.
    const auto score = std::exchange(player->matchPlayerScore, MakeShared<MatchPlayerScore>());
    player->matchPlayerScore->matchPlayerKongWinnings = score->matchPlayerKongWinnings;
    if (score->matchPlayerPlacement != "NONE")
      player->matchPlayerScore->matchPlayerPlacement = score->matchPlayerPlacement;
  }
  return JsonUtil::ToJson(match);
}

// Checks that the guest's view hides what the other seats hold: hands, starting tiles, hints,
// swapped-in tiles, and prompts unless a REVIVE is among them. The visible wall must be exactly
// the tiles this guest gave away in the swap, in the same order, and so empty when it gave none.
void ExpectSecretsKept(const Match& seen, const MatchPlayer& own) {
  for (const auto& [seat, player] : seen.matchPlayers) {
    if (seat == own.matchPlayerSeat) continue;
    EXPECT_TRUE(player->matchPlayerInhand.empty() && player->matchPlayerStartingTiles.empty());
    EXPECT_TRUE(player->matchPlayerHintss.empty() && player->matchPlayerTileSwapObtainedTiles.empty());
    EXPECT_TRUE(player->matchPlayerActionPrompts.empty() || player->matchPlayerActionPrompts.Contains("REVIVE"));
  }
  EXPECT_EQ(Ids(seen.matchWallTiles), Ids(own.matchPlayerTileSwapDiscardTiles));
}

// Fan and kong winnings only move between seats, so over the whole table they add up to zero,
// while tax and chip boost come on top for each seat. A seat with 640 from fan, nothing from
// kongs, 32 tax and a boost of 304 must show 912 in total, yet it adds 640 to the sum.
void ExpectChipsBalance(const Match& ended) {
  int64_t sum = 0;
  for (const auto& [seat, player] : ended.matchPlayers) {
    const MatchPlayerScore& score = *player->matchPlayerScore;
    const int64_t moved = score.matchPlayerFanWinnings + score.matchPlayerKongWinnings;
    EXPECT_EQ(score.matchPlayerTotalWinnings,
              moved - score.matchPlayerTaxedWinnings + score.matchPlayerChipBoostWinnings);
    sum += moved;
  }
  EXPECT_EQ(sum, 0);
}

// Plays seeded matches in one mode, the test parameter, and compares the client's record with the
// server's after each batch of steps. The counts in seen build up over all the seeds of that mode,
// and the test body reads them at the end.
class SeededMatches : public testing::TestWithParam<Mode> {
 protected:
  void Play(SeatedGuest& guest) {
    // What travels is the record itself, though each step as a seat saw it is written once for every message.
    guest.link.onMessage = [](const standin::Message& message) {
      if (const auto sent = message.Peek<ResponseMessage>(); sent && message.toClient) {
        EXPECT_EQ(JsonUtil::ToJson(message.As<ResponseMessage>()), JsonUtil::ToJson(*sent));
      }
      return standin::Fate::Deliver;
    };
    auto join = standin::JoinRequest(GetParam());
    join.requestChipBoost = 20;
    join.requestTileSwap *= guest.world.Random().Int(1, 4);
    ASSERT_EQ(guest.Start(join), "SUCCESS");
    ExpectAllTiles(*guest.link.server.FullView());
    std::string decided;
    for (int tick = 0; !guest.end && !HasFailure(); ++tick) {
      ASSERT_LT(tick, 10'000) << "the match does not end";
      // The first prompt's ID stands for the whole decision, so each one gets a single call of
      // Answer. If Answer stays silent, the later ticks only wait, and the prompt can time out.
      if (const PromptList prompts = guest.Prompts(); !prompts.empty() && prompts[0]->promptID != decided) {
        decided = prompts[0]->promptID;
        Answer(guest, prompts);
      } else {
        guest.Wait(0.25);
      }
      if (const auto steps = guest.CatchUp(); !steps.empty()) Check(guest, steps);
    }
    if (HasFailure()) return;
    const Match& ended = *guest.end->responseMatch;
    ExpectChipsBalance(ended);
    // The guest began with 10'000 chips, and a balance stops at zero: a loss of 12'000 leaves 0,
    // not -2'000.
    EXPECT_EQ(
        guest.end->responsePlayer->playerChips,
        std::max<int64_t>(
            10'000 + ended.matchPlayers.At(guest.Own().matchPlayerSeat)->matchPlayerScore->matchPlayerTotalWinnings,
            0));
    EXPECT_EQ(ended.matchActions.size(), guest.match->matchActions.size());
    EXPECT_TRUE(guest.refusals.empty());
    // A win prompt is looked for first, so a bloodbath that ends in a win counts as won even if
    // one seat is left.
    ++seen[ended.matchWinPrompt              ? "end: won"
           : ended.GetUnresignedCount() == 1 ? "end: last one standing"
                                             : "end: wall"];
  }

  // Any legal choice, and now and then none.
  void Answer(SeatedGuest& guest, PromptList prompts) {
    platform::Random& random = guest.world.Random();
    for (const auto& prompt : prompts) {
      if (Contains(prompt->promptMeldCriteria, "INSUFFICIENT")) ++seen["too few fan"];
    }
    std::erase_if(prompts, [](const auto& prompt) { return Contains(prompt->promptMeldCriteria, "INSUFFICIENT"); });
    if (!guest.Own().matchPlayerHintss.empty()) ++seen["hints"];
    // About 15 in 100 decisions are left to time out. In auto mode nothing is sent either, unless
    // the first prompt is REVIVE. The draws come from the guest's own world, so the seed decides
    // them too.
    if (random.Chance(0.15) || (guest.Own().matchPlayerBloodBathAutoMode && prompts[0]->promptAction != "REVIVE"))
      return;
    random.Shuffle(prompts);
    TileList tiles = guest.Own().matchPlayerInhand;
    random.Shuffle(tiles);
    const auto discard = tiles.at(0);
    // For a swap, the shuffled hand is cut to the number of tiles to give, so a count of 3 sends
    // its first three. Other actions send an empty list.
    tiles.resize(prompts[0]->promptAction == "TILESWAP" ? guest.Own().matchPlayerTileSwap : 0);
    guest.Emit(request::RequestMatchAction(guest.match->_id, prompts[0]->promptID, discard, tiles));
  }

  void Check(const SeatedGuest& guest, const std::vector<Shared<Step>>& steps) {
    for (const auto& step : steps) {
      // A step with a meld is counted under the meld's criteria and any other under its action,
      // which is why MustOccur mixes both kinds of name.
      ++seen[step->responseActionMeld ? step->responseActionMeld->meldCriteria : step->responseActionAction];
      if (step->responseTimeoutAction && step->responseActionAction == "TILESWAP") ++seen["swap timed out"];
      for (const auto& kong : step->responseKongs) {
        if (kong->kongTiles.at(0)->GetTileType() == TileType::BONUS)
          ++seen[kong->kongTiles.size() == 2 ? "bite" : "bonus kong"];
      }
    }
    const auto& applied = guest.match->matchActions;
    // Sequence numbers start at 1 and have no gaps, so after 37 applied steps the last one carries
    // 37.
    if (!applied.empty()) EXPECT_EQ(applied.back()->responseSequence, std::ssize(applied));
    const int drawer = steps.back()->responseDrawtilePlayerSeat;
    EXPECT_EQ(Comparable(*guest.match, drawer, bool(guest.end)),
              Comparable(*guest.link.server.View(), drawer, bool(guest.end)));
    ExpectSecretsKept(*guest.match, guest.Own());
    ExpectAllTiles(*guest.link.server.FullView());
  }

  // Names what has to turn up at least once in this mode. The rare names are asked for only in
  // long runs, since a few matches may well pass without them.
  std::vector<std::string> MustOccur(bool rareToo) const {
    std::vector<std::string> names = {"DISCARD", "CANCEL",          "CHOW",           "PONG", "WIN",
                                      "SELFWIN", "TIMEOUT_DISCARD", "TIMEOUT_CANCEL", "bite"};
    const auto add = [&](std::initializer_list<std::string> more) { names.insert(names.end(), more); };
    if (rareToo)
      add({"KONG", "SELFKONG", "PONGKONG", "ROBKONGWIN", "FLYBACK", "LOWER_PRIORITY", "bonus kong", "too few fan",
           "hints", "end: wall"});
    if (GetParam() == Mode::Swap) add({"TILESWAP", "TIMEOUT_TILESWAP"});
    if (GetParam() == Mode::Swap && rareToo) add({"swap timed out"});
    if (GetParam() == Mode::Bloodbath) add({"REVIVE"});
    if (GetParam() == Mode::Bloodbath && rareToo) add({"RESIGN", "TIMEOUT_RESIGN", "end: last one standing"});
    return names;
  }

  std::map<std::string, int> seen;
};

TEST_P(SeededMatches, KeepEveryTileAndChipAndAgreeWithTheClientsRecord) {
  const int matches = ParseInt(platform::EnvironmentVariable("TILEHAVEN_STANDIN_MATCHES")).value_or(24);
  for (int seed = 1; seed <= matches && !HasFailure(); ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    SeatedGuest guest(seed);
    Play(guest);
  }
  // Recorded before the checks below, because seen[name] adds a zero entry for a name that did not
  // occur.
  for (const auto& [name, count] : seen) RecordProperty(name, count);
  for (const std::string& name : MustOccur(matches >= 1000)) EXPECT_GT(seen[name], 0) << name;
  // With the default of 24 matches, at least 13 must end in a win.
  if (GetParam() != Mode::Bloodbath) EXPECT_GT(seen["end: won"], matches / 2);
}

INSTANTIATE_TEST_SUITE_P(Standin, SeededMatches, testing::ValuesIn(EnumValues<Mode>()),
                         [](const auto& info) { return EnumName(info.param); });

}  // namespace
}  // namespace tilehaven::test
