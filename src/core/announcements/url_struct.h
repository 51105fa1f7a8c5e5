// An announcement's link into the game: "<anything>/<type>/<name>/<key>=<value>,<key>=<value>".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/enum_names.h"
#include "base/ordered_map.h"

namespace tilehaven::core {

enum class UrlTypeEnum { lobby, shop, profile, friend_ };
ENUM_NAMES(UrlTypeEnum, lobby, shop, profile, friend_);

struct UrlStruct {
  // Keeps what it has read up to a fault, and warns. Of a repeated key, the last value holds.
  explicit UrlStruct(std::string_view url);

  UrlTypeEnum type = UrlTypeEnum::lobby;
  std::optional<std::string> name;
  OrderedMap<std::string, std::string> details;
};

}  // namespace tilehaven::core
