// Asks for one to five stars. It stays open after the rating: whoever receives that closes it.
#pragma once

#include "ui/screen/screen.h"

namespace tilehaven::ui {

struct PromptRatingScreenOption {
  Callback<> onClose;
  Callback<int> onSubmit;
};

class PromptRatingScreenController final : public Screen<PromptRatingScreenController, PromptRatingScreenOption> {
  DECLARE_CLASS(PromptRatingScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Prompt Rating Screen";
  static void Register(engine::Registries& registries);

 private:
  static constexpr int MAXIMUM_STAR_COUNT = 5;

  void Fill() override { ShowRating(0); }
  void Bind() override;

  void OnStarClicked(int number);
  void ShowRating(int stars);
  Node Star(int number) const;

  int starCount = 0;
};

}  // namespace tilehaven::ui
