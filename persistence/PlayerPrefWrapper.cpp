#include "persistence/PlayerPrefWrapper.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <new>
#include <span>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PauseFlush.h"
#include "platform/AtomicFile.h"
#include "platform/Crypto.h"
#include "platform/Stopwatch.h"

namespace RYPlayerPref {

namespace fs = std::filesystem;

namespace {

using Table = PlayerPrefWrapper::Table;
using Value = PlayerPrefWrapper::Value;
using Info = PlayerPrefWrapper::InformationForSavingData;

constexpr int32_t kFiles = PlayerPrefWrapper::maxFileCount;

// What the saves of one table set (the shared file, the current user's
// files) go through.
struct Side {
  bool notReady = false;   // its files are loading
  bool changed = false;    // since its last save began
  bool saving = false;
  bool saveAgain = false;  // asked for while a save could not begin
  // The write thread's slot.
  std::mutex writeLock;
  bool shouldWrite = false;
  Info write;
};

// Everything below is process-wide, as the store is. Flags are main-thread
// only; the threads see tables under their locks and requests in the slots.
struct Store {
  // tables
  std::optional<Table> ramLoadedSharedValues;
  std::optional<std::vector<std::optional<Table>>> ramLoadedUserValues;
  std::mutex sharedValuesLock;
  std::mutex userValuesLock;
  // Bumped on every user switch: loads of an earlier user are discarded.
  uint64_t userGeneration = 0;

  // main-thread state
  std::string currentUserId = "userA";
  std::string newPendingUserId;
  bool initialized = false;
  bool initializedWithUser = false;
  Side shared;
  Side user;
  bool userDataLoaded = false;
  // User saves are numbered as they begin; one at a time is in flight.
  uint64_t userSavesBegun = 0;
  uint64_t lastUserSaveEnded = 0;
  bool lastUserSaveWritten = false;
  bool changeUserRequested = false;
  bool onSharedDataLoadedPrioritizedDone = false;
  // Set by OnDestroy: saves then run on the calling thread.
  bool quitting = false;

  std::string rootPath;
  std::string filePathSeparator = "\\";

  // hand-over slots
  std::mutex readUserDataLock;
  bool shouldReadUserData = false;
  PlayerPrefWrapper::InformationForSavingData readUserData;
  uint64_t readUserGeneration = 0;
  std::mutex readSharedDataLock;
  bool shouldReadSharedData = false;
  Info readSharedData;
  std::mutex quitReadThreadLock;
  bool quitReadThread = false;
  std::mutex quitThreadLock;
  bool quitThread = false;

  std::thread readThread;
  std::atomic<bool> readAlive{false};
  std::thread writeThread;
  std::atomic<bool> writeAlive{false};
  // Set while the threads are being stopped: they end once idle.
  std::atomic<bool> stopping{false};
  // Idle threads sleep until a slot or a quit flag is raised.
  std::mutex wakeLock;
  std::condition_variable wakeUp;
  uint64_t wakeCount = 0;

  // the store's main-thread queue
  std::deque<PlayerPrefWrapper::Task> taskQueue;
  std::mutex queueLock;
  std::atomic<int32_t> queueCount{0};
  platform::Stopwatch queueSw;
  int32_t remainingItemsCount = 0;
  // Counts the tasks queued, so a pause can wait for the threads' completions.
  std::mutex queuedLock;
  std::condition_variable queued;
  uint64_t queuedCount = 0;
  // A save failed since the last pause asked.
  bool saveFailedSinceFlush = false;

  engine::Event<> onSharedDataLoadedPrioritized;
  engine::Event<> onSharedDataLoaded;
  engine::Event<> onUserDataLoadedPrioritized;
  engine::Event<> onUserDataLoaded;
  engine::Event<> onSharedDataSaved;
  engine::Event<> onUserDataSaved;
  engine::Event<> onUserChanged;

  const pid_t owner = ::getpid();

  // At exit (a library's, a fatal error's) the threads end before the locks
  // and condition variables they wait on are destroyed: a thread still waiting
  // would hang the exit. A save being written is finished first.
  ~Store() {
    stopping.store(true);
    {
      std::lock_guard<std::mutex> lock(wakeLock);
      ++wakeCount;
    }
    wakeUp.notify_all();
    for (std::thread* thread : {&writeThread, &readThread}) {
      if (!thread->joinable()) continue;
      if (owner != ::getpid()) {
        new (thread) std::thread();  // a forked child: its parent's threads are not here to join
      } else if (thread->get_id() == std::this_thread::get_id()) {
        thread->detach();
      } else {
        thread->join();
      }
    }
  }
};

Store& S() {
  static Store store;
  return store;
}

void LogError(const std::string& message) { engine::Debug::LogError(message); }

std::string ErrorText(const std::exception& e) { return e.what(); }

// Read the count before looking at the slots: a raise after the look then
// ends the wait at once.
uint64_t WakeCount() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.wakeLock);
  return s.wakeCount;
}

void WakeThreads() {
  Store& s = S();
  {
    std::lock_guard<std::mutex> lock(s.wakeLock);
    ++s.wakeCount;
  }
  s.wakeUp.notify_all();
}

void WaitForWake(uint64_t seen) {
  Store& s = S();
  std::unique_lock<std::mutex> lock(s.wakeLock);
  s.wakeUp.wait(lock, [&] { return s.wakeCount != seen; });
}

bool IsRaised(std::mutex& lock, const bool& flag) {
  std::lock_guard<std::mutex> guard(lock);
  return flag;
}

void Raise(std::mutex& lock, bool& flag) {
  {
    std::lock_guard<std::mutex> guard(lock);
    flag = true;
  }
  WakeThreads();
}

// Lowers the flag; whether it was raised.
bool Lower(std::mutex& lock, bool& flag) {
  std::lock_guard<std::mutex> guard(lock);
  return std::exchange(flag, false);
}

// The slot's content when its flag was raised, lowering the flag.
template <class Make>
auto TakeIfRaised(std::mutex& lock, bool& flag, Make make) -> std::optional<decltype(make())> {
  std::lock_guard<std::mutex> guard(lock);
  if (!flag) return std::nullopt;
  flag = false;
  return make();
}

// Starts the thread, or wakes it when it already runs.
void StartStoreThread(std::atomic<bool>& alive, std::thread& thread, void (*loop)()) {
  bool expected = false;
  if (!alive.compare_exchange_strong(expected, true)) {
    WakeThreads();
    return;
  }
  if (thread.joinable()) thread.join();  // it has ended or is ending
  thread = std::thread(loop);
}

