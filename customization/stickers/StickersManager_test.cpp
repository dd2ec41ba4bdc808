/*
 * Drives StickersManager without a network or real bundle files. Small helpers write the two
 * configuration sheets and a bundle's data asset as JSON text; the tests hand these in through
 * ParseFrom and OnRequestedBundleLoaded, playing the part of the configuration and the downloader.
 * Outcomes are read from return values, from a listener that records its calls, and from the
 * captured log, which is often what tells apart two reasons for the same null result.
 */
#include "customization/stickers/StickersManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigurationArchive.h"
#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/AssetBundle.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace stickers_manager_test {

using Quillon::RYAssetBundles::ContentBundleLoadedData;

// An empty argument leaves its key out altogether, which is how a test gets a missing sheet; "[]"
// is a sheet that is present but has no rows. The comma is written only when both keys are there.
// Text that does not give a JSON object leaves the archive without sheets.
ConfigurationArchive Sheets(const std::string& stickers, const std::string& collections) {
  std::string json = "{";
  if (!stickers.empty()) json += R"("stickerList": )" + stickers;
  if (!collections.empty()) json += std::string(stickers.empty() ? "" : ",") + R"("stickerCollections": )" + collections;
  json += "}";
  ConfigurationArchive archive;
  ConfigValue value = QRT::JSON::Json::Deserialize(json);
  if (value.IsObject()) archive.latestConfiguration = *value.AsObject();
  return archive;
}

// Each cell is an object with its value under "_value". The text in more goes in after the last
// cell, still inside the row, so it must begin with a comma.
std::string Sticker(int32_t id, const std::string& collection, const std::string& more = "") {
  return R"({"id": {"_value": )" + std::to_string(id) + R"(}, "collectionName": {"_value": ")" + collection +
         R"("}, "bundlePackage": {"_value": "stickers_)" + collection + "\"}" + more + "}";
}

// Builds the bundle name just as Sticker does, so a collection and its stickers point to one
// bundle: "gold" gives "stickers_gold" in both sheets, and one delivery serves lookups by sticker
// and by collection.
std::string Collection(const std::string& name, int32_t icon, const std::string& more = "") {
  return R"({"collectionName": {"_value": ")" + name + R"("}, "collectionIconID": {"_value": )" + std::to_string(icon) +
         R"(}, "bundlePackage": {"_value": "stickers_)" + name + "\"}" + more + "}";
}

// A bundle's sticker record with these ids (their pictures left out).
std::shared_ptr<ContentBundleLoadedData> Bundle(const std::string& bundle, const std::vector<int32_t>& ids) {
  std::string stickers;
  for (int32_t id : ids) {
    if (!stickers.empty()) stickers += ",";
    stickers += R"({"Id": )" + std::to_string(id) + "}";
  }
  // The plain text asset comes first so that loading has to pass over an asset that is no sticker
  // record and still find the one behind it.
  std::vector<std::shared_ptr<engine::BundleAsset>> assets = {
      std::make_shared<engine::BundleAsset>("readme", bundle, "not a record"),
      std::make_shared<engine::BundleAsset>(
          "stickers", bundle, R"({"type": "StickerScriptableBase", "fields": {"stickers": [)" + stickers + "]}}"),
  };
  return std::make_shared<ContentBundleLoadedData>(std::move(assets));
}

// Without a manager it only records. With one it also changes the listener list and asks for a
// sticker from inside the notification, so the manager must stand being called back at that
// moment.
struct Requestor : StickersManager::IStickerRequestor {
  void OnStickerReady(const std::string& bundleName) override {
    heard.push_back(bundleName);
    if (manager != nullptr) {
      // Deregistering comes first: a request for a bundle that is not held registers the listener
      // again, and the other order would drop that new registration.
      manager->DeregisterListener(bundleName, this);
      picture = manager->GetStickerFromID(askAgain, this);
    }
  }
  std::vector<std::string> heard;
  StickersManager* manager = nullptr;
  int32_t askAgain = 0;
  std::shared_ptr<engine::Sprite> picture;
};

class StickersManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    stickers = CreateWith<StickersManager>("StickersManager");
  }
  // Collection "base" is everyone's; "gold" is not; 25003 is a default sticker of "gold".
  void Catalogue() {
    // Client version 50 lets every row in, as none sets a minimum. The sheet puts "gold" before
    // "base", while their icon ids order them the other way round.
    stickers->ParseFrom(Sheets("[" + Sticker(25001, "base") + "," + Sticker(25002, "gold") + "," +
                                   Sticker(25003, "gold", R"(, "isDefault": {"_value": true})") + "," +
                                   Sticker(25004, "gold") + "]",
                               "[" + Collection("gold", 25002) + "," +
                                   Collection("base", 25001, R"(, "isDefault": {"_value": true})") + "]"),
                        50);
  }
  PlayerData* player = nullptr;
  StickersManager* stickers = nullptr;
};

