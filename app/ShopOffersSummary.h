#pragma once

#include <string>

namespace freekick::app {

// What the shop offers now, for the journey log: "daily offers 3, piggy bank
// 40/100, kits 2 (Blue Lions, Red Eagles)"; the piggy bank only while it runs.
std::string ShopOffersSummary();

}  // namespace freekick::app
