/*
 * Runs the chat page: it sends typed messages, shows who is online and moves the input bar and
 * message list to make room for the keyboard or the sticker section. Both of these work through
 * keyboardHeight and UpdateInputFieldPosition; the keyboard sets the height at once, while
 * FastResize steps it over time. isStickerSectionOpen decides which of them owns the bar, and
 * keyboard reports are dropped while it is set. OnShow records the list's resting size and
 * subscribes to online changes, and OnHide ends the subscription and puts the layout back.
 */
#include "clubs/chat/UIClubChatTab.h"

#include <cctype>
#include <cmath>

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/chat/ClubChatScroller.h"
#include "clubs/chat/UIClubChatStickerSectionDynamic.h"
#include "clubs/pages/ClubPageTexts.h"
#include "config/ConfigurationManager.h"
#include "customization/stickers/StickersManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Regex.h"
#include "platform/Utf8.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIClubChatTab, UITab);

namespace club_chat_tab {

CorvellClubChatManager* Chat() { return CorvellClubChatManager::Instance(); }
UIDynamic::UIDynamicManager* Dynamic() { return UIDynamic::UIDynamicManager::Instance(); }

// A missing manager counts as stickers turned off.
bool StickersEnabled() {
  const StickersManager* stickers = StickersManager::Get();
  return stickers != nullptr && stickers->stickersEnabled;
}

}  // namespace club_chat_tab

using club_chat_tab::Chat;
using club_chat_tab::Dynamic;

// A negative height is corrected in the field itself, so later reads see 0 too.
float UIClubChatTab::BottomNotchHeight() {
  if (bottomNotchHeight < 0.0f) bottomNotchHeight = 0.0f;
  return bottomNotchHeight;
}

// Prefers the root's canvas, then one among the parents. The fallback of 1 keeps the result above
// zero, which UpdateInputFieldPosition needs to divide by it.
float UIClubChatTab::CanvasScale() const {
  const engine::ui::Canvas* canvas = nullptr;
  if (const UIRoot* uiRoot = UIRoot::Instance()) canvas = uiRoot->GetComponent<engine::ui::Canvas>();
  if (canvas == nullptr) canvas = GetComponentInParent<engine::ui::Canvas>();
  return canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
}

void UIClubChatTab::OnShow() {
  UITab::OnShow();
  // Must come before ResetInputFieldPosition, which writes this size back to the list; in the
  // other order the list would get the value from before this showing.
  if (engine::ui::RectTransform* list = chatScrollerRT.get()) baseChatScrollerSize = list->sizeDelta();
  ResetInputFieldPosition();
  if (engine::ui::InputField* field = messageText.get()) {
    // The field wants a yes or no, so any character other than U'\0' means accepted. The lambda
    // holds a bare this, and OnHide removes it.
    field->onValidateInput = [this](char32_t c) {
      const engine::ui::InputField* f = messageText.get();
      return OnValidateInput(f != nullptr ? f->text() : std::string(), 0, c) != U'\0';
    };
  }
  isStickerSectionOpen = false;
  if (StickersManager* stickers = StickersManager::Get()) stickers->DownloadOwnedBundles();
  StartRoutine(WaitAndFillScroller());
  const RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  const bool hasClub = clubs != nullptr && clubs->UserClub() != nullptr;
  if (clubNameText) clubNameText->SetText(hasClub ? clubs_pages::Shown(clubs->UserClub()->Name) : std::string("null"));
  if (CorvellClubChatManager* chat = Chat(); chat != nullptr && onlineToken_ == 0)
    onlineToken_ = chat->OnUserOnlineChange.Subscribe([this] { OnUserOnlineChange(); });
  // The event reports only later changes, so the present count and online marks are written by
  // hand once.
  if (clubOnlineMembersCount && Chat() != nullptr) clubOnlineMembersCount->SetText(Chat()->GetOnlineUsersString());
  if (ClubChatScroller* scroller = chatScroller.get()) scroller->UpdateAnyOnlineStatus(false);
  const ConfigurationManager* config = ConfigurationManager::Instance();
  validationRegex = config != nullptr ? config->GetGeneralRegex("regexNameFriendSearch", "") : nullptr;
  SetupInputFieldForDevice(club_chat_tab::StickersEnabled());
  if (stickerBtImage && stickerBtImage->sprite() != stickerBtClosedIcon) SetStickerButtonIcon(stickerBtClosedIcon);
}

