#pragma once
// SceneManager: loads scenes from data/scenes/<name>.json (format in
// engine/ObjectLoader.h), by name or by build index (data/scenes/build.json).
// A name the data does not hold is looked up among the scenes of the loaded
// asset bundles (first loaded first), by the scene's path in its bundle
// ("scenes/Arena.json") or by its name (the file name without extension,
// "Arena"); the scene file is read from the bundle when the load starts, so a
// bundle unloaded in between fails the load.
//
// Single mode destroys every object outside the DontDestroyOnLoad scene, then
// creates the new scene and makes it active; Additive keeps the loaded scenes
// and the active one. Order on a load: old objects destroyed, sceneUnloaded for
// each old scene, the new tree created (Awake/OnEnable in creation order),
// activeSceneChanged (single mode), sceneLoaded. A file that fails to read
// changes nothing: the errors are logged and the old scenes stay.
//
// LoadScene outside a frame (start-up, tests) loads at once. Inside a frame
// (from a component's Update...) the load is checked at once and carried out
// at the start of the next frame, so the caller's own scene is not destroyed
// under its feet.
//
// LoadSceneAsync advances one step per frame (read, check, activate):
// progress 0 -> 0.3 -> 0.9, then 1 and isDone when activated. With
// allowSceneActivation false it waits at 0.9. Operations run one after another
// in request order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"
#include "engine/Event.h"
#include "engine/Scene.h"

namespace engine {

class Object;
class PreparedTree;

class SceneOperation : public AsyncOperation {
 public:
  // True when the operation ended without doing its work (error logged).
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  // The scene loaded or unloaded (valid after a load, until it is unloaded).
  Scene scene() const { return scene_; }

 private:
  friend class SceneManager;
  enum class Kind { Load, Unload };
  Kind kind_ = Kind::Load;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  std::string name_;
  int32_t buildIndex_ = -1;
  std::string bundle_;       // a bundle scene: its bundle's name
  std::string bundleScene_;  // and the scene's path in it
  int32_t step_ = 0;
  bool sync_ = false;
  std::optional<std::string> text_;
  std::shared_ptr<PreparedTree> tree_;
  bool failed_ = false;
  std::string error_;
  Scene scene_;
};

class SceneManager {
 public:
  // False (with a logged error) when the scene is unknown or its file fails.
  static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static bool LoadScene(int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Reads and parses a packaged scene ahead of its load, so that a loading
  // screen's frame pays for it instead of the one that loads it: the load
  // takes the document while the file reads the same. False (quietly: the
  // load reports it) when it cannot be read.
  static bool ReadAhead(std::string_view name);
  // Never null: an unknown scene gives an operation already done and failed.
  static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<SceneOperation> LoadSceneAsync(int32_t buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects on the next frame. The last loaded scene and
  // the DontDestroyOnLoad scene cannot be unloaded (failed operation).
  static std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene scene);
  static std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
  static std::shared_ptr<SceneOperation> UnloadSceneAsync(int32_t buildIndex);

  static Scene GetActiveScene();
  // The scene must be loaded (not the DontDestroyOnLoad scene).
  static bool SetActiveScene(Scene scene);

  // Loaded scenes, in load order, without the DontDestroyOnLoad scene.
  static int32_t sceneCount();
  static Scene GetSceneAt(int32_t index);
  // A loaded scene; invalid when none.
  static Scene GetSceneByName(std::string_view name);
  // True while a load of the named scene is under way: queued, or read in a
  // frame and created on the next one. Loading it again would load it twice.
  static bool IsLoading(std::string_view name);
  static Scene GetSceneByBuildIndex(int32_t buildIndex);

  // Scene names of data/scenes/build.json (empty, with a logged error, when unreadable).
  static int32_t sceneCountInBuildSettings();
  static std::string SceneNameByBuildIndex(int32_t buildIndex);

  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();
  static Event<Scene, Scene>& activeSceneChanged();  // (previous, new)

  // Moves a root object (or the root object of a component) into the
  // DontDestroyOnLoad scene, which single-mode loads leave alone.
  static void DontDestroyOnLoad(Object* object);
  // The DontDestroyOnLoad scene (invalid until something is moved there).
  static Scene dontDestroyOnLoadScene();

  // Facts behind engine::Scene.
  struct SceneFacts {
    std::string name;
    int32_t buildIndex = -1;
    bool loaded = false;
    bool dontDestroyOnLoad = false;
    std::string bundlePath;  // a scene of a bundle: its path in the bundle
  };
  static std::optional<SceneFacts> Facts(int32_t handle);

  // One step of the pending operations; the frame loop runs it (EarlyUpdate).
  static void Pump();

 private:
  static std::shared_ptr<SceneOperation> StartLoad(std::string name, int32_t buildIndex, LoadSceneMode mode,
                                                   bool sync, std::string bundle = {}, std::string bundleScene = {});
  static std::shared_ptr<SceneOperation> StartUnload(Scene scene);
  static void Advance(SceneOperation& op, bool allAtOnce);
  static void Fail(SceneOperation& op, std::string error);
  static void Activate(SceneOperation& op);
  static void Unload(SceneOperation& op);
};

inline void DontDestroyOnLoad(Object* object) { SceneManager::DontDestroyOnLoad(object); }

}  // namespace engine
