// The announcements' banners, which the stand-in serves at "/banners/<id>.png" of any address it answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tilehaven::standin {

// Empty for a path that names no banner.
std::optional<std::string> Banner(std::string_view path);

}  // namespace tilehaven::standin
