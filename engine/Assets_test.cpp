/*
 * Loads objects from JSON whose fields name sprites, textures, materials, fonts and clips, and
 * checks the assets that arrive in those fields. SetUp writes a small data folder, and Load wraps
 * a set of fields in a one-component object, prepares it and creates it, giving null when
 * preparation fails. The tests then cover sharing between fields and files, lookup in asset
 * bundles, error messages, rewritten sprite sheets, and copying and writing back. Loaded assets
 * are kept by name, so the order of loads and file writes within a test matters.
 */
#include "engine/Assets.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>

#include "engine/AssetBundle.h"
#include "engine/ObjectLoader.h"
#include "engine/Template.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "testing/BundlePacker.h"
#include "testing/engine/LoaderTestTypes.h"

namespace assettest {

// Every kind of asset a field can name.
class AssetHolder : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Sprite> sprite;
  std::vector<std::shared_ptr<engine::Sprite>> icons;
  // Declared as the base type while texture2D below is the derived one, so a loaded Texture2D is
  // tried in both sorts of field.
  std::shared_ptr<engine::Texture> texture;
  std::shared_ptr<engine::Texture2D> texture2D;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::ui::Font> font;
  std::shared_ptr<engine::AudioClip> clip;
  std::shared_ptr<const engine::AnimationClip> animation;
  // The strings are the keys the JSON uses under "fields", and they also appear in the JSON
  // pointers of error messages.
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v.Field("sprite", sprite);
    v.Field("icons", icons);
    v.Field("texture", texture);
    v.Field("texture2D", texture2D);
    v.Field("material", material);
    v.Field("font", font);
    v.Field("clip", clip);
    v.Field("animation", animation);
  }
};

}  // namespace assettest

// Makes the type known to the loader, which the tests name as plain "AssetHolder" without its
// namespace.
ENGINE_REGISTER_TYPE(assettest::AssetHolder, engine::Behaviour);

namespace engine {
namespace {

using assettest::AssetHolder;

std::string Png(int32_t w, int32_t h, Color32 fill) {
  Texture2D t(w, h, TextureFormat::RGBA32, false);
  t.SetPixels32(std::vector<Color32>(static_cast<size_t>(w) * static_cast<size_t>(h), fill));
  const auto bytes = t.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

// A wide PNG written directly, past what textures take.
std::string WidePng(uint32_t w) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = 1;
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> row(w, 0);
  png_alloc_size_t size = 0;
  // With a null buffer libpng only works out the size needed. The second call writes the image,
  // and size then holds the bytes really used.
  png_image_write_to_memory(&image, nullptr, &size, 0, row.data(), 0, nullptr);
  std::string out(size, '\0');
  png_image_write_to_memory(&image, out.data(), &size, 0, row.data(), 0, nullptr);
  out.resize(size);
  return out;
}

// A PCM WAVE header and `frames` silent frames of 16-bit stereo at `rate`.
std::string Wave(uint32_t rate, uint32_t frames) {
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // Two channels of two bytes each make 4 bytes a frame.
  const uint32_t data = frames * 4;
  // The RIFF size counts what follows its own field: 4 for "WAVE", 24 for the "fmt " chunk and 8
  // for the "data" header, so 36 plus the samples.
  return "RIFF" + u32(36 + data) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(2) + u32(rate) + u32(rate * 4) + u16(4) +
         u16(16) + "data" + u32(data) + std::string(data, '\0');
}

// Gives each test the same data files, a Load helper for one AssetHolder, and the logged errors as
// text for failure messages.
class AssetsTest : public LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    Write("resources/ui/atlas.png", Png(64, 32, Color32(255, 0, 0, 255)));
    // "coin" sets no pixelsPerUnit and so takes the sheet's 50, while "panel" overrides it with
    // 200.
    Write("resources/ui/atlas.sprites.json", R"({"pixelsPerUnit": 50, "sprites": {
      "coin": {"rect": [0, 0, 16, 16]},
      "panel": {"rect": [16, 0, 32, 32], "border": [4, 4, 4, 4], "pixelsPerUnit": 200}}})");
    Write("resources/textures/noise.png", Png(4, 4, Color32(9, 9, 9, 255)));
    Write("resources/materials/glow.json", R"({"shader": "UI/Glow", "renderQueue": 3100, "keywords": ["GLOW_ON"],
      "properties": {"_Color": {"color": [1, 0.5, 0, 1]}, "_Power": {"float": 2.5}, "_Steps": {"int": 3},
                     "_MainTex": {"texture": "textures/noise", "scale": [2, 2], "offset": [0.5, 0]}}})");
    Write("resources/audio/whistle.wav", Wave(22050, 33075));
    // The regular face is a copy of a system font placed in the data folder, so that Score.json
    // draws one face from the data and one from the system. These tests need the DejaVu fonts
    // installed at this path.
    std::ifstream face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    Write("resources/fonts/Club.ttf", std::string(std::istreambuf_iterator<char>(face), {}));
    Write("resources/fonts/Score.json", R"({"regular": {"file": "fonts/Club.ttf"},
      "bold": {"system": "dejavu/DejaVuSans-Bold.ttf"}})");
  }

  // Streamed into assertions, so that a failed load shows the loader's own reasons.
  std::string Errors() {
    std::string out;
    for (const auto& e : log().At(LogLevel::Error)) out += e.message + "\n";
    return out;
  }
  // Puts the fields into an object with a single component, which is why expected pointers start
  // with /components/0/fields. PrepareObject reads the assets and gives null if one is bad, before
  // Create makes any object. The file argument serves only as the name in messages.
  AssetHolder* Load(const nlohmann::json& fields, const std::string& file = "holder.json") {
    const nlohmann::json doc = {{"name", "Holder"}, {"components", {{{"type", "AssetHolder"}, {"fields", fields}}}}};
    auto tree = ObjectLoader::PrepareObject(doc, file);
    if (!tree) return nullptr;
    return ObjectLoader::Create(*tree).front()->GetComponent<AssetHolder>();
  }
};

