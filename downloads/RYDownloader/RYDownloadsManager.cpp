/*
 * Keeps download requests in three lists and moves them from ready to ongoing, or to pending when
 * the limit on simultaneous downloads is reached. Requests started together form a batch, which
 * one routine downloads one after another; at its end it takes up pending requests as a further
 * batch. A success leaves the lists and is recorded as completed, while a failure returns to
 * ready. Listeners hear of each outcome, and late ones can have earlier successes replayed. The
 * lists have no lock, so calls belong on the thread that steps the routines.
 */
#include "downloads/RYDownloader/RYDownloadsManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "downloads/RYDownloader/RYDownloader.h"
#include "engine/Application.h"

namespace Quillon::RYDownloader {

using Internal::DownloadRequestType;

namespace {
// Returns a shared pointer, so the request outlives its removal from the list. The first match is
// enough, as PrepareDownload keeps ids unique across the three lists.
RYDownloadsManager::DownloadRequestPtr FindIn(const std::vector<RYDownloadsManager::DownloadRequestPtr>& list,
                                              const std::string& id) {
  for (const auto& request : list) {
    if (request->Id == id) return request;
  }
  return nullptr;
}
}  // namespace

std::vector<RYDownloadsManager::DownloadRequestPtr>* RYDownloadsManager::List(DownloadRequestType type) {
  switch (type) {
    case DownloadRequestType::Ready: return &ready_;
    case DownloadRequestType::Pending: return &pending_;
    case DownloadRequestType::OnGoing: return &onGoing_;
    case DownloadRequestType::All: break;
  }
  // All stands for no single list, so callers have to rule it out or check for null.
  return nullptr;
}

const std::vector<RYDownloadsManager::DownloadRequestPtr>* RYDownloadsManager::List(DownloadRequestType type) const {
  // Reuses the switch above. The cast changes nothing, and the list is handed back as const.
  return const_cast<RYDownloadsManager*>(this)->List(type);
}

std::string RYDownloadsManager::GetDefaultLocalPath(const std::string& remotePath) const {
  if (remotePath.empty()) return {};
  const size_t slash = remotePath.rfind('/');
  const std::string piece = slash == std::string::npos ? remotePath : remotePath.substr(slash + 1);
  if (piece.empty()) return {};
  if (overrideDefaultGenericPath_.empty()) {
    return engine::Application::persistentDataPath() + "/" + DefaultGenericFolder + "/" + piece;
  }
  std::string path = overrideDefaultGenericPath_;
  // "/data" and "/data/" both lead to "/data/b.bin". The override is not empty here, so back() is
  // valid.
  if (path.back() != '/') path += '/';
  return path + piece;
}

void RYDownloadsManager::PrepareDownload(const std::string& id, const std::string& remotePath,
                                         const std::string& localPath) {
  std::string local = localPath.empty() ? GetDefaultLocalPath(remotePath) : localPath;
  if (local.empty()) return;
  // An id that is still in one of the lists keeps its first request, and the new paths are
  // ignored. Completed ids are not looked at, so a finished file can be prepared again.
  if (RequestExists(id, DownloadRequestType::All)) return;
  ready_.push_back(std::make_shared<Internal::DownloadRequest>(id, remotePath, std::move(local)));
}

void RYDownloadsManager::PrepareAndStartDownload(const std::string& id, const std::string& remotePath,
                                                 const std::string& localPath, bool onlyIfNotPresent) {
  // PrepareDownload would refuse this too, but StartDownload would then still start an older ready
  // request with the same id.
  if (localPath.empty() && GetDefaultLocalPath(remotePath).empty()) return;
  PrepareDownload(id, remotePath, localPath);
  StartDownload(id, onlyIfNotPresent);
}

bool RYDownloadsManager::TryToMoveUncompletedDownloadRequest(const DownloadRequestPtr& request,
                                                             DownloadRequestType source,
                                                             DownloadRequestType destination,
                                                             std::optional<bool> onlyIfNotPresent,
                                                             DownloadRequestType* landed) {
  // Moving within one list is refused as well, so a call that returns true has taken the request
  // out of its source.
  if (source == DownloadRequestType::All || destination == DownloadRequestType::All || source == destination) {
    return false;
  }
  auto* from = List(source);
  auto it = std::find(from->begin(), from->end(), request);
  if (it == from->end()) return false;
  // The request must not be a reference into this list, because erase would destroy or shift what
  // it refers to. Callers pass a copy of their own.
  from->erase(it);
  // A limit below 1 means no limit. With a limit of 2 and two requests ongoing, a third goes to
  // pending, and `landed` tells the caller not to start it.
  if (destination == DownloadRequestType::OnGoing && simultaneousDownloads_ >= 1 &&
      static_cast<int32_t>(onGoing_.size()) >= simultaneousDownloads_) {
    destination = DownloadRequestType::Pending;
  }
  List(destination)->push_back(request);
  // Without a value the request keeps the flag from its original start, as needed when it comes
  // out of pending.
  if (onlyIfNotPresent) request->OnlyIfNotPresent = *onlyIfNotPresent;
  if (landed) *landed = destination;
  return true;
}

std::vector<RYDownloadsManager::DownloadRequestPtr> RYDownloadsManager::TryToMoveUncompletedDownloadRequests(
    DownloadRequestType source, DownloadRequestType destination, std::optional<bool> onlyIfNotPresent) {
  std::vector<DownloadRequestPtr> batch;
  const auto* from = List(source);
  if (from == nullptr) return batch;
  // A copy, because each move erases from the list that is being walked.
  const std::vector<DownloadRequestPtr> snapshot = *from;
  // Goes from the back, so the last requests get the free places. With a limit of 2, nothing
  // ongoing and A, B, C ready, C and B become ongoing, A goes to pending, and the batch reads B,
  // C.
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    DownloadRequestType landed = DownloadRequestType::All;
    if (TryToMoveUncompletedDownloadRequest(*it, source, destination, onlyIfNotPresent, &landed) &&
        landed == DownloadRequestType::OnGoing) {
      batch.insert(batch.begin(), *it);  // keep the source list's order
    }
  }
  return batch;
}

