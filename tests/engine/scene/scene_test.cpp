#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/run_state.h"
#include "engine/scene/method_call.h"
#include "fixtures/engine/engine_test.h"

namespace tilehaven::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Journal {
  std::vector<std::string> lines;
};

std::vector<std::string> TakeJournal() { return std::exchange(PerRun<Journal>().lines, {}); }

// Notes each hook as "object.hook", and then does what the test has planned for it.
class Probe final : public Component {
  DECLARE_CLASS(Probe, Component);

  std::map<std::string, std::function<void()>> plans;
  std::vector<Handle<SceneObject>> friends;
  int stored = 0;
  int unstored = 0;

  void Store(int value) { stored = value; }

 private:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstRun() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  void Note(const std::string& hook) {
    PerRun<Journal>().lines.push_back(Owner().Name() + "." + hook);
    if (auto plan = plans.extract(hook)) plan.mapped()();
  }
};
DEFINE_CLASS(Probe, "Probe", FIELD(friends), FIELD(stored), METHOD(Store));

// Notes its frames as Probe does, rests when it has no work, and wakes when given some.
class Napper final : public Component {
  DECLARE_CLASS(Napper, Component);

  int work = 0;
  void Give(int amount) {
    work += amount;
    WakeHook(FRAME);
  }
  void Nap() {
    work = 0;
    RestHook(FRAME);
  }

 private:
  void OnFrame() override {
    PerRun<Journal>().lines.push_back(Owner().Name() + ".frame");
    if (work > 0) --work;
    if (work == 0) RestHook(FRAME);
  }
};
DEFINE_CLASS(Napper, "Napper");

struct Link {
  DECLARE_STRUCT(Link);
  int weight = 0;
  Handle<SceneObject> target;
};
DEFINE_CLASS(Link, "Link", FIELD(weight), FIELD(target));

// Holds references of its own and inside a record, between plain values.
class Linker final : public Component {
  DECLARE_CLASS(Linker, Component);

  std::string label;
  Handle<SceneObject> inner;
  Link link;
  Handle<SceneObject> outer;
};
DEFINE_CLASS(Linker, "Linker", FIELD(label), FIELD(inner), FIELD(link), FIELD(outer));

MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 1e-3f; }

class Scene : public test::EngineTest {
 protected:
  static Handle<Probe> Probed(Handle<SceneObject> object) { return object->Add<Probe>(); }
  static Handle<Probe> Probed(std::string name, Handle<SceneObject> parent = nullptr) {
    return Probed(SceneObject::Create(std::move(name), parent));
  }
};

TEST_F(Scene, ACopyIsCreatedInsideTheCallAndItsChildrenRunFirst) {
  const Handle<SceneObject> stored = SceneObject::CreateDormant("a");
  Probed(stored);
  Probed("b", stored);
  Probed("off", stored)->Owner().SetActive(false);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_FALSE(world.Find("a"));

  const Handle<SceneObject> copy = stored->Copy();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.create", "a.enable", "b.create", "b.enable"));
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("b.first", "a.first", "a.frame", "b.frame"));

  copy->FindChild("off")->Get<Probe>()->SetEnabled(false);
  copy->FindChild("off")->SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("off.create"));
}

TEST_F(Scene, ACopyRedirectsInnerReferencesAndTakesOnlyStoredFields) {
  const Handle<SceneObject> outsider = SceneObject::Create("outsider");
  const Handle<Probe> original = Probed("a");
  original->friends = {SceneObject::Create("b", original->Owner()), outsider};
  original->stored = original->unstored = 7;

  const Handle<SceneObject> copy = original->Owner().Copy();
  const Handle<Probe> probe = copy->Get<Probe>();
  EXPECT_THAT(probe->friends, ElementsAre(copy->FindChild("b"), outsider));
  EXPECT_EQ(probe->stored, 7);
  EXPECT_EQ(probe->unstored, 0);
  EXPECT_GT(copy->InstanceId(), original->InstanceId());

  MethodCall{.method = "Store", .argument = "9"}.Invoke(*copy->FindChild("b"));
  EXPECT_EQ(probe->stored, 9);
}

