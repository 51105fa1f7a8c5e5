#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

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

// Enough for the content that ships, about 29 MB, of which the font is the largest file. A file in use is held by
// its assets and the store alike, so keeping it costs memory only while no asset holds it.
constexpr size_t LARGEST_KEPT = 8 << 20;
constexpr size_t MOST_KEPT = 64 << 20;
// A change within the same tick of the file system's clock would leave the times as they were, so only a file that
// has been left alone for longer than the coarsest tick, two seconds on FAT, is kept.
constexpr int64_t SETTLED_NANOSECONDS = 2'500'000'000;

struct Stamp {
  bool operator==(const Stamp&) const = default;

  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified = 0;
  int64_t changed = 0;
};

int64_t Nanoseconds(const timespec& time) { return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

Stamp StampOf(const struct stat& status) {
  return {status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

struct KeptFiles {
  struct Kept {
    Stamp stamp;
    SharedBytes bytes;
  };

  std::mutex mutex;
  std::unordered_map<std::string, Kept> files;
  size_t size = 0;
};

KeptFiles& Kept() {
  static KeptFiles kept;
  return kept;
}

// A regular file of the given size, read whole into room that is not filled first: fonts and music are megabytes.
// Nothing when a read fails or the file has grown.
std::optional<SharedBytes> ReadWhole(int descriptor, size_t size) {
  // One more, so that a file that has grown since is seen.
  std::shared_ptr<char[]> room = std::make_shared_for_overwrite<char[]>(size + 1);
  size_t filled = 0;
  ssize_t got = 0;
  do {
    got = read(descriptor, room.get() + filled, size + 1 - filled);
    if (got > 0) filled += static_cast<size_t>(got);
  } while ((got > 0 && filled <= size) || (got < 0 && errno == EINTR));
  if (got != 0) return std::nullopt;
  return SharedBytes(std::move(room), filled);
}

std::optional<SharedBytes> Shared(std::optional<std::string> bytes) {
  return bytes ? std::optional(SharedBytes(std::move(*bytes))) : std::nullopt;
}

// A regular file's bytes, read into room that is not filled first: fonts and music are megabytes. Nothing when the
// file is anything else or a read fails, and the stream's way is taken instead.
std::optional<std::string> ReadRegularFile(const fs::path& file) {
  // Looked at before it is opened: opening a pipe would meet its writer, and the stream's way must be the one to.
  struct stat status;
  if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::string> bytes;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    const auto size = static_cast<size_t>(status.st_size);
    // One more, so that a file that has grown since is seen.
    const auto room = std::make_unique_for_overwrite<char[]>(size + 1);
    size_t filled = 0;
    ssize_t got = 0;
    do {
      got = read(descriptor, room.get() + filled, size + 1 - filled);
      if (got > 0) filled += static_cast<size_t>(got);
    } while ((got > 0 && filled <= size) || (got < 0 && errno == EINTR));
    if (got == 0) bytes.emplace(room.get(), filled);
  }
  close(descriptor);
  return bytes;
}

bool IsSettled(const Stamp& stamp) {
  timespec now;
  return clock_gettime(CLOCK_REALTIME, &now) == 0 &&
         Nanoseconds(now) - std::max(stamp.modified, stamp.changed) > SETTLED_NANOSECONDS;
}

// What a walk of a folder found, kept with the stamps of the folders walked: adding, removing or renaming an entry
// changes the times of its folder. Links are looked at again at each listing, since their targets may change.
struct Listing {
  std::vector<std::pair<std::string, Stamp>> folders;
  std::vector<std::string> files;
  std::vector<std::string> links;
  bool isSettled = true;
};

struct KeptListings {
  std::mutex mutex;
  std::unordered_map<std::string, Listing> byFolder;
};

KeptListings& Listings() {
  static KeptListings kept;
  return kept;
}

// `within` is the part of the path already walked, ending in '/' unless empty. Read by the system's own calls: a
// library iterator built a path object for every file, a third of the content index's first scan.
std::error_code ListFilesWithin(const std::string& folder, const std::string& within, std::set<std::string>& paths,
                                Listing& listing) {
  struct stat before{};
  const bool isStatted = stat((folder + within).c_str(), &before) == 0;
  DIR* const directory = opendir((folder + within).c_str());
  if (!directory) return {errno, std::generic_category()};
  std::error_code error;
  for (errno = 0; const dirent* entry = readdir(directory); errno = 0) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = within + std::string(name);
    unsigned char type = entry->d_type;
    struct stat status;
    if (type == DT_UNKNOWN) {
      type = lstat((folder + path).c_str(), &status) != 0 ? DT_UNKNOWN
             : S_ISDIR(status.st_mode)                    ? DT_DIR
             : S_ISLNK(status.st_mode)                    ? DT_LNK
             : S_ISREG(status.st_mode)                    ? DT_REG
                                                          : DT_UNKNOWN;
    }
    if (type == DT_DIR) {
      if ((error = ListFilesWithin(folder, path + "/", paths, listing))) break;
    } else if (type == DT_REG) {
      paths.insert(std::move(path));
    } else if (type == DT_LNK) {
      listing.links.push_back(path);
      if (stat((folder + path).c_str(), &status) == 0 && S_ISREG(status.st_mode)) paths.insert(std::move(path));
    }
  }
  if (!error && errno != 0) error = {errno, std::generic_category()};
  struct stat after{};
  const bool isSteady = isStatted && fstat(dirfd(directory), &after) == 0 && StampOf(before) == StampOf(after);
  listing.isSettled = listing.isSettled && isSteady && IsSettled(StampOf(after));
  listing.folders.emplace_back(within, StampOf(after));
  closedir(directory);
  return error;
}

// Gives the kept listing again, into the paths, if none of its folders has changed.
bool ListKept(const std::string& folder, std::set<std::string>& paths) {
  KeptListings& kept = Listings();
  const std::lock_guard lock(kept.mutex);
  const auto known = kept.byFolder.find(folder);
  if (known == kept.byFolder.end()) return false;
  const Listing& listing = known->second;
  for (const auto& [within, stamp] : listing.folders) {
    struct stat status;
    if (stat((folder + within).c_str(), &status) != 0 || StampOf(status) != stamp) return false;
  }
  // In order, so that each goes in at the end.
  for (const std::string& file : listing.files) paths.insert(paths.end(), file);
  for (const std::string& link : listing.links) {
    struct stat status;
    if (stat((folder + link).c_str(), &status) == 0 && S_ISREG(status.st_mode)) paths.insert(link);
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
  if (std::optional<std::string> bytes = ReadRegularFile(file)) return bytes;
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

std::optional<SharedBytes> ReadKeptFile(const std::string& file) {
  KeptFiles& kept = Kept();
  struct stat status;
  if (stat(file.c_str(), &status) != 0) {
    // A missing file, such as the side file that most pictures lack, is missing to the stream as well.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return Shared(ReadFile(file));
  }
  if (!S_ISREG(status.st_mode)) return Shared(ReadFile(file));
  {
    const std::lock_guard lock(kept.mutex);
    const auto known = kept.files.find(file);
    if (known != kept.files.end() && known->second.stamp == StampOf(status)) return known->second.bytes;
  }

  // Not blocking: what was a regular file may be a pipe by now, and the stream's way must be the one to meet its
  // writer.
  const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return Shared(ReadFile(file));
  struct stat before, after;
  const bool isRegular = fstat(descriptor, &before) == 0 && S_ISREG(before.st_mode);
  std::optional<SharedBytes> bytes =
      isRegular ? ReadWhole(descriptor, static_cast<size_t>(before.st_size)) : std::nullopt;
  const bool isSteady = bytes && fstat(descriptor, &after) == 0 && StampOf(before) == StampOf(after);
  close(descriptor);
  if (!bytes) return Shared(ReadFile(file));

  const bool isSettled = isSteady && IsSettled(StampOf(after));
  const size_t size = bytes->Size();
  const std::lock_guard lock(kept.mutex);
  const auto known = kept.files.try_emplace(file).first;
  kept.size -= known->second.bytes.Size();
  if (isSettled && size <= LARGEST_KEPT && kept.size + size <= MOST_KEPT) {
    known->second = {StampOf(after), *bytes};
    kept.size += size;
  } else {
    kept.files.erase(known);
  }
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

std::error_code ListFiles(const std::string& folder, std::set<std::string>& paths) {
  if (ListKept(folder, paths)) return {};
  // Kept only when the paths held nothing else; the files are those of them that are not links.
  const bool isFresh = paths.empty();
  Listing listing;
  const std::error_code error = ListFilesWithin(folder, "", paths, listing);
  if (isFresh) {
    std::ranges::copy_if(paths, std::back_inserter(listing.files), [&](const std::string& path) {
      return std::ranges::find(listing.links, path) == listing.links.end();
    });
  }
  KeptListings& kept = Listings();
  const std::lock_guard lock(kept.mutex);
  if (!error && isFresh && listing.isSettled) {
    kept.byFolder.insert_or_assign(folder, std::move(listing));
  } else {
    kept.byFolder.erase(folder);
  }
  return error;
}

}  // namespace tilehaven::platform
