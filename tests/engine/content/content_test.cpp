/*
 * Tells the content system which fields and methods of the small test classes content may name,
 * and adds the component and the two styles to the registries. The style hooks write each enabling
 * and disabling to the journal of the run.
 */
#include "engine/content/content_test.h"

#include "base/run_state.h"

namespace tilehaven::engine::content_test {

DEFINE_CLASS(Wick, "Wick", FIELD(length), FIELD(kind), FIELD(holder));
DEFINE_CLASS(LampStyle, "Test.LampStyle", FIELD(brightness), FIELD(fallback));
DEFINE_CLASS(PaperStyle, "Test.PaperStyle", FIELD(folds));
DEFINE_CLASS(Lamp, "Test.Lights.Lamp", FIELD(watts), FIELD(text), FIELD(color), FIELD(target), FIELD(twin),
             FIELD(style), FIELD(styles), FIELD(spare), FIELD(onLit), FIELD(wick), FIELD(secondWick), FIELD(wicks),
             FIELD(hints), FIELD(prices), FIELD(rooms), METHOD(Dim));

// The sign tells the two hooks apart: a style named own leaves "+own" here and "-own" when it is
// disabled.
void LampStyle::OnEnable() { PerRun<Journal>().lines.push_back("+" + Name()); }

void LampStyle::OnDisable() { PerRun<Journal>().lines.push_back("-" + Name()); }

ContentTest::ContentTest() {
  registries.components.Add<Lamp>();
  registries.assets.Add<LampStyle, PaperStyle>();
}

}  // namespace tilehaven::engine::content_test