TEST_F(Scene, EveryCopyRedirectsReferencesInFieldsAndRecords) {
  const Handle<SceneObject> outsider = SceneObject::Create("outsider");
  const Handle<SceneObject> original = SceneObject::Create("a");
  const Handle<Linker> linker = original->Add<Linker>();
  const Handle<SceneObject> inner = SceneObject::Create("b", original);
  linker->label = "x";
  linker->inner = inner;
  linker->link = {.weight = 3, .target = inner};
  linker->outer = outsider;
  Probed(inner)->stored = 7;

  // The second and third copies of the class go by what the first one worked out.
  Handle<SceneObject> source = original;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const Handle<SceneObject> copy = source->Copy();
    const Handle<Linker> copied = copy->Get<Linker>();
    const Handle<SceneObject> copiedInner = copy->FindChild("b");
    ASSERT_TRUE(copiedInner);
    EXPECT_NE(copiedInner, inner);
    EXPECT_EQ(copied->label, "x");
    EXPECT_EQ(copied->inner, copiedInner);
    EXPECT_EQ(copied->link.weight, 3);
    EXPECT_EQ(copied->link.target, copiedInner);
    EXPECT_EQ(copied->outer, outsider);
    EXPECT_EQ(copiedInner->Get<Probe>()->stored, 7);
    source = copy;
  }
}

TEST_F(Scene, DestructionWaitsForTheEndOfTheFrameAndDrains) {
  const Handle<SceneObject> parent = SceneObject::Create("parent");
  const Handle<Probe> a = Probed("a", parent), b = Probed("b"), later = Probed("later");
  a->plans["destroy"] = [&] {
    EXPECT_TRUE(a);
    b->Owner().Destroy();
  };
  RunFrames();

  a->Owner().Destroy();
  a->Owner().Destroy();
  later->Owner().DestroyAfter(1);
  EXPECT_EQ(parent->ChildCount(), 1);
  TakeJournal();
  RunFrames();
  EXPECT_THAT(TakeJournal(),
              ElementsAre("a.frame", "b.frame", "later.frame", "a.disable", "a.destroy", "b.disable", "b.destroy"));
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_FALSE(a || b);
  RunSeconds(1.1);
  EXPECT_FALSE(later);
}

TEST_F(Scene, HooksMaySwitchDestroyAndThrow) {
  const Handle<Probe> blinker = Probed("blinker"), thrower = Probed("thrower"), parent = Probed("parent");
  const Handle<Probe> child = Probed("child", parent->Owner());
  RunFrames();
  TakeJournal();

  blinker->plans["frame"] = [&] {
    blinker->Owner().SetActive(false);
    blinker->Owner().SetActive(true);
  };
  thrower->plans["frame"] = [] { Handle<Probe>()->Store(1); };
  child->plans["frame"] = [&] { child->Owner().DestroyNow(); };
  child->plans["destroy"] = [&] { parent->Owner().DestroyNow(); };
  RunFrames();

  EXPECT_THAT(TakeJournal(),
              ElementsAre("blinker.frame", "blinker.disable", "blinker.enable", "thrower.frame", "parent.frame",
                          "child.frame", "child.disable", "child.destroy", "parent.disable", "parent.destroy"));
  EXPECT_TRUE(test::TakeError("Probe on thrower"));
  EXPECT_EQ(world.ObjectCount(), 2);
}

TEST_F(Scene, WhatADestroyHookMovesIntoTheDyingBranchDiesWithItAndWhatItRescuesLives) {
  const Handle<Probe> parent = Probed("parent"), rescued = Probed("rescued", parent->Owner());
  const Handle<Probe> mover = Probed("mover", parent->Owner()), outsider = Probed("outsider");
  const Handle<Probe> late = Probed("late"), latest = Probed("latest");
  RunFrames();
  TakeJournal();

  // Each one moved in has its hook run on a later pass, and its hook moves in the next.
  rescued->plans["destroy"] = [&] { rescued->Owner().SetParent(nullptr); };
  mover->plans["destroy"] = [&] { outsider->Owner().SetParent(parent->Owner()); };
  outsider->plans["destroy"] = [&] { late->Owner().SetParent(parent->Owner()); };
  late->plans["destroy"] = [&] { latest->Owner().SetParent(mover->Owner()); };
  parent->Owner().DestroyNow();

  EXPECT_THAT(TakeJournal(), ElementsAre("parent.disable", "rescued.disable", "mover.disable", "parent.destroy",
                                         "rescued.destroy", "mover.destroy", "outsider.disable", "outsider.destroy",
                                         "late.disable", "late.destroy", "latest.disable", "latest.destroy"));
  EXPECT_FALSE(parent || mover || outsider || late || latest);
  EXPECT_TRUE(rescued);
  EXPECT_EQ(world.Find("rescued"), &rescued->Owner());
}

