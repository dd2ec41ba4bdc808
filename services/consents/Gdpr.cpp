/*
 * Carries the game's consent and deletion requests to a native library of C functions, and the
 * library's answers back to the registered listeners. Requests go through the current
 * implementation, which looks each entry point up by name on first use; answers return as plain
 * integers and structs through static callbacks, which rebuild the typed data and hand it to the
 * listeners on the calling thread. The second half plays that library on the desktop: C functions
 * forward to the installed service, which keeps its state under one lock and answers from its own
 * threads. Install has to come before an implementation's first request, because a failed lookup
 * is remembered.
 */
#include "services/consents/Gdpr.h"

#include <mutex>
#include <utility>

#include "services/consents/DesktopGdpr.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "platform/AtomicFile.h"
#include "platform/DateTime.h"
#include "platform/NativeLibrary.h"

namespace Vel_Consents {

namespace {
// One lock guards both listener lists. As function-local statics, the lock and the lists come into
// being on first use, so code running during static initialisation can already register listeners.
std::mutex& ListenersLock() {
  static std::mutex lock;
  return lock;
}
std::vector<GDPR::ConsentsListener>& ConsentsResponseListeners() {
  static std::vector<GDPR::ConsentsListener> listeners;
  return listeners;
}
std::vector<GDPR::ForgetStatusListener>& ForgetStatusResponseListeners() {
  static std::vector<GDPR::ForgetStatusListener> listeners;
  return listeners;
}
std::shared_ptr<GDPR::GDPRInterface>& Current() {
  static std::shared_ptr<GDPR::GDPRInterface> current;
  return current;
}
}  // namespace

void GDPR::SetImplementation(std::shared_ptr<GDPRInterface> implementation) { Current() = std::move(implementation); }

// The mobile implementation is made on first need. Setting a null implementation therefore amounts
// to a reset: the next call here makes a new one, with no lookups remembered.
GDPR::GDPRInterface& GDPR::Implementation() {
  if (!Current()) Current() = std::make_shared<GDPRMobileImplementation>();
  return *Current();
}

// Nothing checks for duplicates: a listener added twice is called twice for each response.
void GDPR::AddConsentsResponseListener(ConsentsListener listener) {
  std::lock_guard guard(ListenersLock());
  ConsentsResponseListeners().push_back(std::move(listener));
}
void GDPR::AddForgetStatusResponseListener(ForgetStatusListener listener) {
  std::lock_guard guard(ListenersLock());
  ForgetStatusResponseListeners().push_back(std::move(listener));
}

void GDPR::DeliverConsents(FetchConsentResult result, const std::vector<ConsentData>& data) {
  std::vector<ConsentsListener> listeners;
  {
    // The list is copied under the lock and called after it is let go. A listener may then add
    // another one without blocking on a mutex its own thread holds; the newcomer first hears the
    // next response.
    std::lock_guard guard(ListenersLock());
    listeners = ConsentsResponseListeners();
  }
  for (const auto& listener : listeners) listener(result, data);
}
// Works on a copy of its list as DeliverConsents does; the deadline is passed on untouched,
// whatever the result.
void GDPR::DeliverForgetStatus(FetchForgetStatusResult result, int64_t deadline) {
  std::vector<ForgetStatusListener> listeners;
  {
    std::lock_guard guard(ListenersLock());
    listeners = ForgetStatusResponseListeners();
  }
  for (const auto& listener : listeners) listener(result, deadline);
}

// The inverse of the loop in OnConsentsResponse: enums travel as their numbers and flags as 1 or
// 0. The values are matched to the struct's fields by position, so a reordered field has to be
// moved here too.
GDPRMobileImplementation::MarshaledConsentData GDPRMobileImplementation::Marshal(const GDPR::ConsentData& data) {
  return {static_cast<int32_t>(data.type), static_cast<int32_t>(data.state), data.shouldAskConsent ? 1 : 0,
          data.consentIsGiven ? 1 : 0, data.readOnly ? 1 : 0};
}

// The entries are copied before anyone is told, so the library's buffer need only last for this
// call. A null pointer or a count of zero or less gives an empty list, and the listeners still
// receive the result.
void GDPRMobileImplementation::OnConsentsResponse(int32_t result, const MarshaledConsentData* entries, int32_t count) {
  std::vector<GDPR::ConsentData> data;
  if (entries != nullptr && count > 0) {
    data.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      const MarshaledConsentData& entry = entries[i];
      data.push_back({static_cast<GDPR::ConsentType>(entry.type), static_cast<GDPR::ConsentState>(entry.state),
                      entry.shouldAskConsent != 0, entry.consentIsGiven != 0, entry.readOnly != 0});
    }
  }
  GDPR::DeliverConsents(static_cast<GDPR::FetchConsentResult>(result), data);
}

