/*
 * Loads templates, resources and scenes from JSON the tests write themselves, builds objects from
 * them and compares the result with what the JSON describes. The TemplateTest fixture puts down a
 * Button template and a Panel template that nests it, and many tests build on that pair. Live
 * objects are copied too, one by one through Instantiate and in series through
 * InstantiateInactiveCopies and LiveCopies, which must give equal objects. Tests of refused
 * templates look for a null result, a logged error and an unchanged object count. Templates are
 * cached by name, so tests that rewrite a file clear the cache before loading again.
 */
#include "engine/Template.h"

#include <gtest/gtest.h>

#include "engine/ObjectLoader.h"
#include "engine/SceneManager.h"
#include "testing/engine/LoaderTestTypes.h"

namespace templatetest {

// A component with a start-up flag, as dynamic interface elements have.
class Flagged : public engine::Behaviour {
 public:
  // The index test asks for this flag by its field name, so the string given to Field below must
  // match the one used there.
  bool initializeOnStart = false;
  void Fields(engine::FieldVisitor& v) override {
    // The base fields are visited here; without this call the override would hide them from the
    // visitor.
    Behaviour::Fields(v);
    v.Field("initializeOnStart", initializeOnStart);
  }
};

// One entry of ShopConfig's list. It has no base class and is not registered; the visitor reaches
// it as a list element through Fields, and a bad entry is reported with its index, as in
// /fields/prices/0/coins.
struct Price {
  std::string item;
  int32_t coins = 0;
  void Fields(engine::FieldVisitor& v) {
    v.Field("item", item);
    v.Field("coins", coins);
  }
};

// The destructor and Fields are virtual so that an object held as a ShopConfig can be a
// SaleShopConfig whose discount is still visited.
class ShopConfig {
 public:
  virtual ~ShopConfig() = default;
  std::string currency;
  std::vector<Price> prices;
  virtual void Fields(engine::FieldVisitor& v) {
    v.Field("currency", currency);
    v.Field("prices", prices);
  }
};

class SaleShopConfig : public ShopConfig {
 public:
  float discount = 0;
  void Fields(engine::FieldVisitor& v) override {
    ShopConfig::Fields(v);
    v.Field("discount", discount);
  }
};

// Registered below without a base: a valid type name that must still be refused where a ShopConfig
// is asked for.
class OtherConfig {
 public:
  void Fields(engine::FieldVisitor&) {}
};

}  // namespace templatetest

ENGINE_REGISTER_TYPE(templatetest::ShopConfig);
// The second argument names the base class, a link the resources test relies on when it loads this
// type as a ShopConfig. JSON files use the type name without its namespace.
ENGINE_REGISTER_TYPE(templatetest::SaleShopConfig, templatetest::ShopConfig);
ENGINE_REGISTER_TYPE(templatetest::OtherConfig);
ENGINE_REGISTER_TYPE(templatetest::Flagged, engine::Behaviour);

namespace engine {
namespace {

using loadertest::Clicker;
using loadertest::Events;
using loadertest::Mover;

// SetUp writes the shared templates anew for each test; tests add their own files on top with
// Write.
class TemplateTest : public LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    // A button template, used inside a panel template.
    Write("templates/Button.json", R"({"name": "Button", "components": [
      {"type": "Clicker", "fields": {"label": "press"}}]})");
    // Body stands before the buttons it refers to, so its references can be resolved only once
    // those objects exist. Paths start at the template's root name, as in Panel/Ok. The entries of
    // buttons name no component, and the tests expect the object's Clicker there. Cancel is
    // inactive, which keeps it out of the hook events.
    Write("templates/Panel.json", R"({"name": "Panel", "children": [
      {"name": "Body", "components": [{"type": "Mover", "fields": {
        "target": {"ref": "Panel/Ok"},
        "button": {"ref": "Panel/Ok", "component": "Clicker"},
        "buttons": [{"ref": "Panel/Ok"}, {"ref": "Panel/Cancel"}]}}]},
      {"template": "Button", "name": "Ok", "transform": {"position": [0, 1, 0]}},
      {"template": "Button", "name": "Cancel", "active": false}
    ]})");
  }

  // A panel whose mover also reaches outside it: `outside`'s transform and its clicker.
  static GameObject* PanelReachingOut(GameObject* outside) {
    GameObject* panel = Instantiate(Resources::LoadTemplate("Panel"));
    // A null return leaves the failure to the caller's ASSERT_NE, because gtest's ASSERT macros
    // need a function that returns void.
    if (panel == nullptr) return nullptr;
    auto* mover = panel->GetComponentInChildren<Mover>();
    mover->speed = 7;
    mover->anchor = outside->transform();
    // Panel.json fills entries 0 and 1, so this outside clicker becomes entry 2, the index the
    // copy tests look at.
    mover->buttons.push_back(outside->GetComponent<Clicker>());
    return panel;
  }
};

