// The token beside a seat's bonus tiles that counts the fan they are worth. It is tossed when the count changes.
#pragma once

#include "engine/scene/component.h"

namespace tilehaven::engine {
class Label3D;
}

namespace tilehaven::match {

class BonusFan final : public engine::Component {
  DECLARE_CLASS(BonusFan, Component);

  void Reset() { SetFanCount(0, false); }
  void SetFanCount(int fancount, bool animate);
  void IncrementFanCount(int increase);
  int FanCount() const { return fanCount; }
  int GetFanCount() const { return fanCount; }

  Handle<engine::Label3D> Label;
  engine::Vec3 OriginalRotation{};

 private:
  void OnCreate() override;

  int fanCount = 0;
};

}  // namespace tilehaven::match
