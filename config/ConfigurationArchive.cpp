/*
 * Turns the cells of the configuration sheets into typed values. A cell is an object that holds
 * its value under "_value" or names an entry of latestValueMap under "_key"; ExtractValue follows
 * both, DirectValue only the first. Scalar readers mostly turn the value into text with ValueText,
 * parse that text and fall back to the caller's default, while the strict list, colour and
 * rectangle parsers throw ConfigurationFormatError. Cells with one value per player group go
 * through ParseGroupCell. ParseVersionMatrix has to run after latestConfiguration is set and
 * before GetClientVersionId can answer from the sheet.
 */
#include "config/ConfigurationArchive.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "config/KVMapHolderManager.h"
#include "core/DateTimeBuilder.h"
#include "config/ReroraABTests.h"

namespace {

using Json = QRT::JSON::Json;

// One shared object stands for "no value". ExtractNullableString and ExtractAsString compare its
// address to tell a value that could not be found from a cell that really holds the text "none",
// so it must stay a single static.
const ConfigValue& NoneValue() {
  static const ConfigValue none{std::string(ConfigurationArchive::NONE_TEXT)};
  return none;
}

// A fixed ASCII set keeps trimming independent of the locale, unlike std::isspace.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Only ASCII letters change; bytes of multi-byte characters pass through untouched.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// Gives at least one part: empty text yields one empty part and "a,,b" yields three. The parts are
// views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Any integer alternative of a JSON value, when it fits in 64 bits.
std::optional<int64_t> IntegerOf(const ConfigValue& value) {
  return std::visit(
      [](const auto& v) -> std::optional<int64_t> {
        using T = std::decay_t<decltype(v)>;
        // bool is an integral type too, so it must be ruled out before the general integer branch,
        // or true would read as 1.
        if constexpr (std::is_same_v<T, bool>) {
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, uint64_t>) {
          // A larger unsigned value would turn negative in the cast, so it counts as no integer.
          if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
          return static_cast<int64_t>(v);
        } else if constexpr (std::is_integral_v<T>) {
          return static_cast<int64_t>(v);
        } else {
          return std::nullopt;
        }
      },
      value.data());
}

// The number text with its group separators removed from the integral part;
// empty when commas show up after the decimal point or the exponent.
bool StripGroupSeparators(std::string_view text, std::string& out) {
  out.clear();
  bool inFraction = false;
  for (char c : text) {
    if (c == ',') {
      // Only the place relative to the fraction is checked, not the group size: "1,234.5" becomes
      // "1234.5" and "1,2" becomes "12", but "1.2,3" is refused.
      if (inFraction) return false;
      continue;
    }
    if (c == '.' || c == 'e' || c == 'E') inFraction = true;
    out.push_back(c);
  }
  return true;
}

// Sign, digits, one optional point, an optional exponent: nothing else (no
// "inf", "nan" or hexadecimal forms).
bool LooksLikeDecimal(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and a
  // lone sign do not.
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++expDigits;
    // An exponent mark needs at least one digit: "1e" and "1e+" are refused.
    if (expDigits == 0) return false;
  }
  return i == text.size();
}

// Shared by ParseFloat and ParseDouble. The form is checked before std::from_chars runs, because
// that function would also accept "inf" and "nan".
template <class T>
std::optional<T> ParseReal(std::string_view text) {
  text = Trim(text);
  std::string clean;
  if (!StripGroupSeparators(text, clean) || !LooksLikeDecimal(clean)) return std::nullopt;
  const char* first = clean.data();
  const char* last = clean.data() + clean.size();
  // std::from_chars takes a minus but no plus. Reading *first needs no length check, as
  // LooksLikeDecimal has already required a digit.
  if (*first == '+') ++first;
  T value{};
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last) return std::nullopt;  // out of range counts as unreadable
  return value;
}

