/*
 * Connects the trickshots mode to the rest of the client through callbacks, so the mode, its badge
 * and the main page reach the player, downloads and panels without calling them directly.
 * BindTrickshots installs the hooks up front, while the message handlers and the manager itself
 * wait for session step 102. From then on server answers go to the manager's server handler. The
 * callbacks capture no manager or page: each looks up its singleton when it runs and falls back to
 * doing nothing, zero or false when there is none.
 */
#include "app/TrickshotsBindings.h"

#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "lobby/UIMainPage.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/trickshots/TrickshotsBadge.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsServerHandler.h"
#include "minigames/trickshots/UITrickshotsEnterPanel.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "presentation/stage/StagesDownloadManager.h"
#include "protocol/req.pb.h"
#include "protocol/session_state.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace freekick::app {

namespace {

constexpr const char* kManagerTemplate = "minigames/TrickshotsManager";

// The mode lives across scenes from the first schedule of the session on; its
// tricks and run graph come with its template.
TrickshotsManager* Trickshots() {
  // An existing manager is reused, so a second step 102 in the same run feeds new data to the same
  // mode instead of staging another.
  if (TrickshotsManager* tricks = TrickshotsManager::Instance()) return tricks;
  engine::GameObject* go = engine::Instantiate(engine::Template::Load(kManagerTemplate));
  if (go == nullptr) {
    engine::Debug::LogError(std::string("[Trickshots] no template \"") + kManagerTemplate + "\"");
    return nullptr;
  }
  engine::DontDestroyOnLoad(go);
  // Can be null if the template's root has no such component, so callers test the result as they
  // do for a failed load.
  return go->GetComponent<TrickshotsManager>();
}

// Handlers use Instance(), not Trickshots(): an answer that arrives with no manager is dropped
// rather than creating one.
void BindAnswers(ServerConnection& connection) {
  using protocol::req;
  connection.SetMessageHandler(req::StreetsoccerRewardTrackResponse, [](const req& r) {
    if (TrickshotsManager* tricks = TrickshotsManager::Instance())
      tricks->ServerHandler().OnRewardTrackStatusResponse(r.streetsoccer_reward_track_response_data());
  });
  connection.SetMessageHandler(req::StreetsoccerRewardTrackPrizeResponse, [](const req& r) {
    if (TrickshotsManager* tricks = TrickshotsManager::Instance())
      tricks->ServerHandler().OnCollectPrizeResponse(r.streetsoccer_reward_track_prize_response_data());
  });
  connection.SetMessageHandler(req::StreetsoccerScoreResponse, [](const req& r) {
    if (TrickshotsManager* tricks = TrickshotsManager::Instance())
      tricks->ServerHandler().OnScoreResponse(r.streetsoccer_score_response_data());
  });
}

void BindModeHooks() {
  TrickshotsManager::Hooks& h = TrickshotsManager::hooks();
  h.playerLevel = [] {
    const PlayerData* player = PlayerData::Instance();
    // Without player data the level reads as 0, the lowest answer, rather than failing.
    return player != nullptr ? player->userData.level() : 0;
  };
  h.isStadiumBundleCached = [](const std::string& bundle) {
    const StagesDownloadManager* stages = StagesDownloadManager::Get();
    return stages != nullptr && stages->IsBundleInCache(bundle);
  };
  h.markStadiumBundlesDownloadable = [](const std::vector<std::string>& bundles) {
    StagesDownloadManager* stages = StagesDownloadManager::Get();
    if (stages == nullptr) return;
    // The street stadium is no career stage: it is made known before it is asked for.
    for (const std::string& bundle : bundles) stages->DeclareBundle(bundle, true);
    stages->SetBundlesAsDownloadable(bundles, true);
  };
  h.activeCharacter = [] {
    const rerora::PlayerCustomizationDataManager* looks = rerora::PlayerCustomizationDataManager::Get();
    return looks != nullptr ? static_cast<int32_t>(looks->GetActiveGender()) : 0;
  };
}

}  // namespace

// Meant to be called once: a second call would wrap the session hook around itself, and one step
// 102 would then deliver the schedule twice.
void BindTrickshots(UnwiredList& /*waiting*/) {
  BindModeHooks();
  // Step 102 follows the mini-games' other steps of the same session state.
  net::ServerConnectionServices::SessionHook& area = net::ServerConnectionServices::OnSession(net::SessionArea::MiniGames);
  // Must be a copy: area is a reference to the slot overwritten next, so calling through it would
  // make the new hook call itself endlessly.
  net::ServerConnectionServices::SessionHook earlier = area;
  area = [earlier](const net::SessionStep& s) {
    // Runs before the step check, so the earlier hook still sees every step, not just 102.
    if (earlier) earlier(s);
    if (s.step != 102) return;
    if (ServerConnection* connection = ServerConnection::Instance()) BindAnswers(*connection);
    // The manager is created even when the session has no schedule; it then receives nullptr.
    // Otherwise the pointer refers into s.data and is valid only as long as that message lives.
    if (TrickshotsManager* tricks = Trickshots())
      tricks->OnServerDataReceived(s.data.has_streetsoccer_schedule_data() ? &s.data.streetsoccer_schedule_data() : nullptr);
  };
  // The enter panel over the staged mode: shown a second after entry and after each run.
  TrickshotsManager::hooks().showEnterPanel = [](bool isAfterGame) {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (dynamic == nullptr) return;
    if (auto* panel = dynamic->Show<UITrickshotsEnterPanel>(UITrickshotsEnterPanel::kElementName))
      panel->Setup(isAfterGame, isAfterGame);
  };
  TrickshotsManager::hooks().hideEnterPanel = [] {
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance())
      dynamic->Hide<UITrickshotsEnterPanel>(true, UITrickshotsEnterPanel::kElementName);
  };
  // The badge enters the mode as the main page's own trickshots button does.
  TrickshotsBadge::openFromMainPage = [] {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* main = root != nullptr ? root->MainPage.get() : nullptr;
    if (UIMainPage* page = main != nullptr ? main->GetComponent<UIMainPage>() : nullptr) page->OnStreetTricks();
  };
  // A friend's challenge waits while a staged mini-game holds the match scene.
  PlayWithFriendsManager::hooks().miniGameChallengeRuns = [] {
    const LuckyShotManager* lucky = LuckyShotManager::Instance();
    const TrickshotsManager* tricks = TrickshotsManager::Instance();
    // A missing manager counts as no challenge, so either mini-game alone is enough to hold the
    // friend's challenge back.
    return (lucky != nullptr && lucky->ChallengeOnGoing) || (tricks != nullptr && tricks->ChallengeOnGoing);
  };
  UIMainPage::hooks().setupTrickshots = [] {
    // Before the manager exists this does nothing; creating the mode is left to the session step.
    if (TrickshotsManager* tricks = TrickshotsManager::Instance()) tricks->Setup();
  };
}

}  // namespace freekick::app
