// How the application names itself to players, stores and the server.
#pragma once

namespace tilehaven::platform {

inline constexpr char PRODUCT_NAME[] = "Tilehaven";
inline constexpr char PACKAGE_ID[] = "tilehaven";

// "major.minor.revision".
const char* AppVersion();

}  // namespace tilehaven::platform
