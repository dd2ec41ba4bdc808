/*
 * Drives a small menu page through PageDriver and checks both what the driver reports and what the
 * page's own components hold afterwards. The fixture builds the page anew for each test: an 800 by
 * 600 canvas, a Menu filling it, two labelled buttons and an input field. Tests add objects to
 * that page, usually call Step to run a frame, then reach the objects by name or path. Failed
 * calls are checked by their false result and in several tests by the wording of lastError, so a
 * change to those messages must be carried over here.
 */
#include "testing/PageDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RecyclingView.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/Time.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

class PageDriverTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(800, 600, false);
    driver_ = std::make_unique<PageDriver>(harness());
    GameObject* menu = MakeBox("Menu", canvas_.go, 0, 0, 800, 600)->gameObject();
    play_ = AddButton(menu, "Play", 100, 100, "Play now");
    shop_ = AddButton(menu, "Shop", 400, 100, "Shop");
    MakeWith<Image>("Field", menu, 100, 300, 200, 40);
    field_ = GameObject::Find("Menu/Field")->AddComponent<InputField>();
    field_->SetTextComponent(MakeWith<Text>("Value", field_->gameObject(), 0, 0, 200, 40));
    // The value text covers the whole field, so it is kept out of raycasts and the field's own
    // image receives the press.
    field_->textComponent()->SetRaycastTarget(false);
    Step();
  }
  // The label child fills its 200 by 80 button. Play at (100, 100) therefore has its centre at
  // (100 + 200/2, 100 + 80/2) = (200, 140), which the camera test relies on.
  Button* AddButton(GameObject* parent, const std::string& name, float x, float y, const std::string& label) {
    auto* img = MakeWith<Image>(name, parent, x, y, 200, 80);
    auto* button = img->gameObject()->AddComponent<Button>();
    auto* text = MakeWith<Text>("Label", img->gameObject(), 0, 0, 200, 80);
    text->SetText(label);
    return button;
  }
  TestCanvas canvas_;
  std::unique_ptr<PageDriver> driver_;
  Button* play_ = nullptr;
  Button* shop_ = nullptr;
  InputField* field_ = nullptr;
};