// Reads the first `count` parts separated by underscores and passes over the rest. A missing or
// unreadable part gives nothing at all, so callers never see a half-filled vector.
std::optional<std::vector<float>> VectorParts(const std::optional<std::string>& text, size_t count) {
  if (!text) return std::nullopt;
  auto parts = Split(*text, '_');
  if (parts.size() < count) return std::nullopt;
  std::vector<float> values;
  for (size_t i = 0; i < count; ++i) {
    auto v = ConfigurationArchive::ParseFloat(parts[i]);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  return values;
}

uint8_t ChannelByte(float value) {
  // Written as a negated comparison so that NaN gives 0 as well. Both limits are handled before
  // the cast, whose result is undefined for a float outside the byte's range; in between the
  // fraction is cut, 127.9 giving 127.
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<uint8_t>(value);
}

// Reads RRGGBB or RRGGBBAA: "0xFF8000" gives 255, 128, 0 with alpha 255, and "#FF800080" has alpha
// 128. The text is put in upper case first so that "0x" and "0X" are both found.
std::optional<engine::Color32> HexColor(std::string_view raw) {
  std::string text;
  for (char c : raw) text.push_back(UpperAscii(c));
  // Drop every "0X" and "#".
  std::string cleaned;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#') continue;
    if (text[i] == '0' && i + 1 < text.size() && text[i + 1] == 'X') {
      ++i;
      continue;
    }
    cleaned.push_back(text[i]);
  }
  if (cleaned.size() < 6) return std::nullopt;
  auto pair = [&](size_t at) -> std::optional<uint8_t> {
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(cleaned.data() + at, cleaned.data() + at + 2, v, 16);
    // std::from_chars stops at the first character that is no hex digit, so "1G" would pass as 1
    // without the check on the end.
    if (ec != std::errc() || end != cleaned.data() + at + 2) return std::nullopt;
    return static_cast<uint8_t>(v);
  };
  auto r = pair(0), g = pair(2), b = pair(4);
  if (!r || !g || !b) return std::nullopt;
  uint8_t a = 255;
  // A seventh digit alone is ignored and alpha stays 255.
  if (cleaned.size() >= 8) {
    auto alpha = pair(6);
    if (!alpha) return std::nullopt;
    a = *alpha;
  }
  return engine::Color32(*r, *g, *b, a);
}

constexpr engine::Color32 kWhite(255, 255, 255, 255);

}  // namespace

// ---- text rules ----

std::string ConfigurationArchive::ValueText(const ConfigValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // The order of the branches matters: bool must come before the integral branch, or it
        // would be written as 1 or 0. Null gives empty text.
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
          return {};
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          // These words are no number to ParseFloat and ParseDouble, so a reader going through
          // them ends at its default.
          if (std::isnan(v)) return "NaN";
          if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
          char buffer[40];
          // Fifteen significant digits without trailing zeros: a double 5.0 becomes "5", which
          // ParseInt32 can read, while 5.5 stays "5.5", which it refuses.
          std::snprintf(buffer, sizeof buffer, "%.15G", static_cast<double>(v));
          return buffer;
        } else if constexpr (std::is_integral_v<T>) {
          return std::to_string(v);
        } else {
          // Objects and lists become their JSON text.
          return Json::Serialize(ConfigValue(v));
        }
      },
      value.data());
}

// Stricter than ParseFloat: surrounding blanks are trimmed, but group separators, fractions and
// values outside 32 bits give nothing, so "1,000" and "5.0" are refused.
std::optional<int32_t> ConfigurationArchive::ParseInt32(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') {
    ++first;
    // Without this test "+-5" would read as -5, since std::from_chars accepts the minus once the
    // plus is skipped.
    if (first == last || *first == '-') return std::nullopt;
  }
  int32_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

std::optional<float> ConfigurationArchive::ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ConfigurationArchive::ParseDouble(std::string_view text) { return ParseReal<double>(text); }

bool ConfigurationArchive::GetBool(std::string_view text, bool def) {
  auto value = GetNullableBool(text);
  return value ? *value : def;
}

// Nothing means the text is no recognised bool, and GetBool then uses its default. Blanks around
// "true" and "false" are ignored, but "1", "0", "yes" and "no" must stand without them.
std::optional<bool> ConfigurationArchive::GetNullableBool(std::string_view text) {
  if (text.empty() || text == NONE_TEXT) return std::nullopt;
  std::string_view trimmed = Trim(text);
  if (EqualsIgnoreCase(trimmed, "true")) return true;
  if (EqualsIgnoreCase(trimmed, "false")) return false;
  if (text == "1") return true;
  if (text == "0") return false;
  if (EqualsIgnoreCase(text, "yes")) return true;
  if (EqualsIgnoreCase(text, "no")) return false;
  return std::nullopt;
}

// ---- cells ----

const ConfigValue* ConfigurationArchive::DirectValue(std::string_view key, const ConfigRow& row) {
  // Null means the cell is missing or has no "_value", as with one that holds only "_key"; the
  // callers then use their default. A cell that is no object is a format error.
  const ConfigValue* cell = row.Find(key);
  if (cell == nullptr) return nullptr;
  const ConfigRow* object = cell->AsObject();
  if (object == nullptr) throw ConfigurationFormatError("cell '" + std::string(key) + "' is not an object");
  return object->Find("_value");
}

