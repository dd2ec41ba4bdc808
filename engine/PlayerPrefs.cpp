#include "engine/PlayerPrefs.h"

#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/PlayerPrefsFileWrite.h"
#include "engine/Resources.h"
#include "platform/AtomicFile.h"
#include "platform/ThreadPool.h"
#include "platform/Utf8.h"

namespace engine {

namespace {

using Value = std::variant<int32_t, float, std::string>;

struct PrefsState {
  std::string folder;
  std::map<std::string, Value, std::less<>> values;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

std::filesystem::path FilePath(const std::string& folder) {
  return std::filesystem::path(folder) / PlayerPrefs::kFileName;
}

template <class T>
const T* Get(std::string_view key) {
  auto& values = State().values;
  auto it = values.find(key);
  if (it == values.end()) return nullptr;
  return std::get_if<T>(&it->second);
}

// Text that is not UTF-8 would make every later save fail: it is refused here.
bool Writable(std::string_view key, const Value& value) {
  const std::string* text = std::get_if<std::string>(&value);
  if (platform::Utf8::IsValid(key) && (text == nullptr || platform::Utf8::IsValid(*text))) return true;
  std::string shown;
  for (const char c : key) shown += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
  Debug::LogError("PlayerPrefs: the " + std::string(platform::Utf8::IsValid(key) ? "value" : "key") + " of '" +
                  shown + "' is not UTF-8 text; not stored (the key keeps what it held)");
  return false;
}

void Put(std::string_view key, Value value) {
  if (!Writable(key, value)) return;
  auto& values = State().values;
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

// One thread writes the file, so a frame never waits for the disk. Only the
// newest text waits: a save that comes while one is written replaces it.
class Writer {
 public:
  void SetFileWrite(PlayerPrefsFileWrite write) {
    std::lock_guard<std::mutex> lock(mutex_);
    write_ = std::move(write);
  }

  void Write(std::string folder, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool idle = !pending_ && !busy_;
    pending_ = std::make_pair(std::move(folder), std::move(text));
    if (!idle) return;
    busy_ = true;
    if (!pool_.Queue([this] { Run(); })) {
      busy_ = false;
      pending_.reset();
      failure_ = "the writer has stopped";
    }
  }

  // The failures since the last call, once every queued text is written.
  std::string Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !busy_; });
    return std::exchange(failure_, std::string());
  }

  // Failures so far, without waiting.
  std::string TakeFailure() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(failure_, std::string());
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (pending_) {
      auto [folder, text] = std::move(*pending_);
      pending_.reset();
      const PlayerPrefsFileWrite write = write_;
      lock.unlock();
      const std::filesystem::path file = FilePath(folder);
      std::string failure;
      // Whatever a write throws is a failed save: the writer must stay free for the next one.
      try {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (write) {
          write(file.string(), text);
        } else {
          platform::AtomicFile::Replace(file, text);
        }
      } catch (const std::exception& e) {
        failure = "PlayerPrefs: cannot save " + file.string() + ": " + e.what();
      } catch (...) {
        failure = "PlayerPrefs: cannot save " + file.string() + ": an unknown error";
      }
      lock.lock();
      if (!failure.empty()) failure_ = std::move(failure);
    }
    busy_ = false;
    idle_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable idle_;
  std::optional<std::pair<std::string, std::string>> pending_;
  bool busy_ = false;
  std::string failure_;
  PlayerPrefsFileWrite write_;
  // Last: its thread is joined before the state it uses goes.
  platform::ThreadPool pool_{1};
};

Writer& TheWriter() {
  // Never destroyed: the engine's teardown flushes it, and a thread left
  // waiting at exit holds nothing. A forked child has none of its parent's
  // threads: it makes a writer of its own and leaves the parent's copy alone.
  static Writer* writer = nullptr;
  static pid_t owner = 0;
  if (writer == nullptr || owner != ::getpid()) {
    writer = new Writer;
    owner = ::getpid();
  }
  return *writer;
}

bool Reported(std::string failure) {
  if (failure.empty()) return true;
  Debug::LogError(failure);
  return false;
}

// Keeps an unreadable file for inspection rather than overwriting it on the next save.
void SetAside(const std::filesystem::path& file) {
  std::filesystem::path bad = file;
  bad += ".bad";
  std::error_code ec;
  std::filesystem::rename(file, bad, ec);
  if (ec) Debug::LogError("PlayerPrefs: cannot move " + file.string() + " aside: " + ec.message());
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  const int32_t* v = Get<int32_t>(key);
  return v ? *v : defaultValue;
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Get<float>(key);
  return v ? *v : defaultValue;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Get<std::string>(key);
  return v ? *v : std::string(defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return State().values.find(key) != State().values.end(); }
void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& values = State().values;
  auto it = values.find(key);
  if (it != values.end()) values.erase(it);
}
void PlayerPrefs::DeleteAll() { State().values.clear(); }

namespace {

// The values as a save writes them.
nlohmann::json Document() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& entry : State().values) {
    const std::string& key = entry.first;
    std::visit([&](const auto& v) { doc[key] = v; }, entry.second);
  }
  return doc;
}

}  // namespace

void PlayerPrefs::Save() {
  const auto& state = State();
  if (state.folder.empty()) return;
  Writer& writer = TheWriter();
  Reported(writer.TakeFailure());
  writer.Write(state.folder, Document().dump(2));
}

std::string PlayerPrefs::HeldText() { return Document().dump(); }

std::optional<std::string> PlayerPrefs::FileText(const std::string& folder) {
  const std::filesystem::path file = FilePath(folder);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::string();
  const std::optional<std::string> text = Resources::ReadWholeFile(file.string());
  if (!text) return std::nullopt;
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc.dump();
}

bool PlayerPrefs::Flush() { return Reported(TheWriter().Flush()); }

void SetPlayerPrefsFileWrite(PlayerPrefsFileWrite write) { TheWriter().SetFileWrite(std::move(write)); }

void PlayerPrefs::Load(const std::string& folder) {
  Flush();
  auto& state = State();
  state.values.clear();
  state.folder = folder;
  if (folder.empty()) return;
  std::filesystem::path file = FilePath(folder);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  // An unreadable file reads as empty: not valid, so it is kept aside like a damaged one.
  const std::string text = Resources::ReadWholeFile(file.string()).value_or(std::string());
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Debug::LogError("PlayerPrefs: " + file.string() + " is not a valid preferences file; starting empty (kept as .bad)");
    SetAside(file);
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    if (value.is_number_integer()) {
      if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                     : (value.get<int64_t>() > std::numeric_limits<int32_t>::max() ||
                                        value.get<int64_t>() < std::numeric_limits<int32_t>::min())) {
        Debug::LogWarning("PlayerPrefs: value of '" + key + "' is out of range; skipped");
        continue;
      }
      state.values.emplace(key, static_cast<int32_t>(value.get<int64_t>()));
    } else if (value.is_number_float()) {
      state.values.emplace(key, static_cast<float>(value.get<double>()));
    } else if (value.is_string()) {
      state.values.emplace(key, value.get<std::string>());
    } else {
      Debug::LogWarning("PlayerPrefs: value of '" + key + "' has an unsupported type; skipped");
    }
  }
}

void PlayerPrefs::Reset() {
  Flush();
  TheWriter().SetFileWrite(nullptr);
  auto& state = State();
  state.values.clear();
  state.folder.clear();
}

}  // namespace engine
