#pragma once
// One TLS connection to the game server and the threads that serve it: the
// receive thread connects, then reads frame after frame; a writer thread
// writes queued frames in order, so the main thread never blocks on the
// socket. The stream does all TLS work on its own I/O thread, so a read and a
// write may be in flight at once. Callbacks run on the receive thread and must
// only hand work to the main thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/FrameCodec.h"
#include "platform/TlsStream.h"

namespace net {

class ServerLink {
 public:
  enum class ConnectOutcome {
    Connected,
    NoHost,        // empty host name
    Unreachable,   // name lookup, TCP connect or time-out
    Refused,       // TLS handshake failed, the certificate among the reasons
  };

  struct Callbacks {
    // After the connect step, connected or not.
    std::function<void(ConnectOutcome outcome, const std::string& detail)> onConnectResult;
    // One task per incoming request that has a type.
    std::function<void(protocol::req request)> onMessage;
    // The stream failed under the reader: a corrupt frame, or the server
    // ended the stream. The loop ends after it.
    std::function<void(const std::string& reason)> onReadFailure;
    // Always last.
    std::function<void()> onEnded;
  };

  ServerLink(std::string host, uint16_t port, platform::TlsStreamSettings settings, FrameLimits limits = {});
  ~ServerLink();
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  // Starts the receive thread. `looping`: run the read loop after connecting.
  void Start(Callbacks callbacks, bool looping);

  // Queues one whole frame for the writer; false when the link is not connected.
  bool Send(std::string frame);

  bool IsConnected() const { return connected_.load(); }
  // Connected, and a frame was queued after the last one the server sent:
  // frames carry no ids, so any frame from the server counts as its answer.
  bool AwaitsReply() const { return connected_.load() && sent_.load() > heardAfter_.load(); }
  // The connect step succeeded once; stays true after the link breaks.
  bool HasConnected() const { return hasConnected_.load(); }
  // The connect or a read failed under the reader (the server closed the
  // stream, the transport broke): the link no longer reports itself
  // connected. A loop left because it was asked to, or broken by Shutdown,
  // leaves this false.
  bool StreamLost() const { return streamLost_.load(); }
  // The receive thread has run to its end.
  bool IsFinished() const { return finished_.load(); }
  void SetLooping(bool looping) { looping_.store(looping); }

  // Breaks the connection; a reader or writer blocked on it wakes at once.
  void Shutdown();
  // The transport breaks under the connection, as a lost network's does: the
  // reader reports the connection lost, as it does when the server ends it.
  void Drop();
  // Waits, at most `limit`, until the frames queued so far are written (or the
  // link has stopped writing): a request sent just before a close still leaves.
  void WaitUntilWritten(std::chrono::milliseconds limit);
  // How long a closing connection gives its last frames.
  static constexpr std::chrono::milliseconds kLastWritesWait{500};
  // Waits for both threads (never from one of them).
  void Join();

 private:
  void ReceiveMain();
  void WriterMain();
  void ReadLoop();

  const std::string host_;
  const uint16_t port_;
  const FrameLimits limits_;
  platform::TlsStream stream_;
  Callbacks callbacks_;

  std::atomic<bool> connected_{false};
  std::atomic<bool> hasConnected_{false};
  std::atomic<bool> looping_{false};
  std::atomic<bool> shutdown_{false};
  std::atomic<bool> dropped_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> streamLost_{false};
  // Frames queued, and how many had been when the server last sent one.
  std::atomic<uint64_t> sent_{0};
  std::atomic<uint64_t> heardAfter_{0};

  std::mutex writeMutex_;
  std::condition_variable writeReady_;
  std::condition_variable written_;
  std::deque<std::string> writeQueue_;
  bool writerStop_ = false;
  bool writing_ = false;

  std::thread receiveThread_;
  std::thread writerThread_;
};

}  // namespace net
