// The packaged templates as a player gets them: each loads without an error
// or a warning and holds the class its name promises; every scene, animator
// and clip loads without one too; the sample page shows its texts, sprites and
// fonts and answers taps. With FREEKICK_SNAPSHOTS=DIR the pictures are
// written there: DIR/templates/NAME.png per template, DIR/SamplePage.png for
// the sample page after its taps.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/TaskExecutorScript.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/LocalizationManager.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "testing/PromoCampaignSample.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Where pictures go: FREEKICK_SNAPSHOTS when set, else the test's own folder.
// The template pictures keep to their own subfolder: ctest runs these tests
// as parallel processes, and the bare template "SamplePage" (no language
// loaded, so no texts) would otherwise overwrite the driven page's picture.
fs::path PictureFolder(const std::string& fallback, const std::string& sub = std::string()) {
  const char* dir = std::getenv("FREEKICK_SNAPSHOTS");
  fs::path out = dir && *dir ? fs::path(dir) : fs::path(fallback);
  if (!sub.empty()) out /= sub;
  fs::create_directories(out);
  return out;
}

// Pixels of `picture` (rows from the bottom) inside `area` within `tolerance`
// per channel of `colour`.
size_t CountNear(const engine::Texture2D& picture, const engine::Rect& area, engine::Color32 colour,
                 int32_t tolerance) {
  const auto pixels = picture.GetPixels32();
  const int32_t w = picture.width(), h = picture.height();
  const int32_t x0 = std::max(0, static_cast<int32_t>(area.xMin())), x1 = std::min(w, static_cast<int32_t>(area.xMax()));
  const int32_t y0 = std::max(0, static_cast<int32_t>(area.yMin())), y1 = std::min(h, static_cast<int32_t>(area.yMax()));
  size_t n = 0;
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      const engine::Color32 p = pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
          std::abs(p.b - colour.b) <= tolerance) {
        ++n;
      }
    }
  }
  return n;
}

class PackagedPagesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
  }
  std::string Errors(engine::LogLevel level = engine::LogLevel::Error) {
    std::string out;
    for (const auto& e : log().At(level)) out += e.message + "\n";
    return out;
  }
  // A field the component does not have, a clip or state that is not there:
  // the data says something the code never reads.
  std::string Warnings() { return Errors(engine::LogLevel::Warning); }
  engine::ui::testsupport::TestCanvas canvas_;
};

TEST_F(PackagedPagesTest, EveryTemplateLoadsAndHoldsTheClassItsNameNames) {
  const engine::TemplateIndex& index = engine::TemplateIndex::Packaged();
  ASSERT_FALSE(index.names().empty());
  // No template file escapes the index.
  const fs::path root = fs::path(engine::Resources::dataRoot()) / "templates";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json" || entry.path().filename() == "index.json") continue;
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    bool listed = false;
    for (const auto& name : index.names()) listed = listed || index.FileOf(name) == relative;
    EXPECT_TRUE(listed) << relative << " is not in data/templates/index.json";
  }
  const fs::path pictures = PictureFolder(persistentPath() + "/pictures", "templates");
  auto& registry = engine::TypeRegistry::Instance();
  for (const std::string& name : index.names()) {
    log().Clear();
    GameObject* made = engine::Instantiate(engine::Template::Load(name), canvas_.go);
    ASSERT_NE(made, nullptr) << name << ":\n" << Errors();
    const engine::Ref<GameObject> kept(made);
    EXPECT_EQ(log().ErrorCount(), 0u) << name << ":\n" << Errors();
    EXPECT_EQ(Warnings(), "") << name;
    if (const auto* type = registry.FindType(name); type && registry.IsA<engine::Component>(name)) {
      bool holds = false;
      for (const auto& c : made->components()) holds = holds || type->castObject(c.get()) != nullptr;
      EXPECT_TRUE(holds) << name << " does not hold a " << name;
    }
    StepFrames(2);
    if (std::getenv("FREEKICK_SNAPSHOTS") != nullptr) {
      // Names of nested pages carry their folders ("ui/pages/MainPage").
      const fs::path file = pictures / (name + ".png");
      fs::create_directories(file.parent_path());
      EXPECT_TRUE(engine::ui::ScreenCapture::CaptureScreenshot(file.string())) << name;
    }
    // The developer pages remove themselves when the tools are off.
    if (kept) engine::Object::DestroyImmediate(made);
  }
}