// An idle store thread: ends when it is to quit (true), else sleeps until
// woken. A request stored after its look is not left behind: it serves it,
// unless the requester already started a new thread for it.
bool EndsWhenIdle(bool quit, std::atomic<bool>& alive, bool (*hasRequest)(), uint64_t seen) {
  if (!quit) {
    WaitForWake(seen);
    return false;
  }
  alive.store(false);
  bool expected = false;
  return !(hasRequest() && alive.compare_exchange_strong(expected, true));
}

// ---- the saves and loads of one side ----

// Whether a save begins now: not without a change (`pending`: a change waits
// to be applied), and put off while one is written or the files load.
bool BeginSave(Side& side, bool pending) {
  if (!side.changed && !pending) return false;
  if (side.saving || side.notReady) {
    side.saveAgain = true;
    return false;
  }
  side.saving = true;
  return true;
}

// Hands the save to the write thread; once quitting it is written here.
void HandOverSave(Side& side, const Info& info, bool (*write)(const Info&), void (*completed)(bool)) {
  side.changed = false;
  if (S().quitting) {
    completed(write(info));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(side.writeLock);
    side.write = info;
    side.shouldWrite = true;
  }
  PlayerPrefWrapper::StartWriteThread();
}

// The end of a save: the changes that waited for it are applied; what could
// not be written stays marked for the next save. Whether a save was asked
// for meanwhile (the flag is lowered).
bool EndSave(Side& side, bool failed, void (*applyPending)()) {
  side.saving = false;
  if (failed) S().saveFailedSinceFlush = true;
  side.changed = false;
  applyPending();
  if (failed) side.changed = true;
  return std::exchange(side.saveAgain, false);
}

// The end of a load: the changes that waited for it are applied. Whether a
// save was asked for meanwhile (the flag is lowered).
bool EndLoad(Side& side, void (*applyPending)()) {
  side.notReady = false;
  applyPending();
  return std::exchange(side.saveAgain, false);
}

// Sets and deletes what was kept aside, in the order asked.
template <class Pending>
void ApplyPending(Pending& pending, bool (*remove)(const std::string&), void (*set)(const std::string&, Value)) {
  for (auto& [key, change] : pending.Take()) {
    if (change.requestedOperation == PlayerPrefWrapper::Operation::Delete) {
      remove(key);
    } else {
      set(key, std::move(change.val));
    }
  }
}

// ---- files ----

std::string SharedFilePath(const std::string& root, const std::string& sep, const Info& info) {
  return root + sep + info.directory + sep + info.fileName + PlayerPrefWrapper::fileExtension;
}

std::string UserFolderPath(const std::string& root, const std::string& sep, const Info& info) {
  return root + sep + PlayerPrefWrapper::userPrefDirectoryName + sep + info.directory;
}

std::string UserFilePath(const std::string& folder, const std::string& sep, const Info& info, int32_t i) {
  return folder + sep + info.fileName + "_" + std::to_string(i) + PlayerPrefWrapper::fileExtension;
}

std::string DigestOf(const Table& table) {
  if (table.empty()) return {};
  const std::string text = Json::Serialize(table);
  return platform::Crypto::ToHex(platform::Crypto::Sha1(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
}

std::string ReadWholeFile(const std::string& path) {
  // A damaged file can claim any size; one this large is no preference table.
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > PlayerPrefWrapper::maxFileBytes)
    throw std::runtime_error("the file holds " + std::to_string(size) + " bytes, more than " +
                             std::to_string(PlayerPrefWrapper::maxFileBytes));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read the file");
  return text.str();
}

// The previous content of a file is kept beside it, for a file that later
// turns out damaged.
std::string BackupPath(const std::string& path) { return path + ".bak"; }

void ReplaceFile(const std::string& path, const std::string& text) {
  platform::AtomicFile::Replace(path, text, fs::path(BackupPath(path)));
}

// The file or one of the copies a save leaves beside it: a table whose keys
// were all deleted must still be written over them.
bool AnyCopyExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec) || fs::exists(platform::AtomicFile::TemporaryPath(path), ec) ||
         fs::exists(BackupPath(path), ec);
}

// The table held by a file. When the file is missing, unreadable or no JSON
// object: a complete temporary (a save cut short before its rename), then the
// copy kept by the last save. `failed` tells whether none gave a table.
std::optional<Table> ReadTableFile(const std::string& path, bool& failed) {
  failed = false;
  const std::string candidates[] = {path, platform::AtomicFile::TemporaryPath(path).string(), BackupPath(path)};
  for (const std::string& candidate : candidates) {
    std::error_code ec;
    if (!fs::exists(candidate, ec)) continue;
    try {
      std::optional<Table> table = Json::Deserialize(ReadWholeFile(candidate));
      if (table) {
        if (candidate == candidates[1]) {
          engine::Debug::LogWarning("Preferences restored from an unfinished save: " + candidate);
        } else if (candidate != path) {
          engine::Debug::LogWarning("Preferences restored from the previous copy: " + candidate);
        }
        return table;
      }
      LogError("Error when trying to read file: " + candidate + " => the file holds no JSON object");
    } catch (const std::exception& e) {
      LogError("Error when trying to read file: " + candidate + " => " + ErrorText(e));
    }
  }
  failed = true;
  return std::nullopt;
}

// ---- conversions ----

template <class I>
bool DoubleToInteger(double d, I& out) {
  if (!std::isfinite(d)) return false;
  const double rounded = std::nearbyint(d);  // halves to even (default rounding mode)
  if (rounded < static_cast<double>(std::numeric_limits<I>::min()) ||
      rounded >= -static_cast<double>(std::numeric_limits<I>::min()))
    return false;
  out = static_cast<I>(rounded);
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The whole text (trimmed, an optional '+') as an integer or a double.
template <class N>
bool ParseNumber(std::string_view text, N& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

template <class I>
bool ToInteger(const Value& value, I& out) {
  if (const auto* v = value.TryAs<int32_t>()) {
    out = static_cast<I>(*v);
    return true;
  }
  if (const auto* v = value.TryAs<int64_t>()) {
    if (*v < static_cast<int64_t>(std::numeric_limits<I>::min()) || *v > static_cast<int64_t>(std::numeric_limits<I>::max()))
      return false;
    out = static_cast<I>(*v);
    return true;
  }
  if (const auto* v = value.TryAs<float>()) return DoubleToInteger(static_cast<double>(*v), out);
  if (const auto* v = value.TryAs<double>()) return DoubleToInteger(*v, out);
  if (const auto* v = value.TryAs<bool>()) {
    out = *v ? 1 : 0;
    return true;
  }
  if (const auto* v = value.TryAs<std::string>()) return ParseNumber(*v, out);
  return false;
}

// Keeps the process tidy when tests tear the engine down.
std::once_flag g_resetOnce;

// A pause waits this long at most for the store's threads.
constexpr int32_t kFlushSeconds = 10;

bool FlushForPause();

}  // namespace

// ---------------------------------------------------------------------------
// Pending tables

void PlayerPrefWrapper::PendingTable::Set(const std::string& key, pending_value value) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    entries_[it->second].second = std::move(value);
    return;
  }
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, std::move(value));
}

