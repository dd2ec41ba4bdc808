// What the analytics client reads from outside: the saved queue
// ("Halvard.data"), the collector's replies and the run's settings file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "analytics/Halvard.h"
#include "analytics/HalvardEvents.h"
#include "analytics/ReroraHalvard.h"
#include "core/Json.h"
#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::AsText(data, size));
  int32_t dropped = 0;
  for (const Quillon::Halvard::Event& event : Quillon::Halvard::ParseSaved(text, dropped)) {
    // Every restored event can be spliced into a body.
    if (event.brace < 0 || static_cast<size_t>(event.brace) + 1 >= event.json.size()) __builtin_trap();
  }
  const Quillon::Core::Json::Value reply = Quillon::Core::Json::Deserialize(text);
  if (const auto* map = reply.TryAs<Quillon::Core::Json::Dictionary>()) {
    if (const auto* content = map->Find("content")) {
      if (const auto* entries = content->TryAs<Quillon::Core::Json::List>()) {
        for (const auto& entry : *entries) {
          if (const auto* dict = entry.TryAs<Quillon::Core::Json::Dictionary>()) {
            (void)Quillon::HalvardEvents::ParseTesselContent(*dict);
            try {
              (void)Quillon::HalvardEvents::ParseContentManagementContent(*dict);
            } catch (const std::exception&) {
              // A missing member is the reply's fault; the client logs it.
            }
          }
        }
      }
    }
  }
  std::string error;
  (void)ReroraHalvard::ReadSettings(text, error);
  return 0;
}
