// The rules of a player record: name, gems, stamina, level, rank and the promotion exam. A short-lived view that is
// made for one request. What cannot be done throws `Refusal` and changes nothing.
#pragma once

#include <string>

#include "base/date_time.h"
#include "model/config/config_rank.h"
#include "model/fwd.h"
#include "model/player/game_currency.h"

namespace tilehaven::standin {

class House;

class Career {
 public:
  Career(Shared<model::Player> player, const House& house);

  // Lets time pass, and works out every field that follows from the others.
  void Refresh();

  void Rename(const std::string& name);
  void PayGems(int64_t gems);
  void Grant(const model::CurrencyList& rewards);
  void GainExp(int64_t exp);
  // Moves the player up or down within the minor ranks; only an exam leads to the next major rank.
  void GainRating(int64_t gain);
  void GainChips(int64_t chips);

  bool InExam() const;
  void StartExam();
  void PassExam();
  void GiveUpExam();
  // The gems that the next exam match costs, which only a retry does.
  int64_t CheckExamMatch(bool retry) const;
  void RecordExamMatch(int32_t fan, bool retry);

 private:
  Shared<model::ConfigRank::RankProperties> Rank() const;
  // The rank above, once rating and chips are enough for it.
  Shared<model::ConfigRank::RankProperties> EarnedRank() const;
  void RegenerateStamina();
  void RankUp();
  void EndExam();
  void FailExam();
  void Announce(model::CurrencySource source, model::CurrencyList rewards = {});

  Shared<model::Player> player;
  Shared<model::GameConfig> config;
  DateTime now;
};

constexpr int64_t MajorRank(int64_t rank) { return rank / 100; }

}  // namespace tilehaven::standin