const PlayerPrefWrapper::pending_value* PlayerPrefWrapper::PendingTable::Find(const std::string& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

std::vector<std::pair<std::string, PlayerPrefWrapper::pending_value>> PlayerPrefWrapper::PendingTable::Take() {
  auto taken = std::move(entries_);
  Clear();
  return taken;
}

PlayerPrefWrapper::PendingTable& PlayerPrefWrapper::sharedPending() {
  static PendingTable table;
  return table;
}

PlayerPrefWrapper::PendingTable& PlayerPrefWrapper::userPending() {
  static PendingTable table;
  return table;
}

PlayerPrefWrapper::PendingTable& PlayerPrefWrapper::nextUserPending() {
  static PendingTable table;
  return table;
}

void PlayerPrefWrapper::TakeNextUserChanges() {
  for (auto& [key, change] : nextUserPending().Take()) userPending().Set(key, std::move(change));
}

// ---------------------------------------------------------------------------
// Set-up, users and state

void PlayerPrefWrapper::EnsureResetHook() {
  std::call_once(g_resetOnce, [] {
    engine::OnEngineReset([] { ResetAll(); });
    engine::OnPauseFlush([] { return FlushForPause(); });
  });
}

void PlayerPrefWrapper::Initialize() {
  EnsureResetHook();
  Store& s = S();
  if (s.initialized) return;
  {
    std::lock_guard<std::mutex> lock(s.quitReadThreadLock);
    s.quitReadThread = false;
  }
  {
    std::lock_guard<std::mutex> lock(s.quitThreadLock);
    s.quitThread = false;
  }
  s.quitting = false;
  s.initializedWithUser = false;
  s.user.notReady = true;
  s.shared.notReady = true;
  s.filePathSeparator = std::string(1, static_cast<char>(fs::path::preferred_separator));
  s.rootPath = engine::Application::persistentDataPath() + s.filePathSeparator + mainDirectoryName;
  StartThreads();
  {
    std::lock_guard<std::mutex> lock(s.sharedValuesLock);
    s.ramLoadedSharedValues = Table();
  }
  ReadSharedInfo();
  s.initialized = true;
}

void PlayerPrefWrapper::InitializeUser(const std::string& userId) {
  Store& s = S();
  if (s.initializedWithUser) return;
  {
    std::lock_guard<std::mutex> lock(s.userValuesLock);
    s.ramLoadedUserValues.emplace(kFiles);
    ++s.userGeneration;
  }
  s.initializedWithUser = true;
  s.currentUserId = userId;
  s.newPendingUserId = userId;
  s.userDataLoaded = false;
  ReadUserInfo();
  s.onUserChanged.Invoke();
}

void PlayerPrefWrapper::ChangeUser(const std::string& newUserId) {
  Store& s = S();
  if (!s.initialized || !s.initializedWithUser) return;
  // The tables are dropped by the switch: what was changed and not saved is
  // written first, and the switch follows that save.
  if (!s.user.saving && !s.user.notReady && (s.user.changed || !userPending().empty())) {
    SaveUserData();
  }
  SwitchUser(newUserId);
}

void PlayerPrefWrapper::SwitchUser(const std::string& newUserId) {
  Store& s = S();
  if (s.user.saving) {
    // Asking for the user the store holds calls off a switch waiting on the
    // save, and what was set meanwhile stays with that user.
    s.changeUserRequested = newUserId != s.currentUserId;
    s.newPendingUserId = newUserId;
    if (!s.changeUserRequested) TakeNextUserChanges();
    return;
  }
  s.changeUserRequested = false;
  s.currentUserId = newUserId;
  s.newPendingUserId = newUserId;
  s.userDataLoaded = false;
  {
    std::lock_guard<std::mutex> lock(s.userValuesLock);
    s.ramLoadedUserValues.emplace(kFiles);
    ++s.userGeneration;
  }
  userPending().Clear();
  // What was set after the switch was asked for is the new user's: it waits
  // for the user's files as any change made while they load.
  TakeNextUserChanges();
  s.user.saveAgain = false;
  ReadUserInfo();
  s.onUserChanged.Invoke();
}

bool PlayerPrefWrapper::IsInitialized() { return S().initialized && !S().shared.notReady; }
bool PlayerPrefWrapper::IsUserDataInitialized() { return S().initializedWithUser && !S().user.notReady; }
bool PlayerPrefWrapper::IsCurrentUserOk() { return !S().changeUserRequested && S().newPendingUserId == S().currentUserId; }
bool PlayerPrefWrapper::AreCurrentUserDataReady() { return IsCurrentUserOk() && S().userDataLoaded; }
bool PlayerPrefWrapper::OnSharedDataLoadedPrioritizedDone() { return S().onSharedDataLoadedPrioritizedDone; }
const std::string& PlayerPrefWrapper::CurrentUserId() { return S().currentUserId; }
const std::string& PlayerPrefWrapper::rootPath() { return S().rootPath; }
bool PlayerPrefWrapper::isSavingUserData() { return S().user.saving; }
uint64_t PlayerPrefWrapper::UserSavesBegun() { return S().userSavesBegun; }
uint64_t PlayerPrefWrapper::LastUserSaveEnded() { return S().lastUserSaveEnded; }
bool PlayerPrefWrapper::LastUserSaveWritten() { return S().lastUserSaveWritten; }
bool PlayerPrefWrapper::isSavingSharedData() { return S().shared.saving; }
int32_t PlayerPrefWrapper::remainingItemsCount() { return S().remainingItemsCount; }
int32_t PlayerPrefWrapper::QueueCount() { return S().queueCount.load(); }

engine::Event<>& PlayerPrefWrapper::OnSharedDataLoadedPrioritized() { return S().onSharedDataLoadedPrioritized; }
engine::Event<>& PlayerPrefWrapper::OnSharedDataLoaded() { return S().onSharedDataLoaded; }
engine::Event<>& PlayerPrefWrapper::OnUserDataLoadedPrioritized() { return S().onUserDataLoadedPrioritized; }
engine::Event<>& PlayerPrefWrapper::OnUserDataLoaded() { return S().onUserDataLoaded; }
engine::Event<>& PlayerPrefWrapper::OnSharedDataSaved() { return S().onSharedDataSaved; }
engine::Event<>& PlayerPrefWrapper::OnUserDataSaved() { return S().onUserDataSaved; }
engine::Event<>& PlayerPrefWrapper::OnUserChanged() { return S().onUserChanged; }

std::string PlayerPrefWrapper::UserPathComponent(const std::string& userId) {
  if (userId.empty()) return "%";  // no id encodes to this otherwise
  const bool dotSegment = userId == "." || userId == "..";
  std::string out;
  static const char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : userId) {
    const bool unsafe = dotSegment || c == '/' || c == '\\' || c == '%' || c < 0x20 || c == 0x7F || c == ':';
    if (unsafe) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Setting and deleting

void PlayerPrefWrapper::SaveInt(const std::string& key, int32_t value) { SaveUserDataInternal(key, Value(value)); }

void PlayerPrefWrapper::SaveString(const std::string& key, const std::optional<std::string>& value) {
  SaveUserDataInternal(key, value ? Value(*value) : Value());
}

void PlayerPrefWrapper::SaveSharedInt(const std::string& key, int32_t value) { SaveSharedDataInternal(key, Value(value)); }
void PlayerPrefWrapper::SaveSharedLong(const std::string& key, int64_t value) { SaveSharedDataInternal(key, Value(value)); }
void PlayerPrefWrapper::SaveSharedFloat(const std::string& key, float value) { SaveSharedDataInternal(key, Value(value)); }
void PlayerPrefWrapper::SaveSharedString(const std::string& key, const std::optional<std::string>& value) {
  SaveSharedDataInternal(key, value ? Value(*value) : Value());
}

void PlayerPrefWrapper::SaveUserDataInternal(const std::string& key, Value value) {
  Store& s = S();
  if (!s.initialized) return;
  if (value.IsNull()) {
    DeleteUserKeyIfPresent(key);
    return;
  }
  if (s.changeUserRequested) {
    nextUserPending().Set(key, pending_value{std::move(value), Operation::Update});
    return;
  }
  s.user.changed = true;
  if (s.user.saving || !s.initializedWithUser || s.user.notReady) {
    userPending().Set(key, pending_value{std::move(value), Operation::Update});
    return;
  }
  // Tables change only while no thread reads or writes them (no load or save
  // runs); the lock keeps getters and a discarded earlier load out of the way.
  std::lock_guard<std::mutex> lock(s.userValuesLock);
  auto& tables = *s.ramLoadedUserValues;
  for (auto& table : tables) {
    if (table) {
      if (Value* existing = table->Find(key)) {
        *existing = std::move(value);
        return;
      }
    }
  }
  int32_t chosen = -1;
  for (int32_t i = 0; i < kFiles; ++i) {
    const size_t count = tables[i] ? tables[i]->size() : 0;
    if (count < static_cast<size_t>(avgPropertiesPerFile)) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0) {
    chosen = 0;
    for (int32_t i = 1; i < kFiles; ++i) {
      const size_t count = tables[i] ? tables[i]->size() : 0;
      const size_t best = tables[chosen] ? tables[chosen]->size() : 0;
      if (count < best) chosen = i;
    }
  }
  if (!tables[chosen]) tables[chosen] = Table();
  tables[chosen]->Set(key, std::move(value));
}

void PlayerPrefWrapper::SaveSharedDataInternal(const std::string& key, Value value) {
  Store& s = S();
  if (!s.initialized || !s.ramLoadedSharedValues) return;
  if (value.IsNull()) {
    DeleteSharedKeyIfPresent(key);
    return;
  }
  s.shared.changed = true;
  // Kept aside while the file loads too, so the load cannot undo the change.
  if (s.shared.saving || s.shared.notReady) {
    sharedPending().Set(key, pending_value{std::move(value), Operation::Update});
    return;
  }
  std::lock_guard<std::mutex> lock(s.sharedValuesLock);
  s.ramLoadedSharedValues->Set(key, std::move(value));
}

bool PlayerPrefWrapper::DeleteUserKeyIfPresent(const std::string& key) {
  Store& s = S();
  // Before any user store exists the delete is kept for the first user; while
  // the user's files load it waits for them, else a file read later brings
  // the key back. While a switch waits, the delete is the next user's.
  if (s.changeUserRequested) {
    nextUserPending().Set(key, pending_value{Value(), Operation::Delete});
    return false;
  }
  if (s.user.saving || (s.initialized && (!s.initializedWithUser || s.user.notReady))) {
    userPending().Set(key, pending_value{Value(), Operation::Delete});
    return false;
  }
  if (!s.ramLoadedUserValues) return true;
  std::lock_guard<std::mutex> lock(s.userValuesLock);
  for (auto& table : *s.ramLoadedUserValues) {
    if (table && table->Remove(key)) s.user.changed = true;
  }
  return true;
}

bool PlayerPrefWrapper::DeleteSharedKeyIfPresent(const std::string& key) {
  Store& s = S();
  if (s.initialized && (s.shared.saving || s.shared.notReady)) {
    sharedPending().Set(key, pending_value{Value(), Operation::Delete});
    return false;
  }
  std::lock_guard<std::mutex> lock(s.sharedValuesLock);
  if (s.ramLoadedSharedValues && s.ramLoadedSharedValues->Remove(key)) s.shared.changed = true;
  return true;
}

// ---------------------------------------------------------------------------
// Getting

template <class T>
bool PlayerPrefWrapper::HoldsExactly(const Value& value) {
  return value.Is<T>();
}

bool PlayerPrefWrapper::ConvertToInt32(const Value& value, int32_t& out) { return ToInteger(value, out); }
bool PlayerPrefWrapper::ConvertToInt64(const Value& value, int64_t& out) { return ToInteger(value, out); }

bool PlayerPrefWrapper::ConvertToFloat(const Value& value, float& out) {
  double d = 0;
  if (const auto* v = value.TryAs<float>()) {
    out = *v;
    return true;
  }
  if (const auto* v = value.TryAs<double>()) d = *v;
  else if (const auto* v = value.TryAs<int32_t>()) d = *v;
  else if (const auto* v = value.TryAs<int64_t>()) d = static_cast<double>(*v);
  else if (const auto* v = value.TryAs<bool>()) d = *v ? 1.0 : 0.0;
  else if (const auto* v = value.TryAs<std::string>()) {
    if (!ParseNumber(*v, d)) return false;
  } else {
    return false;
  }
  if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    out = d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  out = static_cast<float>(d);
  return true;
}

bool PlayerPrefWrapper::ConvertToString(const Value& value, std::string& out) {
  if (const auto* v = value.TryAs<std::string>()) {
    out = *v;
    return true;
  }
  if (const auto* v = value.TryAs<int32_t>()) {
    out = std::to_string(*v);
    return true;
  }
  if (const auto* v = value.TryAs<int64_t>()) {
    out = std::to_string(*v);
    return true;
  }
  if (const auto* v = value.TryAs<float>()) {
    out.clear();
    Quillon::Core::Json::WriteFloat(out, *v);
    return true;
  }
  if (const auto* v = value.TryAs<double>()) {
    out.clear();
    Quillon::Core::Json::WriteDouble(out, *v);
    return true;
  }
  if (const auto* v = value.TryAs<bool>()) {
    out = *v ? "True" : "False";
    return true;
  }
  return false;
}

template <class T>
bool PlayerPrefWrapper::Convert(const Value& value, T& out) {
  if constexpr (std::is_same_v<T, int32_t>) return ConvertToInt32(value, out);
  else if constexpr (std::is_same_v<T, int64_t>) return ConvertToInt64(value, out);
  else if constexpr (std::is_same_v<T, float>) return ConvertToFloat(value, out);
  else return ConvertToString(value, out);
}

template <class T>
bool PlayerPrefWrapper::ConvertedOrLogged(const Value& found, T& value) {
  T converted;
  if (!Convert(found, converted)) {
    LogError("Error, return default value");
    return false;
  }
  value = std::move(converted);
  return true;
}

template <class T>
bool PlayerPrefWrapper::GetUser(const std::string& key, T& value, const T& defaultValue) {
  static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
                    std::is_same_v<T, std::string>,
                "GetUser reads int32_t, int64_t, float or std::string");
  Store& s = S();
  value = defaultValue;
  if (!s.initialized || !s.initializedWithUser || s.changeUserRequested || s.user.notReady) return false;
  if (const pending_value* pending = userPending().Find(key)) {
    if (pending->requestedOperation == Operation::Update && !pending->val.IsNull() && HoldsExactly<T>(pending->val)) {
      value = pending->val.As<T>();
      return true;
    }
  }
  std::lock_guard<std::mutex> lock(s.userValuesLock);
  if (!s.ramLoadedUserValues) return false;
  for (const auto& table : *s.ramLoadedUserValues) {
    if (!table) continue;
    if (const Value* found = table->Find(key)) return ConvertedOrLogged(*found, value);
  }
  return false;
}

template <class T>
bool PlayerPrefWrapper::GetShared(const std::string& key, T& value, const T& defaultValue) {
  static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
                    std::is_same_v<T, std::string>,
                "GetShared reads int32_t, int64_t, float or std::string");
  Store& s = S();
  value = defaultValue;
  if (!s.initialized || s.shared.notReady) return false;
  if (const pending_value* pending = sharedPending().Find(key)) {
    if (pending->requestedOperation == Operation::Update && !pending->val.IsNull() && HoldsExactly<T>(pending->val)) {
      value = pending->val.As<T>();
      return true;
    }
    return false;
  }
  std::lock_guard<std::mutex> lock(s.sharedValuesLock);
  if (!s.ramLoadedSharedValues) return false;
  const Value* found = s.ramLoadedSharedValues->Find(key);
  if (found == nullptr || found->IsNull()) return false;
  return ConvertedOrLogged(*found, value);
}

