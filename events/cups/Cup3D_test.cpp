/*
 * Checks the cup's timeline, its total duration, the lookup of effect targets and the merging of
 * owners' sets. Each test builds a cup through MakeCup, adds child objects or owner sets where it
 * needs them, and calls SetReferences before it moves the time. Times are passed in directly, so
 * no real time has to go by. Results are read from the engine components and from the cup's public
 * queues and flags.
 */
#include "events/cups/Cup3D.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "testing/EngineFixture.h"

namespace cup3d_test {

using Anim = Cup3D::PlayableAnimation;

// A clip whose name doubles as its state name on the Animation component, which is how the tests
// ask what plays.
std::shared_ptr<const engine::AnimationClip> Clip(const char* name, float length) {
  return std::make_shared<engine::AnimationClip>(name, length, false);
}

class Cup3DTest : public EngineFixture {
 protected:
  // A cup with its own clips and effects, woken once they are set.
  Cup3D* MakeCup(SpecialEventCup type, std::vector<Anim> own, std::vector<Cup3D::PlayableEffect> effects = {}) {
    engine::GameObject* go = CreateObject("Cup");
    // Kept inactive while it is filled: Awake copies the clips and takes the effects' addresses,
    // so it must not run until both lists are set. The Animation also has to be there by then,
    // since Awake looks it up once.
    go->SetActive(false);
    go->AddComponent<engine::Animation>();
    Cup3D* cup = go->AddComponent<Cup3D>();
    cup->cupType = type;
    cup->cupSpecificAnimations = std::move(own);
    cup->cupSpecificEffects = std::move(effects);
    go->SetActive(true);
    return cup;
  }
  // The child is given by name only, so SetReferences has to find it under the cup. An endAt of 0
  // means no end.
  static Cup3D::PlayableEffect Particles(const char* child, float startAt, float endAt) {
    Cup3D::PlayableEffect e;
    e.effectType = Cup3D::EffectTpye::Particle;
    e.childName = child;
    e.startAt = startAt;
    e.endAt = endAt;
    return e;
  }
  // Call it before SetReferences, which looks the child up by name. A system that is already
  // running would not be started, or marked as played, by the timeline.
  engine::ParticleSystem* AddParticles(Cup3D* cup, const char* name) {
    engine::GameObject* child = CreateObject(name, cup->gameObject());
    auto* particles = child->AddComponent<engine::ParticleSystem>();
    particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);  // not playing on its own
    return particles;
  }
};

TEST_F(Cup3DTest, EachClipStartsOnceWhenTheTimelineReachesItAndTheLaterOfEqualStartsWins) {
  Cup3D* cup = MakeCup(SpecialEventCup::Gold, {{Clip("a", 1.5f), 0.0f, 0.0f}, {Clip("b", 1.0f), 1.5f, 0.0f},
                                               {Clip("c", 1.0f), 1.5f, 0.0f}});
  cup->effectsToPlay.clear();
  std::vector<Cup3D::ExternalCupEffects> none;
  // A timeline runs once its effects are prepared; one shake effect suffices.
  Cup3D::ExternalCupEffects shake;
  shake.effects.push_back(Cup3D::PlayableEffect{});
  shake.effects[0].effectType = Cup3D::EffectTpye::Shake;
  // The cup keeps pointers into this vector, so it has to live until the last UpdateProgress.
  std::vector<Cup3D::ExternalCupEffects> sets{shake};
  cup->SetupOtherPlayableEffects(sets);
  cup->SetReferences();
  engine::Animation* anim = cup->animComp.get();
  cup->UpdateProgress(0.0f);
  EXPECT_TRUE(anim->IsPlaying("a"));
  // Both b and c start at 1.5. The loop takes b first, then c replaces it because an equal start
  // is enough.
  cup->UpdateProgress(1.5f);
  EXPECT_TRUE(anim->IsPlaying("c"));
  // A clip is added to the component only when it is chosen, so one that never was has no state.
  EXPECT_EQ(anim->GetState("b"), nullptr) << "the earlier of two equal starts never plays";
  // Stopping by hand takes away the "is playing" reason to hold back, so at 1.6 only the played
  // flag keeps c from starting again.
  anim->Stop();
  cup->UpdateProgress(1.6f);
  EXPECT_FALSE(anim->isPlaying()) << "a clip starts once";
  EXPECT_EQ(cup->playedAnims, (std::vector<bool>{true, false, true}));
}

