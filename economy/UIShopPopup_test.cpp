// The popup shop as packaged: the section its entry flags open on, where
// back leads from each, the currency detours and their way back, the menu's
// bag badge, and the balls' visible count.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "core/TimeManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopPopup.h"
#include "engine/Application.h"
#include "economy/shop/UIShopCashGoldItem.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/animation/Animation.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/ButtonStateSwapper.h"
#include "ui/widgets/ScrollerController.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

namespace shop_popup_test {

using State = UIShopPopup::State;
using Category = BagData::BagCategory;

// Builds a one-page stack with the packaged popup on it. A test sets a static entry flag, pushes
// the popup, calls its button signals and steps time. Flags and hooks are statics that outlive the
// fixture's objects, so they have to be left clear for the next test.
class ShopPopupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    player = CreateWith<PlayerData>("player");
    config = CreateWith<ConfigurationManager>("configuration");
    // Ids run in the order of the list: common 3000, premium 3001, vip 3002, commonPromo 3003,
    // premiumPromo 3004, vipPromo 3005. The badge test names 3001 and 3003 directly, so reordering
    // the list changes what it owns.
    int32_t id = 3000;
    for (Category c : {Category::common, Category::premium, Category::vip, Category::commonPromo, Category::premiumPromo,
                       Category::vipPromo}) {
      auto bag = std::make_shared<BagData>();
      bag->id = id;
      bag->category = c;
      config->bagsDictionary.Add(id++, bag);
    }
    engine::GameObject* root = CreateObject("Pages");
    pages = CreateObject("UIManager")->AddComponent<UIManager>();
    engine::GameObject* main = CreateObject("MainPage", root);
    pages->AddPage(main->AddComponent<UIPage>());
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/pages/ShopPopup"), root);
    ASSERT_NE(made, nullptr);
    made->SetName("ShopPopup");
    pages->AddPopup(made->GetComponent<UIPopup>());
    shop = made->GetComponent<UIShopPopup>();
    // The hooks are static while this lambda holds `this`, which is why TearDown empties them
    // before the fixture object is gone.
    UIShopPopup::hooks().leaveMiniGame = [this](const std::string& game) { leftMiniGames.push_back(game); };
    UIManager::GoToPage("MainPage");
    StepFrames(2);
  }
  void TearDown() override {
    UIShopPopup::hooks() = {};
    EngineFixture::TearDown();
  }
  // Pushed, with its entrance played out.
  void Open() {
    pages->PushPopup("ShopPopup");
    StepSeconds(1.0);
  }
  bool Shown() const { return pages->FrontPopup() != nullptr && pages->FrontPopup()->GetComponent<UIShopPopup>() == shop; }
  void Back() {
    shop->Signal_OnBackRelease();
    StepSeconds(1.0);
  }

  PlayerData* player = nullptr;
  ConfigurationManager* config = nullptr;
  UIManager* pages = nullptr;
  UIShopPopup* shop = nullptr;
  std::vector<std::string> leftMiniGames;
};

