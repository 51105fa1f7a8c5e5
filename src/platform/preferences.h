// Small values that survive a restart. A key holds one text or one integer; read as the other kind, it gives the
// fallback. A write is stored by the time it returns, so there is nothing to save. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tilehaven::platform {

class Preferences {
 public:
  using Value = std::variant<int, std::string>;

  virtual ~Preferences() = default;

  bool HasKey(std::string_view key) const { return Read(key).has_value(); }
  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int value) { Write(key, value); }
  void SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

 private:
  virtual std::optional<Value> Read(std::string_view key) const = 0;
  virtual void Write(std::string_view key, Value value) = 0;
};

}  // namespace tilehaven::platform