TEST_F(Cup3DTest, TheDurationIsTheSumOfTheClipsUnlessTheCupGivesItsOwn) {
  Cup3D* cup = MakeCup(SpecialEventCup::Bronze, {{Clip("a", 1.25f), 0.0f, 0.0f}, {Clip("b", 3.0f), 1.0f, 0.5f}});
  // 1.25 from the first clip's length plus 0.5 from the second one's own duration, which replaces
  // its length of 3.0. The second start at 1.0 doesn't count.
  EXPECT_FLOAT_EQ(cup->GetAnimationsDuration(), 1.75f) << "0 takes the clip's length";
  cup->animDuration = 4.0f;
  EXPECT_FLOAT_EQ(cup->GetAnimationsDuration(), 4.0f);
}

TEST_F(Cup3DTest, AnEffectWithoutAnEndRunsOnAndOneWithAnEndStopsEmittingAfterIt) {
  Cup3D* cup = MakeCup(SpecialEventCup::Gold, {}, {Particles("Open", 1.0f, 0.0f), Particles("Closed", 1.0f, 2.0f)});
  engine::ParticleSystem* open = AddParticles(cup, "Open");
  engine::ParticleSystem* closed = AddParticles(cup, "Closed");
  cup->SetReferences();
  cup->UpdateProgress(0.5f);
  EXPECT_FALSE(open->isPlaying());
  // Exactly at startAt, which already belongs to the window.
  cup->UpdateProgress(1.0f);
  EXPECT_TRUE(open->isPlaying());
  EXPECT_TRUE(closed->isPlaying());
  // 2.5 lies past the end at 2.0; at 2.0 itself nothing would be stopped yet.
  cup->UpdateProgress(2.5f);
  EXPECT_TRUE(open->isPlaying()) << "no end: never stopped by the timeline";
  EXPECT_FALSE(closed->isPlaying());
}

TEST_F(Cup3DTest, AMissingChildIsLoggedAndSkippedFromThenOn) {
  Cup3D* cup = MakeCup(SpecialEventCup::Gold, {}, {Particles("Nowhere", 0.0f, 0.0f)});
  LogCapture log;
  cup->SetReferences();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere Does not exists"));
  // The mark shows up on the cup's own list because the queue points into it.
  EXPECT_TRUE(cup->cupSpecificEffects[0].doesNotExsist);
  cup->UpdateProgress(1.0f);
  EXPECT_FALSE(cup->playedEffects[0]);
}

// An effect set to use the cup's render emits from the cup's own mesh; the others keep their shape.
TEST_F(Cup3DTest, AnEffectOnTheCupsRenderEmitsFromItsMesh) {
  Cup3D::PlayableEffect onMesh = Particles("Sparks", 0.0f, 0.0f);
  onMesh.useCupRenderAsShape = true;
  Cup3D* cup = MakeCup(SpecialEventCup::Gold, {}, {onMesh, Particles("Dust", 0.0f, 0.0f)});
  // The mesh goes on the cup's own object, which serves as the effects root as long as none is
  // set.
  auto* mesh = cup->gameObject()->AddComponent<engine::MeshRenderer>();
  engine::ParticleSystem* sparks = AddParticles(cup, "Sparks");
  engine::ParticleSystem* dust = AddParticles(cup, "Dust");
  cup->SetReferences();
  EXPECT_TRUE(sparks->IsModuleEnabled(engine::ParticleSystemModule::Shape));
  EXPECT_EQ(sparks->shapeType(), engine::ParticleSystemShapeType::MeshRenderer);
  EXPECT_EQ(sparks->shapeMeshRenderer(), mesh);
  // Dust doesn't ask for the cup's mesh, so it still has the shape type it was created with.
  EXPECT_EQ(dust->shapeType(), engine::ParticleSystemShapeType::Sphere);
  EXPECT_EQ(dust->shapeMeshRenderer(), nullptr);
}

