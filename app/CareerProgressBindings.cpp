/*
 * Installs the callbacks that link the reward page, the 3D career map, the rank track, the prize
 * panel and the career popup, followed by the setters for a match's stars. The callbacks look up
 * their targets when they run, so binding does not need those objects to exist yet, and a missing
 * target mostly turns the call into a no-op or an empty answer. A stage prize travels both ways:
 * the map asks for the panel, and the panel's close, or a payout without a panel, returns to the
 * map as OnLinkPrizePopupClosed. One flag shared by those callbacks records whether the map opened
 * the panel.
 */
#include "app/CareerProgressBindings.h"

#include "app/GameBotMatchServices.h"
#include "app/GameMatchServices.h"
#include "app/Subsystems.h"
#include "career/CareerSnapsHandler.h"
#include "career/UICareer3DPage.h"
#include "career/UICareerUnlockedPopup.h"
#include "career/core/CareerManager.h"
#include "career/core/CareerRanksHandler.h"
#include "career/map/Career3DManager.h"
#include "career/map/stadiums/Career3DStadiumHandler.h"
#include "career/panels/CareerHealthBarHandler.h"
#include "career/prizes/UICareerPrizeMenu.h"
#include "config/records/CareerChapterUiData.h"
#include "config/records/CareerStageData.h"
#include "config/records/StadiumConfiguration.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "lobby/UIMainPage.h"
#include "match/control/GameplayManager.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "protocol/req.pb.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/panels/UIPrizeAcquiredPanel.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace freekick::app {

namespace {

// The panel's close is heard by whoever opened it: only a panel the map opened
// lets the map go on.
bool stagePrizePanelOpen = false;

// The panel pays a stage's prize once under the stage's key, shown or not.
void SetupStagePrize(const Career3DManager::StagePrize& prize) {
  UIPrizeAcquiredPanel::Setup(prize.title, prize.description, prize.prizeId, prize.amount, true);
  // The key depends on the stage id alone: stage 12 gives the parts "career_stage" and "12", so a
  // second request for that stage carries the same key whatever its title or amount.
  UIPrizeAcquiredPanel::grantKey = GrantApplier::Key("career_stage", std::to_string(prize.stageId));
}

void BindStagePrizePanel() {
  Career3DManager::hooks().showPrizePanel = [](const Career3DManager::StagePrize& prize) {
    SetupStagePrize(prize);
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    // A missing manager and a null result from Show both leave the flag false, which leads to the
    // payout below.
    stagePrizePanelOpen = dynamic != nullptr && dynamic->Show<UIPrizeAcquiredPanel>() != nullptr;
    if (stagePrizePanelOpen) return;
    // No panel in the scene: pay the prize and let the map go on.
    UIPrizeAcquiredPanel::OnForcedRemove();
    // The closed hook ignores a close while the flag is false, so even if the forced removal
    // raises one, the map is told just once, from here.
    if (Career3DManager* map = Career3DManager::Instance()) map->OnLinkPrizePopupClosed();
  };
  // Uses the same setup and payout as the fallback above, but makes no call back to the map
  // itself.
  Career3DManager::hooks().creditPrizeWithoutPanel = [](const Career3DManager::StagePrize& prize) {
    SetupStagePrize(prize);
    UIPrizeAcquiredPanel::OnForcedRemove();
  };
  UIPrizeAcquiredPanel::hooks().closed = [] {
    if (!stagePrizePanelOpen) return;
    // Cleared before the map is called: if the map opens another prize from inside that call, the
    // flag is set again, and clearing it afterwards would make that panel's close go unheard.
    stagePrizePanelOpen = false;
    if (Career3DManager* map = Career3DManager::Instance()) map->OnLinkPrizePopupClosed();
  };
}

}  // namespace

