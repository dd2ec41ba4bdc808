/*
 * Checks the toggle against a small tree under marks set through the fixture. The tree is built
 * inactive, so each test can choose the mark and the threshold before activating it, which is what
 * triggers OnEnable.
 */
#include "presentation/quality/PerformanceRendererToggle.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "testing/presentation/MarkFixture.h"

namespace {

class PerformanceRendererToggleTest : public MarkFixture {
 protected:
  // Decor with a renderer of its own, an inactive child renderer and a
  // grandchild particle system; the toggle starts disabled.
  void SetUp() override {
    MarkFixture::SetUp();
    decor = CreateObject("Decor");
    decor->SetActive(false);
    toggle = decor->AddComponent<PerformanceRendererToggle>();
    own = decor->AddComponent<engine::MeshRenderer>();
    engine::GameObject* hidden = CreateObject("Hidden", decor);
    // An inactive child is found only if the search includes inactive objects, and the renderer
    // count of 2 depends on it.
    hidden->SetActive(false);
    child = hidden->AddComponent<engine::MeshRenderer>();
    sparks = CreateObject("Sparks", CreateObject("Holder", decor))->AddComponent<engine::ParticleSystem>();
  }

  engine::GameObject* decor = nullptr;
  PerformanceRendererToggle* toggle = nullptr;
  engine::MeshRenderer* own = nullptr;
  engine::MeshRenderer* child = nullptr;
  engine::ParticleSystem* sparks = nullptr;
};

// A mark equal to the threshold is not above it, so 0.5 against 0.5 turns everything off. Lowering
// the threshold to 0.4 has no effect until the component is disabled and enabled again.
TEST_F(PerformanceRendererToggleTest, EverythingBelowFollowsTheMarkOnEachEnable) {
  SetMark(3, 2);  // mark 0.5
  toggle->toggleMark = 0.5f;
  decor->SetActive(true);
  EXPECT_EQ(toggle->renderers().size(), 2u);
  EXPECT_EQ(toggle->particles().size(), 1u);
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(child->enabled());
  EXPECT_FALSE(sparks->emissionEnabled());

  // Only an enable looks again.
  toggle->toggleMark = 0.4f;
  Step();
  EXPECT_FALSE(own->enabled());
  toggle->SetEnabled(false);
  toggle->SetEnabled(true);
  EXPECT_TRUE(own->enabled());
  EXPECT_TRUE(child->enabled());
  EXPECT_TRUE(sparks->emissionEnabled());
}

TEST_F(PerformanceRendererToggleTest, TheDefaultMarkKeepsEvenTheWorstDeviceOn) {
  SetMark(3, 1);  // mark 0
  // Switched off beforehand, so that finding it enabled proves the toggle turns renderers on and
  // does not merely leave them alone. The mark 0 is above the default of -1.
  own->SetEnabled(false);
  decor->SetActive(true);
  EXPECT_TRUE(own->enabled());
  EXPECT_TRUE(child->enabled());
  EXPECT_TRUE(sparks->emissionEnabled());
}

}  // namespace