// Looks in ready alone, so an id that is pending or unknown is left as it is. If the limit is
// reached, the request just moves to pending and a batch that ends later picks it up.
void RYDownloadsManager::StartDownload(const std::string& id, bool onlyIfNotPresent) {
  if (FindIn(onGoing_, id)) return;
  DownloadRequestPtr request = FindIn(ready_, id);
  if (!request) return;
  DownloadRequestType landed = DownloadRequestType::All;
  if (TryToMoveUncompletedDownloadRequest(request, DownloadRequestType::Ready, DownloadRequestType::OnGoing,
                                          onlyIfNotPresent, &landed) &&
      landed == DownloadRequestType::OnGoing) {
    StartBatch({request});
  }
}

// Takes the request that has been ready longest. True means that it left the ready list, even if
// it went to pending and nothing was started.
bool RYDownloadsManager::StartNextDownload(bool onlyIfNotPresent) {
  if (ready_.empty()) return false;
  DownloadRequestPtr request = ready_.front();
  DownloadRequestType landed = DownloadRequestType::All;
  if (!TryToMoveUncompletedDownloadRequest(request, DownloadRequestType::Ready, DownloadRequestType::OnGoing,
                                           onlyIfNotPresent, &landed)) {
    return false;
  }
  if (landed == DownloadRequestType::OnGoing) StartBatch({request});
  return true;
}

void RYDownloadsManager::StartAllDownloads(bool onlyIfNotPresent) {
  auto batch = TryToMoveUncompletedDownloadRequests(DownloadRequestType::Ready, DownloadRequestType::OnGoing,
                                                    onlyIfNotPresent);
  // The batch is empty when nothing was ready or no place was free.
  if (!batch.empty()) StartBatch(std::move(batch));
}

// The vector is moved into the routine's own parameter, so it lives as long as the routine does.
void RYDownloadsManager::StartBatch(std::vector<DownloadRequestPtr> batch) { StartRoutine(StartDownloads(std::move(batch))); }

void RYDownloadsManager::RemoveFrom(std::vector<DownloadRequestPtr>& list, const DownloadRequestPtr& request) {
  auto it = std::find(list.begin(), list.end(), request);
  if (it != list.end()) list.erase(it);
}

// Nested routines are made in a statement of their own and then awaited (see RYDownloader.cpp).
engine::Routine RYDownloadsManager::StartDownloads(std::vector<DownloadRequestPtr> batch) {
  // Shared with the callback given to each download, so the slot lasts as long as either side
  // needs it. Empty means success.
  auto error = std::make_shared<DownloadResult>();
  DownloadRequestPtr request;
  for (size_t i = 0; i < batch.size(); ++i) {
    request = batch[i];
    error->reset();
    if (request->OnlyIfNotPresent && FileIsInCache(request->LocalPath)) {
      // Already there: reported, not recorded as completed, and it frees its place at once.
      RemoveFrom(onGoing_, request);
      Report(request, CallbackTrigger::AlreadyDone, std::nullopt);
    } else {
      engine::Routine download = RYDownloader::WaitForDownloadedFile(
          request->LocalPath, request->RemotePath, [error](DownloadResult result) { *error = result; }, {},
          request->Operation, attempts_);
      // Other calls may change the lists during this wait, which is why the request is searched
      // for again afterwards and no position is kept.
      co_await download;
      // Listeners are told before the lists change. During their callback the id still counts as
      // ongoing, and the file is not yet recorded as completed.
      Report(request, CallbackTrigger::New, *error);
      if (!*error) {
        RemoveFrom(onGoing_, request);
        downloadsCompleted_.emplace_back(request->Id, request->LocalPath);
      } else {
        // Goes to the end of ready with the presence check turned off, and waits there for a new
        // start call.
        TryToMoveUncompletedDownloadRequest(request, DownloadRequestType::OnGoing, DownloadRequestType::Ready, false);
      }
    }
  }
  // Pending requests are looked at once the whole batch is through, not after each file.
  engine::Routine pending = EvaluatePendingDownloads();
  co_await pending;
}

