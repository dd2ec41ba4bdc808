// The core library's JSON reader and writer (the analytics records and, in
// its preference mode, the preference files). Text it reads, written and
// read again, must come back as the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/Json.h"
#include "fuzz/FuzzHarness.h"
#include "platform/Utf8.h"

namespace {

using Quillon::Core::Json;

// Numbers whose written text reads back as another number, by the format:
// NaN and infinities (no JSON text), and negative zero ("-0" reads as the
// integer 0).
bool ReadsBackAsWritten(const Json::Value& value) {
  if (const double* d = value.TryAs<double>()) return std::isfinite(*d) && !(*d == 0 && std::signbit(*d));
  if (const float* f = value.TryAs<float>()) return std::isfinite(*f) && !(*f == 0 && std::signbit(*f));
  if (const Json::List* list = value.TryAs<Json::List>()) {
    for (const Json::Value& item : *list)
      if (!ReadsBackAsWritten(item)) return false;
  }
  if (const Json::Dictionary* table = value.TryAs<Json::Dictionary>()) {
    for (const Json::Value& item : table->values())
      if (!ReadsBackAsWritten(item)) return false;
  }
  return true;
}

void RoundTrip(const Json::Value& value, bool validText) {
  if (!ReadsBackAsWritten(value)) return;
  std::string once = Json::Serialize(value);
  // Bytes that are no UTF-8 are written as U+FFFD, so two such keys may be
  // written alike and become one when read again: the text settles a round later.
  if (!validText) once = Json::Serialize(Json::Deserialize(once));
  const std::string twice = Json::Serialize(Json::Deserialize(once));
  if (twice != once) fuzz::Fail("written text reads back differently:\n" + once + "\n" + twice);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  RoundTrip(Json::Deserialize(text), platform::Utf8::IsValid(text));

  Json::Parser preferences(text);
  preferences.SetNumberMode(Json::Parser::NumberMode::Preferences);
  (void)Json::Serialize(preferences.ParseValue());
  return 0;
}
