// The user's folders, and the few file operations that must not lose or expose anything.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tilehaven::platform {

// Empty when the variable is not set.
std::string EnvironmentVariable(const char* name);

// The application's own folders under the XDG base folders, and the user's pictures.
std::filesystem::path DefaultDataDir();
std::filesystem::path DefaultConfigDir();
std::filesystem::path DefaultGalleryDir();

// Makes the folder with its parents, for the user alone; one that exists is left as it is. Throws `Error`.
void MakePrivateDir(const std::filesystem::path& folder);

std::optional<std::string> ReadFile(const std::filesystem::path& file);
// The same, for small files that one process reads again and again, such as the content's at each start of the
// application. A copy is kept and given again for as long as the file keeps its identity, size and times.
std::optional<std::string> ReadKeptFile(const std::filesystem::path& file);

enum class CreateResult { Created, Exists, Failed };
// Writes a new file for the user alone. It never touches one that exists, and leaves nothing behind when it fails.
CreateResult CreateFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tilehaven::platform