// Builds two instances from one template to show that references resolved for one do not leak into
// the other.
TEST_F(TemplateTest, NestedTemplatesResolveReferencesWithinEachInstance) {
  auto panelTemplate = Resources::Load<Template>("Panel");
  ASSERT_NE(panelTemplate, nullptr);
  GameObject* parent = CreateObject("Canvas");
  // Drops the events recorded so far, so that the list compared at the end holds the two
  // instantiations alone.
  Events().clear();

  // One call passes the loaded handle and a parent, the other the template itself and no parent,
  // so the second panel becomes a root.
  GameObject* first = Instantiate(panelTemplate, parent);
  GameObject* second = Instantiate(*panelTemplate);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_EQ(first->name(), "Panel(Clone)");
  EXPECT_EQ(first->transform()->parent(), parent->transform());
  EXPECT_EQ(second->transform()->parent(), nullptr);

  for (GameObject* panel : {first, second}) {
    GameObject* ok = panel->transform()->Find("Ok")->gameObject();
    GameObject* cancel = panel->transform()->Find("Cancel")->gameObject();
    EXPECT_EQ(ok->GetComponent<Clicker>()->label, "press");
    // Button.json gives no position; the 1 comes from the transform Panel.json sets where it
    // places the button.
    EXPECT_EQ(ok->transform()->localPosition().y, 1.0f);
    EXPECT_FALSE(cancel->activeSelf());
    auto* mover = panel->GetComponentInChildren<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->target.get(), ok);  // its own instance, not the other one
    EXPECT_EQ(mover->button.get(), ok->GetComponent<Clicker>());
    ASSERT_EQ(mover->buttons.size(), 2u);
    EXPECT_EQ(mover->buttons[1].get(), cancel->GetComponent<Clicker>());
    EXPECT_TRUE(mover->refsSetAtAwake);
  }
  // Each instance gives four events, in file order: Body wakes and is enabled before Ok wakes.
  // Cancel is inactive and gives none, and Panel itself has no component.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Body", "OnEnable Body", "Awake Ok", "OnEnable Ok", "Awake Body",
                                                "OnEnable Body", "Awake Ok", "OnEnable Ok"}));
}

TEST_F(TemplateTest, SceneReferencesReachIntoNestedTemplates) {
  // The placed panel is renamed to Shop, so the scene's paths start with that name and not with
  // Panel. They reach objects that come from the template's file, not from the scene's.
  Write("scenes/shop.json", R"({"roots": [
    {"template": "Panel", "name": "Shop"},
    {"name": "Controller", "components": [{"type": "Mover", "fields": {
      "button": {"ref": "Shop/Cancel"}, "target": {"ref": "Shop/Body"}}}]}]})");
  ASSERT_TRUE(SceneManager::LoadScene("shop"));
  GameObject* shop = GameObject::Find("Shop");
  ASSERT_NE(shop, nullptr);
  auto* controller = GameObject::Find("Controller")->GetComponent<Mover>();
  EXPECT_EQ(controller->button.get(), shop->transform()->Find("Cancel")->gameObject()->GetComponent<Clicker>());
  EXPECT_EQ(controller->target.get(), shop->transform()->Find("Body")->gameObject());
}

