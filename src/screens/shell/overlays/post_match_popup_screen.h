// Tells of a new level or rank after a match; a tap anywhere dismisses it. It has no template of its own: whoever opens
// it names one, such as "Rank Up Popup".
#pragma once

#include <string>

#include "model/player/game_currency.h"
#include "ui/screen/screen.h"

namespace tilehaven::screens {

// What could not be made is left empty.
struct PostMatchInfoStruct {
  std::string spriteLibraryName;
  // Before and after: sprite keys of that library, or without one, texts.
  std::string left;
  std::string right;
  std::string text;
  // Captions for the two sprites.
  std::string leftText;
  std::string rightText;
};

// Every child is optional.
class PostMatchPopupViewController : public ui::UIViewController {
  DECLARE_CLASS(PostMatchPopupViewController, UIViewController);

  void Setup(const PostMatchInfoStruct& info);
  // For a view with an entrance of its own, during which the popup cannot be dismissed.
  virtual void Animate() {}
  virtual float GetAnimationDuration() const { return 0; }
};

struct PostMatchPopupScreenOption {
  // Only LEVEL_UP, RANK_UP and RANK_DOWN add anything to what the template says.
  model::CurrencySource source{};
  // The player dismissed it.
  Callback<> acknowledgeCallback;
  Callback<> onClose;
};

class PostMatchPopupScreenController final
    : public ui::Screen<PostMatchPopupScreenController, PostMatchPopupScreenOption> {
  DECLARE_CLASS(PostMatchPopupScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override { Child("[Dismissal Label]").SetActive(false); }
  void Bind() override;
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::Dialog(); }

  engine::Routine Reveal();
  void OnClose();

  bool disabled = true;
};

}  // namespace tilehaven::screens
