// Interface layers hiding what a higher layer covers.
#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITestSupport.h"
#include "presentation/effects/LayerLayout.h"
#include "presentation/effects/LayerLayoutManager.h"
#include "presentation/effects/LayerObject.h"
#include "testing/EngineFixture.h"

namespace {

namespace ts = engine::ui::testsupport;

// Keeps the values its Heard message receives, in order, so a test can tell which toggles reached
// a bound listener.
class ToggleRecorder : public engine::Behaviour {
 public:
  std::vector<bool> heard;
  void Heard(bool value) { heard.push_back(value); }
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(Behaviour::Messages(), {engine::Message("Heard", &ToggleRecorder::Heard)});
    return table;
  }
};

// Builds layouts and layer objects under a canvas made anew for each test; passing a parent places
// them deeper in the tree.
class LayersTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = ts::MakeCanvas(800, 600, false);
  }
  // The layer is set while the object is inactive, so that OnEnable registers the layout with the
  // given number and not with the default 0.
  LayerLayout* Layout(int32_t layer, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = ts::MakeRect("Layout" + std::to_string(layer), parent ? parent : canvas_.go)->gameObject();
    go->SetActive(false);
    auto* layout = go->AddComponent<LayerLayout>();
    layout->layer = layer;
    go->SetActive(true);
    return layout;
  }
  // Inactive during setup for the same reason as in Layout, and also because Awake replaces a
  // layer of -1: the number has to be there before the object wakes.
  template <class T>
  T* Object(int32_t layer, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = ts::MakeRect("Object", parent ? parent : canvas_.go)->gameObject();
    go->SetActive(false);
    auto* o = go->AddComponent<T>();
    o->layer = layer;
    go->SetActive(true);
    return o;
  }
  ts::TestCanvas canvas_;
};

// With the top at 3, the object at 2 is hidden and the one at 3 is not, since an equal layer stays
// visible. Once the layout at 3 goes, the top falls to 1 and 2 is shown again; with no layouts
// left it is 0.
TEST_F(LayersTest, TheTopLayoutHidesLowerObjectsUntilItGoes) {
  LayerLayout* one = Layout(1);
  LayerLayout* three = Layout(3);
  auto* at2 = Object<LayerUIElement>(2);
  auto* at3 = Object<LayerUIElement>(3);
  auto* at5 = Object<LayerUIElement>(5);
  EXPECT_EQ(LayerLayoutManager::Get()->topLayerValue(), 3);
  EXPECT_FALSE(at2->visible);
  EXPECT_TRUE(at3->visible);
  EXPECT_TRUE(at5->visible);
  three->gameObject()->SetActive(false);
  EXPECT_EQ(LayerLayoutManager::Get()->topLayerValue(), 1);
  EXPECT_TRUE(at2->visible);
  one->gameObject()->SetActive(false);
  EXPECT_EQ(LayerLayoutManager::Get()->topLayerValue(), 0);
}

TEST_F(LayersTest, WithoutALayoutAboveAnObjectIsNeverHidden) {
  auto* free = Object<LayerUIElement>(-1);
  EXPECT_EQ(free->layer, LayerObject::kNeverHidden);
  Layout(40);
  EXPECT_TRUE(free->visible);
  // Under a layout it takes that layout's number.
  LayerLayout* four = Layout(4);
  // The layout at 40 is still active, so the inherited 4 is below the top and the object is hidden
  // as soon as it registers.
  auto* inside = Object<LayerUIElement>(-1, four->gameObject());
  EXPECT_EQ(inside->layer, 4);
  EXPECT_FALSE(inside->visible);
}

// With no layouts the top is 0, and -5 < 0 hides the object when it joins. A layer of -1 would not
// end this way, because Awake replaces it.
TEST_F(LayersTest, NegativeLayersAreHiddenEvenWithNoLayout) {
  auto* below = Object<LayerUIElement>(-5);
  EXPECT_FALSE(below->visible);
  EXPECT_EQ(LayerLayoutManager::Get()->topLayerValue(), 0);
}