// The result refers into the row, into latestValueMap or to the shared "none" value, so it must
// not be kept after the row or the map changes. "_value" wins when a cell has both keys.
const ConfigValue& ConfigurationArchive::ExtractValue(std::string_view key, const ConfigRow& row) const {
  const ConfigValue* cell = row.Find(key);
  if (cell == nullptr) return NoneValue();
  const ConfigRow* object = cell->AsObject();
  if (object == nullptr) throw ConfigurationFormatError("cell '" + std::string(key) + "' is not an object");
  if (const ConfigValue* direct = object->Find("_value")) return *direct;
  if (const ConfigValue* ref = object->Find("_key")) {
    const std::string* name = ref->AsString();
    if (name == nullptr) throw ConfigurationFormatError("cell '" + std::string(key) + "' has a \"_key\" that is not a text");
    if (const ConfigValue* mapped = latestValueMap.Find(*name)) return *mapped;
    // A name the value map lacks reads as "none" and is not an error, unlike a cell with neither
    // key.
    return NoneValue();
  }
  throw ConfigurationFormatError("cell '" + std::string(key) + "' has neither \"_value\" nor \"_key\"");
}

// Follows the same path as ExtractValue but answers false where that one throws. Null and empty
// text count as no value; the text "none" counts as one.
bool ConfigurationArchive::HasValue(std::string_view key, const ConfigRow& row) const {
  const ConfigValue* cell = row.Find(key);
  if (cell == nullptr) return false;
  const ConfigRow* object = cell->AsObject();
  if (object == nullptr) return false;
  auto notEmpty = [](const ConfigValue& v) {
    if (v.IsNull()) return false;
    if (const std::string* s = v.AsString()) return !s->empty();
    return true;
  };
  if (const ConfigValue* direct = object->Find("_value")) return notEmpty(*direct);
  if (const ConfigValue* ref = object->Find("_key")) {
    const std::string* name = ref->AsString();
    if (name == nullptr) return false;
    const ConfigValue* mapped = latestValueMap.Find(*name);
    return mapped != nullptr && notEmpty(*mapped);
  }
  return false;
}

// Null covers both a missing sheet and one that is no list. The pointer leads into
// latestConfiguration and lasts only as long as that content.
const ConfigList* ConfigurationArchive::GetSheetData(std::string_view sheetName) const {
  const ConfigValue* sheet = latestConfiguration.Find(sheetName);
  return sheet ? sheet->AsList() : nullptr;
}

// Throws at the first sheet or row above its limit; a size equal to the limit passes. Sheets that
// are not lists and rows that are not objects are skipped here.
void ConfigurationArchive::CheckSheetBounds() const {
  for (const auto& [name, sheet] : latestConfiguration.members()) {
    const ConfigList* rows = sheet.AsList();
    if (rows == nullptr) continue;
    if (rows->size() > MAX_SHEET_ROWS)
      throw ConfigurationFormatError("sheet '" + name + "' has " + std::to_string(rows->size()) + " rows, more than " +
                                     std::to_string(MAX_SHEET_ROWS));
    for (const ConfigValue& entry : *rows) {
      const ConfigRow* row = entry.AsObject();
      if (row != nullptr && row->size() > MAX_ROW_CELLS)
        throw ConfigurationFormatError("sheet '" + name + "' has a row of " + std::to_string(row->size()) +
                                       " cells, more than " + std::to_string(MAX_ROW_CELLS));
    }
  }
}

// ---- version matrix ----

void ConfigurationArchive::ParseVersionMatrix() {
  // Cleared first, so a missing sheet leaves an empty matrix and GetClientVersionId then answers
  // 0.
  versionMatrixList.clear();
  const ConfigList* sheet = GetSheetData(VERSION_MATRIX_SHEET);
  if (sheet == nullptr) return;
  for (const ConfigValue& entry : *sheet) {
    const ConfigRow* row = entry.AsObject();
    // A row's position is its version id, so a bad row stops the parse; skipping it would shift
    // the id of each row after it.
    if (row == nullptr) throw ConfigurationFormatError("a row of versionMatrixList is not an object");
    const ConfigValue& value = ExtractValue("androidVersion", *row);
    std::optional<int32_t> build;
    if (auto whole = IntegerOf(value)) {
      if (*whole >= std::numeric_limits<int32_t>::min() && *whole <= std::numeric_limits<int32_t>::max())
        build = static_cast<int32_t>(*whole);
    } else if (const double* real = value.AsDouble()) {
      // 2.5 gives 2 and 3.5 gives 4. NaN fails the range test below, leaves `build` empty and ends
      // in the error.
      double rounded = std::nearbyint(*real);  // to even, as the class library rounds
      if (rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max())
        build = static_cast<int32_t>(rounded);
    } else if (const std::string* text = value.AsString()) {
      build = ParseInt32(*text);
    }
    if (!build) throw ConfigurationFormatError("versionMatrixList has an androidVersion that is not a 32-bit integer");
    versionMatrixList.push_back(*build);
  }
}

