#pragma once
// The game's own preference keys (new items, seen official kits, popups,
// last tiers, career marks, the guest-friends badge) and the one-time copy of
// an older version's preferences from the engine's key-value store into the
// preference store.
//
// The copy runs once the shared store has loaded, for the user the older
// version last signed in ("last_user_id" in the legacy store). It is marked
// done (shared U_copy_data = 0, legacy U_data_migrated_to_ppw = 1) only when a
// user save begun after it has written its file, so a quit before that, or a
// save that failed, copies again. The per-achievement keys need the
// configuration's achievement list, which is parsed after the shared store
// has loaded: they are copied once it is known, and the mark waits for them.
// Legacy sign-in tokens never enter the preference files: they go to the
// protected store through `hooks().keepSecret` and leave the legacy store
// once it has them.
//
// The store's per-frame call and its save at quit belong to
// PersistentDataInitializer alone; this class does not drive the store.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "engine/Event.h"

class UserPlayerPrefsHandler : public Manager<UserPlayerPrefsHandler> {
 public:
  static constexpr const char* newItemTag = "nit";
  static constexpr const char* sessionsCountTag = "sc";
  static constexpr const char* lastFKTierTag = "lfkt";
  static constexpr const char* lastSRTierTag = "lsrt";
  static constexpr const char* lastVersionTag = "lv";
  static constexpr const char* lastCareerChapterNumTag = "lccn";
  static constexpr const char* isInCustomize = "iic";
  static constexpr const char* newOfficialKitsIdsTag = "noki";
  static constexpr const char* giftPopupCounterTag = "gpc";
  static constexpr const char* giftPopupCounterLastUpdateDateTag = "gpclud";
  static constexpr const char* worldChampionshipAutoOpenInfoPopup = "wcaoip";
  static constexpr const char* specialEventAutoOpenPopup = "seaop";
  static constexpr const char* worldChampionshipSawFireworks = "wcsf";

  static constexpr const char* kLegacyLastUserId = "last_user_id";
  static constexpr const char* kCopyDataSuffix = "_copy_data";
  static constexpr const char* kMigratedSuffix = "_data_migrated_to_ppw";
  // The gameplay type whose last tier has a key of its own.
  static constexpr int32_t kPenaltykickGameplay = 2;

  // What the keys need of areas above the store; bound by the composition root.
  struct Hooks {
    FK_HOOKS_OF("UserPlayerPrefsHandler::Hooks", Quillon::Core::Area::kCore);
    // Whether the official-kits catalogue lets the kit show as new; none for a kit it does not know.
    FK_HOOK(officialKitCanBeNew, std::optional<bool>(int32_t kitId));
    // The configuration's client version id for this client's version.
    FK_HOOK(clientVersionId, int32_t());
    // The career's number of chapters.
    FK_HOOK(careerChaptersCount, int32_t());
    // The configuration's achievement ids, for the per-achievement legacy
    // keys; none until the configuration has been parsed.
    FK_HOOK(achievementIds, std::optional<std::vector<std::string>>());
    // Keeps a sign-in secret of the legacy store in the protected store;
    // true once it is kept there (a value already held there wins).
    FK_HOOK(keepSecret, bool(const std::string& key, const std::string& value));
  };
  static Hooks& hooks();

  // The legacy sign-in secrets: never written to a preference file.
  static const std::vector<std::string>& LegacySecretKeys();

  // ---- new customisation items ----
  bool ItemIsInList(int32_t itemId) const;
  void AddNewItem(int32_t itemId);
  void RemoveNewItem(int32_t itemId);
  void UpdateItemsList();
  void ReloadNewItemsList();
  void FreeNewItemsList();
  void SetItemsNotNew() { FreeNewItemsList(); }
  int32_t GetNewItemsCount() const { return static_cast<int32_t>(newItemsList.size()); }
  const std::vector<int32_t>& GetNewItemsList() const { return newItemsList; }

  // ---- official kits already seen ----
  bool IsOfficialKitNew(int32_t kitId) const;
  void SetNewOfficialKitsIdShown(int32_t kitId);
  void SetNewOfficialKitsIdsShown(const std::vector<int32_t>* kitIds);
  void SaveNewOfficialKitsIds();
  void LoadNewOfficialKitsIds();
  const std::vector<int32_t>& ShownNewOfficialKitsIds() const { return shownNewOfficialKitsIds; }

  // ---- single keys (callers save) ----
  int32_t GetGiftPopupCounter() const;
  void SetGiftPopupCounter(int32_t value);
  int32_t GetGiftPopupLastCounterUpdateDate() const;
  void SetGiftPopupLastCounterUpdateDate(int32_t utcTime);
  void SetWorldChampionshipAutoOpenPopup();
  bool GetWorldChampionshipAutoOpenPopup() const;
  void SetSpecialEventAutoOpenPopup();
  bool GetSpecialEventAutoOpenPopup() const;
  void SetWorldChampionshipSawFireworks(int32_t eventId);
  bool GetWorldChampionshipSawFireworks(int32_t eventId) const;
  void SetLastTierId(int32_t gameplayType, int32_t tierId);
  int32_t GetLastTierId(int32_t gameplayType) const;
  void SetIsInCustomize(bool value);
  bool GetIsInCustomize() const;

  // ---- career marks and the guest-friends badge ----
  void SetGameDataOnCareerEnter();
  int32_t GetLastVersionPlayed() const { return lastVersion; }
  int32_t GetLastCareerChaptersNumber() const { return lastCareerChaptersNum; }
  // Until written, judged by the player's level when asked: the counts are
  // read before any sign-in, when the level is not known yet.
  bool GuestFriendBadgeShown() const;
  void GuestFriendBadgeShown(bool shown);
  int32_t GetSessionsCount() const { return guestFriendsSessionsCount; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSharedLoaded();
  void ReadSessionCounts();
  void DecideMigration();
  void CopyLegacyData();
  // False (nothing copied) while the configuration's achievements are unknown.
  bool CopyLegacyAchievements(const std::string& legacyUser);
  void OnMigrationSaved();
  void ReadNewItemsList();

  int32_t guestFriendsSessionsCount = 1;
  bool guestFriendsBadgeShown = false;
  bool guestFriendsBadgeWritten_ = false;
  std::vector<int32_t> newItemsList;
  int32_t lastVersion = 0;
  int32_t lastCareerChaptersNum = -1;
  std::vector<int32_t> shownNewOfficialKitsIds;

  bool sessionCountsRead_ = false;
  engine::EventToken sharedLoadedToken_ = 0;
  engine::EventToken userLoadedToken_ = 0;
  engine::EventToken reloadToken_ = 0;
  engine::EventToken migrationSavedToken_ = 0;
  // The last user save begun before the copy; only a later one can hold it.
  uint64_t savesBeforeCopy_ = 0;
  // The legacy user whose achievement keys wait for the configuration.
  std::optional<std::string> achievementsToCopy_;
};
