// What the content holds: addresses, labels, colours and bundles. Making it reads only the root tag of most XML files.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/bundle_provider.h"
#include "engine/content/xml_element.h"
#include "engine/math.h"
#include "platform/bytes.h"

namespace tilehaven::engine {

struct BundleEntry {
  BundleLocation location;
  std::vector<std::string> needs;
};

// A file, or one of the children of an <Assets> file.
struct ContentEntry {
  std::string_view Extension() const;
  bool IsXml() const { return path.ends_with(".xml"); }
  // The end of its address.
  std::string Name() const { return address.substr(address.rfind('/') + 1); }

  std::string path;
  // The declared address, or else the one that comes from the path.
  std::string address;
  std::string pathAddress;
  std::vector<std::string> labels;
  // The name of its element, where that is known without opening a bundle.
  std::string element;
  std::optional<XmlElement> child;
  bool resident = false;
  const BundleEntry* bundle = nullptr;
};

using ContentEntries = std::vector<const ContentEntry*>;

class ContentIndex : public Tracked {
 public:
  void Open(std::filesystem::path newFolder);
  void AddFile(std::string path, std::string bytes);

  // XML files come before the others.
  ContentEntries AtAddress(std::string_view address);
  // These two are in the order of the files.
  ContentEntries WithLabel(std::string_view label);
  ContentEntries All();
  // The bundles that the entries lie in and those that these need, each once.
  std::vector<const BundleEntry*> BundlesOf(const ContentEntries& wanted) const;
  std::optional<Color> FindColor(std::string_view name);
  // What was wrong with the files as they were indexed, and the declarations that point at nothing.
  std::vector<std::string> Faults();

  // A file outside the bundles.
  std::optional<platform::SharedBytes> Read(const std::string& path) const;
  // Changes whenever an address may come to mean another entry.
  size_t Generation() const { return generation; }

 private:
  // A label's pattern, an alias or a bundle's need, kept with its element for when it turns out to match nothing.
  struct Rule {
    std::string name;
    std::string target;
    XmlElement element;
  };

  void Scan();
  void NoteFault(std::string fault);
  void IndexFile(const std::string& path);
  void IndexXml(const ContentEntry& file);
  void ReadDeclaration(const XmlElement& element);
  void ReadBundle(const XmlElement& element);
  void Add(ContentEntry entry);
  ContentEntries Exactly(const std::string& address) const;
  ContentEntries ThroughAliases(const std::string& address) const;
  // The entries that declare the label themselves, in the order of the files.
  ContentEntries DeclaredWith(std::string_view label);
  void ForgetLabels() {
    labelled.clear();
    byLabel.reset();
  }

  std::filesystem::path folder;
  // The folder with a separator at its end.
  std::string folderPrefix;
  bool isScanDue = false;
  std::map<std::string, platform::SharedBytes> addedFiles;
  std::deque<ContentEntry> storage;
  ContentEntries entries;
  std::unordered_map<std::string, ContentEntries> byAddress;
  std::vector<Rule> labelRules;
  // What WithLabel found before the loaders were asked, until the entries or the rules change.
  std::unordered_map<std::string, ContentEntries> labelled;
  // The labels that entries declare, made at the first look after a change; the names lie in the entries.
  std::optional<std::unordered_map<std::string_view, ContentEntries>> byLabel;
  std::vector<Rule> aliases;
  std::vector<Rule> bundleNeeds;
  std::map<std::string, BundleEntry, std::less<>> bundles;
  std::map<std::string, Color, std::less<>> colors;
  std::vector<std::string> faults;
  size_t generation = 0;
};

}  // namespace tilehaven::engine
