#pragma once
// What every analytics payload shares: the set mask, the overwrite warning,
// Validate, Serialize and the JSON value forms of the collector's wire format
// (texts in plain ASCII with escaped UTF-16 units, doubles in 15 digits when
// they read back the same, else 17). The classes themselves are generated
// from the event table (HalvardCustom.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"

namespace Quillon::HalvardCustom {

enum class FieldType { Text, Int32, Int64, Bool, Double, List };
enum class FieldNeed { Optional, Required };

struct FieldInfo {
  const char* property;
  const char* key;
  FieldType type;
  FieldNeed need;
  int32_t max;  // longest text in 16-bit units; 0 for no limit
};

struct EventInfo {
  const char* className;
  const char* eventName;
  const FieldInfo* fields;
  size_t fieldCount;
};

// All 65 events, in class-name order.
const std::vector<EventInfo>& AllEvents();

// The JSON form of one value as the collector reads it.
void WritePayloadValue(std::string& out, const Core::Json::Value& value);
// Length of UTF-8 text in 16-bit units.
size_t Utf16Length(std::string_view utf8);

class PayloadFields {
 public:
  PayloadFields(const FieldInfo* infos, size_t count);

  void Set(size_t index, Core::Json::Value value);
  bool IsSet(size_t index) const { return (wasSet & (uint64_t{1} << index)) != 0; }
  const Core::Json::Value& Get(size_t index) const { return values_[index]; }
  bool Validate() const;
  std::string Serialize() const;
  // Validate (whatever it says), then the object handed to the client.
  void Queue(const char* eventName) const;

  uint64_t wasSet = 0;

 private:
  const FieldInfo* infos_;
  std::vector<Core::Json::Value> values_;
};

}  // namespace Quillon::HalvardCustom
