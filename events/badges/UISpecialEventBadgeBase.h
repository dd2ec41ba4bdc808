#pragma once
// The main page's badge of the special event of the moment: logo and colours
// once the event's art is in memory, the event's state line with its
// countdown, the VIP tag and the ticket count; a tap leads into the event,
// and it opens the event by itself once when the player has not entered yet.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "events/art/RAMData.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class ActiveEventState;
class VisibleEventState;
class CountdownShower;
class LocalizedText;
class SpecialEventDataSO;
class SpecialEventCupSO;
class SpecialEventExtraDataSO;
class SpecialEventsManager;

class UISpecialEventBadgeBase : public engine::MonoBehaviour, public ISpecialEventStateListener {
 public:
  // The main page's side badge is ready to come in; bound by the main page.
  struct Hooks {
    FK_HOOKS_OF("UISpecialEventBadgeBase::Hooks", Quillon::Core::Area::kEvents);
    FK_HOOK(setBadgeReady, void());
    // The main page's leaderboard flow runs: an automatic tap waits.
    FK_HOOK(leaderboardFlowExecuting, bool());
  };
  static Hooks& hooks();

  static constexpr const char* kHidden = "hidden";
  static constexpr const char* kShowing = "showing";
  static constexpr const char* kShown = "shown";
  static constexpr const char* kHidding = "hidding";

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<LocalizedText> eventName, dueDateLabel;
  engine::Ref<CountdownShower> countdown;
  engine::Ref<engine::ui::Image> bg, gradient, pattern, outline, logo;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::GameObject> vipTagGo, ticketsContainer;
  engine::Ref<engine::ui::Text> ticketsCount;
  engine::Ref<engine::ui::Image> ticketImg;

  // ---- run-time ----
  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<VisibleEventState> visibleEvent;
  std::shared_ptr<SpecialEventDataSO> so;
  std::shared_ptr<SpecialEventCupSO> soCup;
  std::shared_ptr<SpecialEventExtraDataSO> extraDataSO;
  bool setupedUi = false;
  bool registered = false;
  bool hasActiveEvent = false;
  // The last state the badge's animation was sent to.
  std::string artState;
  // An automatic tap waits for the next enabling of a badge.
  static inline bool shouldStartDelayedTapRoutine = false;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void OnEnable() override;
  void OnDestroy() override;

  void OnEventRamDataLoaded(int32_t eventId, std::shared_ptr<SpecialEventDataSO> dataAsset) override;
  void OnCupRamDataLoaded(std::shared_ptr<SpecialEventCupSO> dataAsset) override;
  virtual void OnShow();
  virtual void SetupTicket();
  virtual bool IsReadyToShow() const { return so != nullptr && soCup != nullptr; }
  virtual void Signal_OnEventTap(bool force);
  virtual void OnEventUpdate(ActiveEventState* sender);
  virtual void OnVisibleEventUpdate(VisibleEventState* sender);

  void OnHide();
  void SetupUi(bool animate);
  void Signal_OnEventTap() { Signal_OnEventTap(false); }
  void HandleAutoOpenEventEnterPopup();
  bool AutoTapRunning() const { return engine::IsRoutineRunning(delayedTap_); }
  // The badge's leave steps the application state back once, whichever of
  // the badge and its page hears of the event's end first.
  void StepStateBackOnce();

 protected:
  void PlayArt(const char* state);
  // The extra art package of the followed event: the active one's, else the visible one's.
  std::string ExtraPackageName() const;
  void SetStateLine(const char* textId, float countdownFrom, bool countdownShown);

 private:
  engine::Routine DelayedTap(bool setEventSeen, int32_t eventsSeenPrevValue);
  void StartDelayedTap(bool setEventSeen, int32_t previous);
  void Follow(const std::shared_ptr<ActiveEventState>& event);
  void FollowVisible(const std::shared_ptr<VisibleEventState>& event);
  void Unfollow();
  void UnfollowVisible();
  void RequestArt(int32_t eventId);
  // Holds the art of `eventId` in `held`, letting go of the event it held
  // before unless the other hold keeps it.
  void HoldArt(int32_t& held, int32_t eventId);
  void ReleaseArt(int32_t eventId);
  void ForgetCountryScore();

  engine::RoutineHandle delayedTap_;
  engine::EventToken stateToken_ = 0, visibleToken_ = 0, configuredToken_ = 0;
  ActiveEventState* followed_ = nullptr;
  VisibleEventState* followedVisible_ = nullptr;
  // The events whose art this badge holds.
  int32_t heldEventId_ = -1, heldVisibleId_ = -1;
  // The leave of the event shown has stepped the state back.
  bool leaveStepped_ = false;
};
