/*
 * Turns the files of the content folder, and those added from memory, into entries that can be
 * found by address, label or alias. Open only marks the folder as due; the first lookup by
 * address, label or colour runs Scan, which passes each path to IndexFile. XML files are read
 * there for what they declare, and other files become entries by their path alone. Add stores the
 * entries and settles who holds an address, and it drops the label lists, which WithLabel builds
 * again on demand. The entries of XML files are also kept for the whole process, so that an index
 * made later need not parse unchanged files.
 */
#include "engine/content/content_index.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/content/field_reader.h"
#include "engine/registries.h"
#include "platform/files.h"

namespace tilehaven::engine {
namespace {

// For "parts/lamp.xml" both addresses become "parts/lamp". The path is moved in first, because
// Extension reads it from the entry.
ContentEntry EntryOf(std::string path) {
  ContentEntry entry;
  entry.path = std::move(path);
  entry.address = entry.pathAddress = entry.path.substr(0, entry.path.size() - entry.Extension().size());
  return entry;
}

// Adds what the element says about its place in the catalogue.
ContentEntry Declare(ContentEntry entry, const XmlElement& element) {
  // The path address is kept beside a declared one, so the entry can be found by either.
  entry.address = element.Attribute("address").value_or(entry.pathAddress);
  // Labels are appended, so a child of <Assets> has those of its file as well as its own. In the
  // same way, it keeps the file's resident unless it states one.
  std::ranges::copy(SplitList(element.Attribute("labels").value_or("")), std::back_inserter(entry.labels));
  if (const auto resident = element.Attribute("resident")) {
    entry.resident = element.Blame([&] { return ParseAs<bool>(*resident); });
  }
  return entry;
}

// Side files such as ".border" have no loader. Loaders may be registered after the index is made.
bool IsLoadable(const ContentEntry* entry) {
  return entry->IsXml() || PerRun<Registries>().loaders.files.contains(entry->Extension());
}

bool Matches(const ContentEntry& entry, std::string_view pattern) {
  if (!pattern.ends_with('*')) return entry.address == pattern || entry.pathAddress == pattern;
  pattern.remove_suffix(1);
  return entry.address.starts_with(pattern) || entry.pathAddress.starts_with(pattern);
}

// The path gets joined to the content folder or names a file in a bundle, so it must not climb:
// "../x" and "a//b" are refused, while "a/b" passes.
std::string InnerPath(const XmlElement& element, std::string_view attribute) {
  const std::string path = element.Required(attribute);
  const std::vector<std::string> steps = Split(path, '/');
  if (std::ranges::any_of(steps, [](const std::string& step) { return step.empty() || step == ".."; })) {
    element.Fail(Format("\"{0}\" is not a path inside the content", path));
  }
  return path;
}

// A missing attribute reads as 0, which the bundle options take as no check or the default.
template <class T>
T Number(const XmlElement& element, std::string_view attribute) {
  return element.Blame([&] { return ParseAs<T>(element.Attribute(attribute).value_or("0")); });
}

// What each XML file that is not a <Catalog> gave the index, for the next start of the application: the kept bytes
// of a file are never changed, so a file that gives the same bytes again gives the same entries.
struct KeptEntries {
  struct Kept {
    platform::SharedBytes bytes;
    // None of these has a bundle: only ReadBundle sets one, and a <Catalog> is not kept. A pointer
    // to a bundle would belong to one index and dangle in the next.
    std::vector<ContentEntry> entries;
  };

