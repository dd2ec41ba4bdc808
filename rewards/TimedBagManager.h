#pragma once
// The four timed bag slots. The game server owns the truth about every slot;
// this mirrors it from the session state and from the answers and pushes that
// carry slot lists, and runs the one unlock countdown between them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "rewards/TimedBag.h"
#include "ui/WaitGuard.h"

// Named only by reference here: the generated header stays with the sources.
namespace protocol {
class start_timed_bag_for_slot_response;
class timed_bag_info;
class user_timed_bag;
}  // namespace protocol

class TimedBagManager : public Manager<TimedBagManager> {
 public:
  static constexpr int32_t kSlotCount = 4;
  // The rewarded video that opens a common bag at once.
  static constexpr const char* kOpenTimedBagPlacement = "openTimedBag";
  // How long a slot's start waits for its answer before the slot is given back.
  static constexpr double kStartAnswerDeadlineSeconds = WaitGuard::kDefaultDeadline;

  // What the slots ask of the pages and panels above them; each does nothing
  // until the composition root binds it.
  struct Hooks {
    FK_HOOKS_OF("TimedBagManager::Hooks", Quillon::Core::Area::kRewards);
    // A bag changed state: the main page redraws its timed bags bar when it is the active page.
    FK_HOOK(slotsChanged, void());
    // The slot list was replaced from outside: the main page rebuilds its bar when active.
    FK_HOOK(rebuildMainPageBar, void());
    // The timed bag information panel.
    FK_HOOK(infoPanelActive, bool());
    FK_HOOK(closeInfoPanel, void());
    FK_HOOK(refreshInfoPanel, void(const std::shared_ptr<TimedBag>& bag));
    FK_HOOK(infoPanelAdSuccess, void());
    // The slot view of the bag being started sets itself up again.
    FK_HOOK(setupOpeningBagItem, void(const std::shared_ptr<TimedBag>& bag));
    // Going to the bag opening page for the selected bag, from either page.
    FK_HOOK(openBagFromRewardPage, void(const std::shared_ptr<TimedBag>& bag));
    FK_HOOK(openBagFromMainPage, void(const std::shared_ptr<TimedBag>& bag));
    FK_HOOK(hideRewardPageLoading, void());
    FK_HOOK(hideMainPageLoading, void());
    // The advert manager loads a placement ahead.
    FK_HOOK(preloadAd, void(const std::string& placement));
  };
  static Hooks& hooks();

  // True when the application starts; a session without timed bags turns it
  // off for the rest of the run.
  static inline bool AreTimedBagsEnabled = true;

  std::vector<std::shared_ptr<TimedBag>> BagsSlots;
  std::shared_ptr<TimedBag> lastBagWon;
  bool WhouldWonTimedBag = false;
  bool HaveWonTimedBag = false;
  // Seconds left on the unlocking bag; -1 when no countdown runs.
  float CurrentBagTimer = -1;
  std::shared_ptr<TimedBag> currentOpeningBag;
  std::shared_ptr<TimedBag> currentBagReady;
  std::shared_ptr<TimedBag> currentSelectedBag;
  std::shared_ptr<TimedBag> candidateBagForDecreaseTimer;
  bool TimerStarted = false;
  // Kept for the pages that read it; the countdown starts at once.
  float timerDelay = -1;

  void Awake() override;
  void Update() override;

  static TimedBagManager* Instance() { return Get(); }

  void Initialize();
  void Initialize(const std::vector<protocol::user_timed_bag>& userTimedBagList, bool fromAd);
  bool AddBagInSlot(const std::shared_ptr<TimedBag>& tBag);
  bool AddBagInSlot(int32_t id);
  void RemoveBagInSlot(const std::shared_ptr<TimedBag>& bag);
  bool checkFreeSlots() const;
  // A match's bag, as the end of a match or a bot match's reward reports it.
  void OnTimedBagInfo(const protocol::timed_bag_info& info);
  // The session state's slot list; an empty one turns the feature off.
  void OnSessionState(const std::vector<protocol::user_timed_bag>& userTimedBags);

  void SendStartTimedBag(const std::shared_ptr<TimedBag>& bag);
  void sendStartTimedBag(int32_t slotId);
  void receivedStartTimedBagResponse(const protocol::start_timed_bag_for_slot_response& response);

  std::shared_ptr<TimedBag> getCurrentOpeningBag();
  bool IsThereBagOpening();
  std::shared_ptr<TimedBag> getCurrentReadyBag();
  bool IsThereBagReady();
  int32_t FullSlotsNumber() const;
  float TimeToOpeningBags() const;
  float CurrentOpeningBagTimer() const { return CurrentBagTimer; }
  int32_t CurrentOpeningPrice() const;

  void startTimer(int32_t seconds);
  void timerEnded();
  void stopTimer() { timerEnded(); }
  void openBag();
  void OnVideoAdsReward();

  // Developer shortcuts; the connection sends the grants only in builds that allow them.
  void AskForTimedBagCheat();
  void removeTenMinnutesCheat();
  void getTimedBag();

 private:
  bool FindFirstIn(TimedBag::TimedBagState state, std::shared_ptr<TimedBag>& found) const;
  // The bag in that slot, or none (also for an index outside the slots).
  std::shared_ptr<TimedBag> BagInSlot(int32_t slotId) const;
  // The server is told the same through the developer grant.
  void SetTimerForTest(float seconds);

  // The start's answer given up: the bag is back to be started again and the loading goes.
  void OnStartAnswerTimedOut();
  void EndStartWait();
  WaitGuard startWait_;

  // The countdown is taken from the device's real time since launch, which
  // runs on while the game is paused, anchored at the server's figure.
  double timerAnchorRealtime_ = 0;
  float timerAnchorSeconds_ = 0;
};
