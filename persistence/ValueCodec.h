/*
 * Gives stores that hold values as std::any a small table of functions per C++ type, so that they
 * can test, encode, decode and convert a value without being templates themselves. CodecOf<T>
 * builds the table from the templates in codec_detail, which choose at compile time between shared
 * pointers, types with fields and plain values. A shared pointer is encoded as the object it
 * points to. Decoding and conversion report failure as an empty optional.
 */
#pragma once
// How a value of one C++ type is kept by the persistence services: its
// MessagePack bytes for the file store (engine data assets, types with
// Fields(), as their compact JSON text), and the conversions the in-memory
// store allows when a value is read back as another type.

#include <any>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldsJson.h"
#include "platform/MsgPack.h"

namespace Quillon::Persistence {

using Bytes = std::vector<uint8_t>;

struct ValueCodec {
  // Compared with the type of a stored value to decide whether convert is needed.
  std::type_index type;
  // An absent reference (a null shared_ptr): storing it deletes the key.
  bool (*isAbsent)(const std::any& value);
  // The std::any must hold exactly this codec's type, or the cast throws std::bad_any_cast. Ask
  // isAbsent first: a null shared_ptr would be dereferenced here.
  Bytes (*serialize)(const std::any& value);
  // Nothing when the bytes do not decode as this type.
  std::optional<std::any> (*deserialize)(std::span<const uint8_t> bytes);
  // A stored object of another type read as this one; nothing when it cannot be.
  std::optional<std::any> (*convert)(const std::any& stored);
};

namespace codec_detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};

// The JSON text is packed as one MessagePack string. The asset is taken by non-const reference,
// which is why Serialize passes a copy of the stored value.
template <class T>
Bytes AssetToBytes(T& asset) {
  engine::JsonFieldWriter writer;
  return platform::MsgPack::Serialize(writer.Write(asset).dump());
}

template <class T>
std::optional<T> AssetFromBytes(std::span<const uint8_t> bytes) {
  std::optional<std::string> text = platform::MsgPack::Deserialize<std::string>(bytes);
  if (!text) return std::nullopt;
  // The last argument turns exceptions off, so malformed text yields a discarded value, tested
  // next.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  T value{};
  engine::JsonFieldReader reader(json, "persistence");
  // Fields that T does not have are passed over without a warning.
  reader.set_warnUnknownFields(false);
  if (!reader.Read(value)) return std::nullopt;
  return value;
}

template <class T>
Bytes Serialize(const std::any& value) {
  const T& typed = std::any_cast<const T&>(value);
  if constexpr (IsSharedPtr<T>::value) {
    using E = typename IsSharedPtr<T>::Element;
    if constexpr (engine::HasFields<E>) {
      E copy = *typed;
      return AssetToBytes(copy);
    } else {
      return platform::MsgPack::Serialize(*typed);
    }
  } else if constexpr (engine::HasFields<T>) {
    T copy = typed;
    return AssetToBytes(copy);
  } else {
    return platform::MsgPack::Serialize(typed);
  }
}

template <class T>
std::optional<std::any> Deserialize(std::span<const uint8_t> bytes) {
  if constexpr (IsSharedPtr<T>::value) {
    using E = typename IsSharedPtr<T>::Element;
    std::optional<E> value;
    if constexpr (engine::HasFields<E>) {
      value = AssetFromBytes<E>(bytes);
    } else {
      value = platform::MsgPack::Deserialize<E>(bytes);
    }
    if (!value) return std::nullopt;
    // Each decode makes a new object, so two reads of the same bytes never share one.
    return std::any(std::make_shared<E>(std::move(*value)));
  } else {
    std::optional<T> value;
    if constexpr (engine::HasFields<T>) {
      value = AssetFromBytes<T>(bytes);
    } else {
      value = platform::MsgPack::Deserialize<T>(bytes);
    }
    if (!value) return std::nullopt;
    return std::any(std::move(*value));
  }
}