void GDPRMobileImplementation::OnForgetStatusResponse(int32_t result, int64_t deadline) {
  GDPR::DeliverForgetStatus(static_cast<GDPR::FetchForgetStatusResult>(result), deadline);
}

GDPRMobileImplementation::GDPRMobileImplementation(std::string library) : library_(std::move(library)) {}

// An entry's number picks its slot in looked_, found_ and kEntryNames alike. looked_ is kept apart
// from found_ so that a missing entry, which is null, is searched for and logged only once; every
// later call returns null straight away.
void* GDPRMobileImplementation::Find(Entry entry) {
  const auto slot = static_cast<size_t>(entry);
  if (!looked_[slot]) {
    looked_[slot] = true;
    found_[slot] = platform::NativeLibrary::Find(library_, kEntryNames[slot]);
    if (found_[slot] == nullptr) {
      engine::Debug::LogError(std::string("[Consents] the library ") + library_ + " has no entry point " +
                              kEntryNames[slot] + ": the consent service goes without it");
    }
  }
  return found_[slot];
}

// True only when the library answers exactly 1; a missing entry point and any other number both
// give false.
bool GDPRMobileImplementation::SetupWithCustomToken(const std::string& userId, const std::string& userToken,
                                                    const std::string& endPointUrl, const std::string& country) {
  const auto setup = FindAs<SetupEntry>(Entry::SetupWithCustomToken);
  // Without it the service is unavailable for this session.
  return setup != nullptr && setup(userId.c_str(), userToken.c_str(), endPointUrl.c_str(), country.c_str()) == 1;
}

// With the entry point missing this does nothing beyond the error Find logs once; the other calls
// without a result behave the same way.
void GDPRMobileImplementation::InvalidateCachedData(GDPR::ConsentType type) {
  if (const auto invalidate = FindAs<InvalidateEntry>(Entry::InvalidateCachedData)) invalidate(static_cast<int32_t>(type));
}

void GDPRMobileImplementation::SetCachedDataValidityDuration(GDPR::ConsentType type, float days) {
  if (const auto validity = FindAs<ValidityEntry>(Entry::SetCachedDataValidityDuration))
    validity(static_cast<int32_t>(type), days);
}

void GDPRMobileImplementation::FetchCurrentConsents(bool forceImmediateResponse) {
  const auto fetch = FindAs<FetchConsentsEntry>(Entry::FetchCurrentConsents);
  if (fetch == nullptr) {
    // Answered at once rather than left to the flow's time-out.
    OnConsentsResponse(static_cast<int32_t>(GDPR::FetchConsentResult::UnknownError), nullptr, 0);
    return;
  }
  // A static member function has no object behind it, so its address can serve as the plain
  // function pointer the C side expects. The answer may arrive on another thread, after this call
  // has returned.
  fetch(&GDPRMobileImplementation::OnConsentsResponse, forceImmediateResponse ? 1 : 0);
}

bool GDPRMobileImplementation::SetUserAnswer(GDPR::ConsentType type, bool answer) {
  const auto set = FindAs<SetUserAnswerEntry>(Entry::SetUserAnswer);
  return set != nullptr && set(static_cast<int32_t>(type), answer ? 1 : 0) == 1;
}