TEST_F(TemplateTest, BadTemplatesCreateNothing) {
  struct Case {
    const char* label;
    const char* json;
    const char* logged;
  };
  // An inclusion loop is reported at the point that closes it. Bad holding Bad fails inside
  // Bad.json, while Bad holding Worse, whose root is Bad again, fails at /template in Worse.json.
  // The dangling path starts with Panel, but the only root in that template is Bad.
  const Case cases[] = {
      {"self inclusion", R"({"name": "Loop", "children": [{"template": "Bad"}]})",
       "data/templates/Bad.json: /children/0/template: template 'Bad' includes itself"},
      {"indirect inclusion", R"({"name": "Bad", "children": [{"template": "Worse"}]})",
       "data/templates/Worse.json: /template: template 'Bad' includes itself"},
      {"dangling", R"({"name": "Bad", "components": [{"type": "Mover", "fields": {"target": {"ref": "Panel"}}}]})",
       "data/templates/Bad.json: /components/0/fields/target: dangling reference 'Panel': no root object 'Panel'"},
      {"malformed", R"({"name": )", "data/templates/Bad.json: malformed JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Bad and Worse keep their names from case to case, so a cached template would hide the new
    // text.
    Template::ClearCache();
    Write("templates/Bad.json", c.json);
    Write("templates/Worse.json", R"({"template": "Bad"})");
    log().Clear();
    const size_t before = engine().gameObjectCount();
    auto t = Template::Load("Bad");
    // Loading may already give null; Instantiate is then skipped and made stays null, so a failure
    // in either step meets the same checks.
    GameObject* made = t ? Instantiate(t) : nullptr;
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, c.logged));
    EXPECT_EQ(engine().gameObjectCount(), before);
  }
  // A name that steps out of the templates folder is refused with a message of its own.
  EXPECT_EQ(Template::Load("../scenes/build"), nullptr);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "refused template name"));
}

