// The four-look button and the small button helpers beside it.
#include "ui/widgets/ButtonStateSwapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WidgetsBindings.h"
#include "customization/BallsManager.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/widgets/ButtonDisableCondition.h"
#include "ui/widgets/MultiImageButton.h"
#include "ui/widgets/NumberInputFieldButtonModifier.h"
#include "ui/widgets/SectionButtonSwapperItem.h"
#include "ui/widgets/UIElementsDisableCondition.h"
#include "ui/widgets/UIInputFieldCaretFix.h"
#include "ui/widgets/UIToggleObjectSwapper.h"

namespace {

// Hears the signals of the widgets by name, as pages do.
class LookListener : public engine::MonoBehaviour {
 public:
  // One entry per signal in order of arrival, so comparing the whole vector checks the count and
  // the order as well as the kind.
  std::vector<std::string> heard;
  void OnLook(engine::Object* sender) { heard.push_back(sender != nullptr ? "look" : "none"); }
  void OnToggled(bool on) { heard.push_back(on ? "on" : "off"); }
  const engine::MessageTable& Messages() const override {
    // Built on the first call and shared by every listener; the base's table is passed in so that
    // its messages are kept. The strings are the names that AddTarget is given in the tests.
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("OnLook", &LookListener::OnLook),
                                             engine::Message("OnToggled", &LookListener::OnToggled)});
    return table;
  }
};

}  // namespace

ENGINE_REGISTER_TYPE(LookListener, engine::Component);

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace engine::ui::testsupport;

// Puts the four-look button on an 800 by 600 canvas and keeps borrowed pointers to its parts. The
// frame stepped at the end of SetUp lets the new components start before a test reads the first
// look.
class ButtonLooksTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(800, 600);
    root_ = engine::Instantiate(engine::Template::Load("ui/widgets/FourLookButton"), canvas_.go);
    ASSERT_NE(root_, nullptr);
    swapper_ = root_->GetComponent<ButtonStateSwapper>();
    button_ = root_->GetComponent<engine::ui::Button>();
    listener_ = CreateWith<LookListener>("Listener");
    driver_ = std::make_unique<PageDriver>(harness());
    Step();
  }
  // Find's result is used unchecked, so pass names that exist; Shown tests for the child first
  // because one test destroys two of them.
  GameObject* Child(const char* name) const { return root_->transform()->Find(name)->gameObject(); }
  // Which look objects show, in the order normal, over, disabled, selected.
  std::string Shown() const {
    std::string out;
    for (const char* name : {"Normal", "Over", "Disabled", "Selected"}) {
      // Names of active looks are joined with a plus, so two at once would read "Normal+Over" and
      // fail a comparison with a single name. A destroyed child is skipped.
      if (root_->transform()->Find(name) && Child(name)->activeSelf()) out += out.empty() ? name : std::string("+") + name;
    }
    return out;
  }
  Color LabelColor() const { return swapper_->tfLabel->color(); }
  // The injected position is picked up in the frame that follows, so the hover look can be checked
  // as soon as this returns.
  void MouseTo(Vector2 p) {
    engine::Input::InjectMousePosition(p);
    Step();
  }
  Vector2 Centre() const { return PageDriver::CentreOf(root_); }

  TestCanvas canvas_;
  GameObject* root_ = nullptr;
  ButtonStateSwapper* swapper_ = nullptr;
  engine::ui::Button* button_ = nullptr;
  LookListener* listener_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
};

// Walks one button through its looks. SetSelected changes the look within the call, while pointer
// moves and the button's interactable flag need a frame to be noticed.
TEST_F(ButtonLooksTest, ShowsOneLookAtATimeWithItsColours) {
  EXPECT_EQ(Shown(), "Normal");
  EXPECT_EQ(LabelColor(), swapper_->labelNormalColor);
  MouseTo(Centre());
  EXPECT_EQ(Shown(), "Over");
  EXPECT_EQ(LabelColor(), swapper_->labelOverColor);
  EXPECT_EQ(swapper_->icon->color(), swapper_->iconOverColor);
  swapper_->SetSelected(true);
  EXPECT_EQ(Shown(), "Selected");  // selected overrides over
  EXPECT_EQ(LabelColor(), swapper_->labelSelectedColor);
  swapper_->SetSelected(false);
  MouseTo(Vector2{5.0f, 5.0f});
  EXPECT_EQ(Shown(), "Normal");
  button_->SetInteractable(false);  // followed each frame
  Step();
  EXPECT_EQ(Shown(), "Disabled");
  EXPECT_EQ(LabelColor(), swapper_->labelDisabledColor);
  MouseTo(Centre());  // ignored while disabled
  EXPECT_FALSE(swapper_->IsOver());
  // The pointer still rests on the button, but it arrived while the button was disabled and was
  // ignored, so enabling brings back Normal and not Over.
  button_->SetInteractable(true);
  Step();
  EXPECT_EQ(Shown(), "Normal");
}

