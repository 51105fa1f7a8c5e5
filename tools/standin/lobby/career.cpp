/*
 * Applies the rules of progress directly to the shared player record, with the time and config
 * taken once at construction. Refresh derives the dependent fields, among them the flags that
 * StartExam, PassExam and CheckExamMatch rely on, so it has to run before them and again after a
 * change. Gains in exp, rating and chips may move the level, rank or lobby, and such moves go
 * through Announce, which grants the rewards and notes them for the client. An exam counts as
 * running while its number of matches is above zero; EndExam clears that state both for a pass and
 * for a failure.
 */
#include "standin/lobby/career.h"

#include <algorithm>
#include <numeric>

#include "base/format.h"
#include "base/text.h"
#include "model/config/config_currency.h"
#include "model/config/config_level.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/player/player.h"
#include "model/time/countdown.h"
#include "standin/house.h"
#include "standin/refusal.h"

namespace tilehaven::standin {
namespace {

using namespace model;

constexpr size_t SHORTEST_NAME = 3;
constexpr size_t LONGEST_NAME = 19;
constexpr int64_t LEVEL_UP_STAMINA = 5;

// Spaces, ASCII digits and letters, and the Chinese characters from U+4E00 to U+9FFF.
bool FitsInName(char32_t c) {
  return c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0x4E00 && c <= 0x9FFF);
}

DateTime EndOf(const Countdown& countdown, DateTime start) {
  return start.AddMilliseconds(static_cast<double>(countdown.GetDurationMillis()));
}

CurrencyList Reward(CurrencyType type, CurrencySource source, int64_t amount) {
  return {MakeShared<GameCurrency>(type, source, "", amount)};
}

}  // namespace

// The time is read once, so all steps of one request agree on what has run out.
Career::Career(Shared<Player> player, const House& house)
    : player(std::move(player)), config(house.setup.config), now(house.Now()) {}

void Career::Refresh() {
  Player& p = *player;
  const ConfigCurrency& currency = *config->configCurrency;
  const auto& level = config->configLevel->configLevelProperties.At(p.playerLevel);
  // Never below the exp already held, nor below 1, so progress stays within 0 to 100 percent. At
  // the last level exp keeps growing: with a cost of 100 and 130 exp this gives 130.
  p.playerExpToLevel = std::max<int64_t>({level->expToLevel, p.playerExp, 1});
  p.playerStaminaCapacity = currency.configBaseStaminaCapacity + static_cast<int32_t>(level->extraStaminaCapacity);
  p.playerStaminaMaxCapacity = TruncateToInt64(p.playerStaminaCapacity * currency.configStaminaMaxCapacityMultiplier);
  p.playerStaminaRegenDuration = currency.configStaminaRegenDuration;
  // Needs the capacity and the regeneration time that were set just above.
  RegenerateStamina();

  const auto& fans = p.playerPromotionalExamFansWon;
  // The fans of the recorded matches are added up: 8, 3 and 10 make 21, which passes a requirement
  // of 20.
  p.playerCanPassPromotionalExam =
      InExam() && std::reduce(fans.begin(), fans.end()) >= p.playerPromotionalExamFanRequired;
  // An exam that already has enough fans does not run out, and neither does one without an end
  // date.
  if (InExam() && !p.playerCanPassPromotionalExam &&
      p.playerPromotionalExamCountdownEndDate.value_or(DateTime::Max()) <= now) {
    FailExam();
  }
  // Worked out after a possible failure, because FailExam changes the rating that this depends on.
  const auto earned = EarnedRank();
  // True only where the next rank opens a new major rank, as from 103 to 201, where the major rank
  // goes from 1 to 2. A cooldown does not make it false; StartExam charges for skipping that.
  p.playerCanStartPromotionalExam = !InExam() && earned && MajorRank(earned->rank) > MajorRank(p.playerRank);
  // The client announces an exam only once it sees a cooldown that has ended.
  if (p.playerCanStartPromotionalExam && !p.playerPromotionalExamCooldownEndDate) {
    // An end of exactly `now` counts as over, so StartExam asks no gems for it.
    p.playerPromotionalExamCooldownEndDate = now;
  }

  p.playerRatingToRankUp = Rank()->ratingToRankUp;
  p.playerChipsToRankUp = Rank()->chipsToRankUp;
  // The last threshold that the chips reach wins, so the entries have to come in ascending order.
  // If none is reached, the old value stays.
  for (const auto& [chips, rank] : config->configRank->configRankByChips) {
    if (chips <= p.playerChips) p.playerRankByChips = rank;
  }
  p.playerCurrentLobbyNum =
      config->configLobby->GetLobbyNumByMinChipsAndMajorRank(p.playerChips, MajorRank(p.playerRank));
  // The records of highest values come last, once the current lobby is known.
  p.playerHighestLobbyNum = std::max(p.playerHighestLobbyNum, p.playerCurrentLobbyNum);
  p.playerHighestRank = std::max(p.playerHighestRank, p.playerRank);
  p.playerHighestChips = std::max(p.playerHighestChips, p.playerChips);
  p.playerHighestGems = std::max(p.playerHighestGems, p.playerGems);
}