template bool PlayerPrefWrapper::GetUser<int32_t>(const std::string&, int32_t&, const int32_t&);
template bool PlayerPrefWrapper::GetUser<int64_t>(const std::string&, int64_t&, const int64_t&);
template bool PlayerPrefWrapper::GetUser<float>(const std::string&, float&, const float&);
template bool PlayerPrefWrapper::GetUser<std::string>(const std::string&, std::string&, const std::string&);
template bool PlayerPrefWrapper::GetShared<int32_t>(const std::string&, int32_t&, const int32_t&);
template bool PlayerPrefWrapper::GetShared<int64_t>(const std::string&, int64_t&, const int64_t&);
template bool PlayerPrefWrapper::GetShared<float>(const std::string&, float&, const float&);
template bool PlayerPrefWrapper::GetShared<std::string>(const std::string&, std::string&, const std::string&);

int32_t PlayerPrefWrapper::GetInt(const std::string& key, int32_t defaultValue) { return GetUser<int32_t>(key, defaultValue); }
std::string PlayerPrefWrapper::GetString(const std::string& key, const std::string& defaultValue) {
  return GetUser<std::string>(key, defaultValue);
}
bool PlayerPrefWrapper::GetString(const std::string& key, std::string& value, const std::string& defaultValue) {
  return GetUser<std::string>(key, value, defaultValue);
}
int32_t PlayerPrefWrapper::GetSharedInt(const std::string& key, int32_t defaultValue) {
  return GetShared<int32_t>(key, defaultValue);
}
int64_t PlayerPrefWrapper::GetSharedLong(const std::string& key, int64_t defaultValue) {
  return GetShared<int64_t>(key, defaultValue);
}
float PlayerPrefWrapper::GetSharedFloat(const std::string& key, float defaultValue) {
  return GetShared<float>(key, defaultValue);
}
std::string PlayerPrefWrapper::GetSharedString(const std::string& key, const std::string& defaultValue) {
  return GetShared<std::string>(key, defaultValue);
}

