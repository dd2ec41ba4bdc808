#pragma once
// The application's settings store: one shared table for the device and six
// tables for the signed-in user, typed get and set on the main thread, loaded
// and saved as JSON files by a read thread and a write thread of its own,
// which hand their results back through the store's own main-thread queue
// (run by OnUpdate). Files live under
// <persistent folder>/com.quillon.player-data/{shared_prefs,user_prefs/<user>}.
//
// Changes made while a store cannot take them (its files are loading, or a
// save of it is running) wait in a pending table and are applied when the
// load or save completes. Files are written to a temporary file and renamed
// over the old one, whose previous copy is kept beside it as ".bak"; a file
// that is missing or damaged is read from a complete ".tmp", then the ".bak".
// A save that could not write every file leaves its changes marked, so the
// next save (at the latest the one at quit) writes them again.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "persistence/Json.h"

namespace RYPlayerPref {

class PlayerPrefWrapper {
 public:
  using Value = Json::Value;
  using Table = Json::Table;
  using Task = std::function<void()>;

  enum class Operation { Delete = 0, Update = 1 };

  struct pending_value {
    Value val;
    Operation requestedOperation = Operation::Update;
  };

  struct InformationForSavingData {
    std::string fileName;
    std::string directory;
  };

  static constexpr int32_t maxFileCount = 6;
  static constexpr int32_t avgPropertiesPerFile = 5;
  static constexpr float MAX_EXECUTE_TIME_PER_FRAME = 0.008f;
  // A file larger than this is read as damaged (its .tmp, then .bak, are tried).
  static constexpr uint64_t maxFileBytes = 32ull * 1024 * 1024;

  static constexpr const char* mainDirectoryName = "com.quillon.player-data";
  static constexpr const char* sharedPrefFileName = "shared_prefs";
  static constexpr const char* userPrefDirectoryName = "user_prefs";
  static constexpr const char* filePrefix = "pp_";
  static constexpr const char* fileExtension = ".json";

  // ---- set-up and users ----
  static void Initialize();
  static void InitializeUser(const std::string& userId);
  static void ChangeUser(const std::string& newUserId);

  static bool IsInitialized();
  static bool IsUserDataInitialized();
  static bool IsCurrentUserOk();
  static bool AreCurrentUserDataReady();
  static bool OnSharedDataLoadedPrioritizedDone();
  static const std::string& CurrentUserId();

  // ---- per-user values ----
  static void SaveInt(const std::string& key, int32_t value);
  // A null value deletes the key.
  static void SaveString(const std::string& key, const std::optional<std::string>& value);
  static int32_t GetInt(const std::string& key, int32_t defaultValue);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static bool GetString(const std::string& key, std::string& value, const std::string& defaultValue);

  // ---- shared values ----
  static void SaveSharedInt(const std::string& key, int32_t value);
  static void SaveSharedLong(const std::string& key, int64_t value);
  static void SaveSharedFloat(const std::string& key, float value);
  static void SaveSharedString(const std::string& key, const std::optional<std::string>& value);
  static int32_t GetSharedInt(const std::string& key, int32_t defaultValue);
  static int64_t GetSharedLong(const std::string& key, int64_t defaultValue);
  static float GetSharedFloat(const std::string& key, float defaultValue);
  static std::string GetSharedString(const std::string& key, const std::string& defaultValue);

  // T is int32_t, int64_t, float or std::string.
  template <class T>
  static T GetUser(const std::string& key, const T& defaultValue) {
    T value;
    GetUser<T>(key, value, defaultValue);
    return value;
  }
  template <class T>
  static bool GetUser(const std::string& key, T& value, const T& defaultValue);
  template <class T>
  static T GetShared(const std::string& key, const T& defaultValue) {
    T value;
    GetShared<T>(key, value, defaultValue);
    return value;
  }
  template <class T>
  static bool GetShared(const std::string& key, T& value, const T& defaultValue);

  // True when applied at once, false when recorded as pending.
  static bool DeleteUserKeyIfPresent(const std::string& key);
  static bool DeleteSharedKeyIfPresent(const std::string& key);

  static void SaveUserDataInternal(const std::string& key, Value value);
  static void SaveSharedDataInternal(const std::string& key, Value value);

