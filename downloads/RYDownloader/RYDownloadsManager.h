#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "downloads/RYDownloader/CallbackTrigger.h"
#include "downloads/RYDownloader/DownloadRequest.h"
#include "downloads/RYDownloader/DownloadRequestType.h"
#include "downloads/RYDownloader/ErrorReason.h"
#include "downloads/RYDownloader/FileIdentifier.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace Quillon::RYDownloader {

class RYDownloadsManagerListener {
 public:
  virtual ~RYDownloadsManagerListener() = default;
  virtual void OnFileDownloaded(const FileIdentifier& fileIdentifier) = 0;
  virtual void OnFileDownloadingFailed(const std::string& id, ErrorReason error) = 0;
};

namespace Internal {
// One subscription; an empty identifier means every download.
struct ListenerData {
  RYDownloadsManagerListener* Listener = nullptr;
  CallbackTrigger Evaluation = CallbackTrigger::All;
  std::string Identifier;
};
}  // namespace Internal

// A queue of named downloads in three lists (ready, pending, in progress), run in batches, with
// listeners told of every result. Main thread only.
class RYDownloadsManager : public engine::MonoBehaviour {
 public:
  using IListener = RYDownloadsManagerListener;
  using DownloadRequestPtr = std::shared_ptr<Internal::DownloadRequest>;

  static constexpr const char* DefaultGenericFolder = "GenericDownloadedFiles";

  int32_t Attempts() const { return attempts_; }
  int32_t SimultaneousDownloads() const { return simultaneousDownloads_; }
  const std::string& OverrideDefaultGenericPath() const { return overrideDefaultGenericPath_; }

  // An empty local path takes the default one; without a default nothing is prepared.
  void PrepareDownload(const std::string& id, const std::string& remotePath, const std::string& localPath = {});
  void StartDownload(const std::string& id, bool onlyIfNotPresent);
  void PrepareAndStartDownload(const std::string& id, const std::string& remotePath, const std::string& localPath,
                               bool onlyIfNotPresent);
  void StartAllDownloads(bool onlyIfNotPresent);
  // True when the first ready request left the ready list.
  bool StartNextDownload(bool onlyIfNotPresent);

  void Subscribe(IListener* listener, CallbackTrigger trigger = CallbackTrigger::All, const std::string& id = {});
  void Unsubscribe(IListener* listener);

  void SetDownloadAttempts(int32_t attempts) { attempts_ = attempts; }
  void SetSimultaneousDownloads(int32_t count) { simultaneousDownloads_ = count; }
  float GetProgress(const std::string& id) const;
  bool RequestExists(const std::string& id, Internal::DownloadRequestType list) const;
  bool RequestExists(const std::string& id, Internal::DownloadRequestType list, DownloadRequestPtr& request) const;
  bool FileIsInCache(const std::string& localPath) const;
  bool FileWasDownloadedInCurrentSession(const std::string& id) const;
  void SetDefaultLocalPath(const std::string& folder) { overrideDefaultGenericPath_ = folder; }
  void ResetDefaultLocalPath() { overrideDefaultGenericPath_.clear(); }
  // Empty when the address gives no file name.
  std::string GetDefaultLocalPath(const std::string& remotePath) const;

  const std::vector<DownloadRequestPtr>& ReadyRequests() const { return ready_; }
  const std::vector<DownloadRequestPtr>& PendingRequests() const { return pending_; }
  const std::vector<DownloadRequestPtr>& OnGoingRequests() const { return onGoing_; }

 private:
  std::vector<DownloadRequestPtr>* List(Internal::DownloadRequestType type);
  const std::vector<DownloadRequestPtr>* List(Internal::DownloadRequestType type) const;
  bool TryToMoveUncompletedDownloadRequest(const DownloadRequestPtr& request, Internal::DownloadRequestType source,
                                           Internal::DownloadRequestType destination,
                                           std::optional<bool> onlyIfNotPresent,
                                           Internal::DownloadRequestType* landed = nullptr);
  // Moves every request of the source list; answers those that landed in progress.
  std::vector<DownloadRequestPtr> TryToMoveUncompletedDownloadRequests(Internal::DownloadRequestType source,
                                                                       Internal::DownloadRequestType destination,
                                                                       std::optional<bool> onlyIfNotPresent);
  void StartBatch(std::vector<DownloadRequestPtr> batch);
  engine::Routine StartDownloads(std::vector<DownloadRequestPtr> batch);
  engine::Routine EvaluatePendingDownloads();
  void Report(const DownloadRequestPtr& request, CallbackTrigger trigger, DownloadResult result);
  void RemoveFrom(std::vector<DownloadRequestPtr>& list, const DownloadRequestPtr& request);

  int32_t attempts_ = -1;
  int32_t simultaneousDownloads_ = -1;
  std::string overrideDefaultGenericPath_;
  std::vector<DownloadRequestPtr> ready_;
  std::vector<DownloadRequestPtr> pending_;
  std::vector<DownloadRequestPtr> onGoing_;
  std::vector<Internal::ListenerData> allListeners_;
  std::vector<FileIdentifier> downloadsCompleted_;
};

}  // namespace Quillon::RYDownloader
