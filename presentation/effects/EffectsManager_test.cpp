/*
 * Exercises the effects manager from loading its list to the end of an effect's life. Most tests
 * build a manager through Make with a hand-written list, while one instantiates the packaged
 * template. They then spawn by name, step the clock and look at the spawned object's place, parent
 * and state, and at the number of cached instances.
 */
#include "presentation/effects/EffectsManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector3;
using Effect = EffectsManager::Effect;

class EffectsManagerTest : public EngineFixture {
 protected:
  // A manager on an inactive object woken with `effects`, as scene data would give them.
  EffectsManager* Make(std::vector<Effect> effects) {
    engine::GameObject* go = CreateObject("EffectsManager");
    // The object is switched off first so that Awake waits until Effects is filled; switching it
    // on again runs Awake, which consumes the list.
    go->SetActive(false);
    auto* manager = go->AddComponent<EffectsManager>();
    manager->Effects = std::move(effects);
    go->SetActive(true);
    return manager;
  }

  static engine::ParticleSystem* Particles(engine::GameObject* go) { return go->GetComponent<engine::ParticleSystem>(); }
};

TEST_F(EffectsManagerTest, ThePackagedManagerKnowsItsEffectsByTemplateNameAndDropsTheEditorList) {
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("effects/EffectsManager"));
  ASSERT_NE(go, nullptr);
  EffectsManager* manager = EffectsManager::Instance();
  // Instantiating the template wakes its manager, and that alone makes it the current instance.
  ASSERT_EQ(manager, go->GetComponent<EffectsManager>());
  EXPECT_EQ(manager->GetTotalEffectsCount(), 4);
  EXPECT_TRUE(manager->GetEffectsEditor().empty());
  // Loading the table creates no instances; they appear with the first spawn.
  EXPECT_EQ(manager->GetTotalCachedEffectsCount(), 0);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(EffectsManagerTest, TwoEffectsOfOneNameKeepTheFirstAndSayIt) {
  // Of the three entries the first is kept, the second is refused as a duplicate name and the
  // third has no template, which leaves one.
  EffectsManager* manager = Make({{"effects/FX_Steal", true, 1.0f}, {"effects/FX_Steal", false, 3.0f}, {"effects/NoSuchFx", false, 1.0f}});
  EXPECT_EQ(manager->GetTotalEffectsCount(), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "a second effect named 'FX_Steal'"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "effects/NoSuchFx"));
  // The first one holds: cached.
  manager->AddStealFX({0, 0, 0});
  // The refused duplicate is uncached, so had it replaced the first, this count would be 0.
  EXPECT_EQ(manager->GetTotalCachedEffectsCount(), 1);
}

TEST_F(EffectsManagerTest, NamedSpawnsPlayAtTheirPlacesUnderTheKeptHolder) {
  // The holder has to exist before the first spawn, since the manager looks for it only then.
  engine::GameObject* holder = CreateObject(EffectsManager::kParentName);
  // Fx_goalWave is the one uncached entry, so the cases below go through both branches of Spawn.
  EffectsManager* manager = Make({{"effects/FX_Steal", true, 1.0f}, {"effects/FX_Block", true, 1.0f},
                                  {"effects/Fx_dustImpact", true, 1.0f}, {"effects/Fx_goalWave", false, 1.0f}});
  struct Case {
    const char* name;
    std::function<void()> spawn;
    Vector3 expected;
  };
  // The ring hit steps back along this normal: y becomes 2 - 1 * 0.05 = 1.95.
  engine::ContactPoint contact;
  contact.point = {1, 2, 3};
  contact.normal = {0, 1, 0};
  const std::vector<Case> cases = {
      {"FX_Steal", [&] { manager->AddStealFX({1, 0, 5}); }, {1, 0, 5}},
      {"FX_Block", [&] { manager->AddBlockFX({-2, 1, 9}); }, {-2, 1, 9}},
      {"Fx_dustImpact", [&] { manager->OnTableHit({0, 1, 0}, {0, 0, -1}); }, {0, 1, 0.05f}},
      {"Fx_dustImpact", [&] { manager->OnRingHit(contact); }, {1, 1.95f, 3}},
      {"Fx_goalWave", [&] { manager->OnBounceTargetHit({4, 4, 4}); }, {4, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t before = holder->transform()->childCount();
    c.spawn();
    // No time passes between the cases, so the first Fx_dustImpact is still active at the ring hit
    // and a second instance is made. Each case therefore adds one child.
    ASSERT_EQ(holder->transform()->childCount(), before + 1);
    // A new child goes to the end, so its index is the count taken before the spawn.
    engine::GameObject* spawned = holder->transform()->GetChild(before)->gameObject();
    // Cached instances take the effect's name; others keep the copy's.
    EXPECT_EQ(spawned->name().rfind(c.name, 0), 0u) << spawned->name();
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(spawned->transform()->position(), c.expected);
    EXPECT_EQ(spawned->transform()->rotation(), engine::Quaternion::identity());
    ASSERT_NE(Particles(spawned), nullptr);
    EXPECT_TRUE(Particles(spawned)->isPlaying());
  }
  // Unknown names: nothing, quietly.
  EXPECT_EQ(manager->AddEffect("FX_Nothing", {0, 0, 0}), nullptr);
}

TEST_F(EffectsManagerTest, ACachedEffectSwitchesOffAfterItsLifetimeAndIsReusedThen) {
  EffectsManager* manager = Make({{"effects/FX_Steal", true, 1.0f}});
  engine::GameObject* first = manager->AddEffect("FX_Steal", {1, 0, 0});
  StepSeconds(0.5);
  // Still alive: a second instance.
  engine::GameObject* second = manager->AddEffect("FX_Steal", {2, 0, 0});
  ASSERT_NE(first, second);
  EXPECT_EQ(manager->GetTotalCachedEffectsCount(), 2);
  // The first has now run for 1.1 s and the second for 0.6 s, so only the first is past its 1.0 s
  // lifetime.
  StepSeconds(0.6);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  StepSeconds(0.5);
  EXPECT_FALSE(second->activeSelf());

  // Both lapsed: the first comes back where asked, for a full lifetime again.
  EXPECT_EQ(manager->AddEffect("FX_Steal", {3, 0, 0}), first);
  EXPECT_EQ(manager->GetTotalCachedEffectsCount(), 2);
  EXPECT_EQ(first->transform()->position(), Vector3(3, 0, 0));
  // The lifetime counts from the reuse: still on after 0.5 s, off after 1.1 s.
  StepSeconds(0.5);
  EXPECT_TRUE(first->activeSelf());
  StepSeconds(0.6);
  EXPECT_FALSE(first->activeSelf());
}

TEST_F(EffectsManagerTest, AnUncachedEffectIsDestroyedAfterItsLifetime) {
  EffectsManager* manager = Make({{"effects/Fx_goalWave", false, 1.0f}});
  // The reference turns empty once its object is destroyed, which lets the test observe the end
  // without touching a dead pointer.
  engine::Ref<engine::GameObject> wave(manager->AddEffect("Fx_goalWave", {0, 0, 0}));
  ASSERT_TRUE(wave);
  // Without a holder the effect stands at the root.
  EXPECT_EQ(wave->transform()->parent(), nullptr);
  StepSeconds(0.9);
  EXPECT_TRUE(wave);
  // 0.9 s was inside the 1.0 s lifetime; 1.1 s is beyond it.
  StepSeconds(0.2);
  EXPECT_FALSE(wave);
  EXPECT_EQ(manager->GetTotalCachedEffectsCount(), 0);
}

}  // namespace
