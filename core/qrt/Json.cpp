#include "core/qrt/Json.h"

#include "core/Json.h"
#include "platform/Utf8.h"

#include <charconv>
#include <utility>

namespace QRT::JSON {

namespace {

// --- reader ---------------------------------------------------------------

bool IsWhiteSpace(uint32_t cp) {
  if (cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680) return true;
  if (cp >= 0x2000 && cp <= 0x200A) return true;
  return cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  bool tooDeep() const { return tooDeep_; }

  // nullopt: malformed (the caller gives null for the whole value).
  std::optional<Json::Value> ParseValue() {
    SkipWhiteSpace();
    if (pos_ >= s_.size()) return std::nullopt;
    const char c = s_[pos_];
    switch (c) {
      case '{':
      case '[': {
        // Nesting beyond the bound spoils the whole text: reading it would
        // take a stack frame per level.
        if (depth_ >= Json::kMaxDepth) {
          tooDeep_ = true;
          return std::nullopt;
        }
        ++pos_;
        ++depth_;
        std::optional<Json::Value> nested = c == '{' ? ParseObject() : ParseArray();
        --depth_;
        return nested;
      }
      case '"':
        ++pos_;
        return Json::Value(ParseString());
      case ',':
      case ':':
      case '}':
      case ']':
        return std::nullopt;
      default:
        break;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(NextWord());
    const std::string_view word = NextWord();
    if (word == "true") return Json::Value(true);
    if (word == "false") return Json::Value(false);
    if (word == "null") return Json::Value(nullptr);
    return std::nullopt;
  }

 private:
  void SkipWhiteSpace() {
    while (pos_ < s_.size()) {
      size_t next = pos_;
      if (!IsWhiteSpace(Quillon::Core::Json::NextCodePoint(s_, next))) return;
      pos_ = next;
    }
  }

  static bool IsWordBreak(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"';
  }

  std::string_view NextWord() {
    const size_t start = pos_;
    while (pos_ < s_.size()) {
      size_t next = pos_;
      const uint32_t cp = Quillon::Core::Json::NextCodePoint(s_, next);
      if (IsWhiteSpace(cp) || (cp < 0x80 && IsWordBreak(static_cast<char>(cp)))) break;
      pos_ = next;
    }
    if (pos_ == start) ++pos_;  // never stall on a lone odd byte
    return s_.substr(start, pos_ - start);
  }

  // The items of a container up to `close`, commas between them passed over:
  // `readItem` reads one into the container, false spoiling the whole of it.
  template <class Container, class ReadItem>
  std::optional<Json::Value> ParseItems(char close, Container container, ReadItem readItem) {
    for (;;) {
      SkipWhiteSpace();
      if (pos_ >= s_.size()) return std::nullopt;
      const char c = s_[pos_];
      if (c == ',') {
        ++pos_;
        continue;
      }
      if (c == close) {
        ++pos_;
        return Json::Value(std::move(container));
      }
      if (!readItem(container)) return std::nullopt;
    }
  }

  std::optional<Json::Value> ParseObject() {
    return ParseItems('}', Json::Object(), [this](Json::Object& object) {
      if (s_[pos_] != '"') return false;  // keys are strings only
      ++pos_;
      std::string key = ParseString();
      SkipWhiteSpace();
      if (pos_ >= s_.size() || s_[pos_] != ':') return false;
      ++pos_;
      // A member value that does not parse reads as null; the object goes on.
      std::optional<Json::Value> value = ParseValue();
      if (tooDeep_) return false;
      object.Set(std::move(key), value ? std::move(*value) : Json::Value(nullptr));
      return true;
    });
  }

  std::optional<Json::Value> ParseArray() {
    return ParseItems(']', Json::List(), [this](Json::List& list) {
      // An element that does not parse spoils the whole list.
      std::optional<Json::Value> value = ParseValue();
      if (!value) return false;
      list.push_back(std::move(*value));
      return true;
    });
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // After the opening quote; the end of the text ends the string.
  std::string ParseString() {
    std::string out;
    uint32_t pendingHigh = 0;
    auto flushHigh = [&] {
      if (pendingHigh != 0) platform::Utf8::AppendCodePoint(out, 0xFFFD);
      pendingHigh = 0;
    };
    while (pos_ < s_.size()) {
      const char c = s_[pos_++];
      if (c == '"') break;
      if (c != '\\') {
        flushHigh();
        out.push_back(c);
        continue;
      }
      if (pos_ >= s_.size()) break;
      const char e = s_[pos_++];
      if (e == 'u') {
        if (pos_ + 4 > s_.size()) {
          pos_ = s_.size();
          break;
        }
        uint32_t unit = 0;
        bool ok = true;
        for (int i = 0; i < 4; ++i) {
          const int h = HexDigit(s_[pos_ + i]);
          if (h < 0) ok = false;
          unit = unit * 16 + static_cast<uint32_t>(h < 0 ? 0 : h);
        }
        if (!ok) continue;  // not an escape after all: drop the "\u"
        pos_ += 4;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          flushHigh();
          pendingHigh = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
          if (pendingHigh != 0) {
            platform::Utf8::AppendCodePoint(out, static_cast<char32_t>(0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00)));
            pendingHigh = 0;
          } else {
            platform::Utf8::AppendCodePoint(out, 0xFFFD);
          }
        } else {
          flushHigh();
          platform::Utf8::AppendCodePoint(out, static_cast<char32_t>(unit));
        }
        continue;
      }
      flushHigh();
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out.push_back(e);
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        default:
          break;  // unknown escape: both characters are dropped
      }
    }
    flushHigh();
    return out;
  }

