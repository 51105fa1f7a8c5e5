/*
 * Makes small, seeded changes to outgoing JSON messages, such as a later or slightly different
 * server might send. Configure() takes the kinds and the seed and settles the clock's offset once.
 * Vary() then draws whether to touch a message and with which kind, parses the text into a tree of
 * Nodes, and lets a Finder walk it beside the client's own types to collect the Spots where that
 * kind fits. One Spot is drawn, changed in place, and the tree written back. Spots point into the
 * tree, so its lists must keep still between the walk and the change.
 */
#include "standin/link/variation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include "base/error.h"
#include "base/format.h"
#include "base/log.h"
#include "model/codec/codec_util.h"
#include "model/config/game_config.h"
#include "model/match/match.h"
#include "model/match/table.h"
#include "model/player/player.h"

namespace tilehaven::standin {
namespace {

using model::CodecUtil;

// Parsing, naming and the word "all" work from this table. NameOf() reads the entry it finds
// without a check, so each kind needs one.
constexpr std::pair<VariationKind, std::string_view> KIND_NAMES[] = {
    {VariationKind::Drop, "drop"},           {VariationKind::Section, "section"}, {VariationKind::Empty, "empty"},
    {VariationKind::NullItem, "nullitem"},   {VariationKind::Enum, "enum"},       {VariationKind::EnumAdd, "enumadd"},
    {VariationKind::NumText, "numtext"},     {VariationKind::Unknown, "unknown"}, {VariationKind::Reorder, "reorder"},
    {VariationKind::DateColon, "datecolon"}, {VariationKind::Clock, "clock"}};

// A name that a later server could add, or rename a known one to.
constexpr std::string_view LATER = "_LATER";
constexpr std::string_view LATER_MEMBER = "laterMember";
constexpr int MOST_CLOCK_HOURS = 720;

// A parsed JSON text that is written back as it was, but for what is changed. A string keeps its token, quotes and
// escapes included.
struct Node {
  // Plain is a number, true or false.
  enum class Kind { Null, Plain, String, Array, Object };
  Kind kind = Kind::Null;
  std::string token;        // Of a number, a flag or a string.
  std::vector<Node> items;  // Of a list, or the members of an object.
  std::string name;         // Of a member, as its token.
  // A string that holds the compressed text of a record, read into this tree; written back compressed.
  std::unique_ptr<Node> inner;
  // A string that holds free-form JSON, read into this tree; written back as a string.
  std::unique_ptr<Node> freeForm;
};

// Strict about brackets, commas and names, but takes a plain token as it comes. The nodes own
// their strings, so the text is needed only until Parse() returns.
class Parser {
 public:
  explicit Parser(std::string_view text) : text(text) {}

  Node Parse() {
    Node node = Value();
    Space();
    if (at != text.size()) throw Error("Trailing text after JSON");
    return node;
  }

 private:
  void Space() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  char Peek() {
    Space();
    if (at >= text.size()) throw Error("JSON ends early");
    return text[at];
  }
  std::string StringToken() {
    // Starts on the opening quote. A backslash steps over the character after it, so in "a\"b" the
    // middle quote does not end the string. A backslash at the very end may carry `at` past the
    // text, which the check below catches too.
    const size_t start = at++;
    while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    if (at >= text.size()) throw Error("JSON string does not end");
    return std::string(text.substr(start, ++at - start));
  }
  Node Value() {
    Node node;
    const char first = Peek();
    if (first == '{') {
      node.kind = Node::Kind::Object;
      ++at;
      // An empty object is settled before the loop, which demands a name at each turn, so a comma
      // before the closing brace throws.
      if (Peek() == '}') {
        ++at;
        return node;
      }
      for (;;) {
        if (Peek() != '"') throw Error("JSON member without a name");
        std::string name = StringToken();
        if (Peek() != ':') throw Error("JSON member without a colon");
        ++at;
        node.items.push_back(Value());
        node.items.back().name = std::move(name);
        const char next = Peek();
        ++at;
        if (next == '}') return node;
        if (next != ',') throw Error("JSON object without a comma");
      }
    }
    if (first == '[') {
      node.kind = Node::Kind::Array;
      ++at;
      if (Peek() == ']') {
        ++at;
        return node;
      }
      for (;;) {
        node.items.push_back(Value());
        const char next = Peek();
        ++at;
        if (next == ']') return node;
        if (next != ',') throw Error("JSON array without a comma");
      }
    }
    if (first == '"') {
      node.kind = Node::Kind::String;
      node.token = StringToken();
      return node;
    }
    // The digits are never turned into a number, so 1.50 goes back out as 1.50.
    const size_t start = at;
    while (at < text.size() && !std::strchr(",]} \t\r\n", text[at])) ++at;
    node.token = std::string(text.substr(start, at - start));
    node.kind = node.token == "null" ? Node::Kind::Null : Node::Kind::Plain;
    return node;
  }