// The wait lets the rest of OnShow finish before the scroller starts to fill.
engine::Routine UIClubChatTab::WaitAndFillScroller() {
  co_await engine::EndOfFrame{};
  if (ClubChatScroller* scroller = chatScroller.get()) scroller->OnShow();
}

// With stickers on, the button is pinned to the middle of the left edge and keeps its own y. With
// them off it is hidden and the bar's left offset drops to 0, so the bar takes over the button's
// room.
void UIClubChatTab::SetupInputFieldForDevice(bool enabled) {
  if (enabled) {
    if (engine::ui::RectTransform* bt = stickerBtRT.get()) {
      bt->gameObject()->SetActive(true);
      bt->SetAnchors(engine::Vector2{0.0f, 0.5f}, engine::Vector2{0.0f, 0.5f});
      bt->SetAnchoredPosition(engine::Vector2{STICKER_BT_X_POS_ANDROID, bt->anchoredPosition().y});
    }
    return;
  }
  if (engine::ui::RectTransform* bt = stickerBtRT.get()) bt->gameObject()->SetActive(false);
  if (engine::ui::RectTransform* bar = inputFieldRT.get()) bar->SetOffsetMin(engine::Vector2{0.0f, bar->offsetMin().y});
}

// The pattern sees one character at a time, never the text around it, so it can only describe
// allowed characters. Without a pattern every character passes; a pattern that fails while
// matching rejects the character.
char32_t UIClubChatTab::OnValidateInput(const std::string& /*text*/, int32_t /*charIndex*/, char32_t addedChar) const {
  if (validationRegex == nullptr) return addedChar;
  std::string one;
  platform::Utf8::AppendCodePoint(one, addedChar);
  try {
    return validationRegex->IsMatch(one) ? addedChar : U'\0';
  } catch (const platform::RegexError& e) {
    engine::Debug::LogWarning(std::string("club chat: the character pattern failed: ") + e.what());
    return U'\0';
  }
}

void UIClubChatTab::Signal_SendMessage() {
  engine::ui::InputField* field = messageText.get();
  if (field == nullptr) return;
  const std::string typed = field->text();
  bool blank = true;
  // The cast is needed because isspace is undefined for negative values, which the bytes of
  // non-ASCII text can have where char is signed. An empty text stays blank and returns below like
  // one of spaces only.
  for (const char c : typed) blank = blank && std::isspace(static_cast<unsigned char>(c)) != 0;
  if (blank) return;
  if (CorvellClubChatManager* chat = Chat()) chat->TrySendMessage(typed);
  field->SetText("");
}

// Puts the bar and the list back to rest but leaves keyboardHeight alone, so the next
// UpdateInputFieldPosition can raise them again.
void UIClubChatTab::ResetInputFieldPosition() {
  if (engine::ui::RectTransform* bar = inputFieldRT.get()) {
    bar->SetAnchors(baseAnchorMin, baseAnchorMax);
    bar->SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
  }
  if (engine::ui::RectTransform* list = chatScrollerRT.get()) list->SetSizeDelta(baseChatScrollerSize);
}

