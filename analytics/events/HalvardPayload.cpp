/*
 * Keeps the field values of one analytics event and turns them into the JSON object that is queued
 * with the client. The constructor gives each slot a default of its declared type, Set replaces a
 * value and raises its bit in wasSet, and Serialize writes just the slots whose bit is up. Queue
 * ties the steps together: it validates, serializes, adds the braces and hands the text to
 * Halvard. WritePayloadValue does the writing of values and calls itself for nested lists and
 * dictionaries.
 */
#include "analytics/events/HalvardPayload.h"

#include <charconv>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "analytics/Halvard.h"

namespace Quillon::HalvardCustom {

namespace {

using Core::Json;

// The general form with `digits` significant digits ("E", a sign and at least
// two exponent digits), or `fallback` digits when that does not read back.
template <class F>
void WriteRoundTrip(std::string& out, F value, int digits, int fallback) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, digits);
  F back{};
  std::from_chars(buffer, result.ptr, back);
  // The double 0.1 + 0.2 gives "0.3" at 15 digits, which reads back as a different number, so it
  // is written again at 17 digits as 0.30000000000000004.
  if (back != value) result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, fallback);
  // to_chars writes a small exponent letter, so 1e+20 leaves here as 1E+20.
  for (char* c = buffer; c != result.ptr; ++c) out += *c == 'e' ? 'E' : *c;
}

}  // namespace

void WritePayloadValue(std::string& out, const Json::Value& value) {
  std::visit(
      [&out](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          out += "null";
        } else if constexpr (std::is_same_v<V, std::string>) {
          Json::WriteString(out, v);
        } else if constexpr (std::is_same_v<V, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<V, Json::List>) {
          out += '[';
          for (size_t i = 0; i < v.size(); ++i) {
            if (i != 0) out += ',';
            WritePayloadValue(out, v[i]);
          }
          out += ']';
        } else if constexpr (std::is_same_v<V, Json::Dictionary>) {
          out += '{';
          // Keys and values are two parallel sequences read by the same index, so members come out
          // in the dictionary's own order.
          for (size_t i = 0; i < v.size(); ++i) {
            if (i != 0) out += ',';
            Json::WriteString(out, v.keys()[i]);
            out += ':';
            WritePayloadValue(out, v.values()[i]);
          }
          out += '}';
        } else if constexpr (std::is_same_v<V, char16_t>) {
          // WriteString is given UTF-8, so the single 16-bit unit is encoded first. For example
          // 0x20AC takes the last branch and becomes the bytes E2 82 AC. Without this case the
          // unit would reach the last branch below and be printed as a number.
          std::string text;
          if (v < 0x80) {
            text += static_cast<char>(v);
          } else if (v < 0x800) {
            text += static_cast<char>(0xC0 | (v >> 6));
            text += static_cast<char>(0x80 | (v & 0x3F));
          } else {
            text += static_cast<char>(0xE0 | (v >> 12));
            text += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (v & 0x3F));
          }
          Json::WriteString(out, text);
        } else if constexpr (std::is_same_v<V, float>) {
          WriteRoundTrip(out, v, 7, 9);
        } else if constexpr (std::is_same_v<V, double>) {
          WriteRoundTrip(out, v, 15, 17);
        } else if constexpr (std::is_same_v<V, Json::Other>) {
          Json::WriteString(out, v.text);
        } else {
          // Only the integer alternatives should end up here; a new type in the variant needs its
          // own branch above unless std::to_string gives its JSON form.
          out += std::to_string(v);
        }
      },
      value.storage());
}

size_t Utf16Length(std::string_view utf8) {
  size_t units = 0;
  // NextCodePoint moves i forward itself. A code point from 0x10000 up needs a surrogate pair, so
  // "a" followed by U+1F600 is 5 bytes but counts 3 units.
  size_t i = 0;
  while (i < utf8.size()) units += Json::NextCodePoint(utf8, i) >= 0x10000 ? 2 : 1;
  return units;
}

// The table is kept by pointer, not copied, so it must outlive this object. The defaults raise no
// bit in wasSet: Get can return them, but Serialize leaves them out.
PayloadFields::PayloadFields(const FieldInfo* infos, size_t count) : infos_(infos), values_(count) {
  for (size_t i = 0; i < count; ++i) {
    switch (infos[i].type) {
      case FieldType::Text: values_[i] = std::string(); break;
      case FieldType::Int32: values_[i] = int32_t{0}; break;
      case FieldType::Int64: values_[i] = int64_t{0}; break;
      case FieldType::Bool: values_[i] = false; break;
      case FieldType::Double: values_[i] = 0.0; break;
      case FieldType::List: values_[i] = Json::List{}; break;
    }
  }
}

// The index must be below the field count, and below 64 because the mask has 64 bits. A second Set
// logs a warning and still wins.
void PayloadFields::Set(size_t index, Json::Value value) {
  if (IsSet(index)) Logger::Log(std::string("[WARN ] Field ") + infos_[index].property + " was already set, overwriting");
  values_[index] = std::move(value);
  wasSet |= uint64_t{1} << index;
}

// Does not stop at the first problem, so one call logs every field that fails.
bool PayloadFields::Validate() const {
  bool valid = true;
  for (size_t i = 0; i < values_.size(); ++i) {
    const FieldInfo& field = infos_[i];
    if (field.need == FieldNeed::Required && !IsSet(i)) {
      Logger::Log(std::string("[WARN ] Field ") + field.property + " is required but wasn't set");
      valid = false;
    }
    if (field.type == FieldType::Text && field.max > 0) {
      const auto* text = values_[i].TryAs<std::string>();  // a text set to nothing counts as empty
      // A text exactly at the limit passes: with max 10, 10 units are fine and 11 are not.
      if (text != nullptr && Utf16Length(*text) > static_cast<size_t>(field.max)) {
        Logger::Log(std::string("[WARN ] Field ") + field.property + " is too big, maximum size is " +
                    std::to_string(field.max));
        valid = false;
      }
    }
  }
  return valid;
}

// Returns the members without the outer braces, in table order whatever the order of the Set
// calls. With nothing set the result is empty and Queue sends "{}".
std::string PayloadFields::Serialize() const {
  std::string out;
  for (size_t i = 0; i < values_.size(); ++i) {
    if (!IsSet(i)) continue;
    // The comma depends on what has been written, not on the index, because the first fields may
    // be skipped: with only fields 1 and 2 set, the comma comes before field 2 alone.
    if (!out.empty()) out += ',';
    out += '"';
    // The key goes out without escaping, so the table's keys must be valid inside JSON quotes as
    // they are.
    out += infos_[i].key;
    out += "\":";
    WritePayloadValue(out, values_[i]);
  }
  return out;
}

void PayloadFields::Queue(const char* eventName) const {
  Validate();
  Halvard::Instance().Queue(eventName, "{" + Serialize() + "}");
}

}  // namespace Quillon::HalvardCustom