// The cases share one popup and run in turn, so a flag or state that survived a closing could send
// the next case to the wrong section and fail it there.
TEST_F(ShopPopupTest, EntryFlagsPickTheFirstSectionAndBackLeavesTheWayItCame) {
  struct Case {
    const char* name;
    bool* flag;
    State first;
    // Back presses before the popup is gone, with the state after each but the last.
    std::vector<State> backs;
  };
  // In five cases the first back press closes the popup. The bag page's entry takes two: it opens
  // on Bags, the first press leads to MenuPage and the second closes it.
  const std::vector<Case> cases = {
      {"no flag", nullptr, State::MenuPage, {}},
      {"customise page's bag", &UIShopPopup::fromCustomizeBag, State::Bags, {}},
      {"mini-games panel", &UIShopPopup::fromMinigamesMenu, State::Bags, {}},
      {"balls panel's bag", &UIShopPopup::gotoBags, State::Bags, {}},
      {"straight on coins", &UIShopPopup::gotoSoftCurrency, State::SoftCurrency, {}},
      {"from the bag page", &UIShopPopup::fromOpenBag, State::Bags, {State::MenuPage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.flag != nullptr) *c.flag = true;
    Open();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(shop->CurrentState(), c.first);
    for (State next : c.backs) {
      Back();
      EXPECT_EQ(shop->CurrentState(), next);
    }
    Back();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(shop->CurrentState(), State::NONE);
    EXPECT_FALSE(UIShopPopup::fromCustomizeBag || UIShopPopup::fromMinigamesMenu || UIShopPopup::gotoBags ||
                 UIShopPopup::gotoSoftCurrency || UIShopPopup::fromOpenBag);
  }
  // Read after the loop, so it shows both that the mini-games entry reports its leaving as BAGS
  // once and that the other five cases report nothing.
  EXPECT_EQ(leftMiniGames, std::vector<std::string>{"BAGS"});
}

TEST_F(ShopPopupTest, TheMenuLeadsToTheBagsAndBackReturnsToItBeforeClosing) {
  Open();
  shop->Signal_OnBagsRelease();
  // Time for the menu's exit clip to end, as its section stays active until then and the check
  // below would still find it shown.
  StepSeconds(0.5);
  EXPECT_EQ(shop->CurrentState(), State::Bags);
  EXPECT_TRUE(shop->BagsSection->activeSelf());
  EXPECT_FALSE(shop->MenuSection->activeSelf());
  Back();
  EXPECT_EQ(shop->CurrentState(), State::MenuPage);
  EXPECT_TRUE(shop->MenuSection->activeSelf());
  Back();
  EXPECT_FALSE(Shown());
}

// A section plays its enter clip at three times its speed; the one it replaces
// plays its exit clip at four times and stays shown until that clip has ended.
TEST_F(ShopPopupTest, SectionsAnimateInAndTheOldOneGoesWhenItsExitClipEnds) {
  Open();
  engine::Animation* menu = shop->MenuSection->GetComponent<engine::Animation>();
  engine::Animation* bags = shop->BagsSection->GetComponent<engine::Animation>();
  engine::Animation* packs = shop->CurrenciesSection->GetComponent<engine::Animation>();
  ASSERT_TRUE(menu && bags && packs);
  ASSERT_NE(menu->GetState("shop_menusection_exit"), nullptr);
  EXPECT_FLOAT_EQ(menu->GetState("shop_menusection_enter")->speed, 3.0f);
  EXPECT_FLOAT_EQ(menu->GetState("shop_menusection_exit")->speed, 4.0f);

  shop->Signal_OnBagsRelease();
  // No frame has been stepped since the tap: both clips have to be running when the call returns.
  ASSERT_NE(bags->GetState("shop_section_enter"), nullptr);
  EXPECT_FLOAT_EQ(bags->GetState("shop_section_enter")->speed, 3.0f);
  EXPECT_TRUE(bags->IsPlaying("shop_section_enter"));
  EXPECT_TRUE(menu->IsPlaying("shop_menusection_exit"));
  EXPECT_TRUE(shop->MenuSection->activeSelf()) << "the menu leaves while its exit clip plays";
  Step(0.05);  // 0.3 s at four times: not yet over
  EXPECT_TRUE(shop->MenuSection->activeSelf());
  // The clip takes 0.3 / 4 = 0.075 s. One frame of 0.05 s left it running; three more bring the
  // total to 0.2 s, well past its end.
  StepFrames(3, 0.05);
  EXPECT_FALSE(shop->MenuSection->activeSelf());
  EXPECT_TRUE(shop->BagsSection->activeSelf());

  // The two currency states share their section: no exit between them.
  shop->OnHardCurrencyPlusRelease();
  StepSeconds(0.5);
  shop->OnSoftCurrencyPlusRelease();
  // Checked before any further step, because an exit clip started by mistake would be over after
  // the half second that follows.
  EXPECT_FALSE(packs->IsPlaying("shop_section_exit"));
  StepSeconds(0.5);
  EXPECT_TRUE(shop->CurrenciesSection->activeSelf());
  EXPECT_EQ(shop->CurrentState(), State::SoftCurrency);
}

// Two ways lead to a currency with a return: running short, and a "+" tap. The test takes both
// from Bags, then a "+" tap from one currency to the other, which must not become a stop on the
// way back.
TEST_F(ShopPopupTest, CurrencyDetoursRememberWhereTheyCameFrom) {
  Open();
  shop->Signal_OnBagsRelease();
  StepSeconds(0.5);
  // Short of coins in the bags: the coins, and back to the bags.
  shop->OnNotEnoughSoftCurrency();
  EXPECT_EQ(shop->CurrentState(), State::SoftCurrency);
  EXPECT_EQ(shop->tfTitle->text(), "menu_cash");
  Back();
  EXPECT_EQ(shop->CurrentState(), State::Bags);

  // A "+" from the bags is remembered; one between the two currencies is not.
  shop->gameObject()->SendMessage("OnHardCurrencyPlusRelease");
  EXPECT_EQ(shop->CurrentState(), State::HardCurrency);
  EXPECT_EQ(shop->tfTitle->text(), "menu_coins");
  Back();
  EXPECT_EQ(shop->CurrentState(), State::Bags);
  Back();
  shop->Signal_OnSoftCurrencyRelease();
  StepSeconds(0.5);
  // Currency to currency: SoftCurrency was entered from the menu and HardCurrency takes its place,
  // so the next back skips SoftCurrency and ends on the menu.
  shop->gameObject()->SendMessage("OnHardCurrencyPlusRelease");
  EXPECT_EQ(shop->CurrentState(), State::HardCurrency);
  Back();
  EXPECT_EQ(shop->CurrentState(), State::MenuPage);
}

// The two currencies share the same six cards, which are filled again for the other currency. The
// icons come from UIData and are made before the shop opens.
TEST_F(ShopPopupTest, TheCurrencySectionsSixPacksSellTheirRowsPack) {
  UIData* icons = CreateWith<UIData>("UIData");
  for (int32_t i = 0; i < UIShopPopup::howManyCurrencyItems; ++i) {
    icons->hardCurrencyIconGos.emplace_back(CreateObject("cash" + std::to_string(i)));
    icons->softCurrencyIconGos.emplace_back(CreateObject("coins" + std::to_string(i)));
  }
  Open();
  shop->Signal_OnHardCurrencyRelease();
  StepSeconds(0.5);
  ASSERT_TRUE(shop->shopCashGoldItems[0]);
  // The cards run against the pack numbers: card 0 sells pack 5, and further down card 5 sells
  // coins_pack_0.
  EXPECT_EQ(shop->shopCashGoldItems[0]->productId, "cash_pack_5");
  // Kept to tell reuse from a fresh copy: after a detour to the coins, the first card has to hold
  // this very object again.
  engine::GameObject* firstIcon = shop->shopCashGoldItems[0]->iconGoldGo.get();
  ASSERT_NE(firstIcon, nullptr);
  EXPECT_TRUE(firstIcon->activeSelf());
  Back();
  shop->Signal_OnSoftCurrencyRelease();
  StepSeconds(0.5);
  EXPECT_EQ(shop->shopCashGoldItems[5]->productId, "coins_pack_0");
  EXPECT_FALSE(firstIcon->activeSelf());
  shop->gameObject()->SendMessage("OnHardCurrencyPlusRelease");
  // Switching back reuses the icon made the first time.
  EXPECT_EQ(shop->shopCashGoldItems[0]->iconGoldGo.get(), firstIcon);
}

TEST_F(ShopPopupTest, TheMenuBadgeCountsPromoBagsAndEachBagShowsBuyOrOpen) {
  // One premium and two common promo bags: the badge adds quantities, 1 + 2 = 3, and not kinds,
  // which would give 2.
  player->bagsOwned[3001] = {3001, 1, false, false};
  player->bagsOwned[3003] = {3003, 2, false, false};  // common promo
  Open();
  engine::Transform* menu = shop->MenuSection->transform();
  EXPECT_TRUE(menu->Find("MenuRoot/btBags/badge")->gameObject()->activeSelf());
  EXPECT_EQ(menu->Find("MenuRoot/btBags/badge/tfValue")->gameObject()->GetComponent<engine::ui::Text>()->text(), "3");
  shop->Signal_OnBagsRelease();
  StepSeconds(0.5);
  engine::Transform* bags = shop->BagsSection->transform();
  // The common bags owned are promo ones (3003), yet the standard bag offers to open: a promo bag
  // counts for its plain kind.
  EXPECT_TRUE(bags->Find("StandardBag/btOpen")->gameObject()->activeSelf());
  EXPECT_FALSE(bags->Find("StandardBag/btCost")->gameObject()->activeSelf());
  EXPECT_TRUE(bags->Find("PremiumBag/btOpen")->gameObject()->activeSelf());
  EXPECT_FALSE(bags->Find("VipBag/btOpen")->gameObject()->activeSelf());
  EXPECT_EQ(bags->Find("VipBag/btCost/tfLabel")->gameObject()->GetComponent<engine::ui::Text>()->text(), "menu_buy");
}

TEST_F(ShopPopupTest, TheMenuAndBallTabsAreLabelledAndTheSelectedTabIsMarkedAndKept) {
  engine::GameObject* freeCashHost = nullptr;
  std::vector<bool> freeCashOnline;
  // Bound before the popup opens, since the set-up call comes during the showing. The lambda
  // writes to locals of this test, so it must not be called once the body has returned.
  UIShopPopup::hooks().setupFreeCashButton = [&](engine::MonoBehaviour&, engine::GameObject* host, bool online) {
    freeCashHost = host;
    freeCashOnline.push_back(online);
  };
  UIShopPopup::gotoBalls = true;
  Open();
  ASSERT_EQ(shop->CurrentState(), State::Balls);
  // The device has internet but there is no server connection here: the bar's "+" buttons are off,
  // and the free-cash button is set up as offline and stays hidden.
  ASSERT_NE(engine::Application::internetReachability(), engine::NetworkReachability::NotReachable);
  UICurrencyBar* bar = CurrencyBarManager::GetOrCreate()->CurrencyBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->btSoftCurrencyPlus && bar->btHardCurrencyPlus);
  EXPECT_FALSE(bar->btSoftCurrencyPlus->activeSelf());
  EXPECT_FALSE(bar->btHardCurrencyPlus->activeSelf());
  EXPECT_EQ(freeCashOnline, std::vector<bool>{false});
  EXPECT_EQ(freeCashHost, shop->gameObject());
  ASSERT_TRUE(shop->btFreeCashButton);
  EXPECT_FALSE(shop->btFreeCashButton->gameObject()->activeSelf());
  EXPECT_TRUE(shop->btInfoBall->activeSelf());
  EXPECT_EQ(shop->tfCashBtnLabel->text(), "shop_bt_cash");
  EXPECT_EQ(shop->tfPromoBtnLabel->text(), "shop_bt_promo");
  auto label = [](ButtonStateSwapper* tab, const char* path) {
    return tab->transform()->Find(path)->gameObject()->GetComponent<engine::ui::Text>()->text();
  };
  EXPECT_EQ(label(shop->btStandardBalls.get(), "selected/tfLabel"), "shop_balls_tab_standard");
  EXPECT_EQ(label(shop->btPremiumBalls.get(), "bestBalls/tfLabel"), "shop_best_balls");
  EXPECT_EQ(label(shop->btOwnedBalls.get(), "over/tfLabel"), "shop_balls_tab_owned");
  EXPECT_EQ(label(shop->btCountryBalls.get(), "normal/tfLabel"), "");

  const std::vector<ButtonStateSwapper*> tabs = {shop->btStandardBalls.get(), shop->btPremiumBalls.get(),
                                                 shop->btCountryBalls.get(), shop->btOwnedBalls.get()};
  // Reads the tabs afresh at each call; comparing all four marks shows that the old tab loses its
  // mark as the new one gains it.
  auto selected = [&] {
    std::vector<bool> marks;
    for (ButtonStateSwapper* tab : tabs) marks.push_back(tab->IsSelected());
    return marks;
  };
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false, false}));
  shop->gameObject()->SendMessage("Signal_OnTabPremiumBallsRelease");
  EXPECT_EQ(selected(), (std::vector<bool>{false, true, false, false}));
  StepSeconds(0.5);
  Back();
  ASSERT_FALSE(Shown());

  // The next opening starts on the tab last chosen.
  UIShopPopup::gotoBalls = true;
  Open();
  EXPECT_EQ(selected(), (std::vector<bool>{false, true, false, false}));
}

