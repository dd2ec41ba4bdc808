/*
 * These tests build small object trees or load a popup template, feed them offers and sets data,
 * and then read back the labels, visibility and log entries. The fixture replaces the product and
 * delivery delegates, so shown texts and unload requests come from values the tests control. Most
 * failure cases are checked twice: the bad entry is logged, and the good entries beside it still
 * take effect.
 */
#include "promotions/engine/PromoSetComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "promotions/engine/ActionComponent.h"
#include "promotions/engine/AssetComponent.h"
#include "promotions/engine/DataAccess.h"
#include "promotions/engine/DataAccessComponent.h"
#include "promotions/engine/DefaultDelegates.h"
#include "promotions/engine/ProductTextComponent.h"
#include "testing/PromoTestSupport.h"
#include "promotions/engine/SingleDisplayComponent.h"

namespace promo_set_test {

using namespace Quillon::PromoSystem;

// Links the display component from Maker with the display configs pushed into the offers; the two
// must carry the same type.
constexpr int32_t kPopup = 20;

// Answers each product value from what the test sets.
class SetProducts : public DefaultProductInfoDelegate {
 public:
  // The answers contain the id that was passed in, so a label's text shows which id reached the
  // delegate.
  std::string GetPrice(const std::string& transactionId) override { return "9.99 (" + transactionId + ")"; }
  std::string GetAmount(const std::string&, const std::string&) override { return amount; }
  std::string GetProductDescription(const std::string& productId) override { return "about " + productId; }
  std::string amount;
};

// A template part with one property bindings may write.
class Highlight : public engine::MonoBehaviour, public IBindingTarget {
 public:
  // The registry's setters cast to Highlight without a check, which holds because this class is
  // the one that hands the registry out.
  const PropertyRegistry& BoundProperties() const override {
    static const PropertyRegistry properties = {
        {"IsVisible", [](IBindingTarget& target, const DataValue& value) {
           const auto* on = std::get_if<bool>(&value);
           // False tells the binding code that the value is of the wrong kind, and visible stays
           // as it was.
           if (on == nullptr) return false;
           static_cast<Highlight&>(target).visible = *on;
           return true;
         }}};
    return properties;
  }
  bool visible = false;
};

class TemplatePartsTest : public promo_test::PromoEngineFixture {
 protected:
  // The delegates are in place before any test body runs, so the first reload already asks them.
  TemplatePartsTest() {
    productInfoDelegate_ = products_;
    deliveryDelegate_ = delivery_;
  }

  // Null when the path does not exist or its object has no Text component.
  static engine::ui::Text* Label(engine::GameObject* root, const std::string& path) {
    engine::Transform* found = root->transform()->Find(path);
    return found != nullptr ? found->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
  }
  // An inactive holder for a display component that only makes instances.
  SingleDisplayComponent* Maker() {
    auto* object = engine::GameObject::Create("maker");
    // Switched off before the component is added, so the display type can be set while the holder
    // is inactive.
    object->SetActive(false);
    auto* maker = object->AddComponent<SingleDisplayComponent>();
    maker->displayType = kPopup;
    return maker;
  }

