// The days of one login-reward calendar that a player has claimed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"

namespace tilehaven::model {

class LoginRewardGroup : public Model {
  DECLARE_CLASS(LoginRewardGroup, Model);

  bool IsRecurrenceClaimed(int32_t recurrence) const;

  std::string loginRewardGroupID;
  std::vector<int32_t> loginRewardRecurrenceClaimed;
};

}  // namespace tilehaven::model
