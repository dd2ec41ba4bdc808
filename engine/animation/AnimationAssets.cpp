// Named animation assets under the packaged data folder: controllers in
// animators/<name>.json, clips in animators/clips/<name>.json.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationJson.h"
#include "engine/animation/AnimationWarmUp.h"
#include "engine/animation/AnimatorController.h"

namespace engine {
namespace {

// Names come from scene data and downloads: keep them inside the data folder.
bool IsSafeAssetName(std::string_view name) {
    // A leading or trailing slash would leave an empty part at that end. The back test also means
    // the last part is never empty, so the loop below ends once start passes name.size().
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        // Slashes inside a name are allowed, so "boss/Run" reaches a subfolder, while "a//b" and
        // "../Run" are refused: no part may be empty or step to the same or the parent folder.
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        // Dots pass here because the whole-part test above has already refused "." and "..".
        // Backslashes, colons and non-ASCII bytes are not in the list and fail.
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                            c == '-' || c == '.' || c == ' ' || c == '@';  // '@': clips named after their model
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

// Works the path out on every call, so it follows the data path currently in force. An empty one
// falls back to "data", relative to the working directory.
std::filesystem::path AnimatorsFolder() {
    const std::string& data = Application::dataPath();
    return std::filesystem::path(data.empty() ? std::string("data") : data) / "animators";
}

// One map per asset type, so a controller and a clip may share a name. std::less<> lets find()
// take a string_view without building a string.
template <class T>
std::map<std::string, std::shared_ptr<const T>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const T>, std::less<>> cache;
    // The static initializer registers the reset hook once per type, on the first use of that
    // cache. Clearing drops only the cache's own references; an asset still held elsewhere stays
    // alive.
    static const bool hooked = [] {
        OnEngineReset([] { Cache<T>().clear(); });
        return true;
    }();
    (void)hooked;
    return cache;
}

// The asset read from its file, or null with `error` saying why; nothing is logged or cached.
std::shared_ptr<const AnimatorController> ReadController(std::string_view name, std::string& error) {
    if (!IsSafeAssetName(name)) {
        error = "animator controller name '" + std::string(name) + "' is not a valid asset name";
        return nullptr;
    }
    try {
        return AnimatorController::LoadFile((AnimatorsFolder() / (std::string(name) + ".json")).string());
    } catch (const AnimationDataError& e) {
        error = std::string("animator controller '") + std::string(name) + "': " + e.what();
    }
    return nullptr;
}

// Wraps JSON parse errors as AnimationDataError, so unreadable files, bad syntax and bad content
// all leave through the one outer catch as null plus a message.
std::shared_ptr<const AnimationClip> ReadClip(std::string_view name, std::string& error) {
    if (!IsSafeAssetName(name)) {
        error = "animation clip name '" + std::string(name) + "' is not a valid asset name";
        return nullptr;
    }
    const std::filesystem::path path = AnimatorsFolder() / "clips" / (std::string(name) + ".json");
    try {
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(animation_json::ReadText(path));
        } catch (const nlohmann::json::exception& e) {
            throw AnimationDataError(path.string() + ": not valid JSON: " + e.what());
        }
        auto clip = AnimationClip::FromJson(j, path.string());
        // The name inside the file must equal the file's stem, without folders: clip "boss/Run"
        // must call itself "Run".
        if (clip->name != path.stem().string()) {
            throw AnimationDataError(path.string() + ": the clip is named '" + clip->name + "'");
        }
        return clip;
    } catch (const AnimationDataError& e) {
        error = std::string("animation clip '") + std::string(name) + "': " + e.what();
    }
    return nullptr;
}

// A null entry in the cache means the load failed before. The find therefore returns null for it
// without reading the file or logging again, until the reset hook clears the map.
template <class T, class Read>
std::shared_ptr<const T> LoadCached(std::string_view name, Read read) {
    auto& cache = Cache<T>();
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    std::string error;
    std::shared_ptr<const T> result = read(name, error);
    if (!result) Debug::LogError(error);
    // Failures are remembered too, so a broken asset is reported once.
    cache.emplace(std::string(name), result);
    return result;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
    return LoadCached<AnimatorController>(name, ReadController);
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view name) {
    return LoadCached<AnimationClip>(name, ReadClip);
}

// Only regular .json files directly in the two folders are listed; subfolders are not entered, so
// assets with a slash in their name wait for their first load. A missing folder sets the error
// code and just gives an empty list.
AnimationWarmUp::AnimationWarmUp() {
    namespace fs = std::filesystem;
    const fs::path folder = AnimatorsFolder();
    for (const bool clip : {false, true}) {
        std::vector<Item> found;
        std::error_code ec;
        for (fs::directory_iterator it(clip ? folder / "clips" : folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code sizeError;
            if (!it->is_regular_file(sizeError) || it->path().extension() != ".json") continue;
            const uintmax_t size = it->file_size(sizeError);
            found.push_back(Item{clip, it->path().stem().string(), sizeError ? 0 : static_cast<size_t>(size)});
        }
        std::sort(found.begin(), found.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
        items_.insert(items_.end(), found.begin(), found.end());
    }
}

// The budget is checked before each file, so the last one may overshoot: with 100 bytes and files
// of 60 each, the second is still read (60 < 100) and the call stops at 120.
bool AnimationWarmUp::Step(size_t bytes) {
    size_t read = 0;
    while (next_ < items_.size() && (read == 0 || read < bytes)) {
        // The index moves on before the read, so a file that fails is not tried again by this
        // object.
        const Item& item = items_[next_++];
        std::string error;
        if (item.clip) {
            // Cached names cost nothing from the budget. Remembered failures count as cached too,
            // so they are not read again.
            if (Cache<AnimationClip>().count(item.name) > 0) continue;
            if (auto clip = ReadClip(item.name, error)) Cache<AnimationClip>().emplace(item.name, std::move(clip));
        } else {
            if (Cache<AnimatorController>().count(item.name) > 0) continue;
            if (auto controller = ReadController(item.name, error)) Cache<AnimatorController>().emplace(item.name, std::move(controller));
        }
        // Failed files are charged as well, and an empty or unsized one counts as 1. Otherwise
        // read could stay 0 and one call could run through many files.
        read += std::max<size_t>(item.bytes, 1);
    }
    return done();
}

}  // namespace engine
