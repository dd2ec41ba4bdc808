/*
 * Decodes MessagePack bytes into exactly one object and converts string-to-binary maps both ways.
 * DeserializeMap goes through UnpackWhole, which turns parse exceptions into nullopt, then checks
 * the type of the map and of each entry itself. One bad entry rejects the whole map, so callers
 * never get a partial result.
 */
#include "platform/MsgPack.h"

#include <string_view>
#include <unordered_map>

namespace platform::MsgPack {

namespace detail {

std::optional<msgpack::object_handle> UnpackWhole(std::span<const uint8_t> data)
{
    if (data.empty())
        return std::nullopt;
    const size_t n = data.size();
    // Every element takes at least one byte, so no count can exceed the length.
    const msgpack::unpack_limit limit(n, n, n, n, n, 512);
    try {
        size_t offset = 0;
        msgpack::object_handle handle =
            msgpack::unpack(reinterpret_cast<const char*>(data.data()), n, offset, nullptr, nullptr, limit);
        // Unpacking stops after the first object: for bytes 01 02, offset is 1 while n is 2, so
        // the input is rejected.
        if (offset != n)
            return std::nullopt;
        return handle;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace detail

Bytes SerializeMap(const BinaryMap& map)
{
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_map(static_cast<uint32_t>(map.size()));
    for (const auto& [key, value] : map) {
        packer.pack(key);
        // Writes only the bin header; the body call must follow with the same length, or a reader
        // would take the wrong bytes as the next key.
        packer.pack_bin(static_cast<uint32_t>(value.size()));
        packer.pack_bin_body(reinterpret_cast<const char*>(value.data()), static_cast<uint32_t>(value.size()));
    }
    return Bytes(reinterpret_cast<const uint8_t*>(buffer.data()),
                 reinterpret_cast<const uint8_t*>(buffer.data()) + buffer.size());
}

std::optional<BinaryMap> DeserializeMap(std::span<const uint8_t> data)
{
    std::optional<msgpack::object_handle> handle = detail::UnpackWhole(data);
    if (!handle)
        return std::nullopt;
    const msgpack::object& obj = handle->get();
    if (obj.type != msgpack::type::MAP)
        return std::nullopt;
    BinaryMap map;
    // Keys seen so far: a file of a few megabytes holds a million entries, too
    // many to compare each with all before it.
    std::unordered_map<std::string_view, size_t> index;
    for (uint32_t i = 0; i < obj.via.map.size; ++i) {
        const msgpack::object_kv& kv = obj.via.map.ptr[i];
        if (kv.key.type != msgpack::type::STR || kv.val.type != msgpack::type::BIN)
            return std::nullopt;
        // The view borrows the key from the unpacked object, so handle must stay alive as long as
        // index is used.
        const std::string_view key(kv.key.via.str.ptr, kv.key.via.str.size);
        Bytes value(reinterpret_cast<const uint8_t*>(kv.val.via.bin.ptr),
                    reinterpret_cast<const uint8_t*>(kv.val.via.bin.ptr) + kv.val.via.bin.size);
        // Maps the key to the position it is about to take in map. For keys a, b, a, the third
        // emplace finds position 0, so the result stays a, b with the later value in a's place.
        const auto [found, added] = index.emplace(key, map.size());
        if (added)
            map.emplace_back(std::string(key), std::move(value));
        else
            map[found->second].second = std::move(value);
    }
    return map;
}

} // namespace platform::MsgPack
