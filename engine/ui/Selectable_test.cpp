/*
 * Exercises the pressable controls on an 800 by 600 canvas and checks the values, colours and
 * callbacks that result. Touches are injected and take effect in the following Step(), so the
 * tests step between begin, move and end, while the effects of setters are checked at once. The
 * data tests build objects from JSON through Template, with ScoreReceiver as the component whose
 * methods are called by name. Expected numbers follow from the rectangles chosen in each test, so
 * moving a control means recomputing its touch points.
 */
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldsJson.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

// A page script that buttons call by name.
class ScoreReceiver : public Behaviour {
 public:
  // Starts at 0 and is changed only by Add and Reset, so its final value reveals the order in
  // which they ran.
  int32_t total = 0;
  int32_t calls = 0;
  void Add(int32_t n) {
    total += n;
    ++calls;
  }
  void Reset() { total = 0; }
  const MessageTable& Messages() const override {
    // Built once and chained to the base table, so names known to Behaviour stay reachable. A
    // method left out of this list cannot be called from data.
    static const MessageTable table(Behaviour::Messages(),
                                    {Message("Add", &ScoreReceiver::Add), Message("Reset", &ScoreReceiver::Reset)});
    return table;
  }
};
ENGINE_REGISTER_TYPE(ScoreReceiver, engine::Behaviour);

class SelectableTest : public EngineFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first because the canvas is created inside the engine it
    // prepares.
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(800, 600);
  }
  // Steps after the begin and again after the end, so that press and release are handled in
  // separate frames.
  void Tap(Vector2 p) {
    Input::InjectTouchBegin(0, p);
    Step();
    Input::InjectTouchEnd(0, p);
    Step();
  }
  TestCanvas canvas_;
};

TEST_F(SelectableTest, ButtonFromDataCallsItsTargetsByName) {
  // Ok sits at (200, 100) and measures 100 by 50. Its three calls find the receiver by the path
  // Page/Scores, which starts at the template's root; the second also names the component type.
  const nlohmann::json page = {
      {"name", "Page"},
      {"components",
       {{{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}}},
      {"children",
       {{{"name", "Ok"},
         {"components",
          {{{"type", "RectTransform"},
            {"fields",
             {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}}, {"sizeDelta", {100, 50}},
              {"anchoredPosition", {200, 100}}}}},
           {{"type", "Image"}},
           {{"type", "Button"},
            {"fields",
             {{"onClick",
               {{"calls",
                 {{{"target", {{"ref", "Page/Scores"}}}, {"method", "Add"}, {"argument", "Int"}, {"int", 7}},
                  {{"target", {{"ref", "Page/Scores"}}}, {"component", "ScoreReceiver"}, {"method", "Reset"}},
                  {{"target", {{"ref", "Page/Scores"}}}, {"method", "Add"}, {"argument", "Int"}, {"int", 7}}}}}}}}}}}},
        {{"name", "Scores"}, {"components", {{{"type", "ScoreReceiver"}}}}}}}};
  Template tpl("Page", "test", page);
  GameObject* root = Instantiate(tpl, canvas_.go);
  ASSERT_NE(root, nullptr);
  auto* scores = root->transform()->Find("Scores")->gameObject()->GetComponent<ScoreReceiver>();
  auto* ok = root->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->onClick.persistentCalls().size(), 3u);
  EXPECT_EQ(RectTransform::Of(ok->gameObject())->worldRect(), (Rect{200, 100, 100, 50}));

  int codeListener = 0;
  ok->onClick.AddListener([&] { ++codeListener; });
  // The point is the centre of the button. Add, Reset, Add gives 7, 0, 7; with Reset first the
  // total would be 14, and with Reset last 0.
  Tap({250, 125});
  EXPECT_EQ(scores->total, 7);  // added, reset, added: in list order
  EXPECT_EQ(codeListener, 1);

  // A copy keeps the calls, pointing at the copy's own receiver.
  GameObject* copy = Instantiate(*root, canvas_.go);
  auto* copyOk = copy->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
  auto* copyScores = copy->transform()->Find("Scores")->gameObject()->GetComponent<ScoreReceiver>();
  // Press() runs the click's calls without any touch, so the overlap of the two buttons on the
  // canvas does not matter here.
  copyOk->Press();
  EXPECT_EQ(copyScores->total, 7);
  EXPECT_EQ(scores->total, 7);
}