  std::shared_ptr<SetProducts> products_ = std::make_shared<SetProducts>();
  std::shared_ptr<promo_test::TemplateDelivery> delivery_ = std::make_shared<promo_test::TemplateDelivery>();
};

// The third case is the edge: with an empty amount the sentence is not filled in at all, so "x{0}"
// shows nothing rather than a lone "x". The part still counts as ready, so an absent value does
// not hold up a display.
TEST_F(TemplatePartsTest, AProductTextFillsItsSentenceOrShowsTheBareValue) {
  const struct {
    std::string sentence;
    std::string amount;
    std::string shown;
  } cases[] = {{"x{0}", "5", "x5"}, {"", "5", "5"}, {"x{0}", "", ""}};
  for (const auto& c : cases) {
    auto* object = engine::GameObject::Create("amount");
    object->AddComponent<engine::ui::Text>();
    auto* text = object->AddComponent<ProductLabelTextComponent>();
    text->operation = ProductInfoOperation::GetAmount;
    text->originalString = c.sentence;
    products_->amount = c.amount;
    text->ReloadComponent();
    EXPECT_EQ(object->GetComponent<engine::ui::Text>()->text(), c.shown) << c.sentence << "/" << c.amount;
    EXPECT_TRUE(text->IsReady());
  }
}

TEST_F(TemplatePartsTest, TheWelcomePopupIsMadeInactiveAndFilledFromItsSetsData) {
  auto config = NewConfig("Starter");
  config->displayConfigs.push_back(
      {kPopup, "StarterOfferPopup", TernaryBoolean::Default, TernaryBoolean::Default,
       R"({"title": "promo_other_title", "price": "pack_7", "showBadge": false})"});
  // The leading 1 is the action's limit, which the popup's Limit label shows as "0/1" before any
  // press.
  config->actionConfigs.push_back({1, false, false, false, true, "buy", "Purchase", "pack_7", "Starter"});
  Load({config});
  Push(now_);
  SingleDisplayComponent* maker = Maker();
  // The template is instantiated with the offer directly; the maker itself never shows it.
  const std::any view = maker->InstantiateTemplate(std::any(engine::Template::Load("promotions/StarterOfferPopup")), *Get("Starter"));
  engine::GameObject* popup = PromotionComponent::ViewObject(view);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->activeSelf()) << "the manager shows it";
  // The labels are read only once the popup is active, as they would be when a player sees it.
  popup->SetActive(true);
  EXPECT_EQ(Label(popup, "Title")->text(), "promo_other_title");
  EXPECT_EQ(Label(popup, "Price")->text(), "promo_starter_price") << "default texts: the key without a placeholder";
  EXPECT_FALSE(popup->transform()->Find("Badge")->gameObject()->activeSelf());
  // The button's action must hold the same offer the popup was made for, or a press would count
  // against nothing.
  auto* buy = popup->transform()->Find("BuyButton")->gameObject()->GetComponent<ActionComponent>();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->CurrentOffer(), Get("Starter"));
  EXPECT_EQ(Label(popup, "Limit")->text(), "0/1");
}

// One data set mixes entries that fit with entries that do not, and its order matters. The text
// "yes" for badgeAsText is refused and leaves the badge alone; hideBadge comes later and carries a
// real false, which hides it.
TEST_F(TemplatePartsTest, SetsDataRunsTheNamedSetterThenReloadsAndSkipsWhatDoesNotFit) {
  auto* root = engine::GameObject::Create("root");
  auto* badge = engine::GameObject::Create("badge", root);
  auto* descriptionObject = engine::GameObject::Create("description", root);
  descriptionObject->AddComponent<engine::ui::Text>();
  auto* description = descriptionObject->AddComponent<ProductLabelTextComponent>();
  description->operation = ProductInfoOperation::GetProductDescription;
  auto* sets = root->AddComponent<PromoSetComponent>();
  const auto bind = [](std::string method, engine::Object* target) {
    SetNodeItemInformation item;
    item.MethodName = std::move(method);
    item.Target = target;
    return item;
  };
  sets->promoSetDictionary = {
      {"hideBadge", {{bind("SetActive", badge)}}},
      {"product", {{bind("Explode", descriptionObject), bind("SetProductId", descriptionObject)}}},
      {"badgeAsText", {{bind("SetActive", badge)}}},
  };
  const auto information = PromoSetComponent::ParseSetsData(
      R"({"unbound": 1, "badgeAsText": "yes", "product": "kit_3", "hideBadge": false, "nested": {"a": 1}})");
  ASSERT_TRUE(information.has_value());
  ASSERT_EQ(information->size(), 4u) << "the nested value is skipped";
  sets->ProcessPromoSet(*information);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(descriptionObject->GetComponent<engine::ui::Text>()->text(), "about kit_3");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "unknown setter 'Explode'"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "'unbound' has no binding"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "'badgeAsText' shows or hides"));
  // Broken JSON, an array and a bare string are all refused, since only an object has keys to
  // bind. Empty text is accepted and gives an empty list.
  for (const char* bad : {"not json", "[1, 2]", "\"text\""})
    EXPECT_FALSE(PromoSetComponent::ParseSetsData(bad).has_value()) << bad;
  EXPECT_TRUE(PromoSetComponent::ParseSetsData("")->empty());
}

