/*
 * Writes coloured lines for active owners to the engine log and time-stamped lines to trace files.
 * Awake makes the component the current instance and fills the owner list and the file table, so
 * the other calls depend on it having run. The three level methods go through Write, which gets
 * its text from BuildLine and drops the message when the owner is not active. File lines take a
 * separate path, from a key to a plain name to an append in the persistent folder.
 */
#include "core/log/Loggy.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"
#include "platform/DateTime.h"

namespace {
engine::Ref<Loggy> instance;

void EnsureResetHook() {
  // The static initialiser runs once, so the hook is added once however often this is called. The
  // comma operator gives the static its value.
  static const bool registered = (engine::OnEngineReset([] { instance.Reset(); }), true);
  (void)registered;
}

std::string Hex6(const engine::Color& c) {
  // Clamps and rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, printed as 80. The clamp
  // holds each channel to two digits, so six digits and the terminator fit in the buffer.
  auto byte = [](float v) { return static_cast<unsigned>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
  char out[8];
  std::snprintf(out, sizeof out, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

bool PlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // refused as control characters.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}
}  // namespace

void Loggy::LogOwner::Fields(engine::FieldVisitor& v) {
  v.Field("owner", owner);
  v.Field("prefix", prefix);
  v.Field("prefixColor", prefixColor);
}

Loggy* Loggy::Instance() {
  EnsureResetHook();
  return instance.get();
}

std::string Loggy::OwnerName(Owners owner) {
  // The order must follow Owners, since the value is the index. A negative value turns into a huge
  // size_t, fails the range check and is printed as a number.
  static const char* const names[] = {"Default", "Dev1", "Dev2", "Dev3", "Dev4", "Dev5", "Dev6", "Dev7", "Dev8", "Dev9"};
  const auto index = static_cast<size_t>(owner);
  return index < std::size(names) ? names[index] : std::to_string(static_cast<int32_t>(owner));
}

void Loggy::Awake() {
  EnsureResetHook();
  instance = this;
  filesDict = {{"default", "LoggyFile"}};
  // Emptied first, so that a repeated Awake does not list the owners twice.
  activeOwners.clear();
  RegisterDefaultOwner();
  RegisterOwner(Owners::Dev4);
}

void Loggy::OnDestroy() {
  // Only the current instance clears the reference, so destroying an older Loggy leaves a newer
  // one in place.
  if (instance.get() == this) instance.Reset();
}

void Loggy::RegisterDefaultOwner() { activeOwners.push_back({Owners::Default, "Loggy default:", {1, 1, 1, 1}}); }

void Loggy::RegisterOwner(Owners name) {
  for (const LogOwner& available : availableOwners) {
    if (available.owner == name) {
      // Stores a copy, so later edits to availableOwners do not change an owner that is already
      // active.
      activeOwners.push_back(available);
      return;
    }
  }
  engine::Debug::LogError("Loggy - owner " + OwnerName(name) + " is not defined in Loggy component");
}

bool Loggy::AddFileToLog(const std::string& key, const std::string& fileName) {
  if (filesDict.count(key) != 0) {
    engine::Debug::LogError("Loggy - file key " + key + " is already added");
    return false;
  }
  if (!PlainName(fileName)) {
    engine::Debug::LogError("Loggy - file name '" + fileName + "' is not a plain name");
    return false;
  }
  filesDict.emplace(key, fileName);
  return true;
}

void Loggy::LogToFile(const std::string& key, const std::string& message) {
  auto found = filesDict.find(key);
  if (found == filesDict.end()) {
    engine::Debug::LogError("Loggy - file " + key + " doesn't exists");
    return;
  }
  const platform::DateTime now = platform::DateTime::Now();
  const std::filesystem::path file =
      std::filesystem::path(engine::Application::persistentDataPath()) / (found->second + ".txt");
  // Append mode keeps earlier lines, and binary mode keeps the line end a single byte on every
  // platform.
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << now.ToString("MM/dd/yyyy") << " " << now.ToString("HH:mm") << " - " << message << "\n";
  // Flushed before the check, so that a failed write shows in the stream state along with a failed
  // open.
  out.flush();
  if (!out) engine::Debug::LogError("Loggy - could not append to " + file.string());
}

std::string Loggy::BuildLine(Owners msgOwner, const char* levelColor, const std::string& message) const {
  for (const LogOwner& owner : activeOwners) {
    if (owner.owner != msgOwner) continue;
    return "<color=#" + Hex6(owner.prefixColor) + ">" + owner.prefix + " </color><color=" + levelColor + ">" + message +
           "</color>";
  }
  // Write takes the empty string as "not active"; a built line always contains markup and so is
  // never empty.
  return {};
}

void Loggy::Write(Owners msgOwner, const char* levelColor, const std::string& message, engine::Object* context) {
  const std::string line = BuildLine(msgOwner, levelColor, message);
  if (line.empty()) return;
  (void)context;  // the engine's log takes no context object
  // All three levels are logged as plain messages, so the severity shows only in the colour.
  engine::Debug::Log(line);
}

void Loggy::Info(Owners o, const std::string& m, engine::Object* c) { Write(o, infoColor, m, c); }
void Loggy::Warning(Owners o, const std::string& m, engine::Object* c) { Write(o, warningColor, m, c); }
void Loggy::Error(Owners o, const std::string& m, engine::Object* c) { Write(o, errorColor, m, c); }

void Loggy::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  // Only this list is visited; Awake rebuilds the active owners and the file table.
  v.Field("availableOwners", availableOwners);
}

ENGINE_REGISTER_ENUM(Loggy::Owners, Default, Dev1, Dev2, Dev3, Dev4, Dev5, Dev6, Dev7, Dev8, Dev9);
ENGINE_REGISTER_TYPE(Loggy, engine::Component);
