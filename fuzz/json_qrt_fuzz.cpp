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
#include "platform/Utf8.h"

namespace {

using QRT::JSON::Json;

// Numbers whose written text reads back as another number, by the format:
// NaN and infinities (no JSON text, read as null), and doubles written
// without a decimal point ("-0", "1E+20", "1E-05"), which read as integers.
bool ReadsBackAsWritten(const Json::Value& value) {
  if (const double* d = value.AsDouble())
    return std::isfinite(*d) && Json::FormatDouble(*d).find('.') != std::string::npos;
  if (const auto* f = std::get_if<float>(&value.data()))
    return std::isfinite(*f) && Json::FormatFloat(*f).find('.') != std::string::npos;
  if (const Json::List* list = value.AsList()) {
    for (const Json::Value& item : *list)
      if (!ReadsBackAsWritten(item)) return false;
  }
  if (const Json::Object* object = value.AsObject()) {
    for (const auto& member : object->members())
      if (!ReadsBackAsWritten(member.second)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Json::Value value = Json::Deserialize(fuzz::AsText(data, size));
  (void)value.ToText();
  if (!ReadsBackAsWritten(value)) return 0;
  std::string once = Json::Serialize(value);
  // Bytes that are no UTF-8 are written as U+FFFD, so two such keys may be
  // written alike and become one when read again: the text settles a round later.
  if (!platform::Utf8::IsValid(fuzz::AsText(data, size))) once = Json::Serialize(Json::Deserialize(once));
  const std::string twice = Json::Serialize(Json::Deserialize(once));
  if (twice != once) fuzz::Fail("written text reads back differently:\n" + once + "\n" + twice);
  return 0;
}
