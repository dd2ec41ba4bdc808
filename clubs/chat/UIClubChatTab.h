/*
 * Declares the state and entry points by which one tab shares the space under its chat list
 * between typing and stickers. The base anchors and base scroller size sit beside the flags for
 * typing and the open section and the current keyboard height, so the layout methods work from
 * these shared fields, most of them without arguments. Changes of the keyboard height have a
 * handler of their own, and a resize in progress is held as a routine handle. The object also
 * keeps an event token and a list of undo callbacks that other code can add to.
 */
#pragma once
// The club page's chat tab: the club's name and members online, the chat
// list, and the input bar kept above the on-screen keyboard or above the
// sticker section that opens in its place.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "ui/widgets/UITab.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
namespace platform {
// The forward declaration is enough for a shared_ptr member; code that creates the regex or calls
// it needs the full type.
class Regex;
}
class ClubChatScroller;

class UIClubChatTab : public UITab {
 public:
  static constexpr float SCROLLER_TRANSFORM_Y_STICKERS_CLOSED = 80.0f;
  static constexpr float INPUT_TRANSFORM_Y_STICKERS_CLOSED = -400.0f;
  static constexpr float STICKER_BT_X_POS_ANDROID = -20.0f;
  // Canvas units the open sticker section takes.
  static constexpr float kStickerSectionHeight = 370.0f;
  static constexpr const char* kKeyboardHeightKey = "keyboard_height";

  engine::Ref<engine::ui::InputField> messageText;
  engine::Ref<engine::ui::Text> clubNameText, clubOnlineMembersCount;
  engine::Ref<ClubChatScroller> chatScroller;
  engine::Ref<engine::ui::RectTransform> chatScrollerRT, stickerBtRT, inputFieldRT;
  engine::Ref<engine::GameObject> stickerSectionCloseAreaGO;
  engine::Ref<engine::ui::Image> stickerBtImage;
  std::shared_ptr<engine::Sprite> stickerBtClosedIcon, stickerBtOpenIcon;
  engine::Ref<engine::ui::RectTransform> pageRect, root;
  // By default the anchors run from 0 to 1 in x with y at 0 for both.
  engine::Vector2 baseAnchorMin{0.0f, 0.0f}, baseAnchorMax{1.0f, 0.0f};
  std::shared_ptr<platform::Regex> validationRegex;
  bool isStickerSectionOpen = false;
  int32_t keyboardHeight = 0;
  bool takingInput = false;
  float bottomNotchHeight = -1.0f;
  engine::Vector2 baseChatScrollerSize{0.0f, 0.0f};
  // Empty while no resize handle is held, so test it before using the handle.
  std::optional<engine::RoutineHandle> fastResize;
  float inTime = 0.33f;

  float BottomNotchHeight();

  void OnShow() override;
  void OnHide() override;
  void OnKeyboardHeightChanged(int32_t height);
  void DisableFocusOfInputField();
  // Const, so checking a character cannot alter the tab's own fields; the result travels only in
  // the returned character.
  char32_t OnValidateInput(const std::string& text, int32_t charIndex, char32_t addedChar) const;
  void OnUserOnlineChange();

  void Signal_SendMessage();
  void Signal_OnOpenStickerSection();
  void Signal_OnStickerSectionCloseAreaClicked();
  void Signal_OnGiveFocusToInputField();

  void OpenStickerSection();
  void CloseStickerSection(bool forKeyboard);
  void RevertStickerSection();
  void UpdateInputFieldPosition();
  void ResetInputFieldPosition();
  void SetupInputFieldForDevice(bool isStickerFeatureActive);

  // Unsubscriptions run when the tab goes (the page's chat events, made by the root).
  void AddTeardown(std::function<void()> undo) { teardown_.push_back(std::move(undo)); }

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine WaitAndFillScroller();
  engine::Routine FastResize(int32_t finalHeight, bool toZero, float startHeight);
  void StopResize();
  void SetStickerButtonIcon(const std::shared_ptr<engine::Sprite>& icon);
  float CanvasScale() const;

  engine::EventToken onlineToken_ = 0;
  // AddTeardown appends, so the callbacks stay in the order they were added, and what they capture
  // must stay valid until they have run.
  std::vector<std::function<void()>> teardown_;
};
