/*
 * Keeps the timed bag slots, runs the countdown of the bag being unlocked and tells the pages
 * about changes through hooks. A server list rebuilds the slots with new objects, so remembered
 * bags are matched by slot number. SendStartTimedBag remembers the bag and sends the request, the
 * answer starts the countdown, and Update turns the bag ready when the time is up. There is one
 * countdown for all slots, measured against the device's realtime clock.
 */
#include "rewards/TimedBagManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "protocol/bags.pb.h"
#include "services/PluginsUtils.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(TimedBagManager, engine::Behaviour);

namespace {

using State = TimedBag::TimedBagState;

// The feature switch lasts one run of the application.
const bool kSwitchResets = (engine::OnEngineReset([] { TimedBagManager::AreTimedBagsEnabled = true; }), true);

double NativeNow() { return PluginsUtils::GetNativeRealtimeSinceStartup(); }

// Also null without a configuration manager; both callers then keep no bag.
std::shared_ptr<TimedBagData> ConfiguredBag(int32_t id) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  return config != nullptr ? config->GetTimedBagInfo(id) : nullptr;
}

// The server's times are unsigned: one beyond the signed range stays the
// longest wait rather than reading as negative, which would make the bag ready.
int32_t ServerSeconds(uint32_t seconds) {
  // For example 3000000000 becomes 2147483647, where a plain cast would give -1294967296.
  return static_cast<int32_t>(std::min<uint32_t>(seconds, std::numeric_limits<int32_t>::max()));
}

template <class F>
void Call(const F& hook) {
  if (hook) hook();
}

}  // namespace

TimedBagManager::Hooks& TimedBagManager::hooks() {
  static Hooks hooks;
  return hooks;
}

// The state is stored before the hook runs, so a redraw reads the new one. Initialize writes the
// field directly and causes no redraw.
void TimedBag::setState(TimedBagState newState) {
  state = newState;
  Call(TimedBagManager::hooks().slotsChanged);
}

void TimedBagManager::Awake() {
  (void)kSwitchResets;
  Manager<TimedBagManager>::Awake();
}

// ---------------------------------------------------------------- slots

void TimedBagManager::Initialize() { BagsSlots.assign(kSlotCount, nullptr); }

