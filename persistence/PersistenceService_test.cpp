/*
 * Exercises the static persistence entry point with its default file store, then with a volatile
 * store swapped in, and finally the volatile store alone. The first test watches a file on disk to
 * see when pending changes are written. The last one pins down type conversion, defaults and what
 * remains listed after deletion.
 */
#include "persistence/PersistenceService.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "persistence/LocalPersistenceService.h"
#include "persistence/VolatilePersistenceService.h"
#include "testing/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

using namespace Quillon::Persistence;

struct Record {
  int32_t x = 0;
  MSGPACK_DEFINE(x);
};

class PersistenceServiceTest : public EngineFixture {};

TEST_F(PersistenceServiceTest, TheDefaultIsTheFileStoreAndWritesAtFocusPauseAndQuit) {
  auto* local = dynamic_cast<LocalPersistenceService*>(PersistenceService::Implementation());
  ASSERT_NE(local, nullptr);
  // An hour between syncs keeps the periodic write out of the test, so the file changes seen here
  // come from the focus, pause and quit calls.
  local->SetSyncPeriod(platform::TimeSpan::FromHours(1));
  const std::string save = *LocalPersistenceService::BasePath() + "promo/u9s";
  PersistenceService::Set<int32_t>("a", 1, "promo", PersistenceScope::User, std::string("9"));
  engine().ApplicationFocus(false);
  EXPECT_TRUE(fs::exists(save));
  PersistenceService::Set<int32_t>("a", 2, "promo", PersistenceScope::User, std::string("9"));
  engine().ApplicationPause(true);
  EXPECT_EQ(local->PendingChangeCount(), 0u);
  PersistenceService::Delete("a", "promo", PersistenceScope::User, std::string("9"));
  engine().ApplicationQuit();
  // Deleting the only key removes the whole file once the change is written at quit.
  EXPECT_FALSE(fs::exists(save));
}

TEST_F(PersistenceServiceTest, SwitchingImplementationsCarriesNoData) {
  PersistenceService::Set<int32_t>("a", 1, "promo", PersistenceScope::Device, std::nullopt);
  auto* local = PersistenceService::Implementation();
  VolatilePersistenceService memory;
  memory.SetSelfAsImplementation();
  EXPECT_EQ(PersistenceService::Implementation(), &memory);
  EXPECT_EQ(PersistenceService::Get<int32_t>("a", "promo", PersistenceScope::Device, std::nullopt, 0), 0);
  // The volatile store lives on this function's stack, so it has to be uninstalled before the test
  // returns.
  PersistenceService::SetImplementation(nullptr);
  EXPECT_EQ(PersistenceService::Implementation(), local);
  // The same file store instance comes back with its value intact; the 0 read above came from the
  // default.
  EXPECT_EQ(PersistenceService::Get<int32_t>("a", "promo", PersistenceScope::Device, std::nullopt, 0), 1);
}

TEST(VolatilePersistenceServiceTest, ConversionsAndListing) {
  VolatilePersistenceService store;
  EXPECT_EQ(store.DataVersion(), -1);
  store.Set<int32_t>("n", 5, "promo", PersistenceScope::User, std::string("1"));
  // A stored int32_t can be read as a wider integer or a double.
  EXPECT_EQ(store.Get<int64_t>("n", "promo", PersistenceScope::User, std::string("1"), 0), 5);
  EXPECT_EQ(store.Get<double>("n", "promo", PersistenceScope::User, std::string("1"), 0.0), 5.0);
  store.Set<std::string>("t", "12", "promo", PersistenceScope::User, std::string("1"));
  EXPECT_EQ(store.Get<int32_t>("t", "promo", PersistenceScope::User, std::string("1"), 0), 12);
  // Text cannot become a Record, so the caller's default with x = 4 is returned.
  EXPECT_EQ(store.Get<Record>("t", "promo", PersistenceScope::User, std::string("1"), Record{4}).x, 4);
  store.Set<int64_t>("big", int64_t{1} << 40, "promo", PersistenceScope::User, std::string("1"));
  // 2^40 does not fit int32_t and gives the default; cutting it to 32 bits would have given 0.
  EXPECT_EQ(store.Get<int32_t>("big", "promo", PersistenceScope::User, std::string("1"), -1), -1);

  // The object itself is kept.
  auto shared = std::make_shared<std::string>("a");
  store.Set("obj", shared, "", PersistenceScope::Device, std::nullopt);
  *shared = "changed";
  EXPECT_EQ(*store.Get<std::shared_ptr<std::string>>("obj", "", PersistenceScope::Device, std::nullopt, nullptr),
            "changed");
  // The empty domain is listed under the name "_".
  EXPECT_EQ(store.GetDomains(PersistenceScope::Device, std::nullopt), (std::vector<std::string>{"_"}));

  store.Delete("n", "promo", PersistenceScope::User, std::string("1"));
  store.Delete("t", "promo", PersistenceScope::User, std::string("1"));
  store.Delete("big", "promo", PersistenceScope::User, std::string("1"));
  // A domain whose keys are all gone is still listed until DeleteDomain, and the user id stays
  // listed even after that.
  EXPECT_EQ(store.GetDomains(PersistenceScope::User, std::string("1")), (std::vector<std::string>{"promo"}));
  EXPECT_TRUE(store.GetDomainKeys("promo", PersistenceScope::User, std::string("1")).empty());
  store.DeleteDomain("promo", PersistenceScope::User, std::string("1"));
  EXPECT_TRUE(store.GetDomains(PersistenceScope::User, std::string("1")).empty());
  EXPECT_EQ(store.GetPersistedUserIds(), (std::vector<std::string>{"1"}));
}

}  // namespace
