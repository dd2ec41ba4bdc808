/*
 * Exercises the pool with copies of a small marker component: growth, release, clearing and items
 * destroyed behind its back. The tests compare the pool's full list with its free queue, and step
 * a frame where destruction is deferred.
 */
#include "core/QueuePool.h"

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/TypeRegistry.h"
#include "testing/EngineFixture.h"

namespace {

// Has no behaviour of its own; it only gives the pool a component type to handle items by.
class PoolItemMarker : public engine::MonoBehaviour {};

}  // namespace

ENGINE_REGISTER_TYPE(PoolItemMarker, engine::Component);

namespace {

class QueuePoolTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    prototype = CreateWith<PoolItemMarker>("Coin");
    parent = CreateObject("Coins");
  }
  PoolItemMarker* prototype = nullptr;
  engine::GameObject* parent = nullptr;
};

TEST_F(QueuePoolTest, GrowsOnDemandAndReleasesAllInCreationOrder) {
  QueuePool<PoolItemMarker> pool(prototype, parent->transform(), 3);
  EXPECT_EQ(parent->transform()->childCount(), 3);
  // One more than the pool was filled with, so the fourth request has to create a copy.
  PoolItemMarker* taken[4];
  for (auto& item : taken) {
    item = pool.GetItemFromPool();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->gameObject()->activeSelf());
  }
  EXPECT_EQ(pool.items().size(), 4u);
  pool.ReleaseAllItems();
  EXPECT_EQ(pool.freeCount(), 4u);
  for (auto* item : taken) EXPECT_FALSE(item->gameObject()->activeSelf());
  // Releasing everything rebuilds the free queue from the full list, so the first item created is
  // handed out next.
  EXPECT_EQ(pool.GetItemFromPool(), pool.items()[0].get());
}

TEST_F(QueuePoolTest, ClearDestroysOnlyTheFreeItems) {
  QueuePool<PoolItemMarker> pool(prototype, parent->transform(), 4);
  PoolItemMarker* a = pool.GetItemFromPool();
  PoolItemMarker* b = pool.GetItemFromPool();
  pool.Clear();
  // Clear destroys the items at the frame end, so the child count is right only after a step.
  Step();
  EXPECT_EQ(pool.items().size(), 2u);
  EXPECT_EQ(parent->transform()->childCount(), 2);
  pool.ReleaseItem(a);
  pool.ReleaseItem(b);
  EXPECT_EQ(pool.freeCount(), 2u);
}

TEST_F(QueuePoolTest, ClearTakesAFreeItemsChildrenAtOnceAndTheItemAtTheFrameEnd) {
  // Glow sits under the template and Spark under Glow, so each copy has one direct child.
  CreateObject("Spark", CreateObject("Glow", prototype->gameObject()));
  QueuePool<PoolItemMarker> pool(prototype, parent->transform(), 1);
  engine::Ref<PoolItemMarker> item = pool.items()[0];
  ASSERT_EQ(item->transform()->childCount(), 1);
  pool.Clear();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->transform()->childCount(), 0);
  Step();
  EXPECT_FALSE(item);
  EXPECT_TRUE(pool.items().empty());
}

TEST_F(QueuePoolTest, ItemDestroyedFromOutsideIsSkipped) {
  QueuePool<PoolItemMarker> pool(prototype, parent->transform(), 2);
  // The dead reference stays at the front of the free queue; the next request pops it, logs and
  // moves on to the second item.
  engine::Object::DestroyImmediate(pool.items()[0]->gameObject());
  PoolItemMarker* item = pool.GetItemFromPool();
  EXPECT_EQ(item, pool.items()[1].get());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "Something went terribly wrong"));
}

}  // namespace