// Starts from empty slots, so a slot the list leaves out ends empty, and an entry that can't be
// used is dropped without stopping the rest. With fromAd and the info panel showing, the panel is
// also refreshed, or closed and the bag opened.
void TimedBagManager::Initialize(const std::vector<protocol::user_timed_bag>& userTimedBagList, bool fromAd) {
  Initialize();
  std::shared_ptr<TimedBag> panelBag;
  for (const protocol::user_timed_bag& entry : userTimedBagList) {
    if (entry.status() == protocol::user_timed_bag::Empty) continue;
    // Checked before the slot becomes an index: a 0 would turn into -1.
    if (entry.slot() < 1 || entry.slot() > kSlotCount) {
      engine::Debug::LogError("[TimedBagManager] a timed bag in slot " + std::to_string(entry.slot()) +
                              ", outside 1 to 4; skipped");
      continue;
    }
    std::shared_ptr<TimedBagData> data = ConfiguredBag(static_cast<int32_t>(entry.id()));
    if (!data) {
      engine::Debug::LogError("[TimedBagManager] timed bag id " + std::to_string(entry.id()) +
                              " is not in the configuration; its slot stays empty");
      continue;
    }
    auto bag = std::make_shared<TimedBag>();
    bag->data = data;
    bag->timeMax = data->TimeMax;
    switch (entry.status()) {
      case protocol::user_timed_bag::Waiting: bag->state = State::Waiting; break;
      case protocol::user_timed_bag::Ready: bag->state = State::Ready; break;
      default: bag->state = State::Collected; break;
    }
    bag->slotId = entry.slot() - 1;
    const bool infoPanel = fromAd && hooks().infoPanelActive && hooks().infoPanelActive();
    if (bag->state == State::Waiting && entry.seconds_remaining() >= 1) {
      bag->expirationTimeReceived = ServerSeconds(entry.expiration_time());
      bag->remainingTimeReceived = ServerSeconds(entry.seconds_remaining());
      // Of two waiting entries the later one would set the shared countdown.
      startTimer(bag->remainingTimeReceived);
      if (infoPanel) {
        currentOpeningBag = bag;
        panelBag = bag;
      }
    }
    // Waiting with no seconds left counts as ready at once, and no timer is started for it.
    if (bag->state == State::Waiting && entry.seconds_remaining() == 0) {
      bag->expirationTimeReceived = ServerSeconds(entry.expiration_time());
      bag->remainingTimeReceived = 0;
      bag->state = State::Ready;
      // A candidate limits this to its own slot: with one in slot 2, a finished bag in slot 0
      // leaves the panel open.
      if (infoPanel && (!candidateBagForDecreaseTimer || candidateBagForDecreaseTimer->slotId == bag->slotId)) {
        Call(hooks().closeInfoPanel);
        openBag();
      }
    }
    BagsSlots[bag->slotId] = bag;
  }
  // The unlocking bag is the rebuilt one of its slot: the old object would
  // turn ready while the slot's bag kept counting down. A slot left empty or
  // already ready has nothing unlocking; a collected one may await its start answer.
  // A bag whose countdown is over is no longer unlocking: taken over, a new bag
  // of its slot would count as started, and its own start would never be sent.
  if (currentOpeningBag && currentOpeningBag->state == State::Ready) currentOpeningBag.reset();
  if (currentOpeningBag) {
    currentOpeningBag = BagInSlot(currentOpeningBag->slotId);
    if (currentOpeningBag && currentOpeningBag->state == State::Ready) currentOpeningBag.reset();
  }
  // Left until after the loop, so the panel is redrawn from the finished slots.
  if (panelBag && hooks().refreshInfoPanel) hooks().refreshInfoPanel(panelBag);
  // Kept longer, the candidate would limit the next list to its slot as well.
  candidateBagForDecreaseTimer.reset();
}

std::shared_ptr<TimedBag> TimedBagManager::BagInSlot(int32_t slotId) const {
  // Covers slot numbers taken straight from an answer, and the time before Initialize, when there
  // are no slots. Callers can't tell these cases from an empty slot.
  if (slotId < 0 || slotId >= static_cast<int32_t>(BagsSlots.size())) return nullptr;
  return BagsSlots[slotId];
}

// Takes the lowest free slot and writes its number into the bag. With no slot free it returns
// false and leaves lastBagWon as it was.
bool TimedBagManager::AddBagInSlot(const std::shared_ptr<TimedBag>& tBag) {
  if (!tBag) return false;
  // Once set up, the list keeps its length even when no slot holds a bag, so this does not wipe
  // anything.
  if (BagsSlots.empty()) Initialize();
  for (size_t i = 0; i < BagsSlots.size(); ++i) {
    if (BagsSlots[i]) continue;
    tBag->slotId = static_cast<int32_t>(i);
    BagsSlots[i] = tBag;
    lastBagWon = tBag;
    return true;
  }
  if (tBag->data && tBag->data->Category == BagData::BagCategory::timedCommon && hooks().preloadAd) {
    hooks().preloadAd(kOpenTimedBagPlacement);
  }
  return false;
}

bool TimedBagManager::AddBagInSlot(int32_t id) {
  std::shared_ptr<TimedBagData> data = ConfiguredBag(id);
  if (!data) {
    engine::Debug::LogError("[TimedBagManager] a won timed bag of id " + std::to_string(id) +
                            " is not in the configuration; not kept");
    return false;
  }
  auto bag = std::make_shared<TimedBag>();
  bag->data = data;
  bag->timeMax = data->TimeMax;
  // A won bag has its full time but does not count down until its start is requested and answered.
  bag->state = State::Collected;
  return AddBagInSlot(bag);
}

