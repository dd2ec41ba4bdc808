// The offer carousel's room by whether offers are active, and the odds
// button a default section points at its own section's odds.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/OddsInfoData.h"
#include "config/records/ShopSectionData.h"
#include "economy/panels/UIShopCurrencyDescriptionPanel.h"
#include "economy/shop/ShopSectionDynamizer.h"
#include "economy/shop/UIShopDefaultSection.h"
#include "economy/shop/UIShopOfferSection.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "rewards/panels/OddsEntry.h"
#include "testing/EngineFixture.h"

namespace shop_offer_section_test {

using Odds = OddsInfoData::OddsInfoSection;

// The id is the one part that differs between calls, so a change in what a test sees comes from
// it. No products are listed.
std::shared_ptr<ShopSectionData> Section(const std::string& id) {
  auto section = std::make_shared<ShopSectionData>();
  section->sectionID = id;
  section->sectionName = "shop_x";
  section->itemTemplateName = "ShopItem";
  return section;
}

class ShopOfferSectionTest : public EngineFixture {
 protected:
  // The hooks are static and outlive a test, and one of them captures a local counter by
  // reference. Clearing them before the base class tears down keeps later code from calling into a
  // finished test.
  void TearDown() override {
    UIShopOfferSection::hooks() = {};
    ShopSectionDynamizer::hooks() = {};
    EngineFixture::TearDown();
  }
  // Each call gives a fresh, active instance of the template. It still has to go through OnCreate
  // before its size and visibility mean anything.
  UIShopOfferSection* NewOffers() {
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/shop/ShopOfferSection"));
    made->SetActive(true);
    return made->GetComponent<UIShopOfferSection>();
  }
};

TEST_F(ShopOfferSectionTest, WithoutActiveOffersTheSectionTakesNoRoomAndWithThemItsForcedSize) {
  UIShopOfferSection* none = NewOffers();
  // No hook is set yet, and an unset hasActiveOffers is expected to count as no offers: the height
  // is zero and the title and content are switched off.
  none->OnCreate(std::any(Section("offers")), nullptr, "");
  EXPECT_FALSE(none->isSectionVisible);
  EXPECT_EQ(none->sectionRect->sizeDelta().y, 0.0f);
  EXPECT_EQ(none->layoutElement->preferredHeight(), 0.0f);
  EXPECT_FALSE(none->titleRect->gameObject()->activeSelf());
  EXPECT_FALSE(none->contentRect->gameObject()->activeSelf());

  int32_t entered = 0;
  // Set after the first section was built, so just the second one is built with offers running.
  UIShopOfferSection::hooks().hasActiveOffers = [] { return true; };
  UIShopOfferSection::hooks().onShopEnter = [&entered] { ++entered; };
  UIShopOfferSection* some = NewOffers();
  auto data = Section("offers");
  data->forceSize = 300;
  some->OnCreate(std::any(data), nullptr, "");
  // The forced size covers the content alone; title and footer come on top. Their heights are read
  // from the template, so a title of 50 and a footer of 20 would give 370.
  const float expected = 300 + some->titleRect->sizeDelta().y + some->footerRect->sizeDelta().y;
  EXPECT_TRUE(some->isSectionVisible);
  EXPECT_EQ(some->sectionRect->sizeDelta().y, expected);
  EXPECT_EQ(some->layoutElement->preferredHeight(), expected);
  EXPECT_TRUE(some->PromoDisplayGo->activeSelf());
  // Phase 0 of showing is what reports the shop as entered, once.
  some->OnShow(0);
  EXPECT_EQ(entered, 1);
  // Offers ending while shown change nothing until the next build.
  UIShopOfferSection::hooks().hasActiveOffers = [] { return false; };
  // Hiding and showing again must not ask the hook anew: visibility was settled in OnCreate.
  some->OnHide();
  some->OnShow(0);
  EXPECT_TRUE(some->isSectionVisible);
  // OnDestroy switches the promo display off but leaves the object in place, so it can still be
  // read here.
  some->OnDestroy();
  EXPECT_FALSE(some->PromoDisplayGo->activeSelf());
}

TEST_F(ShopOfferSectionTest, TheOddsButtonShowsOnlyForASectionWithOdds) {
  CreateWith<ConfigurationManager>("configuration");
  // The configuration can be reached only once it has started, which takes these frames.
  StepFrames(2);
  // Coins is the one section this test gives odds, which makes it the positive case below.
  OddsInfoData::AddInfoConfigEntry(Odds::Coins, "odds_title", "odds_descr", "odds_bt", "");
  engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/shop/ShopSection"));
  made->SetActive(true);
  auto* section = made->GetComponent<UIShopDefaultSection>();
  auto* dynamizer = made->GetComponent<ShopSectionDynamizer>();
  ASSERT_NE(dynamizer, nullptr);
  // As the app hands the section to the prizes' odds entry.
  ShopSectionDynamizer::hooks().showOddsOf = [](engine::MonoBehaviour& entry, Odds section) {
    auto* odds = dynamic_cast<UI::OddsEntry*>(&entry);
    // A failed ASSERT here leaves the lambda alone; the test itself would run on.
    ASSERT_NE(odds, nullptr);
    // The section is named first, because the button's visibility is expected to follow from it.
    odds->SetShopSpecificSection(section);
    odds->SetButtonVisibility();
  };
  auto* entry = dynamic_cast<UI::OddsEntry*>(dynamizer->ShopDefaultOdds.get());
  ASSERT_NE(entry, nullptr) << "the template names the odds entry";
  engine::GameObject* button = entry->OddsButton.get();
  // The same instance is created three times with other ids. The button turning on and then off
  // shows that every OnCreate decides it afresh.
  section->OnCreate(std::any(Section("Coins")), nullptr, "");
  EXPECT_TRUE(button->activeSelf());
  section->OnCreate(std::any(Section("Currency")), nullptr, "");
  EXPECT_FALSE(button->activeSelf());
  section->OnCreate(std::any(Section("Cash")), nullptr, "");
  EXPECT_FALSE(button->activeSelf());  // no odds configured for the cash packs
}

TEST(ShopSectionOddsNames, ExactEnumerationNamesOnly) {
  EXPECT_EQ(ShopSectionDynamizer::ParseSection("DailyDeals"), Odds::DailyDeals);
  EXPECT_EQ(ShopSectionDynamizer::ParseSection("Bags"), Odds::Bags);
  // The match is case-sensitive, and a name that is no enumeration name gives None, as an empty
  // one does.
  EXPECT_EQ(ShopSectionDynamizer::ParseSection("bags"), Odds::None);
  EXPECT_EQ(ShopSectionDynamizer::ParseSection(""), Odds::None);
}

TEST(ShopCurrencyAcquisition, IconsFlownAreTheNumberAfterTheLastUnderscorePlusTwo) {
  // 3 + 2 = 5 and 5 + 2 = 7. A suffix that is no number counts as one, so 1 + 2 = 3, and an id
  // with no underscore adds nothing to the two.
  EXPECT_EQ(UIShopCurrencyDescriptionPanel::IconsFor("coins_pack_3"), 5);
  EXPECT_EQ(UIShopCurrencyDescriptionPanel::IconsFor("cash_pack_5"), 7);
  EXPECT_EQ(UIShopCurrencyDescriptionPanel::IconsFor("cash_pack_x"), 3);  // not a number: one
  EXPECT_EQ(UIShopCurrencyDescriptionPanel::IconsFor("cashpack"), 2);
}

}  // namespace shop_offer_section_test
