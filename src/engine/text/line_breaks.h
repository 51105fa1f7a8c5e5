// Where a line of Latin or Chinese text may end.
#pragma once

namespace tilehaven::engine {

// A Chinese character, or the punctuation and the wide forms that go with them.
bool IsIdeographic(char32_t character);
// A blank that a line may end at, and that then takes no room.
bool IsBreakingSpace(char32_t character);
// A control or joining character, which has neither picture nor width.
bool IsInvisible(char32_t character);
// After blanks and hyphens and around Chinese characters, but punctuation stays with what it opens or closes.
bool MayBreakBetween(char32_t before, char32_t after);

}  // namespace tilehaven::engine
