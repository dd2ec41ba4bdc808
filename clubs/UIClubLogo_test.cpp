// Logos drawn from their bundles: a bundle stored once, the retry after a
// load, the full-size icon after waiting, the default logo when nothing can
// come, and the compose step's tints and pixels.

#include <gtest/gtest.h>

#include "clubs/ClubLogoUtils.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/UIClubLogo.h"
#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "testing/EngineFixture.h"

namespace club_logo_view_test {

using namespace RYClubs;
using club_test_support::ScriptedClubManager;

// Fills a square texture with one colour. The default size of 2 matters to the tests that compare
// widths, as the full-size icon is made with 4.
std::shared_ptr<engine::Texture2D> Solid(engine::Color color, int32_t size = 2) {
  auto texture = std::make_shared<engine::Texture2D>(size, size, engine::TextureFormat::RGBA32, false);
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) texture->SetPixel(x, y, color);
  texture->Apply();
  return texture;
}

// Each list gets one entry with id 1, the id that both LogoOne and the catalogue in SetUp use, so
// this bundle alone completes the logo.
std::shared_ptr<ClubLogoBundle> BundleWithLogoOne() {
  auto bundle = std::make_shared<ClubLogoBundle>();
  bundle->clubLogoPatternData.push_back({1, Solid(engine::Color::red())});
  bundle->clubLogoFrameData.push_back({1, Solid(engine::Color::white()), nullptr, Solid(engine::Color::red())});
  // The icon's two sizes differ in colour and size so the test sees which one was drawn.
  bundle->clubLogoIconData.push_back({1, Solid(engine::Color::white(), 4), Solid(engine::Color::red(), 4),
                                      Solid(engine::Color::black()), Solid(engine::Color::red())});
  return bundle;
}

// Wraps the JSON as the single asset of a loaded bundle, so a test can go through the manager's
// own parsing instead of handing it a finished ClubLogoBundle.
std::shared_ptr<Quillon::RYAssetBundles::ContentBundleLoadedData> ContentOf(const std::string& bundleName,
                                                                            const std::string& json) {
  return std::make_shared<Quillon::RYAssetBundles::ContentBundleLoadedData>(
      std::vector<std::shared_ptr<engine::BundleAsset>>{std::make_shared<engine::BundleAsset>("logos.json", bundleName, json)});
}

class ClubLogoViewTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    manager = CreateObject("Clubs")->AddComponent<ScriptedClubManager>();
    config = std::make_shared<ClubConfigurationData>();
    // Pattern, frame and icon all name the same bundle, so a single load or failure of
    // "ClubLogos_a" decides the whole logo.
    for (auto type : {ClubLogoAssetType::Pattern, ClubLogoAssetType::Frame, ClubLogoAssetType::Icon})
      config->SetLogoEntry({1, type, "ClubLogos_a", "", 1});
    // These colour ids cover what LogoOne asks for: 1 and 2 for the pattern, 2 for the frame and 2
    // for the icon.
    config->SetLogoEntry({1, ClubLogoAssetType::Color_Pattern, "", "#00FF00", 1});
    config->SetLogoEntry({2, ClubLogoAssetType::Color_Pattern, "", "#0000FF", 1});
    config->SetLogoEntry({2, ClubLogoAssetType::Color_Frame, "", "#FF0000", 1});
    config->SetLogoEntry({2, ClubLogoAssetType::Color_Icon, "", "#FFFF00", 1});
    manager->FillClubConfigurationData(config);
  }

  // Builds the component with every layer and state object in place. The pattern texture and blit
  // material are left unset, so the tests also run through the fallbacks in Setup and Awake.
  UIClubLogo* MakeLogo() {
    engine::GameObject* root = CreateObject("Logo");
    auto layer = [&](const char* name) { return CreateObject(name, root)->AddComponent<engine::ui::RawImage>(); };
    engine::GameObject* logoGo = CreateObject("Shown", root);
    UIClubLogo* logo = root->AddComponent<UIClubLogo>();
    logo->patternRawImage = layer("Pattern");
    logo->frameRawImage = layer("Frame");
    logo->iconRawImage = layer("Icon");
    logo->frameSpriteMask = CreateObject("Shape", root)->AddComponent<engine::ui::Image>();
    logo->loadingGo = CreateObject("Loading", root);
    logo->logoGo = logoGo;
    logo->defaultLogoImg = CreateObject("Default", root);
    return logo;
  }
  // Reads each object's own active flag, not whether its parents are active, so the answer also
  // holds for a logo whose root is hidden. The order matters only if several are active: the first
  // match is reported.
  static std::string Showing(const UIClubLogo& logo) {
    if (logo.logoGo->activeSelf()) return "logo";
    if (logo.loadingGo->activeSelf()) return "loading";
    if (logo.defaultLogoImg->activeSelf()) return "default";
    return "nothing";
  }
  // Returns a new object on each call, so logos in one test share the bundle but not their data.
  static std::shared_ptr<ClubLogoData> LogoOne() {
    return std::make_shared<ClubLogoData>(1, std::vector<int32_t>{1, 2}, 1, std::vector<int32_t>{2}, 1,
                                          std::vector<int32_t>{2});
  }

  // GoogleTest builds a new fixture for each test and SetUp assigns both fields, so bundles loaded
  // in one test do not reach the next.
  ScriptedClubManager* manager = nullptr;
  std::shared_ptr<ClubConfigurationData> config;
};

