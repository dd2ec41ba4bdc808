#pragma once
// Fetches small remote files (player pictures and other images) one at a time on a background
// thread of its own, outside the frame loop, and hands each outcome to the main thread through
// the main-thread task queue. Turning the bytes into a texture is the caller's business.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class HttpImageDownloader {
 public:
  using ResponseCallback = std::function<void(bool success, const std::vector<uint8_t>& bytes)>;

  struct Request {
    std::string URL;
    ResponseCallback Callback;
  };

  static constexpr float httpTimeoutSeconds = 5.0f;
  static constexpr int32_t sleepMilliseconds = 50;
  // Bodies above this size are refused before they are read whole (a setting).
  static inline int64_t maxBodyBytes = 8 * 1024 * 1024;
  // A CA trusted besides the system store (tests only).
  static inline std::string extraCaFile;

  // Starts the background thread once; later calls do nothing.
  static void Initialize();
  static bool IsInitialized();
  // Any thread. Served once the thread runs; `textureSize` is not used.
  static void AddRequest(const std::string& URL, int32_t textureSize, ResponseCallback responseCallback);
  // The thread's non-blocking take: none when the queue is busy or empty.
  static std::optional<Request> TryDequeueRequest();
  // Fetches on the calling thread and posts the outcome (when there is a callback). An address
  // the host refused (a 4xx status) fails at once for the rest of the run.
  static void Download(const std::string& URL, const ResponseCallback& callback);
  // The blocking GET; throws std::runtime_error on any failure.
  static std::vector<uint8_t> GetBytes(const std::string& URL);
  // Stops the thread and waits for it (the transfer in progress ends first); queued requests
  // stay. Engine teardown and the end of the process call it.
  static void Shutdown();

  // Where outcomes go; the main-thread task queue when none is set. Engine teardown clears it.
  static void SetMainThreadPoster(std::function<void(std::function<void()>)> poster);
};