// A legacy animation's clips are read when they first play, so a missing clip
// file would only show in a match: every clip a template or scene names is packaged.
TEST_F(PackagedPagesTest, EveryClipATemplateOrSceneNamesIsPackaged) {
  const fs::path data = engine::Resources::dataRoot();
  const fs::path clips = data / "animators" / "clips";
  std::function<void(const nlohmann::json&, const fs::path&)> visit = [&](const nlohmann::json& node,
                                                                          const fs::path& file) {
    if (node.is_object()) {
      for (const auto& [key, value] : node.items()) {
        const bool clipField = key == "clip" || key == "clips";
        if (clipField && value.is_string() && !value.get<std::string>().empty()) {
          EXPECT_TRUE(fs::exists(clips / (value.get<std::string>() + ".json"))) << file << " names clip " << value;
        }
        if (clipField && value.is_array()) {
          for (const auto& name : value) {
            if (name.is_string()) {
              EXPECT_TRUE(fs::exists(clips / (name.get<std::string>() + ".json"))) << file << " names clip " << name;
            }
          }
        }
        visit(value, file);
      }
    } else if (node.is_array()) {
      for (const auto& item : node) visit(item, file);
    }
  };
  for (const char* folder : {"templates", "scenes"}) {
    for (const auto& entry : fs::recursive_directory_iterator(data / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      visit(nlohmann::json::parse(in, nullptr, false), entry.path());
    }
  }
}

// The event views registry links by name (a badge template, a dynamic enter
// page, the bought-pass popup's type): each name must be a packaged template,
// or the event's badge or page silently never shows.
// A dynamic element the index lists under its own name is the document read by that
// name at start-up, not the same file parsed again when the element first shows.
TEST_F(PackagedPagesTest, DynamicElementsFindTheDocumentTheIndexNameRead) {
  const UIDynamic::UIFolderElementsDatabase elements;
  for (const char* name : {"UIAchievementsMenu", "UIDailyMissionPopup"}) {
    const auto listed = engine::Template::Load(name);
    ASSERT_NE(listed, nullptr) << name;
    EXPECT_EQ(elements.Get(name), listed) << name;
  }
  // One the index does not list is read by its path.
  EXPECT_EQ(elements.Get("NoSuchElement"), nullptr);
}

TEST_F(PackagedPagesTest, EveryViewTheEventTagsNameIsPackaged) {
  std::ifstream in(fs::path(engine::Resources::dataRoot()) / "scenes" / "interface.json", std::ios::binary);
  const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(scene.is_discarded());
  std::vector<nlohmann::json> records;
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      if (node.value("type", "") == "CustomViewManager" && node.contains("fields")) {
        for (const auto& record : node["fields"].value("specialEventsUI", nlohmann::json::array())) records.push_back(record);
      }
      for (const auto& [key, value] : node.items()) find(value);
    } else if (node.is_array()) {
      for (const auto& item : node) find(item);
    }
  };
  find(scene);
  ASSERT_FALSE(records.empty()) << "no event views in the interface scene";
  const UIDynamic::UIFolderElementsDatabase elements;
  std::vector<std::string> tags;
  for (const auto& record : records) {
    const std::string tag = record.value("tag", "");
    EXPECT_FALSE(tag.empty());
    EXPECT_EQ(std::count(tags.begin(), tags.end(), tag), 0) << "tag " << tag << " twice";
    tags.push_back(tag);
    if (record.contains("enterBadge")) {
      const std::string badge = record["enterBadge"].get<std::string>();
      EXPECT_TRUE(engine::TemplateIndex::Packaged().FileOf(badge).has_value()) << tag << ": badge " << badge;
    }
    for (const char* field : {"enterPageElement", "vipPassBoughtPopup"}) {
      if (!record.contains(field)) continue;
      const std::string name = record[field].get<std::string>();
      EXPECT_NE(elements.Get(name), nullptr) << tag << ": " << field << " " << name;
    }
  }
}

