// Keeps the latest lines of the log from its creation on, and shows them over everything when asked to. It sits on the
// root of its template and outlives scene changes.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/component.h"

namespace tilehaven::engine {

class Label;
class ScrollView;

class DebugConsole final : public Component {
  DECLARE_CLASS(DebugConsole, Component);

  static constexpr std::string_view TEMPLATE_NAME = "DebugConsole";
  static constexpr std::string_view OBJECT_NAME = "DebugConsole(Clone)";
  static constexpr int MOST_LINES = 200;

  // The one in the scene, or else a new, hidden one.
  static Handle<DebugConsole> Create();
  DebugConsole();
  ~DebugConsole() override;

  void Show();
  void Hide();
  bool IsShown() const;

 private:
  struct Inbox;

  void OnCreate() override;
  void OnFrame() override;

  Handle<SceneObject> panel;
  Handle<ScrollView> scroll;
  // Inactive; each line is a copy of it.
  Handle<Label> line;
  Color warningColor;
  Color errorColor;

  std::unique_ptr<Inbox> inbox;
};

}  // namespace tilehaven::engine
