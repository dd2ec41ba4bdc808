/*
 * Answers questions about the machine from one lazily built, process-wide record. Most values are
 * fixed defaults; the processor count is queried when the record is built, and the identifier is
 * hashed from the machine id when first asked for. Setters overwrite fields in place without a
 * lock, so threads that share them must synchronize outside.
 */
#include "engine/SystemInfo.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {

namespace {

// Mixes in one byte at a time, wrapping modulo 2^64. Reading the bytes as unsigned char keeps
// values above 127 from being sign-extended into the high bits. Empty text returns the seed.
uint64_t Fnv1a(const std::string& text, uint64_t seed) {
  uint64_t h = seed;
  for (unsigned char ch : text) {
    h ^= ch;
    h *= 1099511628211ULL;
  }
  return h;
}

// Stable for this machine, like the id a device reports; never the raw machine id.
std::string MachineIdentifier() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  // Extraction skips whitespace, so the trailing newline is not hashed. Machines without a
  // readable id share the fixed text and therefore the same identifier.
  if (!(in >> id) || id.empty()) id = "freekick-unknown-machine";
  // Two halves of 16 hex digits plus the terminating null make 33 bytes.
  char buffer[33];
  std::snprintf(buffer, sizeof buffer, "%016llx%016llx",
                static_cast<unsigned long long>(Fnv1a(id, 14695981039346656037ULL)),
                static_cast<unsigned long long>(Fnv1a(id + "#freekick", 1469598103934665603ULL)));
  return buffer;
}

struct SystemInfoState {
  std::string deviceModel = "Linux Desktop";
  std::string deviceName = "freekick";
  std::string deviceUniqueIdentifier;  // computed on first read
  std::string operatingSystem = "Linux";
  int32_t systemMemorySize = 4096;
  // hardware_concurrency may return 0 when the count is unknown; 1 is stored then.
  int32_t processorCount = static_cast<int32_t>(std::thread::hardware_concurrency() > 0 ? std::thread::hardware_concurrency() : 1);
  std::string processorType = "x86_64";
  std::string graphicsDeviceName = "Null Device";
  std::string graphicsDeviceVendor = "freekick";
  std::string graphicsDeviceVersion = "NullGfx 1.0";
  int32_t graphicsMemorySize = 1024;
  int32_t graphicsShaderLevel = 50;
  int32_t maxTextureSize = 8192;
};

SystemInfoState& State() {
  static SystemInfoState state;
  return state;
}

}  // namespace

const std::string& SystemInfo::deviceModel() { return State().deviceModel; }
const std::string& SystemInfo::deviceName() { return State().deviceName; }
const std::string& SystemInfo::deviceUniqueIdentifier() {
  auto& s = State();
  // Empty marks the identifier as not computed, so setting an empty string makes the next read
  // derive it again.
  if (s.deviceUniqueIdentifier.empty()) s.deviceUniqueIdentifier = MachineIdentifier();
  return s.deviceUniqueIdentifier;
}
const std::string& SystemInfo::operatingSystem() { return State().operatingSystem; }
int32_t SystemInfo::systemMemorySize() { return State().systemMemorySize; }
int32_t SystemInfo::processorCount() { return State().processorCount; }
const std::string& SystemInfo::processorType() { return State().processorType; }
const std::string& SystemInfo::graphicsDeviceName() { return State().graphicsDeviceName; }
const std::string& SystemInfo::graphicsDeviceVendor() { return State().graphicsDeviceVendor; }
const std::string& SystemInfo::graphicsDeviceVersion() { return State().graphicsDeviceVersion; }
int32_t SystemInfo::graphicsMemorySize() { return State().graphicsMemorySize; }
int32_t SystemInfo::graphicsShaderLevel() { return State().graphicsShaderLevel; }
int32_t SystemInfo::maxTextureSize() { return State().maxTextureSize; }

void SystemInfo::SetDeviceModel(std::string value) { State().deviceModel = std::move(value); }
void SystemInfo::SetDeviceName(std::string value) { State().deviceName = std::move(value); }
void SystemInfo::SetDeviceUniqueIdentifier(std::string value) { State().deviceUniqueIdentifier = std::move(value); }
void SystemInfo::SetOperatingSystem(std::string value) { State().operatingSystem = std::move(value); }
void SystemInfo::SetSystemMemorySize(int32_t mb) { State().systemMemorySize = mb; }
void SystemInfo::SetProcessorCount(int32_t count) { State().processorCount = count; }
void SystemInfo::SetProcessorType(std::string value) { State().processorType = std::move(value); }
void SystemInfo::SetGraphicsDeviceName(std::string value) { State().graphicsDeviceName = std::move(value); }
void SystemInfo::SetGraphicsDeviceVendor(std::string value) { State().graphicsDeviceVendor = std::move(value); }
void SystemInfo::SetGraphicsDeviceVersion(std::string value) { State().graphicsDeviceVersion = std::move(value); }
void SystemInfo::SetGraphicsMemorySize(int32_t mb) { State().graphicsMemorySize = mb; }
void SystemInfo::SetGraphicsShaderLevel(int32_t level) { State().graphicsShaderLevel = level; }
void SystemInfo::SetMaxTextureSize(int32_t size) { State().maxTextureSize = size; }

// Assigns over the existing record, so references handed out earlier stay valid but now read the
// defaults. The processor count is queried again.
void SystemInfo::Reset() { State() = SystemInfoState{}; }

}  // namespace engine
