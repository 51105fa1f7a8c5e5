// Small classes for content to name, and the fixture that registers them.
#pragma once

#include "base/run_state.h"
#include "engine/content/asset_ref.h"
#include "engine/content/text_asset.h"
#include "engine/scene/method_call.h"
#include "fixtures/engine/engine_test.h"

namespace tilehaven::engine::content_test {

// A record rather than an object: content fills it in place, as a field, an optional, a list item
// or a map value.
struct Wick {
  DECLARE_STRUCT(Wick);
  int length = 0;
  std::string kind = "plain";
  Handle<SceneObject> holder;
};

// Notes its hooks in the journal.
class LampStyle : public Asset {
  DECLARE_CLASS(LampStyle, Asset);
  void OnEnable() override;
  void OnDisable() override;

  int brightness = 0;
  Shared<LampStyle> fallback;
};

// Stands where a field asks for a LampStyle, and inherits the hooks that write the journal.
class PaperStyle final : public LampStyle {
  DECLARE_CLASS(PaperStyle, LampStyle);
  int folds = 0;
};

class Lamp final : public Component {
  DECLARE_CLASS(Lamp, Component);
  void Dim(int amount) { watts -= amount; }

  int watts = 0;
  std::string text;
  Color color;
  Handle<SceneObject> target;
  Handle<Lamp> twin;
  Shared<LampStyle> style;
  std::vector<Shared<LampStyle>> styles;
  AssetRef<LampStyle> spare;
  MethodCall onLit;
  Wick wick;
  std::optional<Wick> secondWick;
  std::vector<Wick> wicks;
  std::vector<std::string> hints;
  OrderedMap<std::string, int32_t> prices;
  OrderedMap<int32_t, Wick> rooms;
};

struct Journal {
  std::vector<std::string> lines;
};

class ContentTest : public test::EngineTest {
 public:
  ContentTest();

  // Returns the load whether it succeeded or failed, since a failed load is done too; the caller
  // checks the status.
  template <class Load>
  Load Finish(Load load) {
    EXPECT_TRUE(RunUntil([&] { return load.IsDone(); }));
    return load;
  }
  // Empties the journal while reading it, so a second call gives only the lines added since the
  // first.
  static std::vector<std::string> TakeJournal() { return std::exchange(PerRun<Journal>().lines, {}); }
};

}  // namespace tilehaven::engine::content_test
