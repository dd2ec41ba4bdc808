#include "net/ServerConnection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "net/FrameCodec.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerLink.h"

using protocol::req;

// ---------------------------------------------------------------- sending

bool ServerConnection::SendRequest(const req& r, bool isBot, bool avoidFakeServer) {
  if (!sessionStateArrived_.load() && r.type() != req::CreateSession) return false;
  if (!ClientIsConnected() || exceptionCatched_) {
    CatchExceptionEvent("Server connection lost", "send request");
    return false;
  }
  if (net::ServerConnectionServices::BotEnabled() && !avoidFakeServer) {
    net::ServerConnectionServices::FakeServerReceive(r, isBot);
    return true;
  }
  try {
    // The writer thread owns the socket's writes; a request it cannot write is lost.
    link_->Send(net::FrameCodec::EncodeFrame(r));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}


double ServerConnection::ConvertFloatToDouble(float data) {
  return std::isnan(data) ? 0.0 : static_cast<double>(data);
}

double ServerConnection::FloatToDoublePBClamped(float value, double defaultValue) {
  if (std::isnan(value)) return defaultValue;
  return static_cast<double>(std::clamp(value, 0.0f, std::numeric_limits<float>::max()));
}

