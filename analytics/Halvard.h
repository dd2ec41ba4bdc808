#pragma once
// The analytics client: events from any thread are stamped with the current
// user and session, queued, and sent to the collector in signed batches of at
// most 20 that share one user and session, one batch per timer run (5 s after
// the start and after each run ends). The start-up types go at once, each in
// a batch of its own. Stop writes the queue to "Halvard.data"; Start reads it
// back. Shutdown, at quit and teardown, sends what its time allows and saves
// the rest, so nothing queued is lost. The timer, the pool tasks, the clock
// and the HTTP exchange can be replaced, so tests run them on a manual clock.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct HttpRequest;
struct HttpResponse;
class HttpTransfer;
}  // namespace platform

namespace Quillon {

// The analytics library's log sink: every line is dropped unless a handler is
// installed. Lines begin with a level tag ("[INFO ] ", "[WARN ] ", ...).
class Logger {
 public:
  using Handler = std::function<void(const std::string& line)>;
  static void Log(const std::string& line);
  // An empty handler puts the dropping one back.
  static void SetHandler(Handler handler);
  static void DummyLog(const std::string&) {}
};

class Halvard {
 public:
  struct Event {
    std::string userId;
    std::string sessionId;
    std::string type;
    std::string json;
    int32_t brace = -1;
    // Local date and time in ticks of 100 ns since 1 January of the year 1.
    int64_t timeCreated = 0;

    // Ordinal (byte) order of the types: the order a batch lists them in.
    int32_t CompareTo(const Event& other) const;
    bool operator==(const Event&) const = default;
  };

  // What the run's settings give besides the two keys.
  struct Settings {
    // Follows the API key in the collector's host name ("https://" key suffix).
    std::string domainSuffix;
    // When set, the collector's whole address instead of the host built from the key.
    std::string collectorAddress;
    // A CA trusted for the collector besides the system store.
    std::string extraCaFile;
    // The most events kept; the oldest go first. Never below 10,000.
    int32_t queueLimit = 10000;
    // How long Shutdown may send before it saves what is left.
    std::chrono::milliseconds shutdownSendLimit{2000};
  };

  // Where the timer and the pool tasks run. The default uses the shared thread pool.
  class Scheduler {
   public:
    virtual ~Scheduler() = default;
    // One timer: arming again replaces the earlier due time.
    virtual void Arm(int32_t dueMilliseconds, std::function<void()> run) = 0;
    virtual void Disarm() = 0;
    virtual void RunTask(std::function<void()> task) = 0;
  };

  using Transport = std::function<platform::HttpResponse(const platform::HttpRequest&)>;
  using Clock = std::function<int64_t()>;

  static constexpr const char* kSaveFileName = "Halvard.data";
  // A saved queue that could not be read whole is kept here for a person to look at.
  static constexpr const char* kUnreadFileName = "Halvard.data.unread";
  static constexpr int32_t kMinimumQueueLimit = 10000;

  static Halvard& Instance();

  int32_t eventsPerPackage = 20;
  int32_t transmissionInterval = 5000;

  void Init(const std::string& apiKey, const std::string& hmacKey);
  void Init(const std::string& apiKey, const std::string& hmacKey, const Settings& settings);
  bool IsInitialized() const;
  void UserId(const std::string& userId);
  void SessionId(const std::string& sessionId);
  void Start();
  void Stop();
  // At quit and teardown: stops, sends for up to the settings' limit, cuts the
  // uploads still under way (their events stay queued) and saves the queue.
  // After a Stop it merges the saved file first; with nothing queued since the
  // last save and no upload under way it does nothing.
  void Shutdown();
  bool IsStarted() const { return started_; }
  bool Queue(const std::string& eventType, const std::string& json);

  // The steps of a run, open for tests.
  std::optional<std::vector<Event>> GetPackage(int32_t maxEvents);
  std::string BuildBody(std::vector<Event>& package) const;
  std::string Checksum(std::string_view data) const;
  void Transmit();
  void Transmit(std::vector<Event> package, const std::optional<std::string>& vipEventName);
  void TimerExpired();
  void Serialize();
  void Deserialize();
  static uint32_t Hash(std::string_view str, std::string& content);
  // The complete events of a saved queue's text; `dropped` counts the incomplete
  // ones, `unused` (when given) the non-empty lines that restored nothing.
  static std::vector<Event> ParseSaved(std::string_view text, int32_t& dropped, int32_t* unused = nullptr);

  std::vector<Event> QueuedEvents() const;
  const std::string& SavePath() const { return savePath_; }

  // Replacements for tests; null puts the default back.
  void SetScheduler(std::shared_ptr<Scheduler> scheduler);
  void SetTransport(Transport transport);
  void SetClock(Clock clock);

  // Back to the state of a new instance, once work under way has ended.
  void Reset();

 private:
  Halvard();
  ~Halvard();

  using SteadyTime = std::chrono::steady_clock::time_point;

  void RegisterForAnalyticsEvent();
  // One upload; true when the collector took it. A deadline bounds the request.
  bool Send(std::vector<Event> package, const std::optional<std::string>& vipEventName,
            std::optional<SteadyTime> deadline);
  void AbortTransfers();
  void KeepUnread(const std::string& path, bool move);
  void ArmTimer();
  void Requeue(std::vector<Event>& package);
  std::string WithoutKeys(std::string text) const;
  void Append(Event event);  // under the queue lock
  // The oldest events past the queue's limit go, the first drop logged (under the queue lock).
  void DropPastTheLimit();
  int64_t Now() const;
  static bool HasUsableBrace(const std::string& json, int32_t brace);
  std::shared_ptr<Scheduler> scheduler() const;
  // Keeps the count of pool work under way, so Reset can wait for it.
  void Enter();
  void Leave();

  mutable std::mutex mutex_;  // the queue lock; also guards the ids
  std::deque<Event> events_;
  bool overflowing_ = false;
  std::string apiKey_;
  std::string hmacKey_;
  std::optional<std::string> userId_;
  std::optional<std::string> sessionId_;
  std::string savePath_;
  std::optional<std::string> uri_;
  Settings settings_;
  std::set<std::string> vipEvents_;
  std::atomic<bool> started_{false};
  std::atomic<uint64_t> timerGeneration_{0};
  std::atomic<uint64_t> epoch_{0};
  bool subscribed_ = false;
  // Nothing queued since the queue was last written: a shutdown has nothing to add.
  bool saved_ = false;

  std::mutex transfersMutex_;
  std::set<platform::HttpTransfer*> transfers_;
  bool aborting_ = false;

  mutable std::mutex configMutex_;
  std::shared_ptr<Scheduler> scheduler_;
  Transport transport_;
  Clock clock_;

  std::mutex busyMutex_;
  std::condition_variable idle_;
  int32_t busy_ = 0;
};

}  // namespace Quillon
