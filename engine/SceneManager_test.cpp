/*
 * Drives SceneManager through small JSON scenes that a fixture writes to disk, then checks the
 * object tree, the event order, the log and the scene list. Synchronous loads finish inside the
 * call, while asynchronous ones need Step or StepFrames, and the tests count those frames exactly.
 * The tests share static state: the loaded scenes, the log that log() returns and the callback
 * list that Events() returns. Tests that compare messages or callbacks after an earlier load clear
 * that state first. Failure tests also check that the scenes and objects from before the request
 * are still there.
 */
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/AssetBundle.h"
#include "engine/Template.h"
#include "engine/TemplateWarmUp.h"
#include "testing/BundlePacker.h"
#include "testing/engine/LoaderTestTypes.h"

// Asks for the load only once: requested is set before the call, so later frames return early
// instead of queueing the scene again. The result is kept in accepted, where a test can read it
// after the frame.
void loadertest::SceneSwitcher::Update() {
  if (requested) return;
  requested = true;
  accepted = engine::SceneManager::LoadScene(next);
}

namespace engine {
namespace {

using loadertest::Clicker;
using loadertest::Events;
using loadertest::FancyClicker;
using loadertest::Mover;
using loadertest::Lane;

// Five objects under two roots. The references from Player cover each form the tests check: an
// object by path, a component picked by type, a list with a null entry, and a component given only
// by its object. Ok carries two click components and Hidden is inactive, which the component
// lookups and callback lists below depend on.
const char* kMenu = R"({"roots": [
  {"name": "Canvas", "layer": 5, "children": [
    {"name": "Panel", "tag": "Respawn", "children": [
      {"name": "Ok", "components": [{"type": "Clicker", "fields": {"label": "first"}},
                                    {"type": "FancyClicker", "fields": {"label": "fancy"}}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Clicker"}]}
    ]}
  ]},
  {"name": "Player",
   "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [{"type": "Mover", "enabled": false, "fields": {
     "speed": 2.5, "side": "Centre",
     "route": [{"at": [0, 0, 1], "wait": 0.5}, {"at": [0, 0, 2]}],
     "target": {"ref": "Canvas/Panel"},
     "button": {"ref": "Canvas/Panel/Ok", "component": "FancyClicker"},
     "buttons": [{"ref": "Canvas/Panel/Ok"}, {"ref": "Canvas/Panel/Hidden"}, null],
     "anchor": {"ref": "Canvas"}}}]}
]})";

// One root named Pitch, a name that kMenu does not use, so finding Pitch or Player tells which of
// the two scenes is present.
const char* kOther = R"({"roots": [{"name": "Pitch", "components": [{"type": "Clicker"}]}]})";

// Gives each test the same three scenes and build list. Tests may add files or overwrite these.
class SceneManagerTest : public LoaderFixture {
 protected:
  // The base SetUp runs first, then the files are written. The order in build.json fixes the build
  // indexes: menu is 0, other is 1 and third is 2, so 3 is the first index out of range.
  void SetUp() override {
    LoaderFixture::SetUp();
    Write("scenes/build.json", R"({"scenes": ["menu", "other", "third"]})");
    Write("scenes/menu.json", kMenu);
    Write("scenes/other.json", kOther);
    Write("scenes/third.json", R"({"roots": [{"name": "Third"}]})");
  }
};