// The stage keeps a frame's span: a length set between frames, or by a frame for the next, is each frame's own.
TEST_F(Scene, EachFrameLastsAsLongAsIsSetBeforeIt) {
  const auto elapsed = [this] { return platform.Clock().SinceStart(); };
  const TimeSpan start = elapsed();
  RunFrames(3);
  EXPECT_EQ(elapsed() - start, TimeSpan::FromSeconds(1.0 / 60) * 3);
  frameSeconds = 0.25;
  RunFrames(2);
  EXPECT_EQ(elapsed() - start, TimeSpan::FromSeconds(1.0 / 60) * 3 + TimeSpan::FromSeconds(0.5));
  world.On(Phase::Draw).Subscribe(NO_OWNER, [this] { frameSeconds = 1; });
  RunFrames(2);
  EXPECT_EQ(elapsed() - start, TimeSpan::FromSeconds(1.0 / 60) * 3 + TimeSpan::FromSeconds(1.75));
}

TEST_F(Scene, ANewSceneReplacesAllButWhatIsKeptAndIsCreatedInTheGivenOrder) {
  const Handle<Probe> old = Probed("old"), kept = Probed("kept", old->Owner());
  const Handle<SceneObject> keptChild = SceneObject::Create("child", kept->Owner());
  kept->Owner().KeepAcrossScenes();
  const Handle<SceneObject> first = SceneObject::CreateDormant("first"), urgent = SceneObject::CreateDormant("urgent");
  Probed(first);
  Probed(urgent);
  const Field& order = *SceneObject::Class().FindField("creationOrder");
  order.type->Parse("-1", order.In(AddressOf(*urgent)));
  TakeJournal();

  world.ReplaceScene("Next", {first, urgent});
  EXPECT_THAT(TakeJournal(), ElementsAre("old.disable", "old.destroy", "urgent.create", "urgent.enable", "first.create",
                                         "first.enable"));
  EXPECT_EQ(world.Find("kept/child"), keptChild);
  EXPECT_FALSE(world.Find("ept/child"));
}

TEST_F(Scene, ANewParentKeepsTheWorldOrTheLocalPose) {
  const Handle<SceneObject> table = SceneObject::Create("table"), tile = SceneObject::Create("tile");
  table->SetLocalPosition({10, 0, 0});
  table->SetLocalEuler({0, 90, 0});
  table->SetLocalScale(Vec3(2));
  EXPECT_THAT(table->Forward(), IsNear(RIGHT));

  tile->SetPosition({14, 2, 0});
  tile->SetParent(table);
  EXPECT_THAT(tile->LocalPosition(), IsNear(Vec3(0, 1, 2)));
  EXPECT_THAT(tile->LocalEuler(), IsNear(Vec3(0, 270, 0)));
  EXPECT_THAT(tile->WorldScale(), IsNear(Vec3(1)));
  table->SetPosition({0, 0, 0});
  EXPECT_THAT(tile->Position(), IsNear(Vec3(4, 2, 0)));

  EXPECT_THROW(table->SetParent(tile), Error);
  tile->SetParent(nullptr, Keep::Local);
  EXPECT_THAT(tile->Position(), IsNear(Vec3(0, 1, 2)));
}