// Searches from the last row for a build not above `version`. With builds 10, 20 and 30, version
// 25 gives 1. A version below them all gives 0, the same answer as for the first row.
int32_t ConfigurationArchive::GetClientVersionId(int32_t version) const {
  for (size_t i = versionMatrixList.size(); i-- > 0;)
    if (versionMatrixList[i] <= version) return static_cast<int32_t>(i);
  return 0;
}

// Both limits are inclusive: with 2 and 9, the ids 2 to 9 pass. A maximum of 0 or less means no
// upper limit.
bool ConfigurationArchive::PassesClientVersion(const ConfigRow& row, int32_t clientVersionId, std::string_view minKey,
                                               std::string_view maxKey, int32_t defMin, int32_t defMax) const {
  const int32_t minVersion = ExtractIntFromDictionary(minKey, row, defMin);
  const int32_t maxVersion = ExtractIntFromDictionary(maxKey, row, defMax);
  if (clientVersionId < minVersion) return false;
  if (maxVersion > 0 && maxVersion < clientVersionId) return false;
  return true;
}

// ---- scalars ----

int32_t ConfigurationArchive::ExtractIntFromDictionary(std::string_view key, const ConfigRow& row, int32_t def) const {
  const ConfigValue* value = DirectValue(key, row);
  if (value == nullptr || value->IsNull()) return def;
  if (auto whole = IntegerOf(*value)) {
    // A whole number too large for 32 bits gives the default and is never cut down to fit.
    if (*whole < std::numeric_limits<int32_t>::min() || *whole > std::numeric_limits<int32_t>::max()) return def;
    return static_cast<int32_t>(*whole);
  }
  // Texts and doubles go through their text form, so "7" and 7.0 both give 7, while 7.5 and true
  // give the default.
  auto parsed = ParseInt32(ValueText(*value));
  return parsed ? *parsed : def;
}

float ConfigurationArchive::ExtractFloatFromDictionary(std::string_view key, const ConfigRow& row, float def) const {
  const ConfigValue* value = DirectValue(key, row);
  if (value == nullptr || value->IsNull()) return def;
  // Passing through text lets numbers and number texts share one path, group separators included.
  auto parsed = ParseFloat(ValueText(*value));
  return parsed ? *parsed : def;
}

std::string ConfigurationArchive::ExtractStringFromDictionary(std::string_view key, const ConfigRow& row,
                                                              std::string_view def) const {
  const ConfigValue* value = DirectValue(key, row);
  if (value == nullptr || value->IsNull()) return std::string(def);
  std::string text = ValueText(*value);
  // Empty text and "none" both mean the sheet sets nothing, so the default applies. Numbers and
  // bools come back as their text.
  if (text.empty() || text == NONE_TEXT) return std::string(def);
  return text;
}

// Goes through ExtractValue and so follows "_key", which the int, float and string readers above
// do not. A missing cell reads as "none" and gives the default.
bool ConfigurationArchive::ExtractBoolFromDictionary(std::string_view key, const ConfigRow& row, bool def) const {
  return GetBool(ValueText(ExtractValue(key, row)), def);
}

std::optional<bool> ConfigurationArchive::ExtractNullableBoolFromDictionary(std::string_view key,
                                                                            const ConfigRow& row) const {
  // Only text cells can answer: a JSON true is no text and gives nothing here, while
  // ExtractBoolFromDictionary reads it by way of ValueText.
  auto text = ExtractNullableString(key, row);
  if (!text) return std::nullopt;
  return GetNullableBool(*text);
}

std::optional<std::string> ConfigurationArchive::ExtractNullableString(std::string_view key, const ConfigRow& row) const {
  if (!row.Contains(key)) return std::nullopt;
  // Contains was asked first, so the shared "none" object can now only mean a "_key" that was not
  // found. A cell whose own text is "none" is returned as that text.
  const ConfigValue& value = ExtractValue(key, row);
  if (&value == &NoneValue()) return std::nullopt;  // a "_key" the value map lacks
  if (const std::string* text = value.AsString()) return *text;
  return std::nullopt;
}

// Differs from ExtractNullableString in that numbers, bools and objects are turned into text; only
// null and unfound values give nothing.
std::optional<std::string> ConfigurationArchive::ExtractAsString(std::string_view key, const ConfigRow& row) const {
  if (!row.Contains(key)) return std::nullopt;
  const ConfigValue& value = ExtractValue(key, row);
  if (&value == &NoneValue()) return std::nullopt;
  if (value.IsNull()) return std::nullopt;
  return ValueText(value);
}

// ---- enumerations ----

