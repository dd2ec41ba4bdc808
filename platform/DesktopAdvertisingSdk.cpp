/*
 * Simulates an advertising SDK in process: adverts post timed events to a queue, and one worker
 * thread runs them in order of due time. A load or show call only records itself, takes a copy of
 * the unit's script and posts an event; the outcome is decided and the handlers are called when
 * that event runs. Time comes from the steady clock or, after UseManualTime, from a number that
 * Advance moves. The SDK and each advert have their own mutex, and no handler or posted event runs
 * while either is held, so both may call back into this code.
 */
#include "platform/DesktopAdvertisingSdk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

namespace platform {

namespace {

// A static inside a function is built on first use, so this mutex and the pointer below are ready
// even for callers that run during static initialisation.
std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<AdvertisingSdk>& CurrentSdk() {
  static std::shared_ptr<AdvertisingSdk> sdk;
  return sdk;
}

// One advert of the desktop SDK. Its state is read by the main thread and
// changed by the SDK's thread, so one lock guards it; handlers run outside it.
class DesktopAdvert : public AdvertObject, public std::enable_shared_from_this<DesktopAdvert> {
 public:
  DesktopAdvert(std::weak_ptr<DesktopAdvertisingSdk> sdk, AdvertFormat format, std::string unitId)
      : sdk_(std::move(sdk)), format_(format), unitId_(std::move(unitId)) {}

  AdvertFormat Format() const override { return format_; }
  const std::string& UnitId() const override { return unitId_; }

  // Replaces the whole set. An event already being raised keeps the copy it took, so the new
  // handlers count from the next event on.
  void SetHandlers(Handlers handlers) override {
    std::lock_guard lock(mutex_);
    handlers_ = std::move(handlers);
  }

  void Load(const AdvertRequest& request) override {
    auto sdk = sdk_.lock();
    if (!sdk || Destroyed()) return;
    // Recorded before the script is consulted, so a load that never answers still appears in
    // Loads.
    sdk->RecordLoad({unitId_, format_, request});
    // A copy taken now: changing the unit's script later does not alter a load already under way.
    // Show takes its own copy in the same way.
    const DesktopAdvertisingSdk::UnitScript script = sdk->ScriptFor(unitId_);
    if (script.loadNeverAnswers) return;
    // The event holds the advert weakly, so a pending load does not keep it alive; once the owner
    // lets go, the event finds nothing and returns.
    std::weak_ptr<DesktopAdvert> self = weak_from_this();
    sdk->Post(script.loadSeconds, [self, script] {
      auto advert = self.lock();
      if (!advert) return;
      if (script.fill) {
        {
          // State is set before the handlers run, so a loaded handler that asks IsLoaded gets
          // true. The inner block must end before Raise, which takes the same non-recursive mutex.
          std::lock_guard lock(advert->mutex_);
          advert->loaded_ = true;
          advert->adapter_ = script.adapterClassName;
        }
        advert->Raise([&](const Handlers& h) {
          if (h.loaded) h.loaded(advert.get());
        });
      } else {
        // A load without fill leaves loaded_ and adapter_ as they were; only the handler learns of
        // it, with the script's adapter named in the last argument.
        advert->Raise([&](const Handlers& h) {
          if (h.failedToLoad) h.failedToLoad(advert.get(), "No fill.", "{ \"adapter\": \"" + script.adapterClassName + "\" }");
        });
      }
    });
  }

  // Stays true after Show until the opening event runs, since that event is what clears loaded_.
  bool IsLoaded() const override {
    std::lock_guard lock(mutex_);
    return loaded_ && !destroyed_;
  }

  void SetServerSideVerification(const std::string& userId, const std::optional<std::string>& customData) override {
    std::lock_guard lock(mutex_);
    userId_ = userId;
    customData_ = customData;
  }