// An object with `levels` of objects below it, each the only child of the one above.
std::string NestedObjects(size_t levels, const std::string& innermost = R"({"name": "Leaf"})") {
  // The result is levels + 1 objects deep: NestedObjects(2) is L, L and Leaf. One loop opens the
  // objects and another closes them, so writing 100000 levels needs no recursion here.
  std::string text;
  for (size_t i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
  text += innermost;
  for (size_t i = 0; i < levels; ++i) text += "]}";
  return text;
}

// Each level a nested template whose own children hold the next level.
std::string TemplateChildrenChain(size_t levels) {
  // Also levels + 1 objects deep: one level gives a placed Leaf template holding a plain Leaf. The
  // depth grows through children added where a template is placed, not through the template's own
  // file.
  std::string text;
  for (size_t i = 0; i < levels; ++i) text += R"({"template": "Leaf", "children": [)";
  text += R"({"name": "Leaf"})";
  for (size_t i = 0; i < levels; ++i) text += "]}";
  return text;
}

TEST_F(TemplateTest, ObjectTreesNestedPastTheBoundCreateNothing) {
  // 128 levels in all are fine; one more, or a hostile hundred thousand (which
  // once ran the loader out of stack), is refused with nothing created.
  struct Case {
    const char* label;
    std::string json;
    bool loads;
  };
  // Deep is 59 + 1 = 60 objects deep. Below 68 others it makes 128 and loads; below 69 it makes
  // 129 and is refused. The depth must therefore carry on into a nested template and not start
  // again there.
  Write("templates/Deep.json", NestedObjects(59));
  Write("templates/Leaf.json", R"({"name": "Leaf"})");
  // The innermost object counts as well: 127 levels around a Leaf are 128 objects deep, 128 around
  // it are 129.
  const Case cases[] = {
      {"at the bound", NestedObjects(127), true},
      {"one past the bound", NestedObjects(128), false},
      {"far past the bound", NestedObjects(100000), false},
      {"at the bound through a nested template", NestedObjects(68, R"({"template": "Deep"})"), true},
      {"past the bound through a nested template", NestedObjects(69, R"({"template": "Deep"})"), false},
      {"at the bound through nested templates' children", TemplateChildrenChain(127), true},
      {"past the bound through nested templates' children", TemplateChildrenChain(128), false},
      {"far past the bound through nested templates' children", TemplateChildrenChain(100000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    log().Clear();
    const size_t before = engine().gameObjectCount();
    GameObject* made = Instantiate(Template("Tall", "bundle/Tall.json", nlohmann::json::parse(c.json)));
    EXPECT_EQ(made != nullptr, c.loads);
    // The message must be there exactly when loading fails, so a refusal for some other reason
    // does not pass as this one.
    EXPECT_EQ(log().Contains(LogLevel::Error, "objects nested deeper than 128"), !c.loads);
    if (made) {
      // These trees hold one object on each level, so depth and object count are the same number.
      EXPECT_EQ(engine().gameObjectCount(), before + 128);
      Object::DestroyImmediate(made);
    } else {
      EXPECT_EQ(engine().gameObjectCount(), before);
    }
  }
  // Scenes have the same bound.
  EXPECT_EQ(ObjectLoader::PrepareScene(nlohmann::json::parse("{\"roots\": [" + NestedObjects(128) + "]}"), "s.json"),
            nullptr);
  // The roots list is not itself a level: 127 + 1 objects below it still pass.
  EXPECT_NE(ObjectLoader::PrepareScene(nlohmann::json::parse("{\"roots\": [" + NestedObjects(127) + "]}"), "s.json"),
            nullptr);
}

// The original is a live object changed since it was made, so the copy must take its present state
// and not the template's.
TEST_F(TemplateTest, CopiesOfLiveObjectsRemapInnerReferencesAndKeepOuterOnes) {
  GameObject* outside = CreateObject("Outside");
  auto* outsideClicker = outside->AddComponent<Clicker>();
  GameObject* panel = PanelReachingOut(outside);
  ASSERT_NE(panel, nullptr);
  auto* mover = panel->GetComponentInChildren<Mover>();
  // Neither this layer nor the speed of 7 is in Panel.json; finding both on the copy shows that
  // live values were read.
  panel->SetLayer(3);

  GameObject* copy = Instantiate(*panel);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(log().ErrorCount(), 0u);
  // The original is already called Panel(Clone), and copying adds the suffix once more.
  EXPECT_EQ(copy->name(), "Panel(Clone)(Clone)");
  EXPECT_EQ(copy->layer(), 3);
  auto* copied = copy->GetComponentInChildren<Mover>();
  ASSERT_NE(copied, nullptr);
  // Rules out that the checks below look at the original's own mover.
  ASSERT_NE(copied, mover);
  EXPECT_EQ(copied->speed, 7.0f);
  GameObject* copiedOk = copy->transform()->Find("Ok")->gameObject();
  EXPECT_EQ(copied->target.get(), copiedOk);
  EXPECT_EQ(copied->button.get(), copiedOk->GetComponent<Clicker>());
  // Entries 0 and 1 point inside the panel and must move to the copy's buttons; entry 2 and the
  // anchor point outside and must stay as they are.
  ASSERT_EQ(copied->buttons.size(), 3u);
  EXPECT_EQ(copied->buttons[2].get(), outsideClicker);
  EXPECT_EQ(copied->anchor.get(), outside->transform());
  EXPECT_FALSE(copy->transform()->Find("Cancel")->gameObject()->activeSelf());
  EXPECT_EQ(copiedOk->transform()->localPosition().y, 1.0f);
}

// Takes one copy made by Instantiate as the model and holds three copies made by a single call
// against it.
TEST_F(TemplateTest, CopiesOfAnInactiveObjectWrittenOnceMatchCopiesMadeOneByOne) {
  GameObject* outside = CreateObject("Outside");
  outside->AddComponent<Clicker>();
  GameObject* panel = PanelReachingOut(outside);
  ASSERT_NE(panel, nullptr);
  // InstantiateInactiveCopies needs an inactive original; the end of the test shows an active one
  // refused.
  panel->SetActive(false);

  GameObject* single = Instantiate(*panel);
  ASSERT_NE(single, nullptr);
  std::vector<GameObject*> copies = InstantiateInactiveCopies(*panel, 3);
  EXPECT_EQ(log().ErrorCount(), 0u);
  ASSERT_EQ(copies.size(), 3u);
  // Writes an object to JSON and gathers the outside objects it refers to in a separate list. Both
  // parts are compared, because equal text alone would not show that the outside references reach
  // the same objects.
  auto written = [](const GameObject& go) {
    std::vector<Object*> externals;
    nlohmann::json doc = ObjectLoader::Write(go, externals);
    return std::make_pair(doc, externals);
  };
  const auto expected = written(*single);
  for (size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(copies[i], nullptr);
    EXPECT_FALSE(copies[i]->activeSelf());
    const auto got = written(*copies[i]);
    EXPECT_EQ(got.first, expected.first);
    EXPECT_EQ(got.second, expected.second);
    // Inner references reach the copy's own objects, not another copy's.
    auto* copied = copies[i]->GetComponentInChildren<Mover>(true);
    // The copies are inactive, hence the true passed to the search above.
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->target.get(), copies[i]->transform()->Find("Ok")->gameObject());
    EXPECT_EQ(copied->anchor.get(), outside->transform());
  }

  panel->SetActive(true);
  EXPECT_TRUE(InstantiateInactiveCopies(*panel, 2).empty());
  // No error had been logged up to the earlier check, so this one comes from the refused call.
  EXPECT_EQ(log().ErrorCount(), 1u);
}

// Makes three copies with Instantiate and three with LiveCopies, each series under an active
// parent of its own, and compares hooks, instance ids, contents and references.
TEST_F(TemplateTest, CopiesFromOneWritingMatchInstantiateUnderAnActiveParent) {
  GameObject* outside = CreateObject("Outside");
  auto* outsideClicker = outside->AddComponent<Clicker>();
  GameObject* panel = PanelReachingOut(outside);
  ASSERT_NE(panel, nullptr);
  GameObject* oneByOne = CreateObject("OneByOne");
  GameObject* written = CreateObject("Written");

  // Each pair of copies: the hooks they ran and the instance ids they took.
  struct Made {
    std::vector<GameObject*> copies;
    std::vector<std::string> events;
    std::vector<int32_t> idSteps;
  };
  // Runs copy three times between Mark objects. The difference between two marks' ids covers the
  // ids the copy took plus the mark's own, so series that start at different ids can be compared:
  // marks at 100 and 110 give a step of 10.
  auto make = [this](auto&& copy) {
    Made made;
    // Both series record into the same event list, so it is emptied before each.
    Events().clear();
    int32_t last = CreateObject("Mark")->GetInstanceID();
    for (int i = 0; i < 3; ++i) {
      made.copies.push_back(copy());
      const int32_t mark = CreateObject("Mark")->GetInstanceID();
      made.idSteps.push_back(mark - last);
      last = mark;
    }
    made.events = Events();
    return made;
  };
  const Made expected = make([&] { return Instantiate(*panel, oneByOne); });
  // This one object serves all the Make calls below, including those after the outside object and
  // then the original are destroyed.
  LiveCopies copies(*panel);
  const Made got = make([&] { return copies.Make(written); });
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_EQ(got.events, expected.events);
  EXPECT_EQ(got.idSteps, expected.idSteps);
  ASSERT_EQ(got.copies.size(), expected.copies.size());
  for (size_t i = 0; i < got.copies.size(); ++i) {
    SCOPED_TRACE(i);
    GameObject* copy = got.copies[i];
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), written->transform());
    // Write fills these lists. Both copies refer to the same outside objects, so the pointers must
    // be equal entry by entry.
    std::vector<Object*> expectedExternals, gotExternals;
    EXPECT_EQ(ObjectLoader::Write(*copy, gotExternals), ObjectLoader::Write(*expected.copies[i], expectedExternals));
    EXPECT_EQ(gotExternals, expectedExternals);
    // Inner references reach the copy's own objects, outer ones stay.
    auto* mover = copy->GetComponentInChildren<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->target.get(), copy->transform()->Find("Ok")->gameObject());
    ASSERT_EQ(mover->buttons.size(), 3u);
    EXPECT_EQ(mover->buttons[2].get(), outsideClicker);
  }

  // An outside object the original reaches goes between two copies: the next copy reads it as gone, as
  // Instantiate would.
  Object::DestroyImmediate(outside);
  GameObject* afterGone = copies.Make(written);
  ASSERT_NE(afterGone, nullptr);
  auto* mover = afterGone->GetComponentInChildren<Mover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->anchor.get(), nullptr);
  // The entry stays in the list and reads as null; a destroyed target does not shorten the list to
  // 2.
  ASSERT_EQ(mover->buttons.size(), 3u);
  EXPECT_EQ(mover->buttons[2].get(), nullptr);
  EXPECT_EQ(mover->target.get(), afterGone->transform()->Find("Ok")->gameObject());

  // Gone original, no copy.
  Object::DestroyImmediate(panel);
  // The LiveCopies object outlives its original here, and Make answers with null and a logged
  // error.
  EXPECT_EQ(copies.Make(written), nullptr);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "the original is destroyed"));
}