// The world rotation is kept between changes; each way a rotation can change must reach it, also after a move.
TEST_F(Scene, TheRotationInTheWorldFollowsEveryChangeAbove) {
  const Handle<SceneObject> room = SceneObject::Create("room"), table = SceneObject::Create("table", room);
  const Handle<SceneObject> tile = SceneObject::Create("tile", table), other = SceneObject::Create("other");
  room->SetLocalEuler({0, 30, 0});
  table->SetLocalEuler({10, 0, 0});
  tile->SetLocalEuler({0, 0, 45});
  tile->SetLocalPosition({1, 2, 3});
  other->SetLocalEuler({0, 90, 0});
  // From the root down, as the engine multiplies.
  const auto expected = [&] {
    std::vector<Handle<SceneObject>> chain;
    for (Handle<SceneObject> object = tile; object; object = object->Parent()) chain.insert(chain.begin(), object);
    Quat product = NO_ROTATION;
    for (const Handle<SceneObject>& object : chain) {
      product = object == chain.front() ? object->LocalRotation() : product * object->LocalRotation();
    }
    return product;
  };
  const auto expectCurrent = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(tile->Rotation(), expected());
    Vec3 place = tile->LocalPosition();
    for (Handle<SceneObject> above = tile->Parent(); above; above = above->Parent()) {
      place = above->LocalPosition() + above->LocalRotation() * (above->LocalScale() * place);
    }
    EXPECT_THAT(tile->Position(), IsNear(place));
  };
  expectCurrent("at first");

  // A move and a scale leave the rotation; a turn after them must still be heard below.
  room->SetLocalPosition({5, 0, 0});
  table->SetLocalScale(Vec3(2));
  expectCurrent("after a move");
  room->SetLocalEuler({0, 60, 0});
  expectCurrent("after a turn of the room");
  table->SetRotation(FromEuler({0, 0, 20}));
  expectCurrent("after a turn of the table");
  tile->SetParent(other, Keep::Local);
  expectCurrent("under another parent");
  other->SetLocalEuler({0, 180, 0});
  expectCurrent("after a turn of the new parent");
  tile->SetParent(table);
  expectCurrent("back, keeping the world pose");
  EXPECT_THAT(tile->Euler(), IsNear(ToEuler(expected())));
}

// A move of an object's own works out only the place in its matrix again; after every kind of change each matrix must
// still be the whole product from the root, to the bit.
TEST_F(Scene, TheMatrixInTheWorldIsExactlyTheWholeProductAfterEveryChange) {
  const Handle<SceneObject> room = SceneObject::Create("room"), table = SceneObject::Create("table", room);
  const Handle<SceneObject> tile = SceneObject::Create("tile", table), body = SceneObject::Create("body", tile);
  const Handle<SceneObject> other = SceneObject::Create("other");
  room->SetLocalEuler({0, 30, 0});
  table->SetLocalPosition({3, 1, -2});
  table->SetLocalEuler({90, 0, 0});
  table->SetLocalScale(Vec3(1.5f));
  tile->SetLocalEuler({10, 20, 30});
  body->SetLocalPosition({0, 0.25f, 0});
  other->SetLocalPosition({-7, 0, 1});
  other->SetLocalEuler({0, 0, 45});
  const auto wholeProduct = [](const auto& self, const SceneObject& object) -> Mat4 {
    Mat4 local = glm::mat4_cast(object.LocalRotation());
    for (int axis = 0; axis < 3; ++axis) local[axis] *= object.LocalScale()[axis];
    local[3] = Vec4(object.LocalPosition(), 1);
    return object.Parent() ? self(self, *object.Parent()) * local : local;
  };
  // Reading the body first has it work out the matrices above it on its way; reading the root first does not.
  const auto expectWhole = [&](const char* step, bool bodyFirst = false) {
    SCOPED_TRACE(step);
    const std::vector<Handle<SceneObject>> order =
        bodyFirst ? std::vector{body, tile, table, room} : std::vector{room, table, tile, body};
    for (const Handle<SceneObject>& object : order) {
      const Mat4 want = wholeProduct(wholeProduct, *object);
      EXPECT_EQ(std::memcmp(&object->LocalToWorld(), &want, sizeof(Mat4)), 0) << object->Path();
    }
  };
  expectWhole("at first");

  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"the tile moved", [&] { tile->SetPosition({1.3f, 2.7f, -0.9f}); }},
      {"the tile moved again", [&] { tile->SetLocalPosition({0.1f, -0.2f, 0.3f}); }},
      {"the body moved", [&] { body->SetLocalPosition({0, 0.5f, 0}); }},
      {"the tile and then its parent moved",
       [&] {
         tile->SetLocalPosition({2, 2, 2});
         table->SetLocalPosition({4, 1, -2});
       }},
      {"the tile was scaled", [&] { tile->SetLocalScale(Vec3(0.75f)); }},
      {"the tile was turned", [&] { tile->SetLocalEuler({0, 45, 0}); }},
      {"the same values were set again",
       [&] {
         tile->SetLocalScale(tile->LocalScale());
         tile->SetLocalRotation(tile->LocalRotation());
         tile->SetLocalPosition(tile->LocalPosition());
       }},
      {"the room turned after the tile moved",
       [&] {
         tile->SetLocalPosition({-1, 0, 0.5f});
         room->SetLocalEuler({0, 60, 0});
       }},
      {"the tile moved to another parent", [&] { tile->SetParent(other); }},
      {"the tile moved under it", [&] { tile->SetPosition({0, 1, 0}); }},
      {"the new parent moved", [&] { other->SetLocalPosition({-6, 0, 1}); }},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].second();
    expectWhole(steps[i].first, i % 2 == 1);
  }
}