// A call that cannot reach its method fails the load, not the first tap.
TEST_F(SelectableTest, CallsThatCannotReachTheirMethodFailTheLoad) {
  struct Case {
    nlohmann::json call;
    const char* why;
  };
  const nlohmann::json target = {{"ref", "Page/Scores"}};
  // Each case breaks one link: an unknown method, an argument of the wrong kind, a component the
  // target lacks, and a type that is not registered.
  const Case cases[] = {
      {{{"target", target}, {"method", "Missing"}}, "has a method 'Missing'"},
      {{{"target", target}, {"method", "Add"}, {"argument", "String"}, {"string", "x"}}, "takes int"},
      {{{"target", target}, {"component", "Button"}, {"method", "Add"}}, "has no 'Button' component"},
      {{{"target", target}, {"component", "NoSuchType"}, {"method", "Add"}}, "unknown component type 'NoSuchType'"},
  };
  for (const auto& c : cases) {
    const nlohmann::json page = {
        {"name", "Page"},
        {"children",
         {{{"name", "Ok"}, {"components", {{{"type", "Button"}, {"fields", {{"onClick", {{"calls", {c.call}}}}}}}}}},
          {{"name", "Scores"}, {"components", {{{"type", "ScoreReceiver"}}}}}}}};
    // Cleared for each case so that a message from an earlier one cannot satisfy the checks below.
    log().Clear();
    Template tpl("Page", "page.json", page);
    EXPECT_EQ(Instantiate(tpl, canvas_.go), nullptr) << c.why;
    // The error starts with the template's source name, then the JSON path. Button is the first
    // component of the first child, hence the zeros, and the path ends at target even when the
    // method or argument is at fault.
    EXPECT_TRUE(log().Contains(LogLevel::Error, "page.json: /children/0/components/0/fields/onClick/calls/0/target"))
        << c.why;
    EXPECT_TRUE(log().Contains(LogLevel::Error, c.why)) << c.why;
  }
  // A failed load must leave no partly built object behind in the scene.
  EXPECT_EQ(GameObject::Find("Page(Clone)"), nullptr);
}

TEST_F(SelectableTest, ColourTintFollowsTheState) {
  auto* img = MakeWith<Image>("B", canvas_.go, 0, 0, 100, 100);
  auto* button = img->gameObject()->AddComponent<Button>();
  ColorBlock colors;
  colors.normalColor = Color::white();
  colors.pressedColor = Color::red();
  colors.disabledColor = Color::gray();
  // Without a fade the tint reaches its final colour at once, so the checks need not wait for time
  // to pass.
  colors.fadeDuration = 0.0f;
  button->SetColors(colors);
  // SetColors repaints immediately; no Step() comes between the call and this check.
  EXPECT_EQ(img->canvasRendererColor(), Color::white());
  Input::InjectTouchBegin(0, {50, 50});
  Step();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(img->canvasRendererColor(), Color::red());
  Input::InjectTouchEnd(0, {50, 50});
  Step();
  // Disabling also repaints at once, and it wins over whatever state the finished tap left behind.
  button->SetInteractable(false);
  EXPECT_EQ(img->canvasRendererColor(), Color::gray());
}

TEST_F(SelectableTest, ToggleGroupKeepsOneOn) {
  auto* group = MakeBox("Group", canvas_.go, 0, 0, 300, 100)->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    // The toggles lie side by side, covering x from 0 to 100, 100 to 200 and 200 to 300.
    auto* img = MakeWith<Image>("T" + std::to_string(i), group->gameObject(), 100.0f * i, 0, 100, 100);
    auto* t = img->gameObject()->AddComponent<Toggle>();
    t->SetGroup(group);
    // The index is captured by value because the loop variable is gone when the callback runs; the
    // list is shared by reference.
    t->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  Step();  // the group's Start turns the first on
  EXPECT_TRUE(toggles[0]->isOn());
  // Drops what the group's start-up recorded, so the next comparison sees the tap alone.
  changes.clear();

  // x = 150 falls on toggle 1. Listeners hear the old toggle go off before the new one goes on, an
  // order the exact list comparison fixes.
  Tap({150, 50});
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));

  Tap({150, 50});  // switching off the only one is refused
  EXPECT_TRUE(toggles[1]->isOn());

  group->allowSwitchOff = true;
  Tap({150, 50});
  EXPECT_FALSE(group->AnyTogglesOn());

  // The last entry is still the "1-" of the previous tap, which shows that the silent setter told
  // no listener.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.back(), "1-");
  group->SetAllTogglesOff();
  EXPECT_FALSE(toggles[2]->isOn());
}

