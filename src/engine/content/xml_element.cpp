/*
 * Parses XML into documents and hands out light elements that look into them. Parse answers from a
 * cache shared by the whole process or goes through Load, which builds the tree, checks it and
 * gives its root. An element is a shared document, an optional scope and a raw node; children take
 * over the first two. The tree keeps values as written, and they are expanded on each read, so one
 * document can serve elements with different parameters. While loading, errors go through
 * Document::Fail, later through XmlElement::Fail, which adds the chain of includers.
 */
#include "engine/content/xml_element.h"

#include <algorithm>
#include <mutex>
#include <pugixml.hpp>
#include <unordered_map>

#include "base/format.h"
#include "base/text.h"

namespace tilehaven::engine {
namespace {

// Readers recurse, and parameters that are passed on can double in length with each include.
constexpr int MOST_LEVELS = 64;
constexpr size_t LONGEST_VALUE = 64 * 1024;

pugi::xml_node Wrap(void* node) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node)); }

bool IsNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The position of the ">" that ends the root's start tag.
size_t FindEndOfHead(std::string_view text) {
  size_t at = text.find('<');
  // Steps over the declaration, comments and a doctype. A comment needs its own end mark, since it
  // may hold a ">".
  while (at != text.npos && (text.substr(at, 2) == "<?" || text.substr(at, 2) == "<!")) {
    at = text.find('<', text.find(text.substr(at, 4) == "<!--" ? "-->" : ">", at));
  }
  // A ">" within quotes does not end the tag, so the search jumps behind the matching quote: in
  // b="x>y"> it stops at the second ">".
  while ((at = text.find_first_of("\"'>", at)) != text.npos && text[at] != '>') {
    at = text.find(text[at], at + 1);
    if (at != text.npos) ++at;
  }
  return at;
}

}  // namespace

struct XmlElement::Document {
  int LineAt(ptrdiff_t offset) const {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(text));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
  }
  [[noreturn]] void Fail(ptrdiff_t offset, std::string_view message) const {
    throw ContentError(Format("{0}:{1}: {2}", file, LineAt(offset), message));
  }

  // What the parser lets pass.
  void Check(pugi::xml_node element, int level) const {
    // Tested before going deeper, so the recursion is bounded. The root is level 0 and level 64
    // still passes; text nodes count as a level too.
    if (level > MOST_LEVELS) Fail(element.offset_debug(), "elements are nested too deeply");
    for (auto attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
      // Looking up the name gives the first attribute that has it, so a second one is not equal to
      // its own lookup.
      if (element.attribute(attribute.name()) == attribute) continue;
      Fail(element.offset_debug(), Format("\"{0}\" is given twice", attribute.name()));
    }
    for (auto child = element.first_child(); child; child = child.next_sibling()) Check(child, level + 1);
  }

  std::string file;
  std::string text;
  pugi::xml_document tree;
};

struct XmlElement::Scope {
  std::vector<std::pair<std::string, std::string>> parameters;
  std::optional<XmlElement> includer;
};

XmlElement::XmlElement(std::shared_ptr<const Document> document, std::shared_ptr<const Scope> scope, void* node)
    : document(std::move(document)), scope(std::move(scope)), node(node) {}

namespace {

// Larger texts are rare, and read once a run.
constexpr size_t LONGEST_KEPT = 256 << 10;
// Counts the bytes of the texts; the trees come on top. Once a new document does not fit, it is
// not kept, and no other file's is dropped to make room.
constexpr size_t MOST_KEPT = 32 << 20;

// One document for each name: a file whose text changes replaces its own.
template <class Document>
struct KeptDocuments {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<const Document>> byFile;
  size_t size = 0;
};

}  // namespace