// Adds one stamina for each full period since the last time. With a capacity of 50, a stamina of
// 47, a period of 10 minutes and 25 minutes gone, 2 are gained and the date moves on by 20
// minutes, so the other 5 still count. The period must not be zero, as it divides.
void Career::RegenerateStamina() {
  const TimeSpan period = TimeSpan::FromMilliseconds(static_cast<double>(player->playerStaminaRegenDuration));
  // A missing date, or one in the future, counts as now, so the time gone is never negative.
  const DateTime last = std::min(player->playerLastStaminaRegen.value_or(now), now);
  // Rewards can lift stamina above the capacity. Then nothing is missing, and the surplus is left
  // alone.
  const int64_t missing = std::max(player->playerStaminaCapacity - player->playerStamina, 0);
  const int64_t gained = std::min((now - last).Ticks() / period.Ticks(), missing);
  player->playerStamina += static_cast<int32_t>(gained);
  // A full player saves up no time: the clock starts anew at now, so stamina spent later takes a
  // whole period to come back.
  player->playerLastStaminaRegen = gained == missing ? now : last + period * gained;
}

void Career::Rename(const std::string& name) {
  // Decoded, so that the limits count characters and not bytes: three Chinese characters take 9
  // bytes in UTF-8 but count as 3.
  const std::u32string letters = DecodeUtf8(Trim(name));
  Require(player->playerCanRename, GameStatus::ERR_CANNOT_RENAME);
  Require(letters.size() <= LONGEST_NAME, GameStatus::ERR_INPUT_TOO_LONG);
  Require(letters.size() >= SHORTEST_NAME && std::ranges::all_of(letters, FitsInName),
          GameStatus::ERR_NAME_NOT_ALPHANUMERIC);
  if (!player->playerFreeRename) {
    // The last step that can refuse, ahead of any change to the name. The price depends on the
    // paid renames so far, so the count goes up afterwards.
    PayGems(config->configCurrency->GetRenameGemCost(player->playerPaidRenameCount));
    ++player->playerPaidRenameCount;
  }
  player->playerFreeRename = false;
  player->playerName = Trim(name);
}

void Career::PayGems(int64_t gems) {
  Require(player->HasEnoughGems(gems), GameStatus::ERR_NOT_ENOUGH_GEMS);
  player->playerGems -= gems;
}

void Career::Grant(const CurrencyList& rewards) {
  for (const auto& reward : rewards) {
    switch (ParseEnum<CurrencyType>(reward->currencyType)) {
      case CurrencyType::CHIPS:
        player->playerChips += reward->currencyAmount;
        break;
      case CurrencyType::GEMS:
        player->playerGems += reward->currencyAmount;
        break;
      case CurrencyType::RATING:
        player->playerRating += reward->currencyAmount;
        break;
      case CurrencyType::STAMINA:
        // Not capped at the capacity, so a reward is not lost on a player who is full.
        player->playerStamina += static_cast<int32_t>(reward->currencyAmount);
        break;
      case CurrencyType::FRAME_BACKING: {
        // A backing's quests give its levels one after another: the amount is the level reached.
        auto& level = player->playerFrameBackings[reward->currencyTypeDetail];
        level = std::max(level, reward->currencyAmount);
        break;
      }
      default:
        throw Error("The stand-in cannot grant " + reward->currencyType);
    }
  }
}