TEST_F(StickersManagerTest, TheSheetsBuildTheCatalogueWithinTheClientsVersion) {
  stickers->ParseFrom(
      Sheets("[" + Sticker(25001, "base") + "," + Sticker(25002, "base", R"(, "minClientVersion": {"_value": 51})") +
                 "," + Sticker(25003, "base", R"(, "minClientVersion": {"_value": 50}, "stickerName": {"_value": "gg"})") +
                 "," + Sticker(25001, "other") + "]",
             "[" + Collection("base", 25001) + "," + Collection("late", 25002, R"(, "minClientVersion": {"_value": 60})") +
                 "]"),
      50);
  // Of the four rows, 25002 asks for version 51 and is out, and the second 25001 is a repeat.
  // 25003 asks for exactly 50 and stays, so the limit is inclusive.
  ASSERT_EQ(stickers->Stickers().size(), 2u);
  EXPECT_EQ(stickers->Sticker(25002), nullptr);
  ASSERT_NE(stickers->Sticker(25001), nullptr);
  // Without the key the row is in, and keeps the default.
  EXPECT_EQ(stickers->Sticker(25001)->minClientVersion, 40);
  EXPECT_EQ(stickers->Sticker(25001)->collection, "base");  // the first of a repeated id
  EXPECT_EQ(stickers->Sticker(25003)->name, "gg");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "repeats id 25001"));
  ASSERT_EQ(stickers->GetOrderedStickerCollections().size(), 1u);

  // A missing sticker sheet empties the stickers and leaves the collections.
  stickers->ParseFrom(Sheets("", "[" + Collection("other", 25009) + "]"), 50);
  EXPECT_TRUE(stickers->Stickers().empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "No data for sticker found"));
  ASSERT_EQ(stickers->GetOrderedStickerCollections().size(), 1u);
  // Still the collection of the first parse: without a sticker sheet, the new "other" row is not
  // taken up.
  EXPECT_EQ(stickers->GetOrderedStickerCollections()[0].name, "base");
  // A missing collection sheet empties the collections.
  stickers->ParseFrom(Sheets("[" + Sticker(25001, "base") + "]", ""), 50);
  EXPECT_TRUE(stickers->GetOrderedStickerCollections().empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "No data for sticker collections found"));
}

// A cell that is not an object loses its row only, in either sheet.
TEST_F(StickersManagerTest, AMalformedCellSkipsItsRowAndKeepsTheRest) {
  // The bare 7 and the bare "yes" stand where an object with "_value" belongs. Each sheet has one
  // such row ahead of a good one, so stopping at the first error would show.
  stickers->ParseFrom(Sheets("[" + Sticker(25001, "base", R"(, "stickerName": 7)") + "," + Sticker(25002, "base") + "]",
                             "[" + Collection("bad", 25001, R"(, "isDefault": "yes")") + "," + Collection("base", 25002) +
                                 "]"),
                      50);
  ASSERT_EQ(stickers->Stickers().size(), 1u);
  EXPECT_NE(stickers->Sticker(25002), nullptr);
  ASSERT_EQ(stickers->GetOrderedStickerCollections().size(), 1u);
  EXPECT_EQ(stickers->GetOrderedStickerCollections()[0].name, "base");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "stickerList row skipped: cell 'stickerName' is not an object"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "stickerCollections row skipped"));
}

TEST_F(StickersManagerTest, AStickerIsThePlayersWhenOwnedDefaultOrInADefaultCollection) {
  Catalogue();
  // Added after the catalogue is parsed, so ownership has to be looked up when HasSticker is
  // called. The product's key is the sticker's id.
  player->productsOwned[25004] = PlayerData::ProductInfo{25004, 1};
  struct Case {
    int32_t id;
    bool has;
  };
  // 25001 comes with the default collection, 25003 is itself a default and 25004 is owned; 25002
  // has none of these. 29999 is not in the catalogue, which counts as not owned and is logged.
  for (const Case& c : {Case{25001, true}, Case{25002, false}, Case{25003, true}, Case{25004, true}, Case{29999, false}}) {
    EXPECT_EQ(stickers->HasSticker(c.id), c.has) << c.id;
  }
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Sticker with id 29999 not found"));
}

