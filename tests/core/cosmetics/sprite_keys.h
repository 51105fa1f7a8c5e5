// Sprite libraries of which only the keys matter.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"

namespace tilehaven::test {

// Writes the library as XML, with the same white sprite under each key, and loads it into this
// run's catalog. Names are pasted into attributes, so they must not contain quotes or markup.
inline Shared<engine::Asset> AddSpriteKeys(std::string_view library, std::initializer_list<std::string_view> keys) {
  std::string xml = Format(R"(<SpriteLibrary libraryName="{0}" isCacheNames="true">)", library);
  for (const std::string_view key : keys) xml += Format(R"(<spriteList Key="{0}" SpriteRef="art/theme/white"/>)", key);
  return PerRun<engine::Catalog>().LoadXml<engine::Asset>(xml + "</SpriteLibrary>");
}

}  // namespace tilehaven::test
