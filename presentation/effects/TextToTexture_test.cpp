// Texts written into render textures, their outlines and box fitting.
#include "presentation/effects/TextToTexture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CurvedText.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "presentation/effects/TextColor.h"
#include "presentation/effects/TextMeshBounds.h"
#include "presentation/effects/TextMeshOutline.h"
#include "testing/EngineFixture.h"
#include "testing/ReferencePicture.h"

namespace {

using Definition = TextToTexture::TextRenderDefinition;

// The rig: a render camera, a text mesh with two outlines, the writer.
class TextToTextureTest : public EngineFixture {
 protected:
  // The rig stays inactive while it is wired, so the writer wakes with its camera and text mesh
  // already set. Assigning them after SetActive(true) would be too late for Awake.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* rig = CreateObject("TextRig");
    rig->SetActive(false);
    auto* camObject = CreateObject("RenderCamera", rig);
    camObject->transform()->SetPosition({0, 0, -5});  // the texts stand 5 in front of it
    camera_ = camObject->AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
    camera_->SetClearFlags(engine::CameraClearFlags::Depth);  // draws over the base blit
    auto* textObject = CreateObject("Text", rig);
    text_ = textObject->AddComponent<engine::TextMesh>();
    textObject->AddComponent<engine::MeshRenderer>();
    // The writer is never handed the outlines, yet the tests below expect the first one added to
    // serve as the inner and the second as the outer. The order of these two lines therefore
    // matters.
    inner_ = textObject->AddComponent<TextMeshOutline>();
    outer_ = textObject->AddComponent<TextMeshOutline>();
    writer_ = rig->AddComponent<TextToTexture>();
    writer_->renderCamera = engine::Ref<engine::Camera>(camera_);
    writer_->textMesh = engine::Ref<engine::TextMesh>(text_);
    rig->SetActive(true);
    // The base textures and the pixel lookup of the picture test assume this size, 256 by 128, so
    // change them together.
    target_ = std::make_shared<engine::RenderTexture>(256, 128);
  }
  // A camera size of 2 differs from the field's default of 1, so a check can tell that the
  // request's value reached the camera. Base texture and width bound stay unset until a test fills
  // them in.
  TextToTexture::Request Make(std::string text, Definition def = {}) {
    TextToTexture::Request r;
    r.renderTexture = target_;
    r.text = std::move(text);
    r.textPosition.cameraSize = 2.0f;
    r.textDefinition = std::move(def);
    return r;
  }
  // The width of `text` at a font size and the base character size.
  float WidthAt(const std::string& text, int32_t size) {
    // The probe belongs to no object and keeps its default character size. Measuring with it ties
    // the expected widths to the engine's own font metrics instead of to fixed numbers.
    engine::TextMesh probe;
    probe.text = text;
    probe.fontSize = size;
    return probe.localBounds().size().x;
  }

  // Plain pointers to components that live on the rig's objects; only the target is shared with
  // the requests.
  engine::Camera* camera_ = nullptr;
  engine::TextMesh* text_ = nullptr;
  TextMeshOutline* inner_ = nullptr;
  TextMeshOutline* outer_ = nullptr;
  TextToTexture* writer_ = nullptr;
  std::shared_ptr<engine::RenderTexture> target_;
};

TEST_F(TextToTextureTest, RendersOnceIntoTheTargetAndTidiesUp) {
  // Both objects are already off after waking, before any request was made.
  EXPECT_FALSE(camera_->gameObject()->activeSelf());
  EXPECT_FALSE(text_->gameObject()->activeSelf());
  auto base = std::make_shared<engine::Texture2D>(256, 128);
  TextToTexture::Request r = Make("RONALDO");
  r.baseTexture = base;
  // Taken before the render so that the check below counts only the writes of this call.
  const int32_t before = target_->contentsVersion();
  EXPECT_EQ(writer_->RenderText(r), "");
  EXPECT_EQ(camera_->renderCount(), 1);
  EXPECT_FLOAT_EQ(camera_->orthographicSize(), 2.0f);
  EXPECT_EQ(camera_->targetTexture(), nullptr);
  // A lower bound on purpose: the blit and the render must each count, but further writes do not
  // fail the test.
  EXPECT_GE(target_->contentsVersion(), before + 2);  // the base blit and the render
  EXPECT_FALSE(text_->gameObject()->activeSelf());
  EXPECT_TRUE(text_->text.empty());
  EXPECT_EQ(text_->color, engine::Color::clear());
  EXPECT_EQ(inner_->outlines().size(), 16u);
}

