// The data assets that hold texts. Each serves one language, and is known to Localizable while it is loaded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "engine/content/text_asset.h"
#include "services/localization/localizable.h"

namespace tilehaven::services {

class ILocalizer : public engine::Asset {
  DECLARE_CLASS(ILocalizer, engine::Asset);

  const std::string& Language() const { return language; }
  virtual bool CanLocalize(std::string_view key) const = 0;
  // Empty when it has no text for the key.
  virtual std::string Localize(std::string_view key, const ParameterList& parameters) = 0;
  // Of two that know a key, the higher answers.
  int Priority() const { return priority; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  std::string language;
  int priority = 0;
  bool verbose = false;
};

// One that answers from a table, which it fills when it is enabled.
class TableLocalizer : public ILocalizer {
  DECLARE_CLASS(TableLocalizer, ILocalizer);
  using Table = OrderedMap<std::string, std::string>;

  bool CanLocalize(std::string_view key) const final;
  std::string Localize(std::string_view key, const ParameterList& parameters) final;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // Throws when the source is unusable, and the localizer then stays unregistered.
  virtual void SetupLookupDictionary() = 0;

  // Never changed once set, so that localizers of the same text can share it.
  Shared<const Table> dictionary;
};

// A flat JSON object of keys and texts, whose member "_lang" names the language.
class JsonLocalizer final : public TableLocalizer {
  DECLARE_CLASS(JsonLocalizer, TableLocalizer);

  Shared<engine::TextAsset> jsonTextFile;

 private:
  void SetupLookupDictionary() override;
};

struct LocalizeItem {
  DECLARE_STRUCT(LocalizeItem);

  std::string Key;
  std::string Value;
};

class ScriptLocalizer final : public TableLocalizer {
  DECLARE_CLASS(ScriptLocalizer, TableLocalizer);

  std::vector<LocalizeItem> Items;

 private:
  void SetupLookupDictionary() override;
};

// One long text.
class MultilineTextLocalizer final : public ILocalizer {
  DECLARE_CLASS(MultilineTextLocalizer, ILocalizer);

  bool CanLocalize(std::string_view key) const override { return !key.empty() && key == localizeKey; }
  std::string Localize(std::string_view key, const ParameterList& parameters) override;

 private:
  std::string localizeKey;
  std::string localizeContent;
};

// Answers its one key with another hint each time.
class LobbyQueueTips final : public ILocalizer {
  DECLARE_CLASS(LobbyQueueTips, ILocalizer);

  bool CanLocalize(std::string_view key) const override { return key == localizeKey; }
  std::string Localize(std::string_view, const ParameterList&) override { return GetRandomTip(); }
  std::string GetRandomTip();

 private:
  std::string localizeKey = "loc_queue_tips";
  std::vector<std::string> hints;
  int lastSelectedIndex = -1;
};

}  // namespace tilehaven::services