// A localised text shows what its key names: a key typed as the text itself,
// with no key to look up, would show the key to the player.
TEST_F(PackagedPagesTest, EveryLocalisedTextNamesItsKeyInsteadOfShowingIt) {
  std::ifstream texts(fs::path(engine::Resources::dataRoot()) / "config" / "en_text.json", std::ios::binary);
  const nlohmann::json table = nlohmann::json::parse(texts, nullptr, false);
  ASSERT_TRUE(table.is_object());
  std::vector<std::string> shown;
  for (const char* folder : {"templates", "scenes"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(engine::Resources::dataRoot()) / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
      std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                                const std::string& path) {
        if (node.is_array()) {
          for (const auto& item : node) walk(item, path);
          return;
        }
        if (!node.is_object()) return;
        const std::string here = node.contains("name") && node["name"].is_string() ? path + "/" + node["name"].get<std::string>() : path;
        if (node.value("type", "") == "LocalizedText" && node.contains("fields") && node["fields"].is_object()) {
          const nlohmann::json& fields = node["fields"];
          const std::string text = fields.value("text", ""), key = fields.value("localizationId", "");
          if (key.empty() && !text.empty() && table.contains(text))
            shown.push_back(fs::relative(entry.path(), engine::Resources::dataRoot()).string() + path + ": " + text);
        }
        for (const auto& [name, value] : node.items()) walk(value, here);
      };
      walk(data, "");
    }
  }
  EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
}

// Every key a shipped page or a served bundle names has its English text: a
// bundle's key the table lacks shows the key itself to the player.
TEST_F(PackagedPagesTest, EveryKeyAPageOrAServedBundleNamesHasItsText) {
  std::ifstream texts(fs::path(engine::Resources::dataRoot()) / "config" / "en_text.json", std::ios::binary);
  const nlohmann::json table = nlohmann::json::parse(texts, nullptr, false);
  ASSERT_TRUE(table.is_object());
  const fs::path data = engine::Resources::dataRoot();
  const fs::path served = freekick::testing::PromoCampaignSampleRoot().parent_path();
  std::vector<std::string> missing;
  auto check = [&](const fs::path& file, const std::string& key) {
    if (!key.empty() && !table.contains(key)) missing.push_back(file.filename().string() + ": " + key);
  };
  std::function<void(const fs::path&, const nlohmann::json&)> walk = [&](const fs::path& file, const nlohmann::json& node) {
    if (node.is_array()) {
      for (const auto& item : node) walk(file, item);
      return;
    }
    if (!node.is_object()) return;
    if (node.contains("localizationId") && node["localizationId"].is_string()) check(file, node["localizationId"].get<std::string>());
    if (node.contains("localizationIds") && node["localizationIds"].is_array())
      for (const auto& pair : node["localizationIds"])
        if (pair.is_object() && pair.contains("Second") && pair["Second"].is_string()) check(file, pair["Second"].get<std::string>());
    for (const auto& [name, value] : node.items()) walk(file, value);
  };
  for (const fs::path& root : {data / "templates", data / "scenes", data / "bundles", served / "PromoBundles", served / "PomPromoBundles"}) {
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || entry.path().string().find("samples") != std::string::npos) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".json" && ext != ".prefab") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      walk(entry.path(), nlohmann::json::parse(in, nullptr, false));
    }
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// Stems of the .json files of one folder of data/ (not its subfolders).
std::vector<std::string> DataFiles(const fs::path& folder) {
  std::vector<std::string> stems;
  for (const auto& entry : fs::directory_iterator(fs::path(engine::Resources::dataRoot()) / folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") stems.push_back(entry.path().stem().string());
  }
  std::sort(stems.begin(), stems.end());
  return stems;
}

TEST_F(PackagedPagesTest, EveryAnimatorClipAndSceneLoadsWithoutAWarning) {
  const std::vector<std::string> animators = DataFiles("animators");
  ASSERT_FALSE(animators.empty());
  for (const std::string& name : animators) {
    log().Clear();
    EXPECT_NE(engine::AnimatorController::Load(name), nullptr) << name << ":\n" << Errors();
    EXPECT_EQ(Warnings(), "") << "animator " << name;
  }
  const std::vector<std::string> clips = DataFiles(fs::path("animators") / "clips");
  ASSERT_FALSE(clips.empty());
  for (const std::string& name : clips) {
    log().Clear();
    EXPECT_NE(engine::AnimationClip::Load(name), nullptr) << name << ":\n" << Errors();
    EXPECT_EQ(Warnings(), "") << "clip " << name;
  }
  std::ifstream in(fs::path(engine::Resources::dataRoot()) / "scenes" / "build.json", std::ios::binary);
  const nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(build.contains("scenes")) << "data/scenes/build.json lists the scenes";
  // A scene's managers start as they load and miss the servers and the SDKs
  // a test has not got; what the reader says of the data names its file.
  auto aboutTheData = [this](engine::LogLevel level) {
    std::string out;
    for (const auto& e : log().At(level)) out += e.message.find(".json") != std::string::npos ? e.message + "\n" : "";
    return out;
  };
  for (const auto& scene : build["scenes"]) {
    const std::string name = scene.get<std::string>();
    log().Clear();
    EXPECT_TRUE(engine::SceneManager::LoadScene(name)) << name << ":\n" << Errors();
    StepFrames(1);
    EXPECT_EQ(aboutTheData(engine::LogLevel::Error), "") << "scene " << name;
    EXPECT_EQ(aboutTheData(engine::LogLevel::Warning), "") << "scene " << name;
  }
}

class SamplePageTest : public PackagedPagesTest {
 protected:
  void SetUp() override {
    PackagedPagesTest::SetUp();
    CreateWith<TaskExecutorScript>("TaskExecutorScript");
    LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
    std::ofstream(fs::path(persistentPath()) / "en_text.json", std::ios::binary) << R"({
      "sample_title": "<color=#FFD23F>Free</color> Kick",
      "sample_coins": "$0", "sample_heading": "Season 4 · Stage 2",
      "sample_status": "Pick your next match", "sample_play": "Play", "sample_shop": "Shop"})";
    auto* manager = CreateWith<LocalizationManager>("LocalizationManager");
    for (int i = 0; i < 3000 && manager->TextCount() == 0; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(manager->TextCount(), 0u);
  }
};