TEST_F(StickersManagerTest, CollectionsGoByTheirIconIdWithTiesInSheetOrder) {
  // The sticker sheet has to be present, even without rows, because a missing one would leave the
  // collections unread.
  stickers->ParseFrom(Sheets("[]", "[" + Collection("first", 25010) + "," + Collection("second", 25003) + "," +
                                       Collection("third", 25003) + "]"),
                      50);
  std::vector<std::string> names;
  for (const StickerCollectionData& c : stickers->GetOrderedStickerCollections()) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"second", "third", "first"}));
}

TEST_F(StickersManagerTest, APictureArrivesWithItsBundleAndItsListenerIsToldOnce) {
  Catalogue();
  Requestor waiting;
  waiting.manager = stickers;
  waiting.askAgain = 25002;
  Requestor quiet;
  EXPECT_EQ(stickers->GetStickerFromID(25002, &waiting), nullptr);
  // Another sticker of the same bundle: listeners wait by bundle, not by sticker, so two requests
  // must still lead to one call.
  EXPECT_EQ(stickers->GetStickerFromID(25004, &waiting), nullptr);  // registered once
  EXPECT_EQ(stickers->GetStickerFromID(25002, nullptr), nullptr);   // asked for, nobody to tell
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "stickers_gold not found or not loaded"));

  // 25004 is left out on purpose; it is in the catalogue, so the later lookup fails in the bundle
  // and not before.
  stickers->OnRequestedBundleLoaded("stickers_gold", Bundle("stickers_gold", {25002, 25003}));
  EXPECT_EQ(waiting.heard, std::vector<std::string>{"stickers_gold"});
  EXPECT_TRUE(quiet.heard.empty());
  EXPECT_TRUE(stickers->hasLoadedBundle("stickers_gold"));
  (void)stickers->GetStickerFromID(25002, &quiet);
  // The test records carry no picture, so the returned pointer proves nothing here. The absent
  // warning is what shows that the record was found.
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "25002 not found in stickers_gold bundle"));
  // Held, but without that picture.
  EXPECT_EQ(stickers->GetStickerFromID(25004, &quiet), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "25004 not found in stickers_gold bundle"));
  // An id outside the catalogue has no bundle to search, so the warning names the dictionary
  // instead.
  EXPECT_EQ(stickers->GetStickerFromID(12345, &quiet), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "12345 not found in stickers dictionary"));

  // A second notice for a held bundle changes nothing and calls nobody.
  stickers->RegisterListener("stickers_gold", &quiet);
  stickers->OnRequestedBundleLoaded("stickers_gold", Bundle("stickers_gold", {}));
  EXPECT_TRUE(quiet.heard.empty());
  EXPECT_TRUE(stickers->hasLoadedBundle("stickers_gold"));

  // A failed load keeps the listener waiting; the later load tells it.
  stickers->UnloadAllBundle();
  // Unloading drops the bundles but not the listeners: the registration of quiet made above must
  // outlast this and the failed load to be told at the end.
  EXPECT_FALSE(stickers->hasLoadedBundle("stickers_gold"));
  stickers->OnRequestedBundleLoadingFailed("stickers_gold");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Error loading stickers_gold bundle"));
  stickers->OnRequestedBundleLoaded("stickers_gold", Bundle("stickers_gold", {25002}));
  EXPECT_EQ(quiet.heard, std::vector<std::string>{"stickers_gold"});
}

TEST_F(StickersManagerTest, ACollectionListsItsBundlesStickersOwnedOrAll) {
  Catalogue();
  // No value means the bundle is not held yet, which a caller can tell from a held bundle that
  // yields an empty list.
  EXPECT_FALSE(stickers->GetAllStickerFromCollection("gold", false).has_value());
  stickers->OnRequestedBundleLoaded("stickers_gold", Bundle("stickers_gold", {25002, 25003, 25004}));
  const auto all = stickers->GetAllStickerFromCollection("gold", false);
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->size(), 3u);
  const auto owned = stickers->GetAllStickerFromCollection("gold", true);
  ASSERT_TRUE(owned.has_value());
  // Nothing was added to the player's products and "gold" is not a default collection, so of the
  // three only 25003, a default sticker, remains.
  ASSERT_EQ(owned->size(), 1u);
  EXPECT_EQ(owned->front().Id, 25003);
  EXPECT_FALSE(stickers->GetAllStickerFromCollection("silver", false).has_value());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "silver not found in stickerCollections dictionary"));
}

}  // namespace stickers_manager_test