// The count is the largest n + 0.5 within the room: 4.3 gives 3.5 because 4.5 would not fit, and
// 5.0 gives 4.5. A room of exactly 4.5 is kept whole.
TEST(ShopPopupBalls, TheVisibleCountIsAlwaysAHalfInteger) {
  EXPECT_EQ(UIShopPopup::VisibleBallItems(4.3f), 3.5f);
  EXPECT_EQ(UIShopPopup::VisibleBallItems(4.7f), 4.5f);
  EXPECT_EQ(UIShopPopup::VisibleBallItems(5.0f), 4.5f);
  EXPECT_EQ(UIShopPopup::VisibleBallItems(4.5f), 4.5f);
}

TEST(ShopPopupBalls, TheScrollerFitsAHalfIntegerOfItemsThatFillItsHeightExactly) {
  struct Case {
    float height, itemSize, spacing, visible;
  };
  const Case cases[] = {
      {1290.0f, 280.0f, 20.0f, 3.5f},  // room for 4.3
      {1410.0f, 280.0f, 20.0f, 4.5f},  // room for 4.7
      {1500.0f, 280.0f, 20.0f, 4.5f},  // exactly 5: never more than the room
      {1350.0f, 280.0f, 20.0f, 4.5f},  // exactly 4.5
      {150.0f, 100.0f, 20.0f, 0.5f},   // room for 1.25
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const UIShopPopup::BallScrollerGeometry fit = UIShopPopup::BallScrollerFit(c.height, c.itemSize, c.spacing);
    const float room = c.height / (c.itemSize + c.spacing);
    EXPECT_EQ(fit.visible, c.visible);
    EXPECT_LE(fit.visible, room);
    EXPECT_EQ(std::fmod(fit.visible, 1.0f), 0.5f);
    EXPECT_NEAR(fit.visible * (fit.itemSize + c.spacing), c.height, 1e-3f);
    // Half the height less half a slot. It can be negative: in the last case a slot is 300 in a
    // height of 150, so 75 - (10 + 140) = -75.
    EXPECT_EQ(fit.offset, std::trunc(c.height / 2.0f - (c.spacing / 2.0f + fit.itemSize / 2.0f)));
  }
  // Less than half an item of room gives no items rather than a negative size.
  const UIShopPopup::BallScrollerGeometry none = UIShopPopup::BallScrollerFit(50.0f, 280.0f, 20.0f);
  // The room is 50 / 300, about 0.17. Dividing the height by a count of zero gives no usable size,
  // so the item size is checked apart.
  EXPECT_EQ(none.visible, 0.0f);
  EXPECT_GT(none.itemSize, 0.0f);
}