// DestroyImmediate removes the objects before the next look change, so the swapper meets the gaps
// at once. Shown skips missing names, so "Normal" here means that the normal object stayed active
// in place of both.
TEST_F(ButtonLooksTest, MissingLooksFallBackToTheNormalObject) {
  engine::Object::DestroyImmediate(Child("Over"));
  engine::Object::DestroyImmediate(Child("Selected"));
  MouseTo(Centre());
  EXPECT_EQ(Shown(), "Normal");
  swapper_->SetSelected(true);
  EXPECT_EQ(Shown(), "Normal");
}

TEST_F(ButtonLooksTest, SelectingADisabledButtonWaitsForItToBeEnabled) {
  swapper_->SetDisabled();
  // The selection is remembered while the disabled look and colour stay; SetEnabled below then
  // shows Selected without a second SetSelected.
  swapper_->SetSelected(true);
  EXPECT_EQ(Shown(), "Disabled");
  EXPECT_EQ(LabelColor(), swapper_->labelDisabledColor);
  Step();  // selected: the button's flag is not followed
  EXPECT_FALSE(swapper_->IsButtonEnabled());
  swapper_->SetEnabled();
  EXPECT_EQ(Shown(), "Selected");
}

TEST_F(ButtonLooksTest, EnteringTheOverLookTwiceAnnouncesItOnce) {
  // Both signals go to one handler, so the list counts look changes in either direction: one entry
  // after entering, two after leaving.
  swapper_->onOverSignal.AddTarget(listener_->gameObject(), "OnLook");
  swapper_->onNormalSignal.AddTarget(listener_->gameObject(), "OnLook");
  MouseTo(Centre());
  swapper_->OnPointerEnter(nullptr);  // the look's object already shows
  EXPECT_EQ(listener_->heard, std::vector<std::string>{"look"});
  MouseTo(Vector2{5.0f, 5.0f});
  EXPECT_EQ(listener_->heard, (std::vector<std::string>{"look", "look"}));  // back to normal
}

TEST_F(ButtonLooksTest, ASectionItemGetsEnabledBeforeItIsSelected) {
  auto* item = root_->AddComponent<SectionButtonSwapperItem>();
  item->btListener = button_;
  item->Setup(2);
  EXPECT_EQ(item->sectionIndex, 2);
  item->SetEnabled(false);
  EXPECT_EQ(item->currentState, SectionBarItem::SectionBarItemState::Disabled);
  EXPECT_FALSE(button_->interactable());
  EXPECT_EQ(Shown(), "Disabled");
  // Goes straight from Disabled to Selected. The swapper holds back the selected look while it is
  // disabled, so Selected can show here because the item enables the button first.
  item->SetSelected(true);
  EXPECT_EQ(item->currentState, SectionBarItem::SectionBarItemState::Selected);
  EXPECT_TRUE(button_->interactable());
  EXPECT_EQ(Shown(), "Selected");
  item->SetSelected(false);
  EXPECT_EQ(Shown(), "Normal");
  int32_t clicks = 0;
  item->AddButtonCallback([&] { ++clicks; });
  ASSERT_TRUE(driver_->Tap(root_)) << driver_->lastError();
  EXPECT_EQ(clicks, 1);
}

// The conditions read the balls and the store as the composition root binds them.
class ButtonHelpersTest : public EngineFixture {
 protected:
  // The bindings are made anew for each test, after the engine is up and before any widget exists.
  void SetUp() override {
    EngineFixture::SetUp();
    freekick::app::UnwiredList waiting;
    freekick::app::BindWidgets(waiting);
    canvas_ = MakeCanvas(800, 600);
    driver_ = std::make_unique<PageDriver>(harness());
  }
  engine::ui::Button* MakeButton(const std::string& name, float x) {
    auto* image = MakeWith<engine::ui::Image>(name, canvas_.go, x, 100, 150, 80);
    return image->gameObject()->AddComponent<engine::ui::Button>();
  }
  TestCanvas canvas_;
  std::unique_ptr<PageDriver> driver_;
};