// ---------------------------------------------------------------------------
// Loads and their completion (main thread)

void PlayerPrefWrapper::ReadUserInfo() {
  Store& s = S();
  s.user.notReady = true;
  const std::string component = UserPathComponent(s.currentUserId);
  {
    std::lock_guard<std::mutex> lock(s.readUserDataLock);
    s.readUserData = Info{filePrefix + component, component};
    s.readUserGeneration = s.userGeneration;
    s.shouldReadUserData = true;
  }
  StartReadThread();
}

void PlayerPrefWrapper::ReadSharedInfo() {
  Store& s = S();
  s.shared.notReady = true;
  {
    std::lock_guard<std::mutex> lock(s.readSharedDataLock);
    s.readSharedData = Info{std::string(filePrefix) + sharedPrefFileName, sharedPrefFileName};
    s.shouldReadSharedData = true;
  }
  StartReadThread();
}

void PlayerPrefWrapper::ApplyPendingUser() {
  // These were set for the user the store holds, whether or not a switch waits.
  const bool switchWaits = std::exchange(S().changeUserRequested, false);
  ApplyPending(userPending(), &DeleteUserKeyIfPresent, &SaveUserDataInternal);
  S().changeUserRequested = switchWaits;
}

void PlayerPrefWrapper::ApplyPendingShared() {
  ApplyPending(sharedPending(), &DeleteSharedKeyIfPresent, &SaveSharedDataInternal);
}

