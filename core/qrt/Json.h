#pragma once
// The studio JSON reader and writer: configuration files, language files and
// several stored records go through it, so what it writes is their format.
// Compact text; strings in plain ASCII (everything outside 32..126 escaped as
// UTF-16 units); numbers in the round-trip form with "." as decimal point.
// The reader never fails: malformed text (or nesting past kMaxDepth) reads
// as null.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace QRT::JSON {

class Json {
 public:
  class Value;
  using List = std::vector<Value>;

  // Members in the order their keys were first inserted.
  class Object {
   public:
    // An existing key keeps its place and takes the new value.
    void Set(std::string key, Value value);
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }
    const std::vector<std::pair<std::string, Value>>& members() const { return members_; }
    bool operator==(const Object& other) const { return members_ == other.members_; }

   private:
    std::vector<std::pair<std::string, Value>> members_;
    std::unordered_map<std::string, size_t> index_;
  };

  class Value {
   public:
    using Storage = std::variant<std::nullptr_t, bool, int64_t, uint64_t, float, double, std::string, List, Object>;

    Value() : data_(nullptr) {}
    Value(std::nullptr_t) : data_(nullptr) {}
    Value(bool v) : data_(v) {}
    Value(int32_t v) : data_(static_cast<int64_t>(v)) {}
    Value(int64_t v) : data_(v) {}
    Value(uint32_t v) : data_(static_cast<int64_t>(v)) {}
    Value(uint64_t v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(List v) : data_(std::move(v)) {}
    Value(Object v) : data_(std::move(v)) {}

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(data_); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(data_) || std::holds_alternative<uint64_t>(data_); }
    bool IsFloat() const { return std::holds_alternative<float>(data_) || std::holds_alternative<double>(data_); }
    bool IsNumber() const { return IsInteger() || IsFloat(); }
    bool IsString() const { return std::holds_alternative<std::string>(data_); }
    bool IsList() const { return std::holds_alternative<List>(data_); }
    bool IsObject() const { return std::holds_alternative<Object>(data_); }

    const Storage& data() const { return data_; }
    // Null when the value is of another kind.
    const bool* AsBool() const { return std::get_if<bool>(&data_); }
    const int64_t* AsInt64() const { return std::get_if<int64_t>(&data_); }
    const double* AsDouble() const { return std::get_if<double>(&data_); }
    const std::string* AsString() const { return std::get_if<std::string>(&data_); }
    const List* AsList() const { return std::get_if<List>(&data_); }
    List* AsList() { return std::get_if<List>(&data_); }
    const Object* AsObject() const { return std::get_if<Object>(&data_); }
    Object* AsObject() { return std::get_if<Object>(&data_); }
    // Any number as a 64-bit float; 0 otherwise.
    double ToDouble() const;

    // The text form of a plain value: strings as they are, numbers as the
    // writer writes them, true/false, "" for null; lists and objects as JSON.
    std::string ToText() const;

    bool operator==(const Value& other) const { return data_ == other.data_; }

   private:
    Storage data_;
  };

  // Lists and objects nested deeper than this make the whole text read as null.
  static constexpr size_t kMaxDepth = 256;

  // Absent text gives null. One value is read from the start; whatever
  // follows it is ignored.
  static Value Deserialize(std::optional<std::string_view> text);
  static std::string Serialize(const Value& value);

  // The writer's number forms, shared with callers that write numbers as text.
  static std::string FormatFloat(float value);
  static std::string FormatDouble(double value);
};

}  // namespace QRT::JSON
