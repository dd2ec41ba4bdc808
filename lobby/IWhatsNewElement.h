#pragma once
// A component of a What's New header element that takes the rule's extra data.

#include <string>

namespace WhatsNew {

class IWhatsNewElement {
 public:
  virtual ~IWhatsNewElement() = default;
  virtual void Setup(const std::string& extraData) = 0;
};

}  // namespace WhatsNew
