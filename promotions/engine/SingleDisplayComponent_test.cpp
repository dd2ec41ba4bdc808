/*
 * Plays popups through a running engine and checks what comes up, what is stored and what is
 * posted. A test loads offers, pushes a time and then builds a popup, which may show its first
 * offer while it is being activated. From there it steps time, fires events or closes the view.
 * Whether an automatic offer comes up hangs on two gates, the cooldown and the layout delegate;
 * the last fixture replaces the layout with one that a test can open and shut.
 */
#include "promotions/engine/SingleDisplayComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "promotions/engine/CyclicTable.h"
#include "promotions/engine/DefaultDelegates.h"
#include "promotions/engine/DefaultSingleDisplayManager.h"
#include "promotions/engine/MultipleDisplayComponent.h"
#include "promotions/engine/PromoSystem.h"
#include "testing/PromoTestSupport.h"

namespace single_display_test {

using namespace Quillon::PromoSystem;

constexpr int32_t kPopup = 20;  // StartPagePopup of the engine's default layout

// Keeps just the first string of each posted pair, in posting order, so a test can compare the
// whole list and catch an extra post as well as a missing one.
class PostedEvents : public DefaultHalvardDelegate {
 public:
  void PostHalvardEvent(const std::pair<std::string, std::string>& pair, const AnalyticsParameters&) override {
    posted.push_back(pair.first);
  }
  std::vector<std::string> posted;
};

struct Popup {
  engine::GameObject* object = nullptr;
  SingleDisplayComponent* component = nullptr;
  engine::GameObject* placeholder = nullptr;
  engine::GameObject* View() const { return PromotionComponent::ViewObject(component->currentDisplayObject); }
  std::string Current() const { return component->CurrentOffer != nullptr ? component->CurrentOffer->OfferName() : ""; }
};

class SingleDisplayTest : public promo_test::PromoEngineFixture {
 protected:
  // The delegates are members with initializers, so they exist before this body runs even though
  // they are declared at the end of the class.
  SingleDisplayTest() {
    analyticsDelegate_ = analytics_;
    deliveryDelegate_ = delivery_;
  }

  // An offer that shows itself, with a small view of its own.
  std::shared_ptr<OfferConfig> Shown(const std::string& name, int32_t priority = 0,
                                     OfferType type = OfferType::Information) {
    auto config = NewConfig(name);
    config->isAuto = type != OfferType::Triggered;
    config->offerType = type;
    config->badgePriority = priority;
    // The layout is named after the offer, a giving Layout_a, and the template is registered under
    // the same name, so a layout name in a check tells whose display it is.
    config->displayConfigs.push_back({kPopup, "Layout_" + name});
    delivery_->templates["Layout_" + name] = std::make_shared<engine::Template>(
        "Layout_" + name, "test",
        nlohmann::json::parse(R"({"name": "View", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 300]}}]})"));
    return config;
  }

  Popup MakePopup(const std::string& name, const std::string& family, uint32_t cooldown, bool autoDisplays = true) {
    Popup popup;
    popup.placeholder = engine::GameObject::Create(name + "Placeholder");
    popup.object = engine::GameObject::Create(name);
    // Kept inactive until every field and the manager are set, because activating it lets the
    // component go to work: a popup can already have its offer up when this function returns.
    popup.object->SetActive(false);
    popup.component = popup.object->AddComponent<SingleDisplayComponent>();
    popup.component->displayType = kPopup;
    popup.component->promotionComponentName = name;
    popup.component->promotionComponentFamily = family;
    popup.component->autoCooldownSeconds = cooldown;
    popup.component->showsAutoDisplays = autoDisplays;
    popup.component->exitButtonTemplate = "promotions/PromoExitButton";
    auto* manager = popup.object->AddComponent<DefaultSingleDisplayManager>();
    manager->component = popup.component;
    manager->displayPlaceholderTransform = popup.placeholder->transform();
    popup.object->SetActive(true);
    return popup;
  }

  // Publishes and flushes the queue in one go, so the effects can be checked on the next line
  // without stepping a frame.
  static void Fire(const std::string& event) {
    PromoManager::Publish(event);
    PromoManager::PublishQueuedEvents();
  }
  static std::string Stored(const std::string& key) {
    std::string value;
    return PromoManager::Instance()->LoadFromPromoSystemDomain(key, value) ? value : "(none)";
  }