TEST_F(TemplateTest, ResourcesLoadTextJsonAndDataAssets) {
  Write("resources/texts/intro.txt", "Welcome!");
  Write("resources/config/limits.json", R"({"max": 3})");
  Write("resources/shop/sale.json",
        R"({"type": "SaleShopConfig", "fields": {"currency": "gems", "prices": [{"item": "ball", "coins": 5}],
            "discount": 0.5}})");

  auto intro = Resources::Load<TextAsset>("texts/intro");
  ASSERT_NE(intro, nullptr);
  // Resources are asked for without an extension, and the asset's name is the last part of the
  // path.
  EXPECT_EQ(intro->name(), "intro");
  EXPECT_EQ(intro->text(), "Welcome!");
  auto limits = Resources::LoadJson("config/limits");
  ASSERT_NE(limits, nullptr);
  EXPECT_EQ((*limits)["max"], 3);

  auto shop = Resources::Load<templatetest::ShopConfig>("shop/sale");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->currency, "gems");
  ASSERT_EQ(shop->prices.size(), 1u);
  EXPECT_EQ(shop->prices[0].coins, 5);
  // Load was asked for the base class, but the type named in the file decides what is built.
  auto* sale = dynamic_cast<templatetest::SaleShopConfig*>(shop.get());
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->discount, 0.5f);
  EXPECT_EQ(Resources::Load<templatetest::ShopConfig>("shop/sale"), shop);  // cached
  EXPECT_EQ(log().ErrorCount(), 0u);

  // Three files that parse but do not fit: a registered type of the wrong kind, an unregistered
  // name, and a string where an integer belongs.
  Write("resources/shop/wrong.json", R"({"type": "OtherConfig"})");
  Write("resources/shop/unknown.json", R"({"type": "Rocket"})");
  Write("resources/shop/badfield.json", R"({"type": "ShopConfig", "fields": {"prices": [{"coins": "x"}]}})");
  struct Case {
    const char* path;
    const char* logged;
  };
  const Case cases[] = {
      {"shop/wrong", "'OtherConfig' is not a ShopConfig"},
      {"shop/unknown", "data/resources/shop/unknown.json: /type: unknown type name 'Rocket'"},
      {"shop/badfield", "data/resources/shop/badfield.json: /fields/prices/0/coins: expected an integer"},
      {"shop/none", "data/resources/shop/none: resource not found"},
      {"../scenes/build", "refused resource name"},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so that a message from an earlier case cannot satisfy the check.
    log().Clear();
    EXPECT_EQ(Resources::Load<templatetest::ShopConfig>(c.path), nullptr) << c.path;
    EXPECT_TRUE(log().Contains(LogLevel::Error, c.logged)) << c.path;
  }
}

