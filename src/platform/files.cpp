#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/error.h"
#include "base/format.h"

namespace tilehaven::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view FOLDER_NAME = "tilehaven";

// The XDG rules say to ignore a relative path.
fs::path UserDir(const char* variable, std::string_view underHome) {
  const fs::path chosen = EnvironmentVariable(variable);
  return chosen.is_absolute() ? chosen : fs::path(EnvironmentVariable("HOME")) / underHome;
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::string EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

fs::path DefaultDataDir() { return UserDir("XDG_DATA_HOME", ".local/share") / FOLDER_NAME; }
fs::path DefaultConfigDir() { return UserDir("XDG_CONFIG_HOME", ".config") / FOLDER_NAME; }
fs::path DefaultGalleryDir() { return UserDir("XDG_PICTURES_DIR", "Pictures"); }

void MakePrivateDir(const fs::path& folder) {
  std::error_code error;
  if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
  if (error) throw Error(Format("Cannot make the folder {0}: {1}", folder.string(), error.message()));
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  // In one piece where the size is known: a buffer that grows copies fonts and music several times over.
  std::error_code unknown;
  const uintmax_t size = fs::file_size(file, unknown);
  std::string bytes(unknown ? 0 : size, '\0');
  bytes.resize(stream.read(bytes.data(), std::ssize(bytes)).gcount());
  std::ostringstream rest;
  rest << stream.rdbuf();
  bytes += rest.view();
  return bytes;
}

CreateResult CreateFile(const fs::path& file, std::string_view bytes) {
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
  const bool written = WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
  if (close(descriptor) == 0 && written) return CreateResult::Created;
  unlink(file.c_str());
  return CreateResult::Failed;
}

}  // namespace tilehaven::platform