  std::string_view text;
  size_t at = 0;
};

// Takes a token with its quotes, which the bounds of the loop leave out.
std::string Unescape(std::string_view token) {
  std::string text;
  for (size_t at = 1; at + 1 < token.size(); ++at) {
    if (token[at] != '\\') {
      text += token[at];
      continue;
    }
    const char escaped = token[++at];
    switch (escaped) {
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case 'b':
        text += '\b';
        break;
      case 'f':
        text += '\f';
        break;
      case 'u': {
        unsigned code = 0;
        std::from_chars(token.data() + at + 1, token.data() + at + 5, code, 16);
        // The loop's own step then passes the last of the four digits.
        at += 4;
        // Free-form texts of this server are ASCII but for what it escapes; a longer character is written as UTF-8.
        if (code < 0x80) {
          text += static_cast<char>(code);
        } else if (code < 0x800) {
          text += static_cast<char>(0xC0 | (code >> 6));
          text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          text += static_cast<char>(0xE0 | (code >> 12));
          text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          text += static_cast<char>(0x80 | (code & 0x3F));
        }
        break;
      }
      default:
        // A quote, a backslash and a slash stand for themselves.
        text += escaped;
    }
  }
  return text;
}

std::string Quote(std::string_view text) {
  std::string token = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      token += '\\';
      token += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      token += Format("\\u{0:04x}", static_cast<int>(c));
    } else {
      token += c;
    }
  }
  return token + '"';
}

void Write(const Node& node, std::string& out) {
  switch (node.kind) {
    case Node::Kind::Null:
      out += "null";
      return;
    case Node::Kind::Plain:
      out += node.token;
      return;
    case Node::Kind::String:
      // Once a string is opened, its tree counts and its token is out of date. A compressed record
      // is then packed anew even if the change was made elsewhere in the message.
      if (node.inner) {
        std::string json;
        Write(*node.inner, json);
        out += Quote(CodecUtil::CompressAsString(json).value());
      } else if (node.freeForm) {
        std::string json;
        Write(*node.freeForm, json);
        out += Quote(json);
      } else {
        out += node.token;
      }
      return;
    case Node::Kind::Array:
      out += '[';
      for (size_t i = 0; i < node.items.size(); ++i) {
        if (i > 0) out += ',';
        Write(node.items[i], out);
      }
      out += ']';
      return;
    case Node::Kind::Object:
      out += '{';
      for (size_t i = 0; i < node.items.size(); ++i) {
        if (i > 0) out += ',';
        out += node.items[i].name;
        out += ':';
        Write(node.items[i], out);
      }
      out += '}';
      return;
  }
}

