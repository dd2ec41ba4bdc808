/*
 * Keeps a field's text valid while it is edited, either from typed characters or by following the
 * on-screen keyboard, and holds the single keyboard slot that fields share. Activation saves the
 * current text and may open a keyboard; OnUpdateSelected then applies input until the edit is
 * finished, cancelled or loses its keyboard. Text changes from typing, the keyboard and code pass
 * through Validate and Assign, which updates the label and raises onValueChanged.
 * DeactivateInputField is the one place that raises onEndEdit, so Cancel restores the old text
 * before calling it.
 */
#include "engine/ui/InputField.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"

namespace engine::ui {

// A new content type needs a name here and a case in Accepts, where an unhandled value refuses
// every character.
ENGINE_REGISTRATION {
  using C = InputField::ContentType;
  TypeRegistry::Instance().RegisterEnum<C>("InputField.ContentType", {{"Standard", C::Standard},
                                                                      {"IntegerNumber", C::IntegerNumber},
                                                                      {"DecimalNumber", C::DecimalNumber},
                                                                      {"Alphanumeric", C::Alphanumeric}});
}
ENGINE_REGISTER_TYPE(engine::ui::InputField, engine::ui::Selectable);

// ---------------------------------------------------------------- keyboard

namespace {
struct KeyboardState {
  bool supported = false;
  float deviceHeight = 0.0f;
  std::unique_ptr<TouchScreenKeyboard> keyboard;
};
// A function-local static is built on first use, so static initialisers elsewhere can call this in
// whatever order they run.
KeyboardState& KS() {
  static KeyboardState s;
  return s;
}
// The comma expression registers the hook during static initialisation. The reset destroys the
// open keyboard, so pointers returned by Open end there too.
[[maybe_unused]] const bool kResetHook = (OnEngineReset([] { KS() = KeyboardState{}; }), true);

// Expects a valid code point. The lead byte carries the length and top bits, and following bytes
// carry six bits apiece: U+00E9 becomes C3 A9.
std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}
}  // namespace

bool TouchScreenKeyboard::isSupported() { return KS().supported; }
void TouchScreenKeyboard::SetSupported(bool supported) { KS().supported = supported; }

// The slot owns the keyboard; the returned pointer lasts until the next Open or an engine reset.
// The new keyboard is allocated before the old one is freed, so its address differs from the one
// it replaces, which fields rely on when they compare with current().
TouchScreenKeyboard* TouchScreenKeyboard::Open(std::string text, TouchScreenKeyboardType type, bool multiline,
                                               bool secure, std::string placeholder) {
  auto kb = std::make_unique<TouchScreenKeyboard>();
  kb->text_ = std::move(text);
  kb->type_ = type;
  kb->multiline_ = multiline;
  kb->secure_ = secure;
  kb->placeholder_ = std::move(placeholder);
  KS().keyboard = std::move(kb);
  return KS().keyboard.get();
}

TouchScreenKeyboard* TouchScreenKeyboard::current() { return KS().keyboard.get(); }
bool TouchScreenKeyboard::visible() { return KS().keyboard && KS().keyboard->active(); }
float TouchScreenKeyboard::AreaHeight() { return visible() ? KS().deviceHeight : 0.0f; }
void TouchScreenKeyboard::SetDeviceKeyboardHeight(float pixels) { KS().deviceHeight = pixels > 0.0f ? pixels : 0.0f; }

// ---------------------------------------------------------------- InputField

bool InputField::Accepts(const std::string& current, char32_t c) const {
  if (onValidateInput && c >= 0x20 && !onValidateInput(c)) return false;
  switch (contentType_) {
    case ContentType::Standard:
      return c >= 0x20 && c != 0x7F;
    case ContentType::IntegerNumber:
      if (c >= U'0' && c <= U'9') return true;
      // A minus passes only as the first kept character, so a lone "-" is valid text and callers
      // that parse the number must expect it.
      return c == U'-' && current.empty();
    case ContentType::DecimalNumber:
      if (c >= U'0' && c <= U'9') return true;
      if (c == U'-') return current.empty();
      return c == U'.' && current.find('.') == std::string::npos;
    case ContentType::Alphanumeric:
      return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  }
  return false;
}

// Tests characters against the output so far, not the raw input: as a DecimalNumber, "1-2.3.4"
// becomes "12.34". Refused characters don't use up the limit, which counts code points rather than
// bytes.
std::string InputField::Validate(std::string_view value) const {
  std::string out;
  int32_t count = 0;
  for (char32_t c : DecodeUtf8(value)) {
    if (characterLimit_ > 0 && count >= characterLimit_) break;
    if (!Accepts(out, c)) continue;
    out += EncodeUtf8(c);
    ++count;
  }
  return out;
}