TEST_F(SceneManagerTest, LoadsTheTreeWithFieldsAndReferencesBeforeAwake) {
  std::vector<std::string> loaded;
  // Subscribed before the load, because a synchronous load raises sceneLoaded before LoadScene
  // returns.
  SceneManager::sceneLoaded().Subscribe([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });

  ASSERT_TRUE(SceneManager::LoadScene("menu"));
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_EQ(loaded, (std::vector<std::string>{"menu"}));

  Scene scene = SceneManager::GetActiveScene();
  EXPECT_EQ(scene.name(), "menu");
  // Loaded by name, yet the scene still gets its index from build.json, where menu is the first
  // entry.
  EXPECT_EQ(scene.buildIndex(), 0);
  EXPECT_TRUE(scene.isLoaded());
  EXPECT_EQ(scene.path(), "data/scenes/menu.json");
  ASSERT_EQ(scene.rootCount(), 2);
  GameObject* canvas = scene.GetRootGameObjects()[0];
  GameObject* player = scene.GetRootGameObjects()[1];
  EXPECT_EQ(canvas->name(), "Canvas");
  EXPECT_EQ(canvas->layer(), 5);
  EXPECT_EQ(canvas->sceneHandle(), scene.handle());
  EXPECT_EQ(canvas->transform()->Find("Panel/Ok")->gameObject()->scene(), scene);

  Transform* panel = canvas->transform()->Find("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->gameObject()->tag(), "Respawn");
  GameObject* ok = panel->Find("Ok")->gameObject();
  GameObject* hidden = panel->Find("Hidden")->gameObject();
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(ok->GetComponent<Clicker>()->label, "first");

  Transform* t = player->transform();
  EXPECT_EQ(t->localPosition().y, 2.0f);
  // The angle is compared with a tolerance. Values such as 2, 2.5 and 0.5 have exact float forms,
  // so the other checks can use equality.
  EXPECT_NEAR(t->localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(t->localScale().z, 2.0f);

  auto* mover = player->GetComponent<Mover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_FALSE(mover->enabled());
  EXPECT_EQ(mover->speed, 2.5f);
  EXPECT_EQ(mover->side, Lane::Centre);
  ASSERT_EQ(mover->route.size(), 2u);
  EXPECT_EQ(mover->route[0].wait, 0.5f);
  EXPECT_EQ(mover->route[1].at.z, 2.0f);
  EXPECT_EQ(mover->target.get(), panel->gameObject());
  // "component" picks the named type, not the first Clicker.
  EXPECT_EQ(mover->button.get(), ok->GetComponent<FancyClicker>());
  // The null entry keeps its place in the list: three entries in the file give three elements, the
  // last one empty, so the indexes match the JSON.
  ASSERT_EQ(mover->buttons.size(), 3u);
  // With no "component" member the reference takes the first component that fits the field, here
  // the plain Clicker listed before the FancyClicker on Ok.
  EXPECT_EQ(mover->buttons[0].get(), ok->GetComponent<Clicker>());
  // Inactive objects can be referenced too: Hidden resolves although it never wakes.
  EXPECT_EQ(mover->buttons[1].get(), hidden->GetComponent<Clicker>());
  EXPECT_EQ(mover->buttons[2].get(), nullptr);
  // The file names only the object Canvas; the field holds a Transform, so the reference resolves
  // to that object's transform.
  EXPECT_EQ(mover->anchor.get(), canvas->transform());

  // Awake in creation order, once every reference was set; disabled and
  // inactive components get no OnEnable (the hidden one not even Awake).
  EXPECT_TRUE(mover->refsSetAtAwake);  // a disabled Behaviour still wakes on an active object
  // Ok appears twice because it has two components, and each is woken and enabled before the next
  // one wakes. Player comes last, as the second root, with no OnEnable because its Mover is
  // disabled.
  const std::vector<std::string> expected = {"Awake Ok", "OnEnable Ok", "Awake Ok", "OnEnable Ok", "Awake Player"};
  EXPECT_EQ(Events(), expected);
}

TEST_F(SceneManagerTest, SingleLoadKeepsOnlyDontDestroyOnLoadObjects) {
  ASSERT_TRUE(SceneManager::LoadScene(0));
  GameObject* canvas = GameObject::Find("Canvas");
  GameObject* player = GameObject::Find("Player");
  ASSERT_NE(canvas, nullptr);
  // A Ref can still be asked about its object after the object is destroyed. The load below
  // destroys Player, so the raw pointer must not be used after it.
  Ref<GameObject> playerRef(player);
  // The Clicker found is the one on Ok, two levels below Canvas. The call must warn, and Canvas is
  // then moved as a whole by the next call.
  SceneManager::DontDestroyOnLoad(canvas->GetComponentInChildren<Clicker>()->gameObject());  // not a root
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "only works for root objects"));
  DontDestroyOnLoad(canvas);
  EXPECT_EQ(canvas->scene(), SceneManager::dontDestroyOnLoadScene());
  EXPECT_EQ(canvas->scene().name(), "DontDestroyOnLoad");
  // Canvas now lives in the DontDestroyOnLoad scene, which the count leaves out; menu stays loaded
  // and holds only Player.
  EXPECT_EQ(SceneManager::sceneCount(), 1);

  std::vector<std::string> order;
  SceneManager::sceneUnloaded().Subscribe([&](Scene s) { order.push_back("unloaded " + s.name()); });
  SceneManager::activeSceneChanged().Subscribe(
      [&](Scene from, Scene to) { order.push_back("active " + from.name() + "->" + to.name()); });
  SceneManager::sceneLoaded().Subscribe([&](Scene s, LoadSceneMode mode) {
    order.push_back("loaded " + s.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
  });
  // Drops the callbacks of the first load, so that the list compared below holds only what the
  // second load causes.
  Events().clear();

  ASSERT_TRUE(SceneManager::LoadScene("other"));
  EXPECT_TRUE(playerRef.IsDestroyed());
  EXPECT_FALSE(canvas->IsDestroyed());
  // The whole subtree of Canvas survives with its root, and a path lookup still reaches objects in
  // the DontDestroyOnLoad scene.
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Ok"), canvas->transform()->Find("Panel/Ok")->gameObject());
  EXPECT_NE(GameObject::Find("Pitch"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "other");
  EXPECT_EQ(SceneManager::dontDestroyOnLoadScene().rootCount(), 1);
  // sceneUnloaded still knows the old scene's name; the previous active scene is gone by then.
  EXPECT_EQ(order, (std::vector<std::string>{"unloaded menu", "active ->other", "loaded other single"}));
  // Player is the only object of menu with a component to report its end, since the click
  // components moved away with Canvas. The destruction comes before Pitch wakes.
  EXPECT_EQ(Events(), (std::vector<std::string>{"OnDestroy Player", "Awake Pitch", "OnEnable Pitch"}));
}

TEST_F(SceneManagerTest, AdditiveLoadsKeepOtherScenesAndUnloadTakesAFrame) {
  ASSERT_TRUE(SceneManager::LoadScene("menu"));
  ASSERT_TRUE(SceneManager::LoadScene("other", LoadSceneMode::Additive));
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  // An additive load leaves the active scene alone, so menu stays active although other was loaded
  // later.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "menu");
  EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "other");
  Scene other = SceneManager::GetSceneByName("other");
  EXPECT_EQ(other.buildIndex(), 1);
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), other);
  EXPECT_EQ(GameObject::Find("Pitch")->sceneHandle(), other.handle());
  EXPECT_NE(GameObject::Find("Player"), nullptr);

  // New objects go to the active scene.
  ASSERT_TRUE(SceneManager::SetActiveScene(other));
  EXPECT_EQ(CreateObject("Spawned")->sceneHandle(), other.handle());

  auto unload = SceneManager::UnloadSceneAsync("other");
  // The request is only queued here: Pitch is still found until the next Step carries it out.
  EXPECT_FALSE(unload->isDone());
  EXPECT_NE(GameObject::Find("Pitch"), nullptr);
  Step();
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(unload->failed());
  EXPECT_EQ(GameObject::Find("Pitch"), nullptr);
  // Spawned was made by code and not by the scene file, but it belonged to other because that
  // scene was active, so it goes with it.
  EXPECT_EQ(GameObject::Find("Spawned"), nullptr);
  EXPECT_FALSE(other.IsValid());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  // other was the active scene when it was unloaded, so the remaining scene has to take over that
  // role.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "menu");

  // The last scene stays.
  auto last = SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene());
  // The refusal is decided in the call itself, so the operation is already done without a Step.
  EXPECT_TRUE(last->isDone());
  EXPECT_TRUE(last->failed());
  EXPECT_TRUE(log().Contains(LogLevel::Error, "last loaded scene"));
  EXPECT_NE(GameObject::Find("Player"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadAdvancesOverFrames) {
  ASSERT_TRUE(SceneManager::LoadScene("menu"));
  auto op = SceneManager::LoadSceneAsync("other");
  // Set before the first Step. Left on, a scene this small would be read in the first frame,
  // prepared in the second and activated in the third.
  op->SetAllowSceneActivation(false);
  bool completed = false;
  op->completed.Subscribe([&](AsyncOperation&) { completed = true; });
  std::string awaited;
  // The routine captures nothing and takes the operation by value: a coroutine keeps copies of its
  // parameters in its frame, but not the captures of the lambda that started it. The string behind
  // out must outlive the routine.
  auto wait = [](std::shared_ptr<SceneOperation> operation, std::string* out) -> Routine {
    co_await operation;
    *out = operation->scene().name();
  };
  StartRoutine(wait(op, &awaited));

  // The first value is taken before any frame, so four steps give five values: 0, then 0.3 after
  // the read, 0.9 once prepared, and 0.9 twice more while activation is held back.
  std::vector<float> progress{op->progress()};
  for (int i = 0; i < 4; ++i) {
    Step();
    progress.push_back(op->progress());
  }
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.3f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(SceneManager::IsLoading("other"));
  EXPECT_EQ(awaited, "");
  EXPECT_NE(GameObject::Find("Player"), nullptr);  // the old scene waits for the activation
  EXPECT_EQ(GameObject::Find("Pitch"), nullptr);

  op->SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(op->scene().name(), "other");
  EXPECT_FALSE(SceneManager::IsLoading("other"));
  EXPECT_EQ(GameObject::Find("Player"), nullptr);
  EXPECT_NE(GameObject::Find("Pitch"), nullptr);
  Step();  // the routine resumes in the routine phase
  EXPECT_EQ(awaited, "other");
}

// An asynchronous load parses the templates its scene names (and theirs) over
// its frames, about a fixed amount of text a frame, before it prepares the
// scene; the scene comes out as a synchronous load makes it, and a broken
// template is reported once, as before.
TEST_F(SceneManagerTest, AsyncLoadReadsTheScenesTemplatesOverFrames) {
  ASSERT_TRUE(SceneManager::LoadScene("menu"));
  // Half as large again as one frame's share of template text, so Big cannot share its frame with
  // another template.
  const std::string big(TemplateWarmUp::kBytesPerFrame * 3 / 2, 'x');
  // Row names Leaf, which the scene file itself does not mention. Leaf is therefore known only
  // once Row is parsed, and it comes after Big in the queue.
  Write("templates/Row.json", R"({"name": "Row", "children": [{"template": "Leaf"}]})");
  Write("templates/Leaf.json", R"({"name": "Leaf", "components": [{"type": "Clicker", "fields": {"label": "leaf"}}]})");
  Write("templates/Big.json", R"({"name": "Big", "components": [{"type": "Clicker", "fields": {"label": ")" + big + R"("}}]})");
  Write("scenes/nested.json", R"({"roots": [{"template": "Row", "name": "RowA"}, {"template": "Big"},
                                           {"template": "Row", "name": "RowB"}]})");
  auto op = SceneManager::LoadSceneAsync("nested", LoadSceneMode::Additive);
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    Step();
    progress.push_back(op->progress());
  }
  // Read; parsed with Row; Big (over a frame's share alone); Leaf, then prepared; activated.
  ASSERT_EQ(progress.size(), 5u);
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[1], 0.3f);
  // Three distinct templates count, Row only once although two roots use it. With two of them
  // parsed, progress is 0.3 + 0.5 * 2 / 3, about 0.63.
  EXPECT_FLOAT_EQ(progress[2], 0.3f + 0.5f * 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(progress[3], 0.9f);
  EXPECT_FLOAT_EQ(progress[4], 1.0f);
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  // Both roots made from Row must have their own Leaf child, reached under the name the scene
  // gives each root and not the template's name.
  for (const char* path : {"RowA/Leaf", "RowB/Leaf"}) {
    GameObject* leaf = GameObject::Find(path);
    ASSERT_NE(leaf, nullptr) << path;
    EXPECT_EQ(leaf->GetComponent<Clicker>()->label, "leaf");
  }
  ASSERT_NE(GameObject::Find("Big"), nullptr);
  EXPECT_EQ(GameObject::Find("Big")->GetComponent<Clicker>()->label, big);
  EXPECT_EQ(log().ErrorCount(), 0u);

  // A template that is not JSON fails the load with one report of it.
  Write("templates/Broken.json", R"({"name": )");
  Write("scenes/broken.json", R"({"roots": [{"template": "Row"}, {"name": "A", "children": [{"template": "Broken"}]}]})");
  // Row and Leaf were parsed by the load above; clearing the cache makes this load start without
  // them.
  Template::ClearCache();
  auto failing = SceneManager::LoadSceneAsync("broken", LoadSceneMode::Additive);
  StepFrames(5);
  EXPECT_TRUE(failing->isDone());
  EXPECT_TRUE(failing->failed());
  // Counts the message instead of searching for it, because a search would also pass if the same
  // template were reported twice.
  EXPECT_EQ(log().Count(LogLevel::Error, "data/templates/Broken.json: malformed JSON"), 1u);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

// A scene of many objects is read a share of its objects a frame; references
// between objects read in different frames still resolve, and the tree is the
// one a synchronous load makes, in file order.
TEST_F(SceneManagerTest, AsyncLoadReadsALargeScenesObjectsOverFrames) {
  ASSERT_TRUE(SceneManager::LoadScene("menu"));
  // The first object refers to the very last one in the file, so the target is read in a later
  // frame than the reference and can be resolved only after all shares are in.
  std::string roots = R"({"name": "First", "components": [{"type": "Mover", "fields": {"target": {"ref": "Last/Deep"}}}]})";
  for (int i = 0; i < 60; ++i) {
    roots += R"(, {"name": "Row)" + std::to_string(i) + R"(", "children": [{"name": "Cell"}]})";
  }
  roots += R"(, {"name": "Last", "children": [{"name": "Deep", "components": [{"type": "Clicker"}]}]})";
  Write("scenes/many.json", R"({"roots": [)" + roots + "]}");
  auto op = SceneManager::LoadSceneAsync("many", LoadSceneMode::Additive);
  int frames = 0;
  std::vector<float> progress;
  // The limit of 20 frames keeps a load that never finishes from hanging the test; the check after
  // the loop then fails instead.
  while (!op->isDone() && frames < 20) {
    Step();
    ++frames;
    progress.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  // 123 objects: read; parsed and a first share; two more shares; activated.
  EXPECT_EQ(frames, 5);
  // The scene uses no templates, so the template part of the progress is complete as soon as the
  // file is parsed: 0.3 + 0.5 = 0.8.
  EXPECT_FLOAT_EQ(progress[1], 0.8f);
  EXPECT_FLOAT_EQ(progress[3], 0.9f);
  GameObject* first = GameObject::Find("First");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetComponent<Mover>()->target.get(), GameObject::Find("Last/Deep"));
  // First, sixty rows and Last make 62 roots. First takes index 0, so Row0 is at 1, Row59 at 60
  // and Last at 61.
  ASSERT_EQ(op->scene().rootCount(), 62);
  const std::vector<GameObject*> created = op->scene().GetRootGameObjects();
  EXPECT_EQ(created[1]->name(), "Row0");
  EXPECT_EQ(created[60]->name(), "Row59");
  EXPECT_EQ(created[61]->name(), "Last");
  EXPECT_NE(GameObject::Find("Row59/Cell"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadsRunInRequestOrder) {
  ASSERT_TRUE(SceneManager::LoadScene("menu"));
  auto first = SceneManager::LoadSceneAsync("other", LoadSceneMode::Additive);
  auto second = SceneManager::LoadSceneAsync("third", LoadSceneMode::Additive);
  StepFrames(3);
  EXPECT_TRUE(first->isDone());
  EXPECT_FALSE(second->isDone());
  // The second operation has not even read its file while the first was running. Each needs three
  // frames of its own, so the pair takes six.
  EXPECT_EQ(second->progress(), 0.0f);
  StepFrames(3);
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(SceneManager::sceneCount(), 3);
  EXPECT_EQ(SceneManager::GetSceneAt(2).name(), "third");
}

TEST_F(SceneManagerTest, LoadFromUpdateHappensOnTheNextFrame) {
  Write("scenes/switch.json",
        R"({"roots": [{"name": "Switch", "components": [{"type": "SceneSwitcher", "fields": {"next": "other"}}]}]})");
  // Called from the test body, outside a frame, so this load is complete on return and Switch can
  // be looked up at once.
  ASSERT_TRUE(SceneManager::LoadScene("switch"));
  Ref<GameObject> switcher(GameObject::Find("Switch"));
  Step();  // Update asks for the load
  ASSERT_TRUE(switcher);
  // The load was accepted inside Update although the scene has not changed yet, so a true result
  // there does not mean that the new scene exists.
  EXPECT_TRUE(switcher->GetComponent<loadertest::SceneSwitcher>()->accepted);
  EXPECT_EQ(GameObject::Find("Pitch"), nullptr);
  EXPECT_TRUE(SceneManager::IsLoading("other"));
  // A scene that is already loaded does not count as loading, even while another scene is about to
  // replace it.
  EXPECT_FALSE(SceneManager::IsLoading("switch"));
  Step();
  // A Ref to a destroyed object tests false, which shows that the single load took Switch away
  // with its scene.
  EXPECT_FALSE(switcher);
  EXPECT_NE(GameObject::Find("Pitch"), nullptr);
  EXPECT_FALSE(SceneManager::IsLoading("other"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "other");
}

TEST_F(SceneManagerTest, BadScenesAreRefusedWithFileAndPathAndChangeNothing) {
  ASSERT_TRUE(SceneManager::LoadScene("menu"));
  // Counted with menu loaded, so an object left over from a refused scene would show up as a
  // difference.
  const size_t objectsBefore = engine().gameObjectCount();
  // label names the case in a failure message, json is the whole scene file, and every text in
  // logged must appear among the errors.
  struct Case {
    const char* label;
    const char* json;
    std::vector<std::string> logged;
  };
  // The expected texts give the place of the fault as a path from the top of the file, with list
  // positions counted from zero: /roots/0/children/0/components/0/type is the type of the first
  // component on the first child of the first root.
  const std::vector<Case> cases = {
      {"malformed", R"({"roots": [ {"name": "A", } ]})", {"data/scenes/bad.json: malformed JSON", "line 1"}},
      {"not a scene", R"([1])", {"data/scenes/bad.json: /: a scene is an object"}},
      {"wrong field type",
       R"({"roots": [{"name": "A", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]})",
       {"data/scenes/bad.json: /roots/0/components/0/fields/speed: expected a number, found a string"}},
      {"unknown enum name",
       R"({"roots": [{"name": "A", "components": [{"type": "Mover", "fields": {"side": "Up"}}]}]})",
       {"data/scenes/bad.json: /roots/0/components/0/fields/side: unknown Lane value 'Up'"}},
      {"unknown component type",
       R"({"roots": [{"name": "A", "children": [{"components": [{"type": "Rocket"}]}]}]})",
       {"data/scenes/bad.json: /roots/0/children/0/components/0/type: unknown component type 'Rocket'"}},
      {"not a component type", R"({"roots": [{"components": [{"type": "GameObject"}]}]})",
       {"data/scenes/bad.json: /roots/0/components/0/type: unknown component type 'GameObject'"}},
      {"dangling reference",
       R"({"roots": [{"name": "A", "components": [{"type": "Mover", "fields": {"target": {"ref": "A/Nope"}}}]}]})",
       {"data/scenes/bad.json: /roots/0/components/0/fields/target: dangling reference 'A/Nope': no object 'Nope' "
        "under 'A'"}},
      {"reference to a missing component",
       R"({"roots": [{"name": "A", "components": [{"type": "Mover", "fields": {"button": {"ref": "A"}}}]}]})",
       {"/roots/0/components/0/fields/button: dangling reference 'A': no component of the field's type"}},
      {"reference with an unknown component type",
       R"({"roots": [{"name": "A", "components": [{"type": "Mover", "fields":
           {"button": {"ref": "A", "component": "Nothing"}}}]}]})",
       {"/roots/0/components/0/fields/button: unknown component type 'Nothing'"}},
      {"layer out of range", R"({"roots": [{"name": "A", "layer": 32}]})",
       {"data/scenes/bad.json: /roots/0/layer: expected a layer number 0..31"}},
      {"misspelt member", R"({"roots": [{"name": "A", "chidlren": []}]})",
       {"data/scenes/bad.json: /roots/0/chidlren: unknown member 'chidlren'"}},
      {"missing template", R"({"roots": [{"template": "Nowhere"}]})",
       {"data/templates/Nowhere.json: file not found", "/roots/0/template: template 'Nowhere' could not be loaded"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case overwrites the same file. A parsed scene is reused only while its file reads the
    // same, so new text is always parsed anew.
    Write("scenes/bad.json", c.json);
    // Every case logs that scene 'bad' was not loaded, so without clearing, a message from the
    // case before could satisfy this one.
    log().Clear();
    EXPECT_FALSE(SceneManager::LoadScene("bad"));
    for (const auto& text : c.logged) EXPECT_TRUE(log().Contains(LogLevel::Error, text)) << text;
    EXPECT_TRUE(log().Contains(LogLevel::Error, "scene 'bad' not loaded"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "menu");
    EXPECT_EQ(engine().gameObjectCount(), objectsBefore);

    // The asynchronous path ends too, failed, with the old scene intact.
    auto op = SceneManager::LoadSceneAsync("bad");
    StepFrames(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "menu");
    EXPECT_EQ(engine().gameObjectCount(), objectsBefore);
  }
}

TEST_F(SceneManagerTest, AParsedSceneServesItsLoadsWhileItsFileReadsTheSame) {
  EXPECT_TRUE(SceneManager::ReadAhead("third"));
  EXPECT_FALSE(SceneManager::ReadAhead("nowhere"));
  Write("scenes/broken.json", R"({"roots": [)");
  EXPECT_FALSE(SceneManager::ReadAhead("broken"));
  // Both failed reads above, of a missing file and of a malformed one, must leave the log empty;
  // the error is logged only when the scene is really loaded.
  EXPECT_EQ(log().ErrorCount(), 0u);

  ASSERT_TRUE(SceneManager::LoadScene("third", LoadSceneMode::Additive));
  EXPECT_NE(GameObject::Find("Third"), nullptr);
  // A file changed since it was read is parsed again, by a synchronous and an asynchronous load.
  Write("scenes/third.json", R"({"roots": [{"name": "Changed"}]})");
  ASSERT_TRUE(SceneManager::LoadScene("third", LoadSceneMode::Additive));
  EXPECT_NE(GameObject::Find("Changed"), nullptr);
  Write("scenes/third.json", R"({"roots": [{"name": "Again"}]})");
  auto op = SceneManager::LoadSceneAsync("third", LoadSceneMode::Additive);
  // Stops after ten frames if the load never ends, and the check that follows reports it.
  for (int i = 0; i < 10 && !op->isDone(); ++i) Step();
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_NE(GameObject::Find("Again"), nullptr);
  // The broken one still fails its load with the parse error.
  EXPECT_FALSE(SceneManager::LoadScene("broken", LoadSceneMode::Additive));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "malformed JSON"));
}

