// The whole of a .txt, .json or .tsv file.
#pragma once

#include <string>

#include "engine/content/asset.h"

namespace tilehaven::engine {

class TextAsset final : public Asset {
  DECLARE_CLASS(TextAsset, Asset);

  explicit TextAsset(std::string text = {}) : text(std::move(text)) {}

  // Without a byte order mark.
  const std::string& Text() const { return text; }

 private:
  std::string text;
};

}  // namespace tilehaven::engine