// By slot: a bag chosen before a slot list replaced the slots still empties its slot.
void TimedBagManager::RemoveBagInSlot(const std::shared_ptr<TimedBag>& slotBag) {
  // Held here: the caller may pass the slot itself, which the first step empties.
  const std::shared_ptr<TimedBag> bag = slotBag;
  if (bag && BagInSlot(bag->slotId)) BagsSlots[bag->slotId].reset();
  // Compared by slot as well as by object, since a new list may have rebuilt the bag.
  if (bag && currentBagReady && (currentBagReady == bag || currentBagReady->slotId == bag->slotId)) currentBagReady.reset();
  // An opened bag unlocks no more.
  if (bag && currentOpeningBag && (currentOpeningBag == bag || currentOpeningBag->slotId == bag->slotId))
    currentOpeningBag.reset();
  // The selection is dropped even when the argument is null.
  currentSelectedBag.reset();
}

// Slots not yet set up count as none free.
bool TimedBagManager::checkFreeSlots() const {
  if (!AreTimedBagsEnabled) return false;
  for (const auto& slot : BagsSlots)
    if (!slot) return true;
  return false;
}

void TimedBagManager::OnTimedBagInfo(const protocol::timed_bag_info& info) {
  if (!AreTimedBagsEnabled) return;
  WhouldWonTimedBag = info.would_have_won_timed_bag();
  // Cleared first, so that both results describe this info alone.
  HaveWonTimedBag = false;
  lastBagWon.reset();
  // Stays false when the slots are full or the id is not configured.
  if (info.has_new_user_timed_bag()) HaveWonTimedBag = AddBagInSlot(static_cast<int32_t>(info.new_user_timed_bag().id()));
}

void TimedBagManager::OnSessionState(const std::vector<protocol::user_timed_bag>& userTimedBags) {
  // Entries marked Empty still make a list, so a player without bags keeps the feature. A list
  // with no entries switches it off, and the queries then report no bags.
  if (!userTimedBags.empty()) {
    Initialize(userTimedBags, false);
    return;
  }
  Initialize();
  AreTimedBagsEnabled = false;
}

// ---------------------------------------------------------------- unlocking

void TimedBagManager::SendStartTimedBag(const std::shared_ptr<TimedBag>& bag) {
  // A second request for the bag already being started is ignored, so repeated taps send one
  // message.
  if (!bag || bag == currentOpeningBag) return;
  currentOpeningBag = bag;
  sendStartTimedBag(bag->slotId);
}

void TimedBagManager::sendStartTimedBag(int32_t slotId) {
  // Nothing is sent for an empty slot, and no wait is begun without a connection.
  if (slotId < 0 || slotId >= static_cast<int32_t>(BagsSlots.size()) || !BagsSlots[slotId]) return;
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) return;
  connection->SendStartTimedBag(slotId + 1);
  // The slot views show a loading that only the answer takes away.
  const engine::Ref<TimedBagManager> self(this);
  // The callback holds a Ref instead of this, so a manager destroyed during the wait is noticed
  // and skipped.
  startWait_.Hold("timed bags: starting slot " + std::to_string(slotId + 1), kStartAnswerDeadlineSeconds, [self] {
    if (TimedBagManager* bags = self.get()) bags->OnStartAnswerTimedOut();
  });
}

void TimedBagManager::OnStartAnswerTimedOut() {
  engine::Debug::LogWarning("[TimedBagManager] no answer to the bag's start; the slot can be started again");
  // A bag that turned ready in the meantime is not put back.
  if (currentOpeningBag && currentOpeningBag->state != State::Ready) {
    currentOpeningBag->setState(State::Collected);
    if (hooks().setupOpeningBagItem) hooks().setupOpeningBagItem(currentOpeningBag);
  }
  // Forgetting the bag is what lets SendStartTimedBag accept it again. It comes after the hook,
  // which still needs the bag.
  currentOpeningBag.reset();
  EndStartWait();
}

