/*
 * Fills the shop's piggy bank entry from CorvellPiggyBankManager and answers its two buttons.
 * OnCreate takes a snapshot of the bank, above all isFull, and sets texts, bar, rewards and height
 * from it; OnInstantiate greys the button by the same flag, so it has to run after OnCreate. A tap
 * on the open button goes by that snapshot too: a full bank leads to the manager's buy request,
 * any other to a balloon that a routine closes again. OnRefreshData does nothing, so a refresh
 * leaves the snapshot as it was.
 */
#include "economy/piggy/UIShopPiggyBankSection.h"

#include "config/ConfigurationManager.h"
#include "config/records/ShopSectionData.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/piggy/DynamicPiggyBankFullPopup.h"
#include "economy/piggy/UIPiggyBankIcon.h"
#include "economy/piggy/UIPiggyRewards.h"
#include "engine/Application.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Routine.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/ReroraMissionProgressBar.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIElement.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
  if (go) go->SetActive(visible);
}

void PlaySound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

// A copy of the grey material at full effect; none when full.
void Grey(const engine::Ref<engine::ui::Image>& image, const std::shared_ptr<engine::Material>& greyMat, bool greyed) {
  if (!image) return;
  if (!greyed || !greyMat) {
    // Clears what an earlier greying may have set. An image also ends up here when greying is
    // wanted but greyMat could not be had.
    image->SetMaterial(nullptr);
    return;
  }
  // The effect amount is set on a copy, so greyMat itself, the source for both images, stays
  // unchanged.
  auto copy = std::make_shared<engine::Material>(*greyMat);
  copy->SetFloat("_EffectAmount", 1.0f);
  image->SetMaterial(copy);
}

}  // namespace

// greyMat is not visited here, which is why OnInstantiate has to create it when it is still null.
void UIShopPiggyBankSection::Fields(engine::FieldVisitor& v) {
  UIScrollableArea::Fields(v);
  v.Field("strokeFull", strokeFull);
  v.Field("strokeEmpty", strokeEmpty);
  v.Field("bottomStroke", bottomStroke);
  v.Field("blackStroke", blackStroke);
  v.Field("titleFull", titleFull);
  v.Field("titleEmpty", titleEmpty);
  v.Field("costText", costText);
  v.Field("levelText", levelText);
  v.Field("piggyRewards", piggyRewards);
  v.Field("piggyIcon", piggyIcon);
  v.Field("progressBar", progressBar);
  v.Field("btOpen", btOpen);
  v.Field("cashImage", cashImage);
  v.Field("btCostRt", btCostRt);
  v.Field("lowPriceXPos", lowPriceXPos);
  v.Field("midPriceXPos", midPriceXPos);
  v.Field("highPriceXPos", highPriceXPos);
  v.Field("openBagBubble", openBagBubble);
  v.Field("contentRT", contentRT);
  v.Field("layoutElement", layoutElement);
  v.Field("headerSizeWithoutSpace", headerSizeWithoutSpace);
  v.Field("headerSizeWithSpace", headerSizeWithSpace);
}

const engine::MessageTable& UIShopPiggyBankSection::Messages() const {
  using S = UIShopPiggyBankSection;
  // Built once, on the first call, on top of the parent's table, so the parent's messages stay in
  // it. The two names differ in the case of their first letter, as the methods do.
  static const engine::MessageTable table(
      UIScrollableArea::Messages(),
      {engine::Message("signal_OnOpenRelease", &S::signal_OnOpenRelease),
       engine::Message("Signal_OnInfoRelease", &S::Signal_OnInfoRelease)});
  return table;
}

// The null tests come before the calls on each manager; while either is missing the section does
// not exist.
bool UIShopPiggyBankSection::ShouldExist() {
  CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return piggy != nullptr && piggy->IsPiggyBankVisible() && config != nullptr && config->PiggyBankIsEnabled();
}

// OnCreate passes the bank's level as the rank. CostXPos picks the x from the three scene
// positions; y stays as the scene has it.
void UIShopPiggyBankSection::SetupBuyButton(int32_t rank) {
  if (!btCostRt) return;
  btCostRt->SetAnchoredPosition({DynamicPiggyBankFullPopup::CostXPos(rank, lowPriceXPos, midPriceXPos, highPriceXPos),
                                 btCostRt->anchoredPosition().y});
}

