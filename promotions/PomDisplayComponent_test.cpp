/*
 * Checks that when an offer which is not current ends, it leaves both of the component's parallel
 * lists and the current offer stays selected. The fixture loads two ready offers that share one
 * display type, then enables a component with a manager beside it, so registration fills the lists
 * before the test body starts.
 */
#include "promotions/PomDisplayComponent.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "promotions/ReroraShopPomSingleDisplayManager.h"
#include "testing/PromoTestSupport.h"

namespace pom_display_test {

using namespace promo_test;

class PomDisplayComponentTest : public PromoEngineFixture {
 protected:
  void SetUp() override {
    // Assigned ahead of the base SetUp, so the delegate is already there while that runs.
    deliveryDelegate_ = std::make_shared<InstantDelivery>();
    PromoEngineFixture::SetUp();
    for (const char* name : {"PomA", "PomB"}) {
      auto config = NewConfig(name);
      config->displayConfigs.push_back({});
      config->displayConfigs.back().displayType = 30;
      config->displayConfigs.back().AssetPath = std::string(name) + ".prefab";
      configs.push_back(config);
    }
    Load(configs);
    Push(1000);
    for (const auto& config : configs) PromoSystem::Instance()->SetIsReady(true, config->name);
    engine::GameObject* go = CreateObject("pom_display");
    // The object stays inactive until the manager and the display type are in place, because
    // OnEnable looks the manager up and registration filters offers by type.
    go->SetActive(false);
    go->AddComponent<ReroraShopPomSingleDisplayManager>();
    component = go->AddComponent<PomDisplayComponent>();
    component->displayType = 30;
    go->SetActive(true);
  }
  std::vector<std::shared_ptr<OfferConfig>> configs;
  PomDisplayComponent* component = nullptr;
};

TEST_F(PomDisplayComponentTest, AnEndedOfferThatIsNotCurrentLeavesTheComponentsLists) {
  ASSERT_EQ(component->OffersOfType.size(), 2u);
  ASSERT_NE(component->CurrentOffer, nullptr);
  Offer* other = component->OffersOfType[component->CurrentOfferIndex() == 0 ? 1 : 0];
  Offer* current = component->CurrentOffer;
  component->OnOfferDeactivated(*other);
  ASSERT_EQ(component->OffersOfType.size(), 1u) << "no ended offer stays behind";
  EXPECT_EQ(component->DisplaysToShow.size(), 1u);
  EXPECT_EQ(component->CurrentOffer, current);
  // If the ended offer stood at 0 and the current one at 1, the index must have dropped to 0 to
  // pass.
  EXPECT_EQ(component->OffersOfType[static_cast<size_t>(component->CurrentOfferIndex())], current);
}

}  // namespace pom_display_test
