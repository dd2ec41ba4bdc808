/*
 * Runs a minimal component against a loaded engine and checks its index rules, list filtering,
 * analytics choice, focus handling and display names. Most tests load configs, push the engine
 * forward, then enable the component, which receives its offers at that moment. StepComponent
 * stands in for a real subclass, and views are plain strings because no scene object is needed.
 */
#include "promotions/engine/PromotionComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "promotions/engine/DefaultDelegates.h"
#include "testing/PromoTestSupport.h"
#include "promotions/engine/TriggerOnEvent.h"

namespace promo_component_test {

using namespace Quillon::PromoSystem;

constexpr int32_t kPopup = 20;  // StartPagePopup of the engine's default layout
constexpr int32_t kBadge = 10;

// Keeps just the event name of each post, in order, so a test can compare the whole list.
class RecordingAnalytics : public DefaultHalvardDelegate {
 public:
  void PostHalvardEvent(const std::pair<std::string, std::string>& pair, const AnalyticsParameters&) override {
    posted.push_back(pair.first);
  }
  std::vector<std::string> posted;
};

// Moves to the next offer in order; a view counts as on screen once it arrives.
class StepComponent : public PromotionComponent {
 public:
  void AddDisplayToScene(const std::any& view, const std::string& offerId) override {
    // Set before the base call, so the component already counts as showing when the impression
    // goes out.
    currentDisplayObject = view;
    PromotionComponent::AddDisplayToScene(view, offerId);
  }
  int nextCalls = 0;

 protected:
  void GetNextOffer() override {
    ++nextCalls;
    // Runs past the end on purpose: SetCurrentOfferIndex wraps it to 0, or clears the position
    // when the list is empty.
    SetCurrentOfferIndex(CurrentOffer == nullptr ? 0 : CurrentOfferIndex() + 1);
  }
};

class PromotionComponentTest : public promo_test::PromoEngineFixture {
 protected:
  // The members declared below are already built when this body runs, so the fixture gets real
  // delegates, not null ones.
  PromotionComponentTest() {
    analyticsDelegate_ = analytics_;
    deliveryDelegate_ = delivery_;
  }

  // Gives each config one layout name, such as "Layout_c", for all its types. Offers with a higher
  // priority come first in the engine's order, which the index checks rely on.
  std::shared_ptr<OfferConfig> WithDisplays(const std::string& name, std::vector<int32_t> types, int32_t priority = 0) {
    auto config = NewConfig(name);
    config->badgePriority = priority;
    for (int32_t type : types) config->displayConfigs.push_back({type, "Layout_" + name});
    return config;
  }
  static std::vector<std::string> Names(const std::vector<Offer*>& offers) {
    std::vector<std::string> out;
    for (const Offer* offer : offers) out.push_back(offer->OfferName());
    return out;
  }

