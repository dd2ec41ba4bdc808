#pragma once
// Whole numbers typed by people or sent by the native side: optional blanks
// around, an optional sign, decimal digits, within 32 bits.

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<int32_t> ParseWholeNumber(std::string_view text);