  std::shared_ptr<PostedEvents> analytics_ = std::make_shared<PostedEvents>();
  std::shared_ptr<promo_test::TemplateDelivery> delivery_ = std::make_shared<promo_test::TemplateDelivery>();
};

// Of the 300 s, 100 have passed, which leaves 200: the first step stops one second short of that
// at 199, and the second goes one past it to 201.
TEST_F(SingleDisplayTest, AnAutoOfferWaitsForTheRestOfTheStoredCooldown) {
  PromoManager::Instance()->SaveInPromoSystemDomain("popups", std::to_string(now_ - 100));
  Load({Shown("auto")});
  Push(now_);
  Popup popup = MakePopup("popup", "popups", 300);
  EXPECT_EQ(popup.View(), nullptr);
  StepSeconds(199);
  EXPECT_EQ(popup.View(), nullptr) << "closed 100 s ago with a cooldown of 300 s";
  StepSeconds(2);
  ASSERT_NE(popup.View(), nullptr);
  EXPECT_EQ(popup.Current(), "auto");
  EXPECT_TRUE(popup.View()->activeSelf());
  EXPECT_EQ(popup.View()->transform()->parent(), popup.placeholder->transform());
  EXPECT_EQ(analytics_->posted, (std::vector<std::string>{"promo_startpagepopup_impression"}));
}

// At 50 s the cooldown still has 150 of its remaining 200 s to run, so it is the trigger alone
// that brings a view up. No other view is showing, so the newcomer can become the current offer
// straight away.
TEST_F(SingleDisplayTest, ATriggeredOfferShowsAtOnceDuringTheCooldown) {
  PromoManager::Instance()->SaveInPromoSystemDomain("popups", std::to_string(now_ - 100));
  auto triggered = Shown("triggered", 9, OfferType::Triggered);
  triggered->startTriggerConfig = OnEvents({"GO"});
  Load({Shown("auto"), triggered});
  Push(now_);
  Popup popup = MakePopup("popup", "popups", 300);
  StepSeconds(50);
  ASSERT_EQ(popup.View(), nullptr);
  Fire("GO");
  ASSERT_NE(popup.View(), nullptr);
  EXPECT_EQ(popup.Current(), "triggered");
}

TEST_F(SingleDisplayTest, ClosingStoresTheClockUnderTheFamilyElseTheNameAndDropsTheOffer) {
  const struct {
    std::string family;
    std::string key;
  } cases[] = {{"popups", "popups"}, {"", "lonePopup"}};
  // Each round has its own offer, since the one closed before is marked shown, and its own storage
  // key, so the close time stored by the first round does not hold back the second popup.
  for (const auto& c : cases) {
    const std::string offer = "offer_" + c.key;
    Load({Shown(offer)});
    Push(now_ + 5);
    Popup popup = MakePopup("lonePopup", c.family, 60);
    ASSERT_NE(popup.View(), nullptr) << c.key;
    engine::Ref<engine::GameObject> view(popup.View());
    // The exit button sits on the view and closes it.
    auto* exit = popup.View()->GetComponentInChildren<engine::ui::Button>();
    ASSERT_NE(exit, nullptr);
    analytics_->posted.clear();
    // The clock moves on while the popup is open, so the stored value can only match if it is
    // taken at the close.
    Push(now_ + 34);
    exit->Press();
    EXPECT_EQ(Stored(c.key), std::to_string(now_)) << c.key;
    EXPECT_EQ(analytics_->posted, (std::vector<std::string>{"promo_startpagepopup_click"}));
    EXPECT_EQ(popup.View(), nullptr);
    EXPECT_EQ(popup.component->GetOfferIndexInList(offer), -1);
    EXPECT_TRUE(Get(offer)->GetDisplay(kPopup)->shown);
    Step();
    EXPECT_FALSE(view) << "the closed view is destroyed";
    engine::DestroyImmediate(popup.object);
  }
}

// The facade's display queries: unshown displays of a type are counted, and
// focus is what a registered component of that type answers.
TEST_F(SingleDisplayTest, TheManagersQueriesCountUnshownDisplaysAndAskTheComponentsForFocus) {
  // The badge has a display of type 10 only, so the counts differ by type: two for kPopup, one for
  // 10, none for 30.
  auto badge = NewConfig("badge");
  badge->isAuto = true;
  badge->displayConfigs.push_back({10, "Layout_badge"});
  auto second = Shown("second", 5);
  Load({Shown("first", 9), second, badge});
  Push(now_);
  PromoManager& promotions = *PromoManager::Instance();
  EXPECT_EQ(promotions.TotalActiveReadyAndVisibleAndNotShownOffersForDisplay({kPopup}), 2);
  EXPECT_EQ(promotions.TotalActiveReadyAndVisibleAndNotShownOffersForDisplay({10}), 1);
  EXPECT_EQ(promotions.TotalActiveReadyAndVisibleAndNotShownOffersForDisplay({30}), 0);
  EXPECT_FALSE(promotions.IsOfferInFocusForDisplayType("first", {kPopup})) << "no component registered";

  Popup popup = MakePopup("popup", "", 60);
  popup.component->keepInFocusIfDeactivatedWhileOnFocus = TernaryBoolean::Yes;
  ASSERT_EQ(popup.Current(), "first");
  ASSERT_NE(popup.View(), nullptr);
  EXPECT_TRUE(promotions.IsOfferInFocusForDisplayType("first", {kPopup}));
  EXPECT_FALSE(promotions.IsOfferInFocusForDisplayType("second", {kPopup}));
  EXPECT_FALSE(promotions.IsOfferInFocusForDisplayType("first", {10})) << "no component of that type";
  log().Clear();
  EXPECT_FALSE(promotions.IsOfferInFocusForDisplayType("unknown", {kPopup}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "unknown"));

  popup.component->CloseDisplay();
  EXPECT_EQ(promotions.TotalActiveReadyAndVisibleAndNotShownOffersForDisplay({kPopup}), 1) << "first was shown";
  // Changed on the config object the engine was loaded with, and the next query sees it without
  // another Push: the popup count goes from 2 through 1 to 0.
  second->isVisible = false;
  EXPECT_EQ(promotions.TotalActiveReadyAndVisibleAndNotShownOffersForDisplay({kPopup}), 0) << "second is hidden";
  EXPECT_EQ(promotions.TotalActiveReadyAndVisibleAndNotShownOffersForDisplay({10}), 1);
}

// The activation callback is the current core's: a new engine starts without it.
TEST_F(SingleDisplayTest, TheActivatedOfferCallbackBelongsToTheCurrentCore) {
  std::vector<std::string> activated;
  PromoManager::Instance()->SetOnOfferActivated([&activated](const OfferConfig& config) { activated.push_back(config.offerId); });
  ASSERT_TRUE(PromoManager::Instance()->OnOfferActivated());
  auto triggered = Shown("triggered", 0, OfferType::Triggered);
  triggered->startTriggerConfig = OnEvents({"GO"});
  Load({Shown("auto"), triggered});
  Push(now_);
  EXPECT_EQ(activated, std::vector<std::string>{"auto"});
  Fire("GO");
  EXPECT_EQ(activated, (std::vector<std::string>{"auto", "triggered"}));

  PromoManager::Instance()->SaveAllDataAndCleanUp();
  StartEngine();
  EXPECT_FALSE(PromoManager::Instance()->OnOfferActivated());
  EXPECT_FALSE(PromoManager::Instance()->OnOfferDeactivated());
  Load({Shown("later")});
  Push(now_ + 1);
  EXPECT_EQ(activated.size(), 2u) << "the old core's callback is not carried over";
}

// With 290 s of cooldown left, the popup has a current offer but no view. Deactivating its object
// still has the effects of a close: the time is stored, the offer is marked shown and the list is
// emptied.
TEST_F(SingleDisplayTest, DisablingClosesEvenWithNothingShown) {
  PromoManager::Instance()->SaveInPromoSystemDomain("popups", std::to_string(now_ - 10));
  Load({Shown("waiting")});
  Push(now_);
  Popup popup = MakePopup("popup", "popups", 300);
  ASSERT_EQ(popup.Current(), "waiting");
  ASSERT_EQ(popup.View(), nullptr);
  Push(now_ + 7);
  popup.object->SetActive(false);
  EXPECT_EQ(Stored("popups"), std::to_string(now_));
  EXPECT_TRUE(Get("waiting")->GetDisplay(kPopup)->shown) << "a current offer never shown is marked shown";
  EXPECT_TRUE(popup.component->OffersOfType.empty());
}

// Taking the current place at once would mark the triggered offer shown when
// the other view closes, without it ever being seen.
TEST_F(SingleDisplayTest, ATriggeredOfferReadyWhileAnotherShowsComesNextUnmarked) {
  auto triggered = Shown("triggered", 9, OfferType::Triggered);
  triggered->startTriggerConfig = OnEvents({"GO"});
  Load({Shown("first"), triggered});
  Push(now_);
  Popup popup = MakePopup("popup", "", 60);
  ASSERT_EQ(popup.Current(), "first");
  engine::GameObject* firstView = popup.View();
  // Priority 9 against 0 does not help here: the view that is up keeps its place, and the
  // triggered offer has to wait.
  Fire("GO");
  EXPECT_EQ(popup.View(), firstView);
  EXPECT_EQ(popup.Current(), "first");
  popup.component->CloseDisplay();
  EXPECT_TRUE(Get("first")->GetDisplay(kPopup)->shown);
  // The close has just begun a 60 s cooldown, yet the next offer is up at once because it is
  // triggered.
  EXPECT_EQ(popup.Current(), "triggered");
  EXPECT_NE(popup.View(), nullptr);
  EXPECT_FALSE(Get("triggered")->GetDisplay(kPopup)->shown);
}

TEST_F(SingleDisplayTest, AnOfferThatEndsBeforeTheCurrentOneLeavesItCurrent) {
  Load({Shown("a", 9), Shown("b", 5), Shown("c", 1)});
  Push(now_);
  Popup popup = MakePopup("popup", "", 60, false);
  ASSERT_EQ(popup.component->OffersOfType.size(), 3u);
  // The index points at c, so taking out b at index 1 must move it from 2 to 1; left at 2 it would
  // lie past the end of the two remaining offers. The display list has to lose the matching entry,
  // which puts Layout_c at index 1.
  popup.component->SetCurrentOfferIndex(2);
  popup.component->OnOfferDeactivated(*Get("b"));
  EXPECT_EQ(popup.Current(), "c");
  EXPECT_EQ(popup.component->CurrentOfferIndex(), 1);
  EXPECT_EQ(popup.component->OffersOfType.size(), 2u);
  EXPECT_EQ(popup.component->DisplaysToShow.size(), 2u);
  EXPECT_EQ(popup.component->DisplaysToShow[1].layoutName, "Layout_c");
}

// Its popup trigger shows an offer again while the popup still holds it unseen
// (another display type closed it): its display is not taken a second time.
TEST_F(SingleDisplayTest, AnOfferShownAgainWhileWaitingKeepsEveryOfferWithItsOwnDisplay) {
  PromoManager::Instance()->SaveInPromoSystemDomain("popups", std::to_string(now_ - 100));
  Load({Shown("a", 9), Shown("b", 5)});
  Push(now_);
  Popup popup = MakePopup("popup", "popups", 300);
  ASSERT_EQ(popup.View(), nullptr);
  ASSERT_EQ(popup.Current(), "a");
  PromoSystem::Instance()->ShowOfferDisplay(*Get("a"));
  // Lines the two lists up by index as far as the longer one reaches, with a dash for a missing
  // side, so a surplus display or a shifted pair such as b:Layout_a shows in the result.
  auto paired = [&popup] {
    std::vector<std::string> out;
    const auto& offers = popup.component->OffersOfType;
    const auto& displays = popup.component->DisplaysToShow;
    for (size_t i = 0; i < std::max(offers.size(), displays.size()); ++i)
      out.push_back((i < offers.size() ? offers[i]->OfferName() : "-") + ":" +
                    (i < displays.size() ? displays[i].layoutName : "-"));
    return out;
  };
  EXPECT_EQ(paired(), (std::vector<std::string>{"a:Layout_a", "b:Layout_b"}));
  StepSeconds(201);
  ASSERT_NE(popup.View(), nullptr);
  popup.component->CloseDisplay();
  // The next offer comes up with its own layout, not its neighbour's.
  EXPECT_EQ(paired(), (std::vector<std::string>{"b:Layout_b"}));
  EXPECT_EQ(popup.Current(), "b");
}

// The text cannot be read as a time, so it counts as no earlier close and the offer is up at once
// in spite of the 300 s cooldown.
TEST_F(SingleDisplayTest, AStoredCloseTimeThatIsNoNumberIsWarnedAndStartsNoCooldown) {
  PromoManager::Instance()->SaveInPromoSystemDomain("popups", "soon");
  Load({Shown("auto")});
  Push(now_);
  Popup popup = MakePopup("popup", "popups", 300);
  EXPECT_NE(popup.View(), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "is not a number"));
}

