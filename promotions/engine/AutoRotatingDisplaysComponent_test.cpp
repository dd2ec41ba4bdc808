// The display that rotates through its offers on its own: one offer stays,
// a second starts the rotation, each view leaves through its exit animation,
// and a restart waits out the stored period before showing the stored offer.

#include "promotions/engine/AutoRotatingDisplaysComponent.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "promotions/engine/DefaultAutoRotatingDisplaysManager.h"
#include "testing/PromoTestSupport.h"

namespace rotating_display_test {

using namespace Quillon::PromoSystem;

// Used both as the display type of the component and as the section in each offer's display
// config. The two must match, or the offers have no display for the component to show.
constexpr int32_t kSection = 40;  // ShopOffersSection of the engine's default layout

// Comes in on "EntranceTrigger"; on "ExitTrigger" plays a half-second exit
// whose end the exit hook reports as "ExitEnded".
constexpr const char* kController = R"({
  "parameters": [{"name": "EntranceTrigger", "type": "Trigger"}, {"name": "ExitTrigger", "type": "Trigger"},
                 {"name": "ExitEnded", "type": "Bool"}],
  "clips": [{"name": "Leave", "length": 0.5}],
  "layers": [{"name": "Base Layer", "defaultState": "Hidden",
    "anyState": [{"to": "Exiting", "conditions": [{"parameter": "ExitTrigger", "mode": "If"}], "duration": 0}],
    "states": [
      {"name": "Hidden", "transitions": [{"to": "Shown", "conditions": [{"parameter": "EntranceTrigger", "mode": "If"}]}]},
      {"name": "Shown"},
      {"name": "Exiting", "clip": "Leave", "behaviours": ["ExitStateMachine"],
       "transitions": [{"to": "Gone", "hasExitTime": true, "exitTime": 1.0, "duration": 0}]},
      {"name": "Gone"}]}]
})";

// Binds the test's controller to the view's animator as a view template would.
class RotatingViewProbe : public engine::MonoBehaviour {
 public:
  // The static local parses the controller once and shares it with each later view. A probe on an
  // object without an animator does nothing.
  void Awake() override {
    static const auto controller = engine::AnimatorController::Parse(kController, "rotating.json");
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetRuntimeAnimatorController(controller);
  }
};

}  // namespace rotating_display_test

// The view templates name the probe only by the string "RotatingViewProbe", so the type has to be
// registered before a template can make one.
ENGINE_REGISTER_TYPE(rotating_display_test::RotatingViewProbe, engine::Behaviour);

namespace rotating_display_test {

// The tests keep one order: Offer() fills in a config and its layout, Load and Push bring the
// offers in, and MakeDisplay comes last, so that the component finds its offers as it is switched
// on. A stored state has to be saved before MakeDisplay as well.
class RotatingDisplayTest : public promo_test::PromoEngineFixture {
 protected:
  // delivery_ has its default initialiser, so it is already set when this body runs. Layouts that
  // Offer() adds later reach the engine through this same object.
  RotatingDisplayTest() { deliveryDelegate_ = delivery_; }