// Carries the surplus over and may climb several levels. If level 1 costs 100 and level 2 costs
// 150, a player at level 1 with 80 exp who gains 200 has 280, pays 100 and then 150, and ends at
// level 3 with 30.
void Career::GainExp(int64_t exp) {
  const auto& levels = config->configLevel->configLevelProperties;
  player->playerExp += exp;
  // A next level has to exist, so the top level is never left and its exp just adds up.
  while (levels.Contains(player->playerLevel + 1) && player->playerExp >= levels.At(player->playerLevel)->expToLevel) {
    // The cost is that of the level being left, which is why the level goes up after the lookup.
    player->playerExp -= levels.At(player->playerLevel++)->expToLevel;
    Announce(CurrencySource::LEVEL_UP, Reward(CurrencyType::STAMINA, CurrencySource::LEVEL_UP, LEVEL_UP_STAMINA));
  }
}

// Moves at most one rank per call. A player with a rating of 5 who loses 20 drops to 0; the next
// loss of any size costs the rank and sets half of what the lower rank needs.
void Career::GainRating(int64_t gain) {
  const auto below = config->configRank->GetPreviousRankProperties(player->playerRank);
  // A loss first empties the rating; only the next one costs the rank.
  if (gain < 0 && player->playerRating == 0 && below) {
    player->playerRank = below->rank;
    player->playerRating = below->ratingToRankUp / 2;
    return Announce(CurrencySource::RANK_DOWN);
  }
  // Where the next step is a new major rank, the rating may pile up to this maximum while the
  // player waits for the exam.
  player->playerRating = std::clamp<int64_t>(player->playerRating + gain, 0, Rank()->maxRating);
  const auto earned = EarnedRank();
  if (earned && MajorRank(earned->rank) == MajorRank(player->playerRank)) RankUp();
}

void Career::GainChips(int64_t chips) {
  // The lobby as of the last Refresh, which is what the comparison below measures against.
  const int32_t lobbyBefore = player->playerCurrentLobbyNum;
  player->playerChips = std::max<int64_t>(player->playerChips + chips, 0);
  if (player->playerChips == 0) player->playerLastBankruptDate = now;
  // Works out the new lobby number, without which neither announcement could be made.
  Refresh();
  if (player->playerCurrentLobbyNum > lobbyBefore) Announce(CurrencySource::RANK_BY_CHIPS_UP);
  if (player->playerCurrentLobbyNum < lobbyBefore) Announce(CurrencySource::RANK_BY_CHIPS_DOWN);
}

bool Career::InExam() const { return player->playerPromotionalExamMatches > 0; }

void Career::StartExam() {
  Require(!InExam(), GameStatus::ERR_PROMOTIONAL_EXAM_ONGOING);
  Require(player->playerCanStartPromotionalExam, GameStatus::ERR_PROMOTIONAL_EXAM_NOT_QUALIFIED);
  // An empty cooldown compares as earlier than any date, so it costs nothing. Payment comes before
  // the exam's fields are set, so a refusal for lack of gems leaves no half-started exam.
  if (player->playerPromotionalExamCooldownEndDate > now) PayGems(Rank()->promotionalExamSkipCooldownGemCost);
  player->playerPromotionalExamMatches = Rank()->promotionalExamMatches;
  player->playerPromotionalExamFanRequired = Rank()->promotionalExamFanRequired;
  player->playerPromotionalExamCountdownEndDate = EndOf(*Rank()->promotionalExamCountdown, now);
  player->playerPromotionalExamCooldownEndDate.reset();
}