TEST_F(SingleDisplayTest, APopupWaitsWhileAnotherShowsButOtherKindsDoNot) {
  Load({Shown("a", 2)});
  Push(now_);
  Popup first = MakePopup("first", "", 60);
  ASSERT_NE(first.View(), nullptr);
  Popup second = MakePopup("second", "", 60);
  // The delegate is asked directly, without waiting for a component to try. Its answer depends on
  // who asks: a second popup is held back while the first shows, a list is not.
  ILayoutDelegate* layout = PromoManager::Instance()->LayoutDelegate();
  EXPECT_FALSE(layout->CanShowPromotionDisplayForComponent(second.component));
  auto* listObject = engine::GameObject::Create("list");
  auto* list = listObject->AddComponent<MultipleDisplayComponent>();
  EXPECT_TRUE(layout->CanShowPromotionDisplayForComponent(list));
  // With a as the only offer, nothing follows it after the close, so the screen stays free for the
  // second popup.
  first.component->CloseDisplay();
  EXPECT_TRUE(layout->CanShowPromotionDisplayForComponent(second.component));
}

// A carousel takes the screen as a popup does: each waits while the other shows.
TEST_F(SingleDisplayTest, APopupAndACarouselWaitForEachOther) {
  Load({Shown("a", 2)});
  Push(now_);
  Popup popup = MakePopup("popup", "", 60);
  ASSERT_NE(popup.View(), nullptr);
  auto* tableObject = engine::GameObject::Create("carousel");
  auto* table = tableObject->AddComponent<CyclicTable>();
  ILayoutDelegate* layout = PromoManager::Instance()->LayoutDelegate();
  EXPECT_FALSE(layout->CanShowPromotionDisplayForComponent(table)) << "the popup shows";
  popup.component->CloseDisplay();
  ASSERT_EQ(popup.View(), nullptr);
  EXPECT_TRUE(layout->CanShowPromotionDisplayForComponent(table));
  // Giving the carousel a view by hand is enough for the layout to count it as showing; it needs
  // no offers of its own for this.
  table->currentDisplayObject = engine::Ref<engine::GameObject>(engine::GameObject::Create("carouselView"));
  EXPECT_FALSE(layout->CanShowPromotionDisplayForComponent(popup.component)) << "the carousel shows";
  EXPECT_TRUE(layout->CanShowPromotionDisplayForComponent(table)) << "it does not wait for itself";
  table->currentDisplayObject.reset();
}

