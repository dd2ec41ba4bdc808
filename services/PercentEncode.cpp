/*
 * Percent-encodes text byte by byte, so a character made of several UTF-8 bytes becomes several
 * escapes.
 */
#include "services/PercentEncode.h"

namespace Vel_ServicesUtils {

std::string PercentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a negative char would index outside the digit table.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first: "&" is 0x26 and becomes "%26".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace Vel_ServicesUtils