void BindCareerProgress(UnwiredList& /*waiting*/) {
  UIRewardPage::hooks().careerResultShown = [](const std::shared_ptr<CareerStageData>& stage, bool won, int32_t starsWon) {
    Career3DManager* map = Career3DManager::Instance();
    // Without a map or a stage neither flag below is raised, so they are set only after a result
    // has been handed over.
    if (map == nullptr || !stage) return;
    map->UpdateCareerUpdateData(stage, won, starsWon);
    map->StadiumUnlockAnimationOngoing = true;
    UICareer3DPage::FromReward = true;
  };
  UIRewardPage::hooks().careerMapOnShow = [](UIRewardPage& page) {
    Career3DManager* map = Career3DManager::Instance();
    Career3DStadiumHandler* stadiums = map != nullptr ? map->career3DStadiumHandler.get() : nullptr;
    // The scene search is the fallback for when there is no map or the map holds no stadium
    // handler.
    if (stadiums == nullptr) stadiums = engine::FindObjectOfType<Career3DStadiumHandler>();
    if (stadiums != nullptr) stadiums->DownloadStadiumBundle(true);
    CareerHealthBarHandler* lives = CareerHealthBarHandler::Instance();
    // The stadium download has already been requested by now, so a page without an anchor loses
    // only the lives bar.
    if (lives == nullptr || !page.healthBarAnchor) return;
    lives->Attach(page.healthBarAnchor->transform(), engine::Vector3::zero());
    lives->EnableHealthUpdate(true);
  };
  // Resolves in two steps: the chapter id gives the chapter's look, and the look's configurationId
  // gives the stadium. Texture and UV come from the stadium, the colour from the chapter.
  UIRewardPage::hooks().careerChapterFlag = [](int32_t chapterId) -> std::optional<UIRewardPage::ChapterFlag> {
    const CareerManager* career = CareerManager::Instance();
    const auto look = career != nullptr ? career->GetChapterUIData(chapterId) : nullptr;
    const StadiumPersonalization* stadiums = StadiumPersonalization::Get();
    const auto stadium = look && stadiums != nullptr ? stadiums->GetStadiumConfiguration(look->configurationId) : nullptr;
    // A stadium is looked up only when there is a look, so a non-null stadium also proves that
    // look can be dereferenced below.
    if (!stadium || !stadium->smallFlagTexture) return std::nullopt;
    return UIRewardPage::ChapterFlag{stadium->smallFlagTexture, stadium->flagUiUv, look->tierLogoColor};
  };
  Career3DManager::hooks().snapsOnNextStage = [](int32_t stageId) {
    if (CareerSnapsHandler* snaps = CareerSnapsHandler::Get()) snaps->OnNextStage(stageId);
  };
  // The rank track's traffic.
  CareerRanksHandler::hooks().send = [](const protocol::req& request) {
    ServerConnection* connection = ServerConnection::Instance();
    // The sender gets false both when there is no connection and when SendRequest reports failure,
    // so it cannot tell the two apart.
    return connection != nullptr && connection->SendRequest(request, false, true);
  };
  // Rank answers do not return through the send hook: they arrive here and are passed to the
  // current manager's rank handler, or dropped if there is no manager.
  net::FeatureServices::careerRankStatus = [](const protocol::career_reward_track_response& answer) {
    if (CareerManager* career = CareerManager::Instance()) career->careerRanksHandler().OnCareerRankStatusReceived(answer);
  };
  net::FeatureServices::careerRankPrize = [](const protocol::career_reward_track_prize_response& answer) {
    if (CareerManager* career = CareerManager::Instance()) career->careerRanksHandler().ReceiveClaimPrizeResponse(answer);
  };
  CareerRanksHandler::hooks().onClaimPrizeStartCollect = [](bool hardCurrency) {
    if (UICareerPrizeMenu* menu = UICareerPrizeMenu::Instance()) menu->OnClaimPrizeStartCollect(hardCurrency);
  };
  // The career unlocked at the player's new level: the popup, whose keep
  // playing enters the career as the main page's career button does.
  UIMainPage::hooks().showCareerUnlocked = [] {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIDynamic::UIElement* element = dynamic != nullptr ? dynamic->ShowElement("UICareerUnlockedPopup") : nullptr;
    // The cast yields null for a missing element as well as for one of another type, so this one
    // test covers both.
    if (auto* popup = dynamic_cast<UICareerUnlockedPopup*>(element)) popup->OnShowForCareer();
  };
  UICareerUnlockedPopup::hooks().startCareer = [] {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* main = root != nullptr ? root->MainPage.get() : nullptr;
    // Each lookup falls through to null, so the press is ignored when the root, the page object or
    // its component is missing.
    if (UIMainPage* page = main != nullptr ? main->GetComponent<UIMainPage>() : nullptr) page->PlayCareerClick();
  };
  UICareerUnlockedPopup::hooks().startLuckyShot = [] {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* main = root != nullptr ? root->MainPage.get() : nullptr;
    if (UIMainPage* page = main != nullptr ? main->GetComponent<UIMainPage>() : nullptr) page->OnLuckyShot();
  };
  BindStagePrizePanel();
}

// ---- the stars a match wins, kept apart from the stage's best ----

void GameMatchServices::SetCareerStageStarsWon(int32_t stars) {
  const GameManager* game = GameManager::Instance();
  // The manager is const, but the write goes through the stage pointer it holds and changes the
  // stage object itself. A later call replaces the count, and without a current stage it is
  // dropped.
  if (game != nullptr && game->CurrentCareerStageData) game->CurrentCareerStageData->starsWon = stars;
}

// Writes the same field as the setter above, so whichever of the two runs last decides the count.
void GameBotMatchServices::SetCareerStageStars(int32_t stars) {
  const GameManager* game = GameManager::Instance();
  if (game != nullptr && game->CurrentCareerStageData) game->CurrentCareerStageData->starsWon = stars;
}

int32_t GameBotMatchServices::CheckStars(int32_t score) {
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  // Zero also stands for "no match present", so a caller cannot tell that from a score that earns
  // no stars.
  return match != nullptr ? match->checkStars(score) : 0;
}

}  // namespace freekick::app