// The walk up to the root skips turns by no rotation and scales of 1; what it gives must be the same to the bit as
// turning and dividing at every level, for a zero's sign and for values that are not finite too. The room's axis scaled
// to nothing keeps every object in it on that walk, however often it is asked.
TEST_F(Scene, APointIntoLocalSpaceIsExactlyTheStepByStepResult) {
  const auto stepByStep = [](const auto& self, const SceneObject& object, Vec3 world) -> Vec3 {
    const Vec3 inParent = object.Parent() ? self(self, *object.Parent(), world) : world;
    Vec3 local = glm::conjugate(object.LocalRotation()) * (inParent - object.LocalPosition());
    for (int axis = 0; axis < 3; ++axis) {
      local[axis] = object.LocalScale()[axis] == 0 ? 0 : local[axis] / object.LocalScale()[axis];
    }
    return local;
  };
  const Handle<SceneObject> room = SceneObject::Create("room");
  room->SetLocalEuler({0, 30, 0});
  room->SetLocalScale({2, 0, 1});
  Handle<SceneObject> deepest = room;
  for (int level = 0; level < 40; ++level) {
    deepest = SceneObject::Create("level", deepest);
    if (level % 3 == 0) deepest->SetLocalPosition({level, -0.0f, 0});
    if (level == 7) deepest->SetLocalRotation({1, -0.0f, 0.0f, -0.0f});
    if (level == 20) deepest->SetLocalEuler({0, 180, 0});
  }
  const float inf = std::numeric_limits<float>::infinity();
  // A turned object keeps an inverse once asked, but a point that is not finite still goes step by step.
  const Handle<SceneObject> turned = SceneObject::Create("turned");
  turned->SetLocalPosition({3, 0, 0});
  turned->SetLocalEuler({0, 90, 0});
  turned->PointToLocal({1, 2, 3});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  using Bits = std::array<uint32_t, 3>;
  for (const Vec3 world : {Vec3(inf, 1, 2), Vec3(1, -inf, 2), Vec3(1, 2, nan)}) {
    const Vec3 got = turned->PointToLocal(world), want = stepByStep(stepByStep, *turned, world);
    EXPECT_EQ(std::bit_cast<Bits>(got), std::bit_cast<Bits>(want)) << world.x << "," << world.y << "," << world.z;
  }
  for (const Handle<SceneObject>& object : {room, deepest->Parent(), deepest}) {
    for (const Vec3 world : {Vec3(1, 2, 3), Vec3(0, -0.0f, 0), Vec3(-0.0f, 5, -0.0f), Vec3(inf, 1, -inf)}) {
      const Vec3 got = object->PointToLocal(world), want = stepByStep(stepByStep, *object, world);
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(std::bit_cast<uint32_t>(got[axis]), std::bit_cast<uint32_t>(want[axis]))
            << object->Path().size() << " at " << world.x << "," << world.y << "," << world.z << " axis " << axis;
      }
    }
  }
}