  void Show() override {
    auto sdk = sdk_.lock();
    if (!sdk || Destroyed()) return;
    std::string userId;
    std::optional<std::string> customData;
    {
      // Copied under the lock, so the record holds the values set before this Show; a later
      // SetServerSideVerification affects later shows only.
      std::lock_guard lock(mutex_);
      userId = userId_;
      customData = customData_;
    }
    // The request is recorded even if the advert is not loaded, because success is only decided
    // when the opening event runs.
    sdk->RecordShow({unitId_, userId, customData});
    const DesktopAdvertisingSdk::UnitScript script = sdk->ScriptFor(unitId_);
    std::weak_ptr<DesktopAdvert> self = weak_from_this();
    // Events run on the SDK's own thread, which its destructor joins: the SDK
    // outlives them, and no event may hold the last reference to it.
    DesktopAdvertisingSdk* owner = sdk.get();
    sdk->Post(script.openSeconds, [self, owner, script] {
      auto advert = self.lock();
      if (!advert) return;
      DesktopAdvertisingSdk* sdk = owner;
      bool canShow = false;
      {
        std::lock_guard lock(advert->mutex_);
        // Checked at opening time, not at Show. With the default delays, Load followed at once by
        // Show fails: the opening comes at 0.05 s and the fill at 0.5 s. Of two shows on one load,
        // the first to open uses it up and the second fails.
        canShow = advert->loaded_ && !script.showFails;
        // An advert plays once; the next show needs a new load.
        advert->loaded_ = false;
      }
      if (!canShow) {
        advert->Raise([&](const Handlers& h) {
          if (h.failedToShow) h.failedToShow(advert.get(), "The advert could not be shown.");
        });
        return;
      }
      // Runs the opening handler to its end before anything below is posted, so the delays below
      // count from after it.
      advert->Raise([&](const Handlers& h) {
        if (h.opening) h.opening(advert.get());
      });
      // A watch of 2.0 s closes at 2.0, or at 1.0 when skipped; a click falls at half of that, so
      // at 1.0 or 0.5.
      const double closeAt = script.skip ? script.watchSeconds / 2.0 : script.watchSeconds;
      if (script.paidMicros) {
        const AdvertValue value{*script.paidMicros, script.currency};
        // Posted with no delay rather than called here, so it runs as an event of its own, after
        // those already due.
        sdk->Post(0.0, [self, value] {
          if (auto a = self.lock()) a->Raise([&](const Handlers& h) {
              if (h.paid) h.paid(a.get(), value);
            });
        });
      }
      if (script.click) {
        sdk->Post(closeAt / 2.0, [self] {
          if (auto a = self.lock()) a->Raise([&](const Handlers& h) {
              if (h.clicked) h.clicked(a.get());
            });
        });
      }
      const AdvertReward reward{script.rewardType, script.rewardAmount};
      const bool rewarded = advert->format_ == AdvertFormat::Rewarded && !script.skip;
      // Shared by the two posts below, whose conditions exclude each other, so a show gives at
      // most one reward.
      auto giveReward = [self, reward] {
        if (auto a = self.lock()) a->Raise([&](const Handlers& h) {
            if (h.earnedReward) h.earnedReward(a.get(), reward);
          });
      };
      // Must be posted before the close: both are due at closeAt, and the lower sequence number
      // runs first, so the reward is heard before the close.
      if (rewarded && !script.rewardAfterCloseSeconds) sdk->Post(closeAt, giveReward);
      sdk->Post(closeAt, [self] {
        if (auto a = self.lock()) a->Raise([&](const Handlers& h) {
            if (h.closed) h.closed(a.get());
          });
      });
      // With a 2.0 s watch and a delay of 0.5 the reward comes at 2.5. Even a delay of 0 puts it
      // after the close, because it is posted later.
      if (rewarded && script.rewardAfterCloseSeconds) sdk->Post(closeAt + *script.rewardAfterCloseSeconds, giveReward);
    });
  }

  std::optional<std::string> ResponseAdapterClassName() const override {
    std::lock_guard lock(mutex_);
    return adapter_;
  }

  // Only the first call has an effect, so the SDK counts an advert once. The count is made after
  // the advert's lock is released, which keeps the two mutexes from being nested.
  void Destroy() override {
    {
      std::lock_guard lock(mutex_);
      if (destroyed_) return;
      destroyed_ = true;
      handlers_ = Handlers{};
    }
    if (auto sdk = sdk_.lock()) sdk->RecordDestroy();
  }

 private:
  bool Destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
  }

  // Copies the handlers under the lock and calls them without it, so a handler may call Show, Load
  // or Destroy on the same advert. Destroy stops later raises, not one whose copy is already
  // taken.
  template <class F>
  void Raise(F call) {
    Handlers handlers;
    {
      std::lock_guard lock(mutex_);
      if (destroyed_) return;
      handlers = handlers_;
    }
    call(handlers);
  }

  // Weak, so that holding an advert does not keep the SDK and its thread alive; once the SDK is
  // gone, Load and Show do nothing.
  std::weak_ptr<DesktopAdvertisingSdk> sdk_;
  // Format and unit id never change after construction, which is why they are read without the
  // lock.
  const AdvertFormat format_;
  const std::string unitId_;
  mutable std::mutex mutex_;
  Handlers handlers_;
  bool loaded_ = false;
  bool destroyed_ = false;
  std::optional<std::string> adapter_;
  std::string userId_;
  std::optional<std::string> customData_;
};

}  // namespace

