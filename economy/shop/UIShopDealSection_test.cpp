// The ball card deals' shop section: three ball cards whatever the server
// sends, the price ladder followed purchase by purchase, and the fade of the
// last five seconds undone by the next set of cards.

#include "economy/shop/UIShopDealSection.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/ShopSectionData.h"
#include "customization/BallsManager.h"
#include "economy/DealsManager.h"
#include "economy/shop/UIShopBallItem.h"
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"

namespace shop_deal_section_test {

using Result = protocol::purchase_product_result;

// Builds a deal section by hand: two managers, the rects and texts the tests read, and a card
// template. Tests that need cards hand them to DealsManager before calling Build, so the section
// is created with its deals already in place.
class ShopDealSectionTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    deals = CreateWith<DealsManager>("deals");
    auto* balls = CreateWith<BallsManager>("balls");
    auto ball = [](int32_t id) {
      auto data = std::make_shared<BallJsonData>();
      data->id = id;
      data->QuantityId = id + 1000;
      data->Tag = "ball_" + std::to_string(id);
      data->levelValueList = {1, 5, 15, 30};
      return data;
    };
    // These two ids are the ones TwoCards puts on sale, so both cards have a ball record to refer
    // to.
    balls->initialize({{5000, ball(5000)}, {5006, ball(5006)}});

    engine::GameObject* go = CreateObject("deals_section");
    go->AddComponent<engine::ui::RectTransform>();
    section = go->AddComponent<UIShopDealSection>();
    engine::GameObject* cards = CreateObject("Cards");
    cards->transform()->SetParent(go->transform());
    cards->AddComponent<engine::ui::RectTransform>();
    section->childContainer = cards->GetComponent<engine::ui::RectTransform>();
    section->childCanvasGroup = cards->AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject* title = CreateObject("Title");
    title->transform()->SetParent(go->transform());
    section->titleTransform = title->AddComponent<engine::ui::RectTransform>();
    section->tfTimer = CreateObject("Timer")->AddComponent<engine::ui::Text>();
    // The template hangs under the section but is switched off, so it does not count as one of the
    // cards on show.
    engine::GameObject* card = engine::Instantiate(engine::Template::Load("ui/shop/ShopBallItem"), go);
    card->SetActive(false);
    section->shopBallItemTemplate = card;
  }

  // Adds one card with a price per purchase: {1000, 1500} means 1000 for the first and 1500 for
  // the second. `remaining` also fills max_buyable, so the card starts with none of its purchases
  // used up.
  static void Card(protocol::shop_cards& cards, int32_t ball, std::vector<int32_t> prices, int32_t remaining) {
    protocol::shop_card* card = cards.add_cards();
    card->set_id(ball);
    card->set_quantity(5);
    for (int32_t price : prices) {
      card->add_prizes(price);
      card->add_currencies("coins");
    }
    card->set_remaining(remaining);
    card->set_max_buyable(remaining);
  }
  // Fills two of the section's three places, which leaves position 2 without data. The first card
  // can be bought twice at a rising price, the second once.
  static protocol::shop_cards TwoCards(int32_t seconds) {
    protocol::shop_cards cards;
    cards.set_seconds_remaining(seconds);
    Card(cards, 5000, {1000, 1500}, 2);
    Card(cards, 5006, {300}, 1);
    return cards;
  }
  static Result Bought(const std::string& id) {
    Result answer;
    answer.set_purchase_id(id);
    answer.set_result(Result::Success);
    return answer;
  }

  // Created, built and shown as the shop's scroller would.
  void Build() {
    section->OnCreate(std::make_shared<ShopSectionData>(), nullptr, {});
    // OnInstantiate returns true once its last phase is done. The cap of ten phases ends the loop
    // even if that never happens, so a stuck section fails its expectations instead of hanging the
    // run.
    for (int32_t phase = 0; phase < 10 && !section->OnInstantiate(phase); ++phase) {
    }
    for (int32_t phase = 0; phase < 10 && !section->OnShow(phase); ++phase) {
    }
  }
  // at() throws on a missing card, where operator[] would read past the end.
  UIShopBallItem* At(size_t i) const { return section->allShopBallItems.at(i).get(); }

  DealsManager* deals = nullptr;
  UIShopDealSection* section = nullptr;
};

