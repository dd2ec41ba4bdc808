/*
 * Tests how an element finds its effect records by kind and switches the objects each record
 * holds. Each test builds records under a shared card, hands them to Make, which puts them on a
 * new element, and then compares the state of the records' objects after calls by kind. Between
 * them the tests cover distinct kinds, a kind with no record, the stopping of a running animation,
 * and two records of the same kind. The error log is part of the result: silent for a missing
 * kind, one expected message for a duplicate.
 */
#include "presentation/effects/RevealEffectsElement.h"

#include <gtest/gtest.h>

#include "app/PresentationBindings.h"
#include "engine/Routine.h"
#include "rewards/RandomCardEquipTokenAnim.h"
#include "testing/EngineFixture.h"

namespace {

using Types = RevealEffectsElement::RevealEffectsTypes;

// Never ends by itself, so a count that stands still shows that the routine was stopped. The
// counter belongs to the caller and must outlive the routine.
engine::Routine CountFrames(int32_t* frames) {
  for (;;) {
    ++*frames;
    co_await engine::NextFrame{};
  }
}

class RevealEffectsElementTest : public EngineFixture {
 protected:
  // The back object is created under the card and not under the effect's parent, so the tests can
  // tell the two switches apart by each object's own active flag.
  RevealEffectsElement::EffectStruct Record(Types type, const std::string& name) {
    RevealEffectsElement::EffectStruct record;
    record.effectType = type;
    engine::GameObject* parent = CreateObject(name, card);
    record.parent = parent;
    record.particleSystem = {parent->AddComponent<engine::ParticleSystem>()};
    record.shakeDispatcher = parent->AddComponent<ShakeDispatcher>();
    record.toDisableWhenTurned = {CreateObject(name + "Back", card)};
    return record;
  }

  // The card is inactive while the element is added and its list filled, so the element first
  // becomes active with its records in place. Filling the list after activation would be too late
  // for the duplicate check, whose error the last test expects straight after this call.
  RevealEffectsElement* Make(std::vector<RevealEffectsElement::EffectStruct> records) {
    card->SetActive(false);
    auto* element = card->AddComponent<RevealEffectsElement>();
    element->effectList = std::move(records);
    card->SetActive(true);
    return element;
  }

  void SetUp() override {
    EngineFixture::SetUp();
    // The services are bound before a test adds any component to the card.
    freekick::app::UnwiredList waiting;
    freekick::app::BindPresentationServices(waiting);
    card = CreateObject("Card");
  }

  engine::GameObject* card = nullptr;
};

TEST_F(RevealEffectsElementTest, EachKindSwitchesItsOwnRecordAndAMissingKindDoesNothing) {
  RevealEffectsElement* element = Make({Record(Types::Premium, "Premium"), Record(Types::Vip, "Vip")});
  const RevealEffectsElement::EffectStruct& premium = element->effectList[0];
  const RevealEffectsElement::EffectStruct& vip = element->effectList[1];

  element->SetActiveEffectByType(Types::Premium, false);
  EXPECT_FALSE(premium.parent->activeSelf());
  EXPECT_TRUE(vip.parent->activeSelf());
  element->SetBackOverEnable(Types::Vip, false);
  EXPECT_FALSE(vip.toDisableWhenTurned[0]->activeSelf());
  EXPECT_TRUE(premium.toDisableWhenTurned[0]->activeSelf());
  element->SetShakeDispatcherEnable(Types::Vip, false);
  EXPECT_FALSE(vip.shakeDispatcher->isEnabled);
  EXPECT_TRUE(premium.shakeDispatcher->isEnabled);
  EXPECT_EQ(element->GetShakeDispatcher(Types::Premium), premium.shakeDispatcher.get());
  ASSERT_EQ(element->GetParticleSystems(Types::Vip).size(), 1u);
  EXPECT_EQ(element->GetParticleSystems(Types::Vip)[0], vip.particleSystem[0].get());

  // No random record: nothing happens, nothing answers.
  element->SetActiveEffectByType(Types::Random, true);
  element->SetBackOverEnable(Types::Random, true);
  element->SetShakeDispatcherEnable(Types::Random, true);
  EXPECT_TRUE(element->GetParticleSystems(Types::Random).empty());
  EXPECT_EQ(element->GetShakeDispatcher(Types::Random), nullptr);
  // Asking for a kind without a record is a normal case, so it must not be logged as an error
  // either.
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(RevealEffectsElementTest, SwitchingTheRandomEffectOffStopsItsAnimation) {
  RevealEffectsElement* element = Make({Record(Types::Random, "Random")});
  auto* anim = element->effectList[0].parent->AddComponent<RandomCardEquipTokenAnim>();
  anim->animating = true;
  int32_t frames = 0;
  anim->StartRoutine(CountFrames(&frames));
  // Switching it on leaves the animation alone.
  element->SetActiveEffectByType(Types::Random, true);
  StepFrames(2);
  EXPECT_TRUE(anim->animating);
  // Taken after two stepped frames and before the switch-off, this is the value the counter must
  // keep.
  const int32_t before = frames;
  element->SetActiveEffectByType(Types::Random, false);
  EXPECT_FALSE(anim->animating);
  // The parent is switched on again before stepping, so the unchanged count proves that the
  // routine was ended and was not just resting on an inactive object.
  element->effectList[0].parent->SetActive(true);
  StepFrames(3);
  EXPECT_EQ(frames, before);
}

TEST_F(RevealEffectsElementTest, ASecondRecordOfOneKindKeepsTheFirstAndTheOthers) {
  RevealEffectsElement* element =
      Make({Record(Types::Vip, "Vip"), Record(Types::Vip, "VipAgain"), Record(Types::Premium, "Premium")});
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "a second record of kind 1"));
  element->SetActiveEffectByType(Types::Vip, false);
  EXPECT_FALSE(element->effectList[0].parent->activeSelf());
  // The first Vip record wins: the call reached index 0, and the duplicate at index 1 stays as it
  // was.
  EXPECT_TRUE(element->effectList[1].parent->activeSelf());
  // The record after the duplicate is still reachable.
  element->SetActiveEffectByType(Types::Premium, false);
  EXPECT_FALSE(element->effectList[2].parent->activeSelf());
}

}  // namespace