// A standing object takes a point by the inverse of its matrix: near the step-by-step result, the same for the same
// point however often it is asked, and worked out again as soon as it or anything above it moves, turns or is scaled.
TEST_F(Scene, APointIntoTheSpaceOfAStandingObjectFollowsEveryChangeAboveIt) {
  const Handle<SceneObject> room = SceneObject::Create("room");
  room->SetLocalPosition({10, -4, 3});
  room->SetLocalEuler({20, 30, 0});
  const Handle<SceneObject> row = SceneObject::Create("row", room);
  row->SetLocalPosition({-189, 21, -178});
  row->SetLocalEuler({30, 0, 0});
  row->SetLocalScale({1.5f, 1.5f, 1.5f});
  const auto expectNear = [&](const std::string& after) {
    for (int ask = 0; ask < 4; ++ask) {
      const Vec3 world(3.0f * ask - 150, 40, ask - 160.5f);
      const Vec3 got = row->PointToLocal(world);
      const Vec3 back = row->PointToWorld(got);
      EXPECT_LT(glm::distance(back, world), 1e-2f) << after << ", ask " << ask;
      EXPECT_EQ(row->PointToLocal(world), got) << after << ", ask " << ask;
      // A point into a child's space goes through its parent's.
      const Handle<SceneObject> tile = SceneObject::Create("tile", row);
      tile->SetLocalPosition({5, 0, 1});
      EXPECT_LT(glm::distance(tile->PointToLocal(world), got - Vec3(5, 0, 1)), 1e-2f) << after << ", ask " << ask;
      tile->Destroy();
    }
  };
  expectNear("at first");
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"the room moved", [&] { room->SetLocalPosition({-7, 2, 30}); }},
      {"the room turned", [&] { room->SetLocalEuler({0, 75, 10}); }},
      {"the row was scaled", [&] { row->SetLocalScale({0.75f, 2, 1}); }},
      {"the row moved", [&] { row->SetPosition({1, 2, 3}); }},
      {"the row went under another parent", [&] { row->SetParent(SceneObject::Create("other"), Keep::Local); }},
  };
  for (const auto& [change, make] : changes) {
    make();
    expectNear(change);
  }
  // Scaled to nothing along an axis, it has no inverse and gives 0 there, as step by step.
  row->SetLocalScale({1, 0, 1});
  for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(row->PointToLocal({4, 5, 6}).y, 0);
}

// A move of the object's own keeps the axes of its inverse and works out only the last column again: what it gives
// must be the same to the bit as an inverse worked out afresh, after any mix of moves, turns and scales.
TEST_F(Scene, AnObjectThatMovedTakesPointsAsAFreshInverseWould) {
  const Handle<SceneObject> room = SceneObject::Create("room");
  room->SetLocalEuler({20, 30, 0});
  const Handle<SceneObject> tile = SceneObject::Create("tile", room);
  tile->SetLocalEuler({-90, 45, 0});
  tile->SetLocalScale({0.8f, 0.8f, 0.8f});
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"moved", [&] { tile->SetLocalPosition({-189.3f, 21, -178}); }},
      {"moved again", [&] { tile->SetLocalPosition({-150.7f, 40.25f, -160}); }},
      {"moved in the world", [&] { tile->SetPosition({3, 2, 1}); }},
      {"turned", [&] { tile->SetLocalEuler({10, 75, 0}); }},
      {"moved after the turn", [&] { tile->SetLocalPosition({7, -3, 12.5f}); }},
      {"scaled and moved",
       [&] {
         tile->SetLocalScale({2, 1, 1});
         tile->SetLocalPosition({1, 1, 1});
       }},
      {"moved and then its parent moved",
       [&] {
         tile->SetLocalPosition({4, 4, 4});
         room->SetLocalPosition({9, 0, 0});
       }},
  };
  const Vec3 world(-150, 40, -160.5f);
  tile->PointToLocal(world);
  for (const auto& [change, make] : changes) {
    make();
    const Vec3 kept = tile->PointToLocal(world);
    tile->InvalidatePose();
    const Vec3 fresh = tile->PointToLocal(world);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(std::bit_cast<uint32_t>(kept[axis]), std::bit_cast<uint32_t>(fresh[axis]))
          << change << ", axis " << axis;
    }
    EXPECT_LT(glm::distance(tile->PointToWorld(kept), world), 1e-2f) << change;
  }
}

TEST_F(Scene, TheStructureVersionRisesWithEachChangeAndNeverRepeatsAFormerWorlds) {
  const int64_t fresh = world.StructureVersion();
  const Handle<SceneObject> made = SceneObject::Create("a");
  const int64_t withObject = world.StructureVersion();
  EXPECT_GT(withObject, fresh);
  made->SetActive(false);
  EXPECT_GT(world.StructureVersion(), withObject);
  made->SetActive(false);
  const int64_t last = world.StructureVersion();
  RunFrames();
  EXPECT_EQ(world.StructureVersion(), last);

  // As after a restart: a survey kept from the former world must not pass for one of this.
  std::destroy_at(&world);
  std::construct_at(&world);
  EXPECT_GT(world.StructureVersion(), last);
}