TEST_F(PageDriverTest, FindsByNameOrPathAndReadsTexts) {
  EXPECT_EQ(driver_->Find("Play"), play_->gameObject());
  // Both buttons have a child named Label; the parent's name in the path picks the right one.
  EXPECT_EQ(driver_->Find("Shop/Label"), shop_->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(driver_->Find("Canvas/Menu/Play"), play_->gameObject());
  EXPECT_EQ(driver_->Find("enu/Play"), nullptr);  // whole names only
  EXPECT_EQ(driver_->Find("Nowhere"), nullptr);
  EXPECT_EQ(driver_->TextOf("Play"), "Play now");
  // Texts come in hierarchy order, and the field's still empty value is listed as an empty string
  // rather than left out.
  EXPECT_EQ(PageDriver::TextsUnder(driver_->Find("Menu")), (std::vector<std::string>{"Play now", "Shop", ""}));
  EXPECT_EQ(PageDriver::PathOf(play_->gameObject()), "Canvas/Menu/Play");
}

// What a player would not see is not found, whatever the reason.
TEST_F(PageDriverTest, FindsOnlyWhatIsShown) {
  // One way of hiding an object: `why` labels a failure, `hidden` is the name looked up, and
  // `hide` is run on the object found.
  struct Case {
    const char* why;
    const char* hidden;
    std::function<void(GameObject* hidden)> hide;
  };
  const Case cases[] = {
      {"inactive", "Play", [](GameObject* go) { go->SetActive(false); }},
      {"a disabled canvas", "Play", [](GameObject* go) { go->AddComponent<Canvas>()->SetEnabled(false); }},
      {"faded out", "Play", [](GameObject* go) { go->AddComponent<CanvasGroup>()->SetAlpha(0); }},
      {"off the screen", "Play", [](GameObject* go) { RectTransform::Of(go)->SetAnchoredPosition({2000, 100}); }},
      {"masked away", "Field",
       [](GameObject* go) {
         GameObject* menu = go->transform()->parent()->gameObject();
         // Cutting the menu to a height of 250 leaves the buttons, which end at 180, inside the
         // mask, so Shop can still be found below.
         RectTransform::Of(menu)->SetSizeDelta({800, 250});  // the field sits at y 300
         menu->AddComponent<RectMask2D>();
       }},
  };
  // The test framework has already run SetUp once, so each round tears down before it sets up; the
  // last page is left for the framework's own TearDown.
  for (const auto& c : cases) {
    // A fresh page each time.
    TearDown();
    SetUp();
    // Found before it is hidden, so that a null afterwards can only come from what `hide` did.
    GameObject* go = driver_->Find(c.hidden);
    ASSERT_NE(go, nullptr) << c.why;
    c.hide(go);
    Step();
    EXPECT_EQ(driver_->Find(c.hidden), nullptr) << c.why;
    EXPECT_FALSE(driver_->Tap(c.hidden)) << c.why;
    EXPECT_EQ(driver_->TextOf(c.hidden), "") << c.why;
    // The rest of the page must stay visible: a driver that found nothing at all would pass the
    // checks above.
    EXPECT_NE(driver_->Find("Shop/Label"), nullptr) << c.why;
  }
}

TEST_F(PageDriverTest, APageScopesWhatIsFound) {
  GameObject* other = MakeBox("Other", canvas_.go, 0, 0, 50, 50)->gameObject();
  MakeWith<Image>("Play", other, 0, 0, 50, 50);
  Step();
  ASSERT_TRUE(driver_->SetPage("Other"));
  // Two shown objects are now named Play, and the page decides between them.
  EXPECT_EQ(driver_->Find("Play")->transform()->parent()->gameObject(), other);
  EXPECT_EQ(driver_->Find("Shop"), nullptr);
  EXPECT_FALSE(driver_->SetPage("Nowhere"));
  EXPECT_EQ(driver_->Find("Shop"), nullptr);  // the scope stayed
  driver_->ClearPage();
  // Without a page both are candidates again, and the one under Menu, made first, is expected.
  EXPECT_EQ(driver_->Find("Play"), play_->gameObject());
}

TEST_F(PageDriverTest, TapsReachButtonsUnlessCovered) {
  int plays = 0, shops = 0;
  play_->onClick.AddListener([&] { ++plays; });
  shop_->onClick.AddListener([&] { ++shops; });
  EXPECT_TRUE(driver_->Tap("Play"));
  EXPECT_EQ(plays, 1);

  // A popup over the shop button: the tap is refused and presses nothing.
  auto* popup = MakeWith<Image>("Popup", canvas_.go, 350, 50, 300, 200)->gameObject()->AddComponent<Button>();
  int popups = 0;
  popup->onClick.AddListener([&] { ++popups; });
  // Taken before the refused tap: an unchanged count shows that the driver gave up before running
  // a frame, not that a press was sent and missed.
  const int frame = Time::frameCount();
  EXPECT_FALSE(driver_->Tap("Shop"));
  EXPECT_EQ(shops, 0);
  EXPECT_EQ(popups, 0);
  EXPECT_EQ(Time::frameCount(), frame);
  EXPECT_NE(driver_->lastError().find("covered by 'Canvas/Popup'"), std::string::npos);
  // The message shows what is on screen.
  EXPECT_NE(driver_->lastError().find("shown:\nCanvas\n  Menu\n    Play [tap]\n      Label \"Play now\""),
            std::string::npos)
      << driver_->lastError();
  EXPECT_FALSE(driver_->Tap("Missing"));
  EXPECT_NE(driver_->lastError().find("no shown object 'Missing'"), std::string::npos);
}

// Reads the back key in Update, as pages do.
class BackCounter : public Behaviour {
 public:
  int presses = 0;
  // Adds one for each frame in which the key is reported as going down, so a single press seen in
  // two frames would count 2 and fail the test.
  void Update() override { presses += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
};

TEST_F(PageDriverTest, PressesBackAndWaitsForWhatComes) {
  auto* back = CreateWith<BackCounter>("Back");
  Step();
  driver_->PressBack();
  EXPECT_EQ(back->presses, 1);

  GameObject* later = MakeWith<Image>("Later", canvas_.go, 0, 0, 40, 40)->gameObject();
  later->SetActive(false);
  EXPECT_FALSE(driver_->StepUntilShown("Later", 5));
  EXPECT_NE(driver_->lastError().find("'Later' not shown after 5 frames"), std::string::npos);
  // Read before the object is activated, so a frame stepped by the wait would show as a
  // difference.
  const int start = Time::frameCount();
  later->SetActive(true);
  EXPECT_TRUE(driver_->StepUntilShown("Later", 5));
  EXPECT_EQ(Time::frameCount(), start);  // already shown: no frame stepped
}

struct Row : ViewsHolder {
  // Null until CollectViews has run; NumberList writes through it without a check, so the views
  // must be collected before a row is updated.
  Text* label = nullptr;
  void CollectViews() override { label = root()->gameObject()->GetComponentInChildren<Text>(); }
};
class NumberList : public RecyclingListView {
 public:
  std::unique_ptr<ViewsHolder> CreateViewsHolder(int32_t index) override {
    auto h = std::make_unique<Row>();
    h->Init(*itemTemplate->gameObject(), content(), index);
    return h;
  }
  void UpdateViewsHolder(ViewsHolder& h) override {
    // The cast holds because CreateViewsHolder makes nothing but Rows. The text is derived from
    // itemIndex on each update, so a row reused for another item drops its old number.
    static_cast<Row&>(h).label->SetText("Item " + std::to_string(h.itemIndex));
  }
};

TEST_F(PageDriverTest, ScrollsARecyclingListToAnItem) {
  // The view is 200 high and a row 50, so about four rows fit and item 40 starts far outside it.
  RectTransform* view = MakeBox("Ranking", canvas_.go, 500, 300, 200, 200);
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = MakeRect("Content", view->gameObject(), RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  RectTransform* item = MakeRect("Item", canvas_.go, RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50}});
  item->gameObject()->AddComponent<Image>();
  MakeRect("Label", item->gameObject(), RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->gameObject()->AddComponent<Text>();
  // The template lies on the canvas outside the list, so it is switched off to keep it from being
  // shown as a row of its own.
  item->gameObject()->SetActive(false);
  view->gameObject()->AddComponent<ScrollRect>()->SetContent(content);
  auto* list = view->gameObject()->AddComponent<NumberList>();
  // Set before ResetItems asks for rows, since CreateViewsHolder dereferences it.
  list->itemTemplate = item;
  Step();
  list->ResetItems(100);
  Step();
  ASSERT_TRUE(driver_->SetPage("Ranking"));
  EXPECT_EQ(driver_->Find("Item 40"), nullptr);
  ASSERT_TRUE(driver_->ScrollToItem("Ranking", 40));
  bool seen = false;
  // Looked for by label text, because a recycled row's object does not belong to one item.
  for (const auto& e : driver_->Visible()) seen = seen || e.text == "Item 40";
  EXPECT_TRUE(seen);
  // A hundred items have indices 0 to 99, so 100 is the first one out of range.
  EXPECT_FALSE(driver_->ScrollToItem("Ranking", 100));
  EXPECT_NE(driver_->lastError().find("has no item 100 (100 items)"), std::string::npos);
}

TEST_F(PageDriverTest, SnapshotsWhatIsShown) {
  const std::string file = persistentPath() + "/page.png";
  ASSERT_TRUE(driver_->Snapshot(file));
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The starting size does not matter: loading the image replaces it with the size of the
  // snapshot, checked below.
  Texture2D picture(1, 1);
  ASSERT_TRUE(picture.LoadImage(bytes));
  EXPECT_EQ(picture.width(), 800);
  EXPECT_EQ(picture.height(), 600);
  // The play button's white image, at its centre.
  EXPECT_EQ(picture.GetPixel(150, 140), Color::white());
  // The folder does not exist, and Snapshot is expected to fail rather than create it.
  EXPECT_FALSE(driver_->Snapshot(persistentPath() + "/missing/folder/page.png"));
}

TEST_F(PageDriverTest, TypesIntoFields) {
  std::string ended;
  // Receives the full text when an edit ends, so a match shows that Type also finished the edit
  // and did not merely fill the field.
  field_->onEndEdit.AddListener([&](std::string s) { ended = s; });
  ASSERT_TRUE(driver_->Type("Field", "Ronaldo"));
  EXPECT_EQ(field_->text(), "Ronaldo");
  EXPECT_EQ(ended, "Ronaldo");
  EXPECT_EQ(driver_->TextOf("Field"), "Ronaldo");

  // The same call again with a touch keyboard available; the second text is added to the first
  // instead of replacing it.
  TouchScreenKeyboard::SetSupported(true);
  ASSERT_TRUE(driver_->Type("Field", " 7"));
  EXPECT_EQ(ended, "Ronaldo 7");
}

TEST_F(PageDriverTest, ListsWhatIsVisibleAndInteractable) {
  auto paths = driver_->Interactable();
  EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/Menu/Play", "Canvas/Menu/Shop", "Canvas/Menu/Field"}));

  shop_->SetInteractable(false);
  // A group left at its defaults must not take Play out of the list.
  driver_->Find("Menu")->AddComponent<CanvasGroup>();
  auto* hiddenGroup = field_->gameObject()->AddComponent<CanvasGroup>();
  hiddenGroup->SetAlpha(0.0f);
  hiddenGroup->SetBlocksRaycasts(false);
  // No Step comes between the changes and this call, so the list must reflect the current state
  // and not that of the last frame.
  EXPECT_EQ(driver_->Interactable(), (std::vector<std::string>{"Canvas/Menu/Play"}));

  const auto visible = driver_->Visible();
  auto find = [&](const std::string& path) {
    // Gives end() for a path that is not listed, so a result is to be tested before it is
    // dereferenced.
    return std::find_if(visible.begin(), visible.end(), [&](const auto& e) { return e.path == path; });
  };
  ASSERT_NE(find("Canvas/Menu/Play/Label"), visible.end());
  EXPECT_EQ(find("Canvas/Menu/Play/Label")->text, "Play now");
  EXPECT_TRUE(find("Canvas/Menu/Play")->interactable);
  // Shop is still visible though it can't be used: Visible keeps such an entry and marks it, while
  // Interactable leaves it out.
  EXPECT_FALSE(find("Canvas/Menu/Shop")->interactable);
  EXPECT_EQ(find("Canvas/Menu/Field"), visible.end());  // faded out
}

TEST_F(PageDriverTest, DragsScrollContent) {
  RectTransform* view = MakeBox("List", canvas_.go, 500, 300, 200, 200);
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<RectMask2D>();
  // Content 1000 high in a view of 200 leaves 800 to scroll, so a drag of 100 does not run into
  // the end.
  RectTransform* content = MakeRect("Content", view->gameObject(), RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->horizontal = false;
  // With inertia the content could coast on after the release, and its final position would not
  // follow from the drag alone.
  scroll->inertia = false;
  Step();
  ASSERT_TRUE(driver_->DragObject("List", Vector2{0, 100}, 10));
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 90.0f);  // less the drag threshold
}

TEST_F(PageDriverTest, TapsThroughTheCameraOfACameraCanvas) {
  auto* camera = CreateWith<Camera>("UICamera");
  camera->transform()->SetPosition(Vector3{0, 0, -500});
  canvas_.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas_.canvas->SetWorldCamera(camera);
  Step();
  // If the canvas still lay on screen pixels, the checks below would pass without any conversion
  // through the camera.
  ASSERT_NE(canvas_.rect->position(), (Vector3{400, 300, 0}));  // no longer screen pixels

  int plays = 0;
  play_->onClick.AddListener([&] { ++plays; });
  const Vector2 centre = PageDriver::CentreOf(play_->gameObject());
  // The same pixel centre as on the plain canvas, with a small tolerance for rounding in the
  // projection.
  EXPECT_NEAR(centre.x, 200.0f, 0.01f);
  EXPECT_NEAR(centre.y, 140.0f, 0.01f);
  EXPECT_TRUE(driver_->Tap("Play"));
  EXPECT_EQ(plays, 1);
  const auto visible = driver_->Visible();
  auto play = std::find_if(visible.begin(), visible.end(), [](const auto& e) { return e.path == "Canvas/Menu/Play"; });
  ASSERT_NE(play, visible.end());
  EXPECT_NEAR(play->screenRect.width, 200.0f, 0.01f);
  EXPECT_TRUE(play->interactable);
}

}  // namespace
