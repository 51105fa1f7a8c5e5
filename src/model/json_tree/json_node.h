// The nodes of a free-form JSON tree. An operation that does not suit a node's kind, a missing key and an index out of
// range do nothing and give nothing: an empty pointer, zero or false.
//
// Containers are shared and compare by identity. Values never change and compare by what they hold.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ordered_map.h"
#include "base/shared.h"

namespace tilehaven::model::NimbraJSON {

class JSONArray;
class JSONClass;

// Make one with MakeShared.
class JSONNode : public std::enable_shared_from_this<JSONNode> {
 public:
  using Node = Shared<JSONNode>;
  static constexpr int NO_DEPTH_LIMIT = -1;

  virtual ~JSONNode() = default;

  virtual void Add(std::string_view /*key*/, Node /*item*/) {}
  virtual void Add(Node /*item*/) {}
  virtual Node Remove(std::string_view /*key*/) { return nullptr; }
  virtual Node Remove(int /*index*/) { return nullptr; }
  virtual Node Remove(Node /*item*/) { return nullptr; }
  virtual Node At(int /*index*/) const { return nullptr; }
  virtual void SetAt(int /*index*/, Node /*item*/) {}
  virtual Node Get(std::string_view /*key*/) const { return nullptr; }
  virtual void Set(std::string_view /*key*/, Node /*item*/) {}

  virtual std::string Value() const { return {}; }
  virtual int Count() const { return 0; }
  virtual int AsInt() const { return 0; }
  virtual float AsFloat() const { return 0; }
  virtual bool AsBool() const { return Count() > 0; }
  Shared<JSONArray> AsArray();
  Shared<JSONClass> AsObject();
  virtual bool Equals(const JSONNode& other) const { return this == &other; }

  // From `maxLevel` on, containers are written as the name of their kind and values not at all.
  void Serialize(std::string& sb, int level, int maxLevel, bool compact) const;
  // Compact and whole.
  std::string Serialize() const { return ToText(NO_DEPTH_LIMIT, true); }
  // Indented, five levels deep.
  std::string ToString() const { return ToText(5, false); }

 private:
  virtual void Write(std::string& sb, int level, int maxLevel, bool compact) const = 0;
  virtual std::string_view Placeholder() const { return {}; }
  std::string ToText(int maxLevel, bool compact) const;
};

// An object. Its members stay in the order in which they were added.
class JSONClass final : public JSONNode {
 public:
  // Throws for a key that it has already.
  void Add(std::string_view key, Node item) override;
  // Under a new GUID.
  void Add(Node item) override;
  Node Remove(std::string_view key) override;
  Node Remove(int index) override;
  Node Remove(Node item) override;
  Node At(int index) const override;
  void SetAt(int index, Node item) override;
  Node Get(std::string_view key) const override { return members.ValueOr(key); }
  void Set(std::string_view key, Node item) override { members[key] = std::move(item); }
  int Count() const override { return static_cast<int>(members.size()); }

  std::vector<Node> GetEnumerator() const { return members.Values(); }
  std::vector<std::string> GetKeys() const { return members.Keys(); }
  OrderedMap<std::string, Node>& GetDictionary() { return members; }

 private:
  void Write(std::string& sb, int level, int maxLevel, bool compact) const override;
  std::string_view Placeholder() const override { return "JSONClass"; }

  OrderedMap<std::string, Node> members;
};

class JSONArray final : public JSONNode {
 public:
  void Add(std::string_view, Node item) override { Add(std::move(item)); }
  void Add(Node item) override { elements.push_back(std::move(item)); }
  // Removes nothing and gives a JSONNull.
  Node Remove(std::string_view key) override;
  Node Remove(int index) override;
  // Removes the first element that equals the item, and gives the item.
  Node Remove(Node item) override;
  Node At(int index) const override;
  void SetAt(int index, Node item) override;
  int Count() const override { return static_cast<int>(elements.size()); }

  std::vector<Node> GetEnumerator() const { return elements; }

 private:
  void Write(std::string& sb, int level, int maxLevel, bool compact) const override;
  std::string_view Placeholder() const override { return "JSONArray"; }

  std::vector<Node> elements;
};

// The four kinds of value.
class JSONData : public JSONNode {
 public:
  bool Equals(const JSONNode& other) const override;

 private:
  void Write(std::string& sb, int, int, bool) const override { sb += Value(); }
};

class JSONString final : public JSONData {
 public:
  explicit JSONString(std::string text) : aString(std::move(text)) {}

  std::string Value() const override { return aString; }
  int AsInt() const override;
  float AsFloat() const override;
  // Any text but "false" and the empty one is true.
  bool AsBool() const override;

  const std::string aString;

 private:
  void Write(std::string& sb, int level, int maxLevel, bool compact) const override;
};

// Every number that was parsed is held in single precision.
class JSONNumber final : public JSONData {
 public:
  explicit JSONNumber(int value) : aInt(value) {}
  explicit JSONNumber(float value) : aFloat(value) {}

  std::string Value() const override;
  int AsInt() const override;
  float AsFloat() const override { return aFloat != 0 ? aFloat : static_cast<float>(aInt); }
  bool AsBool() const override { return aInt != 0 || aFloat != 0; }
  bool Equals(const JSONNode& other) const override;

  const int aInt = 0;
  const float aFloat = 0;
};

class JSONBoolean final : public JSONData {
 public:
  explicit JSONBoolean(bool value) : aBool(value) {}

  std::string Value() const override { return aBool ? "true" : "false"; }
  int AsInt() const override { return aBool; }
  float AsFloat() const override { return aBool; }
  bool AsBool() const override { return aBool; }

  const bool aBool;
};

class JSONNull final : public JSONData {
 public:
  std::string Value() const override { return "null"; }

 private:
  // By itself it is the empty document.
  void Write(std::string& sb, int level, int, bool) const override {
    if (level > 0) sb += Value();
  }
};

}  // namespace tilehaven::model::NimbraJSON