TEST_F(Scene, ARestingHookWakesAtItsOldPlaceInTheOrder) {
  const Handle<Napper> ahead = SceneObject::Create("ahead")->Add<Napper>();
  const Handle<Probe> gone = Probed("gone");
  const Handle<Probe> waker = Probed("waker");
  const Handle<Napper> behind = SceneObject::Create("behind")->Add<Napper>();
  behind->work = 2;
  TakeJournal();
  RunFrames();
  EXPECT_THAT(TakeJournal(),
              ElementsAre("gone.first", "waker.first", "ahead.frame", "gone.frame", "waker.frame", "behind.frame"));
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("gone.frame", "waker.frame", "behind.frame"));

  // Both rest now. A gap ahead of them moves their slots; one woken behind the waker's slot runs in the same round,
  // one ahead of it in the next.
  gone->DestroyNow();
  RunFrames();
  TakeJournal();
  waker->plans["frame"] = [&] {
    behind->Give(1);
    ahead->Give(2);
  };
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("waker.frame", "behind.frame"));
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("ahead.frame", "waker.frame", "ahead.frame", "waker.frame"));

  // Switched off and on while resting, it is listed afresh at the end, awake.
  behind->Owner().SetActive(false);
  behind->Owner().SetActive(true);
  ahead->SetEnabled(false);
  ahead->Give(1);
  ahead->SetEnabled(true);
  TakeJournal();
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("waker.frame", "behind.frame", "ahead.frame", "waker.frame"));
}

// The turn is glm's own to the bit, the half angle's sine and cosine taken together.
TEST(AngleAxis, IsGlmsTurnBitForBit) {
  using Bits = std::array<uint32_t, 4>;
  const float inf = std::numeric_limits<float>::infinity();
  for (const float degrees : {0.0f, -0.0f, 90.0f, -90.0f, 123.456f, 1e-30f, 720.0f, -1e6f, 3e38f, inf}) {
    for (const Vec3 axis : {UP, RIGHT, FORWARD, Vec3(1, -2, 3)}) {
      const Quat want = glm::angleAxis(glm::radians(degrees), Normalized(axis));
      EXPECT_EQ(std::bit_cast<Bits>(AngleAxis(degrees, axis)), std::bit_cast<Bits>(want)) << degrees;
    }
    EXPECT_EQ(AngleAxis(degrees, Vec3(0)), NO_ROTATION);
  }
}

TEST_F(Scene, ARoundStepsOverWhatRestsOrLeavesAheadOfItAndTakesWhatWakesThere) {
  const Handle<Probe> planner = Probed("planner");
  std::vector<Handle<Napper>> nappers;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    nappers.push_back(SceneObject::Create(name)->Add<Napper>());
    nappers.back()->work = 100;
  }
  const auto [a, b, c, d, e] = std::tuple(nappers[0], nappers[1], nappers[2], nappers[3], nappers[4]);
  RunFrames();
  b->Nap();
  d->Nap();
  TakeJournal();
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("planner.frame", "a.frame", "c.frame", "e.frame"));

  // A gap right ahead, one put to rest ahead, and one woken past both: only the woken one joins this round.
  planner->plans["frame"] = [&] {
    a->Owner().DestroyNow();
    c->Nap();
    d->Give(1);
  };
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("planner.frame", "d.frame", "e.frame"));
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("planner.frame", "e.frame"));

  // Woken again, the resting ones keep their places, and the last one resting leaves the others running.
  c->Give(1);
  b->Give(1);
  e->Nap();
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("planner.frame", "b.frame", "c.frame"));
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("planner.frame"));
  e->Give(1);
  planner->Owner().DestroyNow();
  TakeJournal();
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("e.frame"));
}

TEST(Euler, ReadsBackTheSameRotation) {
  EXPECT_THAT(ToEuler(FromEuler({-20, 400, 135})), IsNear(Vec3(340, 40, 135)));
  for (const Vec3 degrees : {Vec3(90, 30, 70), Vec3(-90, 10, 200), Vec3(170, 20, 30)}) {
    const Vec3 probe{1, 2, 3};
    EXPECT_THAT(FromEuler(ToEuler(FromEuler(degrees))) * probe, IsNear(FromEuler(degrees) * probe));
  }
}

}  // namespace
}  // namespace tilehaven::engine
