/*
 * Checks four kinds of reuse: a static manager keyed by template, a component pool in which
 * inactive copies are free, a scene pool addressed by string and a pool of plain values. The
 * manager keeps its state between calls, so the order of spawns, recycles and destroys inside a
 * test is part of what is tested. The fixture's list is scaled by 2, which makes a mix-up of local
 * and world values show in the numbers.
 */
#include "engine/text/label.h"
#include "fixtures/ui/ui_test.h"
#include "ui/pools/object_pool_manager.h"
#include "ui/pools/scene_pool.h"
#include "ui/pools/simple_object_pool.h"

namespace tilehaven::ui {
namespace {

using namespace engine;
using testing::ElementsAre;
using Manager = ObjectPoolManager;

class Pools : public test::UiTest {
 public:
  Handle<SceneObject> row = Spawn(R"(<Object name="Row" tag="Lookup Template"><Label/></Object>)");
  Handle<SceneObject> list = Spawn(R"(<Object name="List" scale="2"/>)");
};

TEST_F(Pools, TheManagerReusesTheOldestFreeCopyThatStillExists) {
  EXPECT_FALSE(Manager::GetSpawned(row));
  Manager::CreatePool(row, 3);
  // A second pool for the same template is ignored: three free copies, not nine or twelve.
  Manager::CreatePool(row, 9);
  EXPECT_TRUE(row->IsActive());
  const Manager::Objects free = *Manager::GetPooled(row);
  ASSERT_EQ(free.size(), 3u);
  EXPECT_EQ(free[0]->Path(), "Object Pool System/Row");

  // Destroyed behind the manager's back, so the first spawn has to skip the dead entry and take
  // free[1]; the third spawn finds none left and makes a new copy.
  free[0]->DestroyNow();
  Manager::Spawn(row, list);
  Manager::Spawn(row, list, {5, 0, 0});
  const Handle<Label> fresh = Manager::Spawn(row->Get<Label>(), list);
  EXPECT_THAT(Manager::GetSpawned(row).value(), ElementsAre(free[1], free[2], Handle(&fresh->Owner())));
  // The spawn position is local to the parent: 5 under a scale of 2 is 10 in the world.
  EXPECT_EQ(free[2]->Position(), Vec3(10, 0, 0));

  Manager::Recycle(fresh, 0.5f);
  RunSeconds(0.4);
  EXPECT_TRUE(Manager::IsSpawned(fresh));
  RunSeconds(0.2);
  EXPECT_EQ(Manager::Spawn(row, list), Handle(&fresh->Owner()));
  EXPECT_EQ(fresh->Owner().LocalScale(), Vec3(1));
}

TEST_F(Pools, RecyclingAnUntrackedObjectReachesItsChildrenOrDestroysIt) {
  // Spawned before the template has a pool, so it is untracked and gets destroyed below, while the
  // copy made after CreatePool is pooled.
  const Handle<SceneObject> untracked = Manager::Spawn(row, list);
  Manager::CreatePool(row, 0);
  const Handle<SceneObject> copy = Manager::Spawn(row, list);
  Manager::RecycleSceneObject(list);
  RunFrames();
  EXPECT_FALSE(untracked);
  EXPECT_EQ(list->ChildCount(), 0);
  EXPECT_EQ(Manager::CountAllPooled(), 1);

  Manager::DestroyAll(row);
  RunFrames();
  EXPECT_FALSE(copy);
  // The template stays known with an empty list until the scene is replaced.
  EXPECT_THAT(Manager::GetAll(row).value(), testing::IsEmpty());
  world.ReplaceScene("next", {});
  EXPECT_THAT(Manager::GetAllTemplates(), testing::IsEmpty());
}

TEST_F(Pools, AnInactiveCopyIsFree) {
  SceneComponentPool<Label> pool(row, 1, list);
  const Handle<Label> first = pool.Spawn();
  EXPECT_NE(pool.Spawn(), first);
  EXPECT_EQ(list->ChildCount(), 2);
  pool.HideAll();
  EXPECT_EQ(pool.Spawn(), first);

  SceneObjectUIPool rows(list, row);
  EXPECT_EQ(rows.Spawn()->Tag(), SceneObject::UNTAGGED);
  EXPECT_EQ(rows.GetFirstActive()->LocalScale(), Vec3(1));
}

TEST_F(Pools, TheScenePoolSpawnsByAddressAndTakesBackInTime) {
  Spawn("<Object><ScenePool/></Object>");
  EXPECT_FALSE(ScenePool::Spawn("nowhere"));
  const Handle<SceneObject> coin = ScenePool::Spawn("effects/flying_reward", 0.5f);
  EXPECT_TRUE(coin->IsActiveInScene());
  Settle();
  EXPECT_EQ(ScenePool::Spawn("effects/flying_reward"), coin);
}

TEST_F(Pools, PlainInstancesComeBack) {
  const auto item = SimpleObjectPool<std::string>::Spawn();
  SimpleObjectPool<std::string>::Despawn(item);
  EXPECT_EQ(SimpleObjectPool<std::string>::Spawn(), item);
  EXPECT_NE(SimpleObjectPool<std::string>::Spawn(), item);
}

}  // namespace
}  // namespace tilehaven::ui
