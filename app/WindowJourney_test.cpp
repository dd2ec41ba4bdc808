// The client in a desktop window, through SDL's offscreen driver: the
// person's mouse and keys are pushed into SDL's queue as a window system
// would, and each frame the window shows what the screen holds.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/ClientWindow.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScreenCapture.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/striker/InputUtils.h"
#include "minigames/TargetBase.h"
#include "minigames/TargetsManager.h"
#include "match_ui/tutorial/ShootingRaceTutorial.h"
#include "platform/DesktopWindow.h"
#include "platform/NativeAlert.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/CameraManager.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/SdlEvents.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::app::ClientWindow;

class WindowJourneyTest : public freekick::testing::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  void TearDown() override {
    window_.reset();
    ClientFixture::TearDown();
  }

  // A new guest at the shooting lesson, its loading over.
  void NewGuestAtTheLesson() {
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    session.mutable_session_state_data()->mutable_tutorial_data()->set_index(0);
    session.mutable_session_state_data()->set_user_id("u-window-guest");
    session.mutable_session_state_data()->set_authentication_token("window-guest-token");
    peer_->SetSessionState(session);
    peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 1));
    });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return !ShootingRaceTutorial::loading && !UIRoot::WaitConnectionPanelIsEnabled(); }));
    RunSeconds(0.6);
  }

  // The window the size of the screen, so its pixels are the screen's.
  void OpenWindow() {
    std::string error;
    window_ = ClientWindow::Open(engine::Screen::width(), engine::Screen::height(), &error);
    ASSERT_NE(window_, nullptr) << error;
  }

  // One frame of the app's loop with the window.
  void WindowFrame() {
    window_->BeforeFrame();
    Step(kFrame);
    window_->AfterFrame();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  void WindowFrames(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) WindowFrame();
  }

  // A screen point (from the bottom left) as the window's mouse position (from the top left).
  static void Mouse(Uint32 type, engine::Vector2 at) {
    freekick::testing::PushMouse(type, static_cast<int32_t>(at.x), engine::Screen::height() - static_cast<int32_t>(at.y));
  }

  void ClickAt(engine::Vector2 at) {
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    WindowFrame();
    Mouse(SDL_MOUSEBUTTONUP, at);
    WindowFrame();
  }

  // The mouse pressed just below the ball and dragged towards `aim` for a unit of swipe.
  void DragFromTheBall(engine::Vector2 aim) {
    Rerora::GameplayManagerStateData& match = Rerora::GameplayManager::Get()->GetStateData();
    engine::Camera* camera = Rerora::Cameras::CameraManager::Instance()->cam.get();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 ball = camera->WorldToScreenPoint(match.ballPhysics->transform()->position());
    const engine::Vector2 from{ball.x, ball.y - 40};
    engine::Vector2 direction = aim - from;
    direction = direction * (1.0f / std::max(direction.magnitude(), 1e-3f));
    const float toPixels = 1.0f / std::max(Rerora::Player::InputUtils::screenToUnits(), 1e-4f);
    const engine::Vector2 to = from + direction * toPixels;
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    WindowFrame();
    constexpr int32_t kMoves = 9;
    for (int32_t i = 1; i <= kMoves; ++i) {
      const engine::Vector2 at = from + (to - from) * (static_cast<float>(i) / kMoves);
      Mouse(i == kMoves ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION, at);
      WindowFrame();
    }
  }

  static engine::Vector2 TargetOnScreen() {
    Rerora::GameplayManagerStateData& match = Rerora::GameplayManager::Get()->GetStateData();
    engine::Camera* camera = Rerora::Cameras::CameraManager::Instance()->cam.get();
    const auto targets = match.targetsManager->GetActiveTargets();
    if (targets.empty() || camera == nullptr) return {};
    const engine::Vector3 p = camera->WorldToScreenPoint(targets.front()->transform()->position());
    return {p.x, p.y};
  }

  std::unique_ptr<ClientWindow> window_;
};

