/*
 * Lets the player switch between two language toggles and reports the choice on confirmation. Each
 * toggle writes its code to the selection and shows or hides the texts in its language. The
 * confirm button sends whatever the selection holds by then, which is English if no toggle was
 * touched.
 */
#include "screens/shell/entry/language_selection_screen.h"

#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {
namespace {

class OpenLanguageSelectionScreen final : public ui::OpenScreen<LanguageSelectionScreenController> {
  DECLARE_CLASS(OpenLanguageSelectionScreen, OpenScreen);

  StringParam languageSelected;
  EventParam onSelected;

 private:
  Option BuildOption() override { return {.onLanguageSelected = Raises(onSelected, languageSelected)}; }
};

DEFINE_CLASS(OpenLanguageSelectionScreen, "Nimbra.Tilehaven.UI.OpenLanguageSelectionScreen", FIELD(languageSelected),
             FIELD(onSelected));

}  // namespace

DEFINE_CLASS(LanguageSelectionScreenController, "Nimbra.Tilehaven.UI.LanguageSelectionScreenController",
             METHOD(SetHeaderText), METHOD(SetConfirmText));

void LanguageSelectionScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenLanguageSelectionScreen>(registries);
}

void LanguageSelectionScreenController::OnConfirmClick() {
  // The choice is reported before the screen closes, so the callback runs while the screen is
  // still open.
  option.onLanguageSelected(selected);
  Close();
}

void LanguageSelectionScreenController::Bind() {
  BindLanguage("[ENG Toggle]", "en");
  BindLanguage("[CHS Toggle]", "cn");
  Child("[Confirm Btn]").OnClick(this, &Self::OnConfirmClick);
  // The selection starts as "loc_en", so the Chinese texts are hidden to match it. No toggle has
  // reported yet to do so.
  ShowLanguageItems("cn", false);
}

void LanguageSelectionScreenController::BindLanguage(std::string_view toggle, std::string code) {
  // In a group, the toggle that comes on reports last, and so decides.
  Child(toggle).OnToggle(this, [this, code](bool on) {
    // A toggle going off writes its code too. On a change from English to Chinese, "loc_en" is
    // written first and "loc_cn" last, so "loc_cn" remains.
    selected = "loc_" + code;
    ShowLanguageItems(code, on);
  });
}

void LanguageSelectionScreenController::ShowLanguageItems(const std::string& code, bool show) {
  Child("[Header " + code + "]").SetActive(show);
  // The button's label is tested before use, so a template may do without it.
  if (const ui::Node confirm = Child("[Confirm " + code + "]")) confirm.SetActive(show);
}

}  // namespace tilehaven::screens