TEST_F(ShopPopupTest, TheBallsScrollerFillsItsPoolAndParksEveryItemOfTheEmptyList) {
  UIShopPopup::gotoBalls = true;
  pages->PushPopup("ShopPopup");
  ASSERT_EQ(shop->CurrentState(), State::Balls);
  ScrollerController* scroller = shop->ballsScroller.get();
  ASSERT_NE(scroller, nullptr);
  ASSERT_TRUE(shop->ballsScrollBar && shop->ballsScrollerContent);
  engine::GameObject* content = shop->ballsScrollerContent.get();
  // Until the end of the frame the list stays hidden.
  EXPECT_FALSE(content->activeSelf());
  StepSeconds(1.0);
  EXPECT_TRUE(content->activeSelf());
  EXPECT_FALSE(shop->fillingBallsScroller);
  EXPECT_FALSE(shop->loadingFillScroller->activeSelf());
  EXPECT_FALSE(shop->ballsScrollBar->activeSelf());

  // The visible count fits the packaged scroller's height.
  engine::Vector3 corners[4];
  engine::ui::RectTransform::Of(scroller->gameObject())->GetWorldCorners(corners);
  const float height = corners[1].y - corners[0].y;
  const float visible = shop->howManyShopBallItemsOnScreen;
  ASSERT_GT(visible, 0.0f);
  EXPECT_EQ(std::fmod(visible, 1.0f), 0.5f);
  // The scroller's own item size is used here: the popup must have written the fitted size into
  // it, not just worked it out.
  EXPECT_NEAR(visible * (scroller->itemSize + scroller->itemsSpace), height, 1e-2f);

  // The whole part of the visible count plus scrollerPlus, 4, beyond each end: 3.5 visible items
  // would give 3 + 8 = 11.
  const int32_t pooled = static_cast<int32_t>(visible) + 2 * 4;
  EXPECT_EQ(shop->howManyItemsOnScroller, pooled);
  ASSERT_EQ(static_cast<int32_t>(shop->ballItemsPool.size()), pooled);
  for (int32_t i = 0; i < pooled; ++i) {
    engine::GameObject* item = shop->ballItemsPool[static_cast<size_t>(i)].get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), "item" + std::to_string(i));
    EXPECT_EQ(item->transform()->parent(), content->transform());
  }

  // The scroller's index signal reaches the popup through the template: with no
  // entries every item is parked beside the scroller, hidden.
  scroller->CallOnActualItemIdxChangedSignals();
  EXPECT_EQ(shop->prevActualItemIdx, 0);
  EXPECT_EQ(content->transform()->childCount(), 0);
  for (const auto& item : shop->ballItemsPool) {
    // Parking moves an item out of the content to the scroller's own parent. The pool still refers
    // to it, so it can be used again.
    EXPECT_EQ(item->transform()->parent(), scroller->transform()->parent());
    EXPECT_FALSE(item->activeSelf());
  }

  // Another tab fills again from the same pool.
  shop->gameObject()->SendMessage("Signal_OnTabPremiumBallsRelease");
  StepFrames(2);
  // The pool keeps its size, so the second filling added no items to it; the list is shown again
  // once it ends.
  EXPECT_EQ(static_cast<int32_t>(shop->ballItemsPool.size()), pooled);
  EXPECT_EQ(content->transform()->childCount(), 0);
  EXPECT_TRUE(content->activeSelf());
}

