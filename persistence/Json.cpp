/*
 * Turns a preference table into JSON text and back. Serialize walks tables and lists here instead
 * of handing them whole to the core serializer, so that a non-finite float at any depth meets the
 * check in WriteValue; the remaining values go to the core serializer, which appends to the same
 * builder.
 */
#include "persistence/Json.h"

#include <cmath>
#include <type_traits>
#include <variant>

namespace RYPlayerPref {

namespace {

// Declared ahead because WriteTable and WriteValue call each other for nested tables.
void WriteValue(Quillon::Core::Json::Serializer& out, const Json::Value& value);

bool IsNonFinite(const Json::Value& value) {
  if (const float* f = value.TryAs<float>()) return !std::isfinite(*f);
  if (const double* d = value.TryAs<double>()) return !std::isfinite(*d);
  return false;
}

void WriteTable(Quillon::Core::Json::Serializer& out, const Json::Table& table) {
  out.builder += '{';
  for (size_t i = 0; i < table.size(); ++i) {
    if (i > 0) out.builder += ',';
    Quillon::Core::Json::WriteString(out.builder, table.keys()[i]);
    out.builder += ':';
    WriteValue(out, table.values()[i]);
  }
  out.builder += '}';
}

void WriteValue(Quillon::Core::Json::Serializer& out, const Json::Value& value) {
  // Tested before the other kinds, so a table with a = NaN and b = [true, infinity] becomes
  // {"a":null,"b":[true,null]}.
  if (IsNonFinite(value)) {
    out.builder += "null";
  } else if (const auto* table = value.TryAs<Json::Table>()) {
    WriteTable(out, *table);
  } else if (const auto* list = value.TryAs<Quillon::Core::Json::List>()) {
    out.builder += '[';
    for (size_t i = 0; i < list->size(); ++i) {
      if (i > 0) out.builder += ',';
      WriteValue(out, (*list)[i]);
    }
    out.builder += ']';
  } else {
    out.SerializeValue(value);
  }
}

}  // namespace

std::string Json::Serialize(const Table& table) {
  Quillon::Core::Json::Serializer out;
  WriteTable(out, table);
  return std::move(out.builder);
}

std::optional<Json::Table> Json::Deserialize(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Quillon::Core::Json::Parser parser(text);
  // Must come before ParseValue, as the mode decides how number words are read.
  parser.SetNumberMode(Quillon::Core::Json::Parser::NumberMode::Preferences);
  Value value = parser.ParseValue();
  if (auto* table = value.TryAs<Table>()) return std::move(*table);
  return std::nullopt;
}

}  // namespace RYPlayerPref
