#pragma once
// What the special event's popups and pages do alike: their texts and the art's
// colours, the end line, the level lock of the enter button, the entry itself and
// the legacy popup animator's entrance and exit.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

class ActiveEventState;
class CountdownShower;
class LocalizedText;
class ProductData;
class SpecialEventCupSO;
class SpecialEventDataSO;
class SpecialEventDescription;
class SpecialEventsManager;
namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace event_view {

void Sound(const char* name);
// Switched only when it differs, so nothing is re-enabled for nothing.
void Show(engine::GameObject* go, bool shown);
void Localize(LocalizedText* text, const char* key);
engine::GameObject* ParentOf(LocalizedText* text);
void SetOutline(LocalizedText* text, const engine::Color& color);

// The event the pages show; none without the manager.
std::shared_ptr<ActiveEventState> ShownEvent();
// Takes up the shown event in `current`; a different one than before drops the art and the look
// set for the last (`lookSet`). Its description, or null when there is none to show.
const SpecialEventDescription* TakeUpShownEvent(std::shared_ptr<ActiveEventState>& current,
                                                std::shared_ptr<SpecialEventDataSO>& so, bool& lookSet);
// The art already in memory; nothing is loaded for the asker.
void ArtInMemory(SpecialEventsManager& events, int32_t eventId, std::shared_ptr<SpecialEventDataSO>& so,
                 std::shared_ptr<SpecialEventCupSO>& soCup);

// The event's name, description and custom label, the label shown only when the event has one.
void ShowEventTexts(const SpecialEventDescription& description, LocalizedText* name, LocalizedText* desc,
                    LocalizedText* customLabel);
void ShowLevelRequired(LocalizedText* label, LocalizedText* value, int32_t level);
// The last chance without a countdown, else the countdown to the interface's end.
void ShowEndLine(const ActiveEventState& event, LocalizedText* endLabel, CountdownShower* timer);
// The art's logo, its first text colour on `texts`, its outline on `outlined`, its second on the timer.
void PaintArt(const SpecialEventDataSO& so, engine::ui::Image* logo, std::initializer_list<LocalizedText*> texts,
              std::initializer_list<LocalizedText*> outlined, CountdownShower* timer);
// The art's interface effect, made once under `placeholder`; null while there is none.
engine::GameObject* MakeEventEffect(engine::Ref<engine::GameObject>& effect, const SpecialEventDataSO* so,
                                    engine::GameObject* placeholder);

// The enter button of a player below the event's level: off and half seen, the padlock shown with
// its animator on, and the level asked for. Returns the padlock's animator (null when unlocked).
struct EntryLock {
  engine::ui::Button* enterBtn = nullptr;
  engine::ui::Button* lockedButton = nullptr;
  engine::ui::CanvasGroup* enterBtnCanvas = nullptr;
  engine::GameObject* requiresPanel = nullptr;
  LocalizedText* requiresLabel = nullptr;
  LocalizedText* requiresValue = nullptr;
};
engine::Animator* ShowEntryLock(const EntryLock& lock, bool locked, int32_t level);
int32_t LockedFeedbackId();
// The padlock's shake, not started again while it plays.
void ShakePadlock(engine::Animator* padlock);

std::shared_ptr<ProductData> TicketProduct(const SpecialEventDescription& description);
// Enters with the free ticket or an owned one (request 145, inputs off until the answer or its
// deadline); without either, starts the ticket's purchase. True when the entry was sent.
bool EnterEvent(const ActiveEventState& event);

// The legacy popup animator: the entrance from its resting state with the panel sound, and the exit.
void PlayPopupEntrance(engine::Animator* anim);
void StartPopupExit(engine::Animator* anim);

// A page's one listener to a VIP pass bought, kept until let go.
class VipPassListener {
 public:
  // Once; nothing without the events' manager.
  void Listen(std::function<void()> bought);
  void Release();

 private:
  engine::EventToken token_ = 0;
  bool listening_ = false;
};

}  // namespace event_view