void GDPRMobileImplementation::ForgetUser() {
  if (const auto forget = FindAs<PlainEntry>(Entry::ForgetUser)) forget();
}

void GDPRMobileImplementation::CancelForgetUser() {
  if (const auto cancel = FindAs<PlainEntry>(Entry::CancelForgetUser)) cancel();
}

void GDPRMobileImplementation::FetchForgetStatus() {
  const auto fetch = FindAs<FetchForgetStatusEntry>(Entry::FetchForgetStatus);
  if (fetch == nullptr) {
    // Without the entry point the listeners hear UnknownError with deadline 0 on the caller's own
    // thread, before this method returns.
    OnForgetStatusResponse(static_cast<int32_t>(GDPR::FetchForgetStatusResult::UnknownError), 0);
    return;
  }
  fetch(&GDPRMobileImplementation::OnForgetStatusResponse);
}

// ---- the desktop stand-in ----

namespace {

// Indexed by the consent type's number, like StoredAnswers. These are also the key names in the
// saved file: renaming one would leave answers already saved under the old name unread.
constexpr const char* kAnswerKeys[] = {"privacyPolicy", "targetedAds"};

std::filesystem::path AnswersPath() {
  return std::filesystem::path(engine::Application::persistentDataPath()) / DesktopGdpr::kAnswersFile;
}

// The whole file, or nothing when there is none.
std::optional<std::string> ReadAnswersFile(const std::filesystem::path& path) {
  // A file that cannot be opened counts as none. An empty one gives an empty text instead, which
  // ReadStoredAnswers then reports as not being a JSON object.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Goes down from "players" to the user id to one boolean per key. For player p1,
// {"players":{"p1":{"targetedAds":false}}} leaves slot 0 empty and sets slot 1 to false.
DesktopGdpr::StoredAnswers DesktopGdpr::ReadStoredAnswers(std::string_view text, const std::string& userId,
                                                          std::string* error) {
  StoredAnswers answers;
  // The last argument turns parse exceptions off: bad text comes back as a discarded value, tested
  // just below.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (error != nullptr) *error = "it is not a JSON object";
    return answers;
  }
  const auto players = doc.find("players");
  if (players == doc.end() || !players->is_object()) {
    if (error != nullptr) *error = "it has no \"players\" object";
    return answers;
  }
  const auto player = players->find(userId);
  // A player without an entry is an ordinary case, so `error` stays untouched and the caller logs
  // nothing.
  if (player == players->end() || !player->is_object()) return answers;
  for (size_t i = 0; i < answers.size(); ++i) {
    const auto value = player->find(kAnswerKeys[i]);
    // Anything but a JSON boolean, such as 1 or "true", counts as never answered.
    if (value != player->end() && value->is_boolean()) answers[i] = value->get<bool>();
  }
  return answers;
}

// The answering threads use this object's members, and destroying a std::thread that is still
// joinable ends the program, so they have to be joined first.
DesktopGdpr::~DesktopGdpr() { Join(); }

std::vector<GDPR::ConsentData> DesktopGdpr::NotAnsweredYet() {
  // By position: type, state, whether to ask, whether given, read-only.
  return {{GDPR::ConsentType::PrivacyPolicy, GDPR::ConsentState::Answered, false, true, false},
          {GDPR::ConsentType::TargetedAds, GDPR::ConsentState::NotSeen, true, false, false}};
}

// The file is read before the lock is taken, so other calls do not wait on the disk. The stored
// answers are replaced as a whole: a player with none does not inherit those of the player set up
// before. This happens even when the scripted result is false.
bool DesktopGdpr::SetupWithCustomToken(const std::string& userId, const std::string&, const std::string& endPointUrl,
                                       const std::string&) {
  StoredAnswers stored;
  if (const std::optional<std::string> text = ReadAnswersFile(AnswersPath())) {
    std::string error;
    stored = ReadStoredAnswers(*text, userId, &error);
    // An unreadable file does not fail the setup; the player just starts without stored answers.
    if (!error.empty()) {
      engine::Debug::LogWarning("[Consents] the stored consent answers cannot be read (" + error +
                                "): the player has none until answering again");
    }
  }
  std::lock_guard guard(lock_);
  userId_ = userId;
  endPoint_ = endPointUrl;
  stored_ = stored;
  return setupResult_;
}

// The immediate-response flag changes nothing here. Held fetches are counted too, at the time they
// are asked.
void DesktopGdpr::FetchCurrentConsents(GDPRMobileImplementation::ConsentsCallback callback, bool) {
  std::lock_guard guard(lock_);
  ++fetches_;
  if (held_) {
    pending_.push_back(callback);
    return;
  }
  // Started while lock_ is held; Answer takes the same lock, so the thread gets no further than
  // that until this call has let it go.
  threads_.emplace_back([this, callback] { Answer(callback); });
}

// The script is read when the thread runs, not when the fetch was asked: an answer scripted during
// a hold is the one that Release sends out.
void DesktopGdpr::Answer(GDPRMobileImplementation::ConsentsCallback callback) {
  GDPR::FetchConsentResult result;
  std::vector<GDPR::ConsentData> data;
  {
    // Only the copying and merging happen under the lock. The callback runs outside it, so a
    // listener may call back into the service.
    std::lock_guard guard(lock_);
    result = result_;
    data = data_;
    // The player's own answer stands wherever the consent concerns the player.
    for (GDPR::ConsentData& entry : data) {
      const auto type = static_cast<size_t>(entry.type);
      if (type >= stored_.size() || !stored_[type]) continue;
      // Any other state is left exactly as scripted, even when the player has a stored answer.
      if (entry.state != GDPR::ConsentState::NotSeen && entry.state != GDPR::ConsentState::Answered) continue;
      // With a stored true, the default targeted-ads entry (NotSeen, ask, not given) goes out as
      // Answered, do not ask, given. Read-only keeps its scripted value.
      entry.state = GDPR::ConsentState::Answered;
      entry.consentIsGiven = *stored_[type];
      entry.shouldAskConsent = false;
    }
  }
  // Laid out as the library lays them out, then read back by the callback during the call.
  std::vector<GDPRMobileImplementation::MarshaledConsentData> entries;
  entries.reserve(data.size());
  for (const GDPR::ConsentData& entry : data) entries.push_back(GDPRMobileImplementation::Marshal(entry));
  // The entries live until the callback returns, so it has to copy what it keeps. An empty list is
  // sent with count 0, which OnConsentsResponse accepts whatever the pointer is.
  if (callback != nullptr) callback(static_cast<int32_t>(result), entries.data(), static_cast<int32_t>(entries.size()));
}

// Updates the answer in memory first, so the next fetch already shows it, then the player's entry
// in the file. It returns true even when the file could not be written, since that failure is only
// logged.
bool DesktopGdpr::SetUserAnswer(GDPR::ConsentType type, bool answer) {
  std::string userId;
  {
    std::lock_guard guard(lock_);
    // A log of every call, repeats and unknown type numbers included; stored_ keeps just the
    // latest answer per known type.
    answers_.emplace_back(type, answer);
    const auto index = static_cast<size_t>(type);
    if (index < stored_.size()) stored_[index] = answer;
    // Copied so that the file work below runs without the lock.
    userId = userId_;
  }
  // Before any setup there is no user id to file the answer under, so it stays in memory only.
  if (userId.empty() || static_cast<size_t>(type) >= std::size(kAnswerKeys)) return true;
  // Only this player's entry changes: whatever else the file holds is written back as it was.
  const std::filesystem::path path = AnswersPath();
  nlohmann::json doc = nlohmann::json::object();
  if (const std::optional<std::string> text = ReadAnswersFile(path)) {
    nlohmann::json read = nlohmann::json::parse(*text, nullptr, false);
    if (!read.is_discarded() && read.is_object()) {
      doc = std::move(read);
    } else {
      // Kept aside rather than written over: nothing in it is lost.
      std::error_code ec;
      // The error_code form keeps a failed rename from throwing.
      std::filesystem::rename(path, path.string() + ".bad", ec);
      engine::Debug::LogWarning("[Consents] the stored consent answers could not be read; the file is kept as " +
                                path.filename().string() + ".bad");
    }
  }
  // Indexing a missing key creates a null, which is not an object and so becomes an empty one on
  // the next line; the player's entry is made the same way. With no file yet, a targeted-ads yes
  // from p1 gives {"players":{"p1":{"targetedAds":true}}}.
  nlohmann::json& players = doc["players"];
  if (!players.is_object()) players = nlohmann::json::object();
  nlohmann::json& player = players[userId];
  if (!player.is_object()) player = nlohmann::json::object();
  player[kAnswerKeys[static_cast<size_t>(type)]] = answer;
  // Covers dump as well, which throws on strings that are not valid UTF-8. After a failure the
  // answer still holds in stored_ until the next setup.
  try {
    platform::AtomicFile::Replace(path, doc.dump());
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("[Consents] the consent answer could not be stored: ") + e.what());
  }
  return true;
}

