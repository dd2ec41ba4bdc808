/*
 * Encodes a request as a frame, hands it to the link and, once the link has taken it, notes it in
 * a ledger that the answer side reads back. In a bot match requests turn off to the fake server
 * before that point, so they never enter the ledger. The ledger, the request being answered and
 * the open-now slots share one mutex, which the functions here take for themselves.
 */
#include "net/ServerConnection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "net/FrameCodec.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerLink.h"
#include "persistence/GrantApplier.h"

using protocol::req;

// ---------------------------------------------------------------- sending

bool ServerConnection::SendRequest(const req& r, bool isBot, bool avoidFakeServer) {
  // Before the first session state the one request let through is CreateSession, since it is what
  // brings that state; others are refused without raising a lost connection.
  if (!sessionStateArrived_.load() && r.type() != req::CreateSession) return false;
  if (!ClientIsConnected() || exceptionCatched_) {
    CatchExceptionEvent("Server connection lost", "send request");
    return false;
  }
  // Counted before the routing below, so requests for the fake server and ones the link refuses
  // count too.
  if (r.type() != req::Ping) requestsBesidesPings_.fetch_add(1);
  if (net::ServerConnectionServices::BotEnabled() && !avoidFakeServer) {
    net::ServerConnectionServices::FakeServerReceive(r, isBot);
    return true;
  }
  bool queued = false;
  try {
    // The writer thread owns the socket's writes; a request it cannot write is lost.
    queued = link_->Send(net::FrameCodec::EncodeFrame(r));
  } catch (const std::exception&) {
    return false;
  }
  // A link that broke since the check above took nothing: no answer is owed.
  if (!queued) return false;
  {
    std::lock_guard<std::mutex> lock(ledgerMutex_);
    if (r.type() == req::CreateSession) {
      // Begin comes before Sent, so that CreateSession itself is noted under the new session.
      ledger_.Begin();
      // The last connection's open-now requests are never answered now.
      openNowSlots_.clear();
    }
    ledger_.Sent(r.type());
  }
  return true;
}

// The mark is later given to HandlingAnswerSentAfter, to tell answers to newer requests from
// answers to older ones.
net::RequestLedger::Mark ServerConnection::SentSoFar() {
  std::lock_guard<std::mutex> lock(ledgerMutex_);
  return ledger_.Now();
}

size_t ServerConnection::PayingAnswersOwed() {
  std::lock_guard<std::mutex> lock(ledgerMutex_);
  return ledger_.WaitingAll();
}

// True as well when no answer is being handled, so work outside an answer is not held back by the
// mark.
bool ServerConnection::HandlingAnswerSentAfter(const net::RequestLedger::Mark& mark) {
  std::lock_guard<std::mutex> lock(ledgerMutex_);
  return answering_.empty() || net::RequestLedger::SentAfter(answering_, mark);
}

// The product is looked up before the lock is taken; an unknown product, or no configuration,
// leaves the ledger as it was.
void ServerConnection::AnswerPaidPurchaseOf(const std::string& catalogueId) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(catalogueId) : nullptr;
  if (!product) return;
  std::lock_guard<std::mutex> lock(ledgerMutex_);
  if (!answering_.empty()) ledger_.Purchased(product->productType, answering_);
}

// Repeated calls while one answer is handled build on the same request name. Outside an answer
// each call takes a new number, so session S gives S.u1, then S.u2; the mutex guards that counter
// too.
std::string ServerConnection::AnsweredRequestKey(std::string_view kind) {
  std::lock_guard<std::mutex> lock(ledgerMutex_);
  if (!answering_.empty()) return GrantApplier::Key(kind, answering_);
  // Not an answer the connection reads now: a name no request has.
  static uint64_t unnumbered = 0;
  if (ledger_.Session().empty()) ledger_.Begin();
  return GrantApplier::Key(kind, ledger_.Session() + ".u" + std::to_string(++unnumbered));
}


double ServerConnection::ConvertFloatToDouble(float data) {
  return std::isnan(data) ? 0.0 : static_cast<double>(data);
}

// NaN is tested first because std::clamp cannot order it. For other input -2.5 gives 0 and
// infinity gives the largest float; defaultValue is returned unclamped.
double ServerConnection::FloatToDoublePBClamped(float value, double defaultValue) {
  if (std::isnan(value)) return defaultValue;
  return static_cast<double>(std::clamp(value, 0.0f, std::numeric_limits<float>::max()));
}

