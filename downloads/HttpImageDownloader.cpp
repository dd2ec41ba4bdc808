/*
 * Runs a queue of image requests on one background thread. The thread takes a request, fetches it
 * with a blocking GET and posts the outcome to the main thread, then sleeps before the next.
 * Requests may be added before the thread starts and wait until it does. All state sits in one
 * static object whose parts have their own locks, and an engine reset stops the thread before it
 * clears that state.
 */
#include "downloads/HttpImageDownloader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/TaskExecutorScript.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "platform/HttpAsyncRequest.h"

namespace {

struct State {
  std::mutex queueLock;
  std::deque<HttpImageDownloader::Request> requests;
  std::mutex threadLock;  // guards the thread and the poster
  std::thread thread;
  // Each thread has its own stop flag, so a thread started while an old one is still being
  // joined is not told to stop by it.
  std::shared_ptr<std::atomic<bool>> stop;
  bool initialized = false;
  std::function<void(std::function<void()>)> poster;
  // Addresses the host answered with an error: not asked again in this run.
  std::mutex refusedLock;
  std::set<std::string> refused;

  // Destroying a std::thread that is still joinable ends the process, so the static state stops
  // its thread first.
  ~State() { Stop(); }
  void Stop() {
    std::thread running;
    {
      std::lock_guard<std::mutex> lock(threadLock);
      if (stop) *stop = true;
      stop.reset();
      // The thread is moved out under the lock but joined after it. The worker takes threadLock in
      // Post, so joining while holding it could leave both waiting forever.
      running = std::move(thread);
      initialized = false;
    }
    // Not joinable when no thread was started or an earlier stop already took it, which makes
    // repeated stops harmless.
    if (running.joinable()) running.join();
  }
};

State& S() {
  static State state;
  return state;
}

void EnsureResetHook() {
  static std::once_flag once;
  // Each entry point that sets up state asks for the hook, but it is registered only once.
  std::call_once(once, [] {
    engine::OnEngineReset([] {
      // Comes before the locks below: it takes threadLock itself, and once it returns the worker
      // can no longer add a refused address.
      HttpImageDownloader::Shutdown();
      std::lock_guard<std::mutex> lock(S().queueLock);
      S().requests.clear();
      std::lock_guard<std::mutex> posterLock(S().threadLock);
      S().poster = nullptr;
      std::lock_guard<std::mutex> refusedLock(S().refusedLock);
      S().refused.clear();
    });
  });
}

void Post(std::function<void()> task) {
  std::function<void(std::function<void()>)> poster;
  {
    std::lock_guard<std::mutex> lock(S().threadLock);
    // Copied so that it runs without the lock; a poster may then call back into this class.
    poster = S().poster;
  }
  if (poster) {
    poster(std::move(task));
  } else if (TaskExecutorScript* executor = TaskExecutorScript::Instance()) {
    executor->ScheduleTask(std::move(task));
  } else {
    engine::Debug::LogWarning("HttpImageDownloader: no main-thread queue; an image outcome is dropped");
  }
}

// Holds its own share of the flag, so the flag outlives the reset in Stop. It is read between
// requests, so a running download is finished first.
void Loop(std::shared_ptr<std::atomic<bool>> stop) {
  while (!*stop) {
    if (auto request = HttpImageDownloader::TryDequeueRequest()) HttpImageDownloader::Download(request->URL, request->Callback);
    // Sleeps after a served request as well, so at most about 20 requests start in a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(HttpImageDownloader::sleepMilliseconds));
  }
}

// The host's own refusal, as against a lost connection that may come back.
struct StatusError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

bool Refused(const std::string& url) {
  std::lock_guard<std::mutex> lock(S().refusedLock);
  return S().refused.count(url) != 0;
}

}  // namespace

void HttpImageDownloader::Initialize() {
  EnsureResetHook();
  std::lock_guard<std::mutex> lock(S().threadLock);
  // Stop clears this mark, so a call after a shutdown starts a new thread with a new flag.
  if (S().initialized) return;
  S().stop = std::make_shared<std::atomic<bool>>(false);
  S().thread = std::thread(Loop, S().stop);
  S().initialized = true;
}

bool HttpImageDownloader::IsInitialized() {
  std::lock_guard<std::mutex> lock(S().threadLock);
  return S().initialized;
}

void HttpImageDownloader::Shutdown() { S().Stop(); }

