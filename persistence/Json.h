#pragma once
// The preference files' JSON: one compact object per file, written with the
// core writer's text rules. Numbers read back as 64-bit integers unless the
// word holds "." or "E", then as 64-bit floats.

#include <optional>
#include <string>
#include <string_view>

#include "core/Json.h"

namespace RYPlayerPref {

class Json {
 public:
  using Value = Quillon::Core::Json::Value;
  using Table = Quillon::Core::Json::Dictionary;

  // Non-finite floats have no JSON text; they are written as null so that
  // the rest of the file stays readable.
  static std::string Serialize(const Table& table);
  // None for an empty text or when the first value is not a complete object.
  static std::optional<Table> Deserialize(std::string_view text);
};

}  // namespace RYPlayerPref
