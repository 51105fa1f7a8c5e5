/*
 * Checks that KnownCast gives the same pointer as dynamic_cast, and that FindComponent, given a
 * scene object, finds the same component as Get. Questions are put in rounds over the same
 * objects, so an answer remembered from the first round is held against the language's own in the
 * second. The plain structs cover casts down, casts across to an unrelated base, failed casts and
 * null, and the components repeat the pointer-moving case through handles.
 */
#include "engine/scene/known_cast.h"

#include "fixtures/engine/engine_test.h"

namespace tilehaven::engine {
namespace {

struct Base {
  virtual ~Base() = default;
  int base = 0;
};
struct Left : Base {
  int left = 1;
};
// Unrelated to Base, so a cast from Base* to it goes across the hierarchy and succeeds only for a
// Both.
struct Mixin {
  virtual ~Mixin() = default;
  int mixin = 2;
};
// Mixin lies past Left here, so a cast to it moves the pointer.
struct Both final : Left, Mixin {
  int both = 3;
};
struct Other final : Base {};

template <class To, class From>
void ExpectSameAsDynamicCast(From* from) {
  // The second answer comes from the table.
  for (int round = 0; round < 2; ++round) EXPECT_EQ(KnownCast<To>(from), dynamic_cast<To*>(from)) << round;
}

TEST(KnownCast, AnswersAsDynamicCastForEveryClassAndAfterwardsToo) {
  Left left;
  Both both;
  Other other;
  Base plain;
  for (Base* object : std::initializer_list<Base*>{&left, &both, &other, &plain, nullptr}) {
    ExpectSameAsDynamicCast<Left>(object);
    ExpectSameAsDynamicCast<Both>(object);
    ExpectSameAsDynamicCast<Mixin>(object);
    // The source turns const as well, since dynamic_cast may not drop constness.
    ExpectSameAsDynamicCast<const Mixin>(static_cast<const Base*>(object));
    ExpectSameAsDynamicCast<Other>(object);
  }
  // A second object of a class already met: what is remembered must be applied to the new address,
  // not returned as the earlier object's pointer.
  Both another;
  EXPECT_EQ(KnownCast<Mixin>(static_cast<Base*>(&another)), static_cast<Mixin*>(&another));
  // Compared as void*, because comparing the typed pointers would convert Both* to Mixin* and hide
  // the move.
  EXPECT_NE(static_cast<void*>(KnownCast<Mixin>(static_cast<Base*>(&another))), static_cast<void*>(&another));
}

TEST(KnownCast, KeepsEachClassApartWhenManyAreMet) {
  // More classes than the table starts with, so that it grows while holding answers.
  std::vector<std::unique_ptr<Base>> objects;
  const auto add = [&]<int N>(std::integral_constant<int, N>) {
    // A local struct in a templated lambda is a distinct type for each N, so 80 calls give 80
    // classes, with the one class Other met again between them.
    struct Numbered final : Left {};
    objects.push_back(std::make_unique<Numbered>());
    objects.push_back(std::make_unique<Other>());
  };
  [&]<int... N>(std::integer_sequence<int, N...>) {
    (add(std::integral_constant<int, N>{}), ...);
  }(std::make_integer_sequence<int, 80>{});
  for (int round = 0; round < 2; ++round) {
    for (const std::unique_ptr<Base>& object : objects) {
      EXPECT_EQ(KnownCast<Left>(object.get()), dynamic_cast<Left*>(object.get()));
      EXPECT_EQ(KnownCast<Other>(object.get()), dynamic_cast<Other*>(object.get()));
    }
  }
}

// A second base, as a text label is: casting to it moves the pointer.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual const Tracked::Life& GetLife() const = 0;
};

class Talker final : public Component, public Speaker {
  DECLARE_CLASS(Talker, Component);
  const Tracked::Life& GetLife() const override { return Component::GetLife(); }
};
DEFINE_CLASS(Talker, "Talker");

class Listener final : public Component {
  DECLARE_CLASS(Listener, Component);
};
DEFINE_CLASS(Listener, "Listener");

class KnownComponents : public test::EngineTest {};

TEST_F(KnownComponents, FindTheFirstOfAKindAsGetDoes) {
  const Handle<SceneObject> object = SceneObject::Create("a");
  EXPECT_FALSE(FindComponent<Speaker>(*object));
  const Handle<Listener> listener = object->Add<Listener>();
  const Handle<Talker> first = object->Add<Talker>();
  // A second Talker, so that returning any but the first would show.
  object->Add<Talker>();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(FindComponent<Talker>(*object).Get(), first.Get());
    EXPECT_EQ(FindComponent<Speaker>(*object).Get(), object->Get<Speaker>().Get());
    EXPECT_EQ(FindComponent<Speaker>(*object).Get(), static_cast<Speaker*>(first.Get()));
    EXPECT_EQ(FindComponent<Listener>(*object).Get(), listener.Get());
    EXPECT_EQ(FindComponent<Component>(*object).Get(), object->Get<Component>().Get());
  }
}

}  // namespace
}  // namespace tilehaven::engine
