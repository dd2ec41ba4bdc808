/*
 * Fills the image store by hand and checks that lookups take the first exact match and answer
 * before the call returns, through the getters, a listener and callbacks alike.
 */
#include "downloads/DynamicImageCacher.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace {

// Writes each outcome as a line of text, so one comparison checks the kind, the id and the order.
class Listener : public DynamicImageCacher::IListener {
 public:
  void OnSpriteLoaded(const DynamicImageCacher::SpriteIdentifier& s) override { heard.push_back("sprite " + s.id); }
  void OnSpriteLoadingFailed(const std::string& id) override { heard.push_back("no sprite " + id); }
  void OnTextureLoaded(const DynamicImageCacher::TextureIdentifier& t) override { heard.push_back("texture " + t.id); }
  void OnTextureLoadingFailed(const std::string& id) override { heard.push_back("no texture " + id); }
  std::vector<std::string> heard;
};

// Each call makes a new sprite, and the tests compare pointers, so two entries with one id can be
// told apart.
std::shared_ptr<engine::Sprite> MakeSprite(int32_t side) {
  auto texture = std::make_shared<engine::Texture2D>(side, side);
  return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(side), static_cast<float>(side)));
}

using DynamicImageCacherTest = EngineFixture;

TEST_F(DynamicImageCacherTest, LooksUpTheFirstEntryOfAnIdAtOnce) {
  auto* cacher = CreateWith<DynamicImageCacher>("Images");
  auto first = MakeSprite(4);
  auto second = MakeSprite(8);
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  // Holds an entry without an id, two entries named "bg" and one that differs only in case.
  cacher->allSprites = {{"", MakeSprite(2)}, {"bg", first}, {"bg", second}, {"Bg", MakeSprite(3)}};
  cacher->allTextures = {{"bg", texture}};

  EXPECT_EQ(cacher->GetLoadedSprite("bg"), first);
  // Null although the first entry has an empty id too.
  EXPECT_EQ(cacher->GetLoadedSprite(""), nullptr);
  EXPECT_EQ(cacher->GetLoadedTexture("bg"), texture);

  Listener listener;
  cacher->LoadSpriteWithID(&listener, "bg");
  cacher->LoadSpriteWithID(&listener, "BG");
  cacher->LoadTextureWithID(&listener, "bg");
  cacher->LoadTextureWithID(&listener, "other");
  // No engine step comes before this check. "BG" fails because it equals neither "bg" nor "Bg".
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"sprite bg", "no sprite BG", "texture bg", "no texture other"}));

  bool found = false;
  std::shared_ptr<engine::Sprite> got;
  cacher->LoadSpriteWithID("bg", [&](bool ok, const std::shared_ptr<engine::Sprite>& s) {
    found = ok;
    got = s;
  });
  EXPECT_TRUE(found);
  EXPECT_EQ(got, first);

  // Unloading takes the first sprite of the id; the texture of that id stays.
  cacher->UnloadIfPresent("bg");
  // With the first entry gone, the second one named "bg" comes into view.
  EXPECT_EQ(cacher->GetLoadedSprite("bg"), second);
  EXPECT_EQ(cacher->GetLoadedTexture("bg"), texture);
  // The flag is still true from the lookup above, so finding it false afterwards proves that this
  // callback ran.
  cacher->LoadTextureWithID("gone", [&](bool ok, const std::shared_ptr<engine::Texture>& t) {
    found = ok;
    EXPECT_EQ(t, nullptr);
  });
  EXPECT_FALSE(found);
  EXPECT_EQ(DynamicImageCacher::Get(), cacher);
}

}  // namespace
