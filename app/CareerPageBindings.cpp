/*
 * Connects the career page to the rest of the client. BindCareerPage stores lambdas in static
 * hooks of the main page, the career map, the stage records, the stadium graphics and the refill
 * panel; the service methods below it carry calls from the game controller and the match. The
 * lambdas capture nothing and look up the singletons each time they run, so binding can come
 * before those objects exist. Where a needed object is absent, the call is skipped or a fallback
 * value is returned.
 */
#include "app/CareerPageBindings.h"

#include "app/GameControllerServices.h"
#include "app/GameMatchServices.h"
#include "app/Subsystems.h"
#include "career/UICareer3DPage.h"
#include "career/core/CareerManager.h"
#include "career/core/CareerRanksHandler.h"
#include "career/map/Career3DManager.h"
#include "career/map/stadiums/Career3DStadiumHandler.h"
#include "career/panels/CareerHealthBarHandler.h"
#include "career/panels/UICareerRefillPanel.h"
#include "economy/ZeviveDoVari.h"
#include "config/ConfigurationManager.h"
#include "config/records/CareerStageData.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "lobby/UIMainPage.h"
#include "presentation/stage/StageGraphicManager.h"
#include "ui/UIRoot.h"

namespace freekick::app {

namespace {

// Gives null when there is no root, when the panel is not accessible, or when the object held
// there is of another type, so callers need just one null test.
UICareerRefillPanel* ShownRefillPanel() {
  UIRoot* root = UIRoot::Instance();
  if (root == nullptr || !UIRoot::CanAccessCareerRefillPanel()) return nullptr;
  return dynamic_cast<UICareerRefillPanel*>(root->careerRefillPanel.get());
}

}  // namespace

void BindCareerPage(UnwiredList& /*waiting*/) {
  // The chapters' custom stadiums are asked for before the page opens.
  UIMainPage::hooks().prepareCareer = [] {
    Career3DManager* map = Career3DManager::Instance();
    if (map != nullptr && map->career3DStadiumHandler) map->career3DStadiumHandler->DownloadStadiumBundle(true);
  };
  UIMainPage::hooks().enterCareerFromMain = [] {
    UICareer3DPage::fromMain = true;
    UICareer3DPage::FromReward = false;
    UICareer3DPage::RegisterListener();
    // The page flags and the listener are set even if no CareerManager exists; only the rank
    // request depends on it. A missing configuration counts as the old career logic.
    const ConfigurationManager* config = ConfigurationManager::Instance();
    if (CareerManager* career = CareerManager::Instance())
      career->careerRanksHandler().RequestCareerRankStatus(config != nullptr && config->HasNewCareerLogic());
  };
  Career3DManager::hooks().updateFriendsAboveAndBelow = [] {
    if (UICareer3DPage* page = UICareer3DPage::Current()) page->UpdateFriendsAboveAndBelow();
  };
  // A tier stage without a fee of its own costs and pays what its tier does (prize after tax).
  CareerStageData::tierFees = [](int32_t tierId) -> std::optional<CareerStageData::TierFees> {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    const auto tier = config != nullptr ? config->GetTierData(tierId) : nullptr;
    if (!tier) return std::nullopt;
    // Taxes are a percentage of the prize: a prize of 200 with taxes of 10 pays 200 - 200 * 10 /
    // 100 = 180. The fee is passed on unchanged.
    return CareerStageData::TierFees{tier->entryFee, tier->prize - tier->prize * tier->taxes / 100};
  };
  StageGraphicManager::hooks().currentCareerChapterConfigurationId = []() -> std::optional<int32_t> {
    const GameManager* game = GameManager::Instance();
    const CareerManager* career = CareerManager::Instance();
    // Stage data alone is not enough: outside career mode it is ignored and the result stays
    // empty.
    if (!GameManager::isInCareerMode || game == nullptr || career == nullptr || !game->CurrentCareerStageData)
      return std::nullopt;
    const auto look = career->GetChapterUIData(game->CurrentCareerStageData->chapterID);
    if (!look) return std::nullopt;
    return look->configurationId;
  };
  // Infinite matches are a store product: the purchase flow validates it with the server.
  UICareerRefillPanel::hooks().purchaseStoreProduct = [](const std::string& productId) {
    if (ZeviveDoVari* purchases = ZeviveDoVari::Instance()) purchases->PurchaseProduct(productId);
  };
}

// ---- the game controller's career page calls ----

void GameControllerServices::SetCareerPageFlags(bool lifeLostQuitting, bool noEnterAnim, bool fromReward) {
  // These are static flags, so they can be set with no page open. fromMain is left as it was.
  UICareer3DPage::LifeLostQuitting = lifeLostQuitting;
  UICareer3DPage::NoEnterAnim = noEnterAnim;
  UICareer3DPage::FromReward = fromReward;
}

void GameControllerServices::CareerHealthBarEnableUpdate(bool enable) {
  if (CareerHealthBarHandler* lives = CareerHealthBarHandler::Instance()) lives->EnableHealthUpdate(enable);
}

void GameControllerServices::CareerRefillOnRefillProductPurchased() {
  // With the panel already gone, the purchase notice is dropped here.
  if (UICareerRefillPanel* panel = ShownRefillPanel()) panel->OnRefillProductPurchased();
}

void GameControllerServices::CareerRefillOnInfiniteMatchesProductPurchased() {
  if (UICareerRefillPanel* panel = ShownRefillPanel()) panel->OnInfiniteMatchesProductPurchased();
}

// A mini-game stage against the computer plays at the stage's own skill.
int32_t GameMatchServices::CareerStageAiSkillLevel() {
  const GameManager* game = GameManager::Instance();
  // Skill 2 is the fallback outside career mode or without a current stage.
  if (!GameManager::isInCareerMode || game == nullptr || !game->CurrentCareerStageData) return 2;
  return static_cast<int32_t>(game->CurrentCareerStageData->AiSkillLevel);
}

}  // namespace freekick::app
