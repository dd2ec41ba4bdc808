// The customise page's shirt name and number: stored as the player types,
// sent when an edit ends, and the 3D character turning to write while the
// on-screen keyboard is open.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/character/ObjPresenterManager.h"
#include "customization/page/UICustomizePage.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/UI3DManager.h"

namespace {

using Applier = rerora::PlayerCustomizationDataManager;
using engine::ui::InputField;
using engine::ui::TouchScreenKeyboard;

// Empty, or a whole 32-bit signed number.
bool IsNumberText(const std::string& text) {
  // An empty text passes because the player may clear the number.
  if (text.empty()) return true;
  // strtoll sets errno on overflow but never clears it, so a value left by an earlier call would
  // make a good number fail the test below.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // The end pointer must reach the end of the text. For "12a" it stops at the "a", and for "-"
  // nothing is converted and it stays at the start, so both fail. "2147483648" parses but lies one
  // above INT32_MAX and fails on the range. errno catches only what overflows long long.
  return errno == 0 && end == text.c_str() + text.size() && value >= INT32_MIN && value <= INT32_MAX;
}

// Once a first visible character exists, the search for the last one must succeed too, so the
// length cannot go wrong. "  Al B " gives first 2 and last 5, so four characters: "Al B". A text
// of blanks only becomes empty.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char gives for bytes above 127 where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

void Click() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
}


void Tint(engine::ui::Image* background, const engine::Color& color) {
  if (background != nullptr) background->SetColor(color);
}

}  // namespace

// Gives -1 when there is no data manager. ReadWritings takes any negative slot as nothing to read.
// The answer follows selectedCharacter, so that must be set before the texts are loaded.
int32_t UICustomizePage::TextSlot() const {
  Applier* applier = Applier::Get();
  return applier != nullptr ? applier->GetBestFitActiveSlotForCharacter(selectedCharacter) : -1;
}

// Drops the field's editing state without a second end of the edit.
void UICustomizePage::Release(InputField* field) {
  if (field == nullptr) return;
  // The flag is up only during these calls, so an end of edit raised from inside them can be told
  // from one the player made. The object goes off and then on again, so it is left active whatever
  // it was before.
  releasingField_ = true;
  field->DeactivateInputField();
  field->gameObject()->SetActive(false);
  field->gameObject()->SetActive(true);
  releasingField_ = false;
}

bool UICustomizePage::Editing() const { return isEditingName || isEditingNumber; }

// Both texts are cleared first, so a character without a slot shows empty fields and not the texts
// of the one before. In the calls to the manager, 0 is the name and 1 the number.
void UICustomizePage::ReadWritings() {
  startPlayerName.clear();
  startPlayerNumber.clear();
  const Applier* applier = Applier::Get();
  const int32_t slot = TextSlot();
  if (applier != nullptr && slot >= 0) {
    startPlayerName = applier->GetWriting(slot, 0);
    startPlayerNumber = applier->GetWriting(slot, 1);
  }
}

void UICustomizePage::SetupWritings() {
  isEditingName = isEditingNumber = false;
  ReadWritings();
  // Taken as already stored, so that loading them is no edit.
  prevPlayerNameText = playerNameText = startPlayerName;
  prevPlayerNumberText = playerNumberText = startPlayerNumber;
  if (InputField* number = ifPlayerNumberText.get()) number->SetTextWithoutNotify(startPlayerNumber);
  if (InputField* name = tfPlayerNameText.get()) name->SetTextWithoutNotify(startPlayerName);
  // The name's background gives the resting colour for both fields: the end of a number edit puts
  // this same colour back.
  if (engine::ui::Image* bg = playerNameTextBg.get()) playerNameTextBgColor = bg->color();
  // Must be set before the routine starts, since its loop tests this flag first and would end at
  // once.
  handleWritingStateRoutineActive = true;
  handleWritingStateRoutineIsWritingOpen = false;
  StartWritingStateRoutine();
}

// One at a time: a show again after a pause finds it running.
void UICustomizePage::StartWritingStateRoutine() {
  if (writingRoutine_.valid() && engine::IsRoutineRunning(writingRoutine_)) return;
  writingRoutine_ = StartRoutine(HandleWritingStateRoutine());
}

// Loads both texts as SetupWritings does, but leaves the editing flags, the resting colour and the
// running routine alone. With the prev texts equal to the fields, the next UpdateWritings finds
// nothing to store.
void UICustomizePage::SwitchWritings() {
  ReadWritings();
  prevPlayerNameText = playerNameText = startPlayerName;
  prevPlayerNumberText = playerNumberText = startPlayerNumber;
  if (InputField* number = ifPlayerNumberText.get()) number->SetTextWithoutNotify(startPlayerNumber);
  if (InputField* name = tfPlayerNameText.get()) name->SetTextWithoutNotify(startPlayerName);
}