void DesktopGdpr::ForgetUser() {
  std::lock_guard guard(lock_);
  ++forgetRequests_;
  // A repeated request keeps the first deadline rather than pushing it back.
  if (scheduledDeadline_ == 0) {
    // The default 7 days add 604800 seconds to the present time. The sum is fixed here, so a later
    // SetGraceDays does not move a deadline already scheduled.
    scheduledDeadline_ = platform::DateTime::UtcNow().ToUnixTimeSeconds() + graceDays_ * 24 * 3600;
  }
}

void DesktopGdpr::CancelForgetUser() {
  std::lock_guard guard(lock_);
  ++cancelRequests_;
  // A refused cancel has still been counted above, but the deadline stays.
  if (!cancelRefused_) scheduledDeadline_ = 0;
}

// Unlike a consent fetch, the answer is settled now, under the lock: a deadline changed before the
// thread runs does not alter it. Hold has no effect on status fetches.
void DesktopGdpr::FetchForgetStatus(GDPRMobileImplementation::ForgetStatusCallback callback) {
  std::lock_guard guard(lock_);
  if (forgetSilent_ || callback == nullptr) return;
  const int64_t deadline = scheduledDeadline_;
  // An override replaces only the result; the deadline actually kept is still sent along with it.
  const GDPR::FetchForgetStatusResult result =
      forgetOverride_ ? *forgetOverride_
                      : (deadline > 0 ? GDPR::FetchForgetStatusResult::ForgetScheduled
                                      : GDPR::FetchForgetStatusResult::ForgetNotScheduled);
  // Captures values and not `this`, so the thread needs nothing from the service, yet Join still
  // waits for it.
  threads_.emplace_back([callback, result, deadline] { callback(static_cast<int32_t>(result), deadline); });
}