XmlElement XmlElement::Parse(std::string text, std::string fileName) {
  static KeptDocuments<Document> kept;
  if (text.size() > LONGEST_KEPT) return Load(std::move(text), std::move(fileName));
  {
    const std::lock_guard lock(kept.mutex);
    const auto known = kept.byFile.find(fileName);
    if (known != kept.byFile.end() && known->second->text == text) return RootOf(known->second);
  }
  // Parsed outside the lock, so that other threads need not wait. Two may parse the same file at
  // once; the later one then replaces the entry.
  const XmlElement root = Load(std::move(text), std::move(fileName));
  const std::lock_guard lock(kept.mutex);
  const auto known = kept.byFile.try_emplace(root.document->file).first;
  // The old size goes off first: with 10 KB replaced by 12 KB, the sum grows by 2 KB, and only
  // that must fit.
  if (known->second) kept.size -= known->second->text.size();
  known->second = nullptr;
  if (kept.size + root.document->text.size() <= MOST_KEPT) {
    known->second = root.document;
    kept.size += root.document->text.size();
  } else {
    // No null may stay in the map, because the lookup above reads the text of what it finds.
    kept.byFile.erase(known);
  }
  return root;
}

XmlElement XmlElement::RootOf(std::shared_ptr<const Document> document) {
  void* root = document->tree.document_element().internal_object();
  return {std::move(document), nullptr, root};
}

XmlElement XmlElement::Load(std::string text, std::string fileName) {
  const auto document = std::make_shared<Document>();
  document->file = std::move(fileName);
  document->text = std::move(text);
  // pugixml parses a copy here, so text stays as it came, for counting lines and for the
  // comparison in Parse.
  const pugi::xml_parse_result result = document->tree.load_buffer(document->text.data(), document->text.size(),
                                                                   pugi::parse_default, pugi::encoding_utf8);
  if (!result) document->Fail(result.offset, Format("malformed XML: {0}", result.description()));
  const pugi::xml_node root = document->tree.document_element();
  // With parse_default, comments, declarations and a doctype leave no nodes, so a sibling of the
  // root is another element.
  if (root.next_sibling()) document->Fail(root.next_sibling().offset_debug(), "malformed XML: a second root");
  document->Check(root, 0);
  return RootOf(document);
}

XmlElement XmlElement::ParseHead(std::string_view text, std::string fileName) {
  // The cut text is closed by hand: a root that ends in "/" gets ">", another one "/>". What
  // stands before the root stays, so line numbers remain right.
  const size_t end = FindEndOfHead(text);
  if (end == text.npos) return Load(std::string(text), std::move(fileName));
  std::string head(text.substr(0, end));
  head += head.ends_with('/') ? ">" : "/>";
  // Not kept: the whole file is kept under the same name.
  return Load(std::move(head), std::move(fileName));
}

std::string_view XmlElement::Name() const { return Wrap(node).name(); }

std::vector<XmlAttribute> XmlElement::Attributes() const {
  std::vector<XmlAttribute> attributes;
  size_t count = 0;
  for (auto attribute = Wrap(node).first_attribute(); attribute; attribute = attribute.next_attribute()) ++count;
  attributes.reserve(count);
  for (auto attribute = Wrap(node).first_attribute(); attribute; attribute = attribute.next_attribute()) {
    attributes.push_back({attribute.name(), Expand(attribute.value())});
  }
  return attributes;
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
  for (auto attribute = Wrap(node).first_attribute(); attribute; attribute = attribute.next_attribute()) {
    if (name == attribute.name()) return Expand(attribute.value());
  }
  return std::nullopt;
}

std::string XmlElement::Required(std::string_view name) const {
  std::optional<std::string> value = Attribute(name);
  if (!value) Fail(Format("<{0}> needs \"{1}\"", Name(), name));
  return std::move(*value);
}

void XmlElement::AllowOnly(std::initializer_list<std::string_view> names) const {
  // Only the names count, but a value that cannot be expanded fails first, as it always has.
  for (auto attribute = Wrap(node).first_attribute(); scope && attribute; attribute = attribute.next_attribute()) {
    // Without a scope Expand changes nothing and cannot fail, so the loop then does not run.
    if (const std::string_view value = attribute.value(); value.find('$') != value.npos) Expand(value);
  }
  for (auto attribute = Wrap(node).first_attribute(); attribute; attribute = attribute.next_attribute()) {
    const std::string_view name = attribute.name();
    if (std::ranges::find(names, name) != names.end()) continue;
    Fail(Format("<{0}> has no attribute \"{1}\"", Name(), name));
  }
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> children;
  size_t count = 0;
  for (auto child = Wrap(node).first_child(); child; child = child.next_sibling()) {
    count += child.type() == pugi::node_element;
  }
  children.reserve(count);
  for (auto child = Wrap(node).first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) children.push_back({document, scope, child.internal_object()});
  }
  return children;
}

