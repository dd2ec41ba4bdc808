/*
 * Connects the matchmaking page to the back button, the server connection, the tier cards, the
 * tutorial and the event visuals by storing small callbacks in their static hooks.
 * BindMatchMakingPage only installs them; each looks up its singleton or static when called, so a
 * page or manager may appear or vanish after binding. Until a hook is assigned here, its caller
 * has no answer from the other side.
 */
#include "app/MatchMakingPageBindings.h"

#include "app/Subsystems.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "config/records/TierData.h"
#include "career/tiers/UITierItem.h"
#include "config/ConfigurationManager.h"
#include "downloads/DynamicImageCacher.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "controller/TutorialManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnectionServices.h"
#include "ui/ReroraBackButton.h"

namespace freekick::app {

// A tier's logo as the tier bundles leave it in the image cache.
std::shared_ptr<engine::Sprite> TierLogoFromImageCache(int32_t tierId) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<Rerora::TierData> tier = config != nullptr ? config->GetTierData(tierId) : nullptr;
  const DynamicImageCacher* images = DynamicImageCacher::Get();
  // An unknown tier and a tier without a logoImage both end as an empty id, so the cache lookup
  // needs no separate branch.
  const std::string id = tier ? tier->logoImage.value_or(std::string()) : std::string();
  return images != nullptr ? images->GetLoadedPicture(id) : nullptr;
}

void BindMatchMakingPage(UnwiredList& /*waiting*/) {
  using S = net::ServerConnectionServices;
  ReroraBackButton::hooks().isMatchMakingBackButtonActive = [] {
    const UIMatchMakingPage* page = UIMatchMakingPage::Instance();
    return page != nullptr && page->BackButtonShown();
  };
  // Reads a static, so the connection can ask even when no page instance exists.
  S::matchingAborted = [] { return UIMatchMakingPage::MatchingAborted; };
  // A pressed tier card names the stage the page then loads.
  UITierItem::hooks().setStageToLoad = [](const std::string& stageName, bool isExternal) {
    // Name and external flag are written together, since a stale flag would describe the
    // previously pressed card.
    UIMatchMakingPage::StageToLoad = stageName;
    UIMatchMakingPage::StageIsExternal = isExternal;
  };
  UIMatchMakingPage::Hooks& page = UIMatchMakingPage::hooks();
  page.inBotMatchTutorial = [] {
    return TutorialManager::IsInState("MatchWithBotShootingRace") || TutorialManager::IsInState("MatchWithBotFreeKicks");
  };
  // The reveal waits for the opponent's event items to be put on.
  page.eventVisualsWaiting = [] {
    const EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
    // With no handler the answer is false, so the reveal is not held up.
    return visuals != nullptr && visuals->WaitingForCustomization;
  };
  page.tierLogo = TierLogoFromImageCache;
}

}  // namespace freekick::app
