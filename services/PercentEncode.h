#pragma once

#include <string>

namespace Vel_ServicesUtils {

// Percent-encodes every byte but the unreserved characters (RFC 3986), so
// that outside text can stand in an address path or query.
std::string PercentEncode(const std::string& text);

}  // namespace Vel_ServicesUtils