// A page placing the panel: fields of the panel's objects changed by path,
// a list entry changed by index, references into the page, children added.
TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndChildren) {
  // Two entries, so that changing entry 1 can be told apart from replacing the list.
  Write("templates/Route.json", R"({"name": "Route", "components": [{"type": "Mover", "fields": {
    "speed": 2, "route": [{"at": [0, 0, 0], "wait": 1}, {"at": [5, 0, 0], "wait": 2}]}}]})");
  // An override finds its object by a path below the placed template's root; without a path it
  // changes the root itself, as for Route. Ok is named twice, and both changes must take effect.
  // The key 1 under route picks one list entry. References written in an override start at Page,
  // the root of the file they stand in.
  Write("templates/Page.json", R"({"name": "Page", "children": [
    {"name": "Title", "components": [{"type": "Clicker", "fields": {"label": "page"}}]},
    {"template": "Panel", "name": "Shop",
     "overrides": [
       {"path": "Ok", "components": [{"type": "Clicker", "fields": {"label": "buy"}}]},
       {"path": "Cancel", "active": true, "name": "Close"},
       {"path": "Body", "components": [{"type": "Mover", "fields": {"target": {"ref": "Page/Title"}}}]},
       {"path": "Ok", "children": [{"name": "Badge", "components": [{"type": "Clicker"}]}]}],
     "children": [{"name": "Footer"}]},
    {"template": "Route", "name": "Path",
     "overrides": [{"components": [{"type": "Mover", "fields": {"route": {"1": {"wait": 9}}}}]}]}]})");
  auto page = Instantiate(Template::Load("Page"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(log().ErrorCount(), 0u);
  Transform* shop = page->transform()->Find("Shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Find("Ok")->gameObject()->GetComponent<Clicker>()->label, "buy");
  EXPECT_EQ(shop->Find("Ok")->transform()->localPosition().y, 1.0f);  // the template's own setting stays
  // The override renamed Cancel, so it is looked up by its new name.
  ASSERT_NE(shop->Find("Close"), nullptr);
  EXPECT_TRUE(shop->Find("Close")->gameObject()->activeSelf());
  auto* body = shop->Find("Body")->gameObject()->GetComponent<Mover>();
  EXPECT_EQ(body->target.get(), page->transform()->Find("Title")->gameObject());
  // Panel.json writes this reference as Panel/Ok, and it must resolve even though the panel's root
  // is named Shop here.
  EXPECT_EQ(body->button.get(), shop->Find("Ok")->gameObject()->GetComponent<Clicker>());  // not overridden
  EXPECT_NE(shop->Find("Ok/Badge"), nullptr);
  EXPECT_NE(shop->Find("Footer"), nullptr);
  auto* path = page->transform()->Find("Path")->gameObject()->GetComponent<Mover>();
  ASSERT_EQ(path->route.size(), 2u);
  EXPECT_EQ(path->route[0].wait, 1.0f);
  // Only wait changes, from 2 to 9; the same entry's at.x keeps its 5, and entry 0 keeps its wait
  // of 1.
  EXPECT_EQ(path->route[1].wait, 9.0f);
  EXPECT_EQ(path->route[1].at.x, 5.0f);
  EXPECT_EQ(path->speed, 2.0f);
}

TEST_F(TemplateTest, AVariantIsATemplateOfAnother) {
  // The root of this file is itself a placed template. Its override has no path and so changes the
  // Clicker on that root, while Glow is added below it.
  Write("templates/RedButton.json", R"({"template": "Button", "name": "RedButton",
    "overrides": [{"components": [{"type": "Clicker", "fields": {"label": "red"}}]}],
    "children": [{"name": "Glow"}]})");
  // A second layer: Row overrides Glow, which RedButton added and Button lacks, so the path must
  // be looked up in the variant with its additions.
  Write("templates/Row.json", R"({"name": "Row", "children": [{"template": "RedButton", "name": "Left",
    "overrides": [{"path": "Glow", "active": false}]}]})");
  GameObject* variant = Instantiate(Template::Load("RedButton"));
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(variant->name(), "RedButton(Clone)");
  EXPECT_EQ(variant->GetComponent<Clicker>()->label, "red");
  EXPECT_NE(variant->transform()->Find("Glow"), nullptr);
  GameObject* row = Instantiate(Template::Load("Row"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->transform()->Find("Left")->gameObject()->GetComponent<Clicker>()->label, "red");
  EXPECT_FALSE(row->transform()->Find("Left/Glow")->gameObject()->activeSelf());
}