TEST_F(ClubLogoViewTest, TwoLogosOfOneBundleStoreItOnceAndBothDrawWhenItArrives) {
  UIClubLogo* first = MakeLogo();
  UIClubLogo* second = MakeLogo();
  first->Setup(LogoOne(), false);
  // The second logo asks for the small version but needs the same bundle as the first, so both
  // wait for one name.
  second->Setup(LogoOne(), true);
  EXPECT_EQ(Showing(*first), "loading");
  // Only an icon entry is given, which is enough to check storage while leaving the logo
  // impossible to complete.
  const std::string json = R"({"type": "ClubLogoBundle", "fields": {"clubLogoIconData": [{"Id": 1}]}})";
  manager->OnRequestedBundleLoaded("ClubLogos_a", ContentOf("ClubLogos_a", json));
  // The same content is delivered twice on purpose: one stored bundle with one icon entry shows
  // that the second delivery neither adds a bundle nor appends to the first.
  manager->OnRequestedBundleLoaded("ClubLogos_a", ContentOf("ClubLogos_a", json));
  EXPECT_EQ(manager->LoadedClubData().size(), 1u);
  ASSERT_NE(manager->LoadedClubData().at("ClubLogos_a"), nullptr);
  EXPECT_EQ(manager->LoadedClubData().at("ClubLogos_a")->clubLogoIconData.size(), 1u);
  // The bundle lacks the pattern and frame: once loaded, the default logo stands in.
  EXPECT_EQ(Showing(*first), "default");
  EXPECT_EQ(Showing(*second), "default");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "cannot be drawn"));
}

TEST_F(ClubLogoViewTest, ALogoThatWaitedRedrawsFullSizeAndADestroyedOneNever) {
  UIClubLogo* waited = MakeLogo();
  UIClubLogo* destroyed = MakeLogo();
  // Asks for the small icon while nothing is loaded. The flag is not stored, and the retry in
  // OnBundleLoaded passes false, which is why the width checked below is 4 and not 2.
  waited->Setup(LogoOne(), true);
  destroyed->Setup(LogoOne(), false);
  engine::Object::Destroy(destroyed->gameObject());
  // The step lets the destruction take effect before the event is raised, so the raise meets a
  // logo that is really gone.
  Step();
  manager->AddLoadedBundle("ClubLogos_a", BundleWithLogoOne());
  // The test raises the event itself after placing the bundle; this is what makes the waiting logo
  // try again.
  manager->OnBundleLoaded();
  EXPECT_EQ(Showing(*waited), "logo");
  // The full-size icon (4x4) was drawn, not the small one asked for at first.
  ASSERT_NE(waited->iconRawImage->texture(), nullptr);
  EXPECT_EQ(waited->iconRawImage->texture()->width(), 4);
  // Both subscriptions are gone for different reasons: the destroyed logo dropped its own in
  // OnDestroy, and the waiting one dropped it before its retry and, having drawn, did not
  // subscribe again.
  EXPECT_EQ(manager->OnBundleLoaded.Count(), 0u);
}