TEST_F(ShopDealSectionTest, TwoServerCardsStillBuildThreeBallCardsAndTheThirdStaysHidden) {
  deals->SetupDeals(TwoCards(60));
  Build();
  ASSERT_EQ(section->allShopBallItems.size(), 3u);
  EXPECT_TRUE(At(0)->gameObject()->activeSelf());
  EXPECT_TRUE(At(1)->gameObject()->activeSelf());
  EXPECT_FALSE(At(2)->gameObject()->activeSelf());
  // The column step is cut to a whole number, so a width and gap adding up to 110.7 would place
  // the cards 110 apart.
  const float step = std::trunc(section->elementSize.x + section->spacing.x);
  const auto x = [this](size_t i) { return dynamic_cast<engine::ui::RectTransform*>(At(i)->transform())->anchoredPosition().x; };
  EXPECT_EQ(x(0), -step) << "position 0 is column -1 of row 0";
  EXPECT_EQ(x(1), 0.0f);
  EXPECT_EQ(At(0)->tfProductPrice->text(), "1,000");
}

// The first card goes from 1,000 to 1,500 after one purchase. The second purchase uses up its
// allowance of two, and as the ladder has no third price the last one stays on display.
TEST_F(ShopDealSectionTest, EachConfirmedPurchaseClimbsItsCardsLadderUntilItIsSoldOut) {
  deals->SetupDeals(TwoCards(60));
  Build();
  EXPECT_TRUE(At(0)->buyable);
  ASSERT_TRUE(deals->BoughtResult(Bought("deal_common")));
  EXPECT_EQ(At(0)->tfProductPrice->text(), "1,500");
  EXPECT_TRUE(At(0)->buyable);
  EXPECT_TRUE(At(1)->buyable) << "only the bought position moves";
  ASSERT_TRUE(deals->BoughtResult(Bought("deal_common")));
  EXPECT_FALSE(At(0)->buyable) << "two purchases of two: sold out";
  EXPECT_EQ(At(0)->tfProductPrice->text(), "1,500") << "a sold-out card keeps its last price";
}

TEST_F(ShopDealSectionTest, TheLastFiveSecondsFadeTheCardsAndTheNextSetBringsThemBack) {
  deals->SetupDeals(TwoCards(30));
  Build();
  // A step of zero seconds runs an update without using up any countdown, so the text still
  // reflects the full 30 seconds: 30 - 4 = 26.
  Step(0.0);
  EXPECT_EQ(section->tfTimer->text(), UIRoot::SecondsToTimeString(26.0f)) << "the countdown leaves out the last four seconds";
  // 27.5 of the 30 seconds are gone, which leaves 2.5 of the five ending seconds: 2.5 / 5 = 0.5
  // alpha.
  StepSeconds(27.5);
  engine::ui::CanvasGroup* group = section->childCanvasGroup.get();
  EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
  EXPECT_FALSE(group->interactable());
  // The alpha is checked with no step in between, so the reset has to come from the change of
  // deals itself and not from a later Update.
  deals->SetupDeals(TwoCards(60));
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->interactable());
  Step();
  EXPECT_EQ(group->alpha(), 1.0f) << "the new cards have a minute left";
}

// The header picture is in memory only while the section shows.
TEST_F(ShopDealSectionTest, TheHeaderPictureIsLoadedWhileShownAndReleasedWhenHidden) {
  auto* header = CreateObject("Header", section->gameObject())->AddComponent<engine::ui::Image>();
  // The image must be assigned before Build, because showing the section is what gives it its
  // picture.
  section->headerImage = header;
  deals->SetupDeals(TwoCards(60));
  Build();
  ASSERT_NE(header->sprite(), nullptr);
  std::string error;
  EXPECT_EQ(header->sprite(), engine::kSpriteAsset.load(nlohmann::json(UIShopDealSection::kHeaderPicture), error));
  EXPECT_EQ(section->headerSprite, header->sprite());
  // A weak pointer does not keep the sprite alive, so it can tell whether anything else still does
  // after the unload.
  const std::weak_ptr<engine::Sprite> picture = header->sprite();

  section->OnHide();
  EXPECT_EQ(header->sprite(), nullptr);
  EXPECT_EQ(section->headerSprite, nullptr);
  engine::Resources::UnloadUnusedAssets();
  EXPECT_TRUE(picture.expired()) << "nothing holds the picture once the section is hidden";

  // False means that more show phases follow, yet the picture is already back after phase 0.
  EXPECT_FALSE(section->OnShow(0));
  EXPECT_NE(header->sprite(), nullptr) << "shown again: loaded again";
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(ShopDealSectionTest, DataOfTheWrongKindLeavesTheSectionEmpty) {
  // The any holds an int, not a shared section record. OnInstantiate must then report that it is
  // done at once, or the caller would keep asking for phases.
  section->OnCreate(std::any(42), nullptr, {});
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Initialized with wrong data type!"));
  EXPECT_TRUE(section->OnInstantiate(0));
  EXPECT_TRUE(section->allShopBallItems.empty());
}

}  // namespace shop_deal_section_test
