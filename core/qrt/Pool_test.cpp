/*
 * Tests the growth, reuse and settings of Pool, and the id, name and template lookups of
 * PoolCollection, with a small component that counts its callbacks. The pools clone real game
 * objects, so the tests run on the engine fixture. The growth settings are static and shared by
 * every Pool<Flyer>, so the test that changes them puts the old values back.
 */
#include "core/qrt/Pool.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/qrt/PoolCollection.h"
#include "engine/TypeRegistry.h"
#include "testing/EngineFixture.h"

namespace {

// Plain storage behind both pool interfaces: the pool writes the used flag and instance id, the
// collection writes the original id and its own address, and the tests read them back.
class Flyer : public QRT::Core::IntrusiveListNode<Flyer>,
              public QRT::Pool::IPoolObject<Flyer>,
              public QRT::Pool::IPoolCollectionObject<Flyer> {
 public:
  QRT::Pool::Pool<Flyer>& GetPool() override { return pool_; }
  // Copies the record, not the lists, so the instance and the test's pool see the same state.
  void SetPool(const QRT::Pool::Pool<Flyer>& pool) override { pool_ = pool; }
  bool IsUsed() const override { return used_; }
  void SetIsUsed(bool used) override { used_ = used; }
  uint32_t InstanceID() const override { return id_; }
  void SetInstanceID(uint32_t id) override { id_ = id; }
  void OnInstantiation() override { ++instantiations; }
  void OnRequested() override { ++requests; }
  void OnFreed() override { ++frees; }
  QRT::Pool::PoolCollection<Flyer>* GetPoolCollection() const override { return collection_; }
  void SetPoolCollection(QRT::Pool::PoolCollection<Flyer>* c) override { collection_ = c; }
  uint32_t OriginalID() const override { return originalId_; }
  void SetOriginalID(uint32_t id) override { originalId_ = id; }

  int instantiations = 0;
  int requests = 0;
  int frees = 0;

 private:
  // Null until a pool prepares this instance, which is why the collection declines to free a stray
  // one.
  QRT::Pool::Pool<Flyer> pool_;
  bool used_ = false;
  uint32_t id_ = 0;
  QRT::Pool::PoolCollection<Flyer>* collection_ = nullptr;
  uint32_t originalId_ = 0;
};

}  // namespace

ENGINE_REGISTER_TYPE(Flyer, engine::Behaviour);

