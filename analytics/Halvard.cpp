/*
 * Queues analytics events in memory and posts them to a collector as JSON batches, each with an
 * HMAC checksum. Init must come before Start, and Queue refuses events until user and session ids
 * are set. A timer sends one batch per tick and re-arms itself, while vip event types skip the
 * queue and go out in a task of their own. Batches that fail for a passing reason return to the
 * front of the queue. Stop and Shutdown write the remaining events to a file that Start reads
 * back. Separate mutexes guard the queue, the replaceable parts, the count of running work and the
 * open uploads.
 */
#include "analytics/Halvard.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "analytics/HalvardEvents.h"
#include "core/EventDispatcher.h"
#include "core/Json.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "platform/AtomicFile.h"
#include "platform/Base64.h"
#include "platform/Crypto.h"
#include "platform/DateTime.h"
#include "platform/HttpClient.h"
#include "platform/ThreadPool.h"

namespace Quillon {

// ---------------------------------------------------------------- log sink

namespace {

// Function-local statics are built on first use, so logging works even from code that runs during
// static initialization.
std::mutex& LoggerMutex() {
  static std::mutex mutex;
  return mutex;
}

Logger::Handler& LoggerHandler() {
  static Logger::Handler handler = &Logger::DummyLog;
  return handler;
}

}  // namespace

void Logger::Log(const std::string& line) {
  Handler handler;
  {
    // The handler is copied under the lock and called after it is released. A handler that logs or
    // calls SetHandler itself would otherwise lock this mutex a second time.
    std::lock_guard lock(LoggerMutex());
    handler = LoggerHandler();
  }
  if (handler) handler(line);
}

void Logger::SetHandler(Handler handler) {
  std::lock_guard lock(LoggerMutex());
  // An empty handler puts the dummy sink back instead of leaving nothing to call.
  LoggerHandler() = handler ? std::move(handler) : Handler(&Logger::DummyLog);
}

// ---------------------------------------------------------------- defaults

namespace {

constexpr const char* kAnalyticsEvent = "analytics_event";

// The shared pool's delayed items cannot be taken back, so a disarmed or
// replaced timer is one whose generation has moved on.
class PoolScheduler : public Halvard::Scheduler {
 public:
  void Arm(int32_t dueMilliseconds, std::function<void()> run) override {
    // Arming twice leaves one live timer: the first run captured 1, the second Arm moves the
    // counter to 2, and the first then finds a mismatch and does nothing.
    const uint64_t generation = ++generation_;
    platform::ThreadPool::Shared().QueueDelayed(platform::TimeSpan::FromMilliseconds(dueMilliseconds),
                                                [this, generation, run = std::move(run)] {
                                                  if (generation_ == generation) run();
                                                });
  }
  void Disarm() override { ++generation_; }
  void RunTask(std::function<void()> task) override { platform::ThreadPool::Shared().Queue(std::move(task)); }

