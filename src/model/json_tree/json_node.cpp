/*
 * Changes, compares and writes the nodes of a tree. Writing starts in ToText; Serialize puts down
 * either a placeholder or the node's own Write, and the containers' Write uses WriteItems to call
 * Serialize on their children one level deeper. Both containers check positions with HasIndex
 * before they touch their storage.
 */
#include "model/json_tree/json_node.h"

#include <algorithm>
#include <exception>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "model/json_tree/object_pool.h"
#include "model/json_tree/tokenizer.h"
#include "platform/random.h"

namespace tilehaven::model::NimbraJSON {
namespace {

using Node = JSONNode::Node;

bool HasIndex(const JSONNode& node, int index) { return index >= 0 && index < node.Count(); }

void WriteQuoted(std::string& sb, std::string_view text) { sb += '"' + Tokenizer::Escape(text) + '"'; }

// The two characters of brackets open and close the list. Unless compact, the items of a level 0
// container are indented by 4 spaces and its closing bracket by none; an empty one stays {} or [].
void WriteItems(std::string& sb, std::string_view brackets, const auto& items, int level, bool compact, auto write) {
  const auto startLine = [&](int depth) {
    // The clamp keeps a negative depth from turning into a huge size_t.
    if (!compact) sb.append("\n").append(4 * static_cast<size_t>(std::max(depth, 0)), ' ');
  };
  sb += brackets.front();
  for (auto item = items.begin(); item != items.end(); ++item) {
    if (item != items.begin()) sb += ',';
    startLine(level + 1);
    write(*item);
  }
  if (!items.empty()) startLine(level);
  sb += brackets.back();
}

}  // namespace

Shared<JSONArray> JSONNode::AsArray() { return Node(shared_from_this()).As<JSONArray>(); }

Shared<JSONClass> JSONNode::AsObject() { return Node(shared_from_this()).As<JSONClass>(); }

void JSONNode::Serialize(std::string& sb, int level, int maxLevel, bool compact) const {
  // A negative maxLevel means no limit. With maxLevel 1, {"a":[1]} is written compactly as
  // {"a":JSONArray}, which JSON::Parse cannot read back.
  if (maxLevel >= 0 && level >= maxLevel) {
    sb += Placeholder();
  } else {
    Write(sb, level, maxLevel, compact);
  }
}

std::string JSONNode::ToText(int maxLevel, bool compact) const {
  using Builders = Utilities::ObjectPool<std::string>;
  std::shared_ptr<std::string> builder = Builders::Spawn();
  builder->clear();
  Serialize(*builder, 0, maxLevel, compact);
  // Copied, not moved, so that the buffer returns to the pool with its capacity.
  std::string text = *builder;
  Builders::Despawn(std::move(builder));
  return text;
}

void JSONClass::Add(std::string_view key, Node item) {
  try {
    // Checked first because the assignment would replace the old item, as Set does. Thrown inside
    // the try, so that the outer error names the key and carries the reason nested.
    if (members.Contains(key)) throw Error("the map already has this key");
    members[key] = std::move(item);
  } catch (const Error&) {
    std::throw_with_nested(Error(Format("Exception while trying to add {0} to JSONClass. ", key)));
  }
}

void JSONClass::Add(Node item) { Add(Use<platform::Random>().Guid(), std::move(item)); }

Node JSONClass::Remove(std::string_view key) {
  Node removed = Get(key);
  members.Remove(key);
  return removed;
}

Node JSONClass::Remove(int index) { return HasIndex(*this, index) ? Remove(members.begin()[index].first) : nullptr; }

Node JSONClass::Remove(Node item) {
  const auto member = std::ranges::find(members, item, &std::pair<std::string, Node>::second);
  // Without a match this is Count(), for which Remove(int) gives nullptr.
  return Remove(static_cast<int>(member - members.begin()));
}

Node JSONClass::At(int index) const { return HasIndex(*this, index) ? members.begin()[index].second : nullptr; }

void JSONClass::SetAt(int index, Node item) {
  if (HasIndex(*this, index)) members.begin()[index].second = std::move(item);
}

void JSONClass::Write(std::string& sb, int level, int maxLevel, bool compact) const {
  WriteItems(sb, "{}", members, level, compact, [&](const auto& member) {
    WriteQuoted(sb, member.first);
    sb += compact ? ":" : ": ";
    member.second->Serialize(sb, level + 1, maxLevel, compact);
  });
}

Node JSONArray::Remove(std::string_view) { return MakeShared<JSONNull>(); }

Node JSONArray::Remove(int index) {
  // Held before the erase, which drops the array's own handle and moves later elements down.
  Node removed = At(index);
  if (HasIndex(*this, index)) elements.erase(elements.begin() + index);
  return removed;
}

// Values match by content, so a newly made JSONString "a" removes the first "a" in the array; a
// container must be the very same node. A null item is compared by handle, as Equals needs two
// nodes.
Node JSONArray::Remove(Node item) {
  const auto found = std::ranges::find_if(
      elements, [&](const Node& element) { return element && item ? element->Equals(*item) : element == item; });
  if (found != elements.end()) elements.erase(found);
  return item;
}

Node JSONArray::At(int index) const { return HasIndex(*this, index) ? elements[index] : nullptr; }

void JSONArray::SetAt(int index, Node item) {
  if (HasIndex(*this, index)) elements[index] = std::move(item);
}

void JSONArray::Write(std::string& sb, int level, int maxLevel, bool compact) const {
  WriteItems(sb, "[]", elements, level, compact,
             [&](const Node& element) { element->Serialize(sb, level + 1, maxLevel, compact); });
}

bool JSONData::Equals(const JSONNode& other) const {
  // The kind must agree too: the string "true" and the boolean true share a Value() but are not
  // equal.
  return typeid(*this) == typeid(other) && Value() == other.Value();
}

int JSONString::AsInt() const { return ParseInt(aString).value_or(0); }

float JSONString::AsFloat() const { return ParseFloat(aString).value_or(0); }

// Text that ParseBool cannot read is true unless it is empty.
bool JSONString::AsBool() const { return ParseBool(aString).value_or(!aString.empty()); }

void JSONString::Write(std::string& sb, int, int, bool) const { WriteQuoted(sb, aString); }

// Each constructor sets one field and leaves the other 0, so the non-zero field holds the number.
std::string JSONNumber::Value() const { return aFloat != 0 ? FormatNumber(aFloat) : FormatNumber(aInt); }

int JSONNumber::AsInt() const { return aInt != 0 ? aInt : TruncateToInt(aFloat); }

bool JSONNumber::Equals(const JSONNode& other) const {
  const auto* number = dynamic_cast<const JSONNumber*>(&other);
  // Compares the fields, not the amounts: a parsed 1 sits in aFloat, so it equals JSONNumber(1.0f)
  // but not JSONNumber(1).
  return number && aInt == number->aInt && aFloat == number->aFloat;
}

}  // namespace tilehaven::model::NimbraJSON
