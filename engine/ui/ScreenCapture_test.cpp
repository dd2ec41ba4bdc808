#include "engine/ui/ScreenCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;
namespace fs = std::filesystem;

std::vector<Color32> PixelsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int32_t w = 0, h = 0;
  std::vector<Color32> pixels;
  if (Texture2D::DecodePNG(bytes.data(), bytes.size(), w, h, pixels)) return {};
  return pixels;
}

class ScreenCaptureWriterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(32, 24, false);
    box_ = MakeWith<Image>("Box", canvas_.go, 4, 4, 10, 8);
    folder_ = fs::path(persistentPath()) / "pictures";
    fs::create_directories(folder_);
  }
  void TearDown() override {
    ScreenCapture::FinishWrites();
    EngineFixture::TearDown();
  }
  // What the screen shows now, as the synchronous capture paints it.
  std::vector<Color32> Expected() { return ScreenCapture::CaptureScreenshotAsTexture()->GetPixels32(); }

  TestCanvas canvas_;
  Image* box_ = nullptr;
  fs::path folder_;
};

// More pictures than may wait: each is written with what the screen showed
// when it was taken, and reported once, on the main thread, by the finish.
TEST_F(ScreenCaptureWriterTest, WritesEveryPictureAsShownWhenTakenBeforeTheFinishReturns) {
  ScreenCapture::StartWriter(1);
  const Color colours[] = {Color::red(), Color::green(), Color::blue(), Color::white(), Color::black()};
  std::vector<std::vector<Color32>> expected;
  std::vector<int> reported(std::size(colours), 0);
  bool offTheMainThread = false;
  const auto mainThread = std::this_thread::get_id();
  const uint64_t before = ScreenCapture::captures();
  for (size_t i = 0; i < std::size(colours); ++i) {
    box_->SetColor(colours[i]);
    expected.push_back(Expected());
    ScreenCapture::CaptureScreenshot((folder_ / (std::to_string(i) + ".png")).string(), [&, i] {
      ++reported[i];
      offTheMainThread = offTheMainThread || std::this_thread::get_id() != mainThread;
    });
  }
  EXPECT_EQ(ScreenCapture::captures() - before, std::size(colours));
  ScreenCapture::FinishWrites();
  EXPECT_FALSE(offTheMainThread);
  for (size_t i = 0; i < std::size(colours); ++i) {
    EXPECT_EQ(reported[i], 1) << i;
    EXPECT_EQ(PixelsOf(folder_ / (std::to_string(i) + ".png")), expected[i]) << i;
    EXPECT_FALSE(fs::exists(folder_ / (std::to_string(i) + ".png.part"))) << i;
  }
  EXPECT_EQ(log().ErrorCount(), 0u);
  // The worker has stopped: a later picture is written before the capture returns.
  bool written = false;
  ScreenCapture::CaptureScreenshot((folder_ / "later.png").string(), [&] { written = true; });
  EXPECT_TRUE(written);
}

// A picture whose folder is gone is reported as an error and not as written;
// the pictures around it are still written. Without a writer the same holds
// before the capture returns.
TEST_F(ScreenCaptureWriterTest, AFileThatCannotBeWrittenIsLoggedAndNotReported) {
  for (const bool withWriter : {true, false}) {
    SCOPED_TRACE(withWriter ? "with the writer" : "without");
    log().Clear();
    if (withWriter) ScreenCapture::StartWriter(2);
    const std::string lost = (folder_ / "gone" / "lost.png").string();
    const fs::path kept = folder_ / (withWriter ? "kept-async.png" : "kept.png");
    int written = 0;
    ScreenCapture::CaptureScreenshot(lost, [&] { ++written; });
    ScreenCapture::CaptureScreenshot(kept.string(), [&] { ++written; });
    if (!withWriter) {
      EXPECT_EQ(written, 1);
      EXPECT_EQ(log().ErrorCount(), 1u);
    }
    ScreenCapture::FinishWrites();
    EXPECT_EQ(written, 1);
    ASSERT_EQ(log().ErrorCount(), 1u);
    EXPECT_NE(log().At(LogLevel::Error).front().message.find(lost), std::string::npos);
    EXPECT_EQ(PixelsOf(kept), Expected());
    EXPECT_FALSE(fs::exists(folder_ / "gone"));
  }
}

}  // namespace
