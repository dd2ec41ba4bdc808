// A campaign's visual: its action buttons work until the offer is over, its
// popup-only parts follow its host, its close button follows the close, and
// only while shown does it hear the store's new prices.

#include "promotions/visuals/PromoGfx.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/purchase_flow/InAppProduct.h"
#include "economy/ZeviveDoVari.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "promotions/engine/ActionComponent.h"
#include "testing/PromoTestSupport.h"
#include "ui/shell/UIElement.h"

namespace promo_gfx_test {

using namespace promo_test;

// Builds small visuals by hand and records click sounds. PromoGfx plays a sound just before it
// runs an action, so the number of sounds tells how many clicks got through.
class PromoGfxTest : public PromoEngineFixture {
 protected:
  void SetUp() override {
    PromoEngineFixture::SetUp();
    UIDynamic::UIElement::playSound = [this](const std::string& sound, bool) { sounds.push_back(sound); };
  }
  void TearDown() override {
    // The hook captures this fixture, so it is cleared before the fixture goes away.
    UIDynamic::UIElement::playSound = nullptr;
    PromoEngineFixture::TearDown();
  }

  // Makes a visual with a buy button, a close button and one popup-only ribbon. The object name
  // "BuyButton" matters: the tests pass it as the path that the visual looks up among its
  // children. The ribbon member points at the part of the visual made last.
  PromoGfx* MakeVisual(Offer* offer) {
    engine::GameObject* root = CreateObject("Visual");
    auto* gfx = root->AddComponent<PromoGfx>();
    engine::GameObject* buy = CreateObject("BuyButton", root);
    buy->AddComponent<ActionComponent>()->actionId = "buy";
    engine::GameObject* close = CreateObject("CloseButton", root);
    gfx->closeButton = close->AddComponent<engine::ui::Button>();
    ribbon = CreateObject("Ribbon", root);
    gfx->additionalGfxForPopup.push_back(ribbon);
    gfx->SetOffer(offer);
    return gfx;
  }