void DesktopGdpr::SetGraceDays(int64_t days) {
  std::lock_guard guard(lock_);
  graceDays_ = days;
}
void DesktopGdpr::SetScheduledDeadline(int64_t deadline) {
  std::lock_guard guard(lock_);
  scheduledDeadline_ = deadline;
}
int64_t DesktopGdpr::ScheduledDeadline() const {
  std::lock_guard guard(lock_);
  return scheduledDeadline_;
}
void DesktopGdpr::SetForgetStatusOverride(std::optional<GDPR::FetchForgetStatusResult> result) {
  std::lock_guard guard(lock_);
  forgetOverride_ = result;
}
// Fetches asked during the silence are dropped, not queued: ending it does not answer them.
void DesktopGdpr::SetForgetStatusSilent(bool silent) {
  std::lock_guard guard(lock_);
  forgetSilent_ = silent;
}
void DesktopGdpr::SetCancelRefused(bool refused) {
  std::lock_guard guard(lock_);
  cancelRefused_ = refused;
}
int32_t DesktopGdpr::ForgetRequests() const {
  std::lock_guard guard(lock_);
  return forgetRequests_;
}
int32_t DesktopGdpr::CancelRequests() const {
  std::lock_guard guard(lock_);
  return cancelRequests_;
}

void DesktopGdpr::SetSetupResult(bool ok) {
  std::lock_guard guard(lock_);
  setupResult_ = ok;
}
void DesktopGdpr::SetConsentsAnswer(GDPR::FetchConsentResult result, std::vector<GDPR::ConsentData> data) {
  std::lock_guard guard(lock_);
  result_ = result;
  data_ = std::move(data);
}
// Lifting the hold this way lets only new fetches through; those already waiting stay in pending_
// until Release.
void DesktopGdpr::Hold(bool held) {
  std::lock_guard guard(lock_);
  held_ = held;
}
void DesktopGdpr::Release() {
  std::lock_guard guard(lock_);
  held_ = false;
  // Each held fetch gets its own thread, so the answers may arrive in another order than the
  // fetches were asked.
  for (const GDPRMobileImplementation::ConsentsCallback callback : pending_)
    threads_.emplace_back([this, callback] { Answer(callback); });
  pending_.clear();
}
// The threads are taken out under the lock but joined without it, because Answer needs lock_ to
// finish and would otherwise never end. Fetches still held back have no thread yet and are not
// waited for; a thread started meanwhile is left to the next Join.
void DesktopGdpr::Join() {
  std::vector<std::thread> threads;
  {
    std::lock_guard guard(lock_);
    threads.swap(threads_);
  }
  for (std::thread& t : threads) t.join();
}
int32_t DesktopGdpr::Fetches() const {
  std::lock_guard guard(lock_);
  return fetches_;
}
std::vector<std::pair<GDPR::ConsentType, bool>> DesktopGdpr::Answers() const {
  std::lock_guard guard(lock_);
  return answers_;
}
std::string DesktopGdpr::LastEndPoint() const {
  std::lock_guard guard(lock_);
  return endPoint_;
}
std::string DesktopGdpr::LastUserId() const {
  std::lock_guard guard(lock_);
  return userId_;
}

