// Shows up to two suits that the local player has exceeded, beside the buttons that this rules out.
#pragma once

#include <optional>
#include <string>

#include "ui/scene/ui_singletons.h"

namespace tilehaven::match {

class ExceededTilesUI final : public ui::SceneSingletonUI<ExceededTilesUI> {
  DECLARE_CLASS(ExceededTilesUI, ui::SceneSingletonUI<ExceededTilesUI>);

  void SetVisible(bool visible, const std::optional<std::string>& tileSuit1,
                  const std::optional<std::string>& tileSuit2);
  void ResetAll();

 private:
  void OnCreate() override;

  Handle<engine::SceneObject> tile1;
  Handle<engine::SceneObject> tile2;
};

}  // namespace tilehaven::match