TEST_F(SamplePageTest, ShowsItsTextsAndAnswersTaps) {
  GameObject* page = engine::Instantiate(engine::Template::Load("SamplePage"));
  ASSERT_NE(page, nullptr) << Errors();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("SamplePage(Clone)/PlayButton", 5)) << driver.lastError();
  ASSERT_TRUE(driver.SetPage("SamplePage(Clone)"));
  EXPECT_EQ(driver.TextOf("Title"), "<color=#FFD23F>Free</color> Kick");
  EXPECT_EQ(driver.TextOf("Wallet/Amount"), "1 250");
  EXPECT_EQ(driver.TextOf("PlayButton"), "Play");  // the nested button's label, overridden
  EXPECT_EQ(driver.TextOf("ShopButton/Label"), "Shop");
  EXPECT_EQ(driver.TextOf("Status"), "Pick your next match");

  ASSERT_TRUE(driver.Tap("PlayButton")) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Status"), "Kick off!");
  const fs::path file = PictureFolder(persistentPath()) / "SamplePage.png";
  ASSERT_TRUE(driver.Snapshot(file.string())) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ShopButton")) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Status"), "Pick your next match");  // the key comes back

  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::Texture2D picture(1, 1);
  ASSERT_TRUE(picture.LoadImage(bytes));
  ASSERT_EQ(picture.width(), 1080);
  // The play button's blue at its left end, clear of its label, tinted as
  // the selected control it is after the tap.
  const engine::Rect play = engine::ui::RectTransform::Of(driver.Find("PlayButton"))->screenRect();
  const engine::Color32 blue = picture.GetPixels32()[static_cast<size_t>(play.center().y) * 1080 +
                                                     static_cast<size_t>(play.xMin() + 40)];
  EXPECT_NEAR(blue.r, 39, 3);
  EXPECT_NEAR(blue.g, 128, 3);
  EXPECT_NEAR(blue.b, 233, 3);

  // Every text shows its glyphs, in its colour, inside its own rectangle.
  struct Ink {
    const char* path;
    engine::Color32 colour;
  };
  const Ink inks[] = {
      {"Title", {255, 210, 63, 255}},   // "Free", coloured by its tag
      {"Title", {255, 255, 255, 255}},  // "Kick", the text's own white
      {"Wallet/Amount", {255, 214, 77, 255}},
      {"Panel/Heading", {26, 36, 77, 255}},
      {"Panel/Status", {51, 61, 97, 255}},  // the model font, drawn with the fallback faces
      {"PlayButton/Label", {255, 255, 255, 255}},
      {"ShopButton/Label", {255, 255, 255, 255}},
  };
  for (const Ink& ink : inks) {
    GameObject* shown = driver.Find(ink.path);
    ASSERT_NE(shown, nullptr) << ink.path;
    const engine::Rect area = engine::ui::RectTransform::Of(shown)->screenRect();
    EXPECT_GE(CountNear(picture, area, ink.colour, 8), 100u)
        << ink.path << " shows no pixels of " << int{ink.colour.r} << "," << int{ink.colour.g} << ","
        << int{ink.colour.b};
  }
}

}  // namespace
