#pragma once
// The dev server's lucky shot: the packaged set-up 1 with its prize set 1 and
// three circles (testing/LuckyShotAnswers.h), each player's progress kept
// across sign-ins. The golden shots are the player's holdings
// (testing/PlayerHoldings.h): a sign-in keeps the session's count as the
// server's own, a kick reads it and keeps what the kick left, so the total
// each kick's answer carries is the one later session states carry. Every
// session state carries the player's lucky-shot status.
//
// Header only: the protocol classes live in the game library, which the dev
// server and the tests link. The caller sets AnsweringFor to the player's
// wallet around each answer, as for every other answer.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/req.pb.h"
#include "protocol/session_state.pb.h"
#include "testing/LuckyShotAnswers.h"
#include "testing/PlayerHoldings.h"

namespace freekick::testing {

class DevServerLuckyShot {
 public:
  static constexpr int32_t kGoldenShot = LuckyShotAnswers::kGoldenShotProductId;

  explicit DevServerLuckyShot(PlayerHoldings& holdings) : holdings_(holdings) {}

  // Called once the session's products are the server's counts: its golden
  // shots are the player's from now on, and it carries the status of the
  // player whose wallet is `wallet`.
  void IntoSession(protocol::session_state& session, Wallet& wallet) {
    const std::string& userId = session.user_id();
    if (holdings_.Of(userId, kGoldenShot) < 0) holdings_.Keep(userId, kGoldenShot, SessionShots(session));
    const AnsweringFor answering(&wallet);
    *session.mutable_lucky_shot_status() = answers_.Status();
  }

  // Answers a lucky-shot request of `userId` into `replies`; false when it is
  // not one. `shotsLeft` is set when a kick changed the golden shots kept.
  bool Answer(const std::string& userId, const protocol::req& request, std::vector<protocol::req>& replies,
              std::optional<int32_t>& shotsLeft) {
    const int32_t held = holdings_.Of(userId, kGoldenShot);
    int32_t shots = std::max(held, 0);
    if (!answers_.Answer(request, replies, shots)) return false;
    if (shots != std::max(held, 0) && holdings_.Keep(userId, kGoldenShot, shots)) shotsLeft = shots;
    return true;
  }

  // The circles the player being answered has won, as the status carries them.
  int32_t CirclesWon() const {
    const protocol::lucky_shot status = answers_.Status();
    return static_cast<int32_t>(std::count(status.already_won().begin(), status.already_won().end(), 1));
  }

 private:
  static int32_t SessionShots(const protocol::session_state& session) {
    for (const protocol::product_info& product : session.products())
      if (product.id() == kGoldenShot) return product.quantity();
    return 0;
  }

  PlayerHoldings& holdings_;
  LuckyShotAnswers answers_{1, 1, 3};
};

}  // namespace freekick::testing
