/*
 * Feeds injected touches and mouse input to an EventSystem and checks what comes out. The raycast
 * tests query RaycastAll directly and compare the names of the hits, front first. The others
 * inject an input, run a frame with Step and then compare the events written to g_log by Recorder
 * components, or clicks counted on a Button. Expected logs are compared in full where the order of
 * the events is part of the contract.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

// Shared by all recorders, so one list shows the order of events across objects. SetUp empties it
// for each test.
std::vector<std::string> g_log;

// Writes every pointer event it gets as "<object>:<event>".
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { Log("enter"); }
  void OnPointerExit(PointerEventData&) override { Log("exit"); }
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
  void OnBeginDrag(PointerEventData&) override { Log("begin-drag"); }
  void OnDrag(PointerEventData&) override { Log("drag"); }
  void OnEndDrag(PointerEventData&) override { Log("end-drag"); }

 private:
  // A press on an object named Button adds "Button:down".
  void Log(const char* what) { g_log.push_back(gameObject()->name() + ":" + what); }
};

class EventSystemTest : public EngineFixture {
 protected:
  // The base SetUp goes first, since MakeCanvas creates engine objects.
  void SetUp() override {
    EngineFixture::SetUp();
    g_log.clear();
    canvas_ = MakeCanvas(800, 600);
  }
  // x and y place the box's lower corner relative to its parent's: a box at 50 inside a parent at
  // 0 covers 50 and up. A null parent means the test canvas.
  Image* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    return MakeWith<Image>(name, parent ? parent : canvas_.go, x, y, w, h);
  }
  // Needs no Step, because the raycast is static and reads the scene as it stands.
  std::vector<std::string> HitNames(Vector2 p, const GameObject* exclude = nullptr) {
    std::vector<std::string> names;
    for (const auto& r : EventSystem::RaycastAll(p, exclude)) names.push_back(r.gameObject->name());
    return names;
  }
  // Always finger 0. The Step lets the EventSystem see the Began phase before the next injection
  // changes it.
  void Press(Vector2 p) {
    Input::InjectTouchBegin(0, p);
    Step();
  }
  void Move(Vector2 p) {
    Input::InjectTouchMove(0, p);
    Step();
  }
  void Release(Vector2 p) {
    Input::InjectTouchEnd(0, p);
    Step();
  }
  TestCanvas canvas_;
};

TEST_F(EventSystemTest, RaycastOrdersBySortingOrderThenDrawOrder) {
  Image* back = Box("Back", nullptr, 0, 0, 400, 400);
  Image* front = Box("Front", nullptr, 100, 100, 100, 100);
  // The point (150, 150) lies in all three boxes, so only the order decides the results below.
  Box("Child", back->gameObject(), 50, 50, 200, 200);
  EXPECT_EQ(HitNames({150, 150}), (std::vector<std::string>{"Front", "Child", "Back"}));

  // Sibling order is draw order.
  front->transform()->SetAsFirstSibling();
  // Back is now drawn after Front, and its child goes with it.
  EXPECT_EQ(HitNames({150, 150}), (std::vector<std::string>{"Child", "Back", "Front"}));

  // A second canvas with a higher order sits above the first.
  TestCanvas popup = MakeCanvas(800, 600);
  popup.canvas->SetSortingOrder(5);
  Box("Popup", popup.go, 0, 0, 800, 600);
  // The order of 5 puts the whole popup canvas ahead, whatever the depths inside the other canvas
  // are.
  EXPECT_EQ(HitNames({150, 150}).front(), "Popup");
  popup.canvas->SetSortingOrder(-5);
  EXPECT_EQ(HitNames({150, 150}).back(), "Popup");

  // A nested canvas with its own order leaves the draw order of its parent.
  popup.canvas->SetSortingOrder(5);
  // Covers 60 to 70, clear of Front, which starts at 100.
  Image* lifted = Box("Lifted", back->gameObject(), 60, 60, 10, 10);
  auto* nested = lifted->gameObject()->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(10);
  // Its own batch sorts with 10, ahead of the popup's 5, although its parent canvas is behind the
  // popup.
  EXPECT_EQ(HitNames({65, 65}).front(), "Lifted");
  nested->SetOverrideSorting(false);
  // Without the override it falls back into the batch of its root canvas, behind the popup.
  EXPECT_EQ(HitNames({65, 65}).front(), "Popup");
  Object::DestroyImmediate(lifted->gameObject());
  popup.canvas->SetSortingOrder(-5);

  // Excluding an object skips it and its children.
  EXPECT_EQ(HitNames({150, 150}, back->gameObject()), (std::vector<std::string>{"Front", "Popup"}));
}

TEST_F(EventSystemTest, RaycastHonoursTargetsMasksAndGroups) {
  Image* panel = Box("Panel", nullptr, 0, 0, 200, 200);
  Image* inside = Box("Inside", panel->gameObject(), 150, 150, 100, 100);  // sticks out of the panel
  Image* plain = Box("Plain", nullptr, 300, 0, 100, 100);

  // The point is beyond the panel's edge at 200 but within the child, which covers 150 to 250.
  // Without a mask a child can be hit outside its parent.
  EXPECT_EQ(HitNames({225, 225}), (std::vector<std::string>{"Inside"}));
  panel->gameObject()->AddComponent<Mask>();
  EXPECT_TRUE(HitNames({225, 225}).empty());  // clipped away outside the mask
  // Inside the mask both are hit, so the mask does not take its own graphic out.
  EXPECT_EQ(HitNames({175, 175}), (std::vector<std::string>{"Inside", "Panel"}));

  inside->SetRaycastTarget(false);
  // Only the child is left out; the panel behind it still gets the ray.
  EXPECT_EQ(HitNames({175, 175}), (std::vector<std::string>{"Panel"}));

  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_TRUE(HitNames({175, 175}).empty());
  // A child group that ignores its parents can take raycasts again.
  inside->SetRaycastTarget(true);
  auto* own = inside->gameObject()->AddComponent<CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  // The panel's own graphic stays unreachable, as only the child's group breaks away.
  EXPECT_EQ(HitNames({175, 175}), (std::vector<std::string>{"Inside"}));

  plain->gameObject()->AddComponent<RectMask2D>();
  // The rect mask sits on the same object as the graphic, and the point is inside it.
  EXPECT_EQ(HitNames({350, 50}), (std::vector<std::string>{"Plain"}));
  plain->SetEnabled(false);
  EXPECT_TRUE(HitNames({350, 50}).empty());
}

TEST_F(EventSystemTest, TapDeliversDownUpClickToTheHandlerAboveTheHit) {
  Image* button = Box("Button", nullptr, 100, 100, 200, 100);
  button->gameObject()->AddComponent<Recorder>();
  Box("Label", button->gameObject(), 0, 0, 200, 100);  // the hit lands on the label

  Press({150, 150});
  Release({150, 150});
  // The label has no handler, so every event climbs to the button. The exit at the end comes from
  // the lifted finger, which hovers nothing.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereGivesNoClick) {
  Image* a = Box("A", nullptr, 0, 0, 100, 100);
  a->gameObject()->AddComponent<Recorder>();
  Image* b = Box("B", nullptr, 200, 0, 100, 100);
  b->gameObject()->AddComponent<Recorder>();
  Press({50, 50});
  // One jump of 200 px leaves A and passes the drag threshold in the same frame. Hover is handled
  // before dragging, hence the exit and enter ahead of the begin-drag in the log.
  Move({250, 50});
  Release({250, 50});
  // The drag stays with A, hovering moves to B; nobody gets a click.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:begin-drag", "A:drag", "A:up",
                                             "A:end-drag", "B:exit"}));
}

TEST_F(EventSystemTest, DragStartsOnlyPastTheThreshold) {
  Image* area = Box("Area", nullptr, 0, 0, 400, 400);
  area->gameObject()->AddComponent<Recorder>();
  // Set explicitly so the distances below don't depend on the default.
  canvas_.events->SetPixelDragThreshold(10);
  Press({100, 100});
  Move({106, 106});  // 8.5 px away
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Area:begin-drag"), 0);
  Move({108, 107});  // 10.6 px away
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Area:begin-drag"), 1);
  // Sends the second drag event; the first came in the frame that crossed the threshold. The
  // release adds none, because the drag step is skipped for a lifted finger.
  Move({150, 100});
  Release({150, 100});
  // The drag handler also pressed, so it keeps the press and the click.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Area:enter", "Area:down", "Area:begin-drag", "Area:drag", "Area:drag",
                                             "Area:up", "Area:click", "Area:end-drag", "Area:exit"}));
}

TEST_F(EventSystemTest, DraggingAParentTakesTheClickAwayFromAButton) {
  Image* area = Box("Area", nullptr, 0, 0, 400, 400);
  area->gameObject()->AddComponent<Recorder>();
  Image* buttonImage = Box("Button", area->gameObject(), 100, 100, 100, 100);
  auto* button = buttonImage->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  // A plain tap first, to show that the button inside the area does get clicks.
  Press({150, 150});
  Release({150, 150});
  EXPECT_EQ(clicks, 1);

  g_log.clear();
  Press({150, 150});
  // The 30 px pass the threshold, yet y = 180 is still on the button, which ends at 200. So the
  // click is lost to the area's drag and not to leaving the button.
  Move({150, 180});
  Release({150, 180});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Area:begin-drag"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Area:end-drag"), 1);
  // The area gets no click either: the drag cleared pointerPress before the release.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Area:click"), 0);
}

TEST_F(EventSystemTest, ButtonUnderABlockingGroupOrCoverIsNotReached) {
  Image* panelImage = Box("Panel", nullptr, 0, 0, 400, 400);
  Image* buttonImage = Box("Button", panelImage->gameObject(), 100, 100, 100, 100);
  auto* button = buttonImage->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto tap = [&] {
    Press({150, 150});
    Release({150, 150});
  };

  // A blocking layer drawn over the button takes the tap.
  Image* cover = Box("Cover", nullptr, 0, 0, 800, 600);
  // A new group blocks raycasts by default, which the first tap relies on.
  auto* coverGroup = cover->gameObject()->AddComponent<CanvasGroup>();
  tap();
  EXPECT_EQ(clicks, 0);

  // Once it lets raycasts through, the button gets it.
  coverGroup->SetBlocksRaycasts(false);
  tap();
  EXPECT_EQ(clicks, 1);

  // A group above the button that is not interactable: hit, but no click.
  auto* panelGroup = panelImage->gameObject()->AddComponent<CanvasGroup>();
  panelGroup->SetInteractable(false);
  tap();
  EXPECT_EQ(clicks, 1);
  // The button's own flag is still on here; the group above it is what turns it off.
  EXPECT_FALSE(button->IsInteractable());
  panelGroup->SetInteractable(true);
  // The reverse case: the group allows interaction again and the button itself refuses.
  button->SetInteractable(false);
  tap();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressSelectsAndPressingEmptySpaceDeselects) {
  Image* img = Box("Button", nullptr, 0, 0, 100, 100);
  auto* button = img->gameObject()->AddComponent<Button>();
  Press({50, 50});
  Release({50, 50});
  EXPECT_EQ(canvas_.events->currentSelectedGameObject(), button->gameObject());
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
  // No graphic lies at this point, so no select handler is found and the selection is cleared.
  Press({500, 500});
  Release({500, 500});
  EXPECT_EQ(canvas_.events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, MouseWorksWhenItActsOnItsOwn) {
  Image* img = Box("Button", nullptr, 0, 0, 100, 100);
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Moving the mouse is enough to hover; no button has been pressed yet.
  Input::InjectMousePosition({50, 50});
  Step();
  EXPECT_TRUE(button->isPointerInside());
  Input::InjectMouseButtonDown(0);
  Step();
  Input::InjectMouseButtonUp(0);
  Step();
  EXPECT_EQ(clicks, 1);

  // A touch drives the simulated mouse too, but it clicks only once.
  Press({50, 50});
  Release({50, 50});
  // An extra frame without touches, in which the mouse branch runs again and must not repeat the
  // tap.
  Step();
  // One click from the mouse and one from the touch.
  EXPECT_EQ(clicks, 2);
}

// Without a mouse nothing is hovered: a graphic under the mouse's resting
// place hears nothing until the mouse itself moves, and touches work as ever.
TEST_F(EventSystemTest, NoMouseHoversNothingUntilTheMouseSendsSomething) {
  Box("Corner", nullptr, 0, 0, 100, 100)->gameObject()->AddComponent<Recorder>();
  Box("Far", nullptr, 600, 400, 100, 100)->gameObject()->AddComponent<Recorder>();
  Step();
  Step();
  EXPECT_TRUE(g_log.empty());
  // Null rather than an empty record: the mouse's record is only created once the mouse branch has
  // run.
  EXPECT_EQ(canvas_.events->pointer(-1), nullptr);

  Press({650, 450});
  Release({650, 450});
  EXPECT_EQ(g_log, (std::vector<std::string>{"Far:enter", "Far:down", "Far:up", "Far:click", "Far:exit"}));
  Step();
  // The touch must not have left a mouse pointer behind in the frame after it.
  EXPECT_EQ(canvas_.events->pointer(-1), nullptr);

  g_log.clear();
  Input::InjectMousePosition({10, 10});
  Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Corner:enter"}));
  EXPECT_TRUE(canvas_.events->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, DestroyedTargetsBetweenFramesAreSafe) {
  Image* img = Box("Button", nullptr, 0, 0, 100, 100);
  img->gameObject()->AddComponent<Recorder>();
  Press({50, 50});
  // Destroyed between press and release, while the pointer still refers to it as hovered and
  // pressed.
  Object::Destroy(img->gameObject());
  Step();
  Release({50, 50});
  // Neither up nor exit is logged, since the pointer's references read as null by then and the
  // release has no one to notify.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Button:enter", "Button:down"}));
}

}  // namespace
