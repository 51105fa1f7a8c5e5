/*
 * A click on a star stores its number in starCount and repaints the row; the rate button then
 * hands that count to onSubmit. In the flow action that callback is Judge, which stores the count
 * and raises one of two events.
 */
#include "ui/dialogs/prompt_rating_screen.h"

#include "base/format.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::ui {
namespace {

class OpenPromptRatingScreen final : public OpenScreen<PromptRatingScreenController> {
  DECLARE_CLASS(OpenPromptRatingScreen, OpenScreen);

  EventParam onClose, onHighRating, onLowRating;
  IntParam starRating, starCountThreshold;

 private:
  Option BuildOption() override { return {.onClose = Raises(onClose), .onSubmit = {this, &Self::Judge}}; }

  void Judge(int stars) {
    // Stored before the event is raised, so that whatever reacts to it can already read the new
    // rating.
    starRating.Set(stars);
    // The threshold itself counts as high: at 4, three stars raise onLowRating and four raise
    // onHighRating.
    Raise(stars < starCountThreshold.Get() ? onLowRating : onHighRating);
  }
};

DEFINE_CLASS(OpenPromptRatingScreen, "Nimbra.Tilehaven.UI.OpenPromptRatingScreen", FIELD(onClose), FIELD(onHighRating),
             FIELD(onLowRating), FIELD(starRating), FIELD(starCountThreshold));

}  // namespace

DEFINE_CLASS(PromptRatingScreenController, "Nimbra.Tilehaven.UI.PromptRatingScreenController");

void PromptRatingScreenController::Register(engine::Registries& registries) {
  AddScreen<OpenPromptRatingScreen>(registries);
}

void PromptRatingScreenController::Bind() {
  for (int number = 1; number <= MAXIMUM_STAR_COUNT; ++number) {
    // The number is captured by value, because the handler outlives the loop variable.
    Star(number).AddEventTrigger(engine::PointerEventType::Click, {this, [this, number] { OnStarClicked(number); }});
  }
  CloseOn("[Close Btn]");
  Child("[Rate Btn]").OnClick(this, [this] { option.onSubmit(starCount); });
}

void PromptRatingScreenController::OnStarClicked(int number) {
  starCount = number;
  ShowRating(number);
}

void PromptRatingScreenController::ShowRating(int stars) {
  constexpr engine::Color GREY{53 / 255.0f, 53 / 255.0f, 53 / 255.0f};
  for (int number = 1; number <= MAXIMUM_STAR_COUNT; ++number) {
    Star(number).SetColor(number <= stars ? engine::Color::White() : GREY);
  }
  // Fill passes 0, which greys every star and keeps this button disabled until one is clicked.
  Child("[Rate Btn]").SetInteractable(stars > 0);
}

Node PromptRatingScreenController::Star(int number) const { return Child(Format("[Star {0}]", number)); }

}  // namespace tilehaven::ui