TEST_F(TextToTextureTest, LongNamesAreCutToTheMaximum) {
  struct Case {
    bool advanced;
    int32_t max;
    size_t expected;
  };
  // The first case asks for 5 without the advanced settings, so the default of 18 still applies;
  // the second turns them on and gets its 5. The text has 20 letters, so both cases really cut.
  for (const Case& c : {Case{false, 5, 18}, Case{true, 5, 5}}) {
    Definition def;
    def.changeAdvancedSettings = c.advanced;
    def.maxNumberOfCharacters = c.max;
    std::string shown;
    // The text is gone from the mesh once RenderText returns, so it has to be read at the moment
    // the camera is about to draw.
    const auto sub = camera_->OnPreRender().Subscribe([&](engine::Camera*) { shown = text_->text; });
    writer_->RenderText(Make("ABCDEFGHIJKLMNOPQRST", def));
    // The handler writes to a local of this loop pass by reference, so it must be gone before the
    // pass ends.
    camera_->OnPreRender().Unsubscribe(sub);
    EXPECT_EQ(shown.size(), c.expected);
    EXPECT_EQ(shown, std::string("ABCDEFGHIJKLMNOPQRST").substr(0, c.expected));
  }
}

// In UTF-8 "É" takes two bytes, so "JOSÉ" is four characters but five bytes, and a cut after four
// bytes would leave half a letter. A maximum of 0 is a real limit and gives an empty text, not an
// uncut one.
TEST_F(TextToTextureTest, AccentedNamesAreCutByCharactersNeverInsideOne) {
  struct Case {
    const char* text;
    int32_t max;
    const char* shown;
  };
  const std::vector<Case> cases = {
      // Twenty characters, many of two bytes: the first 18 characters, not 18 bytes.
      {"ÉÀÈÙÂÊÎÔÛÄËÏÖÜŸÇÑØÅÆ", 18, "ÉÀÈÙÂÊÎÔÛÄËÏÖÜŸÇÑØ"},
      // A cut that in bytes would fall inside "É".
      {"JOSÉ MARÍA", 4, "JOSÉ"},
      {"JOSÉ MARÍA", 3, "JOS"},
      // Three- and four-byte characters count once each.
      {"€€€€", 2, "€€"},
      {"😀😀😀", 2, "😀😀"},
      {"MÜLLER", 18, "MÜLLER"},
      {"MÜLLER", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Definition def;
    // Without this the maximum in the case would be ignored in favour of the default 18.
    def.changeAdvancedSettings = true;
    def.maxNumberOfCharacters = c.max;
    std::string shown;
    const auto sub = camera_->OnPreRender().Subscribe([&](engine::Camera*) { shown = text_->text; });
    writer_->RenderText(Make(c.text, def));
    camera_->OnPreRender().Unsubscribe(sub);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(TextToTextureTest, FitsAcrossFontSizesAndScalesTheOutline) {
  const std::string name = "SUPERLONGNAME";
  Definition def;
  // The largest size, 56, is the one the fit prefers and the one the outline sizes are measured
  // against; 34 is the last resort.
  def.fontSizes = {34, 48, 56};
  def.showOutline = true;
  def.outlineSize = 3.0f;
  def.showOuterOutline = true;
  def.outerOutlineSize = 5.0f;

  // Wide enough at 56: base size, outlines as defined.
  def.widthBound = WidthAt(name, 56) + 1.0f;
  // The bound is one unit wider than the name at 56, so nothing has to shrink and rounding cannot
  // tip the result.
  writer_->RenderText(Make(name, def));
  EXPECT_EQ(writer_->lastFontSize(), 56);
  EXPECT_FLOAT_EQ(writer_->lastCharacterSize(), 1.0f);
  EXPECT_FLOAT_EQ(inner_->pixelSize, 3.0f);
  EXPECT_FLOAT_EQ(outer_->pixelSize, 5.0f);

  // Narrower than at 34 at full size: shrunk at 34, outlines by 34 / 56.
  def.widthBound = WidthAt(name, 34) * 0.9f;
  // At 90 percent of the width at 34 no listed size fits by itself, so the character size has to
  // drop too, to about 0.9 or less.
  writer_->RenderText(Make(name, def));
  EXPECT_EQ(writer_->lastFontSize(), 34);
  EXPECT_LT(writer_->lastCharacterSize(), 1.0f);
  // Width grows in step with character size, so this product is the width of the fitted text. The
  // factor 1.0001 only absorbs float rounding.
  EXPECT_LE(WidthAt(name, 34) * writer_->lastCharacterSize(), def.widthBound * 1.0001f);
  // The outlines follow the font size alone, not the character size: 3 * 34 / 56 is about 1.82 and
  // 5 * 34 / 56 about 3.04.
  EXPECT_FLOAT_EQ(inner_->pixelSize, 3.0f * 34.0f / 56.0f);
  EXPECT_FLOAT_EQ(outer_->pixelSize, 5.0f * 34.0f / 56.0f);
}

// A zero bound means no fitting, not a text shrunk to nothing: the largest size is kept at the
// base character size, one warning is logged and the render still takes place.
TEST_F(TextToTextureTest, ABoundOfZeroSkipsTheFittingWithALogLine) {
  Definition def;
  def.fontSizes = {34, 56};
  def.widthBound = 0.0f;
  writer_->RenderText(Make("NAME", def));
  EXPECT_EQ(writer_->lastFontSize(), 56);
  EXPECT_FLOAT_EQ(writer_->lastCharacterSize(), 1.0f);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "widthBound"), 1u);
  EXPECT_EQ(camera_->renderCount(), 1);
}

TEST_F(TextToTextureTest, OutlinesSquareTheTextsAlphaAndDoubleOnLargeScreens) {
  engine::Screen::SetSize(1080, 1920);
  // The writer switched the text object off when it woke; this test calls the outline directly, so
  // it turns the object on itself.
  text_->gameObject()->SetActive(true);
  text_->text = "7";
  // An alpha of 0.5 squares to 0.25, which tells squaring apart from copying. At 1 the two would
  // look the same.
  text_->color = {1, 1, 1, 0.5f};
  inner_->pixelSize = 1.0f;
  inner_->resolutionDependant = true;
  inner_->Setup(true);
  EXPECT_FLOAT_EQ(inner_->outlines()[0]->color.a, 0.25f);
  EXPECT_EQ(inner_->outlines()[0]->text, "7");
  // Without a camera screen points are world points: copy 2 sits up-right by two pixels.
  const engine::Vector3 p = inner_->outlines()[2]->transform()->position();
  EXPECT_FLOAT_EQ(p.x - text_->transform()->position().x, 2.0f);
  EXPECT_FLOAT_EQ(p.y - text_->transform()->position().y, 2.0f);
  // Each copy sits slightly farther along z than the text, which is behind it for a camera at
  // negative z, so the outline does not cover the letters.
  EXPECT_FLOAT_EQ(inner_->outlines()[2]->transform()->localPosition().z, 0.1f);
  // Turning the outline off leaves the copies in place and makes them transparent.
  inner_->Setup(false);
  EXPECT_FLOAT_EQ(inner_->outlines()[0]->color.a, 0.0f);
  // Clockwise from the top.
  EXPECT_EQ(TextMeshOutline::GetOffset(0), (engine::Vector3{0, 1, 0}));
  // Sixteen copies make one turn, 22.5 degrees apart, so copy 4 is a quarter turn from the top and
  // points right.
  EXPECT_EQ(TextMeshOutline::GetOffset(4), (engine::Vector3{1, 0, 0}));
  // An index past the last copy wraps around: 20 - 16 = 4, pointing right again.
  EXPECT_EQ(TextMeshOutline::GetOffset(20), (engine::Vector3{1, 0, 0}));
}

TEST_F(TextToTextureTest, BoundsShrinkTheTextButGrowItOnlyWhenFilling) {
  engine::GameObject* go = CreateObject("Label");
  // Kept inactive until text and bounds are set, so the first fit already sees both.
  go->SetActive(false);
  auto* mesh = go->AddComponent<engine::TextMesh>();
  mesh->text = "HELLO";
  const engine::Vector3 size = mesh->localBounds().size();
  auto* fit = go->AddComponent<TextMeshBounds>();
  // Height is given ten times the room it needs, so width alone decides: half the width gives a
  // scale of 0.5.
  fit->bounds = {size.x / 2, size.y * 10};
  fit->isDynamic = true;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f);
  // A shorter text would fit larger, but stays at most at the scale it had.
  mesh->text = "HI";
  // With isDynamic set, a frame is enough to fit the changed text again; no call is needed.
  Step();
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
  fit->fillBounds = true;
  fit->UpdateInBounds();
  EXPECT_GT(go->transform()->localScale().x, 1.0f);
  // An empty text keeps its scale.
  const float kept = go->transform()->localScale().x;
  // An empty text has no width to divide the bounds by, so the last scale has to survive the next
  // fit.
  mesh->text.clear();
  Step();
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, kept);
}