void PlayerPrefWrapper::OnUserDataRead(uint64_t generation) {
  Store& s = S();
  if (generation != s.userGeneration) return;  // a load of an earlier user
  // A save asked for during the load runs now, with or without waiting changes:
  // left set, the flag would take the place of a switch waiting on a later save.
  if (EndLoad(s.user, &ApplyPendingUser)) SaveUserData();
  s.userDataLoaded = true;
  s.onUserDataLoadedPrioritized.Invoke();
  s.onUserDataLoaded.Invoke();
}

void PlayerPrefWrapper::OnSharedDataRead() {
  Store& s = S();
  if (EndLoad(s.shared, &ApplyPendingShared)) SaveSharedData();
  s.onSharedDataLoadedPrioritized.Invoke();
  s.onSharedDataLoadedPrioritizedDone = true;
  s.onSharedDataLoaded.Invoke();
}

// ---------------------------------------------------------------------------
// Saves and their completion (main thread)

void PlayerPrefWrapper::SaveUserData() {
  Store& s = S();
  // A waiting delete is a change too, though it is marked only once applied.
  if (!BeginSave(s.user, !userPending().empty())) return;
  ++s.userSavesBegun;
  const std::string component = UserPathComponent(s.currentUserId);
  HandOverSave(s.user, Info{filePrefix + component, component}, &WriteUser, &SaveUserInfoCompleted);
}

void PlayerPrefWrapper::SaveSharedData() {
  // Until the file has loaded, writing would replace it with the empty table.
  if (!BeginSave(S().shared, !sharedPending().empty())) return;
  HandOverSave(S().shared, Info{std::string(filePrefix) + sharedPrefFileName, sharedPrefFileName}, &WriteShared,
               &SaveSharedInfoCompleted);
}

void PlayerPrefWrapper::SaveUserInfoCompleted(bool failed) {
  Store& s = S();
  // The save in flight was the last one begun (a save asked for meanwhile begins below).
  s.lastUserSaveEnded = s.userSavesBegun;
  s.lastUserSaveWritten = !failed;
  const bool again = EndSave(s.user, failed, &ApplyPendingUser);
  // What waited for this save is written before a switch drops it; not after
  // a failed write, where saving again first would retry for ever.
  if (again || (s.changeUserRequested && s.user.changed && !failed)) SaveUserData();
  // The switch follows the last save; a save asked for that finds nothing to
  // write begins none, and the switch is made now.
  if (s.changeUserRequested && !s.user.saving) {
    s.changeUserRequested = false;
    SwitchUser(s.newPendingUserId);
  }
  s.onUserDataSaved.Invoke();
}

void PlayerPrefWrapper::SaveSharedInfoCompleted(bool failed) {
  Store& s = S();
  if (EndSave(s.shared, failed, &ApplyPendingShared)) SaveSharedData();
  s.onSharedDataSaved.Invoke();
}

// ---------------------------------------------------------------------------
// File operations (store threads)

bool PlayerPrefWrapper::CreateFile(const std::string& path) {
  try {
    platform::AtomicFile::Replace(path, "{}");
    return true;
  } catch (const std::system_error& e) {
    if (e.code() == std::errc::permission_denied || e.code() == std::errc::operation_not_permitted) {
      LogError("Unauthorized access when creating file: " + path + " => " + e.what());
    } else {
      LogError("Error when creating file: " + path + " => " + e.what());
    }
  } catch (const std::exception& e) {
    LogError("Error when creating file: " + path + " => " + e.what());
  }
  return false;
}

bool PlayerPrefWrapper::CheckAndCreateFolder(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  if (ec) {
    LogError("Error when creating folder: " + path + " => " + ec.message());
    return false;
  }
  return true;
}

void PlayerPrefWrapper::ReadUser(const ReadRequest& request) {
  Store& s = S();
  const std::string folder = UserFolderPath(s.rootPath, s.filePathSeparator, request.info);
  std::error_code ec;
  if (fs::is_directory(folder, ec)) {
    for (int32_t i = 0; i < kFiles; ++i) {
      const std::string path = UserFilePath(folder, s.filePathSeparator, request.info, i);
      if (!AnyCopyExists(path)) continue;
      bool failed = false;
      std::optional<Table> table = ReadTableFile(path, failed);
      std::lock_guard<std::mutex> lock(s.userValuesLock);
      if (request.generation != s.userGeneration || !s.ramLoadedUserValues) break;
      (*s.ramLoadedUserValues)[i] = std::move(table);
    }
  }
  const uint64_t generation = request.generation;
  ScheduleTask([generation] { OnUserDataRead(generation); });
  ScheduleTask([] {
    Store& store = S();
    Raise(store.quitReadThreadLock, store.quitReadThread);
  });
}

void PlayerPrefWrapper::ReadShared(const InformationForSavingData& info) {
  Store& s = S();
  const std::string path = SharedFilePath(s.rootPath, s.filePathSeparator, info);
  if (AnyCopyExists(path)) {
    bool failed = false;
    std::optional<Table> table = ReadTableFile(path, failed);
    if (failed) LogError("Shared preferences could not be read; starting with empty shared preferences");
    std::lock_guard<std::mutex> lock(s.sharedValuesLock);
    // An unreadable file starts an empty table; the file stays until the next save.
    s.ramLoadedSharedValues = table ? std::move(*table) : Table();
  }
  ScheduleTask([] { OnSharedDataRead(); });
}

bool PlayerPrefWrapper::WriteUser(const InformationForSavingData& info) {
  Store& s = S();
  const std::string base = s.rootPath + s.filePathSeparator + userPrefDirectoryName;
  const std::string folder = UserFolderPath(s.rootPath, s.filePathSeparator, info);
  if (!CheckAndCreateFolder(s.rootPath) || !CheckAndCreateFolder(base) || !CheckAndCreateFolder(folder)) return true;
  bool failed = false;
  for (int32_t i = 0; i < kFiles; ++i) {
    const std::string path = UserFilePath(folder, s.filePathSeparator, info, i);
    bool absent = false;
    bool empty = false;
    {
      std::lock_guard<std::mutex> lock(s.userValuesLock);
      const auto& tables = s.ramLoadedUserValues;
      absent = !tables || !(*tables)[i];
      empty = !absent && (*tables)[i]->empty();
    }
    if (absent) continue;
    try {
      std::error_code ec;
      if (!fs::exists(path, ec)) {
        if (empty && !AnyCopyExists(path)) continue;
        if (!CreateFile(path)) {
          LogError("File creation failed");
          return true;
        }
      }
      std::string text;
      {
        std::lock_guard<std::mutex> lock(s.userValuesLock);
        text = Json::Serialize(*(*s.ramLoadedUserValues)[i]);
      }
      ReplaceFile(path, text);
    } catch (const std::exception& e) {
      // The other files are still written; this one is retried by the next save.
      LogError("Error when saving file: " + path + " => " + e.what());
      failed = true;
    }
  }
  return failed;
}