TEST_F(AssetsTest, FieldsNameEveryKindOfAsset) {
  // The icons use the three ways to name a sprite: a plain path, a sprite of a sheet, and inline
  // settings with a rect of their own.
  AssetHolder* h = Load({{"sprite", {{"file", "ui/atlas.png"}, {"sprite", "panel"}}},
                         {"icons", {"ui/atlas", {{"file", "ui/atlas.png"}, {"sprite", "coin"}},
                                    {{"file", "ui/atlas"}, {"rect", {0, 16, 8, 8}}, {"border", {1, 2, 3, 4}}}}},
                         {"texture", "textures/noise"},
                         {"texture2D", "ui/atlas.png"},
                         {"material", "materials/glow"},
                         {"font", "fonts/Score"},
                         {"clip", "audio/whistle"},
                         {"animation", "PreloaderProgress"}});
  ASSERT_NE(h, nullptr) << Errors();
  EXPECT_EQ(log().ErrorCount(), 0u);

  EXPECT_EQ(h->sprite->rect(), (Rect{16, 0, 32, 32}));
  EXPECT_EQ(h->sprite->border(), (Vector4{4, 4, 4, 4}));
  EXPECT_EQ(h->sprite->pixelsPerUnit(), 200.0f);  // the sprite's own over the sheet's
  ASSERT_EQ(h->icons.size(), 3u);
  EXPECT_EQ(h->icons[0]->rect(), (Rect{0, 0, 64, 32}));  // the whole image
  // A plain path takes the whole image at 100 pixels per unit, not the 50 that the sheet beside it
  // sets.
  EXPECT_EQ(h->icons[0]->pixelsPerUnit(), 100.0f);
  EXPECT_EQ(h->icons[1]->rect(), (Rect{0, 0, 16, 16}));
  EXPECT_EQ(h->icons[1]->pixelsPerUnit(), 50.0f);
  EXPECT_EQ(h->icons[2]->border(), (Vector4{1, 2, 3, 4}));
  // One image, one texture, shared by every sprite cut from it.
  EXPECT_EQ(h->sprite->texture(), h->texture2D);
  EXPECT_EQ(h->icons[1]->texture(), h->texture2D);
  EXPECT_EQ(h->texture2D->GetPixel(3, 3), Color::red());
  EXPECT_EQ(h->texture->width(), 4);

  EXPECT_EQ(h->material->shaderName(), "UI/Glow");
  EXPECT_EQ(h->material->renderQueue(), 3100);
  EXPECT_TRUE(h->material->IsKeywordEnabled("GLOW_ON"));
  EXPECT_EQ(h->material->GetColor("_Color"), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(h->material->GetFloat("_Power"), 2.5f);
  EXPECT_EQ(h->material->GetInt("_Steps"), 3);
  // The material reaches its texture through its own JSON, yet gets the same object as the field
  // that names "textures/noise".
  EXPECT_EQ(h->material->mainTexture(), h->texture);
  EXPECT_EQ(h->material->mainTextureScale(), (Vector2{2, 2}));

  ASSERT_TRUE(h->font->hasFaces());
  // W is wider than i in a proportional font, so the widths must come from a real face.
  EXPECT_GT(h->font->Advance(U'W', 20, ui::FontStyle::Normal), h->font->Advance(U'i', 20, ui::FontStyle::Normal));
  bool embolden = true, slant = true;
  // Score.json names a bold face of its own, so the two styles give different faces.
  EXPECT_NE(h->font->FaceFor(ui::FontStyle::Bold, embolden, slant), h->font->FaceFor(ui::FontStyle::Normal, embolden, slant));
  h->font->FaceFor(ui::FontStyle::Italic, embolden, slant);
  EXPECT_TRUE(slant);  // no italic face: the regular one, slanted

  EXPECT_EQ(h->clip->frequency(), 22050);
  EXPECT_EQ(h->clip->channels(), 2);
  // 33075 frames at 22050 a second last 1.5 seconds.
  EXPECT_FLOAT_EQ(h->clip->length(), 1.5f);
  EXPECT_EQ(h->animation->name, "PreloaderProgress");

  // A second file naming the same assets shares them.
  AssetHolder* again = Load({{"sprite", {{"file", "ui/atlas.png"}, {"sprite", "panel"}}}, {"font", "fonts/Score"}});
  // Compares pointers, not contents: the second load must return the very sprite the first one
  // cut.
  EXPECT_EQ(again->sprite, h->sprite);
  EXPECT_EQ(again->font, h->font);
}

TEST_F(AssetsTest, AssetsComeFromLoadedBundlesToo) {
  const auto folder = std::filesystem::path(persistentPath()) / "bundle";
  std::filesystem::create_directories(folder / "balls");
  std::ofstream(folder / "balls" / "gold.png", std::ios::binary) << Png(8, 8, Color32(255, 215, 0, 255));
  const auto packed = freekick::testing::BundlePacker::Pack(folder, std::filesystem::path(persistentPath()) / "b.zip", "balls");
  // The bundle has to be loaded before the object is, as "balls/gold" has no file under resources.
  // The name matches the path inside the bundle, balls/gold.png, once the default extension is
  // added.
  auto bundle = AssetBundle::LoadFromFile(packed.file.string());
  ASSERT_NE(bundle, nullptr);
  AssetHolder* h = Load({{"sprite", "balls/gold"}});
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->sprite->texture()->width(), 8);
  bundle->Unload(true);
}

