#pragma once
// Scene: a handle to a loaded (or loading) scene. Its facts are read from the
// SceneManager each time, so a copy stays truthful after loads and unloads;
// once the scene is unloaded the handle is no longer valid.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  Scene() = default;
  explicit Scene(int32_t handle) : handle_(handle) {}

  int32_t handle() const { return handle_; }
  // Known to the SceneManager (loaded, or the DontDestroyOnLoad scene).
  bool IsValid() const;
  // Empty when not valid.
  std::string name() const;
  // "data/scenes/<name>.json", or the scene's path in its asset bundle; empty
  // for the DontDestroyOnLoad scene.
  std::string path() const;
  // Place in data/scenes/build.json, or -1 (not listed, DontDestroyOnLoad scene).
  int32_t buildIndex() const;
  bool isLoaded() const;
  int32_t rootCount() const;
  // Root objects in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;

  friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }
  friend bool operator!=(const Scene& a, const Scene& b) { return a.handle_ != b.handle_; }

 private:
  int32_t handle_ = 0;  // 0: no scene
};

}  // namespace engine