// Finds edits by comparing each field with the last text accepted from it, then writes and reads
// back. If "Ana#" were typed and "Ana" came back, the field and both member texts would become
// "Ana", and the next call would see no change. Without a manager the prev texts stay as they are,
// so the difference is still found later.
void UICustomizePage::UpdateWritings() {
  Applier* applier = Applier::Get();
  if (applier == nullptr) return;
  const int32_t slot = TextSlot();
  if (InputField* name = tfPlayerNameText.get(); name != nullptr && name->text() != prevPlayerNameText) {
    playerNameText = name->text();
    applier->Write(slot, 0, playerNameText, true);
    // What the shirt cannot show (or a slot that takes nothing) goes from the field at once.
    const std::string stored = applier->GetWriting(slot, 0);
    if (stored != playerNameText) {
      playerNameText = stored;
      name->SetTextWithoutNotify(stored);
    }
    prevPlayerNameText = playerNameText;
  }
  if (InputField* number = ifPlayerNumberText.get(); number != nullptr && number->text() != prevPlayerNumberText) {
    playerNumberText = number->text();
    // The check comes before the write, so from here only an empty text or a 32-bit number reaches
    // the manager.
    if (IsNumberText(playerNumberText)) {
      applier->Write(slot, 1, playerNumberText, true);
      // Both sides are compared in lower case, so a stored text that differs only in case does not
      // replace what the player typed.
      const std::string stored = Lower(applier->GetWriting(slot, 1));
      if (stored != Lower(playerNumberText)) {
        playerNumberText = stored;
        number->SetTextWithoutNotify(stored);
      }
      prevPlayerNumberText = playerNumberText;
    } else {
      // A lone "-" or more digits than fit: back to the last number in the same frame.
      playerNumberText = prevPlayerNumberText;
      number->SetTextWithoutNotify(prevPlayerNumberText);
    }
  }
}

// A second call during the same edit must do nothing, or startPlayerName would take the half-typed
// text and a cancel could no longer bring back the old name.
void UICustomizePage::OnStartEditName() {
  if (isEditingName) return;
  Click();
  startPlayerName = prevPlayerNameText = playerNameText;
  InputField* field = tfPlayerNameText.get();
  // The end marks of an earlier edit are cleared only when no keyboard is open. CheckKeyboardState
  // passes over the name while either mark is set.
  if (!KeyboardOpen()) {
    writingNameCanceled = writingNameDone = false;
  }
  handleWritingStateRoutineIsWritingOpen = true;
  isEditingName = true;
  if (field != nullptr) {
    field->Select();
    field->ActivateInputField();
    // The keyboard is asked for after the activation and kept only if the field has one, so a null
    // never replaces the keyboard already known.
    if (field->touchScreenKeyboard() != nullptr) keyboard = field->touchScreenKeyboard();
  }
  Tint(playerNameTextBg.get(), textFieldSelectedColor);
}

// Takes the same steps as OnStartEditName on the number's own state. The keyboard and
// handleWritingStateRoutineIsWritingOpen are shared by both fields, which is why callers end the
// other edit first.
void UICustomizePage::OnStartEditNumber() {
  if (isEditingNumber) return;
  Click();
  startPlayerNumber = prevPlayerNumberText = playerNumberText;
  InputField* field = ifPlayerNumberText.get();
  if (!KeyboardOpen()) {
    writingNumberCanceled = writingNumberDone = false;
  }
  handleWritingStateRoutineIsWritingOpen = true;
  isEditingNumber = true;
  if (field != nullptr) {
    field->Select();
    field->ActivateInputField();
    if (field->touchScreenKeyboard() != nullptr) keyboard = field->touchScreenKeyboard();
  }
  Tint(playerNumberTextBg.get(), textFieldSelectedColor);
}