// ---- the desktop library's entry points ----

namespace {

// Guards only which service is installed; the service's own state has its own lock.
std::mutex& InstalledLock() {
  static std::mutex lock;
  return lock;
}
std::shared_ptr<DesktopGdpr>& InstalledService() {
  static std::shared_ptr<DesktopGdpr> service;
  return service;
}

// Building a std::string from a null pointer is undefined, so null becomes the empty string.
std::string Text(const char* text) { return text != nullptr ? text : ""; }
GDPR::ConsentType TypeOf(int32_t type) { return static_cast<GDPR::ConsentType>(type); }
void Record(const std::string& call) { platform::NativeLibrary::Record(call); }

extern "C" {
int32_t desktop_zo_gdpr_setupWithCustomToken(const char* userId, const char* userToken, const char* endPointUrl,
                                             const char* country) {
  // Only the user id goes into the record; the token, end point and country are left out.
  Record(std::string("zo_gdpr_setupWithCustomToken(") + Text(userId) + ")");
  return DesktopGdpr::Installed().SetupWithCustomToken(Text(userId), Text(userToken), Text(endPointUrl), Text(country))
             ? 1
             : 0;
}
// This call and the next are only recorded: the service keeps no cache that they could act on.
void desktop_zo_gdpr_invalidateCachedData(int32_t type) {
  Record("zo_gdpr_invalidateCachedData(" + std::to_string(type) + ")");
}
void desktop_zo_gdpr_setCachedDataValidityDuration(int32_t type, float days) {
  // The days are cut to a whole number for the record, so 1.9 is written as 1.
  Record("zo_gdpr_setCachedDataValidityDuration(" + std::to_string(type) + "," + std::to_string(static_cast<int32_t>(days)) + ")");
}
void desktop_zo_gdpr_fetchCurrentConsents(GDPRMobileImplementation::ConsentsCallback callback, int32_t force) {
  Record("zo_gdpr_fetchCurrentConsents");
  DesktopGdpr::Installed().FetchCurrentConsents(callback, force != 0);
}
int32_t desktop_zo_gdpr_setUserAnswer(int32_t type, int32_t answer) {
  Record("zo_gdpr_setUserAnswer(" + std::to_string(type) + "," + std::to_string(answer) + ")");
  // The type number is not checked here: one outside the known types, negative ones included, ends
  // up in the service's Answers log but not in its stored answers or the file.
  return DesktopGdpr::Installed().SetUserAnswer(TypeOf(type), answer != 0) ? 1 : 0;
}
void desktop_zo_gdpr_forgetUser() {
  Record("zo_gdpr_forgetUser");
  DesktopGdpr::Installed().ForgetUser();
}
void desktop_zo_gdpr_cancelForgetUser() {
  Record("zo_gdpr_cancelForgetUser");
  DesktopGdpr::Installed().CancelForgetUser();
}
void desktop_zo_gdpr_fetchForgetStatus(GDPRMobileImplementation::ForgetStatusCallback callback) {
  Record("zo_gdpr_fetchForgetStatus");
  DesktopGdpr::Installed().FetchForgetStatus(callback);
}
}

// In the order of GDPRMobileImplementation::Entry.
void* const kDesktopEntries[] = {
    reinterpret_cast<void*>(&desktop_zo_gdpr_setupWithCustomToken),
    reinterpret_cast<void*>(&desktop_zo_gdpr_invalidateCachedData),
    reinterpret_cast<void*>(&desktop_zo_gdpr_setCachedDataValidityDuration),
    reinterpret_cast<void*>(&desktop_zo_gdpr_fetchCurrentConsents),
    reinterpret_cast<void*>(&desktop_zo_gdpr_setUserAnswer),
    reinterpret_cast<void*>(&desktop_zo_gdpr_forgetUser),
    reinterpret_cast<void*>(&desktop_zo_gdpr_cancelForgetUser),
    reinterpret_cast<void*>(&desktop_zo_gdpr_fetchForgetStatus),
};
// Checks the count only. Two entries swapped in the table would still compile, yet put a function
// behind another's name and signature.
static_assert(std::size(kDesktopEntries) == GDPRMobileImplementation::kEntryCount);

}  // namespace

