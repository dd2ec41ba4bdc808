/*
 * Converts between JSON text and the Value variant, and implements the insertion-ordered
 * Dictionary. Writing visits a value recursively and appends to one string. Reading is recursive
 * descent over a string view: NextToken classifies what comes next, ParseByToken picks the reader
 * for it, and objects and arrays call back for their contents. There is no error report:
 * unreadable text comes back as null, or as 0 for a number.
 */
#include "core/Json.h"

#include "platform/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace Quillon::Core {

// ---------------------------------------------------------------------------
// Dictionary

void Json::Dictionary::Set(std::string key, Value value) {
  // index_ maps a key to its slot in the parallel keys_ and values_. A repeated key replaces the
  // value but keeps its slot, so setting a, b, then a again leaves a first.
  auto it = index_.find(key);
  if (it != index_.end()) {
    values_[it->second] = std::move(value);
    return;
  }
  // The size before the push is the new slot. The key is copied here first, since the next line
  // moves it away.
  index_.emplace(key, keys_.size());
  keys_.push_back(std::move(key));
  values_.push_back(std::move(value));
}

// The pointer leads into values_, so adding a key, Remove or Clear can invalidate it.
const Json::Value* Json::Dictionary::Find(std::string_view key) const {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &values_[it->second];
}

Json::Value* Json::Dictionary::Find(std::string_view key) {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &values_[it->second];
}

bool Json::Dictionary::Remove(std::string_view key) {
  auto it = index_.find(std::string(key));
  if (it == index_.end()) return false;
  // Saved first, because the erase below invalidates the iterator.
  const size_t at = it->second;
  index_.erase(it);
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(at));
  // Later entries have moved down by one. Removing b from a, b, c leaves index_ saying 2 for c,
  // which is now in slot 1.
  for (size_t i = at; i < keys_.size(); ++i) index_[keys_[i]] = i;
  return true;
}

void Json::Dictionary::Clear() {
  keys_.clear();
  values_.clear();
  index_.clear();
}

// ---------------------------------------------------------------------------
// Writer

char32_t Json::NextCodePoint(std::string_view text, size_t& i) { return platform::Utf8::DecodeCodePoint(text, i); }

namespace {

void AppendEscapedUnit(std::string& out, uint32_t unit) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\u";
  out += kHex[(unit >> 12) & 0xF];
  out += kHex[(unit >> 8) & 0xF];
  out += kHex[(unit >> 4) & 0xF];
  out += kHex[unit & 0xF];
}

// Keeps the output pure ASCII: 32 to 126 pass as they are apart from the quote and backslash, and
// the rest, 127 included, is escaped.
void AppendUnit(std::string& out, uint32_t unit) {
  switch (unit) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    default: break;
  }
  if (unit >= 32 && unit <= 126) {
    out += static_cast<char>(unit);
  } else {
    AppendEscapedUnit(out, unit);
  }
}

// Shortest round-trip digits in the invariant format: fixed notation unless
// the decimal exponent is -5 or below or reaches `precision` (15 for 64-bit,
// 7 for 32-bit floats), then d.dddE+XX.
template <class F>
void AppendRoundTrip(std::string& out, F value, int precision) {
  // NaN and infinity have no exponent part to split, so they must be handled before the digit work
  // below.
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  char buffer[64];
  // Without a precision, to_chars gives the fewest digits that read back to the same value.
  // Scientific form makes the layout uniform: 1234.5 arrives as 1.2345e+03 and splits into digits
  // 12345 and exponent 3.
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
  std::string_view sci(buffer, static_cast<size_t>(result.ptr - buffer));
  bool negative = false;
  if (!sci.empty() && sci[0] == '-') {
    negative = true;
    sci.remove_prefix(1);
  }
  const size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  // from_chars does not accept a leading plus, so it is stepped over; a minus is left for it to
  // read.
  std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (negative) out += '-';
  // The sign is already out, so negative zero is written as -0.
  if (digits == "0") {
    out += '0';
    return;
  }
  // At precision 15, 123456789012345 has exponent 14 and stays fixed, while 1e15 becomes 1E+15. On
  // the small side 0.0001 stays fixed and 0.00001 becomes 1E-05.
  if (exponent >= precision || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return;
  }
  // Exponent -n needs n - 1 zeros after the point: 0.0025 is digits 25 with exponent -3, so two
  // zeros come first.
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
    return;
  }
  // The integer part has exponent + 1 digits. 12.5 is digits 125 with exponent 1, so the point
  // follows the second digit. 1200 is digits 12 with exponent 3 and is padded with two zeros; it
  // gets no point, so a whole double reads back as an integer.
  const auto intDigits = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= intDigits) {
    out += digits;
    out.append(intDigits - digits.size(), '0');
  } else {
    out.append(digits, 0, intDigits);
    out += '.';
    out.append(digits, intDigits, std::string::npos);
  }
}

}  // namespace

