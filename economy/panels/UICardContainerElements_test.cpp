/*
 * Checks a card built by hand, with and without a second glow: how its parts are switched and
 * coloured, and how the pulse is added and removed. No light component is ever added, so the light
 * calls run with an empty reference.
 */
#include "economy/panels/UICardContainerElements.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "presentation/effects/UIPulseEffect.h"
#include "testing/EngineFixture.h"

namespace {

class UICardContainerElementsTest : public EngineFixture {
 protected:
  UICardContainerElements* Card(bool withSecondGlow) {
    engine::GameObject* root = engine::GameObject::Create("Card");
    // The object stays inactive while its parts are assigned and is activated last, so that Awake
    // finds the second particles and can switch them off.
    root->SetActive(false);
    UICardContainerElements* card = root->AddComponent<UICardContainerElements>();
    card->cardGlow = engine::GameObject::Create("Glow")->AddComponent<engine::ui::Image>();
    card->cardParticles = engine::GameObject::Create("Particles")->AddComponent<engine::ParticleSystem>();
    card->cardParticles2 = engine::GameObject::Create("Particles2")->AddComponent<engine::ParticleSystem>();
    if (withSecondGlow) card->secondCardGlow = engine::GameObject::Create("Glow2")->AddComponent<engine::ui::Image>();
    root->SetActive(true);
    return card;
  }
};

TEST_F(UICardContainerElementsTest, TheSecondGlowFollowsOnlyWhenThereIsOne) {
  UICardContainerElements* plain = Card(false);
  EXPECT_FALSE(plain->cardParticles2->gameObject()->activeSelf());
  plain->ActivateSecondGlow(true);
  // The request to turn on has no effect here, because the card lacks a second glow.
  EXPECT_FALSE(plain->cardParticles2->gameObject()->activeSelf());
  UICardContainerElements* two = Card(true);
  two->ActivateSecondGlow(true);
  EXPECT_TRUE(two->cardParticles2->gameObject()->activeSelf());
  // Two different colours show that each particle system copies its own glow.
  two->SetTwoEffectColor(engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1));
  EXPECT_EQ(two->cardParticles->startColor(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(two->cardParticles2->startColor(), engine::Color(0, 0, 1, 1));
  // Light operations without a light sweep do nothing.
  two->StartLightAnimation();
  two->StopLightAnimation();
}

TEST_F(UICardContainerElementsTest, AddingThePulseTwiceKeepsOnePulseAndDestroyingLeavesAPlainCard) {
  UICardContainerElements* card = Card(true);
  card->AddAnimation();
  card->AddAnimation();
  // The second call has to reuse the first pulse and leave it running.
  EXPECT_EQ(card->gameObject()->GetComponents<UIPulseEffect>().size(), 1u);
  EXPECT_TRUE(card->pulseEffect->animating());
  EXPECT_EQ(card->pulseEffect->beatCount, 1);
  // The second glow is turned on first, so that finding it off at the end proves the teardown did
  // it.
  card->ActivateSecondGlow(true);
  card->DestroyElements();
  EXPECT_EQ(card->gameObject()->GetComponents<UIPulseEffect>().size(), 0u);
  EXPECT_FALSE(card->secondCardGlow->gameObject()->activeSelf());
}

}  // namespace
