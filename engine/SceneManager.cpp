/*
 * Keeps the list of loaded scenes and carries out loads and unloads as SceneOperation objects. A
 * request is checked first; then a synchronous load outside a frame runs to its end at once, one
 * inside a frame is read and checked at once but activated by Pump, and asynchronous loads and
 * unloads wait in a queue that Pump moves on by one step per frame. Advance takes a load from text
 * to parsed document to prepared tree, and Activate creates its objects and raises the events. All
 * of this shares one State, which an engine reset replaces.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

#include "engine/AssetBundle.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectLoader.h"
#include "engine/Resources.h"
#include "engine/TemplateWarmUp.h"
#include "engine/Transform.h"

namespace engine {

namespace {

constexpr const char* kBuildFile = "scenes/build.json";
constexpr const char* kDontDestroyOnLoadName = "DontDestroyOnLoad";
// Scenes load ahead of input and the event system in the frame.
constexpr int32_t kPumpOrder = -1000;

struct Record {
  int32_t handle = 0;
  SceneManager::SceneFacts facts;
};

// Objects an asynchronous load reads in one frame (a nested template counts
// its own).
constexpr size_t kObjectsPerFrame = 48;

// An asynchronous load between its parse and its preparation.
struct Reading {
  std::shared_ptr<const nlohmann::json> doc;
  TemplateWarmUp templates;
  std::unique_ptr<ScenePreparation> objects;
};

struct State {
  // Keyed by the operation's address, so an entry has to go before its operation does; Fail and
  // the end of the object step erase it.
  std::map<const SceneOperation*, Reading> reading;
  std::vector<Record> scenes;  // load order; the DontDestroyOnLoad scene too
  // Starts at 1 because handle 0 means no scene. Numbers are not reused before a reset, so an old
  // Scene copy cannot come to mean a newer scene.
  int32_t nextHandle = 1;
  int32_t active = 0;
  int32_t dontDestroyHandle = 0;
  std::deque<std::shared_ptr<SceneOperation>> queue;
  Engine* pumpEngine = nullptr;
  SystemId pumpId = 0;
  std::string buildRoot;  // data root the build list was read from
  std::optional<std::vector<std::string>> buildList;
  // Packaged scenes as last parsed, by name: a load whose file reads the
  // same takes the document instead of parsing it again.
  struct Parsed {
    std::string text;
    std::shared_ptr<const nlohmann::json> doc;
  };
  std::map<std::string, Parsed, std::less<>> parsed;
};

State& state() {
  static State s;
  return s;
}

// A scene's document from its text; a packaged one (`name` not empty) is kept
// and given again while its text stays the same. Throws parse_error.
std::shared_ptr<const nlohmann::json> ParseScene(const std::string& name, std::string text) {
  if (!name.empty()) {
    // The name alone is not enough: if the file was edited since, the texts differ, and the new
    // document takes the place of the old one.
    if (auto it = state().parsed.find(name); it != state().parsed.end() && it->second.text == text) {
      return it->second.doc;
    }
  }
  auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
  if (!name.empty()) state().parsed[name] = State::Parsed{std::move(text), doc};
  return doc;
}

Event<Scene, LoadSceneMode>& loadedEvent() {
  static Event<Scene, LoadSceneMode> e;
  return e;
}
Event<Scene>& unloadedEvent() {
  static Event<Scene> e;
  return e;
}
Event<Scene, Scene>& activeChangedEvent() {
  static Event<Scene, Scene> e;
  return e;
}

void EnsureResetHook() {
  static std::once_flag once;
  // The hook is registered once per process, while the inner function runs at each engine reset.
  // The events live outside State and are cleared one by one; pumpEngine goes back to null with
  // the rest, so the next queued operation registers the pump again.
  std::call_once(once, [] {
    OnEngineReset([] {
      state() = State{};
      loadedEvent().Clear();
      unloadedEvent().Clear();
      activeChangedEvent().Clear();
    });
  });
}

// The result points into the scenes vector, so adding or erasing a record invalidates it. Code
// that runs callbacks therefore keeps the handle and calls Find again afterwards.
Record* Find(int32_t handle) {
  if (handle == 0) return nullptr;
  for (auto& r : state().scenes) {
    if (r.handle == handle) return &r;
  }
  return nullptr;
}

void Erase(int32_t handle) {
  auto& scenes = state().scenes;
  scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [&](const Record& r) { return r.handle == handle; }),
               scenes.end());
}

// Reads the build list once per data root and keeps it, failures included. With logErrors false a
// missing file is passed over silently and not remembered, so a load by name works without a build
// list and a later request by index still logs the error.
const std::vector<std::string>& BuildList(bool logErrors) {
  auto& s = state();
  const std::string root = Resources::dataRoot();
  if (s.buildList && s.buildRoot == root) return *s.buildList;
  s.buildRoot = root;
  // An empty list goes in first, so the early returns below leave a remembered result and a broken
  // file is reported once rather than on every request.
  s.buildList.emplace();
  if (!logErrors && !Resources::DataFileExists(kBuildFile)) {
    s.buildList.reset();  // try again (and log) when an index is asked for
    static const std::vector<std::string> none;
    return none;
  }
  auto doc = Resources::ReadJsonFile(kBuildFile);
  if (!doc) return *s.buildList;
  const std::string file = std::string("data/") + kBuildFile;
  if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
    Debug::LogError(file + ": /scenes: expected an array of scene names");
    return *s.buildList;
  }
  const auto& names = (*doc)["scenes"];
  std::vector<std::string> list;
  for (size_t i = 0; i < names.size(); ++i) {
    // One bad entry drops the whole list. Leaving it out instead would shift the later indices: in
    // ["A", 7, "B"], B would move from 2 to 1.
    if (!names[i].is_string() || !Resources::IsSafeRelativePath(names[i].get<std::string>())) {
      Debug::LogError(file + ": /scenes/" + std::to_string(i) + ": expected a scene name");
      return *s.buildList;
    }
    list.push_back(names[i].get<std::string>());
  }
  s.buildList = std::move(list);
  return *s.buildList;
}

void EnsurePump() {
  Engine* engine = Engine::Current();
  auto& s = state();
  if (!engine || s.pumpEngine == engine) return;
  s.pumpEngine = engine;
  s.pumpId = engine->AddSystem(FramePhase::EarlyUpdate, kPumpOrder, [] { SceneManager::Pump(); });
}

std::vector<GameObject*> RootsWhere(const std::function<bool(int32_t handle)>& pick) {
  std::vector<GameObject*> roots;
  Engine* engine = Engine::Current();
  if (!engine) return roots;
  for (GameObject* go : engine->gameObjects()) {
    if (!go || go->IsDestroyed() || go->transform()->parent() != nullptr) continue;
    if (pick(go->sceneHandle())) roots.push_back(go);
  }
  return roots;
}

// The scene file of a bundle that is still loaded; logs what is missing.
std::optional<std::string> ReadBundleScene(const std::string& bundleName, const std::string& scenePath) {
  for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
    if (bundle->name() != bundleName) continue;
    auto asset = bundle->LoadAsset(scenePath);
    if (asset && !asset->isUnloaded() && asset->name() == scenePath) return asset->bytes();
    Debug::LogError("bundle '" + bundleName + "': scene file '" + scenePath + "' is missing");
    return std::nullopt;
  }
  Debug::LogError("bundle '" + bundleName + "' holding scene '" + scenePath + "' is no longer loaded");
  return std::nullopt;
}

void SetActive(int32_t handle) {
  state().active = handle;
  if (Engine* engine = Engine::Current()) engine->SetActiveSceneHandle(handle);
}

}  // namespace

// ---------------------------------------------------------------- Scene

bool Scene::IsValid() const { return Find(handle_) != nullptr; }

std::string Scene::name() const {
  const Record* r = Find(handle_);
  return r ? r->facts.name : std::string();
}

std::string Scene::path() const {
  const Record* r = Find(handle_);
  if (!r || r->facts.dontDestroyOnLoad) return {};
  if (!r->facts.bundlePath.empty()) return r->facts.bundlePath;
  return "data/scenes/" + r->facts.name + ".json";
}

int32_t Scene::buildIndex() const {
  const Record* r = Find(handle_);
  return r ? r->facts.buildIndex : -1;
}

bool Scene::isLoaded() const {
  const Record* r = Find(handle_);
  return r && r->facts.loaded;
}

int32_t Scene::rootCount() const { return static_cast<int32_t>(GetRootGameObjects().size()); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  if (!IsValid()) return {};
  const int32_t handle = handle_;
  return RootsWhere([handle](int32_t h) { return h == handle; });
}

// ---------------------------------------------------------------- SceneManager

std::optional<SceneManager::SceneFacts> SceneManager::Facts(int32_t handle) {
  const Record* r = Find(handle);
  if (!r) return std::nullopt;
  return r->facts;
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
  // Hooked before the event is handed out, so subscribers are cleared at a reset even if no scene
  // was ever loaded.
  EnsureResetHook();
  return loadedEvent();
}
Event<Scene>& SceneManager::sceneUnloaded() {
  EnsureResetHook();
  return unloadedEvent();
}
Event<Scene, Scene>& SceneManager::activeSceneChanged() {
  EnsureResetHook();
  return activeChangedEvent();
}

int32_t SceneManager::sceneCountInBuildSettings() { return static_cast<int32_t>(BuildList(true).size()); }

std::string SceneManager::SceneNameByBuildIndex(int32_t buildIndex) {
  const auto& list = BuildList(true);
  if (buildIndex < 0 || buildIndex >= static_cast<int32_t>(list.size())) return {};
  return list[buildIndex];
}

namespace {

// Name and build index of a requested scene, or the error.
struct Target {
  std::string name;
  int32_t buildIndex = -1;
  std::string error;
  std::string bundle;
  std::string bundleScene;
};

std::string SceneNameOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = file.rfind('.');
  // Takes off the last extension only: levels/Boss.v2.json gives Boss.v2. A name that starts with
  // its only dot, such as .json, is kept whole.
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// A scene of a loaded bundle, by its path in the bundle or by its name.
bool FindBundleScene(std::string_view name, Target& t) {
  for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
    for (const std::string& path : bundle->GetAllScenePaths()) {
      if (path != name && SceneNameOfPath(path) != name) continue;
      t.name = SceneNameOfPath(path);
      t.bundle = bundle->name();
      t.bundleScene = path;
      return true;
    }
  }
  return false;
}

// Checks the name before it becomes part of a file path. A data file is preferred, and loaded
// bundles are searched only when there is none.
Target ByName(std::string_view name) {
  Target t;
  if (!Resources::IsSafeRelativePath(name)) {
    t.error = "cannot load scene '" + std::string(name) + "': not a valid scene name";
    return t;
  }
  if (!Resources::DataFileExists("scenes/" + std::string(name) + ".json")) {
    if (FindBundleScene(name, t)) return t;
    t.error = "cannot load scene '" + std::string(name) + "': data/scenes/" + std::string(name) +
              ".json not found (nor in a loaded bundle)";
    return t;
  }
  t.name = std::string(name);
  const auto& list = BuildList(false);
  auto it = std::find(list.begin(), list.end(), t.name);
  if (it != list.end()) t.buildIndex = static_cast<int32_t>(it - list.begin());
  return t;
}

Target ByIndex(int32_t buildIndex) {
  const auto& list = BuildList(true);
  if (buildIndex < 0 || buildIndex >= static_cast<int32_t>(list.size())) {
    Target t;
    t.error = "cannot load scene with build index " + std::to_string(buildIndex) + ": data/scenes/build.json lists " +
              std::to_string(list.size()) + " scene(s)";
    return t;
  }
  Target t = ByName(list[buildIndex]);
  // Puts back the index that was asked for, since ByName reports the first entry of that name: in
  // the list A, B, A, index 2 would otherwise come out as 0.
  if (t.error.empty()) t.buildIndex = buildIndex;
  return t;
}

}  // namespace

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  Target t = ByName(name);
  if (!t.error.empty()) {
    Debug::LogError(t.error);
    return false;
  }
  // While a frame is running, true means that the file was read and checked; the objects appear
  // only at a later Pump.
  return !StartLoad(t.name, t.buildIndex, mode, true, t.bundle, t.bundleScene)->failed();
}

// Fills the parse cache and creates nothing. The later load still reads the file, but skips the
// parse if the text is the same. A bundle scene is turned down because its document is not cached.
bool SceneManager::ReadAhead(std::string_view name) {
  Target t = ByName(name);
  if (!t.error.empty() || !t.bundle.empty()) return false;
  EnsureResetHook();
  auto text = Resources::ReadDataFile("scenes/" + t.name + ".json");
  if (!text) return false;
  try {
    ParseScene(t.name, std::move(*text));
  } catch (const nlohmann::json::parse_error&) {
    return false;  // its load reports it
  }
  return true;
}

bool SceneManager::LoadScene(int32_t buildIndex, LoadSceneMode mode) {
  Target t = ByIndex(buildIndex);
  if (!t.error.empty()) {
    Debug::LogError(t.error);
    return false;
  }
  return !StartLoad(t.name, t.buildIndex, mode, true)->failed();
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  Target t = ByName(name);
  if (!t.error.empty()) {
    auto op = std::make_shared<SceneOperation>();
    op->name_ = std::string(name);
    Fail(*op, t.error);
    return op;
  }
  return StartLoad(t.name, t.buildIndex, mode, false, t.bundle, t.bundleScene);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode) {
  Target t = ByIndex(buildIndex);
  if (!t.error.empty()) {
    auto op = std::make_shared<SceneOperation>();
    Fail(*op, t.error);
    return op;
  }
  return StartLoad(t.name, t.buildIndex, mode, false);
}

std::shared_ptr<SceneOperation> SceneManager::StartLoad(std::string name, int32_t buildIndex, LoadSceneMode mode,
                                                        bool sync, std::string bundle, std::string bundleScene) {
  EnsureResetHook();
  auto op = std::make_shared<SceneOperation>();
  op->kind_ = SceneOperation::Kind::Load;
  op->name_ = std::move(name);
  op->bundle_ = std::move(bundle);
  op->bundleScene_ = std::move(bundleScene);
  op->buildIndex_ = buildIndex;
  op->mode_ = mode;
  op->sync_ = sync;
  if (!sync) {
    EnsurePump();
    state().queue.push_back(op);
    return op;
  }
  Engine* engine = Engine::Current();
  if (engine && engine->inFrame()) {
    // Read and check now so the caller learns of a bad file; create on the next frame.
    Advance(*op, false);
    // Two calls, one step each: the first reads the text, the second parses it and prepares the
    // tree, which leaves step_ at 2. Only activation remains for Pump, and the front of the queue
    // puts it ahead of the waiting asynchronous work.
    if (!op->failed_) Advance(*op, false);
    if (!op->failed_) {
      EnsurePump();
      state().queue.push_front(op);
    }
    return op;
  }
  Advance(*op, true);
  return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene scene) { return StartUnload(scene); }

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  Scene scene = GetSceneByName(name);
  if (!scene.IsValid()) {
    auto op = std::make_shared<SceneOperation>();
    op->kind_ = SceneOperation::Kind::Unload;
    Fail(*op, "cannot unload scene '" + std::string(name) + "': it is not loaded");
    return op;
  }
  return StartUnload(scene);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(int32_t buildIndex) {
  Scene scene = GetSceneByBuildIndex(buildIndex);
  if (!scene.IsValid()) {
    auto op = std::make_shared<SceneOperation>();
    op->kind_ = SceneOperation::Kind::Unload;
    Fail(*op, "cannot unload the scene with build index " + std::to_string(buildIndex) + ": it is not loaded");
    return op;
  }
  return StartUnload(scene);
}

std::shared_ptr<SceneOperation> SceneManager::StartUnload(Scene scene) {
  EnsureResetHook();
  auto op = std::make_shared<SceneOperation>();
  op->kind_ = SceneOperation::Kind::Unload;
  op->scene_ = scene;
  const Record* r = Find(scene.handle());
  if (!r || !r->facts.loaded) {
    Fail(*op, "cannot unload scene: it is not loaded");
    return op;
  }
  op->name_ = r->facts.name;
  if (r->facts.dontDestroyOnLoad) {
    Fail(*op, "cannot unload the DontDestroyOnLoad scene");
    return op;
  }
  // These checks run again in Unload, as the set of loaded scenes can change while the operation
  // waits in the queue.
  if (sceneCount() <= 1) {
    Fail(*op, "cannot unload scene '" + r->facts.name + "': it is the last loaded scene");
    return op;
  }
  EnsurePump();
  state().queue.push_back(op);
  return op;
}

void SceneManager::Fail(SceneOperation& op, std::string error) {
  if (!error.empty()) Debug::LogError(error);
  op.failed_ = true;
  op.error_ = std::move(error);
  state().reading.erase(&op);
  op.tree_.reset();
  op.text_.reset();
  op.Complete();
}

bool SceneManager::IsLoading(std::string_view name) {
  for (const std::shared_ptr<SceneOperation>& op : state().queue)
    if (op->kind_ == SceneOperation::Kind::Load && !op->isDone() && op->name_ == name) return true;
  return false;
}

void SceneManager::Pump() {
  auto& queue = state().queue;
  while (!queue.empty()) {
    std::shared_ptr<SceneOperation> op = queue.front();
    // Synchronous loads at the front of the queue all finish in this frame and do not use up its
    // one asynchronous step.
    if (op->sync_) {
      queue.pop_front();
      Advance(*op, true);
      continue;
    }
    Advance(*op, false);
    if (op->isDone()) queue.pop_front();
    break;  // one step of one asynchronous operation per frame
  }
}

// Moves an operation on by one step, or through all that remain when allAtOnce is set. The step
// numbers are not in running order: a synchronous load goes 0, 1, 2, an asynchronous one 0, 1, 3,
// 4, 2, where 2 means prepared and ready to activate.
void SceneManager::Advance(SceneOperation& op, bool allAtOnce) {
  if (op.isDone()) return;
  if (op.kind_ == SceneOperation::Kind::Unload) {
    Unload(op);
    return;
  }
  const std::string file = op.bundle_.empty() ? "data/scenes/" + op.name_ + ".json"
                                              : "bundle '" + op.bundle_ + "': " + op.bundleScene_;
  if (op.step_ == 0) {
    if (op.bundle_.empty()) {
      op.text_ = Resources::ReadDataFile("scenes/" + op.name_ + ".json");
    } else {
      op.text_ = ReadBundleScene(op.bundle_, op.bundleScene_);
    }
    if (!op.text_) {
      Fail(op, "scene '" + op.name_ + "' not loaded");
      return;
    }
    op.step_ = 1;
    op.SetProgress(0.3f);
    if (!allAtOnce) return;
  }
  auto prepared = [&](std::unique_ptr<PreparedTree> tree) {
    op.tree_ = std::move(tree);
    if (!op.tree_) {
      Fail(op, "scene '" + op.name_ + "' not loaded: " + file + " has errors");
      return false;
    }
    op.step_ = 2;
    op.SetProgress(0.9f);
    return true;
  };
  if (op.step_ == 1) {
    std::shared_ptr<const nlohmann::json> doc;
    try {
      // A bundle scene passes no name and so stays out of the cache, whose key is the scene name
      // alone.
      doc = ParseScene(op.bundle_.empty() ? op.name_ : std::string(), std::move(*op.text_));
    } catch (const nlohmann::json::parse_error& e) {
      Fail(op, file + ": malformed JSON: " + e.what() + "; scene '" + op.name_ + "' not loaded");
      return;
    }
    op.text_.reset();
    // A synchronous load reads and checks it all now.
    if (allAtOnce || op.sync_) {
      if (!prepared(ObjectLoader::PrepareScene(*doc, file)) || !allAtOnce) return;
    } else {
      // An asynchronous one reads the templates it names, then its objects, a
      // share a frame, beginning in this frame after the scene's own text.
      std::vector<std::string> names = TemplateWarmUp::NamesIn(*doc);
      // The names above had to be read before doc is moved into the entry. A std::map entry does
      // not move when others are added, so the reference stays good.
      Reading& reading =
          state().reading.emplace(&op, Reading{std::move(doc), TemplateWarmUp(std::move(names), true), nullptr})
              .first->second;
      op.step_ = 3;
      if (!reading.templates.Step(0)) return;
    }
  }
  if (op.step_ == 3 || op.step_ == 4) {
    auto it = state().reading.find(&op);
    if (it == state().reading.end()) {
      Fail(op, "scene '" + op.name_ + "' not loaded: its reading was lost");
      return;
    }
    Reading& reading = it->second;
    if (op.step_ == 3) {
      // Its nested templates over its frames, not all in the one that prepares it.
      const bool done = reading.templates.done() ||
                        reading.templates.Step(allAtOnce ? SIZE_MAX : TemplateWarmUp::kBytesPerFrame);
      // Templates cover the range from 0.3 to 0.8: half of them read gives 0.55. The jump to 0.9
      // comes once the tree is prepared.
      op.SetProgress(0.3f + 0.5f * reading.templates.progress());
      if (!done) return;
      reading.objects = std::make_unique<ScenePreparation>(*reading.doc, file);
      op.step_ = 4;
    }
    if (!reading.objects->Step(kObjectsPerFrame) && !allAtOnce) return;
    std::unique_ptr<PreparedTree> tree = reading.objects->Finish();
    state().reading.erase(it);
    if (!prepared(std::move(tree)) || !allAtOnce) return;
  }
  if (op.step_ == 2) {
    // Holding activation back keeps the operation at the head of the queue at progress 0.9, so
    // asynchronous loads and unloads behind it wait as well.
    if (!allAtOnce && !op.allowSceneActivation()) return;
    Activate(op);
  }
}

void SceneManager::Activate(SceneOperation& op) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Fail(op, "scene '" + op.name_ + "' not loaded: no running engine");
    return;
  }
  auto& s = state();
  const int32_t previousActive = s.active;

  if (op.mode_ == LoadSceneMode::Single) {
    // Roots in the DontDestroyOnLoad scene survive. If that scene was never created, keep is 0 and
    // every root goes.
    const int32_t keep = s.dontDestroyHandle;
    for (GameObject* root : RootsWhere([keep](int32_t h) { return keep == 0 || h != keep; })) {
      if (!root->IsDestroyed()) Object::DestroyImmediate(root);
    }
    // Handles are gathered first because Erase, and possibly the subscribers below, change
    // s.scenes, which would break a loop over it.
    std::vector<int32_t> old;
    for (auto& r : s.scenes) {
      if (!r.facts.dontDestroyOnLoad) old.push_back(r.handle);
    }
    for (int32_t h : old) {
      // The event is raised with loaded already false but the record still there, so a subscriber
      // can ask the scene for its name.
      if (Record* r = Find(h)) r->facts.loaded = false;
      unloadedEvent().Invoke(Scene(h));
      Erase(h);
    }
  }

  Record record;
  record.handle = s.nextHandle++;
  record.facts.name = op.name_;
  record.facts.buildIndex = op.buildIndex_;
  record.facts.bundlePath = op.bundleScene_;
  // Recorded before its objects exist, so that code run by Awake can look the scene up; it counts
  // as loaded only after Create.
  s.scenes.push_back(record);
  const int32_t handle = record.handle;
  // Objects that Awake creates belong to the new scene in single mode.
  const bool becomesActive = op.mode_ == LoadSceneMode::Single || !Find(s.active);
  if (becomesActive) SetActive(handle);

  auto tree = std::move(op.tree_);
  ObjectLoader::Create(*tree, nullptr, handle);
  // Looked up afresh: Awake may have added a record, for example through DontDestroyOnLoad, and
  // that can move the vector's storage.
  if (Record* r = Find(handle)) r->facts.loaded = true;
  op.scene_ = Scene(handle);

  // The change of active scene is announced before the load. After a single load the previous
  // scene is already erased, so its handle arrives here no longer valid; on the first load it is
  // 0.
  if (becomesActive && previousActive != handle) activeChangedEvent().Invoke(Scene(previousActive), Scene(handle));
  loadedEvent().Invoke(Scene(handle), op.mode_);
  op.Complete();
}

void SceneManager::Unload(SceneOperation& op) {
  const int32_t handle = op.scene_.handle();
  Record* r = Find(handle);
  if (!r || !r->facts.loaded) {
    Fail(op, "cannot unload scene '" + op.name_ + "': it is no longer loaded");
    return;
  }
  // With two scenes loaded and an unload queued for both, the two requests pass the same check in
  // StartUnload; the second one is caught here.
  if (sceneCount() <= 1) {
    Fail(op, "cannot unload scene '" + op.name_ + "': it is the last loaded scene");
    return;
  }
  for (GameObject* root : RootsWhere([handle](int32_t h) { return h == handle; })) {
    if (!root->IsDestroyed()) Object::DestroyImmediate(root);
  }
  if (Record* again = Find(handle)) again->facts.loaded = false;
  unloadedEvent().Invoke(Scene(handle));
  Erase(handle);
  auto& s = state();
  // Tested after the event, since a subscriber may have picked another active scene. Otherwise the
  // earliest loaded one takes over: with 1, 2 and 3 loaded and 2 active, unloading 2 gives 1. With
  // none left the handle is 0.
  if (s.active == handle) {
    int32_t next = 0;
    for (const auto& rec : s.scenes) {
      if (rec.facts.loaded && !rec.facts.dontDestroyOnLoad) {
        next = rec.handle;
        break;
      }
    }
    SetActive(next);
    activeChangedEvent().Invoke(Scene(handle), Scene(next));
  }
  op.Complete();
}

// The stored handle can outlive its record, for example while a single load has erased the old
// scenes; such a handle is reported as no scene.
Scene SceneManager::GetActiveScene() { return Scene(Find(state().active) ? state().active : 0); }

bool SceneManager::SetActiveScene(Scene scene) {
  const Record* r = Find(scene.handle());
  if (!r || !r->facts.loaded || r->facts.dontDestroyOnLoad) {
    Debug::LogError("SetActiveScene: scene '" + scene.name() + "' is not a loaded scene");
    return false;
  }
  const int32_t previous = state().active;
  if (previous == scene.handle()) return true;
  SetActive(scene.handle());
  activeChangedEvent().Invoke(Scene(previous), scene);
  return true;
}

int32_t SceneManager::sceneCount() {
  int32_t count = 0;
  for (const auto& r : state().scenes) {
    if (r.facts.loaded && !r.facts.dontDestroyOnLoad) ++count;
  }
  return count;
}

Scene SceneManager::GetSceneAt(int32_t index) {
  int32_t i = 0;
  for (const auto& r : state().scenes) {
    if (!r.facts.loaded || r.facts.dontDestroyOnLoad) continue;
    // i counts only the scenes that pass the filter: with records for a loaded scene,
    // DontDestroyOnLoad and another loaded scene, index 1 is the third record. A negative index
    // matches nothing and ends in the error below.
    if (i++ == index) return Scene(r.handle);
  }
  Debug::LogError("GetSceneAt: index " + std::to_string(index) + " out of range");
  return Scene();
}

Scene SceneManager::GetSceneByName(std::string_view name) {
  // If the same scene was loaded additively twice, the earlier copy is returned, and an unload by
  // name therefore takes that one.
  for (const auto& r : state().scenes) {
    if (r.facts.loaded && !r.facts.dontDestroyOnLoad && r.facts.name == name) return Scene(r.handle);
  }
  return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int32_t buildIndex) {
  // Scenes outside the build list carry -1, so a search for -1 would otherwise return one of them.
  if (buildIndex < 0) return Scene();
  for (const auto& r : state().scenes) {
    if (r.facts.loaded && !r.facts.dontDestroyOnLoad && r.facts.buildIndex == buildIndex) return Scene(r.handle);
  }
  return Scene();
}

void SceneManager::DontDestroyOnLoad(Object* object) {
  EnsureResetHook();
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (auto* component = dynamic_cast<Component*>(object)) go = component->gameObject();
  if (!go || go->IsDestroyed()) {
    Debug::LogError("DontDestroyOnLoad: the object is null or destroyed");
    return;
  }
  if (go->transform()->parent() != nullptr) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects ('" + go->name() + "' has a parent)");
    return;
  }
  auto& s = state();
  // Created on first use. The record stays until a reset, because single loads skip it and
  // unloading it is refused.
  if (!Find(s.dontDestroyHandle)) {
    Record r;
    r.handle = s.nextHandle++;
    r.facts.name = kDontDestroyOnLoadName;
    r.facts.loaded = true;
    r.facts.dontDestroyOnLoad = true;
    s.scenes.push_back(r);
    s.dontDestroyHandle = r.handle;
  }
  // From here on the root no longer matches its old scene, so neither a single load nor the unload
  // of that scene destroys it.
  go->SetSceneHandle(s.dontDestroyHandle);
}

Scene SceneManager::dontDestroyOnLoadScene() { return Scene(Find(state().dontDestroyHandle) ? state().dontDestroyHandle : 0); }

}  // namespace engine
