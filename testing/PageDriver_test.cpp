#include "testing/PageDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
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
    field_->textComponent()->SetRaycastTarget(false);
    Step();
  }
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
  EXPECT_EQ(driver_->Find("Shop/Label"), shop_->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(driver_->Find("Canvas/Menu/Play"), play_->gameObject());
  EXPECT_EQ(driver_->Find("enu/Play"), nullptr);  // whole names only
  EXPECT_EQ(driver_->Find("Nowhere"), nullptr);
  EXPECT_EQ(driver_->TextOf("Play"), "Play now");
  EXPECT_EQ(PageDriver::TextsUnder(driver_->Find("Menu")), (std::vector<std::string>{"Play now", "Shop", ""}));
  EXPECT_EQ(PageDriver::PathOf(play_->gameObject()), "Canvas/Menu/Play");
}

TEST_F(PageDriverTest, TapsReachButtonsUnlessCovered) {
  int plays = 0, shops = 0;
  play_->onClick.AddListener([&] { ++plays; });
  shop_->onClick.AddListener([&] { ++shops; });
  EXPECT_TRUE(driver_->Tap("Play"));
  EXPECT_EQ(plays, 1);

  // A popup over the shop button takes the tap.
  MakeWith<Image>("Popup", canvas_.go, 350, 50, 300, 200);
  EXPECT_FALSE(driver_->Tap("Shop"));
  EXPECT_EQ(shops, 0);
  EXPECT_NE(driver_->lastError().find("Popup"), std::string::npos);
  EXPECT_FALSE(driver_->Tap("Missing"));
}

TEST_F(PageDriverTest, TypesIntoFields) {
  std::string ended;
  field_->onEndEdit.AddListener([&](std::string s) { ended = s; });
  ASSERT_TRUE(driver_->Type("Field", "Ronaldo"));
  EXPECT_EQ(field_->text(), "Ronaldo");
  EXPECT_EQ(ended, "Ronaldo");
  EXPECT_EQ(driver_->TextOf("Field"), "Ronaldo");

  TouchScreenKeyboard::SetSupported(true);
  ASSERT_TRUE(driver_->Type("Field", " 7"));
  EXPECT_EQ(ended, "Ronaldo 7");
}

TEST_F(PageDriverTest, ListsWhatIsVisibleAndInteractable) {
  auto paths = driver_->Interactable();
  EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/Menu/Play", "Canvas/Menu/Shop", "Canvas/Menu/Field"}));

  shop_->SetInteractable(false);
  driver_->Find("Menu")->AddComponent<CanvasGroup>();
  auto* hiddenGroup = field_->gameObject()->AddComponent<CanvasGroup>();
  hiddenGroup->SetAlpha(0.0f);
  hiddenGroup->SetBlocksRaycasts(false);
  EXPECT_EQ(driver_->Interactable(), (std::vector<std::string>{"Canvas/Menu/Play"}));

  const auto visible = driver_->Visible();
  auto find = [&](const std::string& path) {
    return std::find_if(visible.begin(), visible.end(), [&](const auto& e) { return e.path == path; });
  };
  ASSERT_NE(find("Canvas/Menu/Play/Label"), visible.end());
  EXPECT_EQ(find("Canvas/Menu/Play/Label")->text, "Play now");
  EXPECT_TRUE(find("Canvas/Menu/Play")->interactable);
  EXPECT_FALSE(find("Canvas/Menu/Shop")->interactable);
  EXPECT_EQ(find("Canvas/Menu/Field"), visible.end());  // faded out
}

TEST_F(PageDriverTest, DragsScrollContent) {
  RectTransform* view = MakeBox("List", canvas_.go, 500, 300, 200, 200);
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = MakeRect("Content", view->gameObject(), RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->horizontal = false;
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
  ASSERT_NE(canvas_.rect->position(), (Vector3{400, 300, 0}));  // no longer screen pixels

  int plays = 0;
  play_->onClick.AddListener([&] { ++plays; });
  const Vector2 centre = PageDriver::CentreOf(play_->gameObject());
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