void DesktopGdpr::Install(std::shared_ptr<DesktopGdpr> service) {
  // The initialiser of a local static runs once even with several threads calling, so later
  // installs only swap the service.
  static const bool registered = [] {
    for (size_t i = 0; i < GDPRMobileImplementation::kEntryCount; ++i) {
      platform::NativeLibrary::Register(GDPRMobileImplementation::SymbolLocation::NativeSymbolLocation,
                                        GDPRMobileImplementation::kEntryNames[i], kDesktopEntries[i]);
    }
    return true;
  }();
  (void)registered;
  // Dropping the last reference joins the old service's threads, and a listener running on one of
  // them may call an entry point that needs InstalledLock. Holding that lock meanwhile would leave
  // both sides waiting for each other.
  std::shared_ptr<DesktopGdpr> previous;
  {
    std::lock_guard guard(InstalledLock());
    previous = std::exchange(InstalledService(), std::move(service));
  }
  // The service it replaces finishes its answers outside the lock.
  previous.reset();
}

DesktopGdpr& DesktopGdpr::Installed() {
  std::shared_ptr<DesktopGdpr> service;
  {
    std::lock_guard guard(InstalledLock());
    // Also the case after a null service was installed: the next call makes a default one.
    if (!InstalledService()) InstalledService() = std::make_shared<DesktopGdpr>();
    service = InstalledService();
  }
  return *service;
}

}  // namespace Vel_Consents
