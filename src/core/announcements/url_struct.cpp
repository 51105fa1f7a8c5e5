/*
 * Cuts a link at its slashes and fills the fields from left to right, so a short link leaves the
 * later ones at their defaults: "x/Shop/hat/a=1" gives shop, "hat" and a = "1".
 */
#include "core/announcements/url_struct.h"

#include "base/log.h"
#include "base/text.h"

namespace tilehaven::core {

UrlStruct::UrlStruct(std::string_view url) {
  const std::vector<std::string> parts = Split(url, '/');
  const auto named = parts.size() < 2 ? std::nullopt : TryParseEnum<UrlTypeEnum>(ToLower(parts[1]));
  if (!named) {
    log::Warning("Incorrect type given in URL Announcement");
    return;
  }
  type = *named;
  if (parts.size() < 3) return;
  name = parts[2];
  if (parts.size() < 4) return;
  // An empty fourth part still splits into one empty detail, which has no "=" and ends in the
  // warning.
  for (const std::string& detail : Split(parts[3], ',')) {
    const std::vector<std::string> pair = Split(detail, '=');
    if (pair.size() < 2) {
      log::Warning("incorrect parameter format in details. sent in 'key=value,key=value'.");
      return;
    }
    details[pair[0]] = pair[1];
  }
}

}  // namespace tilehaven::core