// Regenerate with FREEKICK_UPDATE_REFERENCE=1 and this test's filter; look at it first.
TEST_F(TextToTextureTest, TheNameIsDrawnWithItsOutlinesOverTheBaseAsTheReferenceShows) {
  const engine::Color32 blue(30, 80, 200, 255);
  auto base = std::make_shared<engine::Texture2D>(256, 128);
  base->SetPixels32(std::vector<engine::Color32>(256 * 128, blue));
  // With the render camera as reference, the outline sizes below are pixels of that camera's
  // picture rather than world units.
  inner_->refCamera = engine::Ref<engine::Camera>(camera_);
  outer_->refCamera = engine::Ref<engine::Camera>(camera_);
  // This puts the outer copies behind the inner ones at 0.1. With equal depths the white ring
  // could cover the black one.
  outer_->textDepth = 0.2f;
  Definition def;
  def.color = {1, 0.85f, 0.1f, 1};
  def.showOutline = true;
  def.outlineSize = 1.0f;
  def.showOuterOutline = true;
  def.outerOutlineSize = 2.0f;
  def.outerOutlineColor = {1, 1, 1, 1};
  // The inner outline colour is left at its default, black, which is the colour counted as black
  // below.
  TextToTexture::Request r = Make("RONALDO", def);
  r.baseTexture = base;
  writer_->RenderText(r);

  engine::Texture2D picture(256, 128);
  // An assertion that ends the test, since the lookup below indexes the pixels without a range
  // check.
  ASSERT_EQ(target_->drawnPixels().size(), 256u * 128u);
  picture.SetPixels32(target_->drawnPixels());
  // Pixels are stored row by row, 256 to a row: (2, 2) is index 2 * 256 + 2 = 514.
  const auto at = [&](int x, int y) { return target_->drawnPixels()[static_cast<size_t>(y) * 256 + x]; };
  EXPECT_EQ(at(2, 2), blue) << "the base stays where no text is";
  int yellow = 0, black = 0, white = 0;
  for (const engine::Color32& p : target_->drawnPixels()) {
    // Only exact matches count. A pixel blended with its neighbour belongs to no colour, which is
    // why the limits below are far under the area of the letters.
    yellow += p == engine::Color32(def.color);
    black += p == engine::Color32(0, 0, 0, 255);
    white += p == engine::Color32(255, 255, 255, 255);
  }
  EXPECT_GT(yellow, 100);
  EXPECT_GT(black, 20);
  EXPECT_GT(white, 20);
  // The counts above show that each layer is present; the stored picture also pins shape and
  // position.
  freekick::testing::ExpectMatchesReference(picture, "presentation/effects/testdata/text_to_texture.png");
}

