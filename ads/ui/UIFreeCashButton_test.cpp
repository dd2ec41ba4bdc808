/*
 * Checks the free-cash button on an instance built from its template: the tests hand Refresh a
 * four-value status, or send one of the look signals, and read the outcome from the scene objects.
 * The status holds, in order, whether a connection is being made, whether there is one, whether
 * the free coins are due, and how many panels are open. The fixture keeps the root, the button and
 * the bounce component that the tests compare.
 */
#include <gtest/gtest.h>

#include "ads/ui/UIFreeCashButton.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIPanel.h"
#include "ui/widgets/UIPlayAnimWithFrequence.h"

namespace free_cash_button_test {

using Status = UIFreeCashButton::Status;

class UIFreeCashButtonTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root = engine::Instantiate(*engine::Template::Load("ui/widgets/FreeCashButton"));
    ASSERT_NE(root, nullptr);
    button = root->GetComponent<UIFreeCashButton>();
    bounce = root->GetComponent<UIPlayAnimWithFrequence>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(bounce, nullptr);
  }
  bool Shown(const char* path) const { return root->transform()->Find(path)->gameObject()->activeSelf(); }
  // The normal, over and disabled looks have a label of their own. The expectations demand that
  // all three agree, so the one returned value stands for the whole button.
  bool LabelsShown() const {
    const bool normal = Shown("normal/tfCollect");
    EXPECT_EQ(Shown("over/tfCollect"), normal);
    EXPECT_EQ(Shown("disabled/tfCollect"), normal);
    return normal;
  }
  bool Moving() const { return root->GetComponent<engine::Animation>()->enabled(); }

  engine::GameObject* root = nullptr;
  UIFreeCashButton* button = nullptr;
  UIPlayAnimWithFrequence* bounce = nullptr;
};

TEST_F(UIFreeCashButtonTest, AWaitingBonusShowsTheLabelsAndBouncesOften) {
  struct Case {
    const char* what;
    Status status;
    bool labels;
    float first, later;
  };
  // Labels and the quick bounce need both the second and the third value: due but offline gives
  // the same result as not due at all.
  const Case cases[] = {
      {"guest without the free coins, connected", {false, true, true, 0}, true, 4.0f, 10.0f},
      {"signed in, free coins not due", {false, false, false, 0}, false, 15.0f, 25.0f},
      {"free coins due but offline", {false, false, true, 0}, false, 15.0f, 25.0f},
      {"free coins due, connected", {false, true, true, 0}, true, 4.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    button->Refresh(c.status);
    EXPECT_EQ(button->IsBonusReady(), c.labels);
    EXPECT_EQ(LabelsShown(), c.labels);
    EXPECT_FLOAT_EQ(bounce->firstTimeFreqMin, c.first);
    // Both ends of the first range are equal, so the first delay is fixed, while later ones span 4
    // to 10 or 15 to 25.
    EXPECT_FLOAT_EQ(bounce->firstTimeFreqMax, c.first);
    EXPECT_FLOAT_EQ(bounce->timeFreqMin, c.later);
    EXPECT_FLOAT_EQ(bounce->timeFreqMax, c.later);
  }
}

TEST_F(UIFreeCashButtonTest, WhileConnectingTheButtonKeepsItsLook) {
  button->Refresh({false, true, true, 0});
  ASSERT_TRUE(LabelsShown());
  // Taken alone, the last three values would hide the labels, so only the leading true can explain
  // that they stay.
  button->Refresh({true, false, false, 3});
  EXPECT_TRUE(button->IsBonusReady());
  EXPECT_TRUE(LabelsShown());
  EXPECT_FLOAT_EQ(bounce->firstTimeFreqMin, 4.0f);
}

TEST_F(UIFreeCashButtonTest, OnlyItsOwnPanelOpenKeepsTheButtonMoving) {
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  panel->AddComponent<UIPanel>();
  button->parentUiElement = panel;
  button->Refresh({false, true, true, 0});
  EXPECT_TRUE(Moving());
  // A parent with a UIPanel accounts for one open panel: a count of 1 leaves the button moving, 2
  // means another page is open.
  button->Refresh({false, true, true, 1});
  EXPECT_TRUE(Moving()) << "the one open panel is the button's own";
  button->Refresh({false, true, true, 2});
  EXPECT_FALSE(Moving());
  button->Refresh({false, false, false, 2});
  EXPECT_FALSE(Moving());

  // On no panel at all, open panels elsewhere do not stop it.
  button->parentUiElement = nullptr;
  button->Refresh({false, true, true, 3});
  EXPECT_TRUE(Moving());
  // A parent that is not a panel counts as any other page.
  button->parentUiElement = engine::GameObject::Create("Plain");
  button->Refresh({false, true, true, 1});
  EXPECT_FALSE(Moving());
}

TEST_F(UIFreeCashButtonTest, TheDisabledLookHidesTheRaysAndStopsTheBounce) {
  engine::GameObject* rays = root->transform()->Find("Rays")->gameObject();
  button->Signal_onDisabled(nullptr);
  EXPECT_FALSE(rays->activeSelf());
  EXPECT_FALSE(bounce->enabled());
  button->Signal_onOver(nullptr);
  EXPECT_TRUE(rays->activeSelf());
  EXPECT_TRUE(bounce->enabled());
  // Disabled is sent again because the over signal has already restored the rays and the bounce;
  // otherwise the normal signal would have nothing to undo.
  button->Signal_onDisabled(nullptr);
  button->Signal_onNormal(nullptr);
  EXPECT_TRUE(rays->activeSelf());
  EXPECT_TRUE(bounce->enabled());
}

}  // namespace free_cash_button_test