TEST_F(ClubLogoViewTest, ALogoSetUpWhileHiddenDrawsWhenShownAfterItsBundleCame) {
  UIClubLogo* logo = MakeLogo();
  // Hidden before Setup, so the request and the event both happen while the object is inactive.
  logo->gameObject()->SetActive(false);
  logo->Setup(LogoOne(), false);
  manager->AddLoadedBundle("ClubLogos_a", BundleWithLogoOne());
  manager->OnBundleLoaded();
  // The event did reach the logo, but OnBundleLoaded stops at the activeInHierarchy check and
  // leaves the loading object on. Activating the root then runs OnEnable, which finds it and calls
  // Setup.
  EXPECT_EQ(Showing(*logo), "loading");
  logo->gameObject()->SetActive(true);
  EXPECT_EQ(Showing(*logo), "logo");
}

// Each round redraws the logo once through the failure event and once through the direct Setup
// call. Five rounds still leave one warning from the logo, because warnedFor already holds its
// text, and one from the manager.
TEST_F(ClubLogoViewTest, AFailedBundleWarnsOnceHoweverOftenItsLogosRedraw) {
  UIClubLogo* logo = MakeLogo();
  logo->Setup(LogoOne(), false);
  for (int32_t i = 0; i < 5; ++i) {
    manager->OnRequestedBundleLoadingFailed("ClubLogos_a");
    logo->Setup(LogoOne(), false);
    EXPECT_EQ(Showing(*logo), "default");
  }
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "failed to load"), 1u);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "cannot be drawn"), 1u);
}

// The bundle is in place before Setup, so the logo draws in the same call without any event. The
// small icon is 2 pixels wide and the full one 4, so the width tells which was used.
TEST_F(ClubLogoViewTest, ALoadedLogoDrawsAtOnceWithTheSmallIconWhenAsked) {
  manager->AddLoadedBundle("ClubLogos_a", BundleWithLogoOne());
  UIClubLogo* logo = MakeLogo();
  logo->Setup(LogoOne(), true);
  EXPECT_EQ(Showing(*logo), "logo");
  EXPECT_EQ(logo->iconRawImage->texture()->width(), 2);
  // The frame layer: white texture times the frame colour (#FF0000) under a red mask.
  auto frame = std::dynamic_pointer_cast<engine::RenderTexture>(logo->frameRawImage->texture());
  ASSERT_NE(frame, nullptr);
  // White times #FF0000 gives 255, 0, 0, so a green of 0 shows that the tint was applied and not
  // just the white texture copied.
  EXPECT_EQ(frame->drawnPixels().at(0).r, 255);
  EXPECT_EQ(frame->drawnPixels().at(0).g, 0);
}

TEST_F(ClubLogoViewTest, ALogoMissingFromTheCatalogueOrAFailedBundleShowsTheDefault) {
  UIClubLogo* unknown = MakeLogo();
  // Id 9 has no catalogue entry, so there is no bundle to wait for and the default shows straight
  // after Setup, with no event raised.
  unknown->Setup(std::make_shared<ClubLogoData>(9, std::vector<int32_t>{1, 2}, 9, std::vector<int32_t>{2}, 9,
                                                std::vector<int32_t>{2}),
                 false);
  EXPECT_EQ(Showing(*unknown), "default");
  UIClubLogo* failed = MakeLogo();
  failed->Setup(LogoOne(), false);
  EXPECT_EQ(Showing(*failed), "loading");
  // The failure alone moves the logo from loading to default: it raises the same event as a load,
  // and the retry then finds the bundle settled without data.
  manager->OnRequestedBundleLoadingFailed("ClubLogos_a");
  EXPECT_EQ(Showing(*failed), "default");
  // A later load still draws it: the logo keeps listening.
  manager->AddLoadedBundle("ClubLogos_a", BundleWithLogoOne());
  manager->OnBundleLoaded();
  EXPECT_EQ(Showing(*failed), "logo");
  UIClubLogo* none = MakeLogo();
  // Null data is a valid input and leads to the default logo before the manager is asked.
  none->Setup(nullptr, false);
  EXPECT_EQ(Showing(*none), "default");
}

