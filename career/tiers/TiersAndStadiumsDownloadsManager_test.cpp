/*
 * Checks KeepPictures directly against an image store made by the fixture, with no download or
 * bundle load involved. Pictures are real PNG data of different sizes, so the width read back
 * tells which one the store holds.
 */
#include "career/tiers/TiersAndStadiumsDownloadsManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "downloads/DynamicImageCacher.h"
#include "engine/AssetBundle.h"
#include "engine/render/Texture.h"
#include "testing/EngineFixture.h"

namespace {

std::shared_ptr<engine::BundleAsset> Picture(const std::string& name, int32_t size) {
  engine::Texture2D texture(size, size);
  const std::vector<uint8_t> png = texture.EncodeToPNG();
  return std::make_shared<engine::BundleAsset>(name, "stadium_a", std::string(png.begin(), png.end()));
}

int32_t WidthOf(const DynamicImageCacher& images, const std::string& id) {
  auto texture = std::dynamic_pointer_cast<engine::Texture2D>(images.GetLoadedTexture(id));
  // Gives 0 both for an unknown name and for a texture that isn't a Texture2D, so a missing
  // picture fails the width checks instead of crashing.
  return texture ? texture->width() : 0;
}

class TierPicturesTest : public EngineFixture {};

// A bundle loaded again after it changed brings its own pictures: the cards
// show the new one, not the first one ever kept under that name.
TEST_F(TierPicturesTest, APictureOfABundleLoadedAgainReplacesTheOldOne) {
  auto* images = CreateWith<DynamicImageCacher>("images");
  TiersAndStadiumsDownloadsManager::KeepPictures({Picture("logo_arena_1.png", 4), Picture("notes.txt", 4)});
  // The data in "notes.txt" is a valid PNG too, so only its name keeps it out.
  ASSERT_EQ(images->allTextures.size(), 1u);
  EXPECT_EQ(WidthOf(*images, "logo_arena_1"), 4);

  TiersAndStadiumsDownloadsManager::KeepPictures({Picture("logo_arena_1.png", 8), Picture("logo_arena_2.png", 2)});
  // Two and not three: the second logo_arena_1 took the place of the first.
  EXPECT_EQ(images->allTextures.size(), 2u);
  EXPECT_EQ(WidthOf(*images, "logo_arena_1"), 8);
  EXPECT_EQ(WidthOf(*images, "logo_arena_2"), 2);
  ASSERT_NE(images->GetLoadedPicture("logo_arena_1"), nullptr);
}

}  // namespace
