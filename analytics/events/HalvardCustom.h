#pragma once
// The analytics event payloads, one class per event of the table
// (HalvardEventTable.h): a write-only setter per field that warns when the
// field was set already, Is<Property>Set, Validate (warnings only), Serialize
// (the members without braces, in table order) and Queue. The start-up event
// ClientInit also reads back the fields the device's facts fill, and its Queue
// fills them first (ClientInit.cpp).

#include <cstddef>
#include <cstdint>
#include <string>

#include "analytics/events/HalvardEventTable.h"
#include "analytics/events/HalvardPayload.h"
#include "core/Json.h"

namespace Quillon::HalvardCustom {

#define HALVARD_INDEX(Prop, Key, Type, Need, Max) k##Prop,

#define HALVARD_SETTER_Text(Prop)                                                               \
  void Prop(std::string value) { fields_.Set(k##Prop, Core::Json::Value(std::move(value))); }   \
  void Prop(const char* value) { fields_.Set(k##Prop, Core::Json::Value(value)); }              \
  void Prop(std::nullptr_t) { fields_.Set(k##Prop, Core::Json::Value()); }
#define HALVARD_SETTER_Int32(Prop) \
  void Prop(int32_t value) { fields_.Set(k##Prop, Core::Json::Value(value)); }
#define HALVARD_SETTER_Int64(Prop) \
  void Prop(int64_t value) { fields_.Set(k##Prop, Core::Json::Value(value)); }
#define HALVARD_SETTER_Bool(Prop) \
  void Prop(bool value) { fields_.Set(k##Prop, Core::Json::Value(value)); }
#define HALVARD_SETTER_Double(Prop) \
  void Prop(double value) { fields_.Set(k##Prop, Core::Json::Value(value)); }
#define HALVARD_SETTER_List(Prop)                                                                    \
  void Prop(Core::Json::List value) { fields_.Set(k##Prop, Core::Json::Value(std::move(value))); }   \
  void Prop(std::nullptr_t) { fields_.Set(k##Prop, Core::Json::Value()); }

#define HALVARD_MEMBERS(Prop, Key, Type, Need, Max) \
  HALVARD_SETTER_##Type(Prop) bool Is##Prop##Set() const { return fields_.IsSet(k##Prop); }

#define HALVARD_CLASS(Cls, Name, FIELDS, Kind)                                   \
  class Cls {                                                                    \
   public:                                                                       \
    static constexpr const char* kEventName = Name;                              \
    enum Field : size_t { FIELDS(HALVARD_INDEX) kFieldCount };                   \
    static_assert(kFieldCount <= 64, "one bit per field in a 64-bit mask");      \
    static const FieldInfo* Fields();                                            \
    Cls() : fields_(Fields(), kFieldCount) {}                                    \
    FIELDS(HALVARD_MEMBERS)                                                      \
    uint64_t wasSet() const { return fields_.wasSet; }                           \
    bool Validate() const { return fields_.Validate(); }                         \
    std::string Serialize() const { return fields_.Serialize(); }                \
    void Queue() HALVARD_QUEUE_##Kind                                            \
    HALVARD_EXTRA_##Kind                                                         \
                                                                                 \
   private:                                                                      \
    PayloadFields fields_;                                                       \
  };

#define HALVARD_QUEUE_Plain \
  { fields_.Queue(kEventName); }
// Filled by the device's facts first (ClientInit.cpp).
#define HALVARD_QUEUE_Filled ;

#define HALVARD_EXTRA_Plain
#define HALVARD_EXTRA_Filled                                                        \
  const Core::Json::Value& Get(Field field) const { return fields_.Get(field); }   \
  void SetField(Field field, Core::Json::Value value) { fields_.Set(field, std::move(value)); } \
  /* The queued text once filled, for the client. */                               \
  void QueueFilled() const { fields_.Queue(kEventName); }

HALVARD_EVENTS(HALVARD_CLASS)

}  // namespace Quillon::HalvardCustom