TEST_F(SingleDisplayTest, ClosingDropsTheOfferFromTheOtherPopupsAndTellsItsTriggers) {
  Load({Shown("a", 2), Shown("b", 1)});
  Push(now_);
  Popup first = MakePopup("first", "", 60);
  Popup second = MakePopup("second", "", 60);
  ASSERT_EQ(first.Current(), "a");
  // While the first popup shows a, the second has the same offer current but no view, so it is the
  // close in the first that must clear it from both lists.
  ASSERT_EQ(second.Current(), "a");
  ASSERT_EQ(second.View(), nullptr);
  std::vector<std::string> heard;
  for (const char* event : {"DisplayGotDismissed_a", "DisplayGotDismissed_a_StartPagePopup"})
    PromoEventDispatcher::Instance().AddSubscriber(
        event, [&heard](const std::string& n, const std::any&) { heard.push_back(n); }, &heard);
  first.component->CloseDisplay();
  EXPECT_EQ(heard, (std::vector<std::string>{"DisplayGotDismissed_a", "DisplayGotDismissed_a_StartPagePopup"}));
  EXPECT_EQ(second.component->GetOfferIndexInList("a"), -1);
  EXPECT_EQ(first.component->GetOfferIndexInList("a"), -1);
  // The callbacks hold a reference to heard and the dispatcher is shared, so they have to go
  // before this function returns.
  for (const char* event : {"DisplayGotDismissed_a", "DisplayGotDismissed_a_StartPagePopup"})
    PromoEventDispatcher::Instance().RemoveSubscriber(event, &heard);
}

