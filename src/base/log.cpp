#include "base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace tilehaven::log {
namespace {

constexpr size_t MAX_FILE_BYTES = 4 << 20;
constexpr size_t OLD_FILES_KEPT = 1;

struct State {
  std::atomic<Level> level = Level::Info;
  std::recursive_mutex mutex;
  std::vector<const Listener*> listeners;
  std::unique_ptr<spdlog::logger> output;
};

// Never destroyed: other statics log while the process ends.
State& TheState() {
  static State* const state = new State;
  return *state;
}

// A text from a server or a file may hold a line break, which would forge a line of its own, or a terminal's
// escape. The C1 controls and the Unicode line breaks count too.
size_t ControlLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
  const unsigned char first = byte(at);
  if (first < 0x20 || first == 0x7F) return 1;
  if (first == 0xC2 && byte(at + 1) >= 0x80 && byte(at + 1) <= 0x9F) return 2;
  if (first == 0xE2 && byte(at + 1) == 0x80 && (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9)) return 3;
  return 0;
}

std::string Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size() + 8);
  for (size_t at = 0; at < text.size();) {
    const size_t length = ControlLength(text, at);
    const auto byte = static_cast<unsigned char>(text[at]);
    if (length == 0) {
      escaped += text[at++];
      continue;
    }
    if (byte == '\n') {
      escaped += "\\n";
    } else if (byte == '\r') {
      escaped += "\\r";
    } else if (byte == '\t') {
      escaped += "\\t";
    } else if (length == 1) {
      escaped += fmt::format("\\x{:02X}", byte);
    } else if (length == 2) {
      escaped += fmt::format("\\u{:04X}", static_cast<unsigned char>(text[at + 1]));
    } else {
      escaped += fmt::format("\\u{:04X}", 0x2000 + (static_cast<unsigned char>(text[at + 2]) & 0x3F));
    }
    at += length;
  }
  return escaped;
}

bool HasControl(std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    if (ControlLength(text, at) > 0) return true;
  }
  return false;
}

spdlog::level::level_enum OutputLevel(Level level) {
  constexpr spdlog::level::level_enum LEVELS[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                  spdlog::level::err};
  return LEVELS[static_cast<int>(level)];
}

}  // namespace

void SetLevel(Level level) { TheState().level = level; }

void OpenFile(const std::filesystem::path& file) {
  auto console = std::make_shared<spdlog::sinks::stderr_sink_st>();
  console->set_level(spdlog::level::warn);
  auto output = std::make_unique<spdlog::logger>("", console);
  try {
    // Private like the other files of the folder, also each new one after a rotation.
    spdlog::file_event_handlers privateFile;
    privateFile.after_open = [](const spdlog::filename_t&, std::FILE* stream) { fchmod(fileno(stream), 0600); };
    output->sinks().push_back(std::make_shared<spdlog::sinks::rotating_file_sink_st>(
        file.string(), MAX_FILE_BYTES, OLD_FILES_KEPT, false, privateFile));
  } catch (const spdlog::spdlog_ex& error) {
    output->warn("The log cannot be kept: {}", error.what());
  }
  output->set_pattern("%Y-%m-%d %H:%M:%S.%e %l: %v");
  output->set_level(spdlog::level::debug);
  output->flush_on(spdlog::level::debug);

  const std::lock_guard lock(TheState().mutex);
  TheState().output = std::move(output);
}

void Write(Level level, std::string_view raw) {
  State& state = TheState();
  if (level < state.level) return;
  const std::string escaped = HasControl(raw) ? Escape(raw) : std::string();
  const std::string_view text = escaped.empty() ? raw : escaped;
  const std::lock_guard lock(state.mutex);
  if (state.output) state.output->log(OutputLevel(level), text);
  for (size_t i = 0; i < state.listeners.size(); ++i) state.listeners[i]->Hear(level, text);
}

Listener::Listener(std::function<void(Level, std::string_view)> hear) : hear(std::move(hear)) {
  const std::lock_guard lock(TheState().mutex);
  TheState().listeners.push_back(this);
}

Listener::~Listener() {
  const std::lock_guard lock(TheState().mutex);
  std::erase(TheState().listeners, this);
}

}  // namespace tilehaven::log