std::vector<XmlElement> XmlElement::ChildrenNamed(std::string_view name) const {
  std::vector<XmlElement> children;
  for (auto child = Wrap(node).first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && name == child.name()) {
      children.push_back({document, scope, child.internal_object()});
    }
  }
  return children;
}

bool XmlElement::HasAttributeBesides(std::string_view name) const {
  for (auto attribute = Wrap(node).first_attribute(); attribute; attribute = attribute.next_attribute()) {
    if (name != attribute.name()) return true;
  }
  return false;
}

bool XmlElement::HasChildren() const { return !FirstChildName().empty(); }

std::string_view XmlElement::FirstChildName() const {
  for (auto child = Wrap(node).first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) return child.name();
  }
  return {};
}

std::string XmlElement::Text() const {
  std::string text;
  for (auto child = Wrap(node).first_child(); child; child = child.next_sibling()) {
    // Elements have no value, and most elements hold nothing else.
    if (child.type() != pugi::node_element) text += child.value();
  }
  // Trimmed first, so blanks that a parameter brings stay at the ends.
  return text.empty() ? text : Expand(Trim(text));
}

const std::string& XmlElement::File() const { return document->file; }

int XmlElement::Line() const { return document->LineAt(Wrap(node).offset_debug()); }

std::string XmlElement::Place() const { return Format("{0}:{1}", File(), Line()); }

void XmlElement::Fail(std::string_view message) const {
  std::string text = Format("{0}: {1}", Place(), message);
  // Goes from the inner include outwards: each includer has its own scope, which may name a
  // further one.
  for (const Scope* outer = scope.get(); outer && outer->includer; outer = outer->includer->scope.get()) {
    text += ", included from " + outer->includer->Place();
  }
  throw ContentError(text);
}

XmlElement XmlElement::With(const std::vector<XmlAttribute>& parameters, const XmlElement* includer) const {
  // The new scope replaces the old one, whose parameters no longer count here. It is made anew on
  // each call, so the results of two calls differ for IsSameElement even with equal parameters.
  const auto inner = std::make_shared<Scope>();
  inner->parameters.reserve(parameters.size());
  for (const XmlAttribute& parameter : parameters) inner->parameters.emplace_back(parameter.name, parameter.value);
  if (includer) inner->includer = *includer;
  return {document, inner, node};
}

std::string XmlElement::Expand(std::string_view text) const {
  if (!scope || text.find('$') == text.npos) return std::string(text);
  std::string expanded;
  // What is put in goes to expanded and is not searched again, so a parameter's own "$" stays.
  // With x = 5, "a$x-${x}b" gives "a5-5b".
  for (size_t sign; (sign = text.find('$')) != text.npos;) {
    expanded += text.substr(0, sign);
    text.remove_prefix(sign + 1);
    const bool braced = text.starts_with('{') && text.find('}') != text.npos;
    // Bare names take as many letters and digits as follow: "$ab" asks for ab, "${a}b" for a. A
    // "{" without its "}" gives an empty name.
    const size_t length = braced ? text.find('}') + 1 : std::ranges::find_if_not(text, IsNameCharacter) - text.begin();
    const std::string_view name = braced ? text.substr(1, length - 2) : text.substr(0, length);
    const auto parameter = std::ranges::find(scope->parameters, name, &std::pair<std::string, std::string>::first);
    if (parameter == scope->parameters.end()) {
      // Only the sign was consumed, so an unknown "$5" comes out unchanged.
      expanded += '$';
      continue;
    }
    expanded += parameter->second;
    text.remove_prefix(length);
    if (expanded.size() > LONGEST_VALUE) Fail("a value grows too long with its parameters");
  }
  return expanded.append(text);
}

}  // namespace tilehaven::engine
