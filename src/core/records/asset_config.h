// How a lobby type or an event type is presented. Each has a default record and may have a themed one. A record is in
// the registry for as long as it is loaded, and its address should equal its key, such as "NORMAL_DEFAULT".
#pragma once

#include <string>
#include <string_view>

#include "base/event.h"
#include "engine/content/asset_ref.h"

namespace tilehaven::core {

// Where the main menu puts an event's button, in each state of the event.
struct ButtonOrder {
  DECLARE_STRUCT(ButtonOrder);

  int eventStart = 0;
  int eventOpen = 0;
  int eventClose = 0;
  int eventEnd = 0;
  int eventNotVisible = 0;
};

class AssetConfig : public engine::Asset {
  DECLARE_CLASS(AssetConfig, Asset);

  // At once from the registry, where the default record stands in for a themed one. Otherwise after a load, and with
  // none when that fails.
  static void GetAssetConfig(std::string_view configPrefix, bool themed, Callback<Handle<AssetConfig>> callback = {});
  // Loads the record at that address, and serves those who wait for it.
  static void RegisterAssetConfig(std::string name);
  // Loads the label's records for the rest of the run, and raises one of the two events.
  static void RegisterAllAssetConfigs(std::string_view label);
  static Event<>& OnAllAssetConfigsLoaded();
  static Event<Error>& OnAssetConfigError();

  const std::string& LobbyType() const { return lobbyType; }
  bool Themed() const { return themed; }
  const engine::TemplateRef& LobbyButton() const { return lobbyButton; }
  const core::ButtonOrder& ButtonOrder() const { return buttonOrder; }
  // The key under which it registered.
  const std::string& ConfigName() const { return configName; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  static std::string KeyOf(std::string_view prefix, bool themed);

 private:
  std::string lobbyType;
  bool themed = false;
  engine::TemplateRef lobbyButton;
  core::ButtonOrder buttonOrder;
  bool verbose = false;
  std::string configName;
};

}  // namespace tilehaven::core