  std::shared_ptr<RecordingAnalytics> analytics_ = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<promo_test::InstantDelivery> delivery_ = std::make_shared<promo_test::InstantDelivery>();
};

TEST_F(PromotionComponentTest, IndexWrapsBothWaysAndResetClears) {
  Load({WithDisplays("a", {kPopup}, 3), WithDisplays("b", {kPopup}, 2), WithDisplays("c", {kPopup}, 1)});
  Push(1000);
  StepComponent component;
  component.displayType = kPopup;
  component.Enable(nullptr);
  ASSERT_EQ(component.OffersOfType.size(), 3u);
  const struct {
    int32_t set;
    // Covers the last offer from -1, the wrap from 3 to 0, a plain index, and two values below -1
    // that clear.
    int32_t index;
  } cases[] = {{-1, 2}, {3, 0}, {1, 1}, {-2, -1}, {INT32_MIN, -1}};
  for (const auto& c : cases) {
    component.SetCurrentOfferIndex(c.set);
    EXPECT_EQ(component.CurrentOfferIndex(), c.index) << c.set;
    EXPECT_EQ(component.CurrentOffer, c.index < 0 ? nullptr : component.OffersOfType[static_cast<size_t>(c.index)]);
  }
}

TEST_F(PromotionComponentTest, RegistrationKeepsOnlyOffersWithADisplayOfItsType) {
  Load({WithDisplays("a", {kPopup}, 4), WithDisplays("badgeOnly", {kBadge}, 3), WithDisplays("c", {kBadge, kPopup}, 2)});
  Push(1000);
  StepComponent component;
  component.displayType = kPopup;
  component.Enable(nullptr);
  EXPECT_EQ(Names(component.OffersOfType), (std::vector<std::string>{"a", "c"}));
  ASSERT_EQ(component.DisplaysToShow.size(), 2u);
  // Index 1 must hold c's layout: had the skipped badge offer left its display behind, the two
  // lists would no longer match.
  EXPECT_EQ(component.DisplaysToShow[1].layoutName, "Layout_c");
}

TEST_F(PromotionComponentTest, AReadyOfferBeforeTheCurrentOneKeepsTheCurrentOne) {
  auto early = WithDisplays("early", {kPopup}, 9);
  // Holds the offer back until GO is published, so it reaches a component that already has a
  // current offer.
  early->startTriggerConfig = OnEvents({"GO"});
  Load({WithDisplays("a", {kPopup}, 5), WithDisplays("b", {kPopup}, 4), early});
  Push(1000);
  StepComponent component;
  component.displayType = kPopup;
  component.Enable(nullptr);
  component.SetCurrentOfferIndex(1);
  Offer* current = component.CurrentOffer;
  ASSERT_NE(current, nullptr);
  ASSERT_EQ(current->OfferName(), "b");
  PromoManager::Publish("GO");
  PromoManager::PublishQueuedEvents();
  ASSERT_EQ(Names(component.OffersOfType), (std::vector<std::string>{"early", "a", "b"}));
  // The new offer goes in at 0, ahead of b at 1, so b's index must become 2 while CurrentOffer
  // stays the same pointer.
  EXPECT_EQ(component.CurrentOfferIndex(), 2);
  EXPECT_EQ(component.CurrentOffer, current);
  EXPECT_EQ(component.DisplaysToShow.size(), 3u);
}

TEST_F(PromotionComponentTest, ImpressionsFollowTheDisplayThenTheComponent) {
  const struct {
    TernaryBoolean display;
    TernaryBoolean component;
    bool sent;
  } cases[] = {{TernaryBoolean::Default, TernaryBoolean::Yes, true},
               {TernaryBoolean::No, TernaryBoolean::Yes, false},
               {TernaryBoolean::Yes, TernaryBoolean::No, true},
               {TernaryBoolean::Default, TernaryBoolean::No, false}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "offer" + std::to_string(n++);
    auto config = WithDisplays(name, {kPopup});
    config->displayConfigs[0].sendAnalyticsEvents = c.display;
    Load({config});
    Push(1000);
    StepComponent component;
    component.displayType = kPopup;
    component.sendAnalyticsEvents = c.component;
    component.Enable(nullptr);
    // Enabling picks no current offer by itself, and without one ReceivedObject would send
    // nothing.
    component.SetCurrentOfferIndex(component.GetOfferIndexInList(name));
    // Cleared right before the view arrives, so only that step's events are compared.
    analytics_->posted.clear();
    component.ReceivedObject(std::string("view"), name);
    EXPECT_EQ(analytics_->posted, c.sent ? std::vector<std::string>{"promo_startpagepopup_impression"} : std::vector<std::string>{});
    // The dismiss trigger follows the same decision as the impression, since both sit behind one
    // check in AddDisplayToScene.
    EXPECT_EQ(Get(name)->DismissTrigger->Enabled, c.sent);
    // Leaves the engine before the next round loads new offers. The string view is no game object,
    // so DestroyViews just forgets it.
    component.Disable();
  }
}

TEST_F(PromotionComponentTest, FocusAnswersForTheOfferAskedAndReleasesItOnClose) {
  auto kept = WithDisplays("kept", {kPopup}, 5);
  kept->killTriggerConfig = OnEvents({"END"});
  // Gives the offer an effect outside the component, so the test can see whether its deactivation
  // really waited.
  kept->storeChanges = {{"gems_sale", "gems"}};
  Load({kept, WithDisplays("other", {kPopup}, 1)});
  Push(1000);
  StepComponent component;
  component.displayType = kPopup;
  component.keepInFocusIfDeactivatedWhileOnFocus = TernaryBoolean::Yes;
  component.Enable(nullptr);
  component.SetCurrentOfferIndex(0);
  component.ReceivedObject(std::string("view"), "kept");
  ASSERT_TRUE(component.IsShowingDisplay());
  // The component is showing, but another offer, so the answer must be no even with the focus
  // setting on.
  EXPECT_FALSE(component.IsOfferInFocus(*Get("other"), nullptr));
  PromoManager::Publish("END");
  PromoManager::PublishQueuedEvents();
  // Killed while on screen: it stays active with its store change until the display closes.
  EXPECT_TRUE(PromoSystem::Instance()->IsOfferActive("kept"));
  EXPECT_EQ(PromoSystem::Instance()->ActiveStoreChanges().size(), 1u);
  // Closing moves the position from kept at 0 to other at 1, then runs the held callback. That
  // removes kept from the list, and other slides to index 0.
  component.CloseDisplay();
  EXPECT_FALSE(PromoSystem::Instance()->IsOfferActive("kept"));
  EXPECT_TRUE(PromoSystem::Instance()->ActiveStoreChanges().empty());
  EXPECT_EQ(Names(component.OffersOfType), (std::vector<std::string>{"other"}));
}

TEST_F(PromotionComponentTest, DisplayNamesComeFromTheLayoutEnumeration) {
  StepComponent component;
  component.displayType = kPopup;
  EXPECT_EQ(component.GetDisplayName(), "StartPagePopup");
  // No enumerator has this value, so the lookup falls back to "Error".
  component.displayType = 11;
  EXPECT_EQ(component.GetDisplayName(), "Error");
  EXPECT_EQ(PromoAnalytics::GenerateHalvardEventPair("StartPagePopup", AnalyticEventType::Click),
            (std::pair<std::string, std::string>{"promo_startpagepopup_click", "zohalvard_startpagepopup_click_event_enabled"}));
  // 7 lies outside both enumerations, so each lookup must return its fallback text.
  EXPECT_EQ(PromoAnalytics::GetDisplayInteractionType(static_cast<InteractionType>(7)), "interactiontypeerror");
  EXPECT_EQ(PromoAnalytics::GetDisplayGenerationType(static_cast<DisplayGenerationType>(7)), "generationtypeerror");
}

}  // namespace promo_component_test