TEST_F(ButtonHelpersTest, AMultiImageButtonTintsEveryGraphicAtFullStrength) {
  auto* image = MakeWith<engine::ui::Image>("Buy", canvas_.go, 100, 100, 200, 80);
  auto* a = MakeWith<engine::ui::Image>("Coin", image->gameObject(), 0, 0, 40, 40);
  auto* b = MakeWith<engine::ui::Image>("Price", image->gameObject(), 50, 0, 40, 40);
  auto* button = image->gameObject()->AddComponent<MultiImageButton>();
  button->_sourceImages = {a, b};
  engine::ui::ColorBlock colors;
  colors.fadeDuration = 0.0f;
  // A multiplier of 2 would turn 0.2 into 0.4 and the alpha of 0.5 into 1; expecting the plain
  // disabledColor shows that it is not applied.
  colors.colorMultiplier = 2.0f;
  colors.disabledColor = Color{0.2f, 0.2f, 0.2f, 0.5f};
  button->SetColors(colors);
  button->SetInteractable(false);
  Step();
  EXPECT_EQ(a->canvasRendererColor(), colors.disabledColor);
  EXPECT_EQ(b->canvasRendererColor(), colors.disabledColor);
  EXPECT_EQ(image->canvasRendererColor(), Color::white());  // its own graphic is not one of them
}

TEST_F(ButtonHelpersTest, ATapFlipsTheToggleAndAnnouncesTheNewValue) {
  engine::ui::Button* button = MakeButton("Music", 100);
  GameObject* on = MakeBox("On", canvas_.go, 0, 0, 10, 10)->gameObject();
  GameObject* off = MakeBox("Off", canvas_.go, 0, 0, 10, 10)->gameObject();
  auto* listener = CreateWith<LookListener>("Listener");
  GameObject* host = CreateObject("Switch");
  // Inactive while the fields are filled in, so the component has its objects and button already
  // set when the host is activated.
  host->SetActive(false);
  auto* toggle = host->AddComponent<UIToggleObjectSwapper>();
  toggle->onGo = on;
  toggle->offGo = off;
  toggle->button = button;
  toggle->OnToggleSignal.AddTarget(listener->gameObject(), "OnToggled");
  host->SetActive(true);
  toggle->SetIsOn(true);  // written, not announced
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_TRUE(listener->heard.empty());
  Step();
  ASSERT_TRUE(driver_->Tap("Music")) << driver_->lastError();
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_TRUE(off->activeSelf());
  EXPECT_EQ(listener->heard, std::vector<std::string>{"off"});
}

TEST_F(ButtonHelpersTest, OwnershipConditionsFollowWhatThePlayerOwns) {
  auto* player = CreateWith<PlayerData>("PlayerData");
  player->productsOwned[35002] = PlayerData::ProductInfo{35002, 1};  // an emote
  player->productsOwned[120] = PlayerData::ProductInfo{120, 1};      // a customisation item
  player->productsOwned[9001] = PlayerData::ProductInfo{9001, 1};    // a skill: not a product these count
  auto* balls = CreateWith<BallsManager>("BallsManager");
  // A ball answers to two ids, its own and QuantityId; the cases below ask for both, so 5001 and
  // 6001 must agree.
  auto ball = [](int32_t id, int32_t cards) {
    auto data = std::make_shared<BallJsonData>();
    data->id = id;
    data->QuantityId = cards;
    return data;
  };
  balls->initialize({{5001, ball(5001, 6001)}, {5002, ball(5002, 6002)}});
  balls->UpdateBallQuantity(5001, 2, 10);  // levelled up: owned
  struct Case {
    int32_t id;
    bool owned;
  };
  // 120 is owned and 121 is not; 9001 is in productsOwned and yet gives false; 5002 and 6002
  // belong to a known ball that was not levelled up; 5999 and -4 match nothing that was set up.
  for (const Case& c : {Case{35002, true}, Case{120, true}, Case{121, false}, Case{9001, false}, Case{5001, true},
                        Case{6001, true}, Case{5002, false}, Case{6002, false}, Case{5999, false}, Case{-4, false}}) {
    EXPECT_EQ(ButtonDisableCondition::IsOwned(c.id), c.owned) << c.id;
  }

  engine::ui::Button* single = MakeButton("Single", 0);
  engine::ui::Button* all = MakeButton("All", 200);
  auto* singleCondition = single->gameObject()->AddComponent<ButtonDisableCondition>();
  singleCondition->bt = single;
  // 120 is owned and 121 is not. Under the default condition that one owned item is enough to
  // disable the button.
  singleCondition->itemsId = {121, 120};
  auto* allCondition = all->gameObject()->AddComponent<ButtonDisableCondition>();
  allCondition->bt = all;
  // The same list works the other way here: with 120 owned the button stays enabled, and with just
  // 121 left it is disabled.
  allCondition->condition = ButtonDisableCondition::Condition::AllItemsOwned;
  allCondition->itemsId = {121, 120};
  Step();  // evaluated when they start
  EXPECT_FALSE(single->interactable());
  EXPECT_TRUE(all->interactable());
  allCondition->itemsId = {121};
  allCondition->EvaluateCondition();
  EXPECT_FALSE(all->interactable());
}

