// The only way to content, found as PerRun<Catalog>(). T is a class of asset, a base class too, or SceneObject for a
// template. A `key` is an address or a label. docs/content.md describes addresses and the files.
//
// No request throws: an unknown key, a bad file and a failed download all arrive as its status and error text.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/load_handle.h"

namespace tilehaven::engine {

class BundleProvider;
struct Registries;

class Catalog : public Tracked {
 public:
  // What a build asked of the catalogue, in order, with the answers; not what the loads that it asked for asked in
  // turn. A build that depends only on its element and on these answers does the same again where they are the same.
  struct Question {
    enum class Kind { Load, Address, Color };
    Kind kind;
    std::string key;
    // For a load, the class asked for and the class of what it gave.
    const ClassInfo* wanted = nullptr;
    const ClassInfo* given = nullptr;
    bool found = false;
    std::optional<Color> color;
  };
  struct Questions {
    std::vector<Question> asked;
    // False once something was asked that is not noted, or a load gave a template.
    bool isComplete = true;
  };

  Catalog();
  ~Catalog();

  // The folder is indexed at the first question.
  void Open(std::filesystem::path folder);
  // Adds a file that is not on disk, such as "parts/lamp.xml". Its addresses win over those already there.
  void AddFile(std::string path, std::string bytes);
  void AddProvider(Shared<BundleProvider> provider);
  const std::vector<Shared<BundleProvider>>& Providers() const;

  bool HasAddress(std::string_view address);
  bool HasLabel(std::string_view label);
  // The addresses that the key stands for, in the order in which they would load; none for an unknown key.
  std::vector<std::string> Locate(std::string_view key);

  // A colour of the palette.
  std::optional<Color> FindColor(std::string_view name);

  template <class T>
  AssetLoad<T> Load(std::string_view address) {
    return AssetLoad<T>(StartLoad(address, T::Class()));
  }
  // Those of the label's assets that are a T, in the order of their files. If one fails, none is loaded.
  template <class T>
  LabelLoad<T> LoadAll(std::string_view label) {
    return LabelLoad<T>(StartLabelLoad(label, T::Class()));
  }
  // The result is a copy of the template, which lives until it is destroyed. It fails if the parent is gone by then.
  AssetLoad<SceneObject> Instantiate(std::string_view address, Handle<SceneObject> parent = nullptr);
  // The running scene goes on until the new one is whole, and stays if that fails. A failure is also logged.
  PlainLoad LoadScene(std::string_view name);

  // What would have to come over the network.
  SizeQuery GetDownloadSize(std::string_view key);
  PlainLoad DownloadDependencies(std::string_view key);

  // At once, and loaded for the rest of the run. Throws; so does what lies in a bundle that is not open.
  template <class T>
  Loaded<T> LoadNow(std::string_view address) {
    return LoadItem(address, T::Class()).template As<T>();
  }
  // The same, but empty for an unknown address.
  template <class T>
  Loaded<T> FindNow(std::string_view address) {
    return HasAddress(address) ? LoadNow<T>(address) : nullptr;
  }
  LoadedItem LoadItem(std::string_view address, const ClassInfo& wanted);
  // The asset or the template that the text describes. It has no address. Throws ContentError.
  template <class T>
  Loaded<T> LoadXml(std::string text) {
    return ParseItem(std::move(text), T::Class()).template As<T>();
  }

  // An enabled copy of the stored fields. The catalogue keeps it for the run, since such assets register themselves.
  template <class T>
  Shared<T> Clone(const Shared<T>& asset) {
    return CloneAsset(*asset).template As<T>();
  }

  // Runs the operation and notes in `questions` what it asks. Within another noting, those are noted there too.
  void Note(Questions& questions, const std::function<void()>& operation);
  // Asks them again, loads and all: false as soon as an answer differs or a load fails.
  bool AskAgain(const Questions& questions);

  // Loads everything outside closed bundles, without entering scenes, and gives one line for each fault. Each
  // template and each root of a scene is shown to `inspect`.
  std::vector<std::string> CheckAll(const std::function<void(SceneObject&)>& inspect = [](SceneObject&) {});

 private:
  struct State;

  LoadHandle StartLoad(std::string_view address, const ClassInfo& wanted);
  LoadHandle StartLabelLoad(std::string_view label, const ClassInfo& wanted);
  LoadedItem ParseItem(std::string text, const ClassInfo& wanted);
  Shared<Asset> CloneAsset(const Asset& asset);
  LoadedItem LoadPinned(std::string_view address, const ClassInfo& wanted);
  void Unnoted();

  std::unique_ptr<State> state;
};

void RegisterContent(Registries& registries);

}  // namespace tilehaven::engine