// Calls StartDownloads, which ends by awaiting this again, so the chain goes on until nothing is
// pending or no place is free.
engine::Routine RYDownloadsManager::EvaluatePendingDownloads() {
  if (pending_.empty()) co_return;
  auto batch =
      TryToMoveUncompletedDownloadRequests(DownloadRequestType::Pending, DownloadRequestType::OnGoing, std::nullopt);
  // Other batches hold all the places. The requests are back in pending, and the next batch to end
  // tries again.
  if (batch.empty()) co_return;
  engine::Routine next = StartDownloads(std::move(batch));
  co_await next;
}

void RYDownloadsManager::Report(const DownloadRequestPtr& request, CallbackTrigger trigger, DownloadResult result) {
  // Collected first, so a callback may subscribe or unsubscribe without disturbing the walk over
  // the listeners. One that is removed by an earlier callback still gets this report and must stay
  // alive until then.
  std::vector<IListener*> selected;
  for (const auto& data : allListeners_) {
    // A listener with an empty identifier hears about each request.
    if (!data.Identifier.empty() && data.Identifier != request->Id) continue;
    if (data.Evaluation != trigger && data.Evaluation != CallbackTrigger::All) continue;
    selected.push_back(data.Listener);
  }
  if (result) {
    for (IListener* listener : selected) listener->OnFileDownloadingFailed(request->Id, *result);
  } else {
    const FileIdentifier file(request->Id, request->LocalPath);
    for (IListener* listener : selected) listener->OnFileDownloaded(file);
  }
}

void RYDownloadsManager::Subscribe(IListener* listener, CallbackTrigger trigger, const std::string& id) {
  if (listener == nullptr) return;
  for (const auto& data : allListeners_) {
    // One entry per listener: a second call is ignored, even with another trigger or id.
    if (data.Listener == listener) return;
  }
  allListeners_.push_back({listener, trigger, id});
  // New asks for future downloads alone; the other triggers first get the successes recorded so
  // far.
  if (trigger == CallbackTrigger::New) return;
  // A copy, so the loop stays valid if a callback causes the record to change.
  const std::vector<FileIdentifier> completed = downloadsCompleted_;
  for (const FileIdentifier& file : completed) {
    if (id.empty()) {
      listener->OnFileDownloaded(file);
    } else if (file.Id() == id) {
      listener->OnFileDownloaded(file);
      // An id that was downloaded more than once is reported once.
      break;
    }
  }
}

void RYDownloadsManager::Unsubscribe(IListener* listener) {
  auto it = std::find_if(allListeners_.begin(), allListeners_.end(),
                         [listener](const Internal::ListenerData& data) { return data.Listener == listener; });
  if (it != allListeners_.end()) allListeners_.erase(it);
}

// Gives 0 for requests that are ready, pending or unknown, and also once a download has ended,
// because the request has then left the ongoing list.
float RYDownloadsManager::GetProgress(const std::string& id) const {
  const auto request = FindIn(onGoing_, id);
  return request ? request->Progress() : 0.0f;
}

bool RYDownloadsManager::RequestExists(const std::string& id, DownloadRequestType list) const {
  DownloadRequestPtr ignored;
  return RequestExists(id, list, ignored);
}

bool RYDownloadsManager::RequestExists(const std::string& id, DownloadRequestType list,
                                       DownloadRequestPtr& request) const {
  // The first list that holds the id decides. If none does, `request` ends up null.
  if (list == DownloadRequestType::All) {
    for (auto type : {DownloadRequestType::Ready, DownloadRequestType::Pending, DownloadRequestType::OnGoing}) {
      if (RequestExists(id, type, request)) return true;
    }
    return false;
  }
  request = FindIn(*List(list), id);
  return request != nullptr;
}

// The error code overload makes a missing or unreachable path a plain false, not an exception. A
// folder of that name does not count, and the content is not looked at.
bool RYDownloadsManager::FileIsInCache(const std::string& localPath) const {
  std::error_code error;
  return !localPath.empty() && std::filesystem::is_regular_file(localPath, error);
}

// Counts successful transfers made by this manager; a file that was found already in place was not
// recorded.
bool RYDownloadsManager::FileWasDownloadedInCurrentSession(const std::string& id) const {
  return std::any_of(downloadsCompleted_.begin(), downloadsCompleted_.end(),
                     [&id](const FileIdentifier& file) { return file.Id() == id; });
}

}  // namespace Quillon::RYDownloader
