/*
 * Reads configuration cells into typed values and settles what a bad one costs: a default, its row
 * or the whole parse. The required readers fetch a cell through the archive, convert it and throw
 * RowError with the column. ForEachRow and ForEachRowStrict catch that, add the sheet and row
 * index, then log or throw again. The converters that return an optional leave the decision to
 * their caller. Keys already reported are remembered between calls until the engine resets.
 */
#include "config/SheetRows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <set>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace config_sheets {

namespace {

// The index counts from zero, so the first row of a sheet "prizes" reads "sheet 'prizes' row 0".
std::string Where(std::string_view sheet, size_t index, const std::string& column) {
  std::string where = "sheet '" + std::string(sheet) + "' row " + std::to_string(index);
  if (!column.empty()) where += " column '" + column + "'";
  return where;
}

}  // namespace

void WarnUnreadableOnce(std::string_view area, std::string_view key, std::string_view why) {
  static std::set<std::string> told;
  // A static initialiser runs once, so the reset callback is registered on the first call and not
  // again with each warning.
  static const bool resets = (engine::OnEngineReset([] { told.clear(); }), true);
  (void)resets;
  // The line break keeps the two parts distinct: area "ab" with key "c" and area "a" with key "bc"
  // stay separate entries.
  if (!told.insert(std::string(area) + '\n' + std::string(key)).second) return;
  engine::Debug::LogWarning("[ConfigurationManager] " + std::string(area) + " parameter '" + std::string(key) +
                            "' cannot be read (" + std::string(why) + "); its default is used");
}

namespace {

// The type of "_value" is not looked at, and a "_key" is not followed, so a reference that leads
// nowhere still passes here.
bool ReadableCell(const ConfigValue& cell) {
  const ConfigRow* object = cell.AsObject();
  if (object == nullptr) return false;
  if (object->Contains("_value")) return true;
  const ConfigValue* ref = object->Find("_key");
  return ref != nullptr && ref->AsString() != nullptr;
}

}  // namespace

void DropUnreadableCells(std::string_view section, ConfigRow& row) {
  // The sections are copied only when they hold such a cell, which a sound configuration never does.
  const auto& cells = row.members();
  if (std::all_of(cells.begin(), cells.end(), [](const auto& member) { return ReadableCell(member.second); })) return;
  ConfigRow kept;
  for (const auto& [key, cell] : cells) {
    if (ReadableCell(cell)) {
      kept.Set(key, cell);
    } else {
      WarnUnreadableOnce(section, key, "the cell is neither a value nor a reference");
    }
  }
  // The row is replaced only after the loop, because the cells being walked may belong to it.
  row = std::move(kept);
}

void DropUnreadableCells(std::string_view section, std::optional<ConfigRow>& row) {
  if (row) DropUnreadableCells(section, *row);
}

engine::Color Widen(engine::Color32 c) { return engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::optional<bool> StandardBool(std::string_view text) {
  text = Trimmed(text);
  // Only the text is lowered, so the word passed in must already be in lower case. Comparing sizes
  // first keeps the index inside both.
  const auto is = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
  };
  if (is("true")) return true;
  if (is("false")) return false;
  return std::nullopt;
}

const ConfigList& Required(const ConfigurationArchive& archive, std::string_view sheet) {
  const ConfigList* rows = archive.GetSheetData(sheet);
  if (rows == nullptr) throw ConfigurationFormatError("sheet '" + std::string(sheet) + "' is missing or not a list");
  return *rows;
}

const ConfigRow& AsRow(const ConfigValue& entry) {
  const ConfigRow* row = entry.AsObject();
  // The empty column makes Where leave out the column part, since the fault is in the row as a
  // whole.
  if (row == nullptr) throw RowError("", "the row is not an object");
  return *row;
}

std::optional<int32_t> IntValue(const ConfigValue& value) {
  double number = 0;
  if (const int64_t* whole = value.AsInt64()) {
    number = static_cast<double>(*whole);
  } else if (const double* real = value.AsDouble()) {
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    number = std::nearbyint(*real);
  } else if (value.IsNumber()) {
    number = std::nearbyint(value.ToDouble());
  } else if (const std::string* text = value.AsString()) {
    return ConfigurationArchive::ParseInt32(*text);
  } else {
    return std::nullopt;
  }
  // NaN fails both comparisons, so the negated form refuses it along with numbers out of range.
  // Casting either to int32_t would be undefined behaviour. Large 64-bit values that lose digits
  // as a double are far outside the range anyway.
  if (!(number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()))
    return std::nullopt;
  return static_cast<int32_t>(number);
}

std::optional<float> FloatValue(const ConfigValue& value) {
  if (value.IsNumber()) return static_cast<float>(value.ToDouble());
  if (const std::string* text = value.AsString()) return ConfigurationArchive::ParseFloat(*text);
  return std::nullopt;
}

int32_t RequiredInt(const ConfigurationArchive& archive, const ConfigRow& row, std::string_view key) {
  const ConfigValue& value = archive.ExtractValue(key, row);
  if (auto number = IntValue(value)) return *number;
  // A missing key arrives as the "none" text, which has just failed to convert. Testing for it
  // here gives absence its own message.
  if (const std::string* text = value.AsString(); text != nullptr && *text == ConfigurationArchive::NONE_TEXT)
    throw RowError(std::string(key), "a required integer is missing");
  throw RowError(std::string(key), "'" + ConfigurationArchive::ValueText(value) + "' is not an integer");
}

std::string TextOr(const ConfigurationArchive& archive, const ConfigRow& row, std::string_view key,
                   std::string_view fallback) {
  const ConfigValue& value = archive.ExtractValue(key, row);
  if (const std::string* text = value.AsString()) return *text;
  return std::string(fallback);
}

std::string RequiredText(const ConfigurationArchive& archive, const ConfigRow& row, std::string_view key) {
  const ConfigValue& value = archive.ExtractValue(key, row);
  // A missing key passes this test too, because its "none" is a text. A caller that needs the cell
  // to be present must compare the result itself.
  if (const std::string* text = value.AsString()) return *text;
  throw RowError(std::string(key), "'" + ConfigurationArchive::ValueText(value) + "' is not a text");
}

void LogSkippedRow(std::string_view sheet, size_t index, const std::string& column, const std::string& what) {
  engine::Debug::LogWarning("[ConfigurationManager] " + Where(sheet, index, column) + ": " + what + "; row skipped");
}

// RowError derives from ConfigurationFormatError and has to be caught first, or its column would
// be lost. Whatever the reader stored before throwing stays stored, so a reader should add its
// record as the last step.
void ForEachRow(std::string_view sheet, const ConfigList& rows, const RowReader& read) {
  for (size_t i = 0; i < rows.size(); ++i) {
    try {
      read(AsRow(rows[i]));
    } catch (const RowError& e) {
      LogSkippedRow(sheet, i, e.column, e.what());
    } catch (const ConfigurationFormatError& e) {
      LogSkippedRow(sheet, i, "", e.what());
    }
  }
}

void ForEachRowStrict(std::string_view sheet, const ConfigList& rows, const RowReader& read) {
  for (size_t i = 0; i < rows.size(); ++i) {
    try {
      read(AsRow(rows[i]));
    } catch (const RowError& e) {
      // The first bad row ends the loop, after earlier rows have already reached the reader. The
      // new error is of the base type, with the column now only in its text.
      throw ConfigurationFormatError(Where(sheet, i, e.column) + ": " + e.what());
    } catch (const ConfigurationFormatError& e) {
      throw ConfigurationFormatError(Where(sheet, i, "") + ": " + e.what());
    }
  }
}

}  // namespace config_sheets
