/*
 * Writes records as XML text and reads them back member by member. XmlOut appends straight to one
 * string and keeps a stack of open element names, so each Begin needs its End, innermost first.
 * The xmlin readers all go through Child, so a missing member throws StoredRecordError instead of
 * giving a default.
 */
#include "promotions/engine/PromoXml.h"

#include <charconv>

namespace Quillon::PromoSystem {

namespace {

// One pass over the input, so the '&' of an added entity is not escaped again: "a<b" becomes
// "a&lt;b". Apostrophes stay, which is fine because attributes here are written in double quotes.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

void XmlOut::Begin(const std::string& name, const std::string& kind) {
  text_ += "<" + name;
  // An empty stack means the root: the i: prefix is bound there once, and type attributes further
  // down rely on it.
  if (open_.empty()) text_ += " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"";
  if (!kind.empty()) text_ += std::string(" ") + kTypeAttribute + "=\"" + Escaped(kind) + "\"";
  text_ += ">";
  open_.push_back(name);
}

// Needs an open element, as back() on an empty stack is undefined.
void XmlOut::End() {
  text_ += "</" + open_.back() + ">";
  open_.pop_back();
}

void XmlOut::Value(const std::string& name, const std::string& text) {
  text_ += "<" + name + ">" + Escaped(text) + "</" + name + ">";
}

void XmlOut::Strings(const std::string& name, const std::vector<std::string>& items) {
  text_ += "<" + name + ">";
  for (const std::string& item : items) Value("string", item);
  text_ += "</" + name + ">";
}

void XmlOut::Empty(const std::string& name) { text_ += "<" + name + "/>"; }

namespace xmlin {

platform::XmlNode Child(const platform::XmlNode& node, const char* name) {
  platform::XmlNode child = node.Child(name);
  if (!child) throw StoredRecordError(node.Name() + " has no " + name);
  return child;
}

std::string Text(const platform::XmlNode& node, const char* name) { return Child(node, name).InnerText(); }

int64_t Int64(const platform::XmlNode& node, const char* name) {
  const std::string text = Text(node, name);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end check is what rejects "12x".
  // Values beyond 64 bits come back as an error.
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw StoredRecordError(node.Name() + "/" + name + " is not a whole number");
  return value;
}

int32_t Int32(const platform::XmlNode& node, const char* name) {
  const int64_t value = Int64(node, name);
  // Checked before the cast, which would change the value: 3000000000 passes Int64 but throws
  // here.
  if (value < INT32_MIN || value > INT32_MAX) throw StoredRecordError(node.Name() + "/" + name + " is out of range");
  return static_cast<int32_t>(value);
}

bool Bool(const platform::XmlNode& node, const char* name) {
  const std::string text = Text(node, name);
  if (text == "true") return true;
  if (text == "false") return false;
  throw StoredRecordError(node.Name() + "/" + name + " is not true or false");
}

std::vector<std::string> Strings(const platform::XmlNode& node, const char* name) {
  std::vector<std::string> out;
  for (const platform::XmlNode& item : Child(node, name).Children("string")) out.push_back(item.InnerText());
  return out;
}

std::string Kind(const platform::XmlNode& node) { return node.Attribute(XmlOut::kTypeAttribute).value_or(""); }

}  // namespace xmlin

}  // namespace Quillon::PromoSystem
