/*
 * Builds a product from its id and price text, deriving the text to show from the stored price.
 */
#include "economy/purchase_flow/InAppProduct.h"

#include <utility>

namespace InAppsFlowWrapper::Utils {

// DisplayPrice reads the member price, not the moved-from argument, so price must stay declared
// before it.
InAppProduct::InAppProduct(std::string id, std::string price_)
    : Id(std::move(id)), price(std::move(price_)), DisplayPrice(ToDisplayPrice(price)) {}

std::string InAppProduct::ToDisplayPrice(const std::string& price) {
  if (price.empty()) return PRICE_NOT_AVAILABLE;
  // U+FFE5 is EF BF A5; " " + U+00A5 is 20 C2 A5.
  std::string out = price;
  // Each search resumes three bytes on, just past the replacement.
  for (size_t at = out.find("\xEF\xBF\xA5"); at != std::string::npos; at = out.find("\xEF\xBF\xA5", at + 3)) {
    out.replace(at, 3, " \xC2\xA5");
  }
  return out;
}

}  // namespace InAppsFlowWrapper::Utils