// The rig with its rich-text side: a label under a parent, bendable.
class RichTextToTextureTest : public TextToTextureTest {
 protected:
  void SetUp() override {
    TextToTextureTest::SetUp();
    engine::GameObject* rig = writer_->gameObject();
    // The writer already woke in the base SetUp, when there was no label. Switching the rig off
    // and on does not wake it again, hence the direct call to Initialize below.
    rig->SetActive(false);
    parent_ = CreateObject("RichParent", rig);
    engine::GameObject* labelObject = CreateObject("Label", parent_);
    label_ = labelObject->AddComponent<engine::RichTextLabel>();
    labelObject->AddComponent<engine::MeshRenderer>();
    curved_ = labelObject->AddComponent<engine::CurvedText>();
    labelObject->SetActive(false);
    writer_->richTextParent = engine::Ref<engine::Transform>(parent_->transform());
    writer_->richTextLabel = engine::Ref<engine::RichTextLabel>(label_);
    rig->SetActive(true);
    writer_->Initialize();  // finds the label's renderer and curve, as at creation
    ASSERT_NE(writer_->curvedRichText.get(), nullptr);
  }
  TextToTexture::RichTextRequest MakeRich(std::string text, Definition def = {}) {
    TextToTexture::RichTextRequest r;
    // Fills only the part shared with the plain request; the rich-text data keeps its defaults
    // apart from the size. That size, 48, differs from the default of 36, so a value that was not
    // passed on would show.
    static_cast<TextToTexture::Request&>(r) = Make(std::move(text), std::move(def));
    r.textPosition.offset = {0.5f, -0.25f};
    r.richTextData.fontSize = 48.0f;
    return r;
  }
  // What the label held when the camera drew it.
  struct Seen {
    std::string text;
    bool autoSizing = false;
    float min = 0, max = 0, size = 0;
    engine::Color color, outline;
    bool curved = false;
    engine::Vector3 parent;
    bool cameraActive = false;
  };
  // Renders the request and returns a snapshot taken just before the camera draws, since the label
  // is emptied afterwards. If the camera never rendered, the snapshot would keep its defaults.
  Seen RenderSeen(const TextToTexture::RichTextRequest& r) {
    Seen seen;
    auto sub = camera_->OnPreRender().Subscribe([&](engine::Camera*) {
      // The values are matched to the members of Seen by position, so a member added or moved
      // there has to be added or moved here too.
      seen = Seen{label_->text,  label_->enableAutoSizing, label_->fontSizeMin,   label_->fontSizeMax,
                  label_->fontSize, label_->color,        label_->outlineColor, curved_->enabled(),
                  parent_->transform()->localPosition(), camera_->gameObject()->activeSelf()};
    });
    EXPECT_EQ(writer_->RenderText(r), "");
    camera_->OnPreRender().Unsubscribe(sub);
    return seen;
  }
  engine::GameObject* parent_ = nullptr;
  engine::RichTextLabel* label_ = nullptr;
  engine::CurvedText* curved_ = nullptr;
};