  // The display takes the offers by falling priority: "a" with 2 comes before "b" with 1. Inside
  // this class the name Offer means this helper and hides the engine's type.
  std::shared_ptr<OfferConfig> Offer(const std::string& name, int32_t priority, bool animated = true) {
    auto config = NewConfig(name);
    config->isAuto = true;
    config->badgePriority = priority;
    config->displayConfigs.push_back({kSection, "Layout_" + name});
    // The bare variant has no Animator and no probe, which leaves the component without an exit to
    // play.
    const char* view = animated ? R"({"name": "View", "components": [{"type": "RectTransform"}, {"type": "Animator"},
                                                                       {"type": "RotatingViewProbe"}]})"
                                : R"({"name": "View", "components": [{"type": "RectTransform"}]})";
    delivery_->templates["Layout_" + name] =
        std::make_shared<engine::Template>("Layout_" + name, "test", nlohmann::json::parse(view));
    return config;
  }

  // The object stays inactive until type, name, period and placeholder are all set. Activated
  // earlier, the component would be enabled with its fields still at their defaults.
  AutoRotatingDisplaysComponent* MakeDisplay(uint32_t cooldown) {
    placeholder_ = engine::GameObject::Create("Placeholder");
    placeholder_->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({300.0f, 100.0f});
    engine::GameObject* go = engine::GameObject::Create("Rotating");
    go->SetActive(false);
    auto* display = go->AddComponent<AutoRotatingDisplaysComponent>();
    display->displayType = kSection;
    // With no family set, this name is the key of the stored state, the same "rotating" that
    // Stored() reads and the tests save under.
    display->promotionComponentName = "rotating";
    display->autoCooldownSeconds = cooldown;
    manager_ = go->AddComponent<DefaultAutoRotatingDisplaysManager>();
    manager_->displayPlaceholderTransform = placeholder_->transform();
    go->SetActive(true);
    return display;
  }

  static std::string Current(const AutoRotatingDisplaysComponent& display) {
    return display.CurrentOffer != nullptr ? display.CurrentOffer->OfferName() : "";
  }
  static engine::GameObject* View(const AutoRotatingDisplaysComponent& display) {
    return PromotionComponent::ViewObject(display.currentDisplayObject);
  }
  // Flushing the queue straight after publishing lets a test check the effect on its next line,
  // without stepping a frame.
  static void Fire(const std::string& event) {
    PromoManager::Publish(event);
    PromoManager::PublishQueuedEvents();
  }
  // A missing entry reads as "(none)", so that it can't be taken for a stored text.
  static std::string Stored() {
    std::string value;
    return PromoManager::Instance()->LoadFromPromoSystemDomain("rotating", value) ? value : "(none)";
  }

  std::shared_ptr<promo_test::TemplateDelivery> delivery_ = std::make_shared<promo_test::TemplateDelivery>();
  engine::GameObject* placeholder_ = nullptr;
  DefaultAutoRotatingDisplaysManager* manager_ = nullptr;
};

// Offer "b" waits for the event GO, so "a" is alone at first and thirty seconds, three whole
// periods, pass without a change. The event then starts a change at once, not after a period.
TEST_F(RotatingDisplayTest, OneOfferStaysUntilASecondStartsTheRotationThroughTheExitAnimation) {
  auto later = Offer("b", 1);
  later->startTriggerConfig = OnEvents({"GO"});
  Load({Offer("a", 2), later});
  Push(now_);
  AutoRotatingDisplaysComponent* display = MakeDisplay(10);
  // A Ref, not a plain pointer, so that the check near the end can tell that the view was
  // destroyed.
  engine::Ref<engine::GameObject> first(View(*display));
  ASSERT_TRUE(first);
  EXPECT_EQ(Current(*display), "a");
  EXPECT_EQ(first->transform()->parent(), placeholder_->transform());
  const auto* rect = dynamic_cast<engine::ui::RectTransform*>(first->transform());
  EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, 1.0f)) << "stretched over its placeholder";
  Step();
  EXPECT_TRUE(first->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
  StepSeconds(30);
  EXPECT_EQ(View(*display), first.get()) << "a single offer never rotates";
  EXPECT_FALSE(display->RotationWaiting());

  Fire("GO");
  // The exit plays out first: half a second, with the view closed to touches.
  EXPECT_EQ(View(*display), first.get());
  // The template holds no CanvasGroup, so the one read here was added to the view at run time.
  EXPECT_FALSE(first->GetComponent<engine::ui::CanvasGroup>()->blocksRaycasts());
  StepSeconds(0.3);
  EXPECT_EQ(View(*display), first.get());
  // 0.3 and 0.4 make 0.7 seconds, past the 0.5 of the exit clip.
  StepSeconds(0.4);
  EXPECT_EQ(Current(*display), "b");
  ASSERT_NE(View(*display), nullptr);
  EXPECT_NE(View(*display), first.get());
  EXPECT_TRUE(Get("a")->GetDisplay(kSection)->shown);
  // The stored id is that of the offer just closed, not of the one now shown. Only the part up to
  // the separator is compared, since the time after it follows the clock.
  EXPECT_EQ(Stored().substr(0, 2), "a@");
  Step();
  EXPECT_FALSE(first) << "a closed view is destroyed";
  // From now on every ten seconds.
  EXPECT_TRUE(display->RotationWaiting());
  // Ten seconds of waiting and half a second of exit make 10.5, so 10.8 leaves some room.
  StepSeconds(10.8);
  EXPECT_EQ(Current(*display), "a");
}

