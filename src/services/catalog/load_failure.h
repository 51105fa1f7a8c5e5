// Why a request to the catalogue gave nothing, in the words that graphs and the log get.
#pragma once

#include <string>

#include "base/format.h"
#include "engine/content/load_handle.h"

namespace tilehaven::services {

struct LoadFailure {
  static LoadFailure Of(const engine::LoadHandle& load) { return {load.ErrorText(), load.Status()}; }

  std::string ErrorCode() const { return error.empty() ? Format("Status is {0}", StatusName(status)) : error; }
  std::string Describe(const std::string& subject) const {
    return error.empty() ? Format("Failed to instantiate {0}. Operation status {1}", subject, StatusName(status))
                         : Format("Failed to instantiate {0} due to {1}", subject, error);
  }

  std::string error;
  engine::LoadStatus status = engine::LoadStatus::Failed;
};

}  // namespace tilehaven::services
