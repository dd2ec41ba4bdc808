/*
 * Exercises the cached instance and the destroyed flag that Manager keeps as statics for each
 * manager type. Awake fills the cache and clears the flag, OnDestroy does the reverse, and Get
 * falls back to a scene search when the cache is empty. Since the statics outlive any single
 * object, the order of creating, destroying and looking up decides each result.
 */
#include "core/Manager.h"

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "testing/EngineFixture.h"

namespace {

// Two types, so that tests can show one manager's statics leave the other's alone.
class ShopManager : public Manager<ShopManager> {};
class SoundManager : public Manager<SoundManager> {};

using ManagerTest = EngineFixture;

TEST_F(ManagerTest, NewestInstanceWinsAndDestroyFallsBackToSceneSearch) {
  auto* first = CreateWith<ShopManager>("first");
  EXPECT_EQ(ShopManager::Get(), first);
  auto* second = CreateWith<ShopManager>("second");
  EXPECT_EQ(ShopManager::Get(), second);

  // The first is no longer the cached one, yet its OnDestroy still empties the cache and sets the
  // flag.
  engine::DestroyImmediate(first->gameObject());
  EXPECT_TRUE(ShopManager::IsDestroyed());
  EXPECT_EQ(ShopManager::Get(), second);  // found again by the scene search
}

TEST_F(ManagerTest, GetNeverCreatesAndFindsAnExistingOne) {
  EXPECT_EQ(ShopManager::Get(), nullptr);
  // The name GetOrCreate would have given a new object.
  EXPECT_EQ(engine::GameObject::Find("ShopManager"), nullptr);
  auto* made = CreateWith<ShopManager>("scene object");
  EXPECT_EQ(ShopManager::Get(), made);
}

// Get's scene search remembers that it found nothing; a manager that comes
// back within reach after that is found all the same.
TEST_F(ManagerTest, AManagerActivatedAfterAMissIsFound) {
  auto* older = CreateWith<ShopManager>("older");
  auto* newer = CreateWith<ShopManager>("newer");
  older->gameObject()->SetActive(false);
  // Empties the cache, so the next Get has to search.
  engine::DestroyImmediate(newer->gameObject());
  EXPECT_EQ(ShopManager::Get(), nullptr);  // the older one is inactive
  EXPECT_EQ(ShopManager::Get(), nullptr);
  older->gameObject()->SetActive(true);  // awake already: only the search finds it
  EXPECT_EQ(ShopManager::Get(), older);

  EXPECT_EQ(SoundManager::Get(), nullptr);
  auto* holder = CreateObject("holder");
  EXPECT_EQ(SoundManager::Get(), nullptr);
  // Awake caches the new component, so this lookup succeeds despite the misses before it.
  auto* sound = holder->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Get(), sound);
}

TEST_F(ManagerTest, GetOrCreateKeptAcrossScenesIsNamedAfterTheType) {
  ShopManager* created = ShopManager::GetOrCreate(true);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject()->name(), "ShopManager");
  EXPECT_EQ(ShopManager::GetOrCreate(true), created);

  // The created object survives this load only because GetOrCreate(true) passed it to
  // DontDestroyOnLoad.
  ASSERT_TRUE(engine::SceneManager::LoadScene("preloader"));
  Step();
  EXPECT_EQ(ShopManager::Get(), created);
  EXPECT_FALSE(created->IsDestroyed());
}

TEST_F(ManagerTest, NotKeptAcrossScenesByDefault) {
  // Held in a Ref, which turns empty once the object is destroyed; a raw pointer would dangle
  // after the load.
  engine::Ref<ShopManager> created = ShopManager::GetOrCreate();
  ASSERT_TRUE(created);
  ASSERT_TRUE(engine::SceneManager::LoadScene("preloader"));
  Step();
  EXPECT_FALSE(created);
}

TEST_F(ManagerTest, NoCreationAfterDestroyUntilANewInstanceAppears) {
  ShopManager* created = ShopManager::GetOrCreate();
  engine::DestroyImmediate(created->gameObject());
  EXPECT_EQ(ShopManager::GetOrCreate(), nullptr);
  EXPECT_EQ(ShopManager::GetOrCreate(true), nullptr);

  // Its Awake clears the flag, which lifts the block on creation.
  auto* fresh = CreateWith<ShopManager>("fresh");
  EXPECT_FALSE(ShopManager::IsDestroyed());
  EXPECT_EQ(ShopManager::GetOrCreate(), fresh);
  // Other manager types are unaffected.
  EXPECT_NE(SoundManager::GetOrCreate(), nullptr);
}

TEST_F(ManagerTest, TeardownResetsTheStatics) {
  ShopManager::GetOrCreate();
  // The hook registered through OnEngineReset clears both statics after the teardown.
  Restart();  // destroys everything: isDestroyed would block creation
  EXPECT_FALSE(ShopManager::IsDestroyed());
  EXPECT_EQ(ShopManager::Get(), nullptr);
  EXPECT_NE(ShopManager::GetOrCreate(), nullptr);
}

}  // namespace
