/*
 * Reads a file's text and pulls typed values out of JSON objects, turning each mismatch into an
 * AnimationDataError through Fail. A loader calls CheckObject first to reject non-objects and
 * unknown keys, then fetches fields one by one. The optional readers fall back only when the key
 * is absent; a present value of the wrong type, null included, is an error.
 */
#include "engine/animation/AnimationJson.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/animation/AnimationClip.h"

namespace engine::animation_json {

void Fail(const std::string& where, const std::string& what) { throw AnimationDataError(where + ": " + what); }

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw AnimationDataError(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    // An empty file is no error here: it yields an empty string, which the JSON parser then
    // refuses.
    text << in.rdbuf();
    if (in.bad()) {
        throw AnimationDataError(path.string() + ": read failed");
    }
    return text.str();
}

// Rejects only keys outside the list. Missing ones are left to the Require readers, so a newly
// supported field must be added to its caller's list as well.
void CheckObject(const nlohmann::json& j, const std::string& where, std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) {
        Fail(where, "expected an object");
    }
    for (const auto& item : j.items()) {
        bool known = false;
        for (std::string_view key : keys) {
            if (item.key() == key) {
                known = true;
                break;
            }
        }
        if (!known) {
            Fail(where, "unknown key \"" + item.key() + "\"");
        }
    }
}

std::string RequireString(const nlohmann::json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) {
        Fail(where, std::string("\"") + key + "\" must be a string");
    }
    return it->get<std::string>();
}

std::string OptionalString(const nlohmann::json& j, const char* key, const std::string& where, std::string fallback) {
    auto it = j.find(key);
    if (it == j.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        Fail(where, std::string("\"") + key + "\" must be a string");
    }
    return it->get<std::string>();
}

float OptionalFloat(const nlohmann::json& j, const char* key, const std::string& where, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        Fail(where, std::string("\"") + key + "\" must be a number");
    }
    double value = it->get<double>();
    // Checked as a double before narrowing: 1e39 is finite as a double but beyond float's range.
    // Integers are accepted, since is_number() covers them.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail(where, std::string("\"") + key + "\" is out of range");
    }
    return static_cast<float>(value);
}

// Tests for the key itself so that absence gets its own message; the 0.0f passed on is therefore
// never returned.
float RequireFloat(const nlohmann::json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) {
        Fail(where, std::string("\"") + key + "\" is missing");
    }
    return OptionalFloat(j, key, where, 0.0f);
}

int32_t OptionalInt(const nlohmann::json& j, const char* key, const std::string& where, int32_t fallback) {
    auto it = j.find(key);
    if (it == j.end()) {
        return fallback;
    }
    // Goes by how the number is written: 1.0 is stored as floating point and refused, although its
    // value is whole.
    if (!it->is_number_integer()) {
        Fail(where, std::string("\"") + key + "\" must be an integer");
    }
    int64_t value = it->get<int64_t>();
    // Large unsigned values need this test of their own, because they wrap in the int64_t:
    // 18446744073709551615 becomes -1 and would pass the range check below.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        Fail(where, std::string("\"") + key + "\" is out of range");
    }
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        Fail(where, std::string("\"") + key + "\" is out of range");
    }
    return static_cast<int32_t>(value);
}

bool OptionalBool(const nlohmann::json& j, const char* key, const std::string& where, bool fallback) {
    auto it = j.find(key);
    if (it == j.end()) {
        return fallback;
    }
    if (!it->is_boolean()) {
        Fail(where, std::string("\"") + key + "\" must be true or false");
    }
    return it->get<bool>();
}

// Returns a pointer into j, valid only while j lives unchanged. Null means the key is absent; an
// empty array gives a non-null pointer.
const nlohmann::json* OptionalArray(const nlohmann::json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) {
        return nullptr;
    }
    if (!it->is_array()) {
        Fail(where, std::string("\"") + key + "\" must be an array");
    }
    return &*it;
}

}  // namespace engine::animation_json