TEST_F(TemplatePartsTest, AnActionButtonCountsToItsLimitAndThenTakesNoPresses) {
  auto config = NewConfig("Limited");
  config->displayConfigs.push_back({kPopup, "Any"});
  // The leading 3 is the limit that the label and the press count are checked against.
  config->actionConfigs.push_back({3, false, false, false, false, "close", "Dismiss", "", "Limited"});
  Load({config});
  Push(now_);
  auto* limitObject = engine::GameObject::Create("limit");
  auto* limit = limitObject->AddComponent<engine::ui::Text>();
  auto* buttonObject = engine::GameObject::Create("button");
  // The button is built inactive, so its action id, label and limit flag are set before it first
  // becomes active.
  buttonObject->SetActive(false);
  auto* button = buttonObject->AddComponent<engine::ui::Button>();
  auto* action = buttonObject->AddComponent<ActionComponent>();
  action->actionId = "close";
  action->TextLimit = limit;
  action->DisableOnLimit = true;
  button->onClick.AddListener([action] { action->ExecuteAction(); });
  buttonObject->SetActive(true);
  SingleDisplayComponent* shower = Maker();
  action->SetPromotionComponent(shower);
  ASSERT_TRUE(action->SetOffer(Get("Limited")));
  EXPECT_EQ(limit->text(), "0/3");
  // Four presses against a limit of 3: the last one must change nothing, so the count and the
  // label both stop at 3.
  for (int i = 0; i < 4; ++i) button->Press();
  EXPECT_EQ(Get("Limited")->GetActionCount("close"), 3);
  EXPECT_EQ(limit->text(), "3/3");
  EXPECT_FALSE(button->interactable());

  // An id the offer does not have must end in a logged error, not a crash.
  action->actionId = "missing";
  action->UpdateSlider();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Did not find an action with actionId: 'missing'"));
}

// No load is started here, yet disabling must still ask for the unload. The request is recorded as
// bundle and asset name joined by a slash.
TEST_F(TemplatePartsTest, DisablingAnAssetPartAsksForItsUnloadEvenWithoutALoad) {
  auto* object = engine::GameObject::Create("picture");
  auto* asset = object->AddComponent<SpriteAssetComponent>();
  asset->SetAssetBundleName("promo_art");
  asset->SetAssetName("banner");
  object->SetActive(false);
  EXPECT_EQ(delivery_->unloadedAssets, (std::vector<std::string>{"promo_art/banner"}));
  EXPECT_FALSE(asset->IsReady());
}

TEST_F(TemplatePartsTest, ADataAccessPartWritesEachBindingIntoItsPart) {
  auto* object = engine::GameObject::Create("bound");
  auto* highlight = object->AddComponent<Highlight>();
  auto* bindings = object->AddComponent<DataAccessComponent>();
  // Only the first binding can succeed; the others have an unknown property, an unreadable tree
  // and no target. Highlight starts out hidden, so a true value proves that the first one was
  // written and that the later ones did not undo it.
  bindings->DataAccessDictionary = {
      {"IsVisible", R"({"Default": {"Value": {"Bool": true}}})", highlight},
      {"Unknown", R"({"Default": {"Value": {"Bool": true}}})", highlight},
      {"IsVisible", "not a tree", highlight},
      {"IsVisible", R"({"Default": {"Value": {"Bool": false}}})", nullptr},
  };
  bindings->ReloadComponent();
  EXPECT_TRUE(highlight->visible);
  // Refused bindings do not keep the part from becoming ready.
  EXPECT_TRUE(bindings->IsReady());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "was refused"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "has no part that takes bindings"));
}

}  // namespace promo_set_test