// Each case gives a cup with one effect a set with one effect and counts the queue: 2 when the set
// joins, 1 when it is refused or replaces the cup's own. The two kinds of 1 are told apart by the
// pointer check for overriding sets.
TEST_F(Cup3DTest, OwnersSetsCombineWithTheCupsOwnByTheirOverrideSettings) {
  struct Case {
    const char* what;
    SpecialEventCup cup;
    Cup3D::OverrideType cupSetting;
    SpecialEventCup setFor;
    Cup3D::OverrideType setType;
    size_t effects;  // the cup brings one of its own
  };
  const std::vector<Case> cases = {
      {"a default set joins", SpecialEventCup::Gold, Cup3D::OverrideType::Default, SpecialEventCup::None,
       Cup3D::OverrideType::Default, 2},
      {"an overriding cup ignores a default set", SpecialEventCup::Gold, Cup3D::OverrideType::Ovveride,
       SpecialEventCup::None, Cup3D::OverrideType::Default, 1},
      {"an additive set joins an overriding cup", SpecialEventCup::Gold, Cup3D::OverrideType::Ovveride,
       SpecialEventCup::None, Cup3D::OverrideType::Addictive, 2},
      {"an overriding set replaces the cup's own", SpecialEventCup::Gold, Cup3D::OverrideType::Default,
       SpecialEventCup::None, Cup3D::OverrideType::Ovveride, 1},
      {"a set for silver skips a gold cup", SpecialEventCup::Gold, Cup3D::OverrideType::Default, SpecialEventCup::Silver,
       Cup3D::OverrideType::Default, 1},
      {"a set for gold takes a gold cup", SpecialEventCup::Gold, Cup3D::OverrideType::Default, SpecialEventCup::Gold,
       Cup3D::OverrideType::Default, 2},
  };
  for (const Case& c : cases) {
    Cup3D* cup = MakeCup(c.cup, {}, {Particles("Own", 0.0f, 0.0f)});
    // Setting this after Awake is early enough, as only SetupOtherPlayableEffects reads it.
    cup->effectsOverrideType = c.cupSetting;
    Cup3D::ExternalCupEffects set;
    set.eventCupType = c.setFor;
    set.overrideType = c.setType;
    set.effects.push_back(Particles("Owner", 0.0f, 0.0f));
    std::vector<Cup3D::ExternalCupEffects> sets{set};
    cup->SetupOtherPlayableEffects(sets);
    EXPECT_EQ(cup->effectsToPlay.size(), c.effects) << c.what;
    if (c.setType == Cup3D::OverrideType::Ovveride) {
      // Compares addresses: the queue must refer to the owner's effect itself, not to a copy.
      EXPECT_EQ(cup->effectsToPlay[0], &sets[0].effects[0]) << c.what;
      EXPECT_FALSE(cup->shoulAddCupEffects);
    }
    // Destroyed within the loop, before the sets its queue points into go out of scope.
    engine::DestroyImmediate(cup->gameObject());
  }
}

TEST_F(Cup3DTest, AnOwnersOverridingClipsReplaceTheCupsOwn) {
  Cup3D* cup = MakeCup(SpecialEventCup::Gold, {{Clip("own", 1.0f), 0.0f, 0.0f}});
  // The cup's clip was queued by Awake, so the overriding list empties the queue first and leaves
  // one clip.
  cup->SetupDefaultAnimations({{Clip("owner", 2.0f), 0.0f, 0.0f}}, Cup3D::OverrideType::Ovveride);
  ASSERT_EQ(cup->animationsToPlay.size(), 1u);
  EXPECT_EQ(cup->animationsToPlay[0].animation->name, "owner");
  EXPECT_FALSE(cup->shoulAddCupAnims);
  EXPECT_FALSE(cup->cupAnimsAdded);
  // Default clips are kept out by a cup that overrides, and joined otherwise.
  Cup3D* overriding = MakeCup(SpecialEventCup::Gold, {{Clip("own", 1.0f), 0.0f, 0.0f}});
  overriding->animOverrideType = Cup3D::OverrideType::Ovveride;
  overriding->SetupDefaultAnimations({{Clip("owner", 2.0f), 0.0f, 0.0f}}, Cup3D::OverrideType::Default);
  // Still only the cup's own clip; the additive list below then makes it two, as it doesn't
  // consult the cup's setting.
  EXPECT_EQ(overriding->animationsToPlay.size(), 1u);
  overriding->SetupDefaultAnimations({{Clip("extra", 2.0f), 0.0f, 0.0f}}, Cup3D::OverrideType::Addictive);
  EXPECT_EQ(overriding->animationsToPlay.size(), 2u);
}

}  // namespace cup3d_test
