#include "platform/sqlite_preferences.h"

#include <sqlite3.h>

#include <initializer_list>
#include <map>

#include "base/error.h"
#include "base/log.h"
#include "platform/files.h"

namespace tilehaven::platform {
namespace {

namespace fs = std::filesystem;

using Value = Preferences::Value;
using Values = std::map<std::string, Value, std::less<>>;

// How long a write waits for a second client that uses the same data folder.
constexpr int BUSY_MILLISECONDS = 2000;

class CorruptDatabase : public Error {
 public:
  using Error::Error;
};

// One connection to the file. Every failure throws.
class Database {
 public:
  explicit Database(const fs::path& file) {
    // SQLite would let everyone read a file that it makes; its side files take the rights of this one.
    CreateFile(file, "");
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    connection.reset(opened);
    Check(status);
    sqlite3_busy_timeout(opened, BUSY_MILLISECONDS);
    // With a write-ahead log a commit survives a kill without waiting for the disk, so no frame is held up.
    Run("PRAGMA journal_mode = WAL");
    Run("PRAGMA synchronous = NORMAL");
    const Statement check = Prepare("PRAGMA integrity_check(1)");
    if (!Step(check) || Text(check, 0) != "ok") throw CorruptDatabase("it fails its integrity check");
    Run("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID");
  }

  Values ReadAll() {
    Values values;
    for (const Statement rows = Prepare("SELECT key, value FROM preferences"); Step(rows);) {
      const bool isInteger = sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER;
      values[Text(rows, 0)] = isInteger ? Value(sqlite3_column_int(rows.get(), 1)) : Value(Text(rows, 1));
    }
    return values;
  }

  void Run(const char* sql, std::initializer_list<Value> parameters = {}) {
    const Statement statement = Prepare(sql);
    int index = 0;
    for (const Value& parameter : parameters) {
      const auto* text = std::get_if<std::string>(&parameter);
      Check(text ? sqlite3_bind_text64(statement.get(), ++index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8)
                 : sqlite3_bind_int(statement.get(), ++index, std::get<int>(parameter)));
    }
    while (Step(statement)) {
    }
  }

 private:
  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

  static std::string Text(const Statement& row, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row.get(), column));
    return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(row.get(), column))) : "";
  }

  Statement Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr));
    return {statement, sqlite3_finalize};
  }

  bool Step(const Statement& statement) {
    const int status = sqlite3_step(statement.get());
    if (status != SQLITE_ROW && status != SQLITE_DONE) Check(status);
    return status == SQLITE_ROW;
  }

  void Check(int status) {
    if (status == SQLITE_OK) return;
    const std::string reason = sqlite3_errmsg(connection.get());
    // Our statements are sound, so a plain error means that the file's format or table is not ours.
    if (status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR) throw CorruptDatabase(reason);
    throw Error(reason);
  }

  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection{nullptr, sqlite3_close};
};

// The side files go too: the new file must not take over the old one's log.
fs::path SetAside(const fs::path& file) {
  std::string aside = file.string() + ".corrupt";
  for (int number = 2; fs::exists(aside); ++number) aside = Format("{0}.corrupt{1}", file.string(), number);
  for (const char* ending : {"-wal", "-shm", "-journal", ""}) {
    if (fs::exists(file.string() + ending)) fs::rename(file.string() + ending, aside + ending);
  }
  return aside;
}

// Reads come from memory, since some screens ask every frame.
class SqlitePreferences final : public Preferences {
 public:
  explicit SqlitePreferences(const fs::path& file) {
    try {
      LoadOrStartAnew(file);
    } catch (const std::exception& error) {
      log::Error("Preferences: cannot use {0}, so nothing will be kept: {1}", file.string(), error.what());
    }
  }

  void DeleteKey(std::string_view key) override {
    if (values.erase(std::string(key)) > 0) Store("DELETE FROM preferences WHERE key = ?", {std::string(key)});
  }

  void DeleteAll() override {
    values.clear();
    Store("DELETE FROM preferences", {});
  }

 private:
  std::optional<Value> Read(std::string_view key) const override {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }

  void Write(std::string_view key, Value value) override {
    Store("INSERT OR REPLACE INTO preferences VALUES (?, ?)", {std::string(key), value});
    values[std::string(key)] = std::move(value);
  }

  void LoadOrStartAnew(const fs::path& file) {
    try {
      Load(file);
    } catch (const CorruptDatabase& error) {
      log::Warning("Preferences: the file is corrupt ({0}) and was set aside as {1}", error.what(),
                   SetAside(file).string());
      Load(file);
    }
  }

  void Load(const fs::path& file) {
    Database opened(file);
    values = opened.ReadAll();
    database = std::move(opened);
  }

  void Store(const char* sql, std::initializer_list<Value> parameters) {
    try {
      if (database) database->Run(sql, parameters);
    } catch (const Error& error) {
      log::Error("Preferences: a change could not be stored: {0}", error.what());
    }
  }

  std::optional<Database> database;
  Values values;
};

}  // namespace

std::shared_ptr<Preferences> OpenPreferences(const fs::path& file) { return std::make_shared<SqlitePreferences>(file); }

}  // namespace tilehaven::platform
