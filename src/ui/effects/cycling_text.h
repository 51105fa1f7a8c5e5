// Components that show several texts in turn on the first label at or below their object. A single text stands still.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tilehaven::engine {
class Label;
}

namespace tilehaven::ui {

class CyclingText : public engine::Component {
  DECLARE_CLASS(CyclingText, engine::Component);

  // Starts afresh. Empty texts are left out.
  void SetText(std::vector<std::string> newTexts);

 protected:
  void OnCreate() override { FindLabel(); }
  void OnEnable() override;

  virtual void OnLabelFound() {}
  // Puts the label where a single text stands.
  virtual void Rest() = 0;
  // Brings one text in and takes it away again.
  virtual engine::Routine Present(std::string text) = 0;

  void MoveLabelTo(float x) const;

  Handle<engine::Label> label;

 private:
  void FindLabel();
  engine::Routine Cycle();

  std::vector<std::string> texts;
  engine::RoutineHandle cycle;
};

// With a short slide and a cross-fade.
class MultiTextFade final : public CyclingText {
  DECLARE_CLASS(MultiTextFade, CyclingText);

 private:
  void OnLabelFound() override;
  void Rest() override;
  engine::Routine Present(std::string text) override;

  float offset = 20;
  float initialX = 0;
};

// In from the right edge of its own masked rectangle; a text that is too wide runs right through. The label has to
// size itself to its text.
class MarqueeText final : public CyclingText {
  DECLARE_CLASS(MarqueeText, CyclingText);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void Rest() override;
  engine::Routine Present(std::string text) override;
  engine::Routine Measure();

  float speed = 180;
  bool started = false;
  float width = 0;
  engine::Vec3 labelInitialPos{0};
};

}  // namespace tilehaven::ui