 private:
  std::atomic<uint64_t> generation_{0};
};

const std::shared_ptr<Halvard::Scheduler>& DefaultScheduler() {
  // Lives as long as the process: pool items still waiting point at it.
  static const std::shared_ptr<Halvard::Scheduler> scheduler = std::make_shared<PoolScheduler>();
  return scheduler;
}

// A millisecond holds 10000 ticks and the remainder is cut off, so 25000 ticks give 2.
int64_t Milliseconds(int64_t ticks) { return ticks / 10000; }

// Decimal digits straight into the body, without a text of their own.
void AppendNumber(std::string& out, int64_t value) {
  // The longest int64_t text is 20 characters with its sign, so to_chars cannot run out of room
  // and its error code needs no check.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof(digits), value);
  out.append(digits, result.ptr);
}

// Must stay constexpr: ParseSaved uses the results as case labels, and two keywords with the same
// hash would then fail to compile as duplicate cases. The multiplication is meant to wrap around
// in 32 bits.
constexpr uint32_t Fnv1a(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

// A reply that says the collector may take the batch later.
bool WorthRetrying(int32_t status) { return status == 408 || status == 429 || status >= 500; }

}  // namespace

// ---------------------------------------------------------------- the client

int32_t Halvard::Event::CompareTo(const Event& other) const { return type.compare(other.type); }

Halvard& Halvard::Instance() {
  static Halvard instance;
  // The static initializer registers the reset hook once, on the first call, and after the
  // instance it refers to has been built.
  static const bool reset = (engine::OnEngineReset([] { instance.Reset(); }), true);
  (void)reset;
  return instance;
}

Halvard::Halvard() { Logger::Log("[INFO ] Halvard singleton created"); }

// The instance lives as long as the process. The pool's statics may already be
// gone here, so the timer is only outdated, not disarmed through the scheduler.
Halvard::~Halvard() {
  // A client that was never started, or was already stopped or shut down, has nothing to write
  // here.
  if (!started_.exchange(false)) return;
  ++timerGeneration_;
  Serialize();
}

void Halvard::Reset() {
  // The order matters. The new epoch turns away vip tasks that have not begun, the cleared flag
  // keeps TimerExpired from re-arming, and the new generation outdates a pending timer. After that
  // the uploads are cut and waited for, and the state is cleared last, because a cut upload still
  // puts its events back into the queue.
  ++epoch_;
  started_ = false;
  ++timerGeneration_;
  if (std::shared_ptr<Scheduler> current = scheduler()) current->Disarm();
  // An upload may take its full time-out; a client that is going need not wait for it.
  AbortTransfers();
  {
    std::unique_lock lock(busyMutex_);
    // This wait has no time limit. Reset must not be called from inside a timer run or a vip task,
    // since that work counts as busy and would wait for itself.
    idle_.wait(lock, [this] { return busy_ == 0; });
  }
  {
    std::lock_guard lock(transfersMutex_);
    // Lowered after the wait, so that an upload beginning in the meantime is cut as well.
    aborting_ = false;
  }
  if (subscribed_) {
    Core::EventDispatcher<>::GlobalInstance().RemoveSubscriber(kAnalyticsEvent, this);
    subscribed_ = false;
  }
  {
    std::lock_guard lock(mutex_);
    events_.clear();
    overflowing_ = false;
    saved_ = false;
    apiKey_.clear();
    hmacKey_.clear();
    userId_.reset();
    sessionId_.reset();
    savePath_.clear();
    // An empty uri_ is what makes IsInitialized answer false, so Start refuses until the next
    // Init.
    uri_.reset();
    settings_ = {};
    vipEvents_.clear();
  }
  std::lock_guard lock(configMutex_);
  // With these empty, scheduler() falls back to the shared pool, Send to the platform HTTP client
  // and Now to the system clock.
  scheduler_.reset();
  transport_ = nullptr;
  clock_ = nullptr;
  eventsPerPackage = 20;
  transmissionInterval = 5000;
}

// Enter and Leave bracket timer runs and vip tasks. Reset and Shutdown wait for the count to reach
// zero before they touch what that work uses, so each Enter needs its Leave on every path.
void Halvard::Enter() {
  std::lock_guard lock(busyMutex_);
  ++busy_;
}

void Halvard::Leave() {
  std::lock_guard lock(busyMutex_);
  if (--busy_ == 0) idle_.notify_all();
}

void Halvard::SetScheduler(std::shared_ptr<Scheduler> scheduler) {
  std::lock_guard lock(configMutex_);
  scheduler_ = std::move(scheduler);
}

void Halvard::SetTransport(Transport transport) {
  std::lock_guard lock(configMutex_);
  transport_ = std::move(transport);
}

void Halvard::SetClock(Clock clock) {
  std::lock_guard lock(configMutex_);
  clock_ = std::move(clock);
}

std::shared_ptr<Halvard::Scheduler> Halvard::scheduler() const {
  std::lock_guard lock(configMutex_);
  // Returned as a shared pointer, so a scheduler replaced by another thread lives on until the
  // caller is done with it.
  return scheduler_ ? scheduler_ : DefaultScheduler();
}

int64_t Halvard::Now() const {
  Clock clock;
  {
    std::lock_guard lock(configMutex_);
    // Copied out so that the clock runs without configMutex_ held and may call back into the
    // client.
    clock = clock_;
  }
  return clock ? clock() : platform::DateTime::Now().Ticks();
}

void Halvard::Init(const std::string& apiKey, const std::string& hmacKey) { Init(apiKey, hmacKey, Settings()); }

void Halvard::Init(const std::string& apiKey, const std::string& hmacKey, const Settings& settings) {
  {
    std::lock_guard lock(mutex_);
    apiKey_ = apiKey;
    hmacKey_ = hmacKey;
    // Whatever was queued before Init is discarded. Saved events are loaded later, by Start.
    events_.clear();
    // Queue sends these types at once in a batch of one instead of leaving them for the timer.
    vipEvents_ = {"init", "client_init"};
    settings_ = settings;
    // A limit below the minimum is raised, so a setting of 0 does not make the queue drop each
    // event as it arrives.
    settings_.queueLimit = std::max(settings.queueLimit, kMinimumQueueLimit);
    savePath_ = (std::filesystem::path(engine::Application::persistentDataPath()) / kSaveFileName).string();
    // Without a configured address the host name is built from the API key, so the address must
    // not be logged as it is.
    uri_ = settings.collectorAddress.empty() ? "https://" + apiKey + settings.domainSuffix : settings.collectorAddress;
  }
  scheduler()->Disarm();
  RegisterForAnalyticsEvent();
  Logger::Log("[INFO ] Halvard initialized");
}

bool Halvard::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return uri_.has_value();
}

void Halvard::RegisterForAnalyticsEvent() {
  Core::EventDispatcher<>::GlobalInstance().AddSubscriber(
      kAnalyticsEvent,
      [this](const std::string&, const Core::ParameterArray& args) {
        // The pointer form of any_cast gives null instead of throwing when the argument holds
        // another type, so a wrong argument and an empty list end in the same log line.
        const auto* map = args.empty() ? nullptr : std::any_cast<Core::Json::Dictionary>(&args[0]);
        if (map == nullptr) {
          Logger::Log("[ERROR] The analytics payload is null!");
          return;
        }
        const Core::Json::Value* name = map->Find("event_name");
        const std::string* type = name != nullptr ? name->TryAs<std::string>() : nullptr;
        if (type == nullptr || type->empty()) {
          Logger::Log("[ERROR] The event type is null or empty!");
          return;
        }
        const Core::Json::Value* payload = map->Find("payload");
        if (payload == nullptr) throw std::out_of_range("the analytics event has no payload");
        const std::string json = Core::Json::Serialize(*payload);
        if (json.empty()) {
          Logger::Log("[ERROR] The event contents are null or empty!");
          return;
        }
        Logger::Log("[DEBUG] Queuing event: " + json + " of type " + *type);
        Queue(*type, json);
      },
      this);
  subscribed_ = true;
  Logger::Log("[DEBUG] Registered for Ad Analytics Events");
}

void Halvard::UserId(const std::string& userId) {
  {
    std::lock_guard lock(mutex_);
    userId_ = userId;
  }
  Logger::Log("[DEBUG] userId set to " + userId);
}

void Halvard::SessionId(const std::string& sessionId) {
  {
    std::lock_guard lock(mutex_);
    sessionId_ = sessionId;
  }
  Logger::Log("[DEBUG] sessionId set to " + sessionId);
}

bool Halvard::HasUsableBrace(const std::string& json, int32_t brace) {
  // A text that ends at its "{" cannot be spliced into a body.
  return brace >= 0 && static_cast<size_t>(brace) + 1 < json.size();
}

// Returns true once the event is accepted, which says nothing about delivery. False means missing
// ids or text that holds no usable object, and the event is not kept.
bool Halvard::Queue(const std::string& eventType, const std::string& json) {
  Logger::Log("[INFO ] Posting event " + eventType + " to the queue");
  Logger::Log("[DEBUG] Posting event " + eventType + " " + json + " to the queue");
  Event event;
  bool vip = false;
  {
    std::lock_guard lock(mutex_);
    if (!userId_ || !sessionId_) {
      Logger::Log("[ERROR] userId and/or sessionId were not set, cannot post the event");
      return false;
    }
    // The ids are copied into the event now, so a later UserId or SessionId call does not relabel
    // events already waiting.
    event.userId = *userId_;
    event.sessionId = *sessionId_;
    vip = vipEvents_.count(eventType) != 0;
  }
  // Splicing starts at the first brace, so any text in front of it is left out of the body.
  const size_t brace = json.find('{');
  if (brace == std::string::npos) {
    Logger::Log("[ERROR] The event does not contain a JSON object");
    return false;
  }
  if (!HasUsableBrace(json, static_cast<int32_t>(brace))) {
    Logger::Log("[ERROR] The event ends at its first brace: dropped");
    return false;
  }
  event.type = eventType;
  event.json = json;
  event.brace = static_cast<int32_t>(brace);
  event.timeCreated = Now();
  if (vip) {
    std::vector<Event> package{std::move(event)};
    // Captured at queue time, so the task can tell whether a Reset came between queuing and
    // running.
    const uint64_t epoch = epoch_;
    scheduler()->RunTask([this, package = std::move(package), eventType, epoch]() mutable {
      // Enter comes before the epoch test. Either Reset sees this task as busy and waits for it,
      // or the task sees the new epoch and sends nothing. The other order would leave a gap
      // between the two.
      Enter();
      // A task that starts after a reset belongs to a client that is gone.
      if (epoch_ == epoch) {
        try {
          // If the upload fails and is requeued, the event joins the ordinary queue and a later
          // timer batch sends it without its vip name.
          Transmit(std::move(package), eventType);
        } catch (const std::exception& e) {
          Logger::Log(std::string("[ERROR] Error transmitting: ") + e.what());
        }
      }
      Leave();
    });
    return true;
  }
  {
    std::lock_guard lock(mutex_);
    Append(std::move(event));
  }
  Logger::Log("[INFO ] Event queued");
  return true;
}

// The caller must hold mutex_. Clearing saved_ records that the file no longer matches memory,
// which Shutdown checks before it returns early.
void Halvard::Append(Event event) {
  saved_ = false;
  events_.push_back(std::move(event));
  DropPastTheLimit();
}

// The caller must hold mutex_. The oldest events stand at the front and go first: with a limit of
// 100 and 103 events, the first three are dropped.
void Halvard::DropPastTheLimit() {
  // Init raises the limit, but settings that never went through Init may hold a limit that is not
  // positive, hence the fallback.
  const auto limit = static_cast<size_t>(settings_.queueLimit > 0 ? settings_.queueLimit : kMinimumQueueLimit);
  bool dropped = false;
  while (events_.size() > limit) {
    events_.pop_front();
    dropped = true;
  }
  // Warns once per overflow, not once per event. The flag comes down when GetPackage takes the
  // queue below the limit or Serialize empties it.
  if (dropped && !overflowing_) {
    overflowing_ = true;
    Logger::Log("[WARN ] The event queue is full (" + std::to_string(limit) + " events): dropping the oldest");
  }
}

void Halvard::ArmTimer() {
  // Tested on top of the scheduler's own Disarm, so a callback from a scheduler that disarms too
  // late still does nothing.
  const uint64_t generation = timerGeneration_;
  scheduler()->Arm(transmissionInterval, [this, generation] {
    if (timerGeneration_ == generation) TimerExpired();
  });
}

void Halvard::TimerExpired() {
  Enter();
  Logger::Log("[INFO ] Timer expired, trasmitting the state");
  try {
    Transmit();
  } catch (const std::exception& e) {
    Logger::Log(std::string("[ERROR] Error transmitting: ") + e.what());
  }
  // Re-armed after the upload has ended, so timer batches do not overlap and the interval counts
  // from the end of one to the start of the next.
  if (started_) ArmTimer();
  Leave();
}

void Halvard::Transmit() {
  // One package per tick: at 20 events each, 50 events of one session need three ticks, carrying
  // 20, 20 and 10.
  std::optional<std::vector<Event>> package = GetPackage(eventsPerPackage);
  if (!package) {
    Logger::Log("[INFO ] There are no events to transmit");
    return;
  }
  Transmit(std::move(*package), std::nullopt);
}

// Takes events off the front for one batch. A body names a single user and session, so the batch
// ends where either changes, even if there is room left. Empty when nothing is queued or the
// maximum is not positive.
std::optional<std::vector<Halvard::Event>> Halvard::GetPackage(int32_t maxEvents) {
  std::lock_guard lock(mutex_);
  if (events_.empty() || maxEvents <= 0) return std::nullopt;
  const size_t n = std::min(events_.size(), static_cast<size_t>(maxEvents));
  size_t count = 1;
  // For users A, A, B the first pair matches and count becomes 2, then the second pair differs and
  // the loop stops. Both A events leave and B waits for the next batch.
  for (size_t i = 0; i + 1 < n; ++i) {
    if (events_[i + 1].userId != events_[i].userId || events_[i + 1].sessionId != events_[i].sessionId) break;
    count = i + 2;
  }
  std::vector<Event> package(std::make_move_iterator(events_.begin()),
                             std::make_move_iterator(events_.begin() + static_cast<std::ptrdiff_t>(count)));
  // From here the caller alone holds these events and must requeue them if they are not delivered.
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(count));
  if (events_.size() < static_cast<size_t>(settings_.queueLimit)) overflowing_ = false;
  return package;
}

