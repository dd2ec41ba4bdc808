// The server-down notice ("ServerDownInfo.json") the configuration host
// serves while the game servers are down, read as the notice panel reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/ConfigurationManager.h"
#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string body(fuzz::AsText(data, size));
  for (const char* language : {"en", "pt-BR"}) {
    ConfigurationManager::ServerDownInfo info;
    info.title = "Can't connect";
    info.subtitle = "Please check your internet connection and try again.";
    ConfigurationManager::ReadServerDownInfo(body, language, info);
    (void)info.ToString();
  }
  return 0;
}
