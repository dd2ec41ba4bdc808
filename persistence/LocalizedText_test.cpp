/*
 * Checks LocalizedText against a real LocalizationManager that reads a JSON file written by the
 * test, and RichTextTag on its own. The fixture pins the locale, and StartManager writes the file
 * before it creates the manager, then steps the engine until texts arrive. The tests then cover
 * how a text is assembled, how keys change, how reloads reach labels, and how a label built from
 * data behaves.
 */
#include "persistence/LocalizedText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "core/TaskExecutorScript.h"
#include "engine/ObjectLoader.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/LocalizationManager.h"
#include "persistence/RichTextTag.h"
#include "testing/EngineFixture.h"

namespace {

using engine::ui::testsupport::MakeCanvas;
using engine::ui::testsupport::MakeWith;

class LocalizedTextTest : public EngineFixture {
 protected:
  // The fixed locale makes the manager look for en_text.json, the file WriteTexts produces,
  // whatever the machine's language is.
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TaskExecutorScript>("TaskExecutorScript");
    LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
    canvas_ = MakeCanvas(400, 300, false).go;
  }
  void WriteTexts(const std::string& json) {
    std::ofstream(std::filesystem::path(persistentPath()) / "en_text.json", std::ios::binary) << json;
  }
  // Starts the manager and steps until its texts arrived (bounded: the parse runs on a thread).
  void StartManager(const std::string& json) {
    WriteTexts(json);
    manager_ = CreateWith<LocalizationManager>("LocalizationManager");
    ASSERT_TRUE(Pump([&] { return manager_->TextCount() > 0; }));
  }
  // Steps at least once before asking done, and gives up after 3000 steps with a 1 ms pause
  // between them, so a text that never arrives fails the test instead of hanging it.
  bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
      Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Forcing the localization shows the text at once, before the label has had a frame to start in.
  LocalizedText* Make(const std::string& key) {
    auto* text = MakeWith<LocalizedText>("Label", canvas_, 0, 0, 200, 40);
    text->SetLocalizationId(key, false, true);
    return text;
  }

  engine::GameObject* canvas_ = nullptr;
  LocalizationManager* manager_ = nullptr;
};

TEST_F(LocalizedTextTest, ShowsTheKeysTextWithItsPartsOrTheKey) {
  StartManager(R"({"win": "You won $0 coins in $1!", "cup": "the Cup", "title": "Shop"})");
  struct Case {
    const char* key;
    std::vector<LocalizedText::ReplacementConfiguration> replacements;
    const char* prefix;
    const char* suffix;
    bool emptyIfMissing;
    const char* shown;
  };
  // An empty replacement deletes its placeholder, which leaves two spaces after "won", while an
  // empty placeholder is skipped. A missing key is treated like a text: "missing" with "ss"
  // replaced by "S" becomes "miSing" and then gets its brackets. With emptyIfMissing the prefix
  // and suffix vanish too. A replacement key without a text is inserted as the key itself.
  const Case cases[] = {
      {"title", {}, "", "", false, "Shop"},
      {"title", {}, "<b>", "</b>", false, "<b>Shop</b>"},
      {"win", {{"$0", "50", false}, {"$1", "cup", true}}, "", "", false, "You won 50 coins in the Cup!"},
      {"win", {{"$0", "", false}, {"", "x", false}}, "", "", false, "You won  coins in $1!"},
      {"missing", {{"ss", "S", false}}, "[", "]", false, "[miSing]"},
      {"missing", {}, "[", "]", true, ""},
      {"win", {{"$1", "nokey", true}}, "", "", false, "You won $0 coins in nokey!"},
  };
  for (const auto& c : cases) {
    auto* text = MakeWith<LocalizedText>("Label", canvas_, 0, 0, 200, 40);
    text->prefix = c.prefix;
    text->suffix = c.suffix;
    text->emptyIfMissingLocalization = c.emptyIfMissing;
    text->replacementConfs = c.replacements;
    // Puts another text in first, so that the expected empty result has to come from the
    // localization and not from a new label.
    text->SetText("before");
    text->SetLocalizationId(c.key, false, true);
    EXPECT_EQ(text->text(), c.shown) << c.key;
  }
}

