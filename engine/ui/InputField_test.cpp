/*
 * These tests drive one input field through injected touches, text and keys, and through the
 * on-screen keyboard object, then check its text, focus and events. Input takes effect on the next
 * Step, so injections are followed by one before anything is checked. The fixture's listeners
 * record onValueChanged in changes_ and onEndEdit in ends_, which lets tests check how often and
 * in what order the events came.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

class InputFieldTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(800, 600);
    MakeWith<Image>("Field", canvas_.go, 0, 0, 200, 40);
    field_ = GameObject::Find("Field")->AddComponent<InputField>();
    label_ = MakeWith<Text>("Label", field_->gameObject(), 0, 0, 200, 40);
    // The label covers the field exactly, so it must stay out of raycasts for taps to land on the
    // field's image.
    label_->SetRaycastTarget(false);
    field_->SetTextComponent(label_);
    field_->onValueChanged.AddListener([this](std::string s) { changes_.push_back(s); });
    field_->onEndEdit.AddListener([this](std::string s) { ends_.push_back(s); });
  }
  // Press and release go in separate frames so that they are seen as a tap. The point is the
  // centre of the 200 x 40 field.
  void TapField() {
    Input::InjectTouchBegin(0, {100, 20});
    Step();
    Input::InjectTouchEnd(0, {100, 20});
    Step();
  }
  TestCanvas canvas_;
  InputField* field_ = nullptr;
  Text* label_ = nullptr;
  std::vector<std::string> changes_, ends_;
};

TEST_F(InputFieldTest, IntegerFieldKeepsDigitsAndOneLeadingMinus) {
  field_->SetContentType(InputField::ContentType::IntegerNumber);
  field_->SetCharacterLimit(4);
  TapField();
  ASSERT_TRUE(field_->isFocused());
  Input::InjectText("-1a2-3456");
  Step();
  // The letter and the second minus are dropped without counting, and "-123" then fills the limit
  // of 4 with the minus included.
  EXPECT_EQ(field_->text(), "-123");
  EXPECT_EQ(label_->text(), "-123");
  Input::InjectKeyPress(KeyCode::Backspace);
  Step();
  EXPECT_EQ(field_->text(), "-12");
  Input::InjectKeyPress(KeyCode::Return);
  Step();
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(ends_, (std::vector<std::string>{"-12"}));
  EXPECT_FALSE(field_->wasCanceled());

  // Text set from code is validated the same way.
  field_->SetText("12x34567");
  EXPECT_EQ(field_->text(), "1234");
}

TEST_F(InputFieldTest, ACharacterValidatorDropsWhatItRefusesFromTypingAndCode) {
  field_->onValidateInput = [](char32_t c) { return c != U'x' && c != U'7'; };
  TapField();
  Input::InjectText("ax7b");
  Step();
  EXPECT_EQ(field_->text(), "ab");
  field_->SetText("x1x");
  EXPECT_EQ(field_->text(), "1");
}

TEST_F(InputFieldTest, EscapeCancelsAndRestoresTheTextFromBefore) {
  field_->SetText("keep");
  // Drops the change raised by the setup text, so only those from the edit remain.
  changes_.clear();
  TapField();
  Input::InjectText(" me");
  Step();
  EXPECT_EQ(field_->text(), "keep me");
  Input::InjectKeyPress(KeyCode::Escape);
  Step();
  EXPECT_TRUE(field_->wasCanceled());
  EXPECT_EQ(field_->text(), "keep");
  // The restore goes through SetText, so it is reported as a change as well, and the end event
  // carries the restored text.
  EXPECT_EQ(changes_, (std::vector<std::string>{"keep me", "keep"}));
  EXPECT_EQ(ends_, (std::vector<std::string>{"keep"}));
}

TEST_F(InputFieldTest, OnScreenKeyboardDrivesTheFieldOnTouchDevices) {
  TouchScreenKeyboard::SetSupported(true);
  field_->SetContentType(InputField::ContentType::IntegerNumber);
  TapField();
  TouchScreenKeyboard* kb = field_->touchScreenKeyboard();
  ASSERT_NE(kb, nullptr);
  EXPECT_TRUE(TouchScreenKeyboard::visible());
  EXPECT_EQ(kb->type(), TouchScreenKeyboardType::NumberPad);

  // The keyboard itself takes any text; the field filters it on the next update and writes the
  // result back.
  kb->SetText("12ab");
  Step();
  EXPECT_EQ(field_->text(), "12");
  EXPECT_EQ(kb->text(), "12");  // the keyboard shows what the field kept
  kb->Done();
  Step();
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(ends_, (std::vector<std::string>{"12"}));

  TapField();
  // Fetches the keyboard again because the second tap opened a new one, which destroyed the one kb
  // points to.
  field_->touchScreenKeyboard()->SetText("999");
  Step();
  field_->touchScreenKeyboard()->Cancel();
  Step();
  EXPECT_TRUE(field_->wasCanceled());
  // "999" had already reached the field, so cancelling must return to the text from the start of
  // this edit, not the last valid one.
  EXPECT_EQ(field_->text(), "12");

  // Tapping elsewhere ends the edit and hides the keyboard.
  TapField();
  // The press alone ends the edit; no release is sent.
  Input::InjectTouchBegin(0, {600, 500});
  Step();
  EXPECT_FALSE(field_->isFocused());
  EXPECT_FALSE(TouchScreenKeyboard::visible());
  EXPECT_EQ(TouchScreenKeyboard::current()->status(), TouchScreenKeyboard::Status::LostFocus);
}

// The keyboard covers the device keyboard's height only while it shows; a
// desktop, without an on-screen keyboard, never covers anything.
TEST_F(InputFieldTest, TheKeyboardsAreaIsTheDeviceKeyboardWhileItShows) {
  TouchScreenKeyboard::SetDeviceKeyboardHeight(640);
  TapField();
  EXPECT_TRUE(field_->isFocused());
  EXPECT_EQ(TouchScreenKeyboard::AreaHeight(), 0.0f) << "no on-screen keyboard here";
  // Ends the first edit, as a tap on a focused field returns early and would open no keyboard.
  field_->DeactivateInputField();

  TouchScreenKeyboard::SetSupported(true);
  EXPECT_EQ(TouchScreenKeyboard::AreaHeight(), 0.0f) << "none open yet";
  TapField();
  EXPECT_EQ(TouchScreenKeyboard::AreaHeight(), 640.0f);
  field_->touchScreenKeyboard()->Done();
  Step();
  // The finished keyboard is still the current one, but its status is no longer Visible, so it
  // covers nothing.
  EXPECT_EQ(TouchScreenKeyboard::AreaHeight(), 0.0f);
  TouchScreenKeyboard::SetDeviceKeyboardHeight(-5);
  TapField();
  // The keyboard is visible this time, so the 0 comes from the clamped height.
  EXPECT_EQ(TouchScreenKeyboard::AreaHeight(), 0.0f) << "a negative height reads as none";
}

TEST_F(InputFieldTest, NotInteractableFieldsIgnoreTaps) {
  field_->SetInteractable(false);
  TapField();
  EXPECT_FALSE(field_->isFocused());
}

}  // namespace
