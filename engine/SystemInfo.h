/*
 * Declares a static-only store of hardware and system facts, where a setter changes what every
 * later getter call in the process reports.
 */
#pragma once
// Device facts, settable by the app and by tests.

#include <cstdint>
#include <string>

namespace engine {

class SystemInfo {
 public:
  // The string getters return references into the shared record, so copy a value that must survive
  // a later setter or Reset.
  static const std::string& deviceModel();
  static const std::string& deviceName();
  // Stable per machine (derived from the machine id) unless set.
  static const std::string& deviceUniqueIdentifier();
  static const std::string& operatingSystem();
  static int32_t systemMemorySize();  // MB
  static int32_t processorCount();
  static const std::string& processorType();
  static const std::string& graphicsDeviceName();
  static const std::string& graphicsDeviceVendor();
  static const std::string& graphicsDeviceVersion();
  static int32_t graphicsMemorySize();  // MB
  static int32_t graphicsShaderLevel();
  static int32_t maxTextureSize();

  static void SetDeviceModel(std::string value);
  static void SetDeviceName(std::string value);
  static void SetDeviceUniqueIdentifier(std::string value);
  static void SetOperatingSystem(std::string value);
  // Numbers are stored as given, with no range check: after SetProcessorCount(0), processorCount()
  // returns 0.
  static void SetSystemMemorySize(int32_t mb);
  static void SetProcessorCount(int32_t count);
  static void SetProcessorType(std::string value);
  static void SetGraphicsDeviceName(std::string value);
  static void SetGraphicsDeviceVendor(std::string value);
  static void SetGraphicsDeviceVersion(std::string value);
  static void SetGraphicsMemorySize(int32_t mb);
  static void SetGraphicsShaderLevel(int32_t level);
  static void SetMaxTextureSize(int32_t size);

  // Also drops an identifier that was set, so the next read derives it from the machine again.
  static void Reset();
};

}  // namespace engine
