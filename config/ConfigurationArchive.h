#pragma once
// The loaded configuration archive (value map, game configuration, A/B test
// text) and the cell readers every sheet parser goes through. A cell is
// {"_value": v} or {"_key": "name"} (a name in the value map); "none" stands
// for "not set". Numbers are read with "." as decimal point whatever the
// device's language. Main thread only.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/qrt/Json.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "platform/DateTime.h"

using ConfigValue = QRT::JSON::Json::Value;
using ConfigRow = QRT::JSON::Json::Object;
using ConfigList = QRT::JSON::Json::List;

// A configuration that breaks the format (a required number that does not
// read, a cell that is not an object). The manager falls back on it.
class ConfigurationFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ConfigurationArchive {
 public:
  enum class StringFormatExtraction : int32_t {
    None = 0,
    ForceLowercase = 1,
    ForceUppercase = 2,
    ForceCapitalize = 3,
    ForceLowercaseCapitalized = 4,
  };

  static constexpr const char* NONE_TEXT = "none";
  static constexpr const char* VERSION_MATRIX_SHEET = "versionMatrixList";

  // The loaded files.
  ConfigRow latestValueMap;
  ConfigRow latestConfiguration;
  std::string treatABTestString;
  std::vector<int32_t> versionMatrixList;

  // ---- cells ----
  // The cell's value; the text "none" when the row lacks the column or a
  // "_key" names no value-map entry.
  const ConfigValue& ExtractValue(std::string_view key, const ConfigRow& row) const;
  bool HasValue(std::string_view key, const ConfigRow& row) const;
  // Null when there is no such sheet (or it is not an array).
  const ConfigList* GetSheetData(std::string_view sheetName) const;
  // Sheets are parsed on the main thread, row by row and often with a search
  // per row: a sheet longer, or a row wider, than these breaks the format.
  static constexpr size_t MAX_SHEET_ROWS = 65536;
  static constexpr size_t MAX_ROW_CELLS = 1024;
  // Throws ConfigurationFormatError naming the first sheet past the bounds.
  void CheckSheetBounds() const;
  const std::string& GetTreatABTestRawTextData() const { return treatABTestString; }

  // ---- version matrix ----
  void ParseVersionMatrix();
  int32_t GetClientVersionId(int32_t version) const;
  // The usual row filter: dropped when clientVersionId < min, or when max > 0
  // and max < clientVersionId.
  bool PassesClientVersion(const ConfigRow& row, int32_t clientVersionId, std::string_view minKey = "minClientVersion",
                           std::string_view maxKey = "maxClientVersion", int32_t defMin = 0, int32_t defMax = 0) const;

  // ---- scalars ----
  // These three read "_value" only: a reference cell gives def.
  int32_t ExtractIntFromDictionary(std::string_view key, const ConfigRow& row, int32_t def) const;
  float ExtractFloatFromDictionary(std::string_view key, const ConfigRow& row, float def) const;
  std::string ExtractStringFromDictionary(std::string_view key, const ConfigRow& row, std::string_view def) const;
  bool ExtractBoolFromDictionary(std::string_view key, const ConfigRow& row, bool def) const;
  std::optional<bool> ExtractNullableBoolFromDictionary(std::string_view key, const ConfigRow& row) const;
  std::optional<std::string> ExtractNullableString(std::string_view key, const ConfigRow& row) const;
  std::optional<std::string> ExtractAsString(std::string_view key, const ConfigRow& row) const;

  // ---- enumerations (the enum must be registered with the engine's type registry) ----
  template <class E>
  E ExtractEnumFromDictionary(std::string_view key, const ConfigRow& row, E def,
                              StringFormatExtraction format = StringFormatExtraction::None) const {
    if (!row.Contains(key)) return def;
    const ConfigValue& value = ExtractValue(key, row);
    const std::string* text = value.AsString();
    if (text == nullptr) return def;
    return ExtractEnumFromString<E>(*text, def, format);
  }
  template <class E>
  static E ExtractEnumFromString(std::string_view text, E def, StringFormatExtraction format = StringFormatExtraction::None) {
    static_assert(std::is_enum_v<E>);
    auto found = MatchEnum(text, format, engine::TypeRegistry::Instance().FindEnum<E>());
    return found ? static_cast<E>(*found) : def;
  }
  static std::optional<int64_t> MatchEnum(std::string_view text, StringFormatExtraction format,
                                          const engine::TypeRegistry::EnumInfo* info);
  static std::string Reshape(std::string_view text, StringFormatExtraction format);