bool PlayerPrefWrapper::WriteShared(const InformationForSavingData& info) {
  Store& s = S();
  const std::string folder = s.rootPath + s.filePathSeparator + info.directory;
  if (!CheckAndCreateFolder(s.rootPath) || !CheckAndCreateFolder(folder)) return true;
  const std::string path = SharedFilePath(s.rootPath, s.filePathSeparator, info);
  bool absent = false;
  bool empty = false;
  {
    std::lock_guard<std::mutex> lock(s.sharedValuesLock);
    absent = !s.ramLoadedSharedValues;
    empty = !absent && s.ramLoadedSharedValues->empty();
  }
  std::error_code ec;
  const bool exists = fs::exists(path, ec);
  if (absent || (!exists && empty && !AnyCopyExists(path))) return false;
  try {
    if (!exists && !CreateFile(path)) return true;
    std::string text;
    {
      std::lock_guard<std::mutex> lock(s.sharedValuesLock);
      text = Json::Serialize(*s.ramLoadedSharedValues);
    }
    ReplaceFile(path, text);
  } catch (const std::exception& e) {
    LogError("Error when saving file: " + path + " => " + e.what());
    return true;
  }
  return false;
}

std::map<std::string, std::string> PlayerPrefWrapper::HeldDigests() {
  Store& s = S();
  std::map<std::string, std::string> digests;
  if (!s.initialized) return digests;
  {
    std::lock_guard<std::mutex> lock(s.sharedValuesLock);
    if (s.ramLoadedSharedValues) {
      const Info info{std::string(filePrefix) + sharedPrefFileName, sharedPrefFileName};
      digests[SharedFilePath(s.rootPath, s.filePathSeparator, info)] = DigestOf(*s.ramLoadedSharedValues);
    }
  }
  if (!s.initializedWithUser) return digests;
  const std::string component = UserPathComponent(s.currentUserId);
  const Info info{filePrefix + component, component};
  const std::string folder = UserFolderPath(s.rootPath, s.filePathSeparator, info);
  std::lock_guard<std::mutex> lock(s.userValuesLock);
  if (!s.ramLoadedUserValues) return digests;
  for (int32_t i = 0; i < kFiles; ++i)
    if (const std::optional<Table>& table = (*s.ramLoadedUserValues)[static_cast<size_t>(i)])
      digests[UserFilePath(folder, s.filePathSeparator, info, i)] = DigestOf(*table);
  return digests;
}

std::optional<std::string> PlayerPrefWrapper::FileDigest(const std::string& path) {
  if (!AnyCopyExists(path)) return std::string();
  bool failed = false;
  const std::optional<Table> table = ReadTableFile(path, failed);
  if (failed || !table) return std::nullopt;
  return DigestOf(*table);
}

// ---------------------------------------------------------------------------
// Threads

bool PlayerPrefWrapper::HasReadRequest() {
  Store& s = S();
  return IsRaised(s.readUserDataLock, s.shouldReadUserData) || IsRaised(s.readSharedDataLock, s.shouldReadSharedData);
}

bool PlayerPrefWrapper::HasWriteRequest() {
  Store& s = S();
  return IsRaised(s.user.writeLock, s.user.shouldWrite) ||
         IsRaised(s.shared.writeLock, s.shared.shouldWrite);
}

void PlayerPrefWrapper::ReadThreadLoop() {
  Store& s = S();
  for (;;) {
    const uint64_t seen = WakeCount();
    const bool quit = Lower(s.quitReadThreadLock, s.quitReadThread) || s.stopping.load();
    std::optional<ReadRequest> user = TakeIfRaised(s.readUserDataLock, s.shouldReadUserData, [&] {
      return ReadRequest{s.readUserData, s.readUserGeneration};
    });
    std::optional<Info> shared =
        TakeIfRaised(s.readSharedDataLock, s.shouldReadSharedData, [&] { return s.readSharedData; });
    if (!user && !shared) {
      if (EndsWhenIdle(quit, s.readAlive, &HasReadRequest, seen)) return;
      continue;
    }
    if (user) ReadUser(*user);
    if (shared) ReadShared(*shared);
  }
}

void PlayerPrefWrapper::WriteThreadLoop() {
  Store& s = S();
  for (;;) {
    const uint64_t seen = WakeCount();
    std::optional<Info> user =
        TakeIfRaised(s.user.writeLock, s.user.shouldWrite, [&] { return s.user.write; });
    std::optional<Info> shared =
        TakeIfRaised(s.shared.writeLock, s.shared.shouldWrite, [&] { return s.shared.write; });
    if (!user && !shared) {
      const bool quit = Lower(s.quitThreadLock, s.quitThread) || s.stopping.load();
      if (EndsWhenIdle(quit, s.writeAlive, &HasWriteRequest, seen)) return;
      continue;
    }
    // Whatever a write throws, its save ends as failed: the store would
    // otherwise stay "saving" and never save again.
    auto written = [](bool (*write)(const Info&), const Info& info) {
      try {
        return write(info);
      } catch (const std::exception& e) {
        LogError("Error when saving preferences: " + info.fileName + " => " + e.what());
      } catch (...) {
        LogError("Error when saving preferences: " + info.fileName + " => an unknown error");
      }
      return true;
    };
    if (user) {
      const bool failed = written(&PlayerPrefWrapper::WriteUser, *user);
      ScheduleTask([failed] { SaveUserInfoCompleted(failed); });
    }
    if (shared) {
      const bool failed = written(&PlayerPrefWrapper::WriteShared, *shared);
      ScheduleTask([failed] { SaveSharedInfoCompleted(failed); });
    }
  }
}

void PlayerPrefWrapper::StartThreads() {
  StartReadThread();
  StartWriteThread();
}

void PlayerPrefWrapper::StartReadThread() {
  EnsureResetHook();  // the threads must be gone before the engine is
  Store& s = S();
  StartStoreThread(s.readAlive, s.readThread, &PlayerPrefWrapper::ReadThreadLoop);
}