// A number in range of T, or nothing.
template <class T, class S>
std::optional<T> NumberAs(S source) {
  // Anything but zero is true, NaN included.
  if constexpr (std::is_same_v<T, bool>) {
    return source != S{};
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(source);
  } else {
    long double value = static_cast<long double>(source);
    // Fractions round half to even, as the standard conversions do.
    if constexpr (std::is_floating_point_v<S>) {
      // NaN must be refused here: it compares false with both limits and would slip through the
      // range test.
      if (!std::isfinite(source)) return std::nullopt;
      // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
      value = std::nearbyint(value);
    }
    // Tested before the cast, which is undefined for a floating value the integer type cannot
    // hold. Rounding comes first, so -0.4 fits an unsigned type as 0, while -1 does not, nor does
    // 300 fit uint8_t.
    if (value < static_cast<long double>(std::numeric_limits<T>::min()) ||
        value > static_cast<long double>(std::numeric_limits<T>::max())) {
      return std::nullopt;
    }
    return static_cast<T>(value);
  }
}

template <class T>
std::optional<T> TextAs(const std::string& text) {
  // Only these spellings count, without trimming; "1" gives nothing.
  if constexpr (std::is_same_v<T, bool>) {
    if (text == "True" || text == "true" || text == "TRUE") return true;
    if (text == "False" || text == "false" || text == "FALSE") return false;
    return std::nullopt;
  } else {
    T value{};
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    // The whole text between outer spaces must be used up: " 42 " gives 42, but "12a", an empty
    // text and "+5" give nothing. "3.7" read as an integer also fails, although a stored double
    // 3.7 would round to 4.
    auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
  }
}

// The result says whether the stored type is S, not whether the conversion worked. This ends the
// chain in Convert at the matching type, with out left empty on failure.
template <class T, class S>
bool TryFrom(const std::any& stored, std::optional<T>& out) {
  if (const S* source = std::any_cast<S>(&stored)) {
    if constexpr (std::is_same_v<S, std::string>) {
      out = TextAs<T>(*source);
    } else {
      out = NumberAs<T>(*source);
    }
    return true;
  }
  return false;
}

template <class T>
std::optional<std::any> Convert(const std::any& stored) {
  // Only numbers and bool can be read from another type; a stored number asked for as text gives
  // nothing.
  if constexpr (std::is_arithmetic_v<T>) {
    std::optional<T> out;
    // any_cast matches exact types, so a stored type outside this list, such as char, is not
    // converted.
    const bool known = TryFrom<T, bool>(stored, out) || TryFrom<T, int8_t>(stored, out) ||
                       TryFrom<T, uint8_t>(stored, out) || TryFrom<T, int16_t>(stored, out) ||
                       TryFrom<T, uint16_t>(stored, out) || TryFrom<T, int32_t>(stored, out) ||
                       TryFrom<T, uint32_t>(stored, out) || TryFrom<T, int64_t>(stored, out) ||
                       TryFrom<T, uint64_t>(stored, out) || TryFrom<T, float>(stored, out) ||
                       TryFrom<T, double>(stored, out) || TryFrom<T, std::string>(stored, out);
    if (!known || !out) return std::nullopt;
    return std::any(*out);
  } else {
    (void)stored;
    return std::nullopt;
  }
}

}  // namespace codec_detail

template <class T>
const ValueCodec& CodecOf() {
  // Built once per type, on first use, and kept until the program ends, so callers may hold on to
  // the reference.
  static const ValueCodec codec{
      std::type_index(typeid(T)),
      [](const std::any& value) {
        if constexpr (codec_detail::IsSharedPtr<T>::value) {
          return std::any_cast<const T&>(value) == nullptr;
        } else {
          (void)value;
          return false;
        }
      },
      &codec_detail::Serialize<T>,
      &codec_detail::Deserialize<T>,
      &codec_detail::Convert<T>,
  };
  return codec;
}

}  // namespace Quillon::Persistence