TEST_F(SceneManagerTest, MissingScenesFailWithALoggedError) {
  // The load is stored as a callable so that requests by name and by build index fit in one table.
  struct Case {
    std::function<bool()> load;
    const char* logged;
  };
  // build.json lists three scenes, so 3 is one past the last index and -1 lies below the first.
  // Names that leave the scenes folder or start at the file system root are refused as names, not
  // reported as missing files.
  const Case cases[] = {
      {[] { return SceneManager::LoadScene("nowhere"); }, "data/scenes/nowhere.json not found"},
      {[] { return SceneManager::LoadScene(3); }, "build index 3: data/scenes/build.json lists 3 scene(s)"},
      {[] { return SceneManager::LoadScene(-1); }, "build index -1"},
      {[] { return SceneManager::LoadScene("../secrets"); }, "not a valid scene name"},
      {[] { return SceneManager::LoadScene("/etc/passwd"); }, "not a valid scene name"},
  };
  for (const auto& c : cases) {
    log().Clear();
    EXPECT_FALSE(c.load()) << c.logged;
    EXPECT_TRUE(log().Contains(LogLevel::Error, c.logged)) << c.logged;
  }
  auto op = SceneManager::LoadSceneAsync(7);
  // No Step is needed: an index outside the list fails inside the call, and the caller still gets
  // an operation it can query.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(SceneManager::sceneCount(), 0);
}