// Sorts the caller's package by type, because each type becomes one JSON key with an array and its
// events must stand together. The package stays sorted, so a requeued batch returns in type order.
std::string Halvard::BuildBody(std::vector<Event>& package) const {
  std::string userId;
  std::string sessionId;
  if (!package.empty()) {
    userId = package.front().userId;
    sessionId = package.front().sessionId;
  } else {
    std::lock_guard lock(mutex_);
    userId = userId_.value_or("");
    sessionId = sessionId_.value_or("");
  }
  // Ordinal and stable: events of one type keep the order they were queued in.
  const auto byType = [](const Event& a, const Event& b) { return a.type < b.type; };
  if (!std::is_sorted(package.begin(), package.end(), byType)) {
    // Sorts places, then moves each event once: an event is six members to move.
    std::vector<uint32_t> order(package.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Types b, a, b give the order 1, 0, 2: the a event comes first and both b events keep their
    // turn.
    std::stable_sort(order.begin(), order.end(),
                     [&package](uint32_t a, uint32_t b) { return package[a].type < package[b].type; });
    std::vector<Event> sorted;
    sorted.reserve(package.size());
    for (uint32_t i : order) sorted.push_back(std::move(package[i]));
    package.swap(sorted);
  }
  const int64_t now = Now();

  // An estimate that spares the string from growing step by step. A low guess costs a reallocation
  // and does not change the result.
  size_t capacity = 128 + userId.size() + sessionId.size();
  for (size_t i = 0; i < package.size(); ++i) {
    capacity += 128 + package[i].json.size();
    if (i == 0 || package[i].type != package[i - 1].type) capacity += 128 + package[i].type.size();
  }
  std::string body;
  body.reserve(capacity);
  body += "{\"global_parameters\":{\"timestamp\":";
  const int64_t nowMs = Milliseconds(now);
  AppendNumber(body, nowMs);
  body += ",\"user_id\":";
  Core::Json::WriteString(body, userId);
  body += ",\"session_id\":";
  Core::Json::WriteString(body, sessionId);
  body += "},\"events\":{";
  for (size_t i = 0; i < package.size(); ++i) {
    const Event& event = package[i];
    // A type change closes the previous array and opens the next key. Types a, a, b give two
    // objects under a, then one under b.
    const bool newType = i == 0 || event.type != package[i - 1].type;
    if (newType) {
      if (i != 0) body += "],";
      Core::Json::WriteString(body, event.type);
      body += ":[";
    } else {
      body += ',';
    }
    body += "{\"timestamp\":";
    const int64_t createdMs = Milliseconds(event.timeCreated);
    AppendNumber(body, createdMs);
    body += ",\"event_age\":";
    // Both times are cut to milliseconds before subtracting, so timestamp plus event_age equals
    // the batch's own timestamp exactly.
    AppendNumber(body, nowMs - createdMs);
    if (!HasUsableBrace(event.json, event.brace)) throw std::invalid_argument("an event ends at its first brace");
    // Starts after the opening brace and keeps the closing one, which then closes the object begun
    // above. {"x":1} becomes timestamp, event_age and x in one object.
    const std::string_view members = std::string_view(event.json).substr(static_cast<size_t>(event.brace) + 1);
    const size_t first = members.find_first_not_of(" \t\r\n");
    // An empty object has no members to join, and a comma before its closing brace would break the
    // JSON.
    if (first != std::string_view::npos && members[first] == '}') {
      body += '}';
    } else {
      body += ',';
      body += members;
    }
  }
  // Closes the last type's array. An empty package never opened one.
  if (!package.empty()) body += ']';
  body += "}}";
  return body;
}

// Hashes exactly the bytes that go out as the request body, so the body must not change after this
// call.
std::string Halvard::Checksum(std::string_view data) const {
  std::string key;
  {
    std::lock_guard lock(mutex_);
    key = hmacKey_;
  }
  return platform::Base64::Encode(platform::Crypto::HmacSha1(platform::Crypto::AsBytes(key), platform::Crypto::AsBytes(data)));
}

std::string Halvard::WithoutKeys(std::string text) const {
  // The host name is the API key, and transport errors name the host.
  std::lock_guard lock(mutex_);
  for (const std::string* key : {&apiKey_, &hmacKey_}) {
    // An empty key would match at each position and the loop below would not end.
    if (key->empty()) continue;
    // Continues 3 characters on, past the stars just written, so the replacement is not searched
    // again.
    for (size_t at = text.find(*key); at != std::string::npos; at = text.find(*key, at + 3)) {
      text.replace(at, key->size(), "***");
    }
  }
  return text;
}

void Halvard::Requeue(std::vector<Event>& package) {
  Logger::Log("[INFO ] Requeuing events");
  std::lock_guard lock(mutex_);
  // Back after a save (an upload that failed after a Stop): the file lacks them now.
  saved_ = false;
  // Returned events go ahead of newer ones. They are then also the first to go: with a limit of
  // 100, 95 waiting and 20 returned make 115, and the 15 oldest are dropped.
  events_.insert(events_.begin(), std::make_move_iterator(package.begin()), std::make_move_iterator(package.end()));
  DropPastTheLimit();
}

void Halvard::Transmit(std::vector<Event> package, const std::optional<std::string>& vipEventName) {
  // No deadline applies here, and the result can be ignored because Send has already requeued or
  // dropped the batch.
  Send(std::move(package), vipEventName, std::nullopt);
}

// False means the batch went back to the queue and trying again right away is pointless. True
// means the batch is finished with, whether accepted or refused for good.
bool Halvard::Send(std::vector<Event> package, const std::optional<std::string>& vipEventName,
                   std::optional<SteadyTime> deadline) {
  Logger::Log("[INFO ] Transmitting events");
  const std::string body = BuildBody(package);
  Logger::Log("[DEBUG] Event package is " + body);

  platform::HttpRequest request;
  request.method = platform::HttpMethod::Post;
  {
    std::lock_guard lock(mutex_);
    request.url = uri_.value_or("");
    request.headers = {{"Accept", "application/json"}, {"apikey", apiKey_}};
    request.extraCaFile = settings_.extraCaFile;
  }
  // Checksum takes mutex_ itself, so it is called after the block above has let go of it.
  request.headers.emplace_back("checksum", Checksum(body));
  request.body = body;
  request.contentType = "text/plain; charset=utf-8";
  // The collector answers a small JSON object about the batch.
  request.maxBodyBytes = 64 * 1024;
  request.totalTimeout = std::chrono::milliseconds(100000);
  if (deadline) {
    // Never zero: that would mean no limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    // With 3000 ms left the request gets 3000 ms. A deadline 5 ms in the past gives -5, which is
    // raised to 1.
    request.totalTimeout = std::clamp(left, std::chrono::milliseconds(1), request.totalTimeout);
    request.connectTimeout = std::min(request.connectTimeout, request.totalTimeout);
  }

  Transport transport;
  {
    std::lock_guard lock(configMutex_);
    transport = transport_;
  }
  Logger::Log("[DEBUG] Making HTTP request");
  platform::HttpTransfer transfer;
  {
    // Testing the flag and joining the set happen under one lock, so an abort either is seen here
    // or finds this transfer in the set.
    std::lock_guard lock(transfersMutex_);
    // A shutdown under way cuts every upload, this one too.
    if (aborting_) transfer.Abort();
    transfers_.insert(&transfer);
  }
  // An injected transport receives the request alone. Aborts do not reach it, so it has to return
  // by itself before Reset can go on.
  platform::HttpResponse response = transport ? transport(request) : platform::HttpClient::Send(request, &transfer);
  {
    std::lock_guard lock(transfersMutex_);
    // The set points at a local variable, so the entry must be gone before this function returns.
    transfers_.erase(&transfer);
  }
  if (response.IsNetworkError()) {
    Logger::Log("[ERROR] Error transmitting events: " + WithoutKeys(response.errorMessage));
    Requeue(package);
    return false;
  }
  if (!response.Succeeded()) {
    // 408, 429 and 500 upwards are kept for later. Any other failure, such as 400, would meet the
    // same refusal each time and block the events behind it, so that batch is dropped.
    if (WorthRetrying(response.statusCode)) {
      Logger::Log("[ERROR] Error transmitting events: the collector answered " + std::to_string(response.statusCode));
      Requeue(package);
      return false;
    }
    Logger::Log("[ERROR] The collector refused a batch of " + std::to_string(package.size()) +
                " events with status " + std::to_string(response.statusCode) + ": dropped");
    return true;
  }
  Logger::Log("[DEBUG] Reading server response");
  Logger::Log("[DEBUG] Received response " + response.body);
  // The batch is delivered by now, so an exception from here goes to the caller's catch without
  // requeuing it; sending it again would count the events twice.
  HalvardEvents::send(Core::Json::Deserialize(response.body), vipEventName);
  return true;
}

void Halvard::AbortTransfers() {
  std::lock_guard lock(transfersMutex_);
  // Stays up until the caller lowers it, so that uploads which start after this loop are cut too.
  aborting_ = true;
  for (platform::HttpTransfer* transfer : transfers_) transfer->Abort();
}

// ---------------------------------------------------------------- saved queue

void Halvard::Serialize() {
  // The events are moved out under the lock, written without it, and appended again if the write
  // fails. The write replaces the whole file, so events saved earlier must be loaded first, as
  // Shutdown does after a Stop.
  std::string path;
  std::vector<Event> taken;
  {
    std::lock_guard lock(mutex_);
    path = savePath_;
    taken.assign(std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
    events_.clear();
    overflowing_ = false;
  }
  Logger::Log("[INFO ] Serializing events to " + path);
  std::string text;
  for (const Event& event : taken) {
    text += "userId " + event.userId + "\n";
    text += "sessionId " + event.sessionId + "\n";
    text += "type " + event.type + "\n";
    text += "json " + event.json + "\n";
    text += "timeCreated " + std::to_string(event.timeCreated) + "\n";
    text += "end\n";
  }
  try {
    platform::AtomicFile::Replace(path, text);
    Logger::Log("[INFO ] " + std::to_string(taken.size()) + " events serialized");
    std::lock_guard lock(mutex_);
    // An event queued during the write is not in the file, so the save counts as complete only if
    // the queue is still empty.
    saved_ = events_.empty();
  } catch (const std::exception& e) {
    Logger::Log(std::string("[ERROR ] Wasn't able to serialize the events: ") + e.what());
    std::lock_guard lock(mutex_);
    for (Event& event : taken) Append(std::move(event));
  }
}

// Splits a line at its first space: "type a b" returns the hash of "type" and sets content to "a
// b". A line without a space, such as "end", is hashed whole and content is empty.
uint32_t Halvard::Hash(std::string_view str, std::string& content) {
  const size_t space = str.find(' ');
  content = space == std::string_view::npos ? std::string() : std::string(str.substr(space + 1));
  return Fnv1a(str.substr(0, space));
}

// Collects fields until an "end" line and then keeps or drops the event. dropped counts events,
// while unused counts non-empty lines that did not reach a restored event.
std::vector<Halvard::Event> Halvard::ParseSaved(std::string_view text, int32_t& dropped, int32_t* unused) {
  std::vector<Event> restored;
  dropped = 0;
  int32_t unusedLines = 0;
  // Lines of the event being read; they count as unused unless it is restored.
  int32_t eventLines = 0;
  // One bit per required line, adding up to 1 + 2 + 4 + 8 + 16 = 31. An event without its type
  // line reaches 27 and is dropped.
  enum Seen : uint32_t { kUser = 1, kSession = 2, kType = 4, kJson = 8, kTime = 16, kAll = 31 };
  Event event;
  uint32_t seen = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    // A line ends at a line feed, a carriage return or both together.
    pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);

    if (!line.empty()) ++eventLines;
    std::string value;
    switch (Hash(line, value)) {
      case Fnv1a("userId"): event.userId = value; seen |= kUser; break;
      case Fnv1a("sessionId"): event.sessionId = value; seen |= kSession; break;
      case Fnv1a("type"): event.type = value; seen |= kType; break;
      case Fnv1a("json"): {
        event.json = value;
        const size_t brace = value.find('{');
        event.brace = brace == std::string::npos ? -1 : static_cast<int32_t>(brace);
        seen |= kJson;
        break;
      }
      case Fnv1a("timeCreated"): {
        int64_t ticks = 0;
        const auto [ptr, err] = std::from_chars(value.data(), value.data() + value.size(), ticks);
        // The whole value must be a number, so "12x" gives 0. The line still counts as seen, and a
        // bad time alone does not cost the event.
        event.timeCreated = err == std::errc() && ptr == value.data() + value.size() ? ticks : 0;
        seen |= kTime;
        break;
      }
      case Fnv1a("end"):
        // An event without all its lines, or whose text cannot be spliced, would
        // hold up or break every batch it joins.
        if (seen != kAll || !HasUsableBrace(event.json, event.brace)) {
          ++dropped;
          // An event lacking one field line still has four others and its "end", so 5 lines are
          // added here.
          unusedLines += eventLines;
        } else {
          restored.push_back(std::move(event));
        }
        event = Event();
        seen = 0;
        eventLines = 0;
        break;
      default:
        // Unknown lines are skipped, but they are still not read.
        if (!line.empty()) {
          ++unusedLines;
          // Moves the line from the event's count to the unused total, so it is reported even when
          // the event around it is restored.
          --eventLines;
        }
        break;
    }
  }
  // Lines after the last "end", as in a file cut short, belong to no restored event and are added
  // here.
  if (unused != nullptr) *unused = unusedLines + eventLines;
  return restored;
}

