// Loads the assets of one label and keeps them until it is told to let go.
#pragma once

#include <string>
#include <vector>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"

namespace tilehaven::services {

template <class T>
class CatalogAssetLoader final : public Tracked {
 public:
  using CompletedCallback = Callback<Handle<CatalogAssetLoader>>;

  // Calls back once, whatever the outcome.
  void Load(std::string label, CompletedCallback callback) {
    CatalogAssetLabel = std::move(label);
    CatalogLoadHandle = PerRun<engine::Catalog>().LoadAll<T>(CatalogAssetLabel);
    CatalogLoadHandle.Then(this, [this, callback](const engine::LabelLoad<T>& load) {
      AssetList = load.Result();
      log::Info("All loaded");
      callback(this);
    });
  }

  void Unload() {
    AssetList.clear();
    CatalogLoadHandle.Release();
  }

  std::string CatalogAssetLabel;
  std::vector<Shared<T>> AssetList;

 private:
  engine::LabelLoad<T> CatalogLoadHandle;
};

}  // namespace tilehaven::services