void UIClubChatTab::UpdateInputFieldPosition() {
  const float h = static_cast<float>(keyboardHeight);
  // Turns screen pixels into canvas units and takes off the notch: a height of 900 at scale 1.5
  // with a notch of 40 gives 560. A keyboard no taller than the notch gives 0 or less and counts
  // as closed.
  const float k = h / CanvasScale() - BottomNotchHeight();
  if (h < 1.0f || k <= 0.0f) {
    ResetInputFieldPosition();
  } else {
    const float P = pageRect ? pageRect->size().y : 0.0f;
    const float R = root ? root->size().y : 0.0f;
    // The more negative height wins, so the list never gets taller than at rest. With k at 560, a
    // resting value of -150 becomes -560, while one of -600 stays.
    if (engine::ui::RectTransform* list = chatScrollerRT.get())
      list->SetSizeDelta(engine::Vector2{baseChatScrollerSize.x, std::min(baseChatScrollerSize.y, -k)});
    if (engine::ui::RectTransform* bar = inputFieldRT.get(); bar != nullptr && P > 0.0f) {
      // The anchor is a fraction of the page's height, after taking off what the page has beyond
      // root. With k 560, P 1600 and R 1500 it is (560 - 100) / 1600 = 0.2875. The check on P
      // above prevents a division by zero.
      const float y = (k - (P - R)) / P;
      bar->SetAnchors(engine::Vector2{baseAnchorMin.x, y}, engine::Vector2{baseAnchorMax.x, y});
    }
  }
  if (engine::ui::RectTransform* bar = inputFieldRT.get()) bar->SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
  // Runs at every step of a resize too, so the newest messages stay in view as the list shrinks.
  if (ClubChatScroller* scroller = chatScroller.get()) scroller->ScrollToBottom();
}

void UIClubChatTab::StopResize() {
  // The handle is optional, and resetting it afterwards keeps a later call from stopping the same
  // routine again.
  if (fastResize) StopRoutine(*fastResize);
  fastResize.reset();
}

void UIClubChatTab::OnKeyboardHeightChanged(int32_t height) {
  // The open sticker section holds the bar.
  if (isStickerSectionOpen) return;
  // A resize still running would overwrite the new height on its next frame.
  StopResize();
  keyboardHeight = height;
  // Only real heights are stored, so closing the keyboard doesn't replace the last one with 0.
  if (height > 0) engine::PlayerPrefs::SetInt(kKeyboardHeightKey, height);
  UpdateInputFieldPosition();
}

