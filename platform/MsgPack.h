#pragma once

#include <msgpack.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::MsgPack {

using Bytes = std::vector<uint8_t>;
// A map of strings to binaries, in the order written.
using BinaryMap = std::vector<std::pair<std::string, Bytes>>;

// Encodes a value with msgpack-cxx's standard mapping of its type (integers in
// their smallest form, std::string as str, byte vectors as bin, containers as
// array or map; own types through MSGPACK_DEFINE).
template <class T>
Bytes Serialize(const T& value)
{
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, value);
    return Bytes(reinterpret_cast<const uint8_t*>(buffer.data()),
                 reinterpret_cast<const uint8_t*>(buffer.data()) + buffer.size());
}

namespace detail {
// Unpacks exactly one object spanning all of data; nothing for damaged or
// truncated data or trailing bytes. Sizes claimed inside the data are capped by
// its length, so a damaged header cannot ask for a huge allocation.
std::optional<msgpack::object_handle> UnpackWhole(std::span<const uint8_t> data);
} // namespace detail

// The value, or nothing when the bytes are not one MessagePack value of that type.
template <class T>
std::optional<T> Deserialize(std::span<const uint8_t> data)
{
    std::optional<msgpack::object_handle> handle = detail::UnpackWhole(data);
    if (!handle)
        return std::nullopt;
    try {
        return handle->get().as<T>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Bytes SerializeMap(const BinaryMap& map);
// Nothing when the bytes are not a map of str to bin (a later duplicate key replaces the earlier value).
std::optional<BinaryMap> DeserializeMap(std::span<const uint8_t> data);

} // namespace platform::MsgPack