void TimedBagManager::receivedStartTimedBagResponse(const protocol::start_timed_bag_for_slot_response& response) {
  // Released first, so the deadline can't fire for a start that has been answered.
  startWait_.Release();
  // An answer that came after its wait was given up names its slot.
  if (!currentOpeningBag && response.result() == protocol::start_timed_bag_for_slot_response::Success &&
      response.user_timed_bags_size() > 0) {
    const std::shared_ptr<TimedBag> late = BagInSlot(response.user_timed_bags(0).slot() - 1);
    // Only a bag still Collected is taken up; one already counting down or ready keeps its state.
    if (late && late->state == State::Collected) currentOpeningBag = late;
  }
  if (response.result() == protocol::start_timed_bag_for_slot_response::Success) {
    if (!currentOpeningBag || response.user_timed_bags_size() == 0) {
      engine::Debug::LogError(std::string("[TimedBagManager] a successful start ") +
                              (currentOpeningBag ? "without its bag's timer" : "with no bag being started") +
                              "; skipped");
    } else {
      const protocol::user_timed_bag& started = response.user_timed_bags(0);
      currentOpeningBag->expirationTimeReceived = ServerSeconds(started.expiration_time());
      currentOpeningBag->remainingTimeReceived = ServerSeconds(started.seconds_remaining());
      // The countdown is set before the state, so a page redrawn by setState reads the new time.
      startTimer(currentOpeningBag->remainingTimeReceived);
      currentOpeningBag->setState(State::Waiting);
    }
  } else {
    if (currentOpeningBag) {
      currentOpeningBag->setState(State::Collected);
      if (hooks().setupOpeningBagItem) hooks().setupOpeningBagItem(currentOpeningBag);
    }
    currentOpeningBag.reset();
  }
  // Reached on success, refusal and skipped answers alike, so the loading goes away in each case.
  EndStartWait();
}

void TimedBagManager::EndStartWait() {
  if (hooks().infoPanelActive && hooks().infoPanelActive()) Call(hooks().closeInfoPanel);
  const std::string page = UIManager::ActivePageName();
  if (page == "RewardPage") Call(hooks().hideRewardPageLoading);
  if (page == "MainPage") {
    // The page redraws itself on this message, and one without a handler raises no error.
    if (UIManager* pages = UIManager::Instance())
      if (UIPage* active = pages->ActivePage())
        active->gameObject()->SendMessage("UpdateInterface", engine::SendMessageOptions::DontRequireReceiver);
    Call(hooks().hideMainPageLoading);
  }
}

// ---------------------------------------------------------------- queries

std::shared_ptr<TimedBag> TimedBagManager::getCurrentOpeningBag() {
  if (currentOpeningBag) return currentOpeningBag;
  // The search stores its find in currentOpeningBag, which is then returned.
  return IsThereBagOpening() ? currentOpeningBag : nullptr;
}

// More than a question: a true result also points currentOpeningBag at the first waiting bag,
// replacing the one before.
bool TimedBagManager::IsThereBagOpening() { return FindFirstIn(State::Waiting, currentOpeningBag); }

std::shared_ptr<TimedBag> TimedBagManager::getCurrentReadyBag() {
  if (currentBagReady) return currentBagReady;
  return IsThereBagReady() ? currentBagReady : nullptr;
}

// Likewise moves currentBagReady to the first ready slot.
bool TimedBagManager::IsThereBagReady() { return FindFirstIn(State::Ready, currentBagReady); }

// The first slot's bag in that state goes into `found`; when none is, `found` keeps its bag.
bool TimedBagManager::FindFirstIn(TimedBag::TimedBagState state, std::shared_ptr<TimedBag>& found) const {
  if (!AreTimedBagsEnabled || BagsSlots.empty()) return false;
  for (const auto& bag : BagsSlots) {
    if (bag && bag->state == state) {
      found = bag;
      return true;
    }
  }
  return false;
}

int32_t TimedBagManager::FullSlotsNumber() const {
  if (!AreTimedBagsEnabled) return 0;
  int32_t full = 0;
  for (const auto& bag : BagsSlots)
    if (bag) ++full;
  return full;
}

float TimedBagManager::TimeToOpeningBags() const {
  if (!AreTimedBagsEnabled || BagsSlots.empty() || CurrentBagTimer <= 0) return -1;
  // A moment on the realtime clock, not a duration: with the clock at 100 and 30 seconds left it
  // is 130.
  const float at = static_cast<float>(NativeNow()) + CurrentBagTimer;
  return at < 0 ? -1 : at;
}

