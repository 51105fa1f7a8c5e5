/*
 * Answers for a Linux desktop from the system itself: firmware files, environment variables, the
 * locale and the list of network interfaces. The constructor gathers the facts about the device
 * once, so a locale changed later shows only in the next run. Saving does its work within the call
 * and only the answer goes through the dispatcher. A shared text becomes a mail address for the
 * base class's `OpenUrl`, which checks it and calls back into `Launch` to start the opener.
 */
#include "platform/desktop_device.h"

#include <ifaddrs.h>
#include <langinfo.h>
#include <locale.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "platform/dispatcher.h"
#include "platform/files.h"
#include "platform/net/net_address.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/version.h"

namespace tilehaven::platform {
namespace {

namespace fs = std::filesystem;

std::string TrimmedContents(const fs::path& file) { return std::string(Trim(ReadFile(file).value_or(""))); }

// In a file of its own, so that a guest's account outlives corrupt or cleared preferences.
std::string KeptDeviceId(const fs::path& file, Random& random) {
  // A missing file gives an error and the largest possible size, not 0, so nothing is removed
  // then.
  std::error_code error;
  // An empty file is what a kill during the first start leaves.
  if (fs::file_size(file, error) == 0) fs::remove(file, error);
  // The result is not looked at: an id that is already there makes this fail and stays as it is,
  // and the read below decides.
  CreateFile(file, random.Guid() + "\n");
  std::string id = TrimmedContents(file);
  if (id.empty()) throw Error(Format("Cannot keep the device id in {0}", file.string()));
  return id;
}

std::string Model() {
  const fs::path firmware = "/sys/class/dmi/id";
  const std::string name = TrimmedContents(firmware / "sys_vendor") + " " + TrimmedContents(firmware / "product_name");
  // Either firmware file may be missing and then reads as empty, so the space between the two is
  // trimmed off. With neither, the system's name serves, such as "Linux x86_64".
  if (!IsBlank(name)) return std::string(Trim(name));
  utsname system{};
  uname(&system);
  return Format("{0} {1}", system.sysname, system.machine);
}

// From a locale name such as "en_MY.UTF-8".
std::string Region() {
  // The first variable that is set decides, even if it names no region: with LC_ALL=C the answer
  // is `NO_REGION`, whatever LANG says. "en_MY.UTF-8" is cut to "en_MY", split in two and gives
  // "MY".
  for (const char* variable : {"LC_ALL", "LC_ADDRESS", "LANG"}) {
    const std::string locale = EnvironmentVariable(variable);
    if (locale.empty()) continue;
    const std::vector<std::string> names = Split(locale.substr(0, locale.find_first_of(".@")), '_');
    if (names.size() == 2 && names[1].size() == 2) return ToUpper(names[1]);
    break;
  }
  return std::string(DeviceInfo::NO_REGION);
}

// From the time format of the user's locale, read without touching the process's own locale.
std::string ShortTimePattern() {
  const locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (!locale) return "HH:mm";
  const std::string_view format = nl_langinfo_l(T_FMT, locale);
  const bool twelveHours =
      Contains(format, "%I") || Contains(format, "%l") || Contains(format, "%r") || Contains(format, "%p");
  // Not earlier, since `format` points into the locale's own data.
  freelocale(locale);
  return twelveHours ? "h:mm tt" : "HH:mm";
}

// An address that cannot be parsed counts as local, so that `IsNetworkReachable` says yes and the
// request is tried.
bool IsRemote(std::string_view url) {
  const std::optional<NetAddress> address = NetAddress::ParseHttp(url);
  return address && address->host != "localhost" && address->host != "::1" && !address->host.starts_with("127.");
}

// One name in a folder, whatever the caller passed.
std::string SafeName(std::string_view name) {
  // The underscore in front also rules out "", "." and "..", which name no file: "../a" becomes
  // ".._a" and then "_.._a".
  std::string safe(name);
  std::ranges::replace_if(safe, [](char c) { return c == '/' || c == '\0'; }, '_');
  return safe.empty() || safe.starts_with('.') ? "_" + safe : safe;
}

bool SaveUnderFreeName(const fs::path& folder, const ImageFile& image) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const fs::path name = SafeName(image.name);
  const std::string_view bytes(reinterpret_cast<const char*>(image.bytes.data()), image.bytes.size());
  // Creating is itself the test for a free name, so no other program can take the name between a
  // check and the write. If "cat.png" is taken, "cat (2).png" is next. Any result but `Exists`
  // ends the loop, so a folder that could not be made ends in false.
  CreateResult result = CreateFile(folder / name, bytes);
  for (int number = 2; result == CreateResult::Exists; ++number) {
    result =
        CreateFile(folder / Format("{0} ({1}){2}", name.stem().string(), number, name.extension().string()), bytes);
  }
  return result == CreateResult::Created;
}

}  // namespace