TEST_F(SceneManagerTest, ABadBuildListIsReported) {
  Write("scenes/build.json", R"({"scenes": ["menu", 4]})");
  // Entry 0 is well formed, yet the load fails: one bad entry makes the whole list unusable. The
  // reported path, /scenes/1, points at the number 4.
  EXPECT_FALSE(SceneManager::LoadScene(0));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "data/scenes/build.json: /scenes/1: expected a scene name"));
  // By name it still loads (without a build index).
  ASSERT_TRUE(SceneManager::LoadScene("menu"));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
}

// Scenes shipped in an asset bundle open like packaged ones while the bundle
// is loaded, by path or by name; once it is unloaded they are gone again.
TEST_F(SceneManagerTest, ScenesOfALoadedBundleOpenThroughTheSceneManager) {
  // The source folder and the packed file lie beside the data folder, not in it, so the scene can
  // be found only through the bundle.
  const auto folder = dataRoot_.parent_path() / "arena_src";
  std::filesystem::create_directories(folder / "scenes");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before it is packed.
  std::ofstream(folder / "scenes" / "Arena.json") << R"({"roots": [{"name": "Stands", "components": [{"type": "Clicker"}]}]})";
  std::ofstream(folder / "scenes" / "Broken.json") << R"({"roots": [)";
  const auto file = dataRoot_.parent_path() / "out" / "arena";
  // The scenes are listed by their path below the source folder, and that path is how the bundle
  // knows them later. Broken.json is packed although its JSON is cut off; the error comes only
  // when it is loaded.
  freekick::testing::BundlePacker::Pack(folder, file, "arena", {}, {"scenes/Arena.json", "scenes/Broken.json"});

  // The packed file exists by now, but a bundle is searched only once it is loaded.
  EXPECT_FALSE(SceneManager::LoadScene("Arena"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "not found (nor in a loaded bundle)"));
  auto bundle = AssetBundle::LoadFromFile(file.string());
  ASSERT_TRUE(bundle);

  ASSERT_TRUE(SceneManager::LoadScene("Arena"));
  Scene arena = SceneManager::GetActiveScene();
  EXPECT_EQ(arena.name(), "Arena");
  // For a bundle scene the path is the one inside the bundle, without the data/scenes prefix that
  // packaged scenes have.
  EXPECT_EQ(arena.path(), "scenes/Arena.json");
  EXPECT_EQ(arena.buildIndex(), -1);
  ASSERT_EQ(arena.rootCount(), 1);
  EXPECT_EQ(arena.GetRootGameObjects()[0]->name(), "Stands");

  // By its path in the bundle, asynchronously and additively.
  ASSERT_TRUE(SceneManager::LoadScene("menu"));
  auto op = SceneManager::LoadSceneAsync("scenes/Arena.json", LoadSceneMode::Additive);
  StepFrames(4);
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  // The single load of menu removed the first Arena, so the two scenes are menu and the Arena just
  // added.
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneAt(1).path(), "scenes/Arena.json");

  // A broken scene file names the bundle and the scene.
  log().Clear();
  EXPECT_FALSE(SceneManager::LoadScene("Broken", LoadSceneMode::Additive));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "bundle 'arena': scenes/Broken.json"));

  // Unloaded between the request and the read: the load fails and nothing changes.
  auto late = SceneManager::LoadSceneAsync("Arena", LoadSceneMode::Additive);
  // Unloaded before any Step. The request has already found the scene by name, but its file is
  // read only in a later frame, when the bundle is gone.
  bundle->Unload(true);
  StepFrames(4);
  EXPECT_TRUE(late->failed());
  EXPECT_TRUE(log().Contains(LogLevel::Error, "is no longer loaded"));
  // menu and the Arena opened earlier both stay, so unloading a bundle does not close a scene that
  // was already created from it.
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_FALSE(SceneManager::LoadScene("Arena"));
}

}  // namespace
}  // namespace engine
