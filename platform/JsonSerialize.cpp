/*
 * Parses text without exceptions: a syntax error yields a discarded value, which becomes an empty
 * optional.
 */
#include "platform/JsonSerialize.h"

namespace platform::JsonSerialize {

std::optional<Json> Parse(std::string_view text)
{
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

} // namespace platform::JsonSerialize
