// The matchmaking page's cards: the two players' names, levels and badges,
// the fee layout, the tier card (retried while its images are missing), the
// club blocks and the stadium badge.

#include <algorithm>
#include <sstream>

#include "config/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "career/tiers/TierData.h"
#include "engine/render/Sprite.h"
#include "match_ui/UIMatchMakingPage.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get(); g != nullptr && g->activeSelf() != shown) g->SetActive(shown);
}

void Place(const engine::Ref<engine::Transform>& t, engine::Vector3 at) {
  if (engine::Transform* transform = t.get()) transform->SetLocalPosition(at);
}

void FontSize(const engine::Ref<engine::ui::Text>& text, int32_t size) {
  if (engine::ui::Text* t = text.get()) t->SetFontSize(size);
}

}  // namespace

std::string UIMatchMakingPage::CardName(const std::string& displayName) {
  // The connection's generated names keep their number.
  if (displayName.rfind("Guest", 0) == 0 || displayName.rfind("Player", 0) == 0) return displayName;
  const size_t cut = displayName.rfind('_');
  if (cut == std::string::npos || cut == 0) return displayName;
  return displayName.substr(0, cut);
}

int32_t UIMatchMakingPage::FeeFontSize(int64_t fee) { return fee > 9999 ? 32 : 50; }

std::vector<std::string> UIMatchMakingPage::BadgeOrder(const std::string& configured) {
  static const std::vector<std::string> kDefault = {"ok", "trail", "item"};
  if (configured.empty() || configured == "none") return kDefault;
  std::vector<std::string> order;
  std::stringstream in(configured);
  for (std::string entry; std::getline(in, entry, ',');) {
    entry.erase(0, entry.find_first_not_of(' '));
    entry.erase(entry.find_last_not_of(' ') + 1);
    if (std::find(kDefault.begin(), kDefault.end(), entry) != kDefault.end()) order.push_back(entry);
  }
  return order;
}

void UIMatchMakingPage::SetupBadge(bool opponent, const engine::Ref<engine::ui::Image>& logo) {
  engine::ui::Image* image = logo.get();
  if (image == nullptr) return;
  engine::Transform* holder = image->transform()->parent();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::string configured = config != nullptr ? config->GetGeneralParameter("customBadgePriority", "ok,trail,item")
                                                   : std::string("ok,trail,item");
  std::shared_ptr<engine::Sprite> sprite;
  if (hooks().badgeSprite)
    for (const std::string& entry : BadgeOrder(configured)) {
      sprite = hooks().badgeSprite(opponent, entry);
      if (sprite) break;
    }
  if (holder != nullptr) holder->gameObject()->SetActive(sprite != nullptr);
  if (!sprite) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
}

void UIMatchMakingPage::SetupPlayerBadgeLogo() { SetupBadge(false, badgeLogoPlayer); }
void UIMatchMakingPage::SetupOpponentBadgeLogo() { SetupBadge(true, badgeLogoOpponent); }

void UIMatchMakingPage::SetupOpponentName(const std::string& value) {
  if (engine::ui::Text* t = tfOpponentName.get()) t->SetText(CardName(value));
}

void UIMatchMakingPage::SetupOpponentLevel(const std::string& id, int32_t level) {
  const int32_t shown = hooks().visibleLevel ? hooks().visibleLevel(id, level) : level;
  if (engine::ui::Text* t = tfOpponentLevel.get()) t->SetText(std::to_string(shown));
}

void UIMatchMakingPage::SetupLevelVisibility(bool visibility) {
  Show(PlayerStar, visibility);
  Show(OpponentStar, visibility);
}

void UIMatchMakingPage::SetupFeeLayout(int64_t fee) {
  const std::string group = hooks().abGroup ? hooks().abGroup("stats_in_mm") : std::string();
  if (group == "A" || group == "C") {
    // The icons sit above their values.
    Place(feePlayerCoinsTransform, {0, 30, 0});
    Place(feeOpponentCoinsTransform, {0, 30, 0});
    Place(feePlayerCoinsValue, {0, -30, 0});
    Place(feeOpponentCoinsValue, {0, -30, 0});
  } else {
    Place(feePlayerCoinsTransform, {-30, 0, 0});
    Place(feeOpponentCoinsTransform, {30, 0, 0});
    Place(feePlayerCoinsValue, {70, 0, 0});
    Place(feeOpponentCoinsValue, {-70, 0, 0});
  }
  FontSize(tfPlayerFee, FeeFontSize(fee));
  FontSize(tfOpponentFee, FeeFontSize(fee));
}

void UIMatchMakingPage::SetupTierLogo() {
  const int32_t tierId = tierData ? tierData->id : 0;
  std::shared_ptr<engine::Sprite> logo = hooks().tierLogo ? hooks().tierLogo(tierId) : nullptr;
  if (engine::ui::Image* image = tierImageName.get()) {
    image->gameObject()->SetActive(logo != nullptr);
    if (logo) image->SetSprite(logo);
  }
  if (logo && tierData) {
    if (engine::ui::Image* left = tierImageBgLeft.get()) left->SetColor(tierData->titleBackgroundColor);
    if (engine::ui::Image* right = tierImageBgRight.get()) right->SetColor(tierData->titleBackgroundColor);
  }
  imagesReady = logo != nullptr;
  imagesReadyTime = imagesReady ? TimeManager::time() : -1;
  imagesRetryAt = imagesReady ? -1 : TimeManager::time() + kImagesRetry;
}

void UIMatchMakingPage::UpdateCards(float now) {
  if (!imagesReady && imagesRetryAt >= 0 && now >= imagesRetryAt) SetupTierLogo();
}
