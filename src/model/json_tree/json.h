// Reads free-form JSON, such as translations and the shop's display data, into a tree.
//
//   Shared<JSONClass> root = JSON::Parse<JSONClass>(text);
//   float scale = JSONExtension::GetEntry(root, "scale", 1.0f);
//
// Content relies on what it forgives: trailing commas, leading zeros and text after the value. A repeated key fails.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "base/error.h"
#include "model/json_tree/json_node.h"

namespace tilehaven::model::NimbraJSON {

struct SymbolToken;

class JSONException : public FormatError {
 public:
  JSONException(const SymbolToken& token, std::string_view text);
};

// Nothing stays nothing; a node of another kind throws.
template <std::derived_from<JSONNode> T>
Shared<T> CastNode(const Shared<JSONNode>& node) {
  Shared<T> cast = node.As<T>();
  if (node && !cast) throw FormatError("Cannot cast the JSON node to the requested kind");
  return cast;
}

class JSON {
 public:
  // Containers that are nested deeper fail, and so does a text of more values, since outside replies are read too.
  static constexpr int MAX_DEPTH = 256;
  static constexpr size_t MAX_VALUES = 300'000;

  // Both give nothing for a text without a value. Only the second allows comments.
  template <std::derived_from<JSONNode> T>
  static Shared<T> Parse(std::string_view text) {
    return CastNode<T>(StartParse(text));
  }
  static Shared<JSONNode> Parse(std::string_view text) { return StartParse(StripComments(text)); }

  static std::string StripComments(std::string_view text);

 private:
  static Shared<JSONNode> StartParse(std::string_view text);
};

// Reading with a fallback for a node, member or element that is not there.
class JSONExtension {
 public:
  // T is int, float, bool or std::string; any other gives the fallback.
  template <class T>
  static T GetEntry(const Shared<JSONNode>& node, std::string_view key, T fallback = {}) {
    return ValueOf(node ? node->Get(key) : nullptr, std::move(fallback));
  }
  template <class T>
  static T GetIndex(const Shared<JSONNode>& node, int index, T fallback = {}) {
    return ValueOf(node ? node->At(index) : nullptr, std::move(fallback));
  }
  // A member of another kind throws.
  template <std::derived_from<JSONNode> T>
  static Shared<T> GetJson(const Shared<JSONNode>& node, std::string_view key, Shared<T> fallback = {}) {
    const Shared<T> member = CastNode<T>(node ? node->Get(key) : nullptr);
    return member ? member : fallback;
  }

 private:
  template <class T>
  static T ValueOf(const Shared<JSONNode>& node, T fallback) {
    if (!node) return fallback;
    if constexpr (std::same_as<T, int>) return node->AsInt();
    if constexpr (std::same_as<T, float>) return node->AsFloat();
    if constexpr (std::same_as<T, bool>) return node->AsBool();
    if constexpr (std::same_as<T, std::string>) return node->Value();
    return fallback;
  }
};

}  // namespace tilehaven::model::NimbraJSON
