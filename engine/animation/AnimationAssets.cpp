// Named animation assets under the packaged data folder: controllers in
// animators/<name>.json, clips in animators/clips/<name>.json.

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationJson.h"
#include "engine/animation/AnimatorController.h"

namespace engine {
namespace {

// Names come from scene data and downloads: keep them inside the data folder.
bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                            c == '-' || c == '.' || c == ' ' || c == '@';  // '@': clips named after their model
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

std::filesystem::path AnimatorsFolder() {
    const std::string& data = Application::dataPath();
    return std::filesystem::path(data.empty() ? std::string("data") : data) / "animators";
}

template <class T>
std::map<std::string, std::shared_ptr<const T>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const T>, std::less<>> cache;
    static const bool hooked = [] {
        OnEngineReset([] { Cache<T>().clear(); });
        return true;
    }();
    (void)hooked;
    return cache;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
    auto& cache = Cache<AnimatorController>();
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const AnimatorController> result;
    if (!IsSafeAssetName(name)) {
        Debug::LogError("animator controller name '" + std::string(name) + "' is not a valid asset name");
    } else {
        try {
            result = LoadFile((AnimatorsFolder() / (std::string(name) + ".json")).string());
        } catch (const AnimationDataError& e) {
            Debug::LogError(std::string("animator controller '") + std::string(name) + "': " + e.what());
        }
    }
    // Failures are remembered too, so a broken asset is reported once.
    cache.emplace(std::string(name), result);
    return result;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view name) {
    auto& cache = Cache<AnimationClip>();
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const AnimationClip> result;
    if (!IsSafeAssetName(name)) {
        Debug::LogError("animation clip name '" + std::string(name) + "' is not a valid asset name");
    } else {
        const std::filesystem::path path = AnimatorsFolder() / "clips" / (std::string(name) + ".json");
        try {
            nlohmann::json j;
            try {
                j = nlohmann::json::parse(animation_json::ReadText(path));
            } catch (const nlohmann::json::exception& e) {
                throw AnimationDataError(path.string() + ": not valid JSON: " + e.what());
            }
            auto clip = FromJson(j, path.string());
            if (clip->name != path.stem().string()) {
                throw AnimationDataError(path.string() + ": the clip is named '" + clip->name + "'");
            }
            result = std::move(clip);
        } catch (const AnimationDataError& e) {
            Debug::LogError(std::string("animation clip '") + std::string(name) + "': " + e.what());
        }
    }
    cache.emplace(std::string(name), result);
    return result;
}

}  // namespace engine