int32_t TimedBagManager::CurrentOpeningPrice() const {
  if (!currentOpeningBag || !currentOpeningBag->data) return 0;
  // The price follows the time left and is rounded up: 61 seconds at 5 per 60 give 5.08, so 6.
  const TimedBagData& data = *currentOpeningBag->data;
  // A kind priced per 0 seconds would divide by zero: free, as before it starts.
  if (data.TimePerPrice == 0) return 0;
  return static_cast<int32_t>(
      std::ceil(CurrentBagTimer * static_cast<float>(data.OpenPricePerTime) / static_cast<float>(data.TimePerPrice)));
}

// ---------------------------------------------------------------- countdown

void TimedBagManager::startTimer(int32_t seconds) {
  TimerStarted = true;
  CurrentBagTimer = static_cast<float>(seconds);
  // These two anchors are what Update counts from; CurrentBagTimer is just the latest result.
  timerAnchorSeconds_ = CurrentBagTimer;
  timerAnchorRealtime_ = NativeNow();
  timerDelay = -1;
}

void TimedBagManager::Update() {
  if (!TimerStarted) return;
  // Worked out from the anchors instead of reduced frame by frame, so long or missed frames lose
  // no time: 90 seconds anchored 30 seconds ago read 60. The clock difference is taken in double
  // before it is narrowed.
  CurrentBagTimer = timerAnchorSeconds_ - static_cast<float>(NativeNow() - timerAnchorRealtime_);
  // Ends with one second left, not at zero.
  if (CurrentBagTimer <= 1) timerEnded();
}

void TimedBagManager::timerEnded() {
  CurrentBagTimer = -1;
  // Cleared so that Update does not end the same countdown again.
  TimerStarted = false;
  // A list that did not come from an ad starts the timer without setting currentOpeningBag; this
  // call finds the waiting bag and stores it there.
  if (!currentOpeningBag) IsThereBagOpening();
  if (currentOpeningBag) currentOpeningBag->setState(State::Ready);
}

// ---------------------------------------------------------------- opening

void TimedBagManager::openBag() {
  // The selected bag is opened through the page now showing; on other pages nothing happens.
  const std::string page = UIManager::ActivePageName();
  if (page == "RewardPage") {
    if (hooks().openBagFromRewardPage) hooks().openBagFromRewardPage(currentSelectedBag);
  } else if (page == "MainPage") {
    if (hooks().openBagFromMainPage) hooks().openBagFromMainPage(currentSelectedBag);
  }
}

void TimedBagManager::OnVideoAdsReward() {
  // The reward is passed on only while the info panel still shows.
  if (hooks().infoPanelActive && hooks().infoPanelActive()) Call(hooks().infoPanelAdSuccess);
}

// ---------------------------------------------------------------- developer shortcuts

void TimedBagManager::AskForTimedBagCheat() {
  float seconds = CurrentBagTimer;
  // Each use drops to the next lower mark: 3600 seconds become 600, then 60, then 10, and from
  // there the time stays.
  if (seconds > 600) {
    seconds = 600;
  } else if (seconds > 60) {
    seconds = 60;
  } else if (seconds > 10) {
    seconds = 10;
  }
  SetTimerForTest(seconds);
}

// From 900 seconds this leaves 300. A result of 1 or less ends a running countdown at the next
// Update.
void TimedBagManager::removeTenMinnutesCheat() { SetTimerForTest(CurrentBagTimer - 600); }

void TimedBagManager::SetTimerForTest(float seconds) {
  CurrentBagTimer = seconds;
  // Without new anchors the next Update would bring the old time back.
  timerAnchorSeconds_ = seconds;
  timerAnchorRealtime_ = NativeNow();
  if (ServerConnection* connection = ServerConnection::Instance())
    connection->AskForTimedBagCheat(static_cast<int32_t>(seconds));
}

void TimedBagManager::getTimedBag() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->AskForTimedBag();
}
