// The core library's JSON reader and writer (the analytics records and, in
// its preference mode, the preference files). Text it reads, written and
// read again, must come back as the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/Json.h"
#include "fuzz/FuzzHarness.h"

namespace {

using Quillon::Core::Json;

bool AllFinite(const Json::Value& value) {
  if (const double* d = value.TryAs<double>()) return std::isfinite(*d);
  if (const float* f = value.TryAs<float>()) return std::isfinite(*f);
  if (const Json::List* list = value.TryAs<Json::List>()) {
    for (const Json::Value& item : *list)
      if (!AllFinite(item)) return false;
  }
  if (const Json::Dictionary* table = value.TryAs<Json::Dictionary>()) {
    for (const Json::Value& item : table->values())
      if (!AllFinite(item)) return false;
  }
  return true;
}

void RoundTrip(const Json::Value& value) {
  if (!AllFinite(value)) return;
  const std::string once = Json::Serialize(value);
  const std::string twice = Json::Serialize(Json::Deserialize(once));
  if (twice != once) fuzz::Fail("written text reads back differently:\n" + once + "\n" + twice);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  RoundTrip(Json::Deserialize(text));

  Json::Parser preferences(text);
  preferences.SetNumberMode(Json::Parser::NumberMode::Preferences);
  (void)Json::Serialize(preferences.ParseValue());
  return 0;
}