void Json::WriteString(std::string& builder, std::string_view utf8) {
  builder += '"';
  size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    // An escape holds 16 bits, so larger code points go out as a surrogate pair. U+1F600 less
    // 0x10000 is 0xF600; its upper bits, 0x3D, give D83D and its low ten, 0x200, give DE00.
    if (cp >= 0x10000) {
      const char32_t v = cp - 0x10000;
      AppendEscapedUnit(builder, 0xD800 + static_cast<uint32_t>(v >> 10));
      AppendEscapedUnit(builder, 0xDC00 + static_cast<uint32_t>(v & 0x3FF));
    } else {
      AppendUnit(builder, static_cast<uint32_t>(cp));
    }
  }
  builder += '"';
}

// Stays a float throughout, so 0.1f is written as 0.1 and not with the extra digits it would show
// as a double.
void Json::WriteFloat(std::string& builder, float value) { AppendRoundTrip(builder, value, 7); }

void Json::WriteDouble(std::string& builder, double value) { AppendRoundTrip(builder, value, 15); }

void Json::Serializer::SerializeValue(const Value& value) {
  // The branch is chosen at compile time from the stored type. Types that std::to_string would
  // accept but print differently, such as bool, char16_t and float, need their own branch before
  // the last one, which is meant for integers.
  std::visit(
      [this](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          builder += "null";
        } else if constexpr (std::is_same_v<V, std::string>) {
          WriteString(builder, v);
        } else if constexpr (std::is_same_v<V, bool>) {
          builder += v ? "true" : "false";
        } else if constexpr (std::is_same_v<V, List>) {
          builder += '[';
          bool first = true;
          for (const Value& item : v) {
            if (!first) builder += ',';
            first = false;
            SerializeValue(item);
          }
          builder += ']';
        } else if constexpr (std::is_same_v<V, Dictionary>) {
          builder += '{';
          for (size_t i = 0; i < v.size(); ++i) {
            if (i > 0) builder += ',';
            WriteString(builder, v.keys()[i]);
            builder += ':';
            SerializeValue(v.values()[i]);
          }
          builder += '}';
        } else if constexpr (std::is_same_v<V, char16_t>) {
          // A single UTF-16 unit; a lone surrogate half is escaped as it stands.
          builder += '"';
          AppendUnit(builder, v);
          builder += '"';
        } else if constexpr (std::is_same_v<V, float>) {
          WriteFloat(builder, v);
        } else if constexpr (std::is_same_v<V, double>) {
          WriteDouble(builder, v);
        } else if constexpr (std::is_same_v<V, Other>) {
          WriteString(builder, v.text);
        } else {
          builder += std::to_string(v);
        }
      },
      value.storage());
}

std::string Json::Serialize(const Value& obj) {
  Serializer serializer;
  serializer.SerializeValue(obj);
  // The builder is a member, so a plain return would copy the text.
  return std::move(serializer.builder);
}

// ---------------------------------------------------------------------------
// Reader

