// The studio JSON reader, as the configuration, language files and stored
// records use it. What it reads, written again and read back, must give the
// same text: those records are written by the same writer and read again on
// the next start.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <variant>

#include "core/qrt/Json.h"
#include "fuzz/FuzzHarness.h"

namespace {

using QRT::JSON::Json;

// NaN and infinities have no JSON text; their written form reads as null.
bool AllFinite(const Json::Value& value) {
  if (const double* d = value.AsDouble()) return std::isfinite(*d);
  if (const auto* f = std::get_if<float>(&value.data())) return std::isfinite(*f);
  if (const Json::List* list = value.AsList()) {
    for (const Json::Value& item : *list)
      if (!AllFinite(item)) return false;
  }
  if (const Json::Object* object = value.AsObject()) {
    for (const auto& member : object->members())
      if (!AllFinite(member.second)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Json::Value value = Json::Deserialize(fuzz::AsText(data, size));
  (void)value.ToText();
  if (!AllFinite(value)) return 0;
  const std::string once = Json::Serialize(value);
  const Json::Value again = Json::Deserialize(once);
  const std::string twice = Json::Serialize(again);
  if (twice != once) fuzz::Fail("written text reads back differently:\n" + once + "\n" + twice);
  return 0;
}
