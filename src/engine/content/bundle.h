// A zip file of content, read in place, and one attempt to get one from a file or over the network.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/shared.h"

namespace tilehaven::platform {
class HttpTransfer;
}

namespace tilehaven::engine {

class Bundle {
 public:
  // The CRC is the CRC-32 of all the bytes, or 0 for no check. Throws when it differs or they are no zip file.
  Bundle(std::string bytes, uint32_t crc);
  ~Bundle();

  // Nothing for a file that is missing or damaged.
  std::optional<std::string> Read(const std::string& path) const;

 private:
  struct Archive;
  std::unique_ptr<Archive> archive;
};

struct BundleOptions {
  uint32_t crc = 0;
  // Up to 32 hexadecimal digits. Only a bundle that has one is cached.
  std::string hash;
  // For these two, 0 or less leaves the default. The time-out is in seconds.
  int timeout = 0;
  int redirectLimit = 0;
  // For the provider: a BundleRequest makes one attempt.
  int retryCount = 0;
};

// Where a downloaded bundle is kept; nothing without a usable hash or a data folder.
std::optional<std::filesystem::path> CachedBundlePath(std::string_view hash);

// It ends in a later frame. Keep it until then: dropping it calls it off.
class BundleRequest final : public Tracked {
 public:
  using Done = Callback<>;

  static Shared<BundleRequest> FromFile(std::filesystem::path file, uint32_t crc, Done onDone);
  // Served by the cache when that holds the hash.
  static Shared<BundleRequest> FromWeb(std::string url, const BundleOptions& options, Done onDone);

  BundleRequest(std::string url, Done onDone) : url(std::move(url)), onDone(std::move(onDone)) {}
  ~BundleRequest();

  const std::string& Url() const { return url; }
  float Progress() const;
  // Once it has ended, exactly one of these is empty. A wrong CRC and an unreadable body are errors too.
  const std::string& ErrorText() const { return error; }
  const Shared<Bundle>& GetBundle() const { return bundle; }

 private:
  void Download(const BundleOptions& options);
  void Take(std::optional<std::string> bytes, uint32_t crc);
  void FinishNextFrame();

  std::string url;
  Done onDone;
  std::shared_ptr<platform::HttpTransfer> transfer;
  Shared<Bundle> bundle;
  std::string error;
};

}  // namespace tilehaven::engine