TEST_F(LocalizedTextTest, KeysChangeAndComeBack) {
  StartManager(R"({"a": "Alpha", "b": "Beta", "x": "X=$"})");
  LocalizedText* text = Make("a");
  EXPECT_EQ(text->text(), "Alpha");

  // The same key without forcing does nothing, not even clearing replacements.
  text->AddReplacementConfiguration("l", "L", false);
  text->SetLocalizationId("a", true, false);
  EXPECT_EQ(text->text(), "Alpha");
  EXPECT_EQ(text->replacementConfs.size(), 1u);
  text->SetLocalizationId("a", true, true);
  // The "l" to "L" replacement is still applied, so the clear flag has no effect while the key
  // stays the same.
  EXPECT_EQ(text->text(), "ALpha");

  // A different key is shown without forcing, and here the clear flag does empty the replacements.
  text->SetLocalizationId("b", true, false);
  EXPECT_EQ(text->text(), "Beta");
  EXPECT_TRUE(text->replacementConfs.empty());
  EXPECT_EQ(text->oldLocalizationId, "a");

  // An empty key brings the previous one straight back.
  text->SetLocalizationId("", false, false);
  EXPECT_EQ(text->localizationId, "b");
  EXPECT_EQ(text->text(), "Beta");

  // A literal text lasts until the next localization.
  text->SetText("Loading...");
  EXPECT_EQ(text->text(), "Loading...");
  // SetText empties the current key but "b" is still remembered, which is how Localize can bring
  // "Beta" back.
  EXPECT_EQ(text->localizationId, "");
  text->Localize();
  EXPECT_EQ(text->text(), "Beta");

  // This overload adds its own replacement and localizes at once, turning "X=$" into "X=3".
  text->SetLocalizationId("x", "$", "3", false);
  EXPECT_EQ(text->text(), "X=3");
  EXPECT_EQ(text->replacementConfs.size(), 1u);
}

TEST_F(LocalizedTextTest, NewTextsReachShownTextsAndInactiveOnesWhenEnabled) {
  StartManager(R"({"play": "Play"})");
  LocalizedText* shown = Make("play");
  LocalizedText* hidden = Make("play");
  Step();  // both subscribe when they start
  // Deactivated only after the step, so it has already subscribed and must ignore the reload
  // because it is inactive.
  hidden->gameObject()->SetActive(false);

  WriteTexts(R"({"play": "Jouer"})");
  manager_->ReloadTexts();
  ASSERT_TRUE(Pump([&] { return shown->text() == "Jouer"; }));
  EXPECT_EQ(hidden->text(), "Play");
  hidden->gameObject()->SetActive(true);
  // Enabling localizes immediately; no step is needed between SetActive and the new text.
  EXPECT_EQ(hidden->text(), "Jouer");

  // Destroyed texts stop listening.
  engine::Object::DestroyImmediate(shown->gameObject());
  WriteTexts(R"({"play": "Spielen"})");
  manager_->ReloadTexts();
  // Waiting on the remaining label shows that the reload was announced after the other one was
  // destroyed.
  ASSERT_TRUE(Pump([&] { return hidden->text() == "Spielen"; }));
}

TEST_F(LocalizedTextTest, ComesFromDataAndTakesCallsByName) {
  StartManager(R"({"title": "Season $n"})");
  // Leaves isLocaleId out, so its default of false applies and "4" is inserted literally. The
  // button finds its target by path, component name and method name.
  const nlohmann::json page = {
      {"name", "Page"},
      {"components", {{{"type", "RectTransform"}}}},
      {"children",
       {{{"name", "Title"},
         {"components",
          {{{"type", "LocalizedText"},
            {"fields",
             {{"localizationId", "title"},
              {"fontSize", 30},
              {"replacementConfs", {{{"oldValue", "$n"}, {"newValue", "4"}}}}}}}}}},
        {{"name", "Reset"},
         {"components",
          {{{"type", "Button"},
            {"fields",
             {{"onClick",
               {{"calls",
                 {{{"target", {{"ref", "Page/Title"}}},
                   {"component", "LocalizedText"},
                   {"method", "SetText"},
                   {"argument", "String"},
                   {"string", "Tapped"}}}}}}}}}}}}}}};
  engine::Template tpl("Page", "page.json", page);
  engine::GameObject* root = engine::Instantiate(tpl, canvas_);
  ASSERT_NE(root, nullptr);
  auto* title = root->transform()->Find("Title")->gameObject()->GetComponent<LocalizedText>();
  // The text is already filled in when Instantiate returns, before any step.
  EXPECT_EQ(title->text(), "Season 4");
  EXPECT_EQ(title->fontSize(), 30);
  // Pressing runs the onClick call from the data, which passes "Tapped" to SetText.
  root->transform()->Find("Reset")->gameObject()->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(title->text(), "Tapped");
}

TEST(RichTextTagTest, WrapsTextInTagsClosedInReverse) {
  using T = RichTextTag;
  EXPECT_EQ(T::AddRichTextTags("Goal", {T::Bold(), T::Size(40)}), "<b><size=40>Goal</size></b>");
  // Alpha is left out of the colour tag: half-transparent red is still #FF0000.
  EXPECT_EQ(T::AddRichTextTags("x", {T::Italic(), T::Color(engine::Color{1, 0, 0, 0.5f}), T::Bold()}),
            "<i><color=#FF0000><b>x</b></color></i>");
  EXPECT_EQ(T::AddRichTextTags("plain", {}), "plain");
  // Channels are clamped before conversion: 2.0 gives FF, -1.0 gives 00, and 0.5 rounds up to 80.
  EXPECT_EQ(T::Color(engine::Color{2.0f, -1.0f, 0.5f, 1}).ColorHex, "FF0080");
  EXPECT_EQ(T::colorToHex(engine::Color32(10, 171, 255, 0)), "0AABFF");
  EXPECT_EQ(T::Size(12).TagType, T::TagTypes::Size);
  EXPECT_EQ(T::Size(12).TextSize, 12);
}

}  // namespace