// The ball list is empty here and is soon filled, so the test sets the filling flag by hand to see
// the spinner at work.
TEST_F(ShopPopupTest, TheSpinnerTurnsOnlyWhileTheBallsAreBeingFilled) {
  UIShopPopup::gotoBalls = true;
  Open();
  engine::GameObject* spinner = shop->loadingFillScroller.get();
  ASSERT_NE(spinner, nullptr);
  EXPECT_FALSE(spinner->activeSelf());
  // A long list fills over several frames; the spinner turns clockwise meanwhile.
  shop->fillingBallsScroller = true;
  const float before = spinner->transform()->localEulerAngles().z;
  StepSeconds(0.5);
  EXPECT_TRUE(spinner->activeSelf());
  // Clockwise lowers z, hence before minus after. Adding 720 keeps the value positive for fmod:
  // from 0 to 285 gives 0 - 285 + 720 = 435, and 75 as the remainder. 75 degrees in half a second
  // is 150 a second.
  EXPECT_NEAR(std::fmod(before - spinner->transform()->localEulerAngles().z + 720.0f, 360.0f), 75.0f, 1.0f);
  // Leaving the balls for another section stops the filling and the spinner goes.
  shop->Signal_OnHardCurrencyRelease();
  StepFrames(1);
  ASSERT_EQ(shop->CurrentState(), State::HardCurrency);
  EXPECT_FALSE(shop->fillingBallsScroller);
  EXPECT_FALSE(spinner->activeSelf());
}

}  // namespace shop_popup_test