TEST_F(SingleDisplayTest, APopupWhoseManagerIsGonePlacesNothing) {
  Load({Shown("a", 2), Shown("b", 1)});
  Push(now_);
  Popup popup = MakePopup("popup", "", 0);
  ASSERT_NE(popup.View(), nullptr);
  // From here the component has nothing that can place a view, though it stays active and still
  // has b in its list.
  engine::DestroyImmediate(popup.object->GetComponent<DefaultSingleDisplayManager>());
  popup.component->CloseDisplay();
  // The cooldown is 0 s, so a few frames are enough for it to run out; b becomes current all the
  // same, but no view appears.
  StepFrames(3);
  EXPECT_EQ(popup.Current(), "b");
  EXPECT_EQ(popup.View(), nullptr);
}

TEST_F(SingleDisplayTest, AMultipleDisplayPlacesEveryOfferSideBySide) {
  Load({Shown("a", 3), Shown("b", 2)});
  Push(now_);
  auto* placeholder = engine::GameObject::Create("row");
  auto* object = engine::GameObject::Create("offers");
  object->SetActive(false);
  auto* list = object->AddComponent<MultipleDisplayComponent>();
  list->displayType = kPopup;
  auto* manager = object->AddComponent<MultipleDisplayComponentManager>();
  manager->component = list;
  manager->displayPlaceholderTransform = placeholder->transform();
  // Activation alone brings up both views: here the offers do not take turns for a single current
  // place.
  object->SetActive(true);
  ASSERT_EQ(placeholder->transform()->childCount(), 2);
  for (int32_t i = 0; i < 2; ++i) EXPECT_TRUE(placeholder->transform()->GetChild(i)->gameObject()->activeSelf());
  EXPECT_EQ(analytics_->posted, (std::vector<std::string>(2, "promo_startpagepopup_impression")));
  EXPECT_EQ(delivery_->loaded, (std::vector<std::string>{"Layout_a", "Layout_b"}));
}