  // ---- files and threads ----
  static void SaveUserData();
  static void SaveSharedData();
  static void ReadUserInfo();
  static void ReadSharedInfo();
  static void StartThreads();
  static void StartReadThread();
  static void StartWriteThread();
  // Any thread: appends a task to the store's queue.
  static void ScheduleTask(Task task);
  // Main thread, once per frame: runs the store's queue.
  static void OnUpdate();
  // Quit: finishes the running work, then saves both stores synchronously
  // and stops the threads.
  static void OnDestroy();

  static bool CreateFile(const std::string& path);
  static bool CheckAndCreateFolder(const std::string& path);
  // The folder and file-name component for a user id: ids that could leave
  // the user folder (separators, "." and "..", control characters) are
  // percent-encoded; ordinary ids stay as they are.
  static std::string UserPathComponent(const std::string& userId);

  static const std::string& rootPath();
  static bool isSavingUserData();
  // User saves are numbered as they begin: the last one begun (0: none yet),
  // and the last one that ended and whether its file was written. A failed
  // save raises OnUserDataSaved too, keeping its changes for the next one.
  static uint64_t UserSavesBegun();
  static uint64_t LastUserSaveEnded();
  static bool LastUserSaveWritten();
  static bool isSavingSharedData();
  // What a kill must leave on the disk: a digest of each table the store has
  // loaded, by its file's path (the shared file and the signed-in user's),
  // "" for a table without values.
  static std::map<std::string, std::string> HeldDigests();
  // The digest of the table a file reads back as at the next start (its
  // complete temporary, then its previous copy, as a load reads them): "" when
  // no copy is there, nothing when none can be read.
  static std::optional<std::string> FileDigest(const std::string& path);
  static int32_t remainingItemsCount();
  static int32_t QueueCount();

  // ---- events (main thread, in subscription order) ----
  static engine::Event<>& OnSharedDataLoadedPrioritized();
  static engine::Event<>& OnSharedDataLoaded();
  static engine::Event<>& OnUserDataLoadedPrioritized();
  static engine::Event<>& OnUserDataLoaded();
  static engine::Event<>& OnSharedDataSaved();
  static engine::Event<>& OnUserDataSaved();
  static engine::Event<>& OnUserChanged();

 private:
  // An insertion-ordered table of pending changes, one entry per key.
  class PendingTable {
   public:
    void Set(const std::string& key, pending_value value);
    const pending_value* Find(const std::string& key) const;
    bool empty() const { return entries_.empty(); }
    void Clear() {
      entries_.clear();
      index_.clear();
    }
    std::vector<std::pair<std::string, pending_value>> Take();

   private:
    std::vector<std::pair<std::string, pending_value>> entries_;
    std::unordered_map<std::string, size_t> index_;
  };

  struct ReadRequest {
    InformationForSavingData info;
    uint64_t generation = 0;
  };

  template <class T>
  static bool Convert(const Value& value, T& out);
  // Convert into `value`; when the stored value does not convert, logged and
  // `value` left as it is.
  template <class T>
  static bool ConvertedOrLogged(const Value& found, T& value);
  template <class T>
  static bool HoldsExactly(const Value& value);
  static bool ConvertToInt32(const Value& value, int32_t& out);
  static bool ConvertToInt64(const Value& value, int64_t& out);
  static bool ConvertToFloat(const Value& value, float& out);
  static bool ConvertToString(const Value& value, std::string& out);
  static const Value* FindUserValue(const std::string& key);

  // The switch itself: at once, or after the running save.
  static void SwitchUser(const std::string& newUserId);
  static void ApplyPendingUser();
  static void ApplyPendingShared();
  static void OnUserDataRead(uint64_t generation);
  static void OnSharedDataRead();
  static void SaveUserInfoCompleted(bool failed);
  static void SaveSharedInfoCompleted(bool failed);

  static void ReadThreadLoop();
  static void WriteThreadLoop();
  static bool HasReadRequest();
  static bool HasWriteRequest();
  static void ReadUser(const ReadRequest& request);
  static void ReadShared(const InformationForSavingData& info);
  // Each returns true when the save failed before it was complete.
  static bool WriteUser(const InformationForSavingData& info);
  static bool WriteShared(const InformationForSavingData& info);
  static void StopThreads();
  static void ResetAll();
  static void EnsureResetHook();

  static PendingTable& sharedPending();
  static PendingTable& userPending();
  // Changes made while a switch waits on a save: the new user's.
  static PendingTable& nextUserPending();
  static void TakeNextUserChanges();
};

}  // namespace RYPlayerPref