// A Node owns its inner trees through unique_ptr and so cannot be copied by itself.
Node Copy(const Node& node) {
  Node copy;
  copy.kind = node.kind;
  copy.token = node.token;
  copy.name = node.name;
  for (const Node& item : node.items) copy.items.push_back(Copy(item));
  if (node.inner) copy.inner = std::make_unique<Node>(Copy(*node.inner));
  if (node.freeForm) copy.freeForm = std::make_unique<Node>(Copy(*node.freeForm));
  return copy;
}

// A name as enums are written: capitals, digits and underscores.
bool IsName(std::string_view token) {
  // With its quotes a name has at least four characters, so "A" is none while "EAST" is. The first
  // must be a letter, so digits alone do not pass. Objects and lists have an empty token and fail
  // here as well.
  if (token.size() < 4 || token.front() != '"' || !std::isupper(static_cast<unsigned char>(token[1]))) return false;
  return std::ranges::all_of(token.substr(1, token.size() - 2), [](char c) {
    return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
  });
}

// What a member that is left out reads as, so that leaving it out changes nothing.
bool IsZero(const Node& node) {
  static const std::set<std::string_view> zeros = {"0", "false", "\"\""};
  // Goes by the token as written: 0 counts, 0.0 does not.
  if (node.kind == Node::Kind::Array || node.kind == Node::Kind::Object) return node.items.empty();
  return node.kind == Node::Kind::Null || zeros.contains(node.token);
}

std::string Later(std::string_view token) {
  // Puts the ending inside the closing quote: "EAST" becomes "EAST_LATER".
  return std::string(token.substr(0, token.size() - 1)) + std::string(LATER) + '"';
}

// The records that travel compressed inside another, by the member that holds them.
const ClassInfo* CompressedClassOf(std::string_view member) {
  // The keys carry their quotes because they are compared with name tokens.
  static const std::map<std::string_view, const ClassInfo*> classes = {
      {"\"responsePlayerData\"", &model::Player::Class()},
      {"\"responseGameConfigData\"", &model::GameConfig::Class()},
      {"\"responseReconnectTableData\"", &model::Table::Class()},
      {"\"responseReconnectMatchData\"", &model::Match::Class()}};
  const auto found = classes.find(member);
  return found == classes.end() ? nullptr : found->second;
}

const Type* Unwrapped(const Type* type) {
  while (type && type->kind == TypeKind::Nullable) type = &static_cast<const NullableType*>(type)->Inner();
  return type;
}

const ClassInfo* RecordOf(const Type* type) {
  type = Unwrapped(type);
  return type && type->kind == TypeKind::Record ? &static_cast<const RecordType*>(type)->Class() : nullptr;
}

// A place in the tree where one kind of change can be made.
struct Spot {
  // Stays valid only while no list on the way to the node grows, shrinks or moves.
  Node* node;
  // Null for a whole record and for a number in free-form JSON; a change that erases a member
  // needs it set.
  Node* parent;  // The object or the list that holds it.
  size_t index;  // Its place there.
  std::string where;
  bool inMatch;
};

// Walks a tree with the types that the client reads it as, and finds the spots for one kind.
class Finder {
 public:
  Finder(VariationKind kind, std::vector<Spot>& spots) : kind(kind), spots(spots) {}

  // `type` may be null where the client's type is not known. Lists are still walked then, but an
  // object without a record or map type is passed over. `inMatch` is handed down to whatever lies
  // below.
  void Walk(Node& node, const Type* type, Node* parent, size_t index, const std::string& where, bool inMatch,
            bool inConfig) {
    type = Unwrapped(type);
    switch (node.kind) {
      case Node::Kind::Null:
      case Node::Kind::Plain:
        return;
      case Node::Kind::String:
        return WalkString(node, type, parent, index, where, inMatch);
      case Node::Kind::Array:
        return WalkArray(node, type, parent, index, where, inMatch, inConfig);
      case Node::Kind::Object:
        return WalkObject(node, type, parent, index, where, inMatch, inConfig);
    }
  }

