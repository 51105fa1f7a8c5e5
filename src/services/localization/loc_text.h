// Components that keep a label in the current language without any screen code. Those for fonts are in loc_fonts.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "services/localization/localizable.h"

namespace tilehaven::services {

// A persistent one follows every change; any other localizes once and then removes itself.
class LocalizingComponent : public engine::Component {
  DECLARE_CLASS(LocalizingComponent, engine::Component);

  // It acts only when the language, or what it watches besides, has changed.
  virtual void DoLocalize() = 0;
  bool ShouldDestroy() const { return !Persistent && (!Retry || HasResult()) && IsCompleted(); }

  bool Persistent = true;
  // Keeps one that is not persistent attached while its result is missing.
  bool Retry = true;
  ParameterList Parameters;

  ~LocalizingComponent() override;
  // The language may have changed: every resting one looks again in its next frame.
  static void WakeResting();

 protected:
  void OnFirstRun() override;
  // Its watched text has changed.
  void Wake() { WakeHook(FRAME); }

  bool IsUpToDate(const std::string& watched) const {
    return (languageVersion == Localizable::LanguageVersion() || LanguageIsSeen()) && applied &&
           SameText(*applied, watched);
  }
  // Remembers the current language and the given text, and tells whether either is new.
  bool NoteChange(const std::string& watched);
  bool WasApplied() const { return applied.has_value(); }

 private:
  // The one text that DoLocalize watches besides the language, where nothing else can make it act, so that a frame
  // that changed neither need not call it.
  virtual const std::string* Watched() const { return nullptr; }
  virtual bool HasResult() const = 0;
  virtual bool IsCompleted() const { return true; }
  void OnFrame() final;
  // The language is the one seen, though it was set since.
  bool LanguageIsSeen() const;
  // Equality, with a key of 8 to 32 bytes compared in words in place: every label compares its key at every frame.
  static bool SameText(std::string_view a, std::string_view b) {
    const size_t size = a.size();
    if (size != b.size()) return false;
    if (size < 8 || size > 32) return a == b;
    const auto word = [](const char* at) {
      uint64_t value = 0;
      std::memcpy(&value, at, sizeof value);
      return value;
    };
    const auto differs = [&](size_t at) { return word(a.data() + at) ^ word(b.data() + at); };
    // The first and the last eight bytes, and for a longer key the next and the eight before the last.
    uint64_t difference = differs(0) | differs(size - 8);
    if (size > 16) difference |= differs(8) | differs(size - 16);
    return difference == 0;
  }

  static constexpr size_t NOT_RESTING = SIZE_MAX;

  std::string language;
  mutable int64_t languageVersion = -1;
  std::optional<std::string> applied;
  // Its place among those that have rested, which a language set since wakes.
  size_t restingAt = NOT_RESTING;
};

class Loc_Text final : public LocalizingComponent {
  DECLARE_CLASS(Loc_Text, LocalizingComponent);

  void DoLocalize() override;

  const std::string& LocalizeKey() const { return localizeKey; }
  // A persistent one rests while neither the language nor its key changes, so the key changes through here.
  void SetLocalizeKey(std::string key) {
    localizeKey = std::move(key);
    Wake();
  }

  std::string DefaultValue;

 private:
  void OnFirstRun() override;
  const std::string* Watched() const override { return &localizeKey; }
  bool HasResult() const override { return !localized.empty(); }

  std::string localizeKey;
  std::string localized;
};

}  // namespace tilehaven::services