std::shared_ptr<AdvertisingSdk> AdvertisingSdk::Current() {
  std::lock_guard lock(CurrentMutex());
  // Created on first demand under the lock, so threads that arrive together share one SDK. After
  // SetCurrent(nullptr) the next call makes a new one.
  if (!CurrentSdk()) CurrentSdk() = std::make_shared<DesktopAdvertisingSdk>();
  return CurrentSdk();
}

void AdvertisingSdk::SetCurrent(std::shared_ptr<AdvertisingSdk> sdk) {
  // Declared outside the locked block so that the old SDK is not destroyed under the lock: an
  // event still running there may call Current, which needs this mutex, while the join waits for
  // that event.
  std::shared_ptr<AdvertisingSdk> previous;
  {
    std::lock_guard lock(CurrentMutex());
    previous = std::move(CurrentSdk());
    CurrentSdk() = std::move(sdk);
  }
  // The previous SDK's thread is joined here, outside the lock.
  previous.reset();
}

DesktopAdvertisingSdk::DesktopAdvertisingSdk() : started_(std::chrono::steady_clock::now()) {
  // Started in the body, when every member Run uses has been initialised.
  thread_ = std::thread([this] { Run(); });
}

DesktopAdvertisingSdk::~DesktopAdvertisingSdk() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that the thread cannot miss it between testing stop_ and starting to
    // wait. Events not yet started are dropped, and Post accepts no more.
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  if (thread_.joinable()) {
    if (thread_.get_id() == std::this_thread::get_id()) {
      thread_.detach();
    } else {
      thread_.join();
    }
  }
}

void DesktopAdvertisingSdk::Initialize(std::function<void()> onComplete) {
  std::optional<double> seconds;
  {
    std::lock_guard lock(mutex_);
    ++initializeCalls_;
    // Copied out because Post takes the same mutex. Without a delay, or with an empty callback,
    // the call is only counted.
    seconds = initializeSeconds_;
  }
  if (seconds && onComplete) Post(*seconds, std::move(onComplete));
}

void DesktopAdvertisingSdk::SetTestDeviceIds(std::vector<std::string> ids) {
  std::lock_guard lock(mutex_);
  testDeviceIds_ = std::move(ids);
}

void DesktopAdvertisingSdk::SetAdapterConsent(bool consent) {
  std::lock_guard lock(mutex_);
  // Appended, not replaced, so the order and number of consent calls can be read back.
  adapterConsents_.push_back(consent);
}

void DesktopAdvertisingSdk::SetLimitedDataUse(std::vector<std::string> options, int32_t country, int32_t state) {
  std::lock_guard lock(mutex_);
  limitedDataUse_ = LimitedDataUseRecord{std::move(options), country, state};
}

std::shared_ptr<AdvertObject> DesktopAdvertisingSdk::CreateAdvert(AdvertFormat format, const std::string& unitId) {
  {
    std::lock_guard lock(mutex_);
    ++created_;
  }
  // weak_from_this is only useful if a shared_ptr owns the SDK; otherwise the advert gets an empty
  // pointer and its Load and Show do nothing.
  return std::make_shared<DesktopAdvert>(weak_from_this(), format, unitId);
}

void DesktopAdvertisingSdk::Script(const std::string& unitId, UnitScript script) {
  std::lock_guard lock(mutex_);
  scripts_[unitId] = std::move(script);
}

void DesktopAdvertisingSdk::SetDefaultScript(UnitScript script) {
  std::lock_guard lock(mutex_);
  defaultScript_ = std::move(script);
}

DesktopAdvertisingSdk::UnitScript DesktopAdvertisingSdk::ScriptFor(const std::string& unitId) const {
  std::lock_guard lock(mutex_);
  auto it = scripts_.find(unitId);
  return it != scripts_.end() ? it->second : defaultScript_;
}

void DesktopAdvertisingSdk::SetInitializeSeconds(std::optional<double> seconds) {
  std::lock_guard lock(mutex_);
  initializeSeconds_ = seconds;
}

void DesktopAdvertisingSdk::UseManualTime() {
  std::lock_guard lock(mutex_);
  if (manual_) return;
  // Read before manual_ is set, since NowLocked then returns manualNow_ itself. The manual clock
  // carries on from the elapsed real time, so events already queued keep their distance.
  manualNow_ = NowLocked();
  manual_ = true;
}

