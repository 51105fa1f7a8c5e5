/*
 * Gives graphs actions that change the case of a text, compare two texts as numbers and compute a
 * SHA-1. Each reads its bound parameters when it runs, then leaves its result in another parameter
 * or, for the comparison, returns the event that fits. RegisterTextActions is what adds them to
 * the registries.
 */
#include "actions/checks/check_action.h"
#include "actions/variables/register.h"
#include "base/text.h"
#include "engine/registries.h"
#include "model/codec/codec_util.h"

namespace tilehaven::actions {
namespace {

template <std::string (*CHANGE)(std::string_view)>
class CaseChange : public Getter {
 public:
  StringParam stringVariable, storeResult;

 private:
  void Run() final {
    // An unbound input leaves storeResult as it was, rather than storing the change of an empty
    // text.
    if (stringVariable.IsBound()) storeResult.Set(CHANGE(stringVariable.Get()));
  }
};

class StringLowercase final : public CaseChange<ToLower> {
  DECLARE_CLASS(StringLowercase, CaseChange);
};
DEFINE_GAME_ACTION(StringLowercase, FIELD(stringVariable), FIELD(storeResult));

class StringUppercase final : public CaseChange<ToUpper> {
  DECLARE_CLASS(StringUppercase, CaseChange);
};
DEFINE_GAME_ACTION(StringUppercase, FIELD(stringVariable), FIELD(storeResult));

class StringToLongCompare final : public Choice {
  DECLARE_CLASS(StringToLongCompare, Choice);
  StringParam string1, string2;
  EventParam equal, lessThan, greaterThan;

 private:
  EventParam Choose() override {
    const std::optional<int64_t> first = ParseInt64(string1.Get()), second = ParseInt64(string2.Get());
    // A text that does not parse yields an unset event, so none of the three outcomes is picked.
    if (!first || !second) return {};
    // The order is that of the numbers, not of the texts: "10" is greater than "9".
    return first == second ? equal : first < second ? lessThan : greaterThan;
  }
};
DEFINE_GAME_ACTION(StringToLongCompare, FIELD(string1), FIELD(string2), FIELD(equal), FIELD(lessThan),
                   FIELD(greaterThan));

class ComputeSha1 final : public engine::RepeatableAction {
  DECLARE_CLASS(ComputeSha1, RepeatableAction);
  StringParam text, sha1;

 private:
  void Run() override { sha1.Set(model::CodecUtil::Sha1(text.Get())); }
};
DEFINE_CLASS(ComputeSha1, "Nimbra.StateMachineActions.ComputeSha1", FIELD(text), FIELD(sha1));

}  // namespace

void RegisterTextActions(engine::Registries& registries) {
  registries.actions.Add<StringLowercase, StringUppercase, StringToLongCompare, ComputeSha1>();
}

}  // namespace tilehaven::actions
