/*
 * Builds a shop section for a POM promotion out of bare objects and checks its card layout, its
 * visibility and what it does after an acquisition. The section tests go through Run, which
 * activates a promotion, publishes a bundle view through the static pomGo, wires up a section and
 * drives it through ShouldExist, OnCreate and the OnInstantiate phases. They then read the
 * section's public state or call OnAcquisitionShown. The last test needs none of that and asks a
 * bundle container directly for text ids.
 */
#include "promotions/UIPOMSection.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "persistence/PlayerData.h"
#include "promotions/POMBundleContainer.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraShopPomSingleDisplayManager.h"
#include "promotions/UIPOMItem.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace pom_section_test {

using Quillon::PromoSystem::ReroraShopPomSingleDisplayManager;

// `section` is null until Run is called. A second Run in one test points `section` and `exists` at
// the new section, so a check on the earlier one must come before it.
class UIPOMSectionTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(R"({"generalList": [{"pomPromosEnabled": "true"}]})");
    // Parsing reads the sheet loaded just above, so it has to follow Load.
    manager->ParseGeneralList();
    player = CreateWith<PlayerData>("player");
    pom = CreateWith<ReroraPom>("pom");
    Step(0.0);
    Quillon::PromoSystem::PromoEventDispatcher::CleanUp();
  }
  void TearDown() override {
    // Both values are static and outlive the test's objects. Left alone, a bundle or a "Pom" from
    // one test would still be set when the next one starts.
    ReroraShopPomSingleDisplayManager::pomGo = {};
    UIOpenBagPage::desiredShopSectionOnBack = "Bags";
    SheetsFixture::TearDown();
  }

  // A promotion of `items` products (ids 200, 201, ...) and a bundle with `styles` card styles.
  void Run(int32_t items, int32_t styles) {
    auto promo = std::make_shared<Vel_Pom::PomPromotion>("pom_set", 2500, "pom", 3, "RewardPickerPage", "t");
    for (int32_t i = 0; i < items; ++i) promo->AddItem(200 + i, 1, 2.0f, std::nullopt);
    pom->Setup({{promo->promoId, promo}});
    Quillon::PromoSystem::OfferConfig offer;
    offer.offerId = "pom_set";
    // The offer repeats the id the promotion was built with, and Setup has to come first so that
    // the promotion is registered when the activation arrives.
    pom->OnPomActivated(offer);

    engine::GameObject* bundle = CreateObject("bundle");
    auto* container = bundle->AddComponent<POMBundleContainer>();
    container->header = Child(bundle, "Header");
    container->prize = Child(bundle, "Prize");
    // Only the lengths of the two lists matter here; their entries stay default. Unequal lengths,
    // such as 3 items and 2 styles, make ShouldExist refuse the section.
    container->itemsCotent.resize(static_cast<size_t>(items));
    container->itemsUIData.resize(static_cast<size_t>(styles));
    bundle->SetActive(false);
    ReroraShopPomSingleDisplayManager::pomGo = bundle;

    engine::GameObject* go = CreateObject("section");
    go->AddComponent<engine::ui::RectTransform>();
    section = go->AddComponent<UIPOMSection>();
    section->headerTransform = Child(go, "HeaderSpot")->GetComponent<engine::ui::RectTransform>();
    section->contentTransform = Child(go, "Content")->GetComponent<engine::ui::RectTransform>();
    section->prizeContainerTransform = Child(go, "PrizeSpot")->GetComponent<engine::ui::RectTransform>();
    section->childContainerTransform = Child(go, "Cards")->GetComponent<engine::ui::RectTransform>();
    engine::GameObject* card = Child(go, "CardTemplate");
    card->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({300, 420});
    card->AddComponent<UIPOMItem>();
    card->SetActive(false);
    section->pomItemTemplate = card;
    section->redeemGO = Child(go, "Redeem");

    // On a refusal the section object remains, so a test can still read its flags, but no cards
    // are built.
    exists = section->ShouldExist();
    if (!exists) return;
    section->OnCreate({}, nullptr, {});
    // Phases count up from 0 until OnInstantiate reports that it is done. The limit of 20 ends the
    // loop for a section that never finishes, instead of hanging the test.
    for (int32_t phase = 0; phase < 20 && !section->OnInstantiate(phase); ++phase) {
    }
  }

  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = CreateObject(name);
    go->transform()->SetParent(parent->transform());
    go->AddComponent<engine::ui::RectTransform>();
    return go;
  }
  // Gives null for a card with a plain transform, and the callers dereference the result
  // unchecked. The template therefore has to come from Child, which adds a RectTransform.
  static engine::ui::RectTransform* Rect(const engine::Ref<UIPOMItem>& card) {
    return dynamic_cast<engine::ui::RectTransform*>(card->transform());
  }

  PlayerData* player = nullptr;
  ReroraPom* pom = nullptr;
  UIPOMSection* section = nullptr;
  bool exists = false;
};

