#include "engine/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "platform/AtomicFile.h"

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

void Put(std::string_view key, Value value) {
  auto& values = State().values;
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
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

bool PlayerPrefs::Save() {
  const auto& state = State();
  if (state.folder.empty()) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& entry : state.values) {
    const std::string& key = entry.first;
    std::visit([&](const auto& v) { doc[key] = v; }, entry.second);
  }
  std::error_code ec;
  std::filesystem::create_directories(state.folder, ec);
  const std::filesystem::path file = FilePath(state.folder);
  try {
    platform::AtomicFile::Replace(file, doc.dump(2));
  } catch (const std::system_error& e) {
    Debug::LogError(std::string("PlayerPrefs: cannot save ") + file.string() + ": " + e.what());
    return false;
  }
  return true;
}

void PlayerPrefs::Load(const std::string& folder) {
  auto& state = State();
  state.values.clear();
  state.folder = folder;
  if (folder.empty()) return;
  std::filesystem::path file = FilePath(folder);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Debug::LogError("PlayerPrefs: " + file.string() + " is not a valid preferences file; starting empty (kept as .bad)");
    in.close();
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
  auto& state = State();
  state.values.clear();
  state.folder.clear();
}

}  // namespace engine
