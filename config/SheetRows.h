#pragma once
// Row-level reading shared by the sheet parsers: required sheets, required
// cells, exact enumeration names, and the two ways a sheet treats a row that
// breaks its format (skip it and say where, or fail the parse and say where).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/ConfigurationArchive.h"

namespace config_sheets {

// A cell of one row that breaks the sheet's format.
class RowError : public ConfigurationFormatError {
 public:
  RowError(std::string column_, const std::string& what)
      : ConfigurationFormatError(what), column(std::move(column_)) {}
  std::string column;
};

// A colour of 8-bit components as the engine's colour.
engine::Color Widen(engine::Color32 c);
std::string_view Trimmed(std::string_view text);
// The standard boolean reading: "true" or "false" in any letter case, white space aside.
std::optional<bool> StandardBool(std::string_view text);

// For values read long after the parse, where a format error would break off
// whatever asked: the reader keeps its default and says so once a run per key.
void WarnUnreadableOnce(std::string_view area, std::string_view key, std::string_view why);
// Leaves out of a row kept for later reads the cells the readers cannot take
// (no object with a "_value", or with a "_key" that is a text), each said once
// a run, so they read as missing and each reader's default holds.
void DropUnreadableCells(std::string_view section, ConfigRow& row);
void DropUnreadableCells(std::string_view section, std::optional<ConfigRow>& row);

// The sheet; a ConfigurationFormatError when it is missing or not a list.
const ConfigList& Required(const ConfigurationArchive& archive, std::string_view sheet);
const ConfigRow& AsRow(const ConfigValue& entry);

// Integer conversion: a number (rounded half to even) or a text holding a decimal integer.
std::optional<int32_t> IntValue(const ConfigValue& value);
std::optional<float> FloatValue(const ConfigValue& value);
int32_t RequiredInt(const ConfigurationArchive& archive, const ConfigRow& row, std::string_view key);
// The cell's value when it is a text; otherwise `fallback` (a missing key gives "none").
std::string TextOr(const ConfigurationArchive& archive, const ConfigRow& row, std::string_view key,
                   std::string_view fallback = {});
// The same, but a value that is not a text breaks the row.
std::string RequiredText(const ConfigurationArchive& archive, const ConfigRow& row, std::string_view key);

// The member of E named exactly by the cell's text.
template <class E>
E RequiredEnum(const ConfigurationArchive& archive, const ConfigRow& row, std::string_view key) {
  const ConfigValue& value = archive.ExtractValue(key, row);
  const std::string* text = value.AsString();
  if (text == nullptr) throw RowError(std::string(key), "'" + ConfigurationArchive::ValueText(value) + "' is not a name");
  // "none" is a member of some enumerations; only otherwise does it mean the cell is missing.
  auto found = ConfigurationArchive::MatchEnum(*text, ConfigurationArchive::StringFormatExtraction::None,
                                               engine::TypeRegistry::Instance().FindEnum<E>());
  if (found) return static_cast<E>(*found);
  if (*text == ConfigurationArchive::NONE_TEXT) throw RowError(std::string(key), "a required name is missing");
  throw RowError(std::string(key), "'" + *text + "' names no value");
}

using RowReader = std::function<void(const ConfigRow& row)>;
// Reads every row; a row that breaks the format is skipped with a warning that
// names the sheet, the row and the column.
void ForEachRow(std::string_view sheet, const ConfigList& rows, const RowReader& read);
// Reads every row; a row that breaks the format fails the parse, with the
// sheet, the row and the column in the error.
void ForEachRowStrict(std::string_view sheet, const ConfigList& rows, const RowReader& read);
// The warning of a skipped row.
void LogSkippedRow(std::string_view sheet, size_t index, const std::string& column, const std::string& what);

}  // namespace config_sheets