TEST_F(TemplateTest, OverridesOfWhatTheTemplateLacksFailTheLoad) {
  struct Case {
    const char* overrides;
    const char* logged;
  };
  // Ok has one Clicker, at index 0, so index 1 finds nothing. The buttons list has entries 0 and
  // 1, so the key 2 is refused; an override by index does not append. Shop/Gone starts at the
  // outer template's root, where no such child exists.
  const Case cases[] = {
      {R"([{"path": "Nope", "active": false}])", "/children/0/overrides/0/path: no object 'Nope' in the template"},
      {R"([{"path": "Body", "components": [{"type": "Clicker"}]}])",
       "/children/0/overrides/0/components/0/type: no 'Clicker' component at 'Body' to override"},
      {R"([{"path": "Ok", "components": [{"type": "Clicker", "index": 1}]}])", "no 'Clicker' component at 'Ok'"},
      {R"([{"path": "Body", "components": [{"type": "Mover", "fields": {"buttons": {"2": null}}}]}])",
       "/fields/buttons: no entry 2 to change (the list has 2)"},
      {R"([{"path": "Body", "components": [{"type": "Mover", "fields": {"target": {"ref": "Shop/Gone"}}}]}])",
       "dangling reference 'Shop/Gone'"},
      {R"([{"path": "Ok", "colour": 1}])", "/children/0/overrides/0/colour: unknown member 'colour'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overrides);
    // Shop.json is rewritten under the same name for each case, so the cached template has to go
    // first.
    Template::ClearCache();
    Write("templates/Shop.json",
          std::string(R"({"name": "Shop", "children": [{"template": "Panel", "name": "P", "overrides": )") +
              c.overrides + "}]}");
    log().Clear();
    const size_t before = engine().gameObjectCount();
    EXPECT_EQ(Instantiate(Template::Load("Shop")), nullptr);
    // The error is placed in Shop.json, where the override is written, and not in Panel.json,
    // which it fails to match.
    EXPECT_TRUE(log().Contains(LogLevel::Error, "data/templates/Shop.json: /children/0/"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, c.logged));
    EXPECT_EQ(engine().gameObjectCount(), before);
  }
}

TEST_F(TemplateTest, TheIndexNamesTemplatesAndThoseCreatedAtStart) {
  // Files are given relative to the templates folder. Plain points at Button.json, so a listed
  // name need not match its file's name.
  Write("templates/index.json", R"({"templates": {
    "Waiting": "ui/WaitingPanel.json", "Plain": "Button.json", "Early": "ui/Early.json"}})");
  Write("templates/ui/WaitingPanel.json", R"({"name": "Waiting", "components": [
    {"type": "Clicker", "fields": {"label": "wait"}}, {"type": "Flagged", "fields": {"initializeOnStart": true}}]})");
  Write("templates/ui/Early.json", R"({"name": "Early", "components": [{"type": "Flagged", "fields": {"initializeOnStart": true}}]})");
  // Makes the next use of the index read the file just written; the rewritten index further down
  // needs the same step.
  Template::ClearCache();
  const TemplateIndex& index = TemplateIndex::Packaged();
  EXPECT_EQ(index.names(), (std::vector<std::string>{"Waiting", "Plain", "Early"}));  // the file's order
  EXPECT_EQ(index.FileOf("Waiting"), std::optional<std::string>("ui/WaitingPanel.json"));
  // Button exists as a file but has no entry, and FileOf answers from the index alone.
  EXPECT_EQ(index.FileOf("Button"), std::nullopt);
  // Plain is left out because the root of Button.json has no component with this flag.
  EXPECT_EQ(index.NamesWithRootFlag("initializeOnStart"), (std::vector<std::string>{"Waiting", "Early"}));
  auto waiting = Template::Load("Waiting");
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->file(), "data/templates/ui/WaitingPanel.json");
  EXPECT_NE(Template::Load("Button"), nullptr);  // unlisted names are files by name

  // The single entry leaves the templates folder, so it is refused and no name remains.
  Write("templates/index.json", R"({"templates": {"Evil": "../scenes/build.json"}})");
  Template::ClearCache();
  log().Clear();
  EXPECT_TRUE(TemplateIndex::Packaged().names().empty());
  EXPECT_TRUE(log().Contains(LogLevel::Error, "data/templates/index.json: /templates/Evil: expected a plain relative path"));
}

TEST(ResourcesPaths, OnlyPlainPathsInsideTheDataFolder) {
  // x..y is accepted: two dots are refused as a whole part of a path, not inside a name.
  for (const char* ok : {"a", "a/b.json", "scenes/menu.json", "x..y"}) EXPECT_TRUE(Resources::IsSafeRelativePath(ok)) << ok;
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../b", "a/./b", "a//b", "a/", "a\\b", "..", "."}) {
    EXPECT_FALSE(Resources::IsSafeRelativePath(bad)) << bad;
  }
  // The length is given explicitly because a plain C string would end at the zero byte and be
  // tested as the accepted path a.
  EXPECT_FALSE(Resources::IsSafeRelativePath(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace engine
