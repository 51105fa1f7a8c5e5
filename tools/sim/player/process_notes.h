// What a long run of many starts of the application tells about its process.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <iterator>
#include <string>
#include <tuple>

#include "base/format.h"

namespace tilehaven::sim {

// Names the start that was being played when the process dies, so that a crash among thousands can be repeated.
class CrashNote {
 public:
  explicit CrashNote(const std::string& arguments) {
    text = Format("crashed: {0}\n", arguments);
    const struct sigaction action = {{Write}};
    for (size_t i = 0; i < std::size(SIGNALS); ++i) sigaction(SIGNALS[i], &action, &earlier[i]);
  }
  ~CrashNote() { Restore(); }
  CrashNote(const CrashNote&) = delete;
  CrashNote& operator=(const CrashNote&) = delete;

 private:
  static constexpr int SIGNALS[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

  static void Restore() {
    for (size_t i = 0; i < std::size(SIGNALS); ++i) sigaction(SIGNALS[i], &earlier[i], nullptr);
  }
  static void Write(int signal) {
    std::ignore = write(STDERR_FILENO, text.data(), text.size());
    Restore();
    raise(signal);
  }

  static inline std::string text;
  static inline struct sigaction earlier[std::size(SIGNALS)];
};

inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace tilehaven::sim