  // The whole word as a number after an optional '+'; 0 when it is none.
  template <class T>
  static T WholeNumber(std::string_view w) {
    if (!w.empty() && w[0] == '+') w.remove_prefix(1);
    T v{};
    auto res = std::from_chars(w.data(), w.data() + w.size(), v);
    return res.ec == std::errc() && res.ptr == w.data() + w.size() ? v : T{};
  }

  static Json::Value ParseNumber(std::string_view word) {
    if (word.find('.') == std::string_view::npos) return Json::Value(WholeNumber<int64_t>(word));
    // Any number style: sign, exponent, thousands marks.
    std::string cleaned;
    for (char ch : word) {
      if (ch != ',') cleaned.push_back(ch);
    }
    return Json::Value(WholeNumber<double>(cleaned));
  }

  std::string_view s_;
  size_t pos_ = 0;
  size_t depth_ = 0;
  bool tooDeep_ = false;
};

// --- writer ---------------------------------------------------------------

void WriteValue(std::string& out, const Json::Value& value) {
  struct Visitor {
    std::string& out;
    void operator()(std::nullptr_t) const { out += "null"; }
    void operator()(bool v) const { out += v ? "true" : "false"; }
    void operator()(int64_t v) const { out += std::to_string(v); }
    void operator()(uint64_t v) const { out += std::to_string(v); }
    void operator()(float v) const { Quillon::Core::Json::WriteFloat(out, v); }
    void operator()(double v) const { Quillon::Core::Json::WriteDouble(out, v); }
    void operator()(const std::string& v) const { Quillon::Core::Json::WriteString(out, v); }
    void operator()(const Json::List& list) const {
      out.push_back('[');
      bool first = true;
      for (const Json::Value& item : list) {
        if (!first) out.push_back(',');
        first = false;
        WriteValue(out, item);
      }
      out.push_back(']');
    }
    void operator()(const Json::Object& object) const {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, item] : object.members()) {
        if (!first) out.push_back(',');
        first = false;
        Quillon::Core::Json::WriteString(out, key);
        out.push_back(':');
        WriteValue(out, item);
      }
      out.push_back('}');
    }
  };
  std::visit(Visitor{out}, value.data());
}

}  // namespace

void Json::Object::Set(std::string key, Value value) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    members_[it->second].second = std::move(value);
    return;
  }
  index_.emplace(key, members_.size());
  members_.emplace_back(std::move(key), std::move(value));
}

const Json::Value* Json::Object::Find(std::string_view key) const {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &members_[it->second].second;
}

Json::Value* Json::Object::Find(std::string_view key) {
  return const_cast<Value*>(std::as_const(*this).Find(key));
}

double Json::Value::ToDouble() const {
  if (auto p = std::get_if<int64_t>(&data_)) return static_cast<double>(*p);
  if (auto p = std::get_if<uint64_t>(&data_)) return static_cast<double>(*p);
  if (auto p = std::get_if<float>(&data_)) return *p;
  if (auto p = std::get_if<double>(&data_)) return *p;
  return 0.0;
}

std::string Json::Value::ToText() const {
  if (IsNull()) return "";
  if (auto p = AsString()) return *p;
  return Serialize(*this);
}

Json::Value Json::Deserialize(std::optional<std::string_view> text) {
  if (!text) return Value();
  Reader reader(*text);
  std::optional<Value> value = reader.ParseValue();
  return value && !reader.tooDeep() ? std::move(*value) : Value();
}

std::string Json::Serialize(const Value& value) {
  std::string out;
  WriteValue(out, value);
  return out;
}

std::string Json::FormatFloat(float value) {
  std::string out;
  Quillon::Core::Json::WriteFloat(out, value);
  return out;
}

std::string Json::FormatDouble(double value) {
  std::string out;
  Quillon::Core::Json::WriteDouble(out, value);
  return out;
}

}  // namespace QRT::JSON
