// An element of a content file. It is cheap to copy and keeps its file alive. Every error in content is raised through
// Fail, so that it names file and line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace tilehaven::engine {

// Its text starts with "file:line: ".
class ContentError : public Error {
 public:
  using Error::Error;
};

struct XmlAttribute {
  std::string_view name;  // Points into the file.
  std::string value;
};

class XmlElement {
 public:
  // The root element. Throws ContentError for malformed XML. The document of a small file is kept, and given again
  // for the same text under the same name, since each start of the application reads the same files.
  static XmlElement Parse(std::string text, std::string fileName);
  // The root with its attributes alone; the rest of the text is not looked at.
  static XmlElement ParseHead(std::string_view text, std::string fileName);

  std::string_view Name() const;
  std::vector<XmlAttribute> Attributes() const;
  std::optional<std::string> Attribute(std::string_view name) const;
  // Fails when it is not there.
  std::string Required(std::string_view name) const;
  // Fails when there is an attribute of another name.
  void AllowOnly(std::initializer_list<std::string_view> names) const;
  std::vector<XmlElement> Children() const;
  std::vector<XmlElement> ChildrenNamed(std::string_view name) const;
  // These three look without copying or expanding anything.
  bool HasAttributeBesides(std::string_view name) const;
  bool HasChildren() const;
  // Empty when there is no child element.
  std::string_view FirstChildName() const;
  // Without outer blanks.
  std::string Text() const;

  // The same node of the same document, as a file read again with the same text gives.
  bool IsSameNode(const XmlElement& other) const { return document == other.document && node == other.node; }
  // The same node read with the same parameters: none, or the very same ones.
  bool IsSameElement(const XmlElement& other) const { return IsSameNode(other) && scope == other.scope; }

  const std::string& File() const;
  int Line() const;
  // "file:line"
  std::string Place() const;
  [[noreturn]] void Fail(std::string_view message) const;
  // Gives the operation's result. An error that names no place yet gets this one.
  template <class Operation>
  auto Blame(Operation&& operation) const {
    try {
      return operation();
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& error) {
      Fail(error.what());
    }
  }

  // The same element with "$name" and "${name}" replaced in all values and texts below it. Errors there also name the
  // element that asked for this, if one did.
  XmlElement With(const std::vector<XmlAttribute>& parameters, const XmlElement* includer = nullptr) const;

 private:
  struct Document;
  struct Scope;

  XmlElement(std::shared_ptr<const Document> document, std::shared_ptr<const Scope> scope, void* node);
  static XmlElement Load(std::string text, std::string fileName);
  static XmlElement RootOf(std::shared_ptr<const Document> document);
  std::string Expand(std::string_view text) const;

  std::shared_ptr<const Document> document;
  std::shared_ptr<const Scope> scope;
  void* node;
};

}  // namespace tilehaven::engine