  // A record of a known class: a whole message, or one that travels compressed inside another.
  void WalkRecord(Node& node, const ClassInfo& type, const std::string& where, bool inMatch) {
    const bool match =
        inMatch || type.IsA(model::Match::Class()) || type.Name().find(".ResponseMatch") != std::string::npos;
    // A record that starts a tree has no field to take its type from, so its class is passed
    // directly.
    WalkObject(node, nullptr, nullptr, 0, where, match, false, &type);
  }

 private:
  void Add(Node& node, Node* parent, size_t index, const std::string& where, bool inMatch) {
    spots.push_back({&node, parent, index, where, inMatch});
  }

  void WalkString(Node& node, const Type* type, Node* parent, size_t index, const std::string& where, bool inMatch) {
    // Open() must have run on this very node first, as it files the class under the node's
    // address.
    if (node.inner) return WalkRecord(*node.inner, *innerClass.at(&node), where, inMatch);
    if (node.freeForm) {
      // Numbers are offered only inside free-form JSON, never among the message's typed fields.
      if (kind == VariationKind::NumText) FindNumbers(*node.freeForm, where);
      return;
    }
    // A status other than "SUCCESS" is a failure, not a name that the client may not know; and a player's name in
    // capitals is still what the player chose.
    if (kind == VariationKind::Enum && type && type->kind == TypeKind::String && IsName(node.token) &&
        !where.ends_with("responseStatus") && !where.ends_with("layerName")) {
      Add(node, parent, index, where, inMatch);
    }
  }

  void FindNumbers(Node& node, const std::string& where) {
    if (node.kind == Node::Kind::Plain && node.token != "true" && node.token != "false") {
      spots.push_back({&node, nullptr, 0, where, false});
    }
    for (Node& item : node.items) FindNumbers(item, where);
  }

  void WalkArray(Node& node, const Type* type, Node* parent, size_t index, const std::string& where, bool inMatch,
                 bool inConfig) {
    const Type* element =
        type && type->kind == TypeKind::List ? &static_cast<const ListType*>(type)->Element() : nullptr;
    // An empty list has nothing to clear and no item to model a new one on, so it offers no spot.
    if (!node.items.empty()) {
      // Only where the element type is nullable can the client's type hold the null that NullItem
      // inserts.
      const bool ofRecords = element && element->kind == TypeKind::Nullable && RecordOf(element);
      const bool ofNames = std::ranges::all_of(node.items, [](const Node& item) { return IsName(item.token); });
      if (kind == VariationKind::Empty) Add(node, parent, index, where, inMatch);
      if (kind == VariationKind::NullItem && ofRecords) Add(node, parent, index, where, inMatch);
      // Vary() looks at the first item to tell names from records, so that one must be an object
      // here.
      if (kind == VariationKind::EnumAdd && (ofNames || (ofRecords && node.items.front().kind == Node::Kind::Object))) {
        Add(node, parent, index, where, inMatch);
      }
    }
    for (size_t i = 0; i < node.items.size(); ++i) {
      // The path leaves out the item's number, so the same member of different items is reported
      // alike.
      Walk(node.items[i], element, &node, i, where + "[]", inMatch, inConfig);
    }
  }