// When opening, it runs from startHeight to finalHeight: from 300 to 900 with an inTime of 0.2,
// the height at 0.05 seconds is 450. With toZero the two ends are swapped and the result is 0
// whatever they are.
engine::Routine UIClubChatTab::FastResize(int32_t finalHeight, bool toZero, float startHeight) {
  const float a = toZero ? static_cast<float>(finalHeight) : startHeight;
  const float b = toZero ? startHeight : static_cast<float>(finalHeight);
  float t = 0.0f;
  // The <= gives at least one pass even when inTime is 0, and the ratio is then taken as 1 instead
  // of dividing.
  while (t <= inTime) {
    keyboardHeight = static_cast<int32_t>(engine::Mathf::Lerp(a, b, inTime > 0.0f ? t / inTime : 1.0f));
    UpdateInputFieldPosition();
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  // The last step can stop short of the end, so the exact height is set once more.
  keyboardHeight = toZero ? 0 : finalHeight;
  UpdateInputFieldPosition();
  // The routine clears its own handle, so StopResize doesn't act on one that has ended.
  fastResize.reset();
}

void UIClubChatTab::OpenStickerSection() {
  // Set before anything else, so that a keyboard closing while the section opens can't pull the
  // bar down: OnKeyboardHeightChanged returns at once.
  isStickerSectionOpen = true;
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  UIClubChatStickerSectionDynamic* section = dynamic != nullptr ? dynamic->GetElement<UIClubChatStickerSectionDynamic>() : nullptr;
  // The manager hides a panel by its canvas and leaves its object on: only
  // its own shown state tells whether the section is still up.
  if (dynamic != nullptr &&
      (section == nullptr || !section->IsShown() || !dynamic->IsElementActive<UIClubChatStickerSectionDynamic>()))
    section = dynamic->Show<UIClubChatStickerSectionDynamic>();
  if (section != nullptr && !section->isInitialised) section->Initialize();
  StopResize();
  // The height is multiplied by the canvas scale because UpdateInputFieldPosition divides by it
  // again. Starting from the current keyboardHeight lets the bar move on from where it stands, for
  // instance from the top of an open keyboard.
  if (gameObject()->activeInHierarchy())
    fastResize = StartRoutine(FastResize(static_cast<int32_t>(CanvasScale() * kStickerSectionHeight), false,
                                         static_cast<float>(keyboardHeight)));
  SetStickerButtonIcon(stickerBtOpenIcon);
  if (stickerSectionCloseAreaGO) stickerSectionCloseAreaGO->SetActive(true);
}

void UIClubChatTab::CloseStickerSection(bool forKeyboard) {
  if (stickerSectionCloseAreaGO) stickerSectionCloseAreaGO->SetActive(false);
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->Hide<UIClubChatStickerSectionDynamic>(true);
  StopResize();
  // With forKeyboard the bar stays where it is, for the keyboard's own report to move. Otherwise a
  // routine lowers it, and a keyboard report that comes meanwhile stops that routine and takes
  // over.
  if (!forKeyboard && gameObject()->activeInHierarchy()) fastResize = StartRoutine(FastResize(0, true, 0.0f));
  SetStickerButtonIcon(stickerBtClosedIcon);
  // From here on keyboard reports move the bar again.
  isStickerSectionOpen = false;
}

// Puts the section away without a resize routine, for a page that is being hidden. The list and
// bar get their closed offsets even if the section wasn't open.
void UIClubChatTab::RevertStickerSection() {
  if (stickerSectionCloseAreaGO) stickerSectionCloseAreaGO->SetActive(false);
  if (isStickerSectionOpen) {
    // Through the manager, which takes it off its stack and puts it away.
    if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->Hide<UIClubChatStickerSectionDynamic>(true);
    isStickerSectionOpen = false;
  }
  if (engine::ui::RectTransform* list = chatScrollerRT.get())
    list->SetOffsetMin(engine::Vector2{list->offsetMin().x, SCROLLER_TRANSFORM_Y_STICKERS_CLOSED});
  if (engine::ui::RectTransform* bar = inputFieldRT.get())
    bar->SetAnchoredPosition(engine::Vector2{bar->anchoredPosition().x, INPUT_TRANSFORM_Y_STICKERS_CLOSED});
}

void UIClubChatTab::SetStickerButtonIcon(const std::shared_ptr<engine::Sprite>& icon) {
  if (engine::ui::Image* image = stickerBtImage.get()) image->SetSprite(icon);
}

void UIClubChatTab::Signal_OnOpenStickerSection() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  takingInput = false;
  if (isStickerSectionOpen) {
    CloseStickerSection(false);
    // Closing with the button hands the focus back to the text field, so the button switches
    // between stickers and typing.
    if (engine::ui::InputField* field = messageText.get()) field->Select();
  } else {
    OpenStickerSection();
  }
}

void UIClubChatTab::Signal_OnStickerSectionCloseAreaClicked() {
  if (!clubs_pages::InputAccepted()) return;
  // Unlike the sticker button, this closes the section without selecting the text field.
  if (isStickerSectionOpen) CloseStickerSection(false);
}

void UIClubChatTab::Signal_OnGiveFocusToInputField() {
  if (!clubs_pages::InputAccepted()) return;
  // Closed before the field is selected, because a keyboard height reported while the section is
  // open would be ignored.
  if (club_chat_tab::StickersEnabled() && isStickerSectionOpen) CloseStickerSection(false);
  if (engine::ui::InputField* field = messageText.get()) field->Select();
}

void UIClubChatTab::DisableFocusOfInputField() {
  if (engine::ui::InputField* field = messageText.get(); field != nullptr && field->isFocused()) field->DeactivateInputField();
}