// A layout whose popups may show only while the test opens the gate.
class GateLayout : public DefaultPromotionLayoutDelegate {
 public:
  // Ignores who is asking, so while shut it refuses every component, whether or not another view
  // is up.
  bool CanShowPromotionDisplayForComponent(IPromotionComponent*) override { return open; }
  bool open = false;
};

class RefusedDisplayTest : public SingleDisplayTest {
 protected:
  RefusedDisplayTest() { layoutDelegate_ = layout_; }
  std::shared_ptr<GateLayout> layout_ = std::make_shared<GateLayout>();
};

TEST_F(RefusedDisplayTest, ARefusedOfferComesUpOnRetryOnlyOnceTheLayoutAllowsIt) {
  Load({Shown("auto")});
  Push(now_);
  // No close time is stored, so the cooldown is no obstacle and the shut layout alone keeps the
  // offer from showing.
  Popup popup = MakePopup("popup", "", 300);
  ASSERT_EQ(popup.View(), nullptr);
  ASSERT_TRUE(popup.component->HasOfferWaiting()) << "the busy layout keeps it waiting";
  EXPECT_FALSE(popup.component->RetryQueuedOffer());
  EXPECT_TRUE(popup.component->HasOfferWaiting());

  layout_->open = true;
  EXPECT_TRUE(popup.component->RetryQueuedOffer());
  ASSERT_NE(popup.View(), nullptr);
  EXPECT_EQ(popup.Current(), "auto");
  EXPECT_FALSE(popup.component->HasOfferWaiting());
  EXPECT_FALSE(popup.component->RetryQueuedOffer()) << "a view is up";
}

// Two gates take turns here. The close starts 300 s of cooldown, so a retry fails although the
// layout is open; then the layout shuts, and the end of the cooldown at 300 s finds it closed.
TEST_F(RefusedDisplayTest, ARetryDuringTheCooldownLeavesTheOfferForTheCooldownsEnd) {
  Load({Shown("first"), Shown("second")});
  Push(now_);
  layout_->open = true;
  Popup popup = MakePopup("popup", "", 300);
  ASSERT_EQ(popup.Current(), "first");
  popup.component->CloseDisplay();
  ASSERT_EQ(popup.View(), nullptr);
  EXPECT_FALSE(popup.component->RetryQueuedOffer()) << "still cooling down";
  // The busy lobby then refuses what the cooldown's end brings.
  layout_->open = false;
  StepSeconds(301);
  ASSERT_EQ(popup.View(), nullptr);
  ASSERT_TRUE(popup.component->HasOfferWaiting());
  layout_->open = true;
  EXPECT_TRUE(popup.component->RetryQueuedOffer());
  EXPECT_EQ(popup.Current(), "second");
  ASSERT_NE(popup.View(), nullptr);
  popup.component->CloseDisplay();
  // Both offers have now been closed and dropped, so there is nothing left to retry, whatever the
  // gates say.
  EXPECT_FALSE(popup.component->RetryQueuedOffer()) << "nothing waits";
}

}  // namespace single_display_test
