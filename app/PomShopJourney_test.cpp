// A POM campaign from the content host reaches the shop as its own section:
// the bundle's header, one card per product with its style, the owned count
// on each bar; once every product is owned the prize's claim opens the reward
// picker, whose confirm sends the prize request.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/UIShopScrollerPage.h"
#include "economy/shop/ShopPromotions.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/CountdownShower.h"
#include "persistence/PlayerData.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraShopPomSingleDisplayManager.h"
#include "promotions/UIPOMItem.h"
#include "promotions/UIPOMSection.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "protocol/req.pb.h"
#include "persistence/LocalizedText.h"
#include "rewards/picker/UIRewardPickerPage.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/PromoCampaignSample.h"
#include "ui/shell/UIManager.h"

namespace pom_shop_journey {

using freekick::testing::ClientFixture;
using protocol::req;
using Quillon::PromoSystem::PromoEventDispatcher;
using Quillon::PromoSystem::ReroraShopPomSingleDisplayManager;

// In Unix seconds. The promotion clock is pinned to this moment, so whether the sample offer is
// running does not depend on the day the test runs.
constexpr int64_t kNow = 1735689600;  // 2025-01-01 00:00
// Both ids must match products of the sample campaign, because the cards look up the owned count
// by product id.
constexpr int32_t kGloves = 1001;
constexpr int32_t kBoots = 1002;

// The POM sample lies in a folder beside the default one and goes through the same packing helper.
std::filesystem::path PomSampleRoot() {
  return freekick::testing::PromoCampaignSampleRoot().parent_path() / "PomPromoBundles";
}

class PomShopJourneyTest : public ClientFixture {
 protected:
  // `owned`: product id and count the player holds once signed in.
  void OpenShopWithCampaign(const std::vector<std::pair<int32_t, int32_t>>& owned) {
    // The campaign, the account and the clock must be in place before StartClient, since the
    // start-up already works with all three.
    freekick::testing::PackPromoCampaignSample(ContentRoot(), PomSampleRoot());
    ReturningGuest("guest-pom", "token-guest-pom", 4);
    PromoEventDispatcher::SetClockSource([] { return kNow; });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Log, "[journey] promotion pom_goalkeeper ready"); }));
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
    ASSERT_TRUE(ReroraPom::Instance()->ExistsActivePromo());
    // Written once the client is up, because PlayerData has to exist, and before the shop opens,
    // so that the cards find these counts when they are built.
    for (const auto& [id, count] : owned) Own(id, count);
    // Must be set before the push, so that the shop page finds it when it starts.
    UIShopScrollerPage::areaToBeShownAtStartup = UIPOMSection::kSectionName;
    UIManager::Instance()->PushPopup("ShopScrollerPage");
    // The section can be there before its cards, so the wait asks for both.
    ASSERT_TRUE(RunUntil([] { return Section() != nullptr && Section()->allPOMItems.size() == 2; }, 600));
    RunSeconds(0.5);
  }
  // Searches the scene at each call and gives null while no section exists, which is why the wait
  // above tests for it first.
  static UIPOMSection* Section() { return engine::FindObjectOfType<UIPOMSection>(); }
  // Replaces the product's entry: `quantity` is the new total, not an amount added to the old one.
  static void Own(int32_t id, int32_t quantity) {
    PlayerData::Instance()->productsOwned[id] = {id, quantity, false, false};
  }
};