namespace {

class PoolTest : public EngineFixture {};

// With the default settings, growth aims at 8 + 2 * capacity: 8 from an empty pool, then 8 + 16 =
// 24 when the ninth request finds no free instance. Nine are then taken and 15 wait.
TEST_F(PoolTest, GrowsFromZeroToEightThenToTwentyFour) {
  Flyer* original = CreateWith<Flyer>("Flyer");
  QRT::Pool::Pool<Flyer> pool(original, true, 0);
  EXPECT_EQ(pool.Capacity(), 0);
  std::vector<Flyer*> taken;
  for (int i = 0; i < 8; ++i) taken.push_back(pool.Get());
  EXPECT_EQ(pool.Capacity(), 8);
  EXPECT_TRUE(taken[0]->gameObject()->activeSelf());
  EXPECT_TRUE(taken[0]->IsUsed());
  EXPECT_EQ(taken[0]->requests, 1);
  EXPECT_EQ(taken[0]->instantiations, 1);
  taken.push_back(pool.Get());
  EXPECT_EQ(pool.Capacity(), 24);
  EXPECT_EQ(pool.UsedList()->Count(), 9);
  EXPECT_EQ(pool.FreeList()->Count(), 15);
}

// Three instances exist, so getting the same one back shows that the pool reuses the most recently
// freed first: Get takes the tail of the free list.
TEST_F(PoolTest, FreeThenGetReturnsTheSameInstance) {
  Flyer* original = CreateWith<Flyer>("Flyer");
  QRT::Pool::Pool<Flyer> pool(original, true, 3);
  EXPECT_EQ(pool.Capacity(), 3);
  Flyer* a = pool.Get();
  pool.Free(a);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(a->IsUsed());
  EXPECT_EQ(a->frees, 1);
  EXPECT_EQ(pool.Get(), a);
}

TEST_F(PoolTest, ALiveSourceBecomesTheFirstInstance) {
  Flyer* source = CreateWith<Flyer>("Flyer");
  QRT::Pool::Pool<Flyer> pool(source, false);
  EXPECT_EQ(pool.Capacity(), 1);
  EXPECT_FALSE(source->gameObject()->activeSelf());
  // The free list holds just the source, so this request clones nothing.
  EXPECT_EQ(pool.Get(), source);
  // The instance's copy of the pool record shares the lists.
  EXPECT_EQ(source->GetPool().UsedList(), pool.UsedList());
}

TEST_F(PoolTest, GrowthSettingsHaveFloors) {
  const float factor = QRT::Pool::Pool<Flyer>::GrowFactor();
  const int32_t growth = QRT::Pool::Pool<Flyer>::MinimumGrowth();
  QRT::Pool::Pool<Flyer>::SetGrowFactor(0.5f);
  EXPECT_EQ(QRT::Pool::Pool<Flyer>::GrowFactor(), 1.0f);
  // With a factor of 1 the growth target is the capacity plus this minimum; a minimum of 0 would
  // add nothing to an empty free list, so the floor is 1. The factor has to be lowered first,
  // since above 1 the floor is 0.
  QRT::Pool::Pool<Flyer>::SetMinimumGrowth(0);
  EXPECT_EQ(QRT::Pool::Pool<Flyer>::MinimumGrowth(), 1);
  QRT::Pool::Pool<Flyer>::SetGrowFactor(factor);
  QRT::Pool::Pool<Flyer>::SetMinimumGrowth(growth);
}

TEST_F(PoolTest, CollectionByIdNameAndTemplate) {
  Flyer* coin = CreateWith<Flyer>("Coin");
  Flyer* gem = CreateWith<Flyer>("Gem");
  QRT::Pool::PoolCollection<Flyer> collection;
  EXPECT_TRUE(collection.IsNull());
  collection.Initialize();
  EXPECT_EQ(collection.RegisterTemplate(coin), 0u);
  EXPECT_EQ(collection.RegisterTemplate(gem, 2), 1u);
  EXPECT_THROW(collection.RegisterTemplate(CreateWith<Flyer>("Coin")), std::invalid_argument);
  EXPECT_EQ(collection.GetOriginalID("Gem"), 1u);
  EXPECT_EQ(collection.GetOriginalID("Star"), 4294967295u);

  Flyer* g = collection.Instantiate("Gem");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->OriginalID(), 1u);
  EXPECT_EQ(g->GetPoolCollection(), &collection);
  Flyer* c = collection.Instantiate(coin);
  ASSERT_NE(c, nullptr);
  // The gem was taken first, but pools are listed in id order and the coin has id 0.
  EXPECT_EQ(collection.TakenInstances(), (std::vector<Flyer*>{c, g}));
  EXPECT_EQ(collection.Instantiate(99u), nullptr);
  // Id 99 is past the 16 slots, while 7 is a slot without a pool; both read as null.
  EXPECT_EQ(collection.GetActiveList(7u), nullptr);
  EXPECT_EQ(collection.GetActiveList("Gem")->Count(), 1);

  EXPECT_TRUE(collection.Free(g));
  // The pool was made with two instances and one was taken, so both are free again.
  EXPECT_EQ(collection.GetInactiveList("Gem")->Count(), 2);
  Flyer* stray = CreateWith<Flyer>("Stray");
  EXPECT_FALSE(collection.Free(stray));
}

// The seventeenth registration gets id 16 and makes the slots double to 32; T19 is then served
// from the enlarged part.
TEST_F(PoolTest, CollectionGrowsPastSixteenTemplates) {
  QRT::Pool::PoolCollection<Flyer> collection;
  collection.Initialize();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(collection.RegisterTemplate(CreateWith<Flyer>("T" + std::to_string(i))), static_cast<uint32_t>(i));
  EXPECT_NE(collection.Instantiate("T19"), nullptr);
}

}  // namespace