void UIShopPiggyBankSection::OnCreate(const std::any& data, UIRuvivaScroller* /*scroller*/,
                                      const std::string& /*extraData*/) {
  scrollAnchor = 0.58f;
  // The pointer form of any_cast gives null for another type instead of throwing, so unexpected
  // data leaves myData_ as it was. The type must match exactly: a plain ShopSectionData would not
  // be taken.
  if (const auto* section = std::any_cast<std::shared_ptr<ShopSectionData>>(&data)) myData_ = *section;
  CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
  // Without the manager isFull is not updated; on a new section it stays false, and OnInstantiate
  // then greys the button.
  if (piggy == nullptr) return;
  isFull = piggy->IsPiggyBankCompleted();
  Show(strokeFull, isFull);
  Show(titleFull, isFull);
  Show(strokeEmpty, !isFull);
  Show(bottomStroke, !isFull);
  Show(blackStroke, !isFull);
  Show(titleEmpty, !isFull);
  const int32_t level = piggy->GetPiggyBankCurrentLevel();
  // Feeds the label alone: the buy request passes no price.
  priceToOpen = static_cast<int32_t>(piggy->GetPiggyBankCost());
  if (costText) costText->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(priceToOpen));
  if (levelText) levelText->SetText(std::to_string(level));
  SetupBuyButton(level);
  if (progressBar)
    progressBar->Setup(static_cast<float>(piggy->GetPiggyBankCurrentProgression()),
                       static_cast<float>(piggy->GetPiggyBankPointMaxProgression()));
  // Status, data holder and the config for the status id must all be there; if one is missing the
  // rewards widget is not set up.
  if (piggyRewards && piggy->GetStatus() && piggy->GetPiggyBankDataHolder() != nullptr) {
    if (const auto* bank = piggy->GetPiggyBankDataHolder()->GetPiggyBankConfigData(piggy->GetStatus()->id))
      piggyRewards->Setup(bank->rewards, level, true, isFull);
  }
  const auto& pomActive = UIShopScrollerPage::hooks().pomPromoActive;
  // An unset hook counts as no promotion. With the default sizes the height is 479 during a
  // promotion and 517 otherwise.
  const float height = pomActive && pomActive() ? headerSizeWithoutSpace : headerSizeWithSpace;
  // The content, the layout element and the section's own rect get the same height; changing one
  // alone would make the drawn size and the laid-out size differ. Widths are kept.
  if (contentRT) contentRT->SetSizeDelta({contentRT->sizeDelta().x, height});
  if (layoutElement) layoutElement->SetPreferredHeight(height);
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform())) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

bool UIShopPiggyBankSection::OnInstantiate(int32_t /*phase*/) {
  if (piggyIcon) piggyIcon->SetState(!isFull);
  greyed_ = !isFull;
  // Created on first need and then kept, so a section whose bank is full from the start does not
  // create it.
  if (greyed_ && !greyMat) greyMat = engine::Material::Create("UI/Grayscale");
  Grey(btOpen, greyMat, greyed_);
  Grey(cashImage, greyMat, greyed_);
  return true;
}

bool UIShopPiggyBankSection::OnShow(int32_t /*phase*/) {
  // Only the canvas is switched, so the widgets keep what OnCreate gave them.
  if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(true);
  return true;
}

void UIShopPiggyBankSection::OnHide() {
  if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(false);
  // A section scrolled away loses its routines: the balloon goes with it.
  if (baloonShowing) DisableBalloon();
}

void UIShopPiggyBankSection::signal_OnOpenRelease() {
  if (!UIRoot::IsInputValid()) return;
  // Tested before isFull, so without a network even a bank that is not full reports the network
  // and shows no balloon.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return;
  }
  if (!isFull) {
    ShowBaloon();
    return;
  }
  PlaySound("click");
  if (CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance()) piggy->TryBuyPiggyBankRequest();
}

void UIShopPiggyBankSection::ShowBaloon() {
  // One balloon and one routine at a time. Taps at 0 and 1.5 seconds give a single balloon that
  // closes at 2 seconds; the second tap does not extend it.
  if (baloonShowing) return;
  baloonShowing = true;
  Show(openBagBubble, true);
  PlaySound("baloon_rematch_yes");
  StartRoutine(CloseBalloonLater());
}

// DisableBalloon is reached only if the routine survives the wait, hence the extra call in OnHide.
engine::Routine UIShopPiggyBankSection::CloseBalloonLater() {
  co_await engine::WaitForSeconds{kBalloonSeconds};
  DisableBalloon();
}

void UIShopPiggyBankSection::DisableBalloon() {
  Show(openBagBubble, false);
  baloonShowing = false;
}

void UIShopPiggyBankSection::Signal_OnInfoRelease() {
  // Stricter than the open button, which does not ask InputsEnabled; no network is required here.
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  PlaySound("click");
  UIRoot::ShowPiggyBankInfoPanel();
}

ENGINE_REGISTER_TYPE(UIShopPiggyBankSection, UIScrollableArea);