void Halvard::Deserialize() {
  std::string path;
  {
    std::lock_guard lock(mutex_);
    path = savePath_;
  }
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  Logger::Log("[INFO ] Deserializing events from " + path);
  int32_t count = 0;
  int32_t dropped = 0;
  int32_t unused = 0;
  try {
    if (!std::filesystem::is_regular_file(path)) throw std::runtime_error(path + " is not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    // The whole text is parsed before anything is appended, so a failed read leaves the queue as
    // it was.
    std::vector<Event> restored = ParseSaved(text, dropped, &unused);
    std::lock_guard lock(mutex_);
    for (Event& event : restored) {
      Append(std::move(event));
      ++count;
    }
  } catch (const std::exception& e) {
    Logger::Log(std::string("[ERROR] Error deserializing events: ") + e.what());
    // Emptying or overwriting it would lose what could not be read.
    KeepUnread(path, true);
    Logger::Log("[INFO ] " + std::to_string(count) + " events deserialized");
    return;
  }
  if (dropped > 0) Logger::Log("[WARN ] " + std::to_string(dropped) + " saved events were incomplete: dropped");
  Logger::Log("[INFO ] " + std::to_string(count) + " events deserialized");
  // Must come before the file is emptied below. It copies instead of moving, because the readable
  // events were already taken from this file.
  if (unused > 0) KeepUnread(path, false);
  // Emptied once read: the events live in memory now, and a crash must not send them twice.
  try {
    platform::AtomicFile::Replace(path, "");
  } catch (const std::exception& e) {
    Logger::Log(std::string("[ERROR] Could not empty the saved events: ") + e.what());
  }
}

void Halvard::KeepUnread(const std::string& path, bool move) {
  const std::filesystem::path aside = std::filesystem::path(path).parent_path() / kUnreadFileName;
  std::error_code ec;
  // One set-aside copy is kept, so the previous one makes room. The error code is cleared next,
  // because having nothing to remove must not be reported as a failure.
  std::filesystem::remove_all(aside, ec);
  ec.clear();
  if (move) {
    // Renaming also works when the path is not a regular file, one of the cases that lead here.
    std::filesystem::rename(path, aside, ec);
  } else {
    std::filesystem::copy_file(path, aside, std::filesystem::copy_options::overwrite_existing, ec);
  }
  if (ec) {
    Logger::Log("[ERROR] Could not keep the saved events aside: " + ec.message());
  } else {
    Logger::Log("[WARN ] The saved events that could not be read are kept in " + aside.string());
  }
}

void Halvard::Start() {
  Logger::Log("[INFO ] Halvard starting");
  if (started_) {
    Logger::Log("[WARN ] Halvard was already started, exiting");
    return;
  }
  if (!IsInitialized()) {
    Logger::Log("[ERROR] Halvard not initialized, cannot start");
    return;
  }
  // Loaded before the timer is armed, so saved events are in the queue for the first tick.
  Deserialize();
  started_ = true;
  ++timerGeneration_;
  ArmTimer();
  Logger::Log("[INFO ] Halvard started");
}

void Halvard::Shutdown() {
  Logger::Log("[INFO ] Halvard shutting down");
  if (!IsInitialized()) return;
  // Remembers whether the client was running: after an earlier Stop the queue is already in the
  // file, and the steps below differ.
  const bool wasStarted = started_.exchange(false);
  ++timerGeneration_;
  scheduler()->Disarm();
  std::chrono::milliseconds limit;
  bool working = false;
  {
    // An upload still under way holds events the last save left out.
    std::lock_guard lock(busyMutex_);
    working = busy_ != 0;
  }
  {
    std::lock_guard lock(mutex_);
    // After a Stop with nothing queued since and no work running, the file already holds
    // everything.
    if (!wasStarted && saved_ && !working) return;
    limit = settings_.shutdownSendLimit;
  }
  // After a stop the file holds the older events: one write must keep both.
  if (!wasStarted) Deserialize();
  // One deadline covers all the batches, and Send shortens each request to the time that is left.
  const SteadyTime deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    std::optional<std::vector<Event>> package = GetPackage(eventsPerPackage);
    if (!package) break;
    try {
      // A failed batch is back in the queue by now, so stopping here leaves it for Serialize
      // below.
      if (!Send(std::move(*package), std::nullopt, deadline)) break;
    } catch (const std::exception& e) {
      Logger::Log(std::string("[ERROR] Error transmitting: ") + e.what());
      break;
    }
  }
  // Uploads still under way are cut: a cut upload puts its events back before it ends.
  AbortTransfers();
  {
    std::unique_lock lock(busyMutex_);
    // Bounded, unlike the wait in Reset, so that one stuck upload cannot hold up the shutdown for
    // longer than a second.
    if (!idle_.wait_for(lock, std::chrono::seconds(1), [this] { return busy_ == 0; }))
      Logger::Log("[WARN ] An upload did not end when cut: its events may be lost");
  }
  {
    std::lock_guard lock(transfersMutex_);
    aborting_ = false;
  }
  // Must follow the wait, so that events returned by cut uploads are in the queue when it is
  // written.
  Serialize();
  Logger::Log("[INFO ] Halvard shut down");
}

void Halvard::Stop() {
  Logger::Log("[INFO ] Halvard stopping");
  if (!started_) {
    Logger::Log("[WARN ] Halvard was already stopped, exiting");
    return;
  }
  // Outdates the pending timer before the queue is saved. A running upload is not waited for: if
  // it fails, Requeue clears saved_, and a later Shutdown writes those events.
  ++timerGeneration_;
  scheduler()->Disarm();
  started_ = false;
  Serialize();
  Logger::Log("[INFO ] Halvard stopped");
}

std::vector<Halvard::Event> Halvard::QueuedEvents() const {
  std::lock_guard lock(mutex_);
  // A snapshot copied under the lock. Events in a batch being sent are not in it.
  return {events_.begin(), events_.end()};
}

}  // namespace Quillon