void InputField::Assign(std::string value, bool notify) {
  std::string valid = Validate(value);
  // Compares after validation, so input that is refused entirely raises no event; the label is
  // still refreshed.
  if (valid == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(valid);
  // Without this, the next update would take the visible keyboard's old text for an edit and put
  // it back.
  if (keyboard_ != nullptr && focused_) keyboard_->SetText(text_);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) { Assign(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Assign(std::move(value), false); }

void InputField::SetContentType(ContentType t) {
  contentType_ = t;
  // Runs the existing text through the new rule, which may shorten it and raise onValueChanged.
  SetText(text_);
}

void InputField::SetCharacterLimit(int32_t limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  SetText(text_);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  // Select, OnSelect and OnPointerClick can all arrive for one tap. A second pass would overwrite
  // originalText_ with a half-edited text and open another keyboard.
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  wasCanceled_ = false;
  originalText_ = text_;
  keyboard_ = nullptr;
  if (TouchScreenKeyboard::isSupported()) {
    const auto type = contentType_ == ContentType::IntegerNumber || contentType_ == ContentType::DecimalNumber
                          ? TouchScreenKeyboardType::NumberPad
                          : TouchScreenKeyboardType::Default;
    keyboard_ = TouchScreenKeyboard::Open(text_, type);
  }
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again returns at once and
  // onEndEdit isn't raised twice.
  focused_ = false;
  // Closes the keyboard only if it is still this field's; the pointer comparison comes first so
  // that a replaced keyboard is not touched.
  if (keyboard_ != nullptr && keyboard_ == TouchScreenKeyboard::current()) keyboard_->Close();
  keyboard_ = nullptr;
  onEndEdit.Invoke(text_);
}

void InputField::Cancel() {
  // Set before the text is restored, so listeners of both events can already tell a cancel from a
  // normal end.
  wasCanceled_ = true;
  SetText(originalText_);
  DeactivateInputField();
}

void InputField::Select() {
  Selectable::Select();
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

// Ending an edit doesn't clear the selection, so a click is what starts another edit on a field
// that is still selected.
void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  ActivateInputField();
}

// Adds at the end of the text and calls SetText once, so a chunk of several characters raises a
// single onValueChanged.
void InputField::Append(std::string_view typed) {
  std::string next = text_;
  int32_t count = static_cast<int32_t>(DecodeUtf8(next).size());
  for (char32_t c : DecodeUtf8(typed)) {
    if (characterLimit_ > 0 && count >= characterLimit_) break;
    if (!Accepts(next, c)) continue;
    next += EncodeUtf8(c);
    ++count;
  }
  SetText(std::move(next));
}

void InputField::Backspace() {
  if (text_.empty()) return;
  // Works on code points, so a character of several bytes is removed whole and the text stays
  // valid UTF-8.
  std::u32string cps = DecodeUtf8(text_);
  cps.pop_back();
  std::string next;
  for (char32_t c : cps) next += EncodeUtf8(c);
  SetText(std::move(next));
}

void InputField::OnUpdateSelected(BaseEventData&) {
  if (!focused_) return;
  if (keyboard_ != nullptr) {
    if (keyboard_ != TouchScreenKeyboard::current()) {
      DeactivateInputField();  // another field took the keyboard
      return;
    }
    switch (keyboard_->status()) {
      case TouchScreenKeyboard::Status::Canceled:
        Cancel();
        return;
      case TouchScreenKeyboard::Status::Done: {
        // Text and status may both have changed since the last update, so the final text is taken
        // before onEndEdit reports it.
        std::string typed = keyboard_->text();
        SetText(std::move(typed));
        DeactivateInputField();
        return;
      }
      case TouchScreenKeyboard::Status::LostFocus:
        DeactivateInputField();
        return;
      case TouchScreenKeyboard::Status::Visible:
        if (keyboard_->text() != text_) {
          std::string typed = keyboard_->text();
          SetText(std::move(typed));
          // Needed even though Assign updates the keyboard: if "12" becomes "12x" in an integer
          // field, the valid text is unchanged, Assign returns early and the keyboard would keep
          // the "x".
          keyboard_->SetText(text_);  // the keyboard shows what the field kept
        }
        return;
    }
    return;
  }
  if (Input::GetKeyDown(KeyCode::Escape)) {
    Cancel();
    return;
  }
  std::string chunk;
  for (char ch : Input::inputString()) {
    if (ch == '\b') {
      // Flushes what came before the backspace so that order is kept: "ab\bc" gives "ac". These
      // control characters are ASCII and can't occur inside a multi-byte UTF-8 sequence, so
      // splitting by char is sound.
      Append(chunk);
      chunk.clear();
      Backspace();
    } else if (ch == '\n' || ch == '\r') {
      Append(chunk);
      DeactivateInputField();
      return;
    } else {
      chunk.push_back(ch);
    }
  }
  Append(chunk);
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // Fields exposes text_ directly, past the validation, so the text is checked here, without
  // raising onValueChanged.
  text_ = Validate(text_);
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("text", text_);
  v.Field("contentType", contentType_);
  v.Field("characterLimit", characterLimit_);
  v.Field("textComponent", textComponent_);
  v.Field("placeholder", placeholder_);
  v.Field("onValueChanged", onValueChanged);
  v.Field("onEndEdit", onEndEdit);
}

}  // namespace engine::ui