TEST_F(PomShopJourneyTest, TheCampaignsBundleBecomesTheShopsSectionWithACardPerProduct) {
  OpenShopWithCampaign({{kBoots, 1}});
  ASSERT_NE(ReroraShopPomSingleDisplayManager::pomGo.get(), nullptr) << "the bundle view is held, not placed";
  EXPECT_FALSE(ReroraShopPomSingleDisplayManager::pomGo->activeSelf());
  UIPOMSection* section = Section();
  ASSERT_TRUE(section->sectionIsVisible);
  EXPECT_NE(section->headerBackground.get(), nullptr);
  EXPECT_NE(section->contentBackground.get(), nullptr) << "the prize is not owned yet";
  // Index 0 is the gloves and index 1 the boots; the bars checked below confirm it with their
  // different totals, 1 and 2.
  UIPOMItem* gloves = section->allPOMItems[0].get();
  UIPOMItem* boots = section->allPOMItems[1].get();
  EXPECT_EQ(gloves->gameObject()->name(), "ShopPOMItem1");
  EXPECT_EQ(boots->gameObject()->name(), "ShopPOMItem2");
  // Two cards: each half again as wide as the template, either side of the middle.
  const float x1 = dynamic_cast<engine::ui::RectTransform*>(gloves->transform())->anchoredPosition().x;
  const float x2 = dynamic_cast<engine::ui::RectTransform*>(boots->transform())->anchoredPosition().x;
  EXPECT_LT(x1, 0.0f);
  EXPECT_EQ(x2, -x1);
  EXPECT_EQ(gloves->multiplierValue->text(), "x2") << "a value badge rounds 1.5";
  EXPECT_EQ(boots->percentageValue->text(), "50%") << "the bundle's second style reads as a percentage off";
  // No gloves were given to the player, so the bar starts at 0 of the 1 needed; one pair of boots
  // out of 2 gives the "1/2" below.
  EXPECT_EQ(gloves->progessBarValue->text(), "0/1");
  EXPECT_EQ(boots->progessBarValue->text(), "1/2") << "the bar reads the inventory";
  // While a product is incomplete the cards show and the claim button is hidden; the next test
  // finds both the other way round.
  EXPECT_FALSE(section->redeemGO->activeSelf());
  EXPECT_TRUE(section->childContainerTransform->gameObject()->activeSelf());
  // The engine knows the offer by its file's name, the promotion by its offer id.
  ASSERT_NE(section->countDown.get(), nullptr);
  EXPECT_TRUE(section->countDown->gameObject()->activeSelf()) << "the offer has an end: its countdown shows";
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "no loaded offer is named 'pom_goalkeeper'"));
  // Stops the test if nothing has bound the hook, because the next line calls it.
  ASSERT_TRUE(ShopPromotions::hooks().pomPromoRunning);
  EXPECT_TRUE(ShopPromotions::hooks().pomPromoRunning()) << "the running promotion has time left";
  PageDriver driver(harness());
  EXPECT_TRUE(driver.Snapshot(PicturePath("ShopPomSection.png").string())) << driver.lastError();
}

TEST_F(PomShopJourneyTest, WithEveryProductOwnedTheClaimOpensThePickerWhoseConfirmSendsThePrizeRequest) {
  // These are exactly the totals the bars ask for: 1 of the gloves and 2 of the boots.
  OpenShopWithCampaign({{kGloves, 1}, {kBoots, 2}});
  UIPOMSection* section = Section();
  EXPECT_TRUE(section->redeemGO->activeSelf()) << "every product is owned: the prize waits for its claim";
  EXPECT_FALSE(section->childContainerTransform->gameObject()->activeSelf());
  UIPOMItem* gloves = section->allPOMItems[0].get();
  UIPOMItem* boots = section->allPOMItems[1].get();
  EXPECT_FALSE(gloves->GetIsVisible()) << "a completed card of the vanishing style is gone";
  EXPECT_TRUE(boots->GetIsVisible());
  EXPECT_TRUE(boots->ribbonGO->activeSelf());
  // The ribbon counts products, not pieces: the player holds 3 pieces, but 2 of 2 products are
  // complete.
  EXPECT_EQ(boots->tfOwned->text(), "Owned 2/2") << "the ribbon counts the completed products of all";
  section->Signal_OnRedeemButtonClick();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "RewardPickerPage"; }, 600));
  auto* picker = UIManager::Instance()->GetPage("RewardPickerPage")->GetComponent<UIRewardPickerPage>();
  EXPECT_TRUE(picker->fromPOM);
  EXPECT_EQ(picker->pomId, "pom_goalkeeper");
  ASSERT_NE(picker->description.get(), nullptr);
  // The id is looked up through the picker's promotionTextId hook, which BindPomShop connects to
  // the localization ids kept from the bundle.
  EXPECT_EQ(picker->description->localizationId, "pom_goalkeeper_picker") << "the bundle names the picker's description";
  ASSERT_FALSE(picker->ballList.empty()) << "the promotion's reward table was read";
  picker->OnItemClicked(picker->ballList.front().id, std::string("balls"), picker->ballList.front().id);
  // Looked at only after the ball has been picked. The check also guards the front() calls below,
  // which are undefined on an empty list.
  ASSERT_FALSE(picker->itemList.empty());
  picker->OnItemClicked(picker->itemList.front().id, std::string("kits"), picker->itemList.front().id);
  // Holds after one pick from each list, a ball and then a kit.
  ASSERT_TRUE(picker->CanConfirm());
  picker->Signal_OnConfirmReleased();
  // Awaited before the requests are read: without a prize request among them the loop below would
  // compare nothing and still pass.
  ASSERT_TRUE(peer_->WaitForCountOf(req::PomPrizeRequest, 1));
  for (const req& r : peer_->Received())
    if (r.type() == req::PomPrizeRequest) { EXPECT_EQ(r.pom_id(), "pom_goalkeeper"); }
}

}  // namespace pom_shop_journey
