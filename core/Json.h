#pragma once
// The core library's JSON text writer and reader: compact text, strings in
// plain ASCII (everything outside 32..126 escaped as UTF-16 units), numbers in
// their shortest round-trip form with "." as decimal point.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Quillon::Core {

class Json {
 public:
  class Value;

  // A keyed collection in its own key order.
  class Dictionary {
   public:
    // Replaces the value of an existing key in place, else appends.
    void Set(std::string key, Value value);
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool Contains(std::string_view key) const { return index_.find(std::string(key)) != index_.end(); }
    // True when the key was there. Later keys keep their order.
    bool Remove(std::string_view key);
    void Clear();
    size_t size() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    const std::vector<std::string>& keys() const { return keys_; }
    const std::vector<Value>& values() const { return values_; }

   private:
    std::vector<std::string> keys_;
    std::vector<Value> values_;
    std::unordered_map<std::string, size_t> index_;
  };
  using List = std::vector<Value>;

  // Text form of a value the writer only knows by its name (enumeration
  // values and other objects); written as a JSON string.
  struct Other {
    std::string text;
  };

  class Value {
   public:
    using Storage = std::variant<std::monostate, std::string, bool, List, Dictionary, char16_t, float, double, int8_t,
                                 int16_t, int32_t, int64_t, uint8_t, uint16_t, uint32_t, uint64_t, Other>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::string v) : storage_(std::move(v)) {}
    Value(std::string_view v) : storage_(std::string(v)) {}
    Value(const char* v) : storage_(v ? Storage(std::string(v)) : Storage()) {}
    Value(bool v) : storage_(v) {}
    Value(List v) : storage_(std::move(v)) {}
    Value(Dictionary v) : storage_(std::move(v)) {}
    Value(char16_t v) : storage_(v) {}
    Value(float v) : storage_(v) {}
    Value(double v) : storage_(v) {}
    Value(int8_t v) : storage_(v) {}
    Value(int16_t v) : storage_(v) {}
    Value(int32_t v) : storage_(v) {}
    Value(int64_t v) : storage_(v) {}
    Value(uint8_t v) : storage_(v) {}
    Value(uint16_t v) : storage_(v) {}
    Value(uint32_t v) : storage_(v) {}
    Value(uint64_t v) : storage_(v) {}
    Value(Other v) : storage_(std::move(v)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(storage_); }
    template <class T>
    bool Is() const {
      return std::holds_alternative<T>(storage_);
    }
    template <class T>
    const T& As() const {
      return std::get<T>(storage_);
    }
    template <class T>
    const T* TryAs() const {
      return std::get_if<T>(&storage_);
    }
    template <class T>
    T* TryAs() {
      return std::get_if<T>(&storage_);
    }
    const Storage& storage() const { return storage_; }

   private:
    Storage storage_;
  };

  // The compact JSON text of `obj`.
  static std::string Serialize(const Value& obj);
  // The value read from `json`: null for an empty text, and for malformed
  // input (the enclosing object or array reads as null).
  static Value Deserialize(std::string_view json);

  // Pieces of the writer, shared with other writers of the same text.
  static void WriteString(std::string& builder, std::string_view utf8);
  static void WriteFloat(std::string& builder, float value);
  static void WriteDouble(std::string& builder, double value);
  // The next code point of UTF-8 text; an invalid byte reads as U+FFFD.
  static char32_t NextCodePoint(std::string_view text, size_t& i);

  class Serializer {
   public:
    std::string builder;
    void SerializeValue(const Value& value);
  };

  class Parser {
   public:
    enum class TOKEN {
      NONE = 0,
      CURLY_OPEN = 1,
      CURLY_CLOSE = 2,
      SQUARED_OPEN = 3,
      SQUARED_CLOSE = 4,
      COLON = 5,
      COMMA = 6,
      STRING = 7,
      NUMBER = 8,
      TRUE = 9,
      FALSE = 10,
      NULL_ = 11,
    };

    // Lists and dictionaries nested deeper than this make the whole text read as none.
    static constexpr size_t kMaxDepth = 256;

    explicit Parser(std::string_view json) : json_(json) {}
    Value ParseValue();
    // The text nested past kMaxDepth; everything read is none then.
    bool tooDeep() const { return tooDeep_; }

    // How number words become values; the preference store reads them its own way.
    enum class NumberMode { Core, Preferences };
    void SetNumberMode(NumberMode mode) { numberMode_ = mode; }

    TOKEN NextToken();

   private:
    Value ParseByToken(TOKEN token);
    Value ParseObject();
    Value ParseArray();
    // Null when the text ends before the closing quote.
    bool ParseString(std::string& out);
    Value ParseNumber();
    bool Enter();
    std::string_view NextWord();
    void EatWhitespace();
    bool AtEnd() const { return pos_ >= json_.size(); }
    char Peek() const { return json_[pos_]; }

    std::string_view json_;
    size_t pos_ = 0;
    size_t depth_ = 0;
    bool tooDeep_ = false;
    NumberMode numberMode_ = NumberMode::Core;
  };
};

}  // namespace Quillon::Core