// Closed 4 seconds ago with a period of 10, "a" has 6 seconds left: nothing at 5.9, shown at 6.1.
// Until then the position stands on "c", so that the usual step forward wraps round to "a".
TEST_F(RotatingDisplayTest, ARestartWaitsTheRestOfTheStoredPeriodThenShowsTheStoredOfferAgain) {
  PromoManager::Instance()->SaveInPromoSystemDomain("rotating", "a@" + std::to_string(now_ - 4));
  Load({Offer("a", 3), Offer("b", 2), Offer("c", 1)});
  Push(now_);
  AutoRotatingDisplaysComponent* display = MakeDisplay(10);
  EXPECT_EQ(Current(*display), "c") << "one before the stored offer, the last before the first";
  EXPECT_EQ(View(*display), nullptr);
  StepSeconds(5.9);
  EXPECT_EQ(View(*display), nullptr);
  StepSeconds(0.2);
  EXPECT_EQ(Current(*display), "a");
  EXPECT_NE(View(*display), nullptr);
}

// "b" has no separator, "b@1@2" has one too many, and the time in "b@soon" is no number. Each
// names "b", so a state wrongly accepted would not lead to "a" being shown at once.
TEST_F(RotatingDisplayTest, AStoredStateThatDoesNotSplitInTwoCountsAsNone) {
  for (const char* stored : {"b", "b@1@2", "b@soon"}) {
    StartEngine();
    PromoManager::Instance()->SaveInPromoSystemDomain("rotating", stored);
    Load({Offer("a", 2), Offer("b", 1)});
    Push(now_);
    AutoRotatingDisplaysComponent* display = MakeDisplay(10);
    EXPECT_EQ(Current(*display), "a") << stored;
    EXPECT_NE(View(*display), nullptr) << stored << ": shown at once, without a wait";
    // Removed at once, so that this display is gone before the next string starts the engine
    // again.
    engine::DestroyImmediate(display->gameObject());
  }
}

// With "a" gone the list is "b", "c". A plain step forward from position 0 would land on "c", so
// finding "b" shows that the removal was allowed for.
TEST_F(RotatingDisplayTest, WhenTheCurrentOfferEndsTheOneTakingItsPlaceIsShownAfterTheExit) {
  Load({Offer("a", 3), Offer("b", 2), Offer("c", 1)});
  Push(now_);
  AutoRotatingDisplaysComponent* display = MakeDisplay(10);
  ASSERT_EQ(Current(*display), "a");
  display->OnOfferDeactivated(*Get("a"));
  EXPECT_NE(View(*display), nullptr) << "leaving through its exit";
  StepSeconds(0.7);
  EXPECT_EQ(Current(*display), "b");
  EXPECT_NE(View(*display), nullptr);
  // Offers and displays are matched by position, so an ended offer has to leave both lists.
  EXPECT_EQ(display->OffersOfType.size(), display->DisplaysToShow.size());
}

// With no view on screen there is no exit to wait for, so 0.1 seconds is enough for the change to
// "b". The held answers then arrive in the order asked, that of "a" first, and it must not be
// taken for the view of "b".
TEST_F(RotatingDisplayTest, WhenTheCurrentOfferEndsBeforeItsViewCameTheOneTakingItsPlaceIsNext) {
  Load({Offer("a", 3), Offer("b", 2), Offer("c", 1)});
  Push(now_);
  delivery_->holdAnswers = true;
  AutoRotatingDisplaysComponent* display = MakeDisplay(10);
  ASSERT_EQ(Current(*display), "a");
  ASSERT_EQ(View(*display), nullptr) << "its layout is still on the way";
  display->OnOfferDeactivated(*Get("a"));
  StepSeconds(0.1);
  EXPECT_EQ(Current(*display), "b");
  EXPECT_EQ(delivery_->loaded.back(), "Layout_b");
  delivery_->holdAnswers = false;
  // The list is moved out before the answers run, so one that leads to a new request can't change
  // the list being walked. Holding is switched off first for the same reason.
  for (auto& answer : std::exchange(delivery_->held, {})) answer();
  ASSERT_NE(View(*display), nullptr) << "the ended offer's late layout is not shown";
  EXPECT_EQ(Current(*display), "b");
}

// Without an exit to play the change needs only the ten-second wait, so 10.1 seconds is enough
// where an animated view would need 10.5.
TEST_F(RotatingDisplayTest, AViewWithoutAnAnimatorIsLoggedAndLeavesAtOnce) {
  Load({Offer("a", 2, false), Offer("b", 1, false)});
  Push(now_);
  AutoRotatingDisplaysComponent* display = MakeDisplay(10);
  ASSERT_EQ(Current(*display), "a");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Instantiate object animator is null"));
  StepSeconds(10.1);
  EXPECT_EQ(Current(*display), "b");
  EXPECT_NE(View(*display), nullptr);
}

}  // namespace rotating_display_test