  void WalkObject(Node& node, const Type* type, Node* parent, size_t index, const std::string& where, bool inMatch,
                  bool inConfig, const ClassInfo* record = nullptr) {
    if (!record) record = RecordOf(type);
    // An object whose single member is $date is a date, not a record. The spot is the string
    // inside it, and the walk goes no deeper.
    if (node.kind == Node::Kind::Object && node.items.size() == 1 && node.items.front().name == "\"$date\"") {
      Node& date = node.items.front();
      if (kind == VariationKind::DateColon && date.kind == Node::Kind::String) Add(date, &node, 0, where, inMatch);
      return;
    }
    // A map's member names are data rather than fields, so none is dropped, reordered or joined by
    // an unknown one. A new entry is offered only if the present keys all look like enum names.
    if (type && type->kind == TypeKind::Map) {
      const Type* value = &static_cast<const MapType*>(type)->Value();
      const bool byNames = !node.items.empty() &&
                           std::ranges::all_of(node.items, [](const Node& member) { return IsName(member.name); });
      if (kind == VariationKind::EnumAdd && byNames) Add(node, parent, index, where, inMatch);
      for (size_t i = 0; i < node.items.size(); ++i) {
        Walk(node.items[i], value, &node, i, where + "." + Unescape(node.items[i].name), inMatch, inConfig);
      }
      return;
    }
    if (!record) return;
    const bool isConfig = record->IsA(model::GameConfig::Class());
    // Reorder needs three members: with a type tag held in first place, two would leave just one
    // to shuffle.
    if (kind == VariationKind::Unknown || (kind == VariationKind::Reorder && node.items.size() > 2)) {
      Add(node, parent, index, where, inMatch);
    }
    for (size_t i = 0; i < node.items.size(); ++i) {
      Node& member = node.items[i];
      const std::string& name = member.name;
      const std::string plain = Unescape(name);
      const Field* field = record->FindField(plain);
      const std::string path = where.empty() ? plain : where + "." + plain;
      // Only nulls are dropped, which is why Vary() counts this kind as changing no meaning. The
      // type tag and the id always stay.
      if (kind == VariationKind::Drop && member.kind == Node::Kind::Null && plain != "_class" && plain != "_id") {
        Add(member, &node, i, path, inMatch);
      }
      // Covers the members of the config itself and those of an object directly within it. Values
      // that already read as zero are skipped, since leaving them out would change nothing.
      if (kind == VariationKind::Section && (isConfig || inConfig) && plain != "_class" && plain != "_id" &&
          !IsZero(member)) {
        Add(member, &node, i, path, inMatch);
      }
      // A member that the client's class lacks has no type to walk with. It could still be dropped
      // above.
      if (!field) continue;
      // Before the walk, so that WalkString() finds the tree inside.
      if (member.kind == Node::Kind::String) Open(member, name, *field);
      // Part of the word, so that both "match" and "Match" in a member's name mark what lies below
      // as belonging to a match.
      const bool match = inMatch || plain.find("atch") != std::string::npos;
      // The config flag reaches one object down and no further, though a map hands it on to its
      // values.
      Walk(member, field->type, &node, i, path, match, isConfig && member.kind == Node::Kind::Object);
    }
  }

  // Reads the compressed record or the free-form JSON that a string holds.
  void Open(Node& node, std::string_view name, const Field& field) {
    if (node.inner || node.freeForm) return;
    if (const ClassInfo* inner = CompressedClassOf(name)) {
      const std::optional<std::string> json = CodecUtil::DecompressAsString(Unescape(node.token));
      // A text that does not decompress stays a plain string and goes out unchanged.
      if (!json) return;
      node.inner = std::make_unique<Node>(Parser(*json).Parse());
      innerClass[&node] = inner;
      return;
    }
    // Written back compacted, so read only where it is to change.
    if (kind != VariationKind::NumText || Unwrapped(field.type)->kind != TypeKind::String || node.token.size() < 4) {
      return;
    }
    // Looks at the first character inside the quotes, so most strings are never parsed.
    if (node.token[1] != '{' && node.token[1] != '[') return;
    try {
      node.freeForm = std::make_unique<Node>(Parser(Unescape(node.token)).Parse());
    } catch (const Error&) {
      // Only a text that begins so.
    }
  }

  VariationKind kind;
  std::vector<Spot>& spots;
  std::map<const Node*, const ClassInfo*> innerClass;
};

}  // namespace