std::string ConfigurationArchive::Reshape(std::string_view text, StringFormatExtraction format) {
  std::string out(text);
  switch (format) {
    case StringFormatExtraction::None: break;
    case StringFormatExtraction::ForceLowercase:
      for (char& c : out) c = LowerAscii(c);
      break;
    case StringFormatExtraction::ForceUppercase:
      for (char& c : out) c = UpperAscii(c);
      break;
    case StringFormatExtraction::ForceCapitalize:
      if (!out.empty()) out[0] = UpperAscii(out[0]);
      break;
    // Lowering comes first, so "gOLD" becomes "Gold"; ForceCapitalize touches only the first
    // letter and would give "GOLD".
    case StringFormatExtraction::ForceLowercaseCapitalized:
      for (char& c : out) c = LowerAscii(c);
      if (!out.empty()) out[0] = UpperAscii(out[0]);
      break;
  }
  return out;
}

// Tries the reshaped text as a member name, compared case-sensitively, and then as a number. A
// number counts only if some member has that value, so the result is always one of the listed
// values.
std::optional<int64_t> ConfigurationArchive::MatchEnum(std::string_view text, StringFormatExtraction format,
                                                       const engine::TypeRegistry::EnumInfo* info) {
  if (text.empty() || info == nullptr) return std::nullopt;
  const std::string shaped = Reshape(text, format);
  for (const auto& [name, value] : info->entries)
    if (name == shaped) return value;
  // A member's number, as the class library's enum parse accepts it.
  std::string_view trimmed = Trim(shaped);
  int64_t number = 0;
  const char* first = trimmed.data();
  const char* last = trimmed.data() + trimmed.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, number);
  if (ec == std::errc() && end == last && first != last) {
    for (const auto& entry : info->entries)
      if (entry.second == number) return number;
  }
  return std::nullopt;
}

// ---- dates ----

