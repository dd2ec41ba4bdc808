#pragma once
// InputField: a text field the player types into, and the on-screen keyboard
// stand-in a phone would show for it. With the keyboard supported (a touch
// device), focusing a field opens the keyboard and the field follows its
// text; otherwise typed characters come from Input::inputString, Return ends
// the edit and Escape cancels it (restoring the text from before).

#include <cstdint>
#include <memory>
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

enum class TouchScreenKeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, EmailAddress };

class TouchScreenKeyboard {
 public:
  enum class Status { Visible, Done, Canceled, LostFocus };

  static bool isSupported();
  static void SetSupported(bool supported);
  // Opens the keyboard (replacing one already open).
  static TouchScreenKeyboard* Open(std::string text, TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
                                   bool multiline = false, bool secure = false, std::string placeholder = {});
  // The keyboard last opened, whatever its status; null before any.
  static TouchScreenKeyboard* current();
  static bool visible();
  // The screen pixels the keyboard covers from the bottom while one is
  // visible, else 0. The device's keyboard sets its height; a desktop has none.
  static float AreaHeight();
  static void SetDeviceKeyboardHeight(float pixels);

  const std::string& text() const { return text_; }
  TouchScreenKeyboardType type() const { return type_; }
  bool multiline() const { return multiline_; }
  bool secure() const { return secure_; }
  const std::string& placeholder() const { return placeholder_; }
  Status status() const { return status_; }
  bool active() const { return status_ == Status::Visible; }

  // What the player does on it.
  void SetText(std::string text) { text_ = std::move(text); }
  void Done() { status_ = Status::Done; }
  void Cancel() { status_ = Status::Canceled; }
  // What the app does: hides it without an answer.
  void Close() { if (status_ == Status::Visible) status_ = Status::LostFocus; }

 private:
  std::string text_;
  TouchScreenKeyboardType type_ = TouchScreenKeyboardType::Default;
  bool multiline_ = false;
  bool secure_ = false;
  std::string placeholder_;
  Status status_ = Status::Visible;
};

class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;
  // Asked of every typed or set character after the content type's own rule; false drops it.
  std::function<bool(char32_t)> onValidateInput;

  const std::string& text() const { return text_; }
  // Validated for the content type and cut to the character limit.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t);
  // In characters; 0 = no limit.
  int32_t characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int32_t limit);
  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* t) { textComponent_ = t; UpdateLabel(); }
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g) { placeholder_ = g; UpdateLabel(); }

  bool isFocused() const { return focused_; }
  bool wasCanceled() const { return wasCanceled_; }
  TouchScreenKeyboard* touchScreenKeyboard() const { return keyboard_; }

  void ActivateInputField();
  void DeactivateInputField();
  void Select() override;

  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string Validate(std::string_view value) const;
  bool Accepts(const std::string& current, char32_t c) const;
  void Assign(std::string value, bool notify);
  void Append(std::string_view typed);
  void Backspace();
  void Cancel();
  void UpdateLabel();

  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  int32_t characterLimit_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
  bool wasCanceled_ = false;
  std::string originalText_;
  TouchScreenKeyboard* keyboard_ = nullptr;
};

}  // namespace engine::ui
