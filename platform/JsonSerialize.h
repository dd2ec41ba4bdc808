#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// JSON values keep their members in the order written, as the engine's object
// serialiser does (fields in declaration order).
using Json = nlohmann::ordered_json;

// Declares the JSON form of a type from its fields, in declaration order, inside
// the type. Reading keeps a field's default when the member is absent, as the
// engine's serialiser does; a member of the wrong type fails the read.
#define FREEKICK_JSON_FIELDS(Type, ...)                                                                          \
    friend void to_json(::platform::Json& nlohmann_json_j, const Type& nlohmann_json_t)                          \
    {                                                                                                            \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                                 \
    }                                                                                                            \
    friend void from_json(const ::platform::Json& nlohmann_json_j, Type& nlohmann_json_t)                        \
    {                                                                                                            \
        const Type nlohmann_json_default_obj{};                                                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))                  \
    }

// Object serialisation over nlohmann-json.
namespace JsonSerialize {

// Compact text unless pretty (four-space indent). Text that is not valid UTF-8
// is written with replacement characters rather than failing.
template <class T>
std::string ToJson(const T& value, bool pretty = false)
{
    const Json j = value;
    return j.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

// The parsed value, or nothing for text that is not JSON (comments are not allowed).
std::optional<Json> Parse(std::string_view text);

// The object read from text, or nothing when the text is not JSON or does not fit T.
template <class T>
std::optional<T> FromJson(std::string_view text)
{
    std::optional<Json> j = Parse(text);
    if (!j)
        return std::nullopt;
    try {
        return j->get<T>();
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

} // namespace JsonSerialize
} // namespace platform