TEST_F(SelectableTest, SliderClampsRoundsAndFollowsTheFinger) {
  RectTransform* area = MakeBox("Slider", canvas_.go, 100, 100, 200, 20);
  area->gameObject()->AddComponent<Image>();
  auto* slider = area->gameObject()->AddComponent<Slider>();
  // The fill has no size of its own, so its width comes entirely from the anchors the slider
  // moves.
  RectTransform* fill = MakeRect("Fill", area->gameObject(), RectSpec{{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  slider->SetFillRect(fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> seen;
  // Added after the range is set up, so the list holds only changes made from here on.
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  // 3.4 rounds to 3 and 42 is clamped to 10, which fills the whole 200-unit width.
  slider->SetValue(3.4f);
  EXPECT_EQ(slider->value(), 3.0f);
  slider->SetValue(42);
  EXPECT_EQ(slider->value(), 10.0f);
  EXPECT_EQ(fill->worldRect().width, 200.0f);
  // Returns to 0 silently, so the recorded values remain 3 and 10.
  slider->SetValueWithoutNotify(0);
  EXPECT_EQ(seen, (std::vector<float>{3.0f, 10.0f}));

  // Press at 25 % of the track, drag to 75 %.
  Input::InjectTouchBegin(0, {150, 110});
  Step();
  EXPECT_EQ(slider->value(), 3.0f);  // 2.5 rounds away from zero
  Input::InjectTouchMove(0, {250, 110});
  Step();
  EXPECT_EQ(slider->value(), 8.0f);  // 7.5 -> 8
  Input::InjectTouchEnd(0, {250, 110});
  Step();
  // The fill follows the rounded value, not the finger: 8 / 10 of 200 is 160, where 7.5 would give
  // 150.
  EXPECT_EQ(fill->worldRect().width, 160.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
}

TEST_F(SelectableTest, ScrollbarSnapsToSteps) {
  RectTransform* track = MakeBox("Bar", canvas_.go, 0, 0, 20, 200);
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  RectTransform* handle = MakeRect("Handle", track->gameObject(), RectSpec{{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  bar->SetDirection(SliderDirection::BottomToTop);
  bar->SetHandleRect(handle);
  bar->SetSize(0.25f);
  bar->SetValue(0.5f);
  // A quarter of the 200-unit track makes the handle 50 high and leaves 150 of travel; half of
  // that puts its lower edge at 75.
  EXPECT_EQ(handle->worldRect(), (Rect{0, 75, 20, 50}));
  bar->SetNumberOfSteps(3);
  // Three steps make two intervals: 0.3 * 2 = 0.6 rounds to 1, giving 0.5, while 0.2 * 2 = 0.4
  // rounds to 0.
  bar->SetValue(0.3f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  bar->SetValue(0.2f);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

}  // namespace

namespace {

// One field of a live control set by its name, as campaign data binds values
// to a component's properties: only that field changes, and a value of
// another kind, or an unknown name, changes nothing.
TEST_F(SelectableTest, AFieldSetByNameChangesOnlyThatFieldAndRefusesOtherKinds) {
  GameObject* go = CreateObject("Buy", canvas_.go);
  auto* button = go->AddComponent<Button>();
  const std::vector<std::string> names = FieldNamesOf(*button);
  for (const char* name : {"interactable", "colors", "navigation", "targetGraphic", "onClick"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // The base's interactable comes before the derived onClick.
  EXPECT_LT(std::find(names.begin(), names.end(), "interactable"), std::find(names.begin(), names.end(), "onClick"))
      << "in the order the fields are listed";

  // A copy, since colors() returns a reference to the block that is about to change.
  const Color pressed = button->colors().pressedColor;
  // No value returned means success; a refusal returns one. The JSON names one colour, and the
  // rest of the block must survive.
  EXPECT_EQ(SetFieldFromJson(*button, "colors", {{"normalColor", {1, 0, 0, 1}}}), std::nullopt);
  EXPECT_EQ(button->colors().normalColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(button->colors().pressedColor, pressed) << "the block's other colours stay";
  EXPECT_EQ(SetFieldFromJson(*button, "navigation", {{"mode", "Vertical"}, {"wrapAround", true}}), std::nullopt);
  EXPECT_EQ(button->navigation(), (Navigation{Navigation::Mode::Vertical, true}));
  // Moves the flag off its default, so a refused write that reset it would be noticed below.
  EXPECT_EQ(SetFieldFromJson(*button, "interactable", false), std::nullopt);
  EXPECT_FALSE(button->interactable());

  const struct {
    const char* field;
    nlohmann::json value;
  } refused[] = {{"interactable", "no"},
                 {"colors", {1, 0, 0, 1}},
                 {"navigation", {{"normalColor", {0, 1, 0, 1}}}},
                 {"navigation", {{"mode", "Diagonal"}}},
                 {"targetGraphic", "Buy"},
                 {"sprite", "ui/button"}};
  // The fields set above are checked again after each refusal, because a rejected value must not
  // be applied even in part.
  for (const auto& c : refused) {
    EXPECT_NE(SetFieldFromJson(*button, c.field, c.value), std::nullopt) << c.field << " " << c.value.dump();
    EXPECT_FALSE(button->interactable()) << c.field;
    EXPECT_EQ(button->colors().normalColor, (Color{1, 0, 0, 1})) << c.field;
    EXPECT_EQ(button->navigation(), (Navigation{Navigation::Mode::Vertical, true})) << c.field;
  }
}

}  // namespace
