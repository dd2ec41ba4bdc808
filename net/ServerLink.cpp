/*
 * Runs one connection from connect to teardown on two threads. The receive thread connects, starts
 * the writer, reports the outcome and then reads frames until looping ends or an error breaks the
 * loop. Send hands frames to the writer through a queue guarded by writeMutex_, while atomics
 * carry the link's state between threads. An object serves a single Start, since writerStop_ is
 * never cleared once set.
 */
#include "net/ServerLink.h"

#include <array>
#include <span>
#include <vector>

namespace net {

ServerLink::ServerLink(std::string host, uint16_t port, platform::TlsStreamSettings settings, FrameLimits limits)
    : host_(std::move(host)), port_(port), limits_(limits), stream_(std::move(settings)) {}

ServerLink::~ServerLink() {
  // Breaking the stream first lets a blocked read return, so Join can finish; destroying a
  // std::thread that is still joinable would terminate the program.
  Shutdown();
  Join();
}

void ServerLink::Start(Callbacks callbacks, bool looping) {
  // Stored before the thread exists and not changed afterwards, so the receive thread reads the
  // callbacks without a lock.
  callbacks_ = std::move(callbacks);
  looping_.store(looping);
  receiveThread_ = std::thread([this] { ReceiveMain(); });
}

bool ServerLink::Send(std::string frame) {
  if (!connected_.load()) return false;
  {
    std::lock_guard<std::mutex> lock(writeMutex_);
    if (writerStop_) return false;
    writeQueue_.push_back(std::move(frame));
    // Counts frames when queued, not when written, so AwaitsReply turns true before the bytes
    // leave.
    sent_.fetch_add(1);
  }
  writeReady_.notify_one();
  return true;
}

void ServerLink::Shutdown() {
  shutdown_.store(true);
  looping_.store(false);
  connected_.store(false);
  {
    // Setting the flag under the mutex keeps the writer from missing the wake-up between testing
    // its condition and going to sleep.
    std::lock_guard<std::mutex> lock(writeMutex_);
    writerStop_ = true;
  }
  writeReady_.notify_all();
  written_.notify_all();
  stream_.Shutdown();
}

void ServerLink::Drop() {
  // Set before the stream breaks, so the reader already sees it when its read fails.
  dropped_.store(true);
  stream_.Shutdown();
}

void ServerLink::WaitUntilWritten(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(writeMutex_);
  written_.wait_for(lock, limit, [this] { return writerStop_ || (writeQueue_.empty() && !writing_); });
}

void ServerLink::Join() {
  // The receive thread goes first because it is the one that assigns writerThread_. The id checks
  // keep a thread from joining itself.
  if (receiveThread_.joinable() && receiveThread_.get_id() != std::this_thread::get_id()) receiveThread_.join();
  if (writerThread_.joinable() && writerThread_.get_id() != std::this_thread::get_id()) writerThread_.join();
}

void ServerLink::ReceiveMain() {
  ConnectOutcome outcome = ConnectOutcome::Connected;
  std::string detail;
  if (host_.empty()) {
    outcome = ConnectOutcome::NoHost;
    detail = "no host";
  } else {
    try {
      stream_.Connect(host_, port_);
    } catch (const platform::TlsError& e) {
      detail = e.what();
      switch (e.GetKind()) {
        case platform::TlsError::Kind::ConnectFailed:
        case platform::TlsError::Kind::TimedOut:
          outcome = ConnectOutcome::Unreachable;
          break;
        default:
          outcome = ConnectOutcome::Refused;
          break;
      }
    } catch (const std::exception& e) {
      outcome = ConnectOutcome::Refused;
      detail = e.what();
    }
  }
  // Shutdown may arrive while Connect is still running; a connection that succeeds after that is
  // reported as Unreachable and gets no writer.
  if (outcome == ConnectOutcome::Connected && shutdown_.load()) {
    outcome = ConnectOutcome::Unreachable;
    detail = "closed while connecting";
  }
  if (outcome != ConnectOutcome::Connected) streamLost_.store(true);
  if (outcome == ConnectOutcome::Connected) {
    // Set before onConnectResult runs, so that callback can already call Send.
    connected_.store(true);
    hasConnected_.store(true);
    writerThread_ = std::thread([this] { WriterMain(); });
  }
  if (callbacks_.onConnectResult) callbacks_.onConnectResult(outcome, detail);

  if (outcome == ConnectOutcome::Connected && looping_.load()) ReadLoop();

  connected_.store(false);
  {
    std::lock_guard<std::mutex> lock(writeMutex_);
    writerStop_ = true;
  }
  writeReady_.notify_all();
  written_.notify_all();
  stream_.Shutdown();
  if (callbacks_.onEnded) callbacks_.onEnded();
  // Stored after onEnded returns, so IsFinished means no more callbacks will come.
  finished_.store(true);
}

void ServerLink::ReadLoop() {
  std::array<uint8_t, FrameCodec::kLengthPrefixBytes> prefix{};
  std::vector<uint8_t> body;
  while (looping_.load() && connected_.load()) {
    try {
      stream_.ReadExactly(std::span<uint8_t>(prefix));
      const uint32_t length = FrameCodec::ReadLength(prefix.data(), limits_);
      body.resize(length);
      if (length > 0) stream_.ReadExactly(std::span<uint8_t>(body));
      // Taken before decoding, so even a frame that is skipped below counts as an answer. With 3
      // frames queued, heardAfter_ becomes 3 and AwaitsReply stays false until a fourth is queued.
      heardAfter_.store(sent_.load());
      DecodedFrame frame = FrameCodec::DecodeEnvelope(
          std::string_view(reinterpret_cast<const char*>(body.data()), body.size()), limits_);
      // A request with no type, or a type that names no kind, reaches no handler.
      if (!frame.request || !frame.request->has_type()) continue;
      if (callbacks_.onMessage) callbacks_.onMessage(std::move(*frame.request));
    } catch (const platform::TlsError& e) {
      if (!shutdown_.load()) streamLost_.store(true);
      const bool dropped = dropped_.load() && !shutdown_.load() && looping_.load();
      // A Closed error, or any error after looping was turned off, ends the loop without
      // onReadFailure. A break made by Drop is the exception and is reported like a lost
      // connection.
      if (!dropped && (e.GetKind() == platform::TlsError::Kind::Closed || shutdown_.load() || !looping_.load())) break;
      // The server ended the stream or the transport broke: a lost connection.
      connected_.store(false);
      if (callbacks_.onReadFailure) callbacks_.onReadFailure(std::string("connection lost: ") + e.what());
      break;
    } catch (const std::exception& e) {
      streamLost_.store(true);
      connected_.store(false);
      if (callbacks_.onReadFailure) callbacks_.onReadFailure(std::string("2 -> message") + e.what());
      break;
    }
  }
}

void ServerLink::WriterMain() {
  for (;;) {
    std::string frame;
    {
      std::unique_lock<std::mutex> lock(writeMutex_);
      // Cleared only on coming back for the next frame, so WaitUntilWritten also waits for the one
      // being written. A failed write counts as done too.
      writing_ = false;
      written_.notify_all();
      writeReady_.wait(lock, [this] { return writerStop_ || !writeQueue_.empty(); });
      // Stop wins over queued frames: whatever is still in the queue is discarded, so a caller
      // that wants it sent must use WaitUntilWritten before Shutdown.
      if (writerStop_) return;
      frame = std::move(writeQueue_.front());
      writeQueue_.pop_front();
      writing_ = true;
    }
    try {
      // Written with the mutex released, so Send can queue more during a slow write.
      stream_.WriteAll(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(frame.data()), frame.size()));
    } catch (const std::exception&) {
      // A failed write loses the request; the reader or the ping notices a dead link.
    }
  }
}

}  // namespace net