// `random` is used only here, for a first id, and is not kept. Without an HTTP address in the
// settings, the address of the server list tells whether the server is remote.
DesktopDevice::DesktopDevice(const Settings& settings, Random& random, std::shared_ptr<Dispatcher> dispatcher)
    : info{.uniqueId = KeptDeviceId(settings.dataDir / "device-id", random),
           .model = Model(),
           .region = Region(),
           .shortTimePattern = ShortTimePattern(),
           .platformName = "Linux",
           .installerName = "",
           .productName = PRODUCT_NAME,
           .packageId = PACKAGE_ID,
           .appVersion = AppVersion(),
           .debugBuild = settings.debug},
      galleryDir(settings.galleryDir),
      serverIsRemote(IsRemote(settings.httpUrl.empty() ? settings.serverListUrl : settings.httpUrl)),
      dispatcher(std::move(dispatcher)) {}

bool DesktopDevice::IsNetworkReachable() const {
  // A server on this computer needs no network. When in doubt, let the request itself find out.
  ifaddrs* links = nullptr;
  if (!serverIsRemote || getifaddrs(&links) != 0) return true;
  bool reachable = false;
  for (const ifaddrs* link = links; link; link = link->ifa_next) {
    const bool hasAddress =
        link->ifa_addr && (link->ifa_addr->sa_family == AF_INET || link->ifa_addr->sa_family == AF_INET6);
    // One running interface with an IPv4 or IPv6 address is enough. That shows a link, not that
    // the server answers.
    if (hasAddress && (link->ifa_flags & IFF_RUNNING) && !(link->ifa_flags & IFF_LOOPBACK)) reachable = true;
  }
  freeifaddrs(links);
  return reachable;
}

void DesktopDevice::SaveToGallery(std::string_view album, ImageFile image, SaveCallback done) {
  const fs::path folder = galleryDir / SafeName(album);
  const bool saved = SaveUnderFreeName(folder, image);
  if (!saved) log::Warning("Device: cannot save {0} in {1}", image.name, folder.string());
  // The callback is moved into the task together with the result, so it needs nothing of the
  // caller's by the time it runs.
  if (done) dispatcher->Post(std::bind_front(std::move(done), saved));
}

void DesktopDevice::ShareText(std::string_view, std::string_view subject, std::string_view body) {
  // Encoded, because a '&' or '#' in the text would otherwise end its field when `OpenUrl` takes
  // the address apart.
  OpenUrl(Format("mailto:?subject={0}&body={1}", PercentEncode(subject), PercentEncode(body)));
}

void DesktopDevice::ShareImages(std::string_view, std::vector<ImageFile>, ShareCallback done) {
  // Still answers, so that a caller who waits for the callback is not left waiting.
  if (done) dispatcher->Post(std::bind_front(std::move(done), false, std::nullopt));
}

// True means that the opener was started, not that a page was shown. `waitpid` gives 0 only for an
// opener that still runs; one that has ended, or is no longer ours to wait for, leaves the list.
bool DesktopDevice::Launch(const std::string& url) {
  // An opener may run for as long as the browser does, so those that have ended are collected here.
  std::erase_if(openers, [](pid_t opener) { return waitpid(opener, nullptr, WNOHANG) != 0; });

  std::string program = "xdg-open";
  std::string argument = url;
  char* const arguments[] = {program.data(), argument.data(), nullptr};
  // The browser must not hold our sockets open.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t opener = 0;
  const int error = posix_spawnp(&opener, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The spawn call returns its error and need not set `errno`.
  if (error != 0) {
    log::Warning("Device: cannot run {0}: {1}", program, std::generic_category().message(error));
    return false;
  }
  // Without this entry nothing would wait for the opener, and it would stay a zombie after its
  // end.
  openers.push_back(opener);
  return true;
}

}  // namespace tilehaven::platform