TEST_F(AssetsTest, ABadAssetFailsTheFileNamingWhereAndWhy) {
  Write("resources/ui/broken.png", "not a png at all");
  // This is a valid PNG, so it is refused for its size and not as unreadable.
  Write("resources/ui/huge.png", WidePng(20000));
  Write("resources/fonts/Junk.ttf", "definitely not a font");
  // Only 16 bytes long. The first chunk header would need 20, so no chunk is read and the header
  // check fails.
  Write("resources/audio/noise.wav", "RIFF....WAVEjunk");
  Write("resources/materials/odd.json", R"({"properties": {"_X": {"matrix": 1}}})");
  struct Case {
    nlohmann::json fields;
    // A part of the expected message, not the whole of it.
    const char* logged;
  };
  // Each case spoils one field. The refused names show that the default extension is added before
  // the check: "../secret" is reported as '../secret.png'. The rect from 60 with width 10 ends at
  // 70, past the atlas width of 64. For a list, the pointer ends in the index of the bad element,
  // here icons/1.
  const Case cases[] = {
      {{{"texture", "ui/none"}}, "/components/0/fields/texture: texture \"ui/none\" cannot be loaded: data/resources/ui/none.png: not found"},
      {{{"texture", "ui/broken"}}, "data/resources/ui/broken.png: not a readable PNG"},
      {{{"texture", "ui/huge"}}, "image size 20000x1 refused"},
      {{{"texture", "../secret"}}, "refused name '../secret.png'"},
      {{{"texture", "/etc/passwd"}}, "refused name '/etc/passwd"},
      {{{"texture", 3}}, "a texture is named by its resource path"},
      {{{"sprite", {{"file", "ui/atlas"}, {"sprite", "gem"}}}}, "data/resources/ui/atlas.sprites.json: no sprite 'gem'"},
      {{{"sprite", {{"file", "ui/atlas"}, {"rect", {60, 0, 10, 10}}}}}, "sprite rect lies outside ui/atlas"},
      {{{"icons", {"ui/atlas", "ui/none"}}}, "/fields/icons/1: sprite \"ui/none\""},
      {{{"material", "materials/odd"}}, "/properties/_X: property '_X': bad kind"},
      {{{"font", "fonts/Junk.ttf"}}, "data/resources/fonts/Junk.ttf: FreeType cannot open it"},
      {{{"font", "fonts/Nope"}}, "data/resources/fonts/Nope.json: not found"},
      {{{"clip", "audio/noise"}}, "data/resources/audio/noise.wav: WAVE header without"},
      {{{"animation", "NoSuchClip"}}, "data/animators/clips/NoSuchClip.json is missing"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that a message left by an earlier one cannot satisfy the checks.
    log().Clear();
    const size_t before = engine().gameObjectCount();
    EXPECT_EQ(Load(c.fields, "page.json"), nullptr) << c.fields.dump();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "page.json: /components/0/fields/")) << c.fields.dump();
    EXPECT_TRUE(log().Contains(LogLevel::Error, c.logged)) << c.fields.dump() << "\n" << Errors();
    // The count is unchanged, so a failed file leaves no half-built object behind.
    EXPECT_EQ(engine().gameObjectCount(), before);
  }
}