TEST_F(RichTextToTextureTest, RendersOnceWithTheLabelAndTidiesUp) {
  TextToTexture::RichTextRequest r = MakeRich("ABCDEFGHIJKLMNOPQRST");
  r.baseTexture = std::make_shared<engine::Texture2D>(256, 128);
  const int32_t before = target_->contentsVersion();
  const Seen seen = RenderSeen(r);
  EXPECT_EQ(seen.text, "ABCDEFGHIJKLMNOPQR");
  // The camera is on only for the render: active here, inactive again in the check after it.
  EXPECT_TRUE(seen.cameraActive);
  EXPECT_EQ(seen.parent, (engine::Vector3{0.5f, -0.25f, 0.0f}));
  EXPECT_EQ(camera_->renderCount(), 1);
  EXPECT_GE(target_->contentsVersion(), before + 2);
  EXPECT_EQ(camera_->targetTexture(), nullptr);
  EXPECT_FALSE(camera_->gameObject()->activeSelf());
  EXPECT_FALSE(label_->gameObject()->activeSelf());
  EXPECT_TRUE(label_->text.empty());
  EXPECT_EQ(label_->color, engine::Color::clear());
}

TEST_F(RichTextToTextureTest, AMinimumAtOrAboveTheSizeTurnsAutomaticSizingOff) {
  struct Case {
    float min;
    bool autoSizing;
    float expectedMin;
  };
  // The size is 48. A minimum of 48 or 60 leaves no range to search, so sizing is off; 20 gives
  // the range 20 to 48, and -5 is raised to 0.
  const Case cases[] = {{48, false, 0}, {60, false, 0}, {20, true, 20}, {0, true, 0}, {-5, true, 0}};
  for (const Case& c : cases) {
    TextToTexture::RichTextRequest r = MakeRich("SILVA");
    r.richTextData.minFontSize = c.min;
    const Seen seen = RenderSeen(r);
    EXPECT_EQ(seen.autoSizing, c.autoSizing) << c.min;
    EXPECT_FLOAT_EQ(seen.size, 48.0f) << c.min;
    // With automatic sizing off, the limits on the label have no effect and are not checked.
    if (c.autoSizing) {
      EXPECT_FLOAT_EQ(seen.min, c.expectedMin) << c.min;
      EXPECT_FLOAT_EQ(seen.max, 48.0f) << c.min;
    }
  }
}