void Career::PassExam() {
  Require(InExam(), GameStatus::ERR_PROMOTIONAL_EXAM_NOT_ONGOING);
  Require(player->playerCanPassPromotionalExam, GameStatus::ERR_PROMOTIONAL_EXAM_NOT_PASSED);
  // The exam is closed before the rank changes. The border is named after the new major rank, so
  // it has to follow RankUp: rank 201 gives "majorrank_2".
  EndExam();
  RankUp();
  player->playerEquippedBorder = Format("majorrank_{0}", MajorRank(player->playerRank));
  player->playerBorders[player->playerEquippedBorder] = 1;
}

void Career::GiveUpExam() {
  Require(InExam(), GameStatus::ERR_PROMOTIONAL_EXAM_NOT_ONGOING);
  FailExam();
}

// Charges nothing itself; the caller pays what it returns. Outside an exam both kinds are refused,
// since neither a match limit nor a played match is there.
int64_t Career::CheckExamMatch(bool retry) const {
  const auto played = static_cast<int32_t>(player->playerPromotionalExamFansWon.size());
  Require(!player->playerCanPassPromotionalExam, GameStatus::ERR_PROMOTIONAL_EXAM_PASSED);
  // A retry replaces a match, so it is allowed even when all matches have been played.
  Require(retry || played < player->playerPromotionalExamMatches, GameStatus::ERR_PROMOTIONAL_EXAM_MATCH_LIMIT);
  Require(!retry || played > 0, Status::ERR_INVALID_PARAMS);
  return retry ? Rank()->GetPromotionalExamRetryGemCost(played, player->playerPromotionalExamRetries) : 0;
}

// A retry replaces the last result: fans of 8 and 3 become 8 and 10 after a retry worth 10. The
// retries are counted for the latest match alone and start at 0 with each new one, which sets the
// price of the next retry.
void Career::RecordExamMatch(int32_t fan, bool retry) {
  // The exam may have run out, or have been given up, during the match.
  if (!InExam()) return;
  auto& fans = player->playerPromotionalExamFansWon;
  if (retry && !fans.empty()) fans.pop_back();
  fans.push_back(fan);
  player->playerPromotionalExamRetries = retry ? player->playerPromotionalExamRetries + 1 : 0;
}

Shared<ConfigRank::RankProperties> Career::Rank() const {
  return config->configRank->GetRankProperties(player->playerRank);
}

// Null also at the top, where no next rank exists.
Shared<ConfigRank::RankProperties> Career::EarnedRank() const {
  const bool enough = player->playerRating >= Rank()->ratingToRankUp && player->playerChips >= Rank()->chipsToRankUp;
  return enough ? config->configRank->GetNextRankProperties(player->playerRank) : nullptr;
}

void Career::RankUp() {
  // Read before the rank changes, as the reward belongs to the rank being left.
  const int64_t reward = Rank()->rankUpRatingReward;
  player->playerRank = config->configRank->GetNextRankProperties(player->playerRank)->rank;
  // Emptied before Announce grants the rating reward; the other way round the reward would be
  // wiped out. A reward of 10 thus starts the new rank at 10.
  player->playerRating = 0;
  Announce(CurrencySource::RANK_UP, Reward(CurrencyType::RATING, CurrencySource::RANK_UP, reward));
}

void Career::EndExam() {
  player->playerPromotionalExamMatches = 0;
  player->playerPromotionalExamFanRequired = 0;
  player->playerPromotionalExamRetries = 0;
  player->playerPromotionalExamFansWon.clear();
  player->playerPromotionalExamCountdownEndDate.reset();
}

// The rank itself stays; the rating falls to the rank's value for a failed exam, and a cooldown
// begins.
void Career::FailExam() {
  EndExam();
  player->playerRating = Rank()->promotionalExamFailRating;
  player->playerPromotionalExamCooldownEndDate = EndOf(*Rank()->promotionalExamCooldown, now);
  Announce(CurrencySource::FAIL_PROMOTIONAL_EXAM);
}

void Career::Announce(CurrencySource source, CurrencyList rewards) {
  // Granted before the list is moved into the record below. There is one entry per source, so a
  // later announcement replaces an earlier one of the same source.
  Grant(rewards);
  player->playerUnshownRankRewards[EnumName(source)] = std::move(rewards);
}

}  // namespace tilehaven::standin