void HttpImageDownloader::SetMainThreadPoster(std::function<void(std::function<void()>)> poster) {
  EnsureResetHook();
  std::lock_guard<std::mutex> lock(S().threadLock);
  S().poster = std::move(poster);
}

void HttpImageDownloader::AddRequest(const std::string& URL, int32_t /*textureSize*/, ResponseCallback responseCallback) {
  EnsureResetHook();
  std::lock_guard<std::mutex> lock(S().queueLock);
  S().requests.push_back(Request{URL, std::move(responseCallback)});
}

std::optional<HttpImageDownloader::Request> HttpImageDownloader::TryDequeueRequest() {
  // A busy queue looks like an empty one to the caller; nothing is lost, because the loop asks
  // again after its sleep.
  std::unique_lock<std::mutex> lock(S().queueLock, std::try_to_lock);
  if (!lock.owns_lock() || S().requests.empty()) return std::nullopt;
  Request request = std::move(S().requests.front());
  S().requests.pop_front();
  return request;
}

std::vector<uint8_t> HttpImageDownloader::GetBytes(const std::string& URL) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Get;
  request.url = URL;
  request.keepAlive = false;
  // 5 seconds become 5000 ms, and the connection may use up the whole of it.
  request.totalTimeout = std::chrono::milliseconds(static_cast<int64_t>(httpTimeoutSeconds * 1000.0f));
  request.connectTimeout = request.totalTimeout;
  request.extraCaFile = extraCaFile;
  const int64_t cap = maxBodyBytes;
  // A negative cap becomes 0 here; converted directly to unsigned it would turn into a huge limit.
  request.maxBodyBytes = static_cast<uint64_t>(std::max<int64_t>(cap, 0));
  // Pictures of players live where their networks keep them.
  request.redirectsToOtherHosts = true;
  platform::HttpAsyncRequest web(std::move(request));
  // The announced size is not trusted: a body past the cap ends the transfer.
  while (!web.IsDone()) {
    // Stops on the announced size as soon as it is known, or on the bytes that have really
    // arrived.
    if (web.BytesExpected() > cap || static_cast<int64_t>(web.BytesReceived()) > cap) {
      web.Abort();
      // The aborted transfer is waited for before the exception leaves and destroys the request.
      web.Wait();
      throw std::runtime_error("image larger than " + std::to_string(cap) + " bytes");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const platform::HttpResponse& response = web.Result();
  if (response.IsNetworkError()) throw std::runtime_error(response.errorMessage.empty() ? "no response" : response.errorMessage);
  if (response.statusCode >= 400) {
    // Only the host's refusal of the address is remembered; server trouble (5xx, 408, 429) may pass.
    const bool refusal = response.statusCode < 500 && response.statusCode != 408 && response.statusCode != 429;
    if (refusal) throw StatusError("Error Status code");
    throw std::runtime_error("Error Status code " + std::to_string(response.statusCode));
  }
  // A reply without an announced length fails too, as a cut-off body could not be told from a
  // whole one. 1000 bytes announced and 900 received also ends here.
  if (response.contentLength < 0 || static_cast<int64_t>(response.body.size()) != response.contentLength) {
    throw std::runtime_error("the body does not have the announced length");
  }
  // Checked once more because a transfer can finish between two polls of the loop above.
  if (static_cast<int64_t>(response.body.size()) > cap) throw std::runtime_error("image larger than the cap");
  return std::vector<uint8_t>(response.body.begin(), response.body.end());
}

void HttpImageDownloader::Download(const std::string& URL, const ResponseCallback& callback) {
  bool success = false;
  std::vector<uint8_t> result;
  try {
    // A refused address skips the fetch, and the callback still hears of the failure.
    if (!Refused(URL)) {
      result = GetBytes(URL);
      success = true;
    }
  } catch (const StatusError& e) {
    engine::Debug::LogWarning("HttpImageDownloader: " + URL + ": " + e.what() + "; not asked again in this run");
    std::lock_guard<std::mutex> lock(S().refusedLock);
    S().refused.insert(URL);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("HttpImageDownloader: " + URL + ": " + e.what());
    success = false;
  }
  if (!callback) return;
  // An empty body counts as a failure even when the status was good.
  if (result.empty()) success = false;
  // The task owns the callback and the bytes, as it runs after this function has returned.
  Post([callback, success, bytes = std::move(result)] { callback(success, bytes); });
}