// Reads a list such as "drop,enum". Empty names are skipped, so an empty text gives no kinds and a
// comma at the end does no harm; an unknown name throws. Spaces are not trimmed.
std::vector<VariationKind> ParseVariationKinds(std::string_view names) {
  std::vector<VariationKind> kinds;
  for (size_t start = 0; start <= names.size();) {
    // Without a further comma the name runs to the end. In "drop,enum" the first name ends at 4
    // and the next starts at 5; that ends at 9, and a start of 10 finishes the loop.
    const size_t end = std::min(names.find(',', start), names.size());
    const std::string_view name = names.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    if (name == "all") {
      for (const auto& [kind, _] : KIND_NAMES) kinds.push_back(kind);
      continue;
    }
    const auto* known = std::ranges::find(KIND_NAMES, name, &std::pair<VariationKind, std::string_view>::second);
    if (known == std::end(KIND_NAMES)) throw Error(Format("No variation is called \"{0}\"", name));
    kinds.push_back(known->first);
  }
  // Vary() draws a kind by its place in the list, so a fixed order without duplicates makes a seed
  // repeat its choices however the names were written.
  std::ranges::sort(kinds);
  const auto [first, last] = std::ranges::unique(kinds);
  kinds.erase(first, last);
  return kinds;
}

std::string_view NameOf(VariationKind kind) {
  return std::ranges::find(KIND_NAMES, kind, &std::pair<VariationKind, std::string_view>::first)->second;
}

std::string NamesOf(const std::vector<VariationKind>& kinds) {
  // Compares only the number, so the list must hold no kind twice, as ParseVariationKinds()
  // ensures. What comes out can be parsed again.
  if (kinds.size() == std::size(KIND_NAMES)) return "all";
  std::string names;
  for (const VariationKind kind : kinds) names += (names.empty() ? "" : ",") + std::string(NameOf(kind));
  return names;
}

// Starts over: the draws, the counts and the clock. `onVary` must be set before this call to hear
// of the clock.
void Variation::Configure(std::vector<VariationKind> chosen, uint64_t seed) {
  kinds = std::move(chosen);
  random.emplace(seed);
  count = meaningfulInMatch = 0;
  clockOffset = {};
  // With other kinds beside it, the clock is off in a share of the runs.
  if (std::ranges::find(kinds, VariationKind::Clock) == kinds.end()) return;
  // Alone, the clock is always off; among four kinds it is in one run of four.
  if (kinds.size() > 1 && !random->Chance(1.0 / static_cast<double>(kinds.size()))) return;
  // The upper end is exclusive, hence the + 1: from 1 to 720 hours, ahead or behind, and never
  // zero.
  const int hours = random->Int(1, MOST_CLOCK_HOURS + 1);
  clockOffset = TimeSpan::FromHours(random->Chance(0.5) ? hours : -hours);
  ++count;
  if (onVary) onVary({.kind = VariationKind::Clock, .where = Format("{0} hours", clockOffset.TotalHours())});
}

