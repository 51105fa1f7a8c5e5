// A hand that points at an object and follows it. It never closes by itself.
#pragma once

#include "ui/screen/screen.h"

namespace tilehaven::ui {

struct PointerScreenOption {
  Handle<engine::SceneObject> referenceObject;
  // In world units, which on an overlay canvas are pixels.
  engine::Vec3 offset{0};
};

class PointerScreenController final : public Screen<PointerScreenController, PointerScreenOption> {
  DECLARE_CLASS(PointerScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Pointer Screen";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void OnFrame() override;

  void JoinMaskOf(const engine::SceneObject& target);
  void UpdatePosition();
};

}  // namespace tilehaven::ui