// Every write filters: a name typed with marks the shirt cannot show is stored as shown.
void UICustomizePage::OnEndEditName(const std::string& text) {
  InputField* field = tfPlayerNameText.get();
  // Read before Release deactivates the field, so that the answer belongs to the edit now ending.
  const bool canceled = field != nullptr && field->wasCanceled();
  isEditingName = false;
  Release(field);
  Applier* applier = Applier::Get();
  const int32_t slot = TextSlot();
  // When CheckKeyboardState saw the cancel, it has already put the start name back and passes it
  // in as the text, so the plain path stores it. Only a cancel known to the field alone takes the
  // other branch.
  if (!canceled || writingNameCanceled) {
    writingNameCanceled = writingNameDone = false;
    playerNameText = Trimmed(text);
    if (applier != nullptr) {
      applier->Write(slot, 0, playerNameText, true);
      playerNameText = applier->GetWriting(slot, 0);
    }
  } else {
    playerNameText = startPlayerName;
    // Keystrokes were already written by UpdateWritings, so a cancel has to write the start name
    // over them and not just reset the field.
    if (applier != nullptr) applier->Write(slot, 0, startPlayerName, true);
    writingNameCanceled = writingNameDone = false;
  }
  prevPlayerNameText = playerNameText;
  if (field != nullptr) field->SetTextWithoutNotify(playerNameText);
  // Comes after the last write on either path, so the text sent is the one the edit ended with.
  if (applier != nullptr) applier->SynchServer();
  handleWritingStateRoutineIsWritingOpen = false;
  Tint(playerNameTextBg.get(), playerNameTextBgColor);
}

// The text argument is ignored: the number is taken from the field and from what UpdateWritings
// accepted. A cancel writes the start number back. Otherwise, a field that differs from the last
// accepted text goes through UpdateWritings, with its range check, before the server is told.
void UICustomizePage::OnEndEditNumber(const std::string& /*text*/) {
  InputField* field = ifPlayerNumberText.get();
  const bool canceled = field != nullptr && field->wasCanceled();
  isEditingNumber = false;
  Release(field);
  Applier* applier = Applier::Get();
  if (canceled && !writingNumberCanceled) {
    playerNumberText = prevPlayerNumberText = startPlayerNumber;
    if (field != nullptr) field->SetTextWithoutNotify(startPlayerNumber);
    if (applier != nullptr) applier->Write(TextSlot(), 1, startPlayerNumber, true);
    writingNumberCanceled = true;
    writingNumberDone = false;
  } else if (field != nullptr && field->text() != prevPlayerNumberText) {
    // The last keystroke came with the end of the edit: it is checked like every other.
    UpdateWritings();
  }
  // A confirmed number was stored while typing.
  if (applier != nullptr) applier->SynchServer();
  handleWritingStateRoutineIsWritingOpen = false;
  Tint(playerNumberTextBg.get(), playerNameTextBgColor);
}

// The pointer is compared with the current keyboard before it is used, so one that has been
// replaced is never followed.
bool UICustomizePage::KeyboardOpen() const {
  return keyboard != nullptr && keyboard == TouchScreenKeyboard::current() && keyboard->active();
}

// Turns the keyboard's own Done or Canceled into the end of the running edit. A keyboard that is
// no longer the current one is forgotten first. The editing flag and the two end marks let each
// edit end here only once.
void UICustomizePage::CheckKeyboardState() {
  if (keyboard != nullptr && keyboard != TouchScreenKeyboard::current()) keyboard = nullptr;
  if (keyboard == nullptr) return;
  const auto status = keyboard->status();
  Applier* applier = Applier::Get();
  if (isEditingName && !writingNameDone && !writingNameCanceled) {
    if (status == TouchScreenKeyboard::Status::Done) {
      // Done keeps the last text UpdateWritings accepted, and the field is set to it before the
      // edit ends.
      if (InputField* field = tfPlayerNameText.get()) field->SetTextWithoutNotify(prevPlayerNameText);
      playerNameText = prevPlayerNameText;
      writingNameDone = true;
      OnEndEditName(prevPlayerNameText);
    } else if (status == TouchScreenKeyboard::Status::Canceled) {
      prevPlayerNameText = playerNameText = startPlayerName;
      if (InputField* field = tfPlayerNameText.get()) field->SetTextWithoutNotify(startPlayerName);
      if (applier != nullptr) applier->Write(TextSlot(), 0, startPlayerName, true);
      // Set before OnEndEditName, which would otherwise take a canceled field for a new cancel and
      // restore the name a second time.
      writingNameCanceled = true;
      writingNameDone = false;
      OnEndEditName(startPlayerName);
    }
  }
  if (isEditingNumber && !writingNumberDone && !writingNumberCanceled) {
    if (status == TouchScreenKeyboard::Status::Done) {
      // With the field equal to the prev text, OnEndEditNumber finds no late keystroke and goes
      // straight to the server.
      if (InputField* field = ifPlayerNumberText.get()) field->SetTextWithoutNotify(prevPlayerNumberText);
      playerNumberText = prevPlayerNumberText;
      writingNumberDone = true;
      OnEndEditNumber(prevPlayerNumberText);
    } else if (status == TouchScreenKeyboard::Status::Canceled) {
      prevPlayerNumberText = playerNumberText = startPlayerNumber;
      if (InputField* field = ifPlayerNumberText.get()) field->SetTextWithoutNotify(startPlayerNumber);
      if (applier != nullptr) applier->Write(TextSlot(), 1, startPlayerNumber, true);
      writingNumberCanceled = true;
      writingNumberDone = false;
      OnEndEditNumber(startPlayerNumber);
    }
  }
}

