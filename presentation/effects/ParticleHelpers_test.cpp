// Particle camera fitting and flag materials.
#include <gtest/gtest.h>

#include "app/PresentationBindings.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UITestSupport.h"
#include "presentation/effects/FlagsEmissionSet.h"
#include "presentation/effects/ParticleCameraRatioFitter.h"
#include "testing/EngineFixture.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/effects/UIParticlesOrderInLayerController.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIPanel.h"
#include "ui/widgets/UIRatioAdapter.h"

namespace {

namespace ts = engine::ui::testsupport;

class ParticleHelpersTest : public EngineFixture {
 protected:
  // Fit gives up while the margins hook is empty, so the presentation services are bound for each
  // test, after the base fixture is set up.
  void SetUp() override {
    EngineFixture::SetUp();
    freekick::app::UnwiredList waiting;
    freekick::app::BindPresentationServices(waiting);
  }
};

TEST_F(ParticleHelpersTest, TheCameraFitsBetweenHeaderAndFooter) {
  auto canvas = ts::MakeCanvas(750, 1334, false);
  auto* adapterObject = ts::MakeRect("Ratio", canvas.go)->gameObject();
  auto* adapter = adapterObject->AddComponent<UIRatioAdapter>();
  engine::GameObject* camObject = CreateObject("ParticleCamera");
  // Kept inactive until the fields are set: Awake takes the canvas from uiRatioReference, and
  // OnEnable fits only if fitterEnabled is already true.
  camObject->SetActive(false);
  auto* cam = camObject->AddComponent<engine::Camera>();
  auto* fitter = camObject->AddComponent<ParticleCameraRatioFitter>();
  fitter->uiRatioReference = engine::Ref<UIRatioAdapter>(adapter);
  fitter->fitterEnabled = true;
  camObject->SetActive(true);
  // With no notch margins on a canvas 1334 high, the bottom is 86 / 1334 = 0.0645 and the height 1
  // - 64 / 1334 - 0.0645 = 0.8876. The size is then 5 * 0.8876 = 4.438, and y is 2 * 0.0645 +
  // 0.8876 - 1 = 0.0165.
  EXPECT_NEAR(cam->rect().y, 0.0645f, 1e-4f);
  EXPECT_NEAR(cam->rect().height, 0.8876f, 1e-4f);
  EXPECT_FLOAT_EQ(cam->rect().width, 1.0f);
  EXPECT_NEAR(cam->orthographicSize(), 4.438f, 1e-3f);
  EXPECT_NEAR(camObject->transform()->position().y, 0.0165f, 1e-3f);
}

TEST_F(ParticleHelpersTest, FlagTexturesOutsideTheArrayAreIgnoredAndLogged) {
  engine::GameObject* go = CreateObject("Flag");
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(engine::Material::Create("Flag"));
  auto* flags = go->AddComponent<FlagsEmissionSet>();
  auto first = std::make_shared<engine::Texture2D>(4, 4);
  auto second = std::make_shared<engine::Texture2D>(4, 4);
  flags->textureArray = {first, second};
  flags->emission = 0.7f;
  flags->setEmission();
  flags->setTexture(1);
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Emission"), 0.7f);
  EXPECT_EQ(renderer->material()->GetTexture("_Texture"), second);
  // Two textures make 0 and 1 the valid indexes, so 2 is just past the end and -1 just before the
  // start. Neither may replace the texture already set, and each logs its own error.
  for (int32_t bad : {2, -1}) flags->setTexture(bad);
  EXPECT_EQ(renderer->material()->GetTexture("_Texture"), second);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "no texture for stadium"), 2u);
}

TEST_F(ParticleHelpersTest, MenuParticlesDropBehindAPanelThatDoesNotAllowThem) {
  engine::GameObject* go = CreateObject("Sparkles");
  go->SetActive(false);
  auto* particles = go->AddComponent<engine::ParticleSystem>();
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  // Parent and child get different orders, 5 and 7, so the last checks can tell that each renderer
  // gets back its own order and not a shared one.
  renderer->SetSortingOrder(5);
  engine::GameObject* child = CreateObject("Trail", go);
  child->AddComponent<engine::ParticleSystem>();
  auto* childRenderer = child->AddComponent<engine::MeshRenderer>();
  childRenderer->SetSortingOrder(7);
  auto* controller = go->AddComponent<UIParticlesOrderInLayerController>();
  go->SetActive(true);
  particles->Play();
  Step();
  EXPECT_TRUE(controller->defaultSituation());  // no panel: -1 allowed

  engine::GameObject* panelObject = CreateObject("Panel");
  // The panel's object stays inactive; the test reports its activation and deactivation to UIRoot
  // by hand, and gives the controller a frame after each.
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<UIPanel>();
  panel->particlesOrderInLayerAllowed = 10;
  UIRoot::OnPanelActivation(panel);
  Step();
  EXPECT_FALSE(controller->defaultSituation());
  // Both renderers drop to 0, whatever order they had and though the child sits on another object.
  EXPECT_EQ(renderer->sortingOrder(), 0);
  EXPECT_EQ(childRenderer->sortingOrder(), 0);
  UIRoot::OnPanelDeactivation(panel);
  Step();
  EXPECT_TRUE(controller->defaultSituation());
  EXPECT_EQ(renderer->sortingOrder(), 5);
  EXPECT_EQ(childRenderer->sortingOrder(), 7);
}

}  // namespace
