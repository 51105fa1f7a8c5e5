// The log, usable from any thread. With arguments the text is a format: log::Error("{0} failed: {1}", name, why).
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "base/format.h"

namespace tilehaven::log {

enum class Level { Debug, Info, Warning, Error };

// Lines below the level are dropped. It starts at Info.
void SetLevel(Level level);
// From now on lines also go to the file, and warnings and errors to the standard error stream.
void OpenFile(const std::filesystem::path& file);

void Write(Level level, std::string_view text);

template <class First, class... Rest>
void Write(Level level, std::string_view format, const First& first, const Rest&... rest) {
  Write(level, Format(format, first, rest...));
}

void Debug(std::string_view text, const auto&... arguments) { Write(Level::Debug, text, arguments...); }
void Info(std::string_view text, const auto&... arguments) { Write(Level::Info, text, arguments...); }
void Warning(std::string_view text, const auto&... arguments) { Write(Level::Warning, text, arguments...); }
void Error(std::string_view text, const auto&... arguments) { Write(Level::Error, text, arguments...); }

// Hears every line for as long as it lives, on the thread that wrote the line and never on two at once.
class Listener {
 public:
  explicit Listener(std::function<void(Level, std::string_view)> hear);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  void Hear(Level level, std::string_view text) const { hear(level, text); }

 private:
  std::function<void(Level, std::string_view)> hear;
};

}  // namespace tilehaven::log
