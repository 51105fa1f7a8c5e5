// Turns a key into the text of the current language. The texts come from localizers, which register themselves as they
// are loaded. There is no fallback to another language.
//
//   Localizable::Localize("common.ok");
//   Localizable::Localize("shop.left", {{"count", 3}}, "Sold out");
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/event.h"
#include "base/format.h"
#include "base/reflected.h"

namespace tilehaven::services {

class ILocalizer;

namespace detail {
// Read by every persistent label at every frame, so it is read without a call.
inline int64_t languageVersion = 0;
}  // namespace detail

// Replaces "{Key}" in a text.
struct Parameter {
  DECLARE_STRUCT(Parameter);

  Parameter() = default;
  Parameter(std::string key, const FormatArg& value) : Key(std::move(key)), Value(value.ToString()) {}

  std::string Key;
  std::string Value;
};

using ParameterList = std::vector<Parameter>;

class Localizable {
 public:
  static constexpr std::string_view ENGLISH = "loc_en";
  static constexpr std::string_view SIMPLIFIED_CHINESE = "loc_cn";
  static constexpr std::string_view TRADITIONAL_CHINESE = "loc_tw";

  // Empty until it is set.
  static const std::string& Language();
  // False, and nothing changes, for an empty id.
  static bool SetLanguage(std::string_view language);
  // Rises whenever the language may have changed, across runs too, so that a label that saw this number needs no
  // comparison of texts.
  static int64_t LanguageVersion() { return detail::languageVersion; }

  // A localizer never answers with an empty text, so without a default an empty result means that there is none. The
  // default is given back as it is, without parameters.
  static std::string Localize(std::string_view key, const ParameterList& parameters = {},
                              std::string_view defaultValue = {});
  static std::string Localize(std::string_view language, std::string_view key, const ParameterList& parameters,
                              std::string_view defaultValue);
  // The key itself where there is no text, for keys that the server or a record composes.
  static std::string LocalizeOrKey(std::string_view key) { return Localize(key, {}, key); }
  // One after the other, so a value may hold the pattern of a later parameter.
  static std::string ReplaceParameters(std::string value, const ParameterList& parameters);

  // Both tell whether they changed anything.
  static bool AddLocalizer(const Handle<ILocalizer>& localizer);
  static bool RemoveLocalizer(const Handle<ILocalizer>& localizer);

  // Loads the label's localizers for the rest of the run, and then raises one of the two events. It never raises them
  // inside the call, so a caller may subscribe afterwards.
  static void RegisterAllLocalizables(std::string_view label);
  static Event<>& OnAllLocalizablesLoaded();
  static Event<Error>& OnLocalizablesError();
};

}  // namespace tilehaven::services