namespace {

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// These end a word without being part of it: in 12} the word is 12 and the brace is left for the
// next token.
bool IsWordBreak(char c) { return IsWhitespace(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"'; }


// Succeeds only if the number fits and uses up the word. ParseNumber relies on the overflow
// failure to move on to a wider type.
template <class I>
bool ParseWhole(std::string_view word, I& out) {
  const char* begin = word.data();
  const char* end = word.data() + word.size();
  if (begin != end && *begin == '+') return false;
  auto result = std::from_chars(begin, end, out);
  return result.ec == std::errc() && result.ptr == end;
}

bool ParseReal(std::string_view word, double& out) {
  const char* begin = word.data();
  const char* end = word.data() + word.size();
  // from_chars ignores the locale, so the decimal separator is a point everywhere.
  auto result = std::from_chars(begin, end, out);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: infinity, as the class library reads it.
    out = (word.size() > 0 && word[0] == '-') ? -std::numeric_limits<double>::infinity()
                                              : std::numeric_limits<double>::infinity();
    return result.ptr == end;
  }
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

void Json::Parser::EatWhitespace() {
  while (!AtEnd() && IsWhitespace(Peek())) ++pos_;
}

// The result is a view into the input, not a copy. NextToken calls this only on a character that
// is no word break, so at least one is consumed there.
std::string_view Json::Parser::NextWord() {
  const size_t start = pos_;
  while (!AtEnd() && !IsWordBreak(Peek())) ++pos_;
  return json_.substr(start, pos_ - start);
}

// Consumes closers, commas and plain words, but leaves openers, quotes, colons and numbers for
// their readers to step over. A second call may therefore see something else, so the caller has to
// act on the token it got.
Json::Parser::TOKEN Json::Parser::NextToken() {
  EatWhitespace();
  if (AtEnd()) return TOKEN::NONE;
  switch (Peek()) {
    case '{': return TOKEN::CURLY_OPEN;
    case '}': ++pos_; return TOKEN::CURLY_CLOSE;
    case '[': return TOKEN::SQUARED_OPEN;
    case ']': ++pos_; return TOKEN::SQUARED_CLOSE;
    case ',': ++pos_; return TOKEN::COMMA;
    case '"': return TOKEN::STRING;
    case ':': return TOKEN::COLON;
    case '-':
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
      return TOKEN::NUMBER;
    default: break;
  }
  const std::string_view word = NextWord();
  if (word == "false") return TOKEN::FALSE;
  if (word == "true") return TOKEN::TRUE;
  if (word == "null") return TOKEN::NULL_;
  return TOKEN::NONE;
}

Json::Value Json::Parser::ParseValue() { return ParseByToken(NextToken()); }

Json::Value Json::Parser::ParseByToken(TOKEN token) {
  switch (token) {
    case TOKEN::STRING: {
      std::string text;
      if (!ParseString(text)) return Value();
      return Value(std::move(text));
    }
    case TOKEN::NUMBER: return ParseNumber();
    case TOKEN::CURLY_OPEN: return ParseObject();
    case TOKEN::SQUARED_OPEN: return ParseArray();
    case TOKEN::TRUE: return Value(true);
    case TOKEN::FALSE: return Value(false);
    // Covers the literal null as well as tokens that cannot start a value.
    default: return Value();
  }
}

Json::Value Json::Parser::ParseObject() {
  if (!Enter()) return Value();
  // Undoes Enter on each way out, early returns included.
  struct Leave {
    size_t& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  ++pos_;  // '{'
  Dictionary table;
  for (;;) {
    const TOKEN token = NextToken();
    switch (token) {
      case TOKEN::NONE: return Value();
      // Commas are skipped and never required, so doubled, trailing or missing ones are accepted.
      case TOKEN::COMMA: continue;
      case TOKEN::CURLY_CLOSE: return Value(std::move(table));
      case TOKEN::STRING: break;
      default: return Value();  // a key must be a string
    }
    std::string name;
    if (!ParseString(name)) return Value();
    if (NextToken() != TOKEN::COLON) return Value();
    ++pos_;  // ':'
    Value value = ParseValue();
    // A null caused by excessive depth looks like a JSON null, so the flag is checked to make the
    // enclosing levels give up too.
    if (tooDeep_) return Value();
    table.Set(std::move(name), std::move(value));
  }
}

Json::Value Json::Parser::ParseArray() {
  if (!Enter()) return Value();
  struct Leave {
    size_t& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  ++pos_;  // '['
  List list;
  for (;;) {
    const TOKEN token = NextToken();
    switch (token) {
      case TOKEN::NONE: return Value();
      // A colon is no value and is not consumed as a token: taking it for one
      // would read the same colon for ever.
      case TOKEN::COLON: return Value();
      case TOKEN::COMMA: continue;
      case TOKEN::SQUARED_CLOSE: return Value(std::move(list));
      // The token is passed on because a word such as true has already been consumed and could not
      // be read again.
      default: list.push_back(ParseByToken(token)); break;
    }
    if (tooDeep_) return Value();
  }
}

// Each nesting level takes a stack frame; past the bound the whole text reads
// as none rather than running out of stack.
bool Json::Parser::Enter() {
  // Checked before counting, so kMaxDepth levels can be open at once. A refusal leaves depth_
  // alone, which is why callers set up Leave only after success.
  if (tooDeep_ || depth_ >= kMaxDepth) {
    tooDeep_ = true;
    return false;
  }
  ++depth_;
  return true;
}

// Decodes to UTF-8 and stops just past the closing quote; false means the text ended first. A high
// surrogate waits in pendingHigh until what follows shows whether it is half of a pair, and
// becomes U+FFFD if it is not.
bool Json::Parser::ParseString(std::string& out) {
  ++pos_;  // opening quote
  char32_t pendingHigh = 0;
  auto flushHigh = [&] {
    if (pendingHigh != 0) {
      platform::Utf8::AppendCodePoint(out, 0xFFFD);
      pendingHigh = 0;
    }
  };
  while (!AtEnd()) {
    const char c = json_[pos_++];
    if (c == '"') {
      flushHigh();
      return true;
    }
    if (c != '\\') {
      flushHigh();
      // Copying byte by byte is enough, since the bytes of a multi-byte UTF-8 character are 0x80
      // or above and cannot look like a quote or backslash.
      out += c;
      continue;
    }
    if (AtEnd()) break;
    const char e = json_[pos_++];
    if (e == 'u') {
      if (pos_ + 4 > json_.size()) break;
      uint32_t unit = 0;
      auto r = std::from_chars(json_.data() + pos_, json_.data() + pos_ + 4, unit, 16);
      if (r.ptr != json_.data() + pos_ + 4) {
        // Not four hex digits: keep going as the text is, nothing decoded.
        flushHigh();
        continue;
      }
      pos_ += 4;
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        // Two high surrogates in a row: the first has no partner and is replaced before the second
        // starts waiting.
        flushHigh();
        pendingHigh = unit;
      } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (pendingHigh != 0) {
          // Reverses the split in WriteString: D83D and DE00 give 0x10000 + 0xF400 + 0x200, which
          // is U+1F600.
          platform::Utf8::AppendCodePoint(out, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
          pendingHigh = 0;
        } else {
          platform::Utf8::AppendCodePoint(out, 0xFFFD);
        }
      } else {
        flushHigh();
        platform::Utf8::AppendCodePoint(out, unit);
      }
      continue;
    }
    flushHigh();
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      default: break;  // unknown escapes are dropped
    }
  }
  return false;
}

Json::Value Json::Parser::ParseNumber() {
  const std::string_view word = NextWord();
  if (numberMode_ == NumberMode::Preferences) {
    // A point or capital E, the marks AppendRoundTrip writes, makes the word a double; otherwise
    // it is an int64, however small.
    if (word.find('.') == std::string_view::npos && word.find('E') == std::string_view::npos) {
      int64_t whole = 0;
      // A partly read word such as 12abc has already stored 12, so failure must set the value back
      // to zero.
      if (!ParseWhole(word, whole)) whole = 0;
      return Value(whole);
    }
    double real = 0;
    if (!ParseReal(word, real)) real = 0;
    return Value(real);
  }
  // Takes the narrowest type that fits: 7 is an int32, 3000000000 an int64, and a whole number too
  // large for that falls through to double. A point skips these attempts, so 1.0 stays a double.
  if (word.find('.') == std::string_view::npos) {
    int32_t small = 0;
    if (ParseWhole(word, small)) return Value(small);
    int64_t whole = 0;
    if (ParseWhole(word, whole)) return Value(whole);
  }
  double real = 0;
  if (!ParseReal(word, real)) real = 0;
  return Value(real);
}

// Reads one value and ignores what follows it. Blank text gives the same null as the literal.
Json::Value Json::Deserialize(std::string_view json) {
  if (json.empty()) return Value();
  Parser parser(json);
  return parser.ParseValue();
}

}  // namespace Quillon::Core