TEST_F(WindowJourneyTest, TheMouseShootsTheLessonsBallEscapeAsksToQuitAndTheWindowShowsThePagePicture) {
  NewGuestAtTheLesson();
  OpenWindow();
  WindowFrame();

  // Clicks on the privacy notice's play button, through the window, until it goes.
  PageDriver driver(harness());
  ASSERT_NE(driver.Find("UIPrivacyPolicyPanel"), nullptr);
  for (int32_t click = 0; click < 5 && driver.Find("UIPrivacyPolicyPanel") != nullptr; ++click) {
    engine::GameObject* play = driver.Find("UIPrivacyPolicyPanel/Root/PlayButton");
    ASSERT_NE(play, nullptr) << driver.lastError();
    ClickAt(PageDriver::CentreOf(play));
    WindowFrames(12);
  }
  ASSERT_EQ(driver.Find("UIPrivacyPolicyPanel"), nullptr);

  // A drag on the ball is a shot.
  Rerora::Ball::BallPhysics* ball = Rerora::GameplayManager::Get()->GetStateData().ballPhysics.get();
  ASSERT_NE(ball, nullptr);
  ASSERT_FALSE(ball->physicsEnabled);
  auto* lesson = engine::FindObjectOfType<ShootingRaceTutorial>(true);
  ASSERT_NE(lesson, nullptr);
  DragFromTheBall(TargetOnScreen());
  EXPECT_TRUE(lesson->swipeStarted);
  WindowFrames(3);
  EXPECT_TRUE(ball->physicsEnabled);

  // What the window shows is the page's picture of the same frame.
  const std::shared_ptr<engine::Texture2D> picture = engine::ui::ScreenCapture::CaptureScreenshotAsTexture();
  int32_t w = 0, h = 0;
  const std::vector<uint8_t> shown = window_->window().Shown(&w, &h);
  ASSERT_EQ(w, picture->width());
  ASSERT_EQ(h, picture->height());
  const std::vector<engine::Color32>& pixels = picture->drawnPixels();
  size_t differing = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const bool same = shown[i * 4] == pixels[i].r && shown[i * 4 + 1] == pixels[i].g && shown[i * 4 + 2] == pixels[i].b;
    differing += same ? 0 : 1;
  }
  EXPECT_EQ(differing, 0u);

  // Escape is the back key: on the lesson it asks whether to quit.
  RunSeconds(3.0);
  ASSERT_FALSE(platform::NativeAlert::Shown().has_value());
  freekick::testing::PushKey(SDLK_ESCAPE);
  WindowFrames(2);
  ASSERT_TRUE(platform::NativeAlert::Shown().has_value());
  EXPECT_EQ(platform::NativeAlert::Shown()->message, UIDynamic::LocalizedText("feedback_backbutton_quit_confirm"));

  // Closing the window quits the client.
  EXPECT_FALSE(engine::Application::quitRequested());
  freekick::testing::PushWindow(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
  WindowFrame();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), 0);
}

// On a device the game goes to the background and back; on the desktop the
// window is minimised and restored. The display itself going away (the X
// server ends, mid-frame) is the end of the run: the game pauses, which puts
// every store on disk at once, and quits as the quit dialog's "yes" does.
TEST_F(WindowJourneyTest, AMinimisedWindowPausesTheGameAndALostDisplayQuitsWithEverySaveOnDisk) {
  NewGuestAtTheLesson();
  OpenWindow();
  WindowFrames(2);
  const struct {
    Uint8 event;
    bool paused;
  } steps[] = {{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_RESTORED, false},
               {SDL_WINDOWEVENT_HIDDEN, true}, {SDL_WINDOWEVENT_SHOWN, false}};
  for (const auto& step : steps) {
    const size_t timeAsks = peer_->CountOf(protocol::req::ServerTimeRequest);
    freekick::testing::PushWindow(SDL_WINDOWEVENT, step.event);
    WindowFrame();
    EXPECT_EQ(engine::Application::isPaused(), step.paused) << static_cast<int>(step.event);
    // Focus follows, as on a device: back in front, the game asks the server for its time.
    EXPECT_EQ(engine::Application::isFocused(), !step.paused) << static_cast<int>(step.event);
    if (!step.paused) {
      EXPECT_TRUE(peer_->WaitForCountOf(protocol::req::ServerTimeRequest, timeAsks + 1)) << static_cast<int>(step.event);
    }
  }
  EXPECT_FALSE(engine::Application::quitRequested());

  // Two saves of the player's store: one runs while the other is asked.
  RYPlayerPref::PlayerPrefWrapper::SaveInt("WindowJourney_First", 1);
  RYPlayerPref::PlayerPrefWrapper::SaveUserData();
  RYPlayerPref::PlayerPrefWrapper::SaveInt("WindowJourney_Second", 2);
  RYPlayerPref::PlayerPrefWrapper::SaveUserData();
  // The loss comes from inside the frame's present, as Xlib's I/O error does.
  window_->BeforeFrame();
  Step(kFrame);
  platform::DesktopWindow::LoseDisplay();
  window_->AfterFrame();
  window_->BeforeFrame();
  EXPECT_TRUE(engine::Application::isPaused());
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), ClientWindow::kDisplayLostExitCode);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "the window's display is gone"));
  // No frame after the loss: what was saved is on disk already.
  for (const auto& [key, value] : {std::pair<std::string, int32_t>{"WindowJourney_First", 1}, {"WindowJourney_Second", 2}}) {
    bool found = false;
    const std::string folder = RYPlayerPref::PlayerPrefWrapper::UserPathComponent(RYPlayerPref::PlayerPrefWrapper::CurrentUserId());
    for (int32_t i = 0; i < RYPlayerPref::PlayerPrefWrapper::maxFileCount && !found; ++i) {
      const std::filesystem::path file = std::filesystem::path(RYPlayerPref::PlayerPrefWrapper::rootPath()) / "user_prefs" / folder /
                                         ("pp_" + folder + "_" + std::to_string(i) + ".json");
      std::ifstream in(file, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      found = text.find("\"" + key + "\":" + std::to_string(value)) != std::string::npos;
    }
    EXPECT_TRUE(found) << key;
  }
  // The window takes no more calls on the dead display.
  window_->AfterFrame();
  EXPECT_TRUE(window_->window().Poll().empty());
}

}  // namespace