// The template is 300 wide and the gap is 10. Three cards sit 300 + 10 = 310 apart around the
// centre, at -310, 0 and 310. Two cards grow to 300 * 1.5 = 450, sit 460 apart and so land at -230
// and 230.
TEST_F(UIPOMSectionTest, ThreeCardsKeepTheTemplatesWidthAndTwoAreHalfAgainAsWide) {
  struct Case {
    int32_t items;
    float width;
    std::vector<float> xs;
  };
  for (const Case& c : std::vector<Case>{{3, 300, {-310, 0, 310}}, {2, 450, {-230, 230}}}) {
    Run(c.items, c.items);
    ASSERT_TRUE(exists) << c.items;
    ASSERT_EQ(section->allPOMItems.size(), c.xs.size());
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_EQ(Rect(section->allPOMItems[i])->sizeDelta().x, c.width) << c.items << " cards, card " << i;
      EXPECT_EQ(Rect(section->allPOMItems[i])->anchoredPosition().x, c.xs[i]) << c.items << " cards, card " << i;
      // Object names count from 1 while the list counts from 0: card 0 is "ShopPOMItem1".
      EXPECT_EQ(section->allPOMItems[i]->gameObject()->name(), "ShopPOMItem" + std::to_string(i + 1));
    }
    EXPECT_NE(section->headerBackground.get(), nullptr);
    EXPECT_NE(section->contentBackground.get(), nullptr);
  }
}

TEST_F(UIPOMSectionTest, ABundleWhoseStylesDoNotMatchTheItemsHidesTheSection) {
  Run(3, 2);
  EXPECT_FALSE(exists);
  EXPECT_FALSE(section->sectionIsVisible);
}

TEST_F(UIPOMSectionTest, WhenTheLastCardReportsTheShopComesBackToThePomSectionAndThePrizeWaits) {
  Run(2, 2);
  ASSERT_TRUE(exists);
  // Checked before anything is owned, so that the later check proves the claim button really was
  // switched on.
  EXPECT_FALSE(section->redeemGO->activeSelf());
  // These are the ids Run gave its two products, so the whole set counts as owned.
  for (int32_t id : {200, 201}) player->productsOwned[id] = {id, 1, false, false};
  // The cards had counted their products before: nothing to count, they report at once.
  for (const auto& card : section->allPOMItems) card->RefreshData(false);
  section->OnAcquisitionShown();
  EXPECT_EQ(section->itemsToWaitFor, 0);
  EXPECT_EQ(UIOpenBagPage::desiredShopSectionOnBack, "Pom");
  EXPECT_TRUE(section->redeemGO->activeSelf()) << "every product owned: the claim shows";
  EXPECT_FALSE(section->childContainerTransform->gameObject()->activeSelf());
}

TEST_F(UIPOMSectionTest, WithNoCardLeftToReportTheAcquisitionDoesNotHoldTheShop) {
  Run(2, 2);
  ASSERT_TRUE(exists);
  // With the cards destroyed no report can arrive, so the wait has to end without one.
  for (const auto& card : section->allPOMItems) engine::DestroyImmediate(card->gameObject());
  section->OnAcquisitionShown();
  EXPECT_EQ(section->itemsToWaitFor, 0);
  EXPECT_EQ(UIOpenBagPage::desiredShopSectionOnBack, "Pom") << "the wait ended at once";
}

TEST_F(UIPOMSectionTest, TheBundlesTextIdsReplaceTheAskedIdOrLeaveIt) {
  POMBundleContainer* container = CreateWith<POMBundleContainer>("bundle");
  EXPECT_EQ(container->GetLocalizationId("Picker"), "Picker") << "no replacements";
  // "Picker" is listed twice to show that the first entry wins: the answer is "pom_picker", not
  // "second". An id without an entry comes back unchanged.
  container->localizationIds = {{"Title", "pom_title"}, {"Picker", "pom_picker"}, {"Picker", "second"}};
  EXPECT_EQ(container->GetLocalizationId("Picker"), "pom_picker");
  EXPECT_EQ(container->GetLocalizationId("picker"), "picker") << "ids match exactly";
  EXPECT_EQ(container->GetLocalizationId(""), "");
}

}  // namespace pom_section_test