// A colour list shorter than the tint slots leaves the remaining slots as they were. This matters
// to callers because UIClubLogo passes one material to all three layers in turn.
TEST_F(ClubLogoViewTest, OneTintSetsOnlyTheFirstAndTheMaterialKeepsTheOthers) {
  auto material = engine::Material::Create(ClubLogoUtils::kComposeShader);
  material->SetColor("_Tint2", engine::Color::blue());
  auto texture = Solid(engine::Color::white());
  auto target = ClubLogoUtils::GenerateRenderTextureFor(texture);
  // The single green goes to the first slot. The blue set beforehand must survive in the second,
  // and the third must not be created at all.
  EXPECT_TRUE(ClubLogoUtils::BlitIconOnRenderTexture(texture, target, Solid(engine::Color::red()), material,
                                                     {engine::Color::green()}));
  EXPECT_EQ(material->GetColor("_Tint1"), engine::Color::green());
  EXPECT_EQ(material->GetColor("_Tint2"), engine::Color::blue());
  EXPECT_FALSE(material->HasProperty("_Tint3"));
  // Sizes that differ, or a missing texture, draw nothing.
  EXPECT_FALSE(ClubLogoUtils::BlitIconOnRenderTexture(Solid(engine::Color::white(), 4), target, nullptr, material, {}));
  EXPECT_FALSE(ClubLogoUtils::BlitIconOnRenderTexture(nullptr, target, nullptr, material, {}));
}

// Checks one pixel for each mask channel. Index i maps to x = i % 2 and y = i / 2, so 0 and 1 are
// the bottom row and 2 and 3 the top row, the same order in which drawnPixels is read.
TEST_F(ClubLogoViewTest, ALayerIsTextureTimesTintWhereItsMaskChannelIsSet) {
  auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, false);
  auto mask = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, false);
  const engine::Color grey(0.5f, 0.5f, 0.5f, 1);
  // Bottom row: red mask, then green; top row: blue, then none.
  const engine::Color masks[4] = {engine::Color::red(), engine::Color::green(), engine::Color::blue(), engine::Color::clear()};
  for (int32_t i = 0; i < 4; ++i) {
    // The unmasked pixel is grey so that an untouched texture can be told from a tinted one: the
    // black fourth tint would turn it to 0, and white would not show the texture's own value.
    texture->SetPixel(i % 2, i / 2, i == 3 ? grey : engine::Color::white());
    mask->SetPixel(i % 2, i / 2, masks[i]);
  }
  texture->Apply();
  mask->Apply();
  engine::GameObject* go = CreateObject("Layer");
  auto* image = go->AddComponent<engine::ui::RawImage>();
  auto material = engine::Material::Create(ClubLogoUtils::kComposeShader);
  const engine::Color yellow(1, 1, 0, 1), cyan(0, 1, 1, 1), magenta(1, 0, 1, 1);
  ASSERT_TRUE(ClubLogoUtils::Blit(image, texture, mask, material, {yellow, cyan, magenta, engine::Color::black()}));
  auto drawn = std::dynamic_pointer_cast<engine::RenderTexture>(image->texture());
  ASSERT_NE(drawn, nullptr);
  const auto& px = drawn->drawnPixels();
  ASSERT_EQ(px.size(), 4u);
  // White under the red channel takes the first tint, yellow: green stays at 255 and blue falls to
  // 0. The next two pixels check the one channel that cyan and magenta each lack.
  EXPECT_EQ(engine::Color32(yellow).g, px[0].g);
  EXPECT_EQ(px[0].b, 0);
  EXPECT_EQ(px[1].r, 0);   // cyan
  EXPECT_EQ(px[2].g, 0);   // magenta
  EXPECT_EQ(px[3].r, engine::Color32(grey).r);  // no mask: the texture as it is
  EXPECT_EQ(engine::RenderTexture::active(), nullptr);  // the previous target is back
}

}  // namespace club_logo_view_test