  // ---- dates ----
  std::optional<platform::DateTime> ExtractGenericDateTimeFromDictionary(std::string_view key, const ConfigRow& row) const;
  platform::DateTime ExtractGenericDateTimeFromDictionary(std::string_view key, const ConfigRow& row,
                                                          platform::DateTime def) const;
  // Date text (no zone: universal time), else spreadsheet days, Unix seconds or
  // Unix milliseconds; the result is in universal time.
  static std::optional<platform::DateTime> DateFromText(std::string_view text);

  // ---- colours, rectangles, vectors ----
  engine::Color32 ExtractColorFromString(std::string_view key, const ConfigRow& row) const;
  // Hexadecimal form only; white for five characters or fewer.
  static engine::Color32 ExtractColorFromString(std::string_view text);
  static engine::Color ParseColor(std::string_view text);  // throws ConfigurationFormatError
  engine::Rect ExtractRectFromDictionary(std::string_view key, const ConfigRow& row, engine::Rect def) const;
  static engine::Rect ParseRect(std::string_view text);  // throws ConfigurationFormatError
  engine::Vector2 ExtractVector2FromString(std::string_view key, const ConfigRow& row) const;
  engine::Vector3 ExtractVector3FromString(std::string_view key, const ConfigRow& row) const;
  engine::Vector4 ExtractVector4FromString(std::string_view key, const ConfigRow& row) const;

  // ---- arrays ----
  static std::vector<int32_t> ParseIntArray(std::string_view text);    // throws ConfigurationFormatError
  static std::vector<float> ParseFloatArray(std::string_view text);    // throws ConfigurationFormatError
  static std::vector<std::string> ParseStringArray(std::string_view text);
  std::optional<std::vector<int32_t>> extractIntArrayFromDictionary(std::string_view key, const ConfigRow& row) const;
  std::optional<std::vector<float>> extractFloatArrayFromDictionary(std::string_view key, const ConfigRow& row) const;
  std::optional<std::vector<std::string>> extractStringArrayFromDictionary(std::string_view key,
                                                                           const ConfigRow& row) const;
  static std::vector<int32_t> extractIntArrayFromString(std::string_view text, char separator);
  static std::vector<float> extractFloatArrayFromString(std::string_view text, char separator);
  static std::vector<std::string> extractStringArrayFromString(std::string_view text);

  // ---- A/B and key-value cells ----
  int32_t ParseABTest(std::string_view key, const ConfigRow& row, int32_t def) const;
  bool ParseABTest(std::string_view key, const ConfigRow& row, bool def) const;
  std::string ParseABTest(std::string_view key, const ConfigRow& row, const std::string& def) const;
  std::string ParseABTest(std::string_view key, const ConfigRow& row, const char* def) const {
    return ParseABTest(key, row, std::string(def));
  }
  float ParseABTest(std::string_view key, const ConfigRow& row, float def) const;
  int32_t ParseKVMap(std::string_view key, const ConfigRow& row, int32_t def) const;
  bool ParseKVMap(std::string_view key, const ConfigRow& row, bool def) const;

  // ---- text rules ----
  static bool GetBool(std::string_view text, bool def);
  static std::optional<bool> GetNullableBool(std::string_view text);
  // The ordinary text form of a value: integers in decimal, doubles with up to
  // 15 significant digits, booleans as "True"/"False".
  static std::string ValueText(const ConfigValue& value);
  // Invariant-culture number reading. Int: white space and a leading sign.
  static std::optional<int32_t> ParseInt32(std::string_view text);
  // Float: also a decimal point, an exponent and "," group separators.
  static std::optional<float> ParseFloat(std::string_view text);
  static std::optional<double> ParseDouble(std::string_view text);

 private:
  // The entry of the A/B or key-value group object for this player, when the
  // cell holds such an object; else null.
  const ConfigValue* ABTestEntry(const ConfigValue& cell, bool& isGroupObject) const;
  const ConfigValue* KVMapEntry(const ConfigValue& cell, bool& isGroupObject) const;
  using GroupLookup = const ConfigValue* (ConfigurationArchive::*)(const ConfigValue& cell, bool& isGroupObject) const;
  // A plain cell reads as usual; a group object yields its entry for this player.
  template <class T>
  T ParseGroupCell(GroupLookup lookup, std::string_view key, const ConfigRow& row, const T& def,
                   T (*fromEntry)(const ConfigValue&, const T&)) const;
  // The "_value" of a cell, or null.
  static const ConfigValue* DirectValue(std::string_view key, const ConfigRow& row);
};