TEST_F(ButtonHelpersTest, ElementConditionsCountOwnedItemsAndStoreProducts) {
  auto* player = CreateWith<PlayerData>("PlayerData");
  player->productsOwned[120] = PlayerData::ProductInfo{120, 1};
  engine::ui::Button* button = MakeButton("Claim", 0);
  GameObject* badge = MakeBox("Badge", canvas_.go, 0, 0, 10, 10)->gameObject();
  GameObject* host = CreateObject("Conditions");
  // Kept inactive until set up, because enabling the host triggers the first evaluation.
  host->SetActive(false);
  auto* condition = host->AddComponent<UIElementsDisableCondition>();
  condition->buttons = {button};
  condition->sceneObjects = {badge};
  condition->condition = UIElementsDisableCondition::Condition::AllItemsOwned;
  condition->itemsId = {120};
  host->SetActive(true);  // evaluated when enabled
  EXPECT_TRUE(button->interactable());  // an owned item enables it
  EXPECT_TRUE(badge->activeSelf());
  condition->condition = UIElementsDisableCondition::Condition::SingleItemOwned;
  condition->EvaluateCondition();
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(badge->activeSelf());

  condition->condition = UIElementsDisableCondition::Condition::PurchaseProductIsAvailable;
  condition->SetProductId("pack_5");
  // The button is still off from the evaluation before, so this shows the old state being kept,
  // not a new decision.
  condition->ReloadComponent();  // no store yet: nothing changes
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(condition->IsReady());
  auto* store = CreateWith<ZeviveDoVari>("ZeviveDoVari");
  condition->EvaluateCondition();
  EXPECT_FALSE(button->interactable());  // products not loaded yet
  // The id matches the one given to SetProductId. Loading is simulated by calling the store's
  // handler directly, and the condition is evaluated again to pick up the product.
  InAppsFlowWrapper::Utils::InAppProduct pack("pack_5", "$4.99");
  pack.LocalizedPrice = 4.99f;
  store->OnProductsLoaded(std::vector<InAppsFlowWrapper::Utils::InAppProduct>{pack});
  condition->EvaluateCondition();
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(badge->activeSelf());
}

// The bounds are inclusive: "3" plus one would be 4 and stays 3, "1" minus one would be 0 and
// stays 1. Text that is not wholly a number is left as it was, so "2x" is not read as 2 and an
// empty field is not taken as 0.
TEST_F(ButtonHelpersTest, NumberButtonsStayWithinTheBounds) {
  auto* image = MakeWith<engine::ui::Image>("Amount", canvas_.go, 100, 300, 200, 50);
  auto* field = image->gameObject()->AddComponent<engine::ui::InputField>();
  auto* modifier = image->gameObject()->AddComponent<NumberInputFieldButtonModifier>();
  modifier->refInputField = field;
  modifier->minValue = 1;
  modifier->maxValue = 3;
  struct Case {
    const char* before;
    int32_t direction;
    const char* after;
  };
  for (const Case& c : {Case{"2", +1, "3"}, Case{"3", +1, "3"}, Case{"2", -1, "1"}, Case{"1", -1, "1"},
                        Case{"abc", +1, "abc"}, Case{"2x", -1, "2x"}, Case{"", +1, ""}}) {
    field->SetText(c.before);
    if (c.direction > 0) {
      modifier->Signal_OnIncrementNumber();
    } else {
      modifier->Signal_OnDecrementNumber();
    }
    EXPECT_EQ(field->text(), c.after) << c.before << " " << c.direction;
  }
}

TEST_F(ButtonHelpersTest, TheCaretBesideAFieldIsHiddenAFrameAfterStart) {
  auto* image = MakeWith<engine::ui::Image>("Name", canvas_.go, 100, 300, 200, 50);
  image->gameObject()->AddComponent<engine::ui::InputField>();
  // The name is the field object's name followed by " Input Caret"; the second caret differs just
  // in that prefix and must stay visible.
  GameObject* caret = MakeBox("Name Input Caret", canvas_.go, 100, 300, 200, 50)->gameObject();
  GameObject* other = MakeBox("Other Input Caret", canvas_.go, 100, 300, 200, 50)->gameObject();
  image->gameObject()->AddComponent<UIInputFieldCaretFix>();
  Step();
  EXPECT_TRUE(caret->activeSelf());
  Step();
  EXPECT_FALSE(caret->activeSelf());
  EXPECT_TRUE(other->activeSelf());
}

}  // namespace