TEST_F(LayersTest, HiddenElementsSwitchTheirChildrenOff) {
  auto* element = Object<LayerUIElement>(2);
  // Added after the element was enabled, yet still switched: the children are looked up at each
  // toggle and not stored.
  engine::GameObject* child = ts::MakeRect("Child", element->gameObject())->gameObject();
  LayerLayout* three = Layout(3);
  EXPECT_FALSE(child->activeSelf());
  three->gameObject()->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(LayersTest, CanvasesStopSortingWhileCovered) {
  engine::GameObject* go = ts::MakeRect("Sorted", canvas_.go)->gameObject();
  go->SetActive(false);
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  // Has to come before activation, because LayerCanvas::Awake stores this setting and the last
  // check expects it back.
  canvas->SetOverrideSorting(true);
  auto* layered = go->AddComponent<LayerCanvas>();
  layered->layer = 1;
  go->SetActive(true);
  LayerLayout* two = Layout(2);
  EXPECT_FALSE(canvas->overrideSorting());
  two->gameObject()->SetActive(false);
  EXPECT_TRUE(canvas->overrideSorting());
}

// Emission goes off and on again in both rounds, but only the system that was playing when hidden
// plays afterwards.
TEST_F(LayersTest, AParticleSystemStoppedBeforeHidingStaysStopped) {
  for (bool playing : {true, false}) {
    SCOPED_TRACE(playing);
    engine::GameObject* go = CreateObject("Sparkles");
    go->SetActive(false);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    auto* layered = go->AddComponent<LayerParticle>();
    layered->layer = 1;
    go->SetActive(true);
    // Set after activation, so this is the state that the hiding below reads into wasPlaying.
    if (playing) particles->Play(); else particles->Stop();
    LayerLayout* two = Layout(2);
    EXPECT_FALSE(particles->emissionEnabled());
    two->gameObject()->SetActive(false);
    EXPECT_TRUE(particles->emissionEnabled());
    EXPECT_EQ(particles->isPlaying(), playing);
  }
}

// A toggle that switches off another layer object (its child) while the
// manager walks its set.
TEST_F(LayersTest, ATogglingElementMayDisableOtherLayerObjects) {
  auto* parent = Object<LayerUIElement>(1);
  auto* childObject = Object<LayerUIElement>(5, parent->gameObject());
  auto* after = Object<LayerUIElement>(1);
  // The walk meets parent first, and hiding it disables childObject, which leaves the set.
  // childObject is then skipped, and after must still be reached.
  LayerLayout* two = Layout(2);
  EXPECT_FALSE(parent->visible);
  EXPECT_FALSE(childObject->gameObject()->activeSelf());
  EXPECT_FALSE(after->visible);
  // childObject is not in the set at this point; it rejoins through its own OnEnable when parent
  // switches it back on.
  two->gameObject()->SetActive(false);
  EXPECT_TRUE(parent->visible);
  EXPECT_TRUE(after->visible);
  EXPECT_TRUE(childObject->gameObject()->activeSelf());
}

TEST_F(LayersTest, ABoundListenerReplacesTheBuiltInToggle) {
  auto* receiver = CreateWith<ToggleRecorder>("Receiver");
  auto* element = Object<LayerUIElement>(1);
  engine::GameObject* child = ts::MakeRect("Child", element->gameObject())->gameObject();
  engine::ui::PersistentCall call;
  call.target = engine::Ref<engine::GameObject>(receiver->gameObject());
  call.method = "Heard";
  call.argument = engine::ui::PersistentArgument::Dynamic;
  // With a persistent call bound, ToggleVisibility takes the Invoke branch and does not reach the
  // code that switches children off.
  element->onLayerToggle.AddPersistentCall(call);
  Layout(2);
  EXPECT_FALSE(element->visible);
  EXPECT_TRUE(child->activeSelf());  // the children were left alone
  // Bound after it was enabled: it hears the hiding only.
  EXPECT_EQ(receiver->heard, (std::vector<bool>{false}));
}

// Runs the same rules on a loaded scene. The popup holds the top at 3, which covers the star and
// the badge; switching it off drops the top to 1, which is no longer above the badge's own layer
// 1.
TEST_F(LayersTest, ALayeredSceneHidesWhatThePopupCovers) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("tests/layers"));
  Step();
  engine::GameObject* star = engine::GameObject::Find("Canvas/Page/Decor")->transform()->GetChild(0)->gameObject();
  auto* badge = engine::GameObject::Find("Canvas/Page/Badge")->GetComponent<engine::ui::Canvas>();
  EXPECT_EQ(LayerLayoutManager::Get()->topLayerValue(), 3);
  EXPECT_FALSE(star->activeSelf());
  EXPECT_FALSE(badge->overrideSorting());  // layer 1, taken from its page
  engine::GameObject::Find("Canvas/Popup")->SetActive(false);
  EXPECT_EQ(LayerLayoutManager::Get()->topLayerValue(), 1);
  EXPECT_TRUE(star->activeSelf());
  EXPECT_TRUE(badge->overrideSorting());
}

}  // namespace
