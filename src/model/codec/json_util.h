// Values to JSON and back, and the compressed text form in which records travel: JSON, deflated, as quoted Base64.
// It takes whatever a field can be (see base/fields.h), and any thread may call it.
//
//   std::string text = JsonUtil::ToJson(*player);
//   Shared<Player> copy = JsonUtil::FromJson<Player>(text);           // Empty for "null".
//   auto counts = JsonUtil::FromJson<OrderedMap<int, int>>(cached);   // Other types come by value.
//
// Malformed text and a value that does not fit its field throw FormatError. A stream that does not inflate is logged
// and gives nothing.
#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/fields.h"
#include "model/codec/bytes.h"
#include "model/model.h"

namespace tilehaven::model {

template <class T>
using Decoded = std::conditional_t<std::derived_from<T, Model>, Shared<T>, T>;

class JsonUtil {
 public:
  // Exact and compact. A record is written as the class that it really is, with its type tag first.
  template <class T>
  static std::string ToJson(const T& value) {
    return Write(value, Secrets::Keep);
  }
  static std::string ToJson(const Bytes& bytes);
  // The same, but a record inside it for which `known` gives a text, by the class that its field declares and its
  // address, is written as that text, which must be what this would write there.
  using KnownJson = std::function<const std::string*(const ClassInfo& type, const void* record)>;
  static std::string ToJson(const Model& record, const KnownJson& known);
  // The same with credentials masked: the only form that may go to a log.
  template <class T>
  static std::string ToLogJson(const T& value) {
    return Write(value, Secrets::Mask);
  }

  // The type tag of a record may choose a class derived from T; one that names any other known class throws.
  template <class T>
  static Decoded<T> FromJson(std::string_view json) {
    if constexpr (std::derived_from<T, Model>) {
      return std::static_pointer_cast<T>(FromJson(json, T::Class()).Pointer());
    } else {
      T value{};
      Read(json, TYPE_OF<T>, &value);
      return value;
    }
  }
  static Shared<Model> FromJson(std::string_view json, const ClassInfo& type);

  // For files written by hand: dates are ISO 8601 texts, and type tags choose nothing.
  template <class T>
  static Decoded<T> FromJsonFile(const std::filesystem::path& file) {
    Decoded<T> value{};
    ReadFile(file, TYPE_OF<Decoded<T>>, &value);
    return value;
  }

  template <class T>
  static Decoded<T> CloneObject(const T& value) {
    return FromJson<T>(ToJson(value));
  }
  template <std::derived_from<Model> T>
  static Shared<T> CloneObject(const Shared<T>& record) {
    return FromJson<T>(ToJson(record));
  }

  template <class T>
  static std::optional<Bytes> CompressJson(const T& value) {
    return Deflate(ToJson(value));
  }
  // The compressed text form, its two quotes included.
  template <class T>
  static std::optional<std::string> CompressJsonAsString(const T& value) {
    return DeflateAsString(ToJson(value));
  }

  // From a zlib stream or from the compressed text form. An absent text and the text "null" give nothing.
  template <class T>
  static Decoded<T> DecompressJson(const Bytes& stream) {
    return FromInflated<T>(Inflate(stream));
  }
  template <class T>
  static Decoded<T> DecompressJson(std::optional<std::string_view> data) {
    return FromInflated<T>(data ? Inflate(*data) : std::nullopt);
  }

 private:
  enum class Secrets { Keep, Mask };

  template <class T>
  static std::string Write(const T& value, Secrets secrets) {
    if constexpr (std::derived_from<T, Model>) {
      return WriteRecord(&value, secrets);
    } else if constexpr (std::convertible_to<T, Shared<const Model>>) {
      return WriteRecord(Shared<const Model>(value).Get(), secrets);
    } else {
      return WriteValue(TYPE_OF<T>, &value, secrets);
    }
  }

  template <class T>
  static Decoded<T> FromInflated(const std::optional<std::string>& json) {
    if constexpr (std::derived_from<T, Model>) {
      return json ? std::static_pointer_cast<T>(FromInflatedJson(*json, T::Class()).Pointer()) : Decoded<T>{};
    } else {
      return json ? FromJson<T>(*json) : Decoded<T>{};
    }
  }
  // An inflated text has room after it, in which the reader may look without copying it.
  static Shared<Model> FromInflatedJson(const std::string& json, const ClassInfo& type);

  static std::string WriteRecord(const Model* record, Secrets secrets);
  static std::string WriteValue(const Type& type, const void* value, Secrets secrets);
  static void Read(std::string_view json, const Type& type, void* value);
  static void ReadFile(const std::filesystem::path& file, const Type& type, void* value);
  static std::optional<Bytes> Deflate(std::string_view json);
  static std::optional<std::string> DeflateAsString(std::string_view json);
  static std::optional<std::string> Inflate(const Bytes& stream);
  static std::optional<std::string> Inflate(std::string_view data);
};

}  // namespace tilehaven::model