std::optional<platform::DateTime> ConfigurationArchive::DateFromText(std::string_view text) {
  using platform::DateTime;
  if (Trim(text).empty()) return std::nullopt;
  // A bare number is never taken for a date text: it is a serial date or a Unix time.
  auto number = ParseDouble(text);
  if (!number) {
    auto parsed = DateTimeBuilder::FromString(std::string(text), DateTimeBuilder::DefaultTimezone::Utc, false);
    // The text was read with UTC as its default zone, and the result is marked as UTC to match.
    if (parsed) return DateTime::SpecifyKind(*parsed, platform::DateTimeKind::Utc);
    return std::nullopt;
  }
  if (*number < 0) return std::nullopt;
  // A number too large for a date makes FromNumber throw std::out_of_range; for a cell that only
  // means it holds no date.
  try {
    return DateTimeBuilder::FromNumber(*number, false);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

std::optional<platform::DateTime> ConfigurationArchive::ExtractGenericDateTimeFromDictionary(std::string_view key,
                                                                                            const ConfigRow& row) const {
  return DateFromText(ValueText(ExtractValue(key, row)));
}

platform::DateTime ConfigurationArchive::ExtractGenericDateTimeFromDictionary(std::string_view key, const ConfigRow& row,
                                                                              platform::DateTime def) const {
  // The call without a default picks the overload above, so both read a cell in the same way.
  auto date = ExtractGenericDateTimeFromDictionary(key, row);
  return date ? *date : def;
}

// ---- colours, rectangles, vectors ----

engine::Color32 ConfigurationArchive::ExtractColorFromString(std::string_view key, const ConfigRow& row) const {
  const std::string text = ValueText(ExtractValue(key, row));
  auto parts = Split(text, ',');
  // Fewer than three comma parts cannot be channels, so the text is tried as a hex colour.
  // "255,128,0" is read as channels with alpha 255.
  if (parts.size() < 3) return HexColor(text).value_or(kWhite);
  std::optional<float> channels[4];
  for (size_t i = 0; i < 3; ++i) channels[i] = ParseFloat(parts[i]);
  channels[3] = parts.size() >= 4 ? ParseFloat(parts[3]) : std::optional<float>(255.0f);
  // One unreadable channel makes the whole colour white, so no partly read colour gets out.
  for (const auto& c : channels)
    if (!c) return kWhite;
  return engine::Color32(ChannelByte(*channels[0]), ChannelByte(*channels[1]), ChannelByte(*channels[2]),
                         ChannelByte(*channels[3]));
}

engine::Color32 ConfigurationArchive::ExtractColorFromString(std::string_view text) {
  // The length includes any prefix, so longer text can still fail: "#FFFFF" passes here, but
  // HexColor finds five digits and the result is white.
  if (text.size() <= 5) return kWhite;
  return HexColor(text).value_or(kWhite);
}

namespace {

// The first four of the comma-separated numbers of `text` (more are passed
// over); nothing when there are fewer or one is no number, `fault` saying which.
std::optional<std::array<float, 4>> FourNumbers(std::string_view text, const char** fault = nullptr) {
  // `fault` is optional because ExtractRectFromDictionary only needs to know that reading failed,
  // while RequireFourNumbers puts the reason into its error.
  auto parts = Split(text, ',');
  if (parts.size() < 4) {
    if (fault != nullptr) *fault = "needs four numbers";
    return std::nullopt;
  }
  std::array<float, 4> v{};
  for (size_t i = 0; i < 4; ++i) {
    auto f = ConfigurationArchive::ParseFloat(parts[i]);
    if (!f) {
      if (fault != nullptr) *fault = "has a part that is not a number";
      return std::nullopt;
    }
    v[i] = *f;
  }
  return v;
}

// FourNumbers, refusing anything else as a format error about the `what`.
std::array<float, 4> RequireFourNumbers(std::string_view text, const char* what) {
  const char* fault = "";
  auto v = FourNumbers(text, &fault);
  if (!v) throw ConfigurationFormatError(std::string(what) + " '" + std::string(text) + "' " + fault);
  return *v;
}

}  // namespace

// Scales channels from 0-255 to 0-1 without clamping, so 510 gives 2.0. All four are required and
// a fault throws, unlike ExtractColorFromString, which falls back to white.
engine::Color ConfigurationArchive::ParseColor(std::string_view text) {
  const auto c = RequireFourNumbers(text, "colour");
  return engine::Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
}

engine::Rect ConfigurationArchive::ExtractRectFromDictionary(std::string_view key, const ConfigRow& row,
                                                             engine::Rect def) const {
  // A missing cell reads as "none", which has too few parts, and so gives `def`.
  const auto v = FourNumbers(ValueText(ExtractValue(key, row)));
  return v ? engine::Rect((*v)[0], (*v)[1], (*v)[2], (*v)[3]) : def;
}

engine::Rect ConfigurationArchive::ParseRect(std::string_view text) {
  // "none" stands for this fixed rectangle; other unreadable text is an error.
  if (text == NONE_TEXT) return engine::Rect(0, 270, 300, 150);
  const auto v = RequireFourNumbers(text, "rectangle");
  return engine::Rect(v[0], v[1], v[2], v[3]);
}

// Needs a text cell such as "2_3"; a plain number is no text and gives (1, 1), like a missing or
// unreadable one.
engine::Vector2 ConfigurationArchive::ExtractVector2FromString(std::string_view key, const ConfigRow& row) const {
  auto v = VectorParts(ExtractNullableString(key, row), 2);
  return v ? engine::Vector2((*v)[0], (*v)[1]) : engine::Vector2(1, 1);
}

engine::Vector3 ConfigurationArchive::ExtractVector3FromString(std::string_view key, const ConfigRow& row) const {
  auto v = VectorParts(ExtractNullableString(key, row), 3);
  return v ? engine::Vector3((*v)[0], (*v)[1], (*v)[2]) : engine::Vector3(1, 1, 1);
}

// "1_2_3" lacks a fourth part, so the result is (1, 1, 1, 1) and not the three numbers that could
// be read.
engine::Vector4 ConfigurationArchive::ExtractVector4FromString(std::string_view key, const ConfigRow& row) const {
  auto v = VectorParts(ExtractNullableString(key, row), 4);
  return v ? engine::Vector4((*v)[0], (*v)[1], (*v)[2], (*v)[3]) : engine::Vector4(1, 1, 1, 1);
}

// ---- arrays ----

namespace {

// The comma-separated values of `text`, "none" being no value; a part `parse`
// refuses fails the whole list, named `list` with its parts `part`.
template <class T>
std::vector<T> ParseList(std::string_view text, std::optional<T> (*parse)(std::string_view), const char* list,
                         const char* part) {
  std::vector<T> out;
  // Only the exact text "none" gives an empty list. Empty text still has one empty part, which
  // neither number parser accepts, so it throws, as "1,,2" does.
  if (text == ConfigurationArchive::NONE_TEXT) return out;
  for (auto piece : Split(text, ',')) {
    auto v = parse(piece);
    if (!v) throw ConfigurationFormatError(std::string(list) + " list '" + std::string(text) + "' has a part that is not " + part);
    out.push_back(*v);
  }
  return out;
}

}  // namespace

std::vector<int32_t> ConfigurationArchive::ParseIntArray(std::string_view text) {
  return ParseList<int32_t>(text, &ParseInt32, "integer", "an integer");
}

std::vector<float> ConfigurationArchive::ParseFloatArray(std::string_view text) {
  return ParseList<float>(text, &ParseFloat, "number", "a number");
}

// Parts keep their blanks, so "coins, CASH " gives " CASH " and the caller must trim. Empty text
// gives one empty string, not an empty list.
std::vector<std::string> ConfigurationArchive::ParseStringArray(std::string_view text) {
  std::vector<std::string> out;
  if (text == NONE_TEXT) return out;
  for (auto part : Split(text, ',')) out.emplace_back(part);
  return out;
}

// The lenient counterpart of ParseIntArray: a missing column gives nothing, and a text is split
// with unreadable parts as 0. A number written directly in the cell, such as 7, gives a list of
// one.
std::optional<std::vector<int32_t>> ConfigurationArchive::extractIntArrayFromDictionary(std::string_view key,
                                                                                       const ConfigRow& row) const {
  if (!row.Contains(key)) return std::nullopt;
  const ConfigValue& value = ExtractValue(key, row);
  if (const std::string* text = value.AsString()) return extractIntArrayFromString(*text, ',');
  return std::vector<int32_t>{ExtractIntFromDictionary(key, row, 0)};
}

std::optional<std::vector<float>> ConfigurationArchive::extractFloatArrayFromDictionary(std::string_view key,
                                                                                       const ConfigRow& row) const {
  if (!row.Contains(key)) return std::nullopt;
  const ConfigValue& value = ExtractValue(key, row);
  if (const std::string* text = value.AsString()) return extractFloatArrayFromString(*text, ',');
  return std::vector<float>{ExtractFloatFromDictionary(key, row, 0.0f)};
}

std::optional<std::vector<std::string>> ConfigurationArchive::extractStringArrayFromDictionary(
    std::string_view key, const ConfigRow& row) const {
  if (!row.Contains(key)) return std::nullopt;
  const ConfigValue& value = ExtractValue(key, row);
  const std::string* text = value.AsString();
  // Only text can be split here; a number gives nothing, unlike in the int and float versions.
  if (text == nullptr) return std::nullopt;
  return extractStringArrayFromString(*text);
}

std::vector<int32_t> ConfigurationArchive::extractIntArrayFromString(std::string_view text, char separator) {
  // When the wanted separator does not occur, the comma is used instead.
  const char sep = text.find(separator) != std::string_view::npos ? separator : ',';
  std::vector<int32_t> out;
  // An unreadable part becomes 0 and keeps its place, so later entries stay aligned with their
  // positions: "4,x,6" gives 4, 0, 6.
  for (auto part : Split(text, sep)) out.push_back(ParseInt32(part).value_or(0));
  return out;
}

std::vector<float> ConfigurationArchive::extractFloatArrayFromString(std::string_view text, char separator) {
  const char sep = text.find(separator) != std::string_view::npos ? separator : ',';
  std::vector<float> out;
  for (auto part : Split(text, sep)) out.push_back(ParseFloat(part).value_or(0.0f));
  return out;
}

// Trims each part and gives "none" no special meaning, both unlike ParseStringArray.
std::vector<std::string> ConfigurationArchive::extractStringArrayFromString(std::string_view text) {
  std::vector<std::string> out;
  for (auto part : Split(text, ',')) out.emplace_back(Trim(part));
  return out;
}

// ---- A/B and key-value cells ----

namespace {

// A cell that is an object with a "name" holds one value per group: the one
// of the group `groupOf` picks for that name.
template <class GroupOf>
const ConfigValue* GroupEntry(const ConfigValue& cell, bool& isGroupObject, GroupOf groupOf) {
  // Set before any return, because a null result has two meanings: with false the cell is an
  // ordinary one, with true it is a group cell that lacks an entry for the chosen group.
  isGroupObject = false;
  const ConfigRow* object = cell.AsObject();
  if (object == nullptr) return nullptr;
  const ConfigValue* name = object->Find("name");
  if (name == nullptr) return nullptr;
  isGroupObject = true;
  return object->Find(groupOf(*name));
}

}  // namespace

const ConfigValue* ConfigurationArchive::ABTestEntry(const ConfigValue& cell, bool& isGroupObject) const {
  return GroupEntry(cell, isGroupObject, [](const ConfigValue& name) {
    // The control group is used when the name is no text, when no ReroraABTests instance exists
    // and when the test is not active.
    std::string group = ReroraABTests::CONTROL_GROUP;
    if (const std::string* testId = name.AsString()) {
      ReroraABTests* tests = ReroraABTests::Instance();
      if (tests != nullptr && tests->IsAbTestActive(*testId)) group = tests->GetGroupForAbTest(*testId);
    }
    return group;
  });
}

const ConfigValue* ConfigurationArchive::KVMapEntry(const ConfigValue& cell, bool& isGroupObject) const {
  return GroupEntry(cell, isGroupObject, [](const ConfigValue& name) {
    // "default" applies only when there is no holder. The name goes through ValueText, so a number
    // can serve as a key too.
    std::string group = "default";
    if (KVMapHolderManager* holder = KVMapHolderManager::Get()) group = holder->GetValueForKey(ValueText(name));
    return group;
  });
}

namespace {

int32_t IntFromEntry(const ConfigValue& entry, const int32_t& def) {
  return ConfigurationArchive::ParseInt32(ConfigurationArchive::ValueText(entry)).value_or(def);
}

float FloatFromEntry(const ConfigValue& entry, const float& def) {
  return ConfigurationArchive::ParseFloat(ConfigurationArchive::ValueText(entry)).value_or(def);
}

// Empty text is returned as it is and does not become the default; ParseAchievementsList depends
// on that to fall back to its other column.
std::string StringFromEntry(const ConfigValue& entry, const std::string& def) {
  const std::string* text = entry.AsString();
  return text ? *text : def;
}

bool BoolFromEntry(const ConfigValue& entry, const bool& def) {
  return ConfigurationArchive::GetBool(ConfigurationArchive::ValueText(entry), def);
}

// Key-value groups know only true/false and 1/0, not yes/no.
bool KeyValueBoolFromEntry(const ConfigValue& entry, const bool& def) {
  const std::string text = ConfigurationArchive::ValueText(entry);
  if (text.empty() || text == ConfigurationArchive::NONE_TEXT) return def;
  std::string_view trimmed = Trim(text);
  if (EqualsIgnoreCase(trimmed, "true")) return true;
  if (EqualsIgnoreCase(trimmed, "false")) return false;
  if (text == "1") return true;
  if (text == "0") return false;
  return def;
}

}  // namespace

// `lookup` chooses the kind of group and `fromEntry` reads the entry found. For {"name": "ach_on",
// "default": "true", "b": "false"} a player in group b gets false. A missing column arrives as the
// text "none", which is no group object, and so takes the ordinary path to `def`.
template <class T>
T ConfigurationArchive::ParseGroupCell(GroupLookup lookup, std::string_view key, const ConfigRow& row, const T& def,
                                       T (*fromEntry)(const ConfigValue&, const T&)) const {
  bool grouped = false;
  const ConfigValue* entry = (this->*lookup)(ExtractValue(key, row), grouped);
  if (!grouped) {
    // An ordinary cell is read again by the plain reader for T, so its rules for "none", for
    // "_key" and for unreadable values hold here too.
    if constexpr (std::is_same_v<T, int32_t>) return ExtractIntFromDictionary(key, row, def);
    else if constexpr (std::is_same_v<T, float>) return ExtractFloatFromDictionary(key, row, def);
    else if constexpr (std::is_same_v<T, bool>) return ExtractBoolFromDictionary(key, row, def);
    else return ExtractStringFromDictionary(key, row, def);
  }
  // A group without its own entry gets the caller's default, not the entry of another group.
  if (entry == nullptr) return def;
  return fromEntry(*entry, def);
}

int32_t ConfigurationArchive::ParseABTest(std::string_view key, const ConfigRow& row, int32_t def) const {
  return ParseGroupCell(&ConfigurationArchive::ABTestEntry, key, row, def, IntFromEntry);
}

bool ConfigurationArchive::ParseABTest(std::string_view key, const ConfigRow& row, bool def) const {
  return ParseGroupCell(&ConfigurationArchive::ABTestEntry, key, row, def, BoolFromEntry);
}

// The default must be passed as a std::string: a bare string literal would select the bool
// overload, since C++ prefers the built-in conversion from pointer to bool.
std::string ConfigurationArchive::ParseABTest(std::string_view key, const ConfigRow& row, const std::string& def) const {
  return ParseGroupCell(&ConfigurationArchive::ABTestEntry, key, row, def, StringFromEntry);
}

// Pass a float such as 1.0f: a double literal converts equally well to int, bool and float, which
// makes the call ambiguous.
float ConfigurationArchive::ParseABTest(std::string_view key, const ConfigRow& row, float def) const {
  return ParseGroupCell(&ConfigurationArchive::ABTestEntry, key, row, def, FloatFromEntry);
}

int32_t ConfigurationArchive::ParseKVMap(std::string_view key, const ConfigRow& row, int32_t def) const {
  return ParseGroupCell(&ConfigurationArchive::KVMapEntry, key, row, def, IntFromEntry);
}

bool ConfigurationArchive::ParseKVMap(std::string_view key, const ConfigRow& row, bool def) const {
  // The narrower bool reading covers group entries only; a cell without groups goes through
  // ExtractBoolFromDictionary, where "yes" and "no" count as well.
  return ParseGroupCell(&ConfigurationArchive::KVMapEntry, key, row, def, KeyValueBoolFromEntry);
}