// Brings the editing flags in line with the field that really has the focus. When neither has it,
// an edit ends only once the screen is touched; without a touch it goes on.
void UICustomizePage::HandleWritingState() {
  InputField* name = tfPlayerNameText.get();
  InputField* number = ifPlayerNumberText.get();
  if (name != nullptr && name->isFocused()) {
    if (!isEditingName) {
      // The old edit ends before the new one starts. The other way round, its end would clear the
      // shared open flag and the new edit would count as closed.
      if (isEditingNumber) OnEndEditNumber(number != nullptr ? number->text() : std::string());
      OnStartEditName();
    }
  } else if (number != nullptr && number->isFocused()) {
    if (!isEditingNumber) {
      if (isEditingName) OnEndEditName(name != nullptr ? name->text() : std::string());
      OnStartEditNumber();
    }
  } else if (engine::Input::touchCount() > 0) {
    if (isEditingName) OnEndEditName(name != nullptr ? name->text() : std::string());
    if (isEditingNumber) OnEndEditNumber(number != nullptr ? number->text() : std::string());
  }
}

// Cleans the field but stores nothing and leaves prevPlayerNameText alone, so the next
// UpdateWritings still sees the change and writes the cleaned text. Setting it without notify
// keeps this from setting off another change.
void UICustomizePage::OnEditingName() {
  InputField* field = tfPlayerNameText.get();
  if (field == nullptr) return;
  std::string text = field->text();
  if (const auto* catalogue = CharacterCustomizationManager::Get()) text = catalogue->FilterStringForWriting(0, text);
  playerNameText = Trimmed(text);
  field->SetTextWithoutNotify(playerNameText);
}

void UICustomizePage::FocusOnName() {
  if (isEditingNumber) OnEndEditNumber(ifPlayerNumberText ? ifPlayerNumberText->text() : std::string());
  OnStartEditName();
}

void UICustomizePage::FocusOnNumber() {
  if (isEditingName) OnEndEditName(tfPlayerNameText ? tfPlayerNameText->text() : std::string());
  OnStartEditNumber();
}

// Follows the keyboard every tenth of a second: open, the character turns to
// write; seen closed at two looks in a row (a short gap while the player
// moves between the fields is no close), it turns back.
engine::Routine UICustomizePage::HandleWritingStateRoutine() {
  // True means the next look that finds the keyboard closed is the first one, which only starts
  // the wait.
  bool firstChange = true;
  while (handleWritingStateRoutineActive) {
    co_await engine::WaitForSeconds{0.1f};
    // Tested again because the flag may have been cleared during the wait, and nothing should be
    // animated after that.
    if (!handleWritingStateRoutineActive) break;
    const TouchScreenKeyboard* shown = TouchScreenKeyboard::current();
    if (shown == nullptr) continue;
    engine::Animator* animator = anim.get();
    const bool writing = animator != nullptr && animator->GetBool("writing");
    const bool open = TouchScreenKeyboard::visible();
    if (!writing && open) {
      // The character turns to write: no swipe turns it meanwhile.
      if (auto* presenter = Rerora::ObjPresenterManager::Instance()) presenter->gameObject()->SetActive(false);
      if (UI3DManagerBase* scene = UI3DManager::Get()) scene->PlayAnimation("start_writing", true);
      if (animator != nullptr) animator->SetBool("writing", true);
      firstChange = true;
    } else if (writing && !open) {
      if (firstChange) {
        firstChange = false;
        // The next look comes 0.3 s later: 0.2 s here and 0.1 s at the top of the loop. A keyboard
        // open again by then leads to the last branch, which sets firstChange anew.
        co_await engine::WaitForSeconds{0.2f};
        continue;
      }
      handleWritingStateRoutineIsWritingOpen = false;
      co_await engine::NextFrame{};
      co_await engine::NextFrame{};
      if (auto* events = engine::ui::EventSystem::current()) events->SetSelectedGameObject(nullptr);
      if (UI3DManagerBase* scene = UI3DManager::Get()) scene->PlayAnimation("end_writing", true);
      if (animator != nullptr) animator->SetBool("writing", false);
    } else {
      firstChange = true;
    }
  }
}
