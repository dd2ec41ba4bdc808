// Texts written into render textures, their outlines and box fitting.
#include "presentation/effects/TextToTexture.h"

#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "presentation/effects/TextColor.h"
#include "presentation/effects/TextMeshBounds.h"
#include "presentation/effects/TextMeshOutline.h"
#include "testing/EngineFixture.h"

namespace {

using Definition = TextToTexture::TextRenderDefinition;

// The rig: a render camera, a text mesh with two outlines, the writer.
class TextToTextureTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* rig = CreateObject("TextRig");
    rig->SetActive(false);
    auto* camObject = CreateObject("RenderCamera", rig);
    camera_ = camObject->AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
    auto* textObject = CreateObject("Text", rig);
    text_ = textObject->AddComponent<engine::TextMesh>();
    textObject->AddComponent<engine::MeshRenderer>();
    inner_ = textObject->AddComponent<TextMeshOutline>();
    outer_ = textObject->AddComponent<TextMeshOutline>();
    writer_ = rig->AddComponent<TextToTexture>();
    writer_->renderCamera = engine::Ref<engine::Camera>(camera_);
    writer_->textMesh = engine::Ref<engine::TextMesh>(text_);
    rig->SetActive(true);
    target_ = std::make_shared<engine::RenderTexture>(256, 128);
  }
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
    engine::TextMesh probe;
    probe.text = text;
    probe.fontSize = size;
    return probe.localBounds().size().x;
  }

  engine::Camera* camera_ = nullptr;
  engine::TextMesh* text_ = nullptr;
  TextMeshOutline* inner_ = nullptr;
  TextMeshOutline* outer_ = nullptr;
  TextToTexture* writer_ = nullptr;
  std::shared_ptr<engine::RenderTexture> target_;
};

TEST_F(TextToTextureTest, RendersOnceIntoTheTargetAndTidiesUp) {
  EXPECT_FALSE(camera_->gameObject()->activeSelf());
  EXPECT_FALSE(text_->gameObject()->activeSelf());
  auto base = std::make_shared<engine::Texture2D>(256, 128);
  TextToTexture::Request r = Make("RONALDO");
  r.baseTexture = base;
  const int32_t before = target_->contentsVersion();
  EXPECT_EQ(writer_->RenderText(r), "");
  EXPECT_EQ(camera_->renderCount(), 1);
  EXPECT_FLOAT_EQ(camera_->orthographicSize(), 2.0f);
  EXPECT_EQ(camera_->targetTexture(), nullptr);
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
  for (const Case& c : {Case{false, 5, 18}, Case{true, 5, 5}}) {
    Definition def;
    def.changeAdvancedSettings = c.advanced;
    def.maxNumberOfCharacters = c.max;
    std::string shown;
    camera_->OnPreRender().Subscribe([&](engine::Camera*) { shown = text_->text; });
    writer_->RenderText(Make("ABCDEFGHIJKLMNOPQRST", def));
    EXPECT_EQ(shown.size(), c.expected);
    EXPECT_EQ(shown, std::string("ABCDEFGHIJKLMNOPQRST").substr(0, c.expected));
  }
}

TEST_F(TextToTextureTest, FitsAcrossFontSizesAndScalesTheOutline) {
  const std::string name = "SUPERLONGNAME";
  Definition def;
  def.fontSizes = {34, 48, 56};
  def.showOutline = true;
  def.outlineSize = 3.0f;
  def.showOuterOutline = true;
  def.outerOutlineSize = 5.0f;

  // Wide enough at 56: base size, outlines as defined.
  def.widthBound = WidthAt(name, 56) + 1.0f;
  writer_->RenderText(Make(name, def));
  EXPECT_EQ(writer_->lastFontSize(), 56);
  EXPECT_FLOAT_EQ(writer_->lastCharacterSize(), 1.0f);
  EXPECT_FLOAT_EQ(inner_->pixelSize, 3.0f);
  EXPECT_FLOAT_EQ(outer_->pixelSize, 5.0f);

  // Narrower than at 34 at full size: shrunk at 34, outlines by 34 / 56.
  def.widthBound = WidthAt(name, 34) * 0.9f;
  writer_->RenderText(Make(name, def));
  EXPECT_EQ(writer_->lastFontSize(), 34);
  EXPECT_LT(writer_->lastCharacterSize(), 1.0f);
  EXPECT_LE(WidthAt(name, 34) * writer_->lastCharacterSize(), def.widthBound * 1.0001f);
  EXPECT_FLOAT_EQ(inner_->pixelSize, 3.0f * 34.0f / 56.0f);
  EXPECT_FLOAT_EQ(outer_->pixelSize, 5.0f * 34.0f / 56.0f);
}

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
  text_->gameObject()->SetActive(true);
  text_->text = "7";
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
  EXPECT_FLOAT_EQ(inner_->outlines()[2]->transform()->localPosition().z, 0.1f);
  inner_->Setup(false);
  EXPECT_FLOAT_EQ(inner_->outlines()[0]->color.a, 0.0f);
  // Clockwise from the top.
  EXPECT_EQ(TextMeshOutline::GetOffset(0), (engine::Vector3{0, 1, 0}));
  EXPECT_EQ(TextMeshOutline::GetOffset(4), (engine::Vector3{1, 0, 0}));
  EXPECT_EQ(TextMeshOutline::GetOffset(20), (engine::Vector3{1, 0, 0}));
}

TEST_F(TextToTextureTest, BoundsShrinkTheTextButGrowItOnlyWhenFilling) {
  engine::GameObject* go = CreateObject("Label");
  go->SetActive(false);
  auto* mesh = go->AddComponent<engine::TextMesh>();
  mesh->text = "HELLO";
  const engine::Vector3 size = mesh->localBounds().size();
  auto* fit = go->AddComponent<TextMeshBounds>();
  fit->bounds = {size.x / 2, size.y * 10};
  fit->isDynamic = true;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f);
  // A shorter text would fit larger, but stays at most at the scale it had.
  mesh->text = "HI";
  Step();
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
  fit->fillBounds = true;
  fit->UpdateInBounds();
  EXPECT_GT(go->transform()->localScale().x, 1.0f);
  // An empty text keeps its scale.
  const float kept = go->transform()->localScale().x;
  mesh->text.clear();
  Step();
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, kept);
}

}  // namespace
