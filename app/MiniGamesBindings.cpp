#include "app/MiniGamesBindings.h"

#include "app/Subsystems.h"
#include "controller/GameManager.h"
#include "engine/Debug.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIStartPageMenu.h"
#include "match_ui/UIIngamePage.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/UILuckyShotEnterPanel.h"
#include "minigames/challenges/ChallengeHooks.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "protocol/botmatch.pb.h"
#include "protocol/req.pb.h"
#include "protocol/session_state.pb.h"

namespace freekick::app {

namespace {

// The lucky shot lives across scenes, from the first status of the session on.
LuckyShotManager* LuckyShot() { return LuckyShotManager::GetOrCreate(true); }

void BindChallengePage() {
  Rerora::ChallengeHooks& h = Rerora::ChallengeHooks::hooks();
  h.playerScore = [] {
    const UIIngamePage* page = UIIngamePage::Instance();
    return page != nullptr ? page->PlayerHits() : 0;
  };
  h.setPlayerScore = [](int32_t value) {
    if (UIIngamePage* page = UIIngamePage::Instance()) {
      page->SetPlayerHits(value);
      page->UpdateTexts();
    }
  };
  h.showPointsNotice = [](int32_t points, int32_t extra, const Rerora::Targets::TargetHit& hit, float life) {
    UIIngamePage* page = UIIngamePage::Instance();
    if (page == nullptr) return;
    if (life < 0)
      page->ShowPlayerPointsNotice(points, extra, hit);
    else
      page->ShowMultiplePlayerPointsNotice(points, extra, hit, life);
  };
  h.stopScoreAnimations = [] {
    if (UIIngamePage* page = UIIngamePage::Instance()) page->HidePlayerPointsNotice();
  };
}

// The lucky shot's answers: a kick's result, a fresh status and the consolation.
void BindLuckyShotAnswers(ServerConnection& connection) {
  using protocol::req;
  connection.SetMessageHandler(req::MinigameResponse, [](const req& r) {
    if (!r.has_minigame_response_data()) return;
    LuckyShotManager* lucky = LuckyShotManager::Instance();
    // A late answer after the mode was left has no kick to show, but the server paid it.
    if (lucky == nullptr || !lucky->ChallengeOnGoing) {
      engine::Debug::LogWarning("[LuckyShot] a kick's answer with no lucky shot running; paid, not shown");
      LuckyShotManager::PayKickResult(r.minigame_response_data());
      return;
    }
    lucky->OnResultResponse(r.minigame_response_data());
  });
  connection.SetMessageHandler(req::LuckyShotUpdateResponse, [](const req& r) {
    if (!r.has_lucky_shot_update_response_data()) return;
    if (LuckyShotManager* lucky = LuckyShot()) lucky->OnNewData(r.lucky_shot_update_response_data());
  });
  connection.SetMessageHandler(req::LuckyShotConsolationResponse, [](const req& r) {
    if (!r.has_lucky_shot_consolation_data()) return;
    const protocol::lucky_shot_consolation& answer = r.lucky_shot_consolation_data();
    if (answer.result() != protocol::lucky_shot_consolation::Success || !answer.has_consolation_prize()) {
      engine::Debug::Log("[LuckyShot] no consolation prize for this visit");
      return;
    }
    if (GameManager* game = GameManager::Instance()) game->OnConsolationPrizeReceived(&answer.consolation_prize());
  });
}

void BindLuckyShot(UnwiredList& /*waiting*/) {
  // The session state comes before any lucky-shot answer, so its step binds them.
  net::ServerConnectionServices::OnSession(net::SessionArea::MiniGames) = [](const net::SessionStep& s) {
    if (s.step != 87) return;
    ServerConnection* connection = ServerConnection::Instance();
    if (connection != nullptr) BindLuckyShotAnswers(*connection);
    if (LuckyShotManager* lucky = LuckyShot()) {
      lucky->SetConfigurationData(s.data.has_lucky_shot_status() ? &s.data.lucky_shot_status() : nullptr);
      // The server properties, read earlier in the same session state, pick the more buttons' flow.
      if (connection != nullptr && connection->CurrentServerProps().luckyShotAndSpinFlow)
        lucky->MainMoreComplexFlow = *connection->CurrentServerProps().luckyShotAndSpinFlow;
    }
  };
  UIMainPage::hooks().setupLuckyShot = [] {
    if (LuckyShotManager* lucky = LuckyShot()) lucky->Setup();
  };
  // Played: the More button may feature the free shot again; closed with it: not until played.
  UILuckyShotEnterPanel::hooks().clearLuckyShotDeclined = [] { UIStartPageMenu::luckyShotDeclined = false; };
  UILuckyShotEnterPanel::hooks().declineLuckyShot = [] {
    if (UIStartPageMenu::canBeSetAsDeclined) UIStartPageMenu::luckyShotDeclined = true;
  };
}

}  // namespace

void BindMiniGames(UnwiredList& waiting) {
  BindChallengePage();
  BindLuckyShot(waiting);
}

}  // namespace freekick::app
