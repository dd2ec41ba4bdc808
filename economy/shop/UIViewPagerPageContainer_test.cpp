// A kit page hears of the store's changes from its creation to its end: one
// created while no store changes run is never told, and one destroyed is told
// no more (the store's news outlives the shop's pages).

#include "economy/shop/UIViewPagerPageContainer.h"

#include <memory>

#include <gtest/gtest.h>

#include "config/records/OfficialKitRecords.h"
#include "economy/shop/ShopPromotions.h"
#include "engine/GameObject.h"
#include "engine/math/Rect.h"
#include "testing/EngineFixture.h"

namespace kit_page_store_news_test {

class KitPageStoreNewsTest : public EngineFixture {
 protected:
  void TearDown() override {
    ShopPromotions::hooks() = {};
    EngineFixture::TearDown();
  }
};

TEST_F(KitPageStoreNewsTest, APageIsToldOfTheStoresChangesOnlyWhileItFollowsThem) {
  // A refresh asks again whether the kit is discounted.
  int32_t asked = 0;
  ShopPromotions::hooks().kitPricePromoted = [&asked](OfficialKitDescription&) {
    ++asked;
    return false;
  };
  const struct {
    const char* name;
    bool storeChangesRun;
  } cases[] = {{"store changes run", true}, {"no store changes", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool runs = c.storeChangesRun;
    ShopPromotions::hooks().followStoreChanges = [runs] { return runs; };
    UIViewPagerPageContainer* page = CreateWith<UIViewPagerPageContainer>("kit page");
    page->OnCreate(engine::Rect(0.0f, 0.0f, 300.0f, 200.0f));
    page->internalData = std::make_shared<OfficialKitDescription>();

    asked = 0;
    UIViewPagerPageContainer::StoreChanged();
    EXPECT_EQ(asked > 0, runs);

    engine::Object::DestroyImmediate(page->gameObject());
    asked = 0;
    UIViewPagerPageContainer::StoreChanged();
    EXPECT_EQ(asked, 0) << "a page gone is told no more";
  }
}

}  // namespace kit_page_store_news_test
