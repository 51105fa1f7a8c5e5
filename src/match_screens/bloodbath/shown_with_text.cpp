/*
 * Sets the object active or inactive at each enabling; a text set later changes nothing until the
 * next one.
 */
#include "match_screens/bloodbath/shown_with_text.h"

#include "engine/text/label.h"

namespace tilehaven::match_screens {

DEFINE_CLASS(ShownWithText, "ShownWithText", FIELD(label), FIELD(shown));

void ShownWithText::OnEnable() { shown->SetActive(!label->Text().empty()); }

}  // namespace tilehaven::match_screens
