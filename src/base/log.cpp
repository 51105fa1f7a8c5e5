#include "base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <atomic>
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
    output->sinks().push_back(
        std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), MAX_FILE_BYTES, OLD_FILES_KEPT));
  } catch (const spdlog::spdlog_ex& error) {
    output->warn("The log cannot be kept: {}", error.what());
  }
  output->set_pattern("%Y-%m-%d %H:%M:%S.%e %l: %v");
  output->set_level(spdlog::level::debug);
  output->flush_on(spdlog::level::debug);

  const std::lock_guard lock(TheState().mutex);
  TheState().output = std::move(output);
}

void Write(Level level, std::string_view text) {
  State& state = TheState();
  if (level < state.level) return;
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
