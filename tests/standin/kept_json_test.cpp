#include "standin/link/kept_json.h"

#include <gtest/gtest.h>

#include "model/codec/json_util.h"
#include "model/match/match.h"
#include "model/match/response_match_action.h"
#include "model/messages/match_messages.h"

namespace tilehaven::test {
namespace {

using model::JsonUtil;
using Step = model::response::ResponseMatchAction;

// A kept step stands as its first text, alone and inside a match, until it is dropped.
TEST(StandinKeptJson, AKeptRecordIsWrittenAsTheWriterWritesItAndOnlyOnce) {
  const auto step = Step::Create();
  step->_class = Step::Class().Name();  // As the stand-in stamps every step.
  step->responseSequence = 3;
  step->responseActionAction = "DISCARD";
  const auto other = MakeShared<Step>(*step);
  other->responseSequence = 4;
  model::response::ResponseMatchEnd end;
  end.responseMatchAction = step;
  end.responseMatch = MakeShared<model::Match>();
  end.responseMatch->matchActions = {step, other, step};

  standin::KeptJson kept;
  EXPECT_EQ(kept.ToJson(end), JsonUtil::ToJson(end));
  kept.Keep(step);
  EXPECT_EQ(kept.ToJson(*step), JsonUtil::ToJson(*step));
  EXPECT_EQ(kept.ToJson(end), JsonUtil::ToJson(end));

  // Nobody may change a kept record; this shows that its text is the one written first, and only its own.
  const auto first = MakeShared<Step>(*step);
  step->responseSequence = 5;
  other->responseSequence = 6;
  model::response::ResponseMatchEnd asFirst = end;
  asFirst.responseMatchAction = first;
  asFirst.responseMatch = MakeShared<model::Match>(*end.responseMatch);
  asFirst.responseMatch->matchActions = {first, other, first};
  EXPECT_EQ(kept.ToJson(*step), JsonUtil::ToJson(*first));
  EXPECT_EQ(kept.ToJson(end), JsonUtil::ToJson(asFirst));

  kept.Drop(*step);
  EXPECT_EQ(kept.Count(), 0u);
  EXPECT_EQ(kept.ToJson(end), JsonUtil::ToJson(end));

  // A record without its class's name is written otherwise inside another than alone, and is not kept.
  const auto nameless = MakeShared<Step>();
  end.responseMatch->matchActions = {nameless};
  kept.Keep(nameless);
  EXPECT_EQ(kept.Count(), 0u);
  EXPECT_EQ(kept.ToJson(end), JsonUtil::ToJson(end));
}

}  // namespace
}  // namespace tilehaven::test