void UIClubChatTab::OnUserOnlineChange() {
  if (clubOnlineMembersCount && Chat() != nullptr) clubOnlineMembersCount->SetText(Chat()->GetOnlineUsersString());
  if (ClubChatScroller* scroller = chatScroller.get()) scroller->UpdateAnyOnlineStatus(true);
}

void UIClubChatTab::OnHide() {
  if (StickersManager* stickers = StickersManager::Get()) stickers->UnloadAllBundle();
  takingInput = false;
  // Stops a running resize and resets the bar as if the keyboard had closed. With the section open
  // it returns at once, and the layout is left to RevertStickerSection below.
  OnKeyboardHeightChanged(0);
  if (ClubChatScroller* scroller = chatScroller.get()) scroller->OnHide();
  if (CorvellClubChatManager* chat = Chat(); chat != nullptr && onlineToken_ != 0) chat->OnUserOnlineChange.Unsubscribe(onlineToken_);
  onlineToken_ = 0;
  if (engine::ui::InputField* field = messageText.get()) field->onValidateInput = nullptr;
  if (StickersManager::Get() != nullptr && club_chat_tab::StickersEnabled()) RevertStickerSection();
  UITab::OnHide();
}

void UIClubChatTab::OnDestroy() {
  // Repeats the step from OnHide for a tab destroyed while still shown, whose callback would
  // otherwise reach a dead object. After OnHide the token is 0 and nothing happens.
  if (CorvellClubChatManager* chat = Chat(); chat != nullptr && onlineToken_ != 0) chat->OnUserOnlineChange.Unsubscribe(onlineToken_);
  onlineToken_ = 0;
  // The stored steps run in the order they were added, before the base class is torn down, and the
  // list is cleared so that they run once.
  for (const std::function<void()>& undo : teardown_) undo();
  teardown_.clear();
  UITab::OnDestroy();
}

// Values that live only while the page runs, such as keyboardHeight and isStickerSectionOpen,
// aren't handed to the visitor.
void UIClubChatTab::Fields(engine::FieldVisitor& v) {
  UITab::Fields(v);
  v.Field("messageText", messageText);
  v.Field("clubNameText", clubNameText);
  v.Field("clubOnlineMembersCount", clubOnlineMembersCount);
  v.Field("chatScroller", chatScroller);
  v.Field("chatScrollerRT", chatScrollerRT);
  v.Field("stickerBtRT", stickerBtRT);
  v.Field("inputFieldRT", inputFieldRT);
  v.Field("stickerSectionCloseAreaGO", stickerSectionCloseAreaGO);
  v.Field("stickerBtImage", stickerBtImage);
  v.Field("stickerBtClosedIcon", stickerBtClosedIcon);
  v.Field("stickerBtOpenIcon", stickerBtOpenIcon);
  v.Field("pageRect", pageRect);
  v.Field("root", root);
  v.Field("baseAnchorMin", baseAnchorMin);
  v.Field("baseAnchorMax", baseAnchorMax);
  v.Field("bottomNotchHeight", bottomNotchHeight);
  v.Field("inTime", inTime);
}

// The table is built at the first call and shared by all instances. It adds these handlers to
// those of UITab, and OnKeyboardHeightChanged is among them, so the keyboard's height can also
// arrive as a message by name.
const engine::MessageTable& UIClubChatTab::Messages() const {
  static const engine::MessageTable table(
      UITab::Messages(),
      {engine::Message("Signal_SendMessage", &UIClubChatTab::Signal_SendMessage),
       engine::Message("Signal_OnOpenStickerSection", &UIClubChatTab::Signal_OnOpenStickerSection),
       engine::Message("Signal_OnStickerSectionCloseAreaClicked", &UIClubChatTab::Signal_OnStickerSectionCloseAreaClicked),
       engine::Message("Signal_OnGiveFocusToInputField", &UIClubChatTab::Signal_OnGiveFocusToInputField),
       engine::Message("OnKeyboardHeightChanged", &UIClubChatTab::OnKeyboardHeightChanged)});
  return table;
}
