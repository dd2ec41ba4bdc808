/*
 * Builds small canvases by hand and runs the visible-text audit over them, so that each fault, and
 * each case that must stay silent, is pinned separately. The fixture loads the packaged English
 * table before it makes a canvas, because a key is told from plain words with that table's help.
 * Its helpers place texts and coloured boxes; what a test makes later is drawn over what it made
 * earlier, so the order of the calls is part of the set-up. The fault lines that come back are
 * searched by substring or required to be none, and are printed whole on failure.
 */
#include "app/VisibleTextAudit.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/LocalizedText.h"
#include "testing/EngineFixture.h"
#include "testing/PackagedTexts.h"

namespace {

using namespace engine::ui;
using namespace engine::ui::testsupport;
using freekick::app::AuditVisibleTexts;

// A screen of 400 x 300 with the packaged English texts.
class VisibleTextAuditTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Without the table "menu_play" could not be told from a key the table lacks, so a failed load
    // ends the set-up here and the test body does not run.
    ASSERT_NE(LoadPackagedEnglishTexts(harness()), nullptr);
    canvas_ = MakeCanvas(400, 300, false);
  }
  // Size and font are the same for each label, so position and wording alone decide whether two of
  // them overlap.
  Text* Label(const std::string& name, engine::GameObject* parent, float x, float y, const std::string& text) {
    auto* label = MakeWith<Text>(name, parent, x, y, 200, 30);
    label->SetFontSize(20);
    label->SetText(text);
    return label;
  }
  Image* Box(const std::string& name, engine::GameObject* parent, float x, float y, float w, float h, float alpha) {
    auto* image = MakeWith<Image>(name, parent, x, y, w, h);
    image->SetColor(engine::Color{0.1f, 0.1f, 0.2f, alpha});
    return image;
  }
  static std::string Lines(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
  }
  static bool Names(const std::vector<std::string>& faults, const std::string& part) {
    for (const std::string& f : faults)
      if (f.find(part) != std::string::npos) return true;
    return false;
  }
  TestCanvas canvas_;
};

// The stroke copy lies 2 units off "Play now" and covers nearly all of it, far more than the 4
// pixels of slack, so it is the equal wording that keeps the pair from being a fault.
TEST_F(VisibleTextAuditTest, WordsInTheirPlacesAreNoFault) {
  Label("Title", canvas_.go, 10, 250, "Knockout Cup");
  Label("Play", canvas_.go, 10, 200, "Play now");
  // A stroke copy of the same words just behind them belongs to them.
  Label("Stroke", canvas_.go, 12, 198, "Play now");
  // A hidden key and a faded one are not seen.
  Label("Hidden", canvas_.go, 10, 150, "special_event_play")->gameObject()->SetActive(false);
  Label("Faded", canvas_.go, 10, 100, "menu_play")->SetColor(engine::Color{1, 1, 1, 0});
  const std::vector<std::string> faults = AuditVisibleTexts();
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Each case makes one fault and expects exactly one line. "menu_play" is in the table and also has
// the shape of a key, so the count shows that it is reported once and not for both reasons.
TEST_F(VisibleTextAuditTest, KeysKeyShapesBlanksAndTextsOverTextsAreFaults) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject*)> make;
    const char* found;
  };
  const std::vector<Case> cases = {
      {"a key of the table", [&](engine::GameObject* at) { Label("Key", at, 10, 10, "menu_play"); },
       "shows the key \"menu_play\""},
      {"a key the table lacks", [&](engine::GameObject* at) { Label("Shape", at, 10, 10, "special_event_joined"); },
       "reads as a key"},
      {"a key in rich text", [&](engine::GameObject* at) { Label("Rich", at, 10, 10, " <b>shop_title</b> "); },
       "shows the key \"shop_title\""},
      {"a blank where a key is named",
       [&](engine::GameObject* at) {
         // A key the table lacks, shown as nothing rather than as itself.
         auto* blank = MakeWith<LocalizedText>("Blank", at, 10, 10, 200, 30);
         blank->emptyIfMissingLocalization = true;
         blank->localizationId = "special_event_gone";
         blank->Localize();
       },
       "shows nothing where its layout names \"special_event_gone\""},
      {"two texts over each other",
       [&](engine::GameObject* at) {
         // The boxes share 170 units across and 26 up, well past the slack of 4 each way, and the
         // short "157" starts 30 units into the longer sentence, so the drawn words meet too.
         Label("Under", at, 10, 10, "Your first entry is free");
         Label("Over", at, 40, 14, "157");
       },
       "are drawn over each other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* holder = MakeBox("Holder", canvas_.go, 0, 0, 400, 300)->gameObject();
    c.make(holder);
    const std::vector<std::string> faults = AuditVisibleTexts();
    EXPECT_TRUE(Names(faults, c.found)) << Lines(faults);
    EXPECT_EQ(faults.size(), 1u) << Lines(faults);
    // Destroyed at once, since no frame is stepped between the cases: a holder left behind would
    // add its fault to the next case's count.
    engine::DestroyImmediate(holder);
  }
}

// What the player cannot see is no fault: a text under an opaque panel drawn
// after it, and a page's text under a popup's shade beside the popup's own.
TEST_F(VisibleTextAuditTest, TextsUnderAPanelOrBehindAPopupsShadeAreNotReadTogether) {
  Label("UnderPanel", canvas_.go, 10, 10, "special_event_play");
  Box("Panel", canvas_.go, 0, 0, 300, 60, 1.0f);
  Label("PageTitle", canvas_.go, 10, 200, "freekick");
  // At 0.6 the shade is not opaque, so the page's title still counts as shown. The two titles'
  // boxes overlap by 25 units in height, and only the shade drawn between them keeps them apart.
  Box("Shade", canvas_.go, 0, 0, 400, 300, 0.6f);
  Label("PopupTitle", canvas_.go, 20, 205, "More");
  const std::vector<std::string> faults = AuditVisibleTexts();
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  // Another canvas is another layer too.
  engine::GameObject* other = engine::GameObject::Create("Other");
  other->AddComponent<RectTransform>();
  other->AddComponent<Canvas>()->SetSortingOrder(3);
  Label("OtherTitle", other, 10, 200, "Quit");
  // OtherTitle takes exactly the position of PageTitle, but on its own canvas, so the two are not
  // compared and no line may name it.
  EXPECT_FALSE(Names(AuditVisibleTexts(), "OtherTitle"));
}

}  // namespace
