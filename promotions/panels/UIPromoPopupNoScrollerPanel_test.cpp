// The promotion popup: it places the offer's visual, lets a background tap
// close it only where the offer allows, and always closes on the back button
// and the visual's own close button.

#include "promotions/panels/UIPromoPopupNoScrollerPanel.h"

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/visuals/PromoGfx.h"
#include "testing/EngineFixture.h"

namespace promo_popup_test {

using Quillon::PromoSystem::OfferConfig;
using Quillon::PromoSystem::PromoManager;
using Quillon::PromoSystem::PromoSystem;

class PromoPopupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto* promotions = CreateWith<ReroraPromoManager>("promotions");
    std::map<std::string, PromoExtraData::Info> extra;
    extra.emplace("stays", PromoExtraData::Info(true, true, false, false, false));
    promotions->promoExtraData.Setup(extra);
    std::vector<std::shared_ptr<OfferConfig>> configs;
    for (const char* name : {"stays", "taps"}) {
      auto config = std::make_shared<OfferConfig>();
      config->name = config->offerId = name;
      config->campaignId = "Pack";
      configs.push_back(config);
    }
    ASSERT_NE(PromoManager::Instance(), nullptr);
    PromoManager::Instance()->LoadCampaign(configs);
    panelObject = CreateObject("PromoPopupPanel");
    panelObject->SetActive(false);
    panel = panelObject->AddComponent<UIPromoPopupNoScrollerPanel>();
    panel->contentRoot = CreateObject("Content", panelObject)->transform();
  }

  // The visual of an offer, or a plain object when `offerName` is empty.
  engine::GameObject* Visual(const std::string& offerName) {
    engine::GameObject* root = CreateObject("Visual");
    if (offerName.empty()) return root;
    auto* gfx = root->AddComponent<PromoGfx>();
    gfx->closeButton = CreateObject("CloseButton", root)->AddComponent<engine::ui::Button>();
    gfx->closeButton->gameObject()->SetActive(false);
    gfx->SetOffer(PromoSystem::Instance()->GetOffer(offerName));
    return root;
  }

  engine::GameObject* panelObject = nullptr;
  UIPromoPopupNoScrollerPanel* panel = nullptr;
};

TEST_F(PromoPopupTest, ABackgroundTapClosesOnlyWhereTheOfferAllowsTheBackButtonAlways) {
  const struct {
    const char* what;
    std::string offer;
    bool closesOnTap;
  } cases[] = {
      {"extra data forbids the tap", "stays", false},
      {"an offer without extra data", "taps", true},
      {"a visual without its root component", "", true},
  };
  for (const auto& c : cases) {
    engine::GameObject* visual = Visual(c.offer);
    int closes = 0;
    panel->SetCloseCallback([&closes] { ++closes; });
    panel->SetVisualComponentObject(visual);
    panel->OnShow();
    EXPECT_TRUE(panelObject->activeSelf()) << c.what;
    // A visual without its root component is left where it is: the popup shows empty.
    EXPECT_EQ(visual->transform()->parent() == panel->contentRoot.get(), !c.offer.empty()) << c.what;
    panel->Signal_OnBackgroundRelease();
    EXPECT_EQ(closes, c.closesOnTap ? 1 : 0) << c.what;
    panel->Signal_OnBackButtonRelease();
    EXPECT_EQ(closes, c.closesOnTap ? 2 : 1) << c.what;
    panel->OnHide();
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_FALSE(panel->visualComponent) << "the hidden popup forgets its visual";
    engine::DestroyImmediate(visual);
  }
}

TEST_F(PromoPopupTest, TheVisualsCloseButtonShowsAndClosesThePopup) {
  engine::GameObject* visual = Visual("taps");
  int closes = 0;
  panel->SetCloseCallback([&closes] { ++closes; });
  panel->SetVisualComponentObject(visual);
  panel->OnShow();
  auto* gfx = visual->GetComponent<PromoGfx>();
  ASSERT_NE(gfx, nullptr);
  EXPECT_TRUE(gfx->closeButton->gameObject()->activeSelf());
  gfx->Signal_OnButtonCloseClicked();
  EXPECT_EQ(closes, 1);
}

// Without a display behind it the popup leaves once its exit has run back to rest.
TEST_F(PromoPopupTest, WithoutACloseCallbackThePopupHidesItself) {
  panel->SetVisualComponentObject(Visual("taps"));
  panel->OnShow();
  panel->Signal_OnBackButtonRelease();
  Step();
  EXPECT_FALSE(panelObject->activeSelf());
}

}  // namespace promo_popup_test
