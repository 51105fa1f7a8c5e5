// The base of every section of the configuration. A section's lookups never fail: where data is missing they give none
// or the stated fallback.
#pragma once

#include <string>

#include "base/shared.h"
#include "model/model.h"

namespace tilehaven::model {

class Config : public Model {
  DECLARE_CLASS(Config, Model);

  std::string _id;  // The section's full class name.

 protected:
  void Initialize();

 private:
  virtual void SetDefaults() {}
};

template <class Section>
class ConfigSection : public Config {
 public:
  // A section with its `_id` and its defaults. A received one has only what the server sent.
  static Shared<Section> Create() {
    Shared<Section> section = MakeShared<Section>();
    section->Initialize();
    return section;
  }
};

}  // namespace tilehaven::model