// `type` must be the class that the client reads the message as, since the spots are found by its
// fields. Where nothing is varied the very same text comes back.
std::string Variation::Vary(const std::string& json, const ClassInfo& type) {
  // With no kinds `random` is not touched, so it need not have been set.
  if (kinds.empty() || !random->Chance(SHARE)) return json;
  const VariationKind kind = kinds[static_cast<size_t>(random->Int(0, static_cast<int>(kinds.size())))];
  // The clock was dealt with in Configure(). Drawing it here leaves the message alone, so with the
  // clock as the only kind no message changes.
  if (kind == VariationKind::Clock) return json;

  Node root = Parser(json).Parse();
  std::vector<Spot> spots;
  Finder(kind, spots).WalkRecord(root, type, "", false);
  if (spots.empty()) return json;
  Spot& spot = spots[static_cast<size_t>(random->Int(0, static_cast<int>(spots.size())))];
  Node& node = *spot.node;
  bool changesMeaning = false;
  switch (kind) {
    case VariationKind::Drop:
    case VariationKind::Section:
      // From here on `node` no longer refers to the chosen member. What is reported below comes
      // from the Spot's own copies.
      spot.parent->items.erase(spot.parent->items.begin() + static_cast<std::ptrdiff_t>(spot.index));
      changesMeaning = kind == VariationKind::Section;
      break;
    case VariationKind::Empty:
      node.items.clear();
      changesMeaning = true;
      break;
    case VariationKind::NullItem:
      // Any gap will do, both ends included: two items give places 0, 1 and 2.
      node.items.insert(node.items.begin() + random->Int(0, static_cast<int>(node.items.size()) + 1), Node{});
      break;
    case VariationKind::Enum:
      node.token = Later(node.token);
      changesMeaning = true;
      break;
    case VariationKind::EnumAdd:
      changesMeaning = true;
      if (node.kind == Node::Kind::Object) {
        // Copied before push_back, which may move the list's items. The new entry has the first
        // one's value under a new name: beside "EAST" comes "EAST_LATER".
        Node added = Copy(node.items.front());
        added.name = Later(node.items.front().name);
        node.items.push_back(std::move(added));
      } else if (node.items.front().kind == Node::Kind::String) {
        node.items.push_back({.kind = Node::Kind::String, .token = Later(node.items.back().token)});
      } else {
        // Its names are new ones, so that it is one that the client has never heard of.
        Node record = Copy(node.items.back());
        for (Node& member : record.items) {
          // Only the record's direct members are renamed; lists and objects within it are copied
          // as they are.
          if (member.kind == Node::Kind::String && IsName(member.token)) member.token = Later(member.token);
        }
        node.items.push_back(std::move(record));
      }
      break;
    case VariationKind::NumText:
      node.kind = Node::Kind::String;
      // 12 becomes "12" within the free-form tree, and Write() escapes these quotes again with the
      // rest of that string.
      node.token = '"' + node.token + '"';
      break;
    case VariationKind::Unknown: {
      // A number from 0 to 999, or in half the cases a string.
      Node value{.kind = Node::Kind::Plain, .token = Format("{0}", random->Int(0, 1000))};
      if (random->Chance(0.5)) value = {.kind = Node::Kind::String, .token = "\"later\""};
      value.name = Format("\"{0}\"", LATER_MEMBER);
      node.items.push_back(std::move(value));
      break;
    }
    case VariationKind::Reorder: {
      // A type tag stays first.
      const auto from = node.items.begin() + (node.items.front().name == "\"_class\"" ? 1 : 0);
      std::span rest(from, node.items.end());
      // Moves whole members, so each value keeps its name.
      random->Shuffle(rest);
      break;
    }
    case VariationKind::DateColon: {
      // Every date of the message, as a server that writes them so would.
      for (Spot& date : spots) {
        std::string& token = date.node->token;
        // The token ends in a quote: in +0200" the sign is sixth from the end, and a colon put
        // before the last three characters gives +02:00". A zone that already has a colon, or a Z,
        // does not match and stays.
        if (token.size() > 6 && (token[token.size() - 6] == '+' || token[token.size() - 6] == '-')) {
          token.insert(token.size() - 3, ":");
        }
      }
      break;
    }
    // Never reached, as this kind returned above.
    case VariationKind::Clock:
      break;
  }
  ++count;
  const bool inMatch = spot.inMatch;
  log::Debug("Stand-in: varied {0}: {1} {2}", NameOf(kind), type.ShortName(), spot.where);
  // Counts only changes that alter what the client reads, and only within a match.
  if (changesMeaning && inMatch) ++meaningfulInMatch;
  if (onVary) {
    onVary({.kind = kind,
            .message = std::string(type.ShortName()),
            .where = spot.where,
            .changesMeaning = changesMeaning,
            .inMatch = inMatch});
  }
  std::string varied;
  varied.reserve(json.size() + 64);
  Write(root, varied);
  return varied;
}

}  // namespace tilehaven::standin