  std::vector<std::string> sounds;
  engine::GameObject* ribbon = nullptr;
};

TEST_F(PromoGfxTest, ActionButtonsWorkWhileTheOfferRunsAndNotOnceItIsOver) {
  auto ends = NewConfig("Ends");
  // Pushing time 1000 leaves this offer 200 to run; pushing 1200 lands exactly on its end.
  ends->endDate = 1200;
  Load({ends, NewConfig("Endless")});
  Push(1000);
  PromoGfx* timed = MakeVisual(Get("Ends"));
  PromoGfx* endless = MakeVisual(Get("Endless"));
  // Lets Update run, as that is where a visual notices that its offer is over.
  Step();
  timed->Signal_OnButtonActionPathClicked("BuyButton");
  EXPECT_FALSE(endless->IsExpired()) << "an offer without an end runs while it is active";
  EXPECT_EQ(sounds.size(), 1u);

  Push(1200);
  Step();
  EXPECT_TRUE(timed->IsExpired());
  // Drops the click counted before the end, so the checks below start from zero.
  sounds.clear();
  timed->Signal_OnButtonActionPathClicked("BuyButton");
  EXPECT_TRUE(sounds.empty()) << "an expired visual ignores its action buttons";
  endless->Signal_OnButtonActionPathClicked("BuyButton");
  EXPECT_EQ(sounds.size(), 1u);
  endless->Signal_OnButtonActionPathClicked("NoSuchButton");
  EXPECT_EQ(sounds.size(), 1u) << "a path that names no action button does nothing";
}

TEST_F(PromoGfxTest, PopupPartsFollowTheHostAndTheCloseButtonFollowsTheClose) {
  Load({NewConfig("Plain")});
  Push(1000);
  PromoGfx* gfx = MakeVisual(Get("Plain"));
  gfx->SetupAdditionalGfx(false);
  EXPECT_FALSE(ribbon->activeSelf());
  gfx->SetupAdditionalGfx(true);
  EXPECT_TRUE(ribbon->activeSelf());

  int closes = 0;
  gfx->SetOnCloseCallback([&closes] { ++closes; });
  EXPECT_TRUE(gfx->closeButton->gameObject()->activeSelf());
  gfx->Signal_OnButtonCloseClicked();
  EXPECT_EQ(closes, 1);
  // An empty callback both hides the button and turns a later click into a no-op, so the count
  // stays at 1.
  gfx->SetOnCloseCallback(nullptr);
  EXPECT_FALSE(gfx->closeButton->gameObject()->activeSelf()) << "nobody takes the close: no close button";
  gfx->Signal_OnButtonCloseClicked();
  EXPECT_EQ(closes, 1);
}

TEST_F(PromoGfxTest, ShownItsEffectsMoveWithTheVisual) {
  Load({NewConfig("Sparkles")});
  Push(1000);
  PromoGfx* gfx = MakeVisual(Get("Sparkles"));
  engine::GameObject* fx = CreateObject("Fx", gfx->gameObject());
  // One effect sits on the fx object itself and one two levels below it, so a search that stopped
  // at direct children would miss the second.
  engine::GameObject* burst = CreateObject("Burst", CreateObject("Group", fx));
  std::vector<engine::ParticleSystem*> effects = {fx->AddComponent<engine::ParticleSystem>(),
                                                   burst->AddComponent<engine::ParticleSystem>()};
  // Starts from World, so that Local afterwards can only come from OnShow.
  for (engine::ParticleSystem* effect : effects) effect->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  gfx->fxParticles = fx;
  gfx->OnShow();
  for (const engine::ParticleSystem* effect : effects)
    EXPECT_EQ(effect->simulationSpace(), engine::ParticleSystemSimulationSpace::Local) << effect->gameObject()->name();
}

// The store tells the visuals it knows of when its prices change: a shown one
// reloads its product texts, a hidden or destroyed one must no longer be told.
TEST_F(PromoGfxTest, OnlyAShownVisualHearsTheStoresNewPrices) {
  // Counts the store's calls and still runs the real refresh. The counter lives outside the
  // object, so it can be read after the visual is destroyed.
  struct CountingGfx : PromoGfx {
    int* refreshed = nullptr;
    void RefreshPrices() override {
      ++*refreshed;
      PromoGfx::RefreshPrices();
    }
  };
  int shownRefreshed = 0;
  int destroyedRefreshed = 0;
  // The store has to exist before OnShow, which registers with the instance it finds at that
  // moment.
  auto* store = CreateWith<ZeviveDoVari>("ZeviveDoVari");
  auto* shown = CreateObject("Shown")->AddComponent<CountingGfx>();
  shown->refreshed = &shownRefreshed;
  auto* destroyed = CreateObject("Destroyed")->AddComponent<CountingGfx>();
  destroyed->refreshed = &destroyedRefreshed;
  // An empty product list is enough: the test is about who gets told, not about the prices.
  const auto pricesCome = [store] { store->OnProductsLoaded(std::vector<InAppsFlowWrapper::Utils::InAppProduct>{}); };

  pricesCome();
  EXPECT_EQ(shownRefreshed, 0) << "not shown yet";
  shown->OnShow();
  // The second show must not register the visual again, or one price change would count as two.
  shown->OnShow();
  destroyed->OnShow();
  pricesCome();
  EXPECT_EQ(shownRefreshed, 1) << "shown twice, told once";
  EXPECT_EQ(destroyedRefreshed, 1);

  // Destroyed without OnHide first, so it is OnDestroy that has to end the registration.
  engine::DestroyImmediate(destroyed->gameObject());
  shown->OnHide();
  pricesCome();
  EXPECT_EQ(shownRefreshed, 1) << "hidden";
  EXPECT_EQ(destroyedRefreshed, 1) << "destroyed";
  // Hiding cleared the listening flag, so this show registers anew and the count goes from 1 to 2.
  shown->OnShow();
  pricesCome();
  EXPECT_EQ(shownRefreshed, 2) << "shown again";
}

}  // namespace promo_gfx_test