// Does nothing on real time, and a negative step counts as 0. Must not be called from an event, as
// WaitIdle would wait for that same event to end.
void DesktopAdvertisingSdk::Advance(double seconds) {
  double target = 0.0;
  {
    std::lock_guard lock(mutex_);
    if (!manual_) return;
    target = manualNow_ + std::max(0.0, seconds);
  }
  // The clock walks from event to event, so that what an event schedules
  // counts from that event's time, not from the end of the jump.
  while (true) {
    // Lets everything due at the present time finish first, including what those events post
    // without delay, so the queue's head is then the next stop.
    WaitIdle();
    bool last = false;
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      if (!queue_.empty() && queue_.begin()->due <= target) {
        // An overdue event must not turn the clock back, hence the maximum. For a show at 0.6 with
        // a 2.0 s watch, the stops are 0.65 for the opening and 2.65 for the close.
        manualNow_ = std::max(manualNow_, queue_.begin()->due);
      } else {
        manualNow_ = target;
        last = true;
      }
    }
    wake_.notify_all();
    if (last) break;
  }
  WaitIdle();
}

void DesktopAdvertisingSdk::WaitIdle() {
  std::unique_lock lock(mutex_);
  // Also ends on stop_. Events due in the future do not count as work, so on real time this can
  // return with some still queued.
  idle_.wait(lock, [this] { return stop_ || IdleLocked(); });
}

int32_t DesktopAdvertisingSdk::InitializeCalls() const {
  std::lock_guard lock(mutex_);
  return initializeCalls_;
}
std::vector<std::string> DesktopAdvertisingSdk::TestDeviceIds() const {
  std::lock_guard lock(mutex_);
  return testDeviceIds_;
}
std::vector<bool> DesktopAdvertisingSdk::AdapterConsents() const {
  std::lock_guard lock(mutex_);
  return adapterConsents_;
}
std::optional<DesktopAdvertisingSdk::LimitedDataUseRecord> DesktopAdvertisingSdk::LimitedDataUse() const {
  std::lock_guard lock(mutex_);
  return limitedDataUse_;
}
std::vector<DesktopAdvertisingSdk::LoadRecord> DesktopAdvertisingSdk::Loads() const {
  std::lock_guard lock(mutex_);
  return loads_;
}
std::vector<DesktopAdvertisingSdk::ShowRecord> DesktopAdvertisingSdk::Shows() const {
  std::lock_guard lock(mutex_);
  return shows_;
}
int32_t DesktopAdvertisingSdk::AdvertsCreated() const {
  std::lock_guard lock(mutex_);
  return created_;
}
int32_t DesktopAdvertisingSdk::AdvertsDestroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

void DesktopAdvertisingSdk::Post(double delaySeconds, std::function<void()> run) {
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    // Negative delays count as 0. The rising sequence number makes events with equal due times run
    // in the order they were posted.
    queue_.insert(Pending{NowLocked() + std::max(0.0, delaySeconds), ++sequence_, std::move(run)});
  }
  wake_.notify_all();
}

void DesktopAdvertisingSdk::RecordLoad(LoadRecord record) {
  std::lock_guard lock(mutex_);
  loads_.push_back(std::move(record));
}

void DesktopAdvertisingSdk::RecordShow(ShowRecord record) {
  std::lock_guard lock(mutex_);
  shows_.push_back(std::move(record));
}

void DesktopAdvertisingSdk::RecordDestroy() {
  std::lock_guard lock(mutex_);
  ++destroyed_;
}

double DesktopAdvertisingSdk::NowLocked() const {
  if (manual_) return manualNow_;
  // Seconds since construction; the caller must hold mutex_, as for IdleLocked.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

bool DesktopAdvertisingSdk::IdleLocked() const { return !busy_ && (queue_.empty() || queue_.begin()->due > NowLocked()); }

// Holds the mutex except while waiting or running an event. After each wait the loop starts over,
// since a wake may mean a stop, an earlier event, a moved clock or nothing at all.
void DesktopAdvertisingSdk::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (queue_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    const double now = NowLocked();
    auto first = queue_.begin();
    if (first->due > now) {
      idle_.notify_all();
      // A manual clock moves only when Advance says so and then notifies, so a timed wait would
      // serve nothing.
      if (manual_) {
        wake_.wait(lock);
      } else {
        wake_.wait_for(lock, std::chrono::duration<double>(first->due - now));
      }
      continue;
    }
    // Set elements are const, but the ordering looks only at due and sequence, so moving run out
    // leaves the set valid until the erase.
    std::function<void()> run = std::move(const_cast<Pending&>(*first).run);
    queue_.erase(first);
    // Set before unlocking; otherwise WaitIdle could see an empty queue and return while the event
    // still runs.
    busy_ = true;
    lock.unlock();
    // An SDK event that throws must not end the SDK's thread; it is said.
    try {
      run();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "desktop advertising SDK: an event handler threw: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "desktop advertising SDK: an event handler threw\n");
    }
    // Frees the event's captures while the lock is off, since their destructors may call back into
    // the SDK, and before busy_ clears, so they are gone once WaitIdle returns.
    run = nullptr;
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace platform