void PlayerPrefWrapper::StartWriteThread() {
  EnsureResetHook();
  Store& s = S();
  StartStoreThread(s.writeAlive, s.writeThread, &PlayerPrefWrapper::WriteThreadLoop);
}

void PlayerPrefWrapper::StopThreads() {
  Store& s = S();
  Raise(s.quitThreadLock, s.quitThread);
  Raise(s.quitReadThreadLock, s.quitReadThread);
  // Both serve what their slots hold before they end.
  s.stopping.store(true);
  WakeThreads();
  if (s.writeThread.joinable()) s.writeThread.join();
  if (s.readThread.joinable()) s.readThread.join();
  s.stopping.store(false);
  s.readAlive.store(false);
  s.writeAlive.store(false);
}

// ---------------------------------------------------------------------------
// The store's queue

void PlayerPrefWrapper::ScheduleTask(Task task) {
  Store& s = S();
  while (!s.queueLock.try_lock()) {
  }
  s.taskQueue.push_back(std::move(task));
  s.queueCount.store(static_cast<int32_t>(s.taskQueue.size()));
  s.queueLock.unlock();
  {
    std::lock_guard<std::mutex> lock(s.queuedLock);
    ++s.queuedCount;
  }
  s.queued.notify_all();
}

void PlayerPrefWrapper::OnUpdate() {
  Store& s = S();
  auto pass = [&s] {
    s.remainingItemsCount = 0;
    if (!s.queueLock.try_lock()) return;
    Task task;
    bool taken = false;
    if (!s.taskQueue.empty()) {
      task = std::move(s.taskQueue.front());
      s.taskQueue.pop_front();
      taken = true;
      s.remainingItemsCount = static_cast<int32_t>(s.taskQueue.size());
      s.queueCount.store(s.remainingItemsCount);
    }
    s.queueLock.unlock();
    if (taken && task) task();
  };
  s.queueSw.Start();
  try {
    pass();
    while (s.remainingItemsCount >= 1 &&
           MAX_EXECUTE_TIME_PER_FRAME > static_cast<float>(s.queueSw.ElapsedMilliseconds())) {
      pass();
    }
  } catch (...) {
    s.queueSw.Reset();
    throw;
  }
  s.queueSw.Reset();
}

// ---------------------------------------------------------------------------
// Pause, quit and teardown

namespace {

// Runs every task queued so far, in order, on the calling (main) thread.
void RunQueuedTasks() {
  Store& s = S();
  for (;;) {
    PlayerPrefWrapper::Task task;
    {
      std::lock_guard<std::mutex> lock(s.queueLock);
      if (s.taskQueue.empty()) return;
      task = std::move(s.taskQueue.front());
      s.taskQueue.pop_front();
      s.queueCount.store(static_cast<int32_t>(s.taskQueue.size()));
    }
    if (task) task();
  }
}

// The engine's pause: saves what was changed and returns once every save
// asked before and meanwhile is on disk, running the threads' completions
// here, with no frame; false (logged) when one failed or did not end in time.
bool FlushForPause() {
  Store& s = S();
  if (!s.initialized || s.quitting) return true;
  // What was changed goes now too: a paused app may be killed without another call.
  PlayerPrefWrapper::SaveUserData();
  PlayerPrefWrapper::SaveSharedData();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kFlushSeconds);
  bool ended = true;
  for (;;) {
    uint64_t seen = 0;
    {
      std::lock_guard<std::mutex> lock(s.queuedLock);
      seen = s.queuedCount;
    }
    // The threads' completions, which begin the saves asked for meanwhile.
    RunQueuedTasks();
    const bool loading = s.shared.notReady || (s.initializedWithUser && s.user.notReady);
    if (!s.user.saving && !s.shared.saving && !loading) break;
    std::unique_lock<std::mutex> lock(s.queuedLock);
    if (!s.queued.wait_until(lock, deadline, [&] { return s.queuedCount != seen; })) {
      LogError("Preferences: a save or load did not end within " + std::to_string(kFlushSeconds) +
               " seconds; what it holds is written by a later save");
      ended = false;
      break;
    }
  }
  const bool failed = std::exchange(s.saveFailedSinceFlush, false);
  if (failed) LogError("Preferences: a save failed; its changes stay marked for the next save");
  return ended && !failed;
}

}  // namespace

void PlayerPrefWrapper::OnDestroy() {
  Store& s = S();
  if (!s.initialized) return;
  // Let the threads finish what they hold (a running save, a load), then run
  // their completions here and write whatever is left synchronously, so that
  // no change made before quitting is lost.
  StopThreads();
  s.quitting = true;
  RunQueuedTasks();
  SaveUserData();
  SaveSharedData();
}

void PlayerPrefWrapper::ResetAll() {
  StopThreads();
  Store& s = S();
  {
    std::lock_guard<std::mutex> lock(s.queueLock);
    s.taskQueue.clear();
    s.queueCount.store(0);
  }
  {
    std::lock_guard<std::mutex> lock(s.sharedValuesLock);
    s.ramLoadedSharedValues.reset();
  }
  {
    std::lock_guard<std::mutex> lock(s.userValuesLock);
    s.ramLoadedUserValues.reset();
    ++s.userGeneration;
  }
  sharedPending().Clear();
  userPending().Clear();
  nextUserPending().Clear();
  s.currentUserId = "userA";
  s.newPendingUserId.clear();
  s.initialized = false;
  s.initializedWithUser = false;
  s.shared.notReady = false;
  s.user.notReady = false;
  s.userDataLoaded = false;
  s.shared.changed = false;
  s.user.changed = false;
  s.shared.saving = false;
  s.user.saving = false;
  s.shared.saveAgain = false;
  s.user.saveAgain = false;
  s.changeUserRequested = false;
  s.onSharedDataLoadedPrioritizedDone = false;
  s.quitting = false;
  s.saveFailedSinceFlush = false;
  s.rootPath.clear();
  s.filePathSeparator = "\\";
  s.shouldReadUserData = s.shouldReadSharedData = s.user.shouldWrite = s.shared.shouldWrite = false;
  s.quitReadThread = s.quitThread = false;
  s.remainingItemsCount = 0;
  s.onSharedDataLoadedPrioritized.Clear();
  s.onSharedDataLoaded.Clear();
  s.onUserDataLoadedPrioritized.Clear();
  s.onUserDataLoaded.Clear();
  s.onSharedDataSaved.Clear();
  s.onUserDataSaved.Clear();
  s.onUserChanged.Clear();
}

}  // namespace RYPlayerPref
