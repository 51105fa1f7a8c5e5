// The user's folders, and the few file operations that must not lose or expose anything.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/bytes.h"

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
// The same, for files that one process reads again and again, such as the content's at each start of the application.
// The bytes are kept and given again for as long as the file keeps its identity, size and times.
std::optional<SharedBytes> ReadKeptFile(const std::string& file);

// Adds the regular files below the folder, and links to such files, as paths relative to it with '/' between folders;
// the folder's name ends in '/'. Folders that are links are not entered. Gives the error at which the walk stopped,
// the first folder that cannot be read; the files found before it are added. A whole listing is kept, and given again
// while none of the folders walked has changed.
std::error_code ListFiles(const std::string& folder, std::set<std::string>& paths);

enum class CreateResult { Created, Exists, Failed };
// Writes a new file for the user alone. It never touches one that exists, and leaves nothing behind when it fails.
CreateResult CreateFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tilehaven::platform
