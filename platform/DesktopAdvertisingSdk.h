#pragma once
// The desktop advertising SDK: behaves like a device's. It initialises,
// loads, shows, rewards and pays, each event raised on a thread of its own
// after a scripted delay. Tests script each advert unit (no fill, delays, a
// load that never answers, skip, click, a failed show, paid events) and may
// move its clock by hand so that every event falls where they want it.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdvertisingSdk.h"

namespace platform {

class DesktopAdvertisingSdk : public AdvertisingSdk, public std::enable_shared_from_this<DesktopAdvertisingSdk> {
 public:
  // What a unit does with each load and show, in SDK seconds.
  struct UnitScript {
    bool fill = true;
    double loadSeconds = 0.5;
    bool loadNeverAnswers = false;
    bool showFails = false;
    double openSeconds = 0.05;  // from Show to the advert on screen
    double watchSeconds = 2.0;  // on screen until it closes
    bool skip = false;          // closed halfway, no reward
    bool click = false;         // clicked halfway
    std::optional<int64_t> paidMicros;
    std::string currency = "USD";
    std::string rewardType = "coins";
    double rewardAmount = 1.0;
    // A reward the SDK reports only this long after the close.
    std::optional<double> rewardAfterCloseSeconds;
    std::string adapterClassName = "com.freekick.ads.mediation.desktop.DesktopAdapter";
  };

  struct LoadRecord {
    std::string unitId;
    AdvertFormat format = AdvertFormat::Interstitial;
    AdvertRequest request;
  };
  struct ShowRecord {
    std::string unitId;
    std::string userId;
    std::optional<std::string> customData;
  };
  struct LimitedDataUseRecord {
    std::vector<std::string> options;
    int32_t country = 0;
    int32_t state = 0;
  };

  DesktopAdvertisingSdk();
  ~DesktopAdvertisingSdk() override;
  DesktopAdvertisingSdk(const DesktopAdvertisingSdk&) = delete;
  DesktopAdvertisingSdk& operator=(const DesktopAdvertisingSdk&) = delete;

  void Initialize(std::function<void()> onComplete) override;
  void SetTestDeviceIds(std::vector<std::string> ids) override;
  void SetAdapterConsent(bool consent) override;
  void SetLimitedDataUse(std::vector<std::string> options, int32_t country, int32_t state) override;
  std::shared_ptr<AdvertObject> CreateAdvert(AdvertFormat format, const std::string& unitId) override;

  void Script(const std::string& unitId, UnitScript script);
  void SetDefaultScript(UnitScript script);
  UnitScript ScriptFor(const std::string& unitId) const;
  // None: the initialisation never completes.
  void SetInitializeSeconds(std::optional<double> seconds);

  // The clock then moves only through Advance.
  void UseManualTime();
  // Moves the manual clock event by event and returns once every event due by then has run.
  void Advance(double seconds);
  // Returns once no event is due or running.
  void WaitIdle();

  int32_t InitializeCalls() const;
  std::vector<std::string> TestDeviceIds() const;
  std::vector<bool> AdapterConsents() const;
  std::optional<LimitedDataUseRecord> LimitedDataUse() const;
  std::vector<LoadRecord> Loads() const;
  std::vector<ShowRecord> Shows() const;
  int32_t AdvertsCreated() const;
  int32_t AdvertsDestroyed() const;

  // Used by the SDK's adverts.
  void Post(double delaySeconds, std::function<void()> run);
  void RecordLoad(LoadRecord record);
  void RecordShow(ShowRecord record);
  void RecordDestroy();

 private:
  struct Pending {
    double due = 0.0;
    uint64_t sequence = 0;
    std::function<void()> run;
  };
  struct Earlier {
    bool operator()(const Pending& a, const Pending& b) const {
      return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    }
  };

  double NowLocked() const;
  bool IdleLocked() const;
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::multiset<Pending, Earlier> queue_;
  uint64_t sequence_ = 0;
  bool busy_ = false;
  bool stop_ = false;
  bool manual_ = false;
  double manualNow_ = 0.0;
  std::chrono::steady_clock::time_point started_;

  std::map<std::string, UnitScript> scripts_;
  UnitScript defaultScript_;
  std::optional<double> initializeSeconds_ = 0.3;
  int32_t initializeCalls_ = 0;
  std::vector<std::string> testDeviceIds_;
  std::vector<bool> adapterConsents_;
  std::optional<LimitedDataUseRecord> limitedDataUse_;
  std::vector<LoadRecord> loads_;
  std::vector<ShowRecord> shows_;
  int32_t created_ = 0;
  int32_t destroyed_ = 0;

  std::thread thread_;
};

}  // namespace platform