// A sheet is parsed once for all its sprites, but only while its text stays
// the same: a sheet rewritten (a new data folder, a bundle's copy) gives its
// new sprites, and sprites already cut keep theirs.
TEST_F(AssetsTest, SpritesOfARewrittenSheetComeFromItsNewText) {
  // Cuts "coin" and "panel" from the old text. The second load depends on "panel" having been kept
  // here.
  AssetHolder* first = Load({{"sprite", {{"file", "ui/atlas"}, {"sprite", "coin"}}},
                             {"icons", {{{"file", "ui/atlas"}, {"sprite", "panel"}}}}});
  ASSERT_NE(first, nullptr) << Errors();
  EXPECT_EQ(first->sprite->rect(), (Rect{0, 0, 16, 16}));
  EXPECT_EQ(first->icons.at(0)->rect(), (Rect{16, 0, 32, 32}));

  // The new text adds "gem" and drops "panel", so each sprite asked for below can come from one
  // source only.
  Write("resources/ui/atlas.sprites.json", R"({"sprites": {"coin": {"rect": [0, 0, 16, 16]},
    "gem": {"rect": [48, 16, 8, 8], "pixelsPerUnit": 25}}})");
  AssetHolder* second = Load({{"sprite", {{"file", "ui/atlas"}, {"sprite", "gem"}}},
                              {"icons", {{{"file", "ui/atlas"}, {"sprite", "panel"}}}}});
  ASSERT_NE(second, nullptr) << Errors();
  EXPECT_EQ(log().ErrorCount(), 0u) << Errors();
  EXPECT_EQ(second->sprite->rect(), (Rect{48, 16, 8, 8}));
  EXPECT_EQ(second->sprite->pixelsPerUnit(), 25.0f);
  // The new sheet has no "panel", so this can only be the sprite cut earlier, and the pointers are
  // equal.
  EXPECT_EQ(second->icons.at(0), first->icons.at(0));  // cut before: kept
}

TEST_F(AssetsTest, CopiesShareAssetsAndWritingGivesTheirNames) {
  AssetHolder* h = Load({{"sprite", "ui/atlas"}, {"font", "fonts/Score"}});
  ASSERT_NE(h, nullptr);
  // Replaces the empty texture field with one that no resource name leads to, for the null
  // expected at the end.
  h->texture = std::make_shared<Texture2D>(2, 2);  // made in code: no name
  GameObject* copy = Instantiate(*h->gameObject());
  auto* c = copy->GetComponent<AssetHolder>();
  // Instantiate copies the pointers, not the assets, and this holds for the texture made in code
  // as well.
  EXPECT_EQ(c->sprite, h->sprite);
  EXPECT_EQ(c->font, h->font);
  EXPECT_EQ(c->texture, h->texture);

  JsonFieldWriter writer;
  nlohmann::json out = nlohmann::json::object();
  writer.WriteFieldsInto(*h, out);
  // A loaded asset is written back as the name the file used, without the ".png" added for the
  // lookup. The texture made in code has no such name and becomes null.
  EXPECT_EQ(out["sprite"], "ui/atlas");
  EXPECT_EQ(out["font"], "fonts/Score");
  EXPECT_TRUE(out["texture"].is_null());
}

}  // namespace
}  // namespace engine
