/*
 * Opens zip bundles held in memory and fetches them from a file or the web, with a cache on disk
 * named by hash. A web request tries the cache first and downloads only when that yields no
 * bundle. Both sources pass through Take, which leaves either a bundle or an error text, and both
 * report through FinishNextFrame.
 */
#include "engine/content/bundle.h"

#include <zip.h>
#include <zlib.h>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "platform/dispatcher.h"
#include "platform/files.h"
#include "platform/net/http_client.h"
#include "platform/settings.h"

namespace tilehaven::engine {
namespace {

// A few bytes of a zip file can claim any size.
constexpr zip_uint64_t LARGEST_FILE = 256 << 20;
constexpr size_t HASH_DIGITS = 32;

// Under another name first, so that a kill leaves no half file behind the hash.
void Store(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path partial = file.string() + ".part";
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::remove(partial, error);
  const bool written = platform::CreateFile(partial, bytes) == platform::CreateResult::Created;
  if (written) std::filesystem::rename(partial, file, error);
  // A failure only costs another download later, as the bundle is already in memory.
  if (!written || error) log::Warning("The bundle {0} could not be cached", file.string());
}

}  // namespace

// The zip reads straight from the bytes without owning them. They are declared first so that they
// are destroyed last, and the struct stays at one heap address so that they never move.
struct Bundle::Archive {
  std::string bytes;
  std::unique_ptr<zip_t, decltype(&zip_discard)> zip{nullptr, zip_discard};
};

Bundle::Bundle(std::string bytes, uint32_t crc) : archive(std::make_unique<Archive>(std::move(bytes))) {
  const std::string& data = archive->bytes;
  // A crc of 0 means that none was given, and skips the check.
  if (crc != 0 && crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), data.size()) != crc) {
    throw Error("the bundle's CRC does not match");
  }
  // The library takes no bytes at all for an empty archive.
  if (zip_source_t* source = data.empty() ? nullptr : zip_source_buffer_create(data.data(), data.size(), 0, nullptr)) {
    archive->zip.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
    // The archive takes over the source only when opening succeeds.
    if (!archive->zip) zip_source_free(source);
  }
  if (!archive->zip) throw Error("the bundle is not a zip file");
}

Bundle::~Bundle() = default;

std::optional<std::string> Bundle::Read(const std::string& path) const {
  zip_stat_t status;
  // The claimed size is checked before a string of that size is allocated.
  if (zip_stat(archive->zip.get(), path.c_str(), 0, &status) != 0 || status.size > LARGEST_FILE) return std::nullopt;
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive->zip.get(), path.c_str(), 0),
                                                                zip_fclose);
  if (!file) return std::nullopt;
  std::string bytes(status.size, '\0');
  if (zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes)) return std::nullopt;
  // The file's own checksum is compared only when its end is reached.
  char beyond = 0;
  return zip_fread(file.get(), &beyond, 1) == 0 ? std::optional(std::move(bytes)) : std::nullopt;
}

std::optional<std::filesystem::path> CachedBundlePath(std::string_view hash) {
  const std::filesystem::path& dataDir = Use<platform::Settings>().dataDir;
  const std::string digits = ToLower(hash);
  // Only hexadecimal digits get through, so the hash cannot add a separator or ".." to the path.
  // "1A2B" becomes 28 zeros followed by 1a2b.zip. Without a data directory there is no cache.
  if (dataDir.empty() || digits.empty() || digits.size() > HASH_DIGITS ||
      digits.find_first_not_of("0123456789abcdef") != digits.npos) {
    return std::nullopt;
  }
  return dataDir / "bundles" / (std::string(HASH_DIGITS - digits.size(), '0') + digits + ".zip");
}

Shared<BundleRequest> BundleRequest::FromFile(std::filesystem::path file, uint32_t crc, Done onDone) {
  const auto request = MakeShared<BundleRequest>(file.string(), std::move(onDone));
  request->Take(platform::ReadFile(file), crc);
  // Posted rather than called here, so that the caller holds the request before its callback runs.
  request->FinishNextFrame();
  return request;
}

Shared<BundleRequest> BundleRequest::FromWeb(std::string url, const BundleOptions& options, Done onDone) {
  const auto request = MakeShared<BundleRequest>(std::move(url), std::move(onDone));
  if (const auto cached = CachedBundlePath(options.hash)) {
    request->Take(platform::ReadFile(*cached), options.crc);
    // A cache that is missing or damaged is no failure of the request, since the download follows.
    // A file that gave no bundle is removed to make way for a new one.
    request->error.clear();
    std::error_code ignored;
    if (!request->bundle) std::filesystem::remove(*cached, ignored);
  }
  request->bundle ? request->FinishNextFrame() : request->Download(options);
  return request;
}

BundleRequest::~BundleRequest() {
  // The transfer's callback points at this request.
  if (transfer && !transfer->IsDone()) transfer->Cancel();
}

float BundleRequest::Progress() const { return bundle ? 1 : transfer ? transfer->Progress() : 0; }

void BundleRequest::Download(const BundleOptions& options) {
  auto request = platform::HttpRequest::Get(url);
  if (options.timeout > 0) request.timeout = std::chrono::seconds(options.timeout);
  if (options.redirectLimit > 0) request.redirectLimit = options.redirectLimit;
  const auto receive = [this, options](const platform::HttpResponse& response) {
    error = response.error;
    if (response.Succeeded()) Take(response.body, options.crc);
    // The bundle is set only if the bytes passed the checks in Take, so a damaged download is not
    // cached.
    if (const auto cached = CachedBundlePath(options.hash); cached && bundle) Store(*cached, response.body);
    FinishNextFrame();
  };
  transfer = Use<platform::HttpClient>().Send(std::move(request), {this, receive});
}

// Turns an Error into text, so callers look at the bundle to see whether it worked.
void BundleRequest::Take(std::optional<std::string> bytes, uint32_t crc) {
  try {
    if (!bytes) throw Error("the bundle cannot be read");
    bundle = MakeShared<Bundle>(std::move(*bytes), crc);
  } catch (const Error& failure) {
    error = failure.what();
  }
}

void BundleRequest::FinishNextFrame() {
  // The handle keeps a request that is gone by then from being called.
  Use<platform::Dispatcher>().Post([self = Handle<BundleRequest>(this)] {
    if (self) self->onDone();
  });
}

}  // namespace tilehaven::engine