TEST_F(RichTextToTextureTest, OutlineAndColourComeFromTheDefinitionUnlessTheFontHasAMaterial) {
  Definition def;
  def.color = {1, 0.5f, 0, 1};
  def.showOutline = true;
  def.outlineSize = 0.3f;
  def.outlineColor = {0, 0, 1, 1};
  Seen seen = RenderSeen(MakeRich("7", def));
  EXPECT_EQ(seen.color, def.color);
  EXPECT_EQ(seen.outline, def.outlineColor);
  // Read after the render: tidying up clears the text and colour but leaves the outline width.
  EXPECT_FLOAT_EQ(label_->outlineWidth, 0.3f);

  def.showOutline = false;
  seen = RenderSeen(MakeRich("7", def));
  EXPECT_EQ(seen.outline, engine::Color::clear());

  TextToTexture::RichTextRequest r = MakeRich("7", def);
  // A font material brings its own look, so the label is left white and does not tint it with the
  // definition's colour.
  r.richTextData.fontMaterial = std::make_shared<engine::Material>("TextMeshPro/Distance Field");
  seen = RenderSeen(r);
  EXPECT_EQ(seen.color, engine::Color::white());
  EXPECT_EQ(label_->fontSharedMaterial, r.richTextData.fontMaterial);
}

TEST_F(RichTextToTextureTest, OffsetsAndCurvesFollowTheTextsLength) {
  TextToTexture::RichTextRequest r = MakeRich("ABCDEF");
  r.richTextData.useVerticalOffsets = true;
  // The text has six letters, so the entry for 6 applies. Its 0.2 replaces the request's offset of
  // -0.25; added to it, the result would be -0.05.
  r.richTextData.verticalOffsets = {{1, 0.1f}, {6, 0.2f}, {10, 0.3f}};
  Seen seen = RenderSeen(r);
  EXPECT_FLOAT_EQ(seen.parent.y, 0.2f);
  EXPECT_FALSE(seen.curved);  // not asked for

  r.richTextData.curvedText = true;
  r.richTextData.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  r.richTextData.curveScales = {{6, 2.0f}};
  std::vector<engine::Vector3> drawn;
  // A second handler beside the one in RenderSeen, because the bent vertices too have to be read
  // while the label still holds its text.
  auto sub = camera_->OnPreRender().Subscribe([&](engine::Camera*) { drawn = label_->vertices(); });
  seen = RenderSeen(r);
  camera_->OnPreRender().Unsubscribe(sub);
  EXPECT_TRUE(seen.curved);
  // Six letters with four vertices each make 24; vertex 20 is the first of the last letter and
  // vertex 0 the first of the first.
  ASSERT_GE(drawn.size(), 24u);
  // The last glyph rides higher than the first: the rising curve bent the text it drew.
  EXPECT_GT(drawn[20].y - drawn[0].y, 1.0f);
}

}  // namespace