  // The table outlives any one index and is shared by all of them, so byPath is touched only under
  // this lock.
  std::mutex mutex;
  std::unordered_map<std::string, Kept> byPath;
};

KeptEntries& Kept() {
  static KeptEntries kept;
  return kept;
}

}  // namespace

// The last dot counts only if no slash follows it: "a/lamp.txt" gives ".txt" and "a.b/lamp" gives
// nothing. The view points into path, so it lasts no longer than the entry stays unchanged.
std::string_view ContentEntry::Extension() const {
  const size_t dot = path.find_last_of("./");
  return dot != path.npos && path[dot] == '.' ? std::string_view(path).substr(dot) : std::string_view();
}

void ContentIndex::Open(std::filesystem::path newFolder) {
  if (!folder.empty()) throw Error("the catalogue is open already");
  folder = std::filesystem::absolute(newFolder);
  // Joining an empty name adds the closing slash, so that prefix and path can simply be put
  // together.
  folderPrefix = (folder / "").native();
  isScanDue = true;
  ++generation;
}

// Scanning first puts the files on disk in place, so the added one can replace its namesake and
// claim its addresses last. Entries taken out here stay in storage, which keeps pointers handed
// out earlier valid.
void ContentIndex::AddFile(std::string path, std::string bytes) {
  Scan();
  const auto isReplaced = [&](const ContentEntry* entry) { return entry->path == path; };
  std::erase_if(entries, isReplaced);
  for (auto& [address, holders] : byAddress) std::erase_if(holders, isReplaced);
  ForgetLabels();
  ++generation;
  // Must come before IndexFile: Read finds the bytes here, and Add sees here that this file wins
  // its addresses.
  addedFiles[path] = platform::SharedBytes(std::move(bytes));
  IndexFile(path);
}

// Added files hide those on disk with the same path. A path that starts with a slash replaces the
// folder when joined, which putting the texts together would not do, hence the two ways below.
std::optional<platform::SharedBytes> ContentIndex::Read(const std::string& path) const {
  if (const auto added = addedFiles.find(path); added != addedFiles.end()) return added->second;
  if (folder.empty()) return std::nullopt;
  // Joined as text: joining path objects split both for every file read.
  return platform::ReadKeptFile(path.starts_with('/') ? (folder / path).native() : folderPrefix + path);
}

void ContentIndex::Scan() {
  // The flag is cleared before the work, so the folder is listed once, even if that fails.
  if (!std::exchange(isScanDue, false)) return;
  // A set gives the paths in sorted order, so which file gets a disputed address, and the order of
  // a label's assets, do not depend on how the disk lists them.
  std::set<std::string> paths;
  const std::error_code error = platform::ListFiles(folderPrefix, paths);
  if (error) NoteFault(Format("{0}: {1}", folder.string(), error.message()));
  for (const std::string& path : paths) IndexFile(path);
}

void ContentIndex::NoteFault(std::string fault) {
  log::Warning("Content: {0}", fault);
  faults.push_back(std::move(fault));
}

void ContentIndex::IndexFile(const std::string& path) {
  ContentEntry file = EntryOf(path);
  if (!file.IsXml()) return Add(std::move(file));
  try {
    IndexXml(file);
  } catch (const ContentError& error) {
    NoteFault(error.what());
    // Whoever asks for it by its path gets the fault itself, instead of an unknown address.
    if (Exactly(file.address).empty()) Add(std::move(file));
  }
}

void ContentIndex::IndexXml(const ContentEntry& file) {
  const std::optional<platform::SharedBytes> bytes = Read(file.path);
  KeptEntries& kept = Kept();
  if (bytes) {
    const std::lock_guard lock(kept.mutex);
    const auto known = kept.byPath.find(file.path);
    if (known != kept.byPath.end() && known->second.bytes.IsSameAs(*bytes)) {
      // Add takes a copy and settles the addresses anew, since other files may have changed even
      // if this one has not.
      for (const ContentEntry& entry : known->second.entries) Add(entry);
      return;
    }
  }

  const std::string_view text = bytes ? bytes->View() : std::string_view();
  // The head is enough for a file that is one asset; only <Catalog> and <Assets> are parsed whole.
  const XmlElement head = XmlElement::ParseHead(text, file.path);
  if (head.Name() == "Catalog") {
    for (const XmlElement& child : XmlElement::Parse(std::string(text), file.path).Children()) {
      // Caught for each child, so a bad declaration does not cost the ones after it.
      try {
        ReadDeclaration(child);
      } catch (const ContentError& error) {
        NoteFault(error.what());
      }
    }
    // Not kept for later: declarations fill the colours, rules and bundles of this index, which a
    // list of entries could not bring back.
    return;
  }

  std::vector<ContentEntry> found;
  ContentEntry root = Declare(file, head);
  if (head.Name() != "Assets") {
    root.element = head.Name();
    // Add gets a copy, and the one in found is for the kept table.
    Add(found.emplace_back(std::move(root)));
  } else {
    head.AllowOnly({"labels", "resident"});
    for (const XmlElement& child : XmlElement::Parse(std::string(text), file.path).Children()) {
      ContentEntry entry = root;
      const std::optional<std::string> address = child.Attribute("address");
      // In "ui/icons.xml" a child named "star" becomes "ui/icons/star". If it has an address, that
      // takes the place of the path address too, and the name is not required.
      entry.pathAddress = address ? *address : entry.pathAddress + "/" + child.Required("name");
      entry.element = child.Name();
      entry.child = child;
      Add(found.emplace_back(Declare(std::move(entry), child)));
    }
  }
  // A file with a fault has thrown before this point, so it is not kept, and a later index reads
  // it again and notes the fault itself.
  if (!bytes) return;
  const std::lock_guard lock(kept.mutex);
  kept.byPath.insert_or_assign(file.path, KeptEntries::Kept{*bytes, std::move(found)});
}

void ContentIndex::ReadDeclaration(const XmlElement& element) {
  if (element.Name() == "Colors") {
    for (const XmlAttribute& color : element.Attributes()) {
      if (!color.value.starts_with('#')) element.Fail(Format("\"{0}\" is not of the form #rrggbb", color.value));
      // A name that is given again takes the later colour.
      colors[std::string(color.name)] = element.Blame([&] { return ParseAs<Color>(color.value); });
    }
  } else if (element.Name() == "Label") {
    element.AllowOnly({"name", "of"});
    for (std::string& pattern : SplitList(element.Required("of"))) {
      // Each pattern becomes a rule of its own, and WithLabel gathers those with the same name.
      // The element stays with the rule so that Faults can tell its place.
      labelRules.push_back({element.Required("name"), std::move(pattern), element});
    }
    ForgetLabels();
  } else if (element.Name() == "Alias") {
    element.AllowOnly({"address", "of"});
    aliases.push_back({element.Required("address"), element.Required("of"), element});
    // An alias changes what addresses find without going through Add, so the change is counted
    // here.
    ++generation;
  } else if (element.Name() == "Bundle") {
    ReadBundle(element);
  } else {
    element.Fail(Format("<Catalog> cannot hold <{0}>", element.Name()));
  }
}

void ContentIndex::ReadBundle(const XmlElement& element) {
  element.AllowOnly({"name", "url", "provider", "size", "crc", "hash", "timeout", "redirects", "retries", "needs"});
  const std::string name = element.Required("name");
  const std::string url = element.Required("url");
  const bool isRemote = url.starts_with("http://") || url.starts_with("https://");
  // Read with 64 bits so that a value outside 0 to 4294967295 is seen and refused, where a direct
  // cast would wrap: 4294967296 would become 0, which means no check.
  const auto crc = Number<int64_t>(element, "crc");
  const auto size = Number<int64_t>(element, "size");
  if (!std::in_range<uint32_t>(crc) || !std::in_range<uint32_t>(size)) element.Fail("crc or size is out of range");

  const BundleOptions options{.crc = static_cast<uint32_t>(crc),
                              .hash = element.Attribute("hash").value_or(""),
                              .timeout = Number<int32_t>(element, "timeout"),
                              .redirectLimit = Number<int32_t>(element, "redirects"),
                              .retryCount = Number<int32_t>(element, "retries")};
  // Anything but a web address is a file in the content folder. Its size is set to 0, as there is
  // nothing to download.
  const BundleLocation location{.name = name,
                                .internalId = isRemote ? url : (folder / InnerPath(element, "url")).string(),
                                .providerId = element.Attribute("provider").value_or(""),
                                .size = isRemote ? size : 0,
                                .options = options};
  // A second bundle of the same name leaves the first as it was. Entries and slots point at the
  // value in this map, so it must not move.
  const auto [bundle, isNew] = bundles.try_emplace(name, location, SplitList(element.Attribute("needs").value_or("")));
  if (!isNew) element.Fail(Format("there is a bundle \"{0}\" already", name));
  // Only noted here, because the needed bundle may be declared further down or in another file;
  // Faults checks it.
  for (const std::string& needed : bundle->second.needs) bundleNeeds.push_back({name, needed, element});

  for (const XmlElement& file : element.Children()) {
    if (file.Name() != "File") file.Fail("a bundle holds only <File>");
    file.AllowOnly({"path", "address", "labels", "resident"});
    // The file itself is not read, as the bundle may not be open yet: its entry rests on the path
    // and the attributes alone.
    ContentEntry entry = Declare(EntryOf(InnerPath(file, "path")), file);
    entry.bundle = &bundle->second;
    Add(std::move(entry));
  }
}

void ContentIndex::Add(ContentEntry newEntry) {
  ForgetLabels();
  ++generation;
  // The lists and maps hold plain pointers into storage, so its elements must keep their place as
  // it grows.
  const ContentEntry* entry = entries.emplace_back(&storage.emplace_back(std::move(newEntry)));
  const bool wins = addedFiles.contains(entry->path);
  const auto claim = [&](const std::string& address) {
    ContentEntries& holders = byAddress[address];
    // Files with different extensions may share an address, as "lamp.png" and "lamp.txt" share
    // "lamp". With the same extension the first one keeps it, unless the newcomer was added from
    // memory. The loser stays among the entries, where its labels still find it.
    const auto rival = std::ranges::find(holders, entry->Extension(), &ContentEntry::Extension);
    if (rival != holders.end() && !wins) {
      return NoteFault(Format("{0}: the address \"{1}\" is taken by {2}", entry->path, address, (*rival)->path));
    }
    if (rival != holders.end()) holders.erase(rival);
    // XML goes to the front, so "lamp.xml" is found before "lamp.png" whichever came first.
    holders.insert(entry->IsXml() ? holders.begin() : holders.end(), entry);
  };
  claim(entry->pathAddress);
  if (entry->address != entry->pathAddress) claim(entry->address);
}

// Neither scans nor follows aliases, so IndexFile can use it in the middle of a scan.
ContentEntries ContentIndex::Exactly(const std::string& address) const {
  ContentEntries found;
  if (const auto holders = byAddress.find(address); holders != byAddress.end()) {
    std::ranges::copy_if(holders->second, std::back_inserter(found), IsLoadable);
  }
  return found;
}

// A real address beats an alias, and the first alias that leads to something ends the search. With
// "old" for "ui", "old/button" becomes "ui/button", but "older" is left alone because a slash must
// follow. The target is not looked up through further aliases.
ContentEntries ContentIndex::ThroughAliases(const std::string& address) const {
  ContentEntries found = Exactly(address);
  for (auto alias = aliases.begin(); found.empty() && alias != aliases.end(); ++alias) {
    if (address == alias->name || address.starts_with(alias->name + "/")) {
      found = Exactly(alias->target + address.substr(alias->name.size()));
    }
  }
  return found;
}

ContentEntries ContentIndex::AtAddress(std::string_view address) {
  Scan();
  ContentEntries found = ThroughAliases(std::string(address));
  // The form with brackets is tried only when the address as written finds nothing. In
  // "ui/icons[star]" the bracket is at 8 of 14 characters, so 14 - 8 - 2 = 4 are taken and
  // "ui/icons/star" is looked up.
  const size_t open = address.find('[');
  if (!found.empty() || open == address.npos || !address.ends_with(']')) return found;
  return ThroughAliases(
      Format("{0}/{1}", address.substr(0, open), address.substr(open + 1, address.size() - open - 2)));
}

ContentEntries ContentIndex::WithLabel(std::string_view label) {
  Scan();
  auto known = labelled.find(std::string(label));
  if (known == labelled.end()) {
    std::vector<std::string_view> patterns;
    for (const Rule& rule : labelRules) {
      if (rule.name == label) patterns.push_back(rule.target);
    }
    ContentEntries labelledNow;
    if (patterns.empty()) {
      labelledNow = DeclaredWith(label);
    } else {
      // Walking all entries, not the patterns, keeps them in index order and takes each once, even
      // if several patterns fit.
      for (const ContentEntry* entry : entries) {
        if (std::ranges::find(entry->labels, label) != entry->labels.end() ||
            std::ranges::any_of(patterns, [&](auto pattern) { return Matches(*entry, pattern); })) {
          labelledNow.push_back(entry);
        }
      }
    }
    known = labelled.emplace(label, std::move(labelledNow)).first;
  }
  ContentEntries found;
  // Filtered on each call and not in the stored list, since a loader registered later makes more
  // of it loadable.
  std::ranges::copy_if(known->second, std::back_inserter(found), IsLoadable);
  return found;
}

ContentEntries ContentIndex::DeclaredWith(std::string_view label) {
  // One walk of the entries answers every label, where a walk for each label took most of its first look.
  if (!byLabel) {
    byLabel.emplace();
    for (const ContentEntry* entry : entries) {
      for (const std::string& each : entry->labels) {
        ContentEntries& holders = (*byLabel)[each];
        // A label may stand twice on an entry, from its file and from itself. Entries are visited
        // one after another, so looking at the last holder is enough to skip the repeat.
        if (holders.empty() || holders.back() != entry) holders.push_back(entry);
      }
    }
  }
  const auto known = byLabel->find(label);
  return known != byLabel->end() ? known->second : ContentEntries();
}

ContentEntries ContentIndex::All() {
  Scan();
  ContentEntries found;
  std::ranges::copy_if(entries, std::back_inserter(found), IsLoadable);
  return found;
}

std::vector<const BundleEntry*> ContentIndex::BundlesOf(const ContentEntries& wanted) const {
  std::vector<const BundleEntry*> found;
  const auto add = [&](const BundleEntry* bundle) {
    if (bundle && std::ranges::find(found, bundle) == found.end()) found.push_back(bundle);
  };
  for (const ContentEntry* entry : wanted) add(entry->bundle);
  // The list grows while it is walked, hence the index instead of an iterator. As add skips what
  // is there, circles end: if A needs B, and B needs C and A, the result for A is A, B, C.
  for (size_t i = 0; i < found.size(); ++i) {
    for (const std::string& name : found[i]->needs) {
      // An unknown name is passed over here and reported by Faults.
      if (const auto needed = bundles.find(name); needed != bundles.end()) add(&needed->second);
    }
  }
  return found;
}

std::optional<Color> ContentIndex::FindColor(std::string_view name) {
  Scan();
  const auto color = colors.find(name);
  return color == colors.end() ? std::nullopt : std::optional(color->second);
}

std::vector<std::string> ContentIndex::Faults() {
  Scan();
  // The rules are checked on a copy at each call, since a file added later may supply what a rule
  // was missing.
  std::vector<std::string> all = faults;
  const auto check = [&](const Rule& rule, bool isMet) {
    if (!isMet) all.push_back(Format("{0}: there is no \"{1}\"", rule.element.Place(), rule.target));
  };
  const auto exists = [&](const std::string& pattern) {
    return std::ranges::any_of(entries, [&](const ContentEntry* entry) { return Matches(*entry, pattern); });
  };
  for (const Rule& rule : labelRules) check(rule, exists(rule.target));
  // An alias may stand for a file or for a folder: "ui" is met by an entry "ui" or by one such as
  // "ui/button".
  for (const Rule& rule : aliases) check(rule, exists(rule.target) || exists(rule.target + "/*"));
  for (const Rule& rule : bundleNeeds) check(rule, bundles.contains(rule.target));
  return all;
}

}  // namespace tilehaven::engine
