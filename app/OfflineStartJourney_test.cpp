// Pictures of an offline start, through the app's own start-up and its
// snapshot taker: with the game server refusing, the client ends on the login
// page under the network-error panel, and both pictures show the panel as the
// player sees it once it has come in (title, retry, practise offline).

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/PageSnapshots.h"
#include "engine/render/Texture.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace {

namespace fs = std::filesystem;
using freekick::app::PageSnapshots;
using freekick::testing::ClientFixture;
using freekick::testing::ClosedPort;

std::unique_ptr<engine::Texture2D> LoadPicture(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto picture = std::make_unique<engine::Texture2D>(1, 1);
  return picture->LoadImage(bytes) ? std::move(picture) : nullptr;
}

// The colours inside a screen rectangle of the picture (screen and texture rows both run bottom-up).
std::set<uint32_t> ColoursIn(const engine::Texture2D& picture, const engine::Rect& rect) {
  std::set<uint32_t> colours;
  const auto pixels = picture.GetPixels32();
  const int32_t x0 = std::max(0, static_cast<int32_t>(rect.x)), y0 = std::max(0, static_cast<int32_t>(rect.y));
  const int32_t x1 = std::min(picture.width(), static_cast<int32_t>(rect.x + rect.width));
  const int32_t y1 = std::min(picture.height(), static_cast<int32_t>(rect.y + rect.height));
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      const engine::Color32 c = pixels[static_cast<size_t>(y) * picture.width() + x];
      colours.insert(uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 | c.a);
    }
  }
  return colours;
}

class OfflineStartJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    folder_ = fs::path(persistentPath()).parent_path() / (fs::path(persistentPath()).filename().string() + "-pictures");
    fs::create_directories(folder_);
  }
  void TearDown() override {
    ClientFixture::TearDown();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  fs::path folder_;
};

TEST_F(OfflineStartJourneyTest, TheNetworkErrorAndTheLoginPageArePicturedOnceThePanelHasComeIn) {
  ClosedPort down;
  UseGameServerPort(down.Port());
  ASSERT_TRUE(StartClient());
  PageSnapshots snapshots(folder_);
  const fs::path panelPicture = snapshots.FileOf("NetworkErrorPanel");
  const fs::path loginPicture = snapshots.FileOf("LoginPage");
  for (int32_t frame = 0; frame < 6000 && !(fs::exists(panelPicture) && fs::exists(loginPicture)); ++frame) {
    Step(kFrame);
    snapshots.AfterFrame();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  ASSERT_TRUE(fs::exists(panelPicture));
  ASSERT_TRUE(fs::exists(loginPicture));
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  EXPECT_TRUE(UIRoot::IsNetworkErrorShown());

  const auto panel = LoadPicture(panelPicture);
  const auto login = LoadPicture(loginPicture);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(login, nullptr);
  // Each of the panel's parts is drawn in its picture: more than the one colour beneath it.
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("NetworkErrorPanel")) << driver.lastError();
  for (const char* part : {"Content/Title", "Content/RetryButton", "Content/PracticeOfflineButton"}) {
    SCOPED_TRACE(part);
    engine::GameObject* go = driver.Find(part);
    ASSERT_NE(go, nullptr) << driver.lastError();
    engine::Rect rect;
    for (const PageDriver::Element& element : driver.Visible()) {
      if (element.path == PageDriver::PathOf(go)) rect = element.screenRect;
    }
    ASSERT_GT(rect.width * rect.height, 0.0f);
    EXPECT_GT(ColoursIn(*panel, rect).size(), 1u);
    EXPECT_GT(ColoursIn(*login, rect).size(), 1u);
  }
  const engine::Rect screen{0, 0, static_cast<float>(login->width()), static_cast<float>(login->height())};
  EXPECT_GT(ColoursIn(*login, screen).size(), 1u) << "the login page's picture is one colour";
}

}  // namespace
