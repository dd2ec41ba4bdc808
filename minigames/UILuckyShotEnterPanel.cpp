/*
 * Drives the panel shown before a lucky shot, in a free or a golden look. Show picks the look from
 * the free shot, the prizes and a saved flag, and may play a flip from free to golden. The look is
 * applied by a list of sections that each know both variants, while prize contents are filled in
 * separately. The play and close buttons only record where to go in returningHome and start
 * hiding; OnExitAnimationEnded then enters the challenge or quits the mode. While open, the panel
 * listens to the store.
 */
#include "minigames/UILuckyShotEnterPanel.h"

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/Assets.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "config/ConfigurationManager.h"
#include "economy/ZeviveDoVari.h"
#include "protocol/player.pb.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/Gradient.h"
#include "ui/widgets/UIElasticInAndOut.h"
#include "minigames/LuckyShotManager.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerPrefWrapper.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UILuckyShotEnterPanel, UIDynamic::UIDynamicPanel);

namespace {

// This and the next helpers skip references that are not set, so a panel with missing widgets
// still works.
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void Tint(const engine::Ref<engine::ui::Image>& image, engine::Color color) {
  if (image) image->SetColor(color);
}

void ShowText(const engine::Ref<engine::ui::Text>& label, bool shown) {
  if (label) label->gameObject()->SetActive(shown);
}

// Switching the object off and on makes its layout start afresh after its texts changed. An
// inactive layout is left alone, so a refresh never reveals one that was hidden on purpose.
void RefreshLayout(const engine::Ref<engine::GameObject>& layout) {
  if (!layout || !layout->activeSelf()) return;
  layout->SetActive(false);
  layout->SetActive(true);
}

// The change is fast at first and slow at the end: from 1 to 0 at t = 0.5 gives 1 - 0.75 = 0.25.
// The value t is not clamped, so callers keep it between 0 and 1.
float EaseOutQuad(float from, float to, float t) { return from + (to - from) * (1 - (1 - t) * (1 - t)); }

LuckyShotManager* LuckyShot() { return LuckyShotManager::Instance(); }

}  // namespace

// ---------------------------------------------------------------- sections

void UILuckyShotEnterPanel::HeaderSection::Apply(const HeaderLabelColors& colors) {
  // Title and subtitle share one stroke colour, while their backgrounds are tinted separately.
  Tint(titleStroke, colors.strokeColor);
  Tint(subtitleStroke, colors.strokeColor);
  Tint(titleBg, colors.titleBgColor);
  Tint(titleGlow, colors.titleGlowColor);
  Tint(subtitleBg, colors.subtitleBgColor);
  if (subtitleText) subtitleText->SetColor(colors.subtitleTextColor);
}

void UILuckyShotEnterPanel::HeaderSection::SetupForFree() {
  SetText(titleText, LocalizationManager::Localized("lucky_shot"));
  Apply(free);
  SetText(subtitleText, LocalizationManager::Localized("lucky_shot_free"));
}

void UILuckyShotEnterPanel::HeaderSection::SetupForPremium() {
  SetText(titleText, LocalizationManager::Localized("lucky_shot"));
  Apply(premium);
  SetText(subtitleText, LocalizationManager::Localized("lucky_shot_golden"));
}

void UILuckyShotEnterPanel::PrizeSection::Apply(engine::Color text, engine::Color strokeColor) {
  for (PrizeUiData& slot : prizes) {
    Tint(slot.stroke, strokeColor);
    if (slot.prizeText) slot.prizeText->SetColor(text);
  }
}

namespace {
// The colours are only stored by the assignments; Refresh follows once both ends are set, so the
// gradient is not redrawn with one old end.
void SetGradient(const engine::Ref<Gradient>& gradient, engine::Color start, engine::Color end) {
  if (!gradient) return;
  gradient->StartColor = engine::Color32(start);
  gradient->EndColor = engine::Color32(end);
  gradient->Refresh();
}
}  // namespace

void UILuckyShotEnterPanel::TitleSection::SetupForFree() {
  SetShown(star1, false);
  SetShown(star2, false);
  SetText(line1, LocalizationManager::Localized("lucky_shot_desc"));
  SetText(line2, LocalizationManager::Localized("lucky_shot_desc2"));
  // The golden look hides this line, so the free look has to turn it back on.
  ShowText(line2, true);
  // The same colour at both ends gives a flat background.
  SetGradient(bg, freeColor, freeColor);
}

void UILuckyShotEnterPanel::TitleSection::SetupForPremium() {
  SetShown(star1, true);
  SetShown(star2, true);
  SetText(line1, LocalizationManager::Localized("lucky_shot_golden_desc"));
  ShowText(line2, false);
  SetGradient(bg, premiumStartColor, premiumEndColor);
}

void UILuckyShotEnterPanel::PlayButtonSection::SetupForFree() {
  SetShown(buttonObj, true);
  SetText(line1, LocalizationManager::Localized("lucky_shot_play_1"));
  SetText(line2, LocalizationManager::Localized("lucky_shot_play_2"));
  ShowText(line2, true);
  // The shot counter belongs to the golden look with shots in hand, so it is hidden here.
  SetShown(shotNumberLabel, false);
  RefreshLayout(layout);
}

void UILuckyShotEnterPanel::PlayButtonSection::SetupForPremium() {
  SetShown(buttonObj, true);
  // The count chooses between two buttons: with no shot it offers the pack and its price, with one
  // or more it offers to play and shows how many are left.
  const int32_t owned = LuckyShotManager::OwnedPremiumShots();
  if (owned < 1) {
    // The golden-shot pack as configured; its usual three without the product.
    std::string amount = "3";
    const std::string id = ZeviveDoVari::GetLuckyShotProductId();
    if (const ConfigurationManager* config = ConfigurationManager::Get()) {
      if (const std::shared_ptr<ProductData> product = config->GetProductInfo(id)) amount = std::to_string(product->amount);
    }
    std::string line = LocalizationManager::Localized("lucky_shot_x_shots");
    // The first '$' in the localized text is the placeholder. With an amount of 3, "$ shots"
    // becomes "3 shots"; a text without the sign is shown unchanged.
    if (const size_t at = line.find('$'); at != std::string::npos) line.replace(at, 1, amount);
    SetText(line1, line);
    // The store's price once its products are in.
    const ZeviveDoVari* store = ZeviveDoVari::Instance();
    // The price stays empty while there is no store or it does not have the product. The line is
    // then hidden below, and RefreshPrices can fill it in later by running this setup again.
    const std::string price = store != nullptr && store->IsProductAvailable(id) ? store->GetPriceString(id) : std::string();
    std::string priceLine = LocalizationManager::Localized("spin_button_price");
    if (const size_t at = priceLine.find('$'); at != std::string::npos) priceLine.replace(at, 1, price);
    SetText(line2, priceLine);
    ShowText(line2, !price.empty());
    SetShown(shotNumberLabel, false);
  } else {
    SetText(line1, LocalizationManager::Localized("lucky_shot_play_1"));
    ShowText(line2, false);
    SetShown(shotNumberLabel, true);
  }
  SetText(shotNumberText, std::to_string(owned));
  // This comes last because the texts and visible labels above decide what the layout has to
  // arrange.
  RefreshLayout(layout);
}

void UILuckyShotEnterPanel::BackgroundSection::SetupForFree() {
  SetShown(premium, false);
  SetShown(free, true);
  Tint(stroke, strokeFreeColor);
}

void UILuckyShotEnterPanel::BackgroundSection::SetupForPremium() {
  SetShown(premium, true);
  SetShown(free, false);
  Tint(stroke, strokePremiumColor);
}

// A visitor sees just the fields named in these methods, so a field added to a section also needs
// a line here.
void UILuckyShotEnterPanel::HeaderLabelColors::Fields(engine::FieldVisitor& v) {
  v.Field("strokeColor", strokeColor);
  v.Field("titleBgColor", titleBgColor);
  v.Field("titleGlowColor", titleGlowColor);
  v.Field("subtitleBgColor", subtitleBgColor);
  v.Field("subtitleTextColor", subtitleTextColor);
}

void UILuckyShotEnterPanel::HeaderSection::Fields(engine::FieldVisitor& v) {
  v.Field("titleStroke", titleStroke);
  v.Field("titleBg", titleBg);
  v.Field("titleGlow", titleGlow);
  v.Field("subtitleStroke", subtitleStroke);
  v.Field("subtitleBg", subtitleBg);
  v.Field("titleText", titleText);
  v.Field("subtitleText", subtitleText);
  v.Field("free", free);
  v.Field("premium", premium);
}
void UILuckyShotEnterPanel::TitleSection::Fields(engine::FieldVisitor& v) {
  v.Field("star1", star1);
  v.Field("star2", star2);
  v.Field("line1", line1);
  v.Field("line2", line2);
  v.Field("bg", bg);
  v.Field("freeColor", freeColor);
  v.Field("premiumStartColor", premiumStartColor);
  v.Field("premiumEndColor", premiumEndColor);
}
void UILuckyShotEnterPanel::PlayButtonSection::Fields(engine::FieldVisitor& v) {
  v.Field("layout", layout);
  v.Field("line1", line1);
  v.Field("line2", line2);
  v.Field("shotNumberLabel", shotNumberLabel);
  v.Field("shotNumberText", shotNumberText);
  v.Field("buttonObj", buttonObj);
}
void UILuckyShotEnterPanel::BackgroundSection::Fields(engine::FieldVisitor& v) {
  v.Field("premium", premium);
  v.Field("free", free);
  v.Field("stroke", stroke);
  v.Field("strokeFreeColor", strokeFreeColor);
  v.Field("strokePremiumColor", strokePremiumColor);
}
void UILuckyShotEnterPanel::PrizeUiData::Fields(engine::FieldVisitor& v) {
  v.Field("prizeImage", prizeImage);
  v.Field("stroke", stroke);
  v.Field("prizeText", prizeText);
  v.Field("collected", collected);
  v.Field("notCollected", notCollected);
  v.Field("targetInner", targetInner);
}
void UILuckyShotEnterPanel::PrizeSection::Fields(engine::FieldVisitor& v) {
  v.Field("textFree", textFree);
  v.Field("textPremium", textPremium);
  v.Field("strokeFree", strokeFree);
  v.Field("strokePremium", strokePremium);
  v.Field("prizes", prizes);
}
void UILuckyShotEnterPanel::BackButtonSection::Fields(engine::FieldVisitor& v) {
  v.Field("button", button);
  v.Field("backButtonAnimation", backButtonAnimation);
  v.Field("no_prizes", no_prizes);
}
void UILuckyShotEnterPanel::AnimationSection::Fields(engine::FieldVisitor& v) {
  v.Field("contentToRotate", contentToRotate);
  v.Field("halfRotationTime", halfRotationTime);
}

void UILuckyShotEnterPanel::Fields(engine::FieldVisitor& v) {
  // The base panel's fields are visited first, so they are kept alongside the sections listed
  // here.
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("animationSection", animationSection);
  v.Field("headerSection", headerSection);
  v.Field("titleSection", titleSection);
  v.Field("prizeSection", prizeSection);
  v.Field("playButtonSection", playButtonSection);
  v.Field("backButtonSection", backButtonSection);
  v.Field("backgroundSection", backgroundSection);
  v.Field("premiumLeftImage", premiumLeftImage);
  v.Field("premiumRightImage", premiumRightImage);
}

const engine::MessageTable& UILuckyShotEnterPanel::Messages() const {
  // The table is built once, on the first call, on top of the base panel's table. Each entry ties
  // a message name to its method, so a renamed handler needs its string checked too.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnPlayRelease", &UILuckyShotEnterPanel::Signal_OnPlayRelease),
       engine::Message("Signal_OnCloseRelease", &UILuckyShotEnterPanel::Signal_OnCloseRelease),
       engine::Message("OnBackButtonAction", &UILuckyShotEnterPanel::OnBackButtonAction)});
  return table;
}

// ---------------------------------------------------------------- looks

void UILuckyShotEnterPanel::InitSections() {
  // The pointers aim at this panel's own members and own nothing, so they are good only as long as
  // the panel itself. The back button and animation sections have no free or golden variant and
  // are not listed.
  sections_ = {&headerSection, &titleSection, &playButtonSection, &backgroundSection, &prizeSection};
}

void UILuckyShotEnterPanel::SetupGraphicForFree() {
  // RefreshPrices reads this flag, so a price update leaves the free look untouched, also during
  // the first half of the flip.
  premiumLook_ = false;
  // The list is filled on first use, so a look can be applied whichever caller comes first.
  if (sections_.empty()) InitSections();
  for (ConfigurableSection* section : sections_) section->SetupForFree();
}

void UILuckyShotEnterPanel::SetupGraphicForPremium() {
  premiumLook_ = true;
  if (sections_.empty()) InitSections();
  for (ConfigurableSection* section : sections_) section->SetupForPremium();
}

UILuckyShotEnterPanel::Hooks& UILuckyShotEnterPanel::hooks() {
  // One set of hooks serves every instance of the panel. Callers test each hook before calling it,
  // so an unset one is simply skipped.
  static Hooks h;
  return h;
}

// Only the golden look shows a price; the free look stays as it is.
void UILuckyShotEnterPanel::RefreshPrices() {
  if (!isShowing || !premiumLook_) return;
  if (sections_.empty()) InitSections();
  for (ConfigurableSection* section : sections_) section->SetupForPremium();
}

void UILuckyShotEnterPanel::OnDestroy() {
  // The store is given this panel's raw pointer, so it must be taken back before the panel is
  // gone.
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->RemoveListener(this);
  UIDynamic::UIDynamicPanel::OnDestroy();
}

void UILuckyShotEnterPanel::ChangeFromFreeToPremium() { StartRoutine(RotateAnimation()); }

std::string UILuckyShotEnterPanel::PrizeLabel(int32_t amount, const std::string& name) {
  // Widening to 64 bits before negating keeps the smallest 32-bit value from overflowing. The sign
  // is put back after grouping, so it never counts as a digit.
  std::string digits = std::to_string(amount < 0 ? -static_cast<int64_t>(amount) : amount);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with 6
    // and one with 3 left, giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  if (amount < 0) grouped.insert(grouped.begin(), '-');
  // Without a name the label still ends in a space, so 500 becomes "500 ".
  return name.empty() ? grouped + " " : grouped + " " + name;
}

// Fills each slot from the prize with the same index. The flag asks the manager for the previous
// prize set, which the flip shows on its free side before changing to the current one.
void UILuckyShotEnterPanel::SetupPrizesLogic(bool showPreviousPrizes) {
  LuckyShotManager* lucky = LuckyShot();
  for (size_t i = 0; i < prizeSection.prizes.size(); ++i) {
    PrizeUiData& slot = prizeSection.prizes[i];
    const std::optional<PrizeData> prize =
        lucky != nullptr ? lucky->GetPrizeData(static_cast<int32_t>(i), showPreviousPrizes) : std::nullopt;
    // A slot without a prize keeps whatever it showed before.
    if (!prize) continue;
    std::string name;
    std::shared_ptr<engine::Sprite> picture;
    const UIData* data = UIData::Get();
    // The third icon of a currency's list is the one a prize shows.
    auto third = [](const std::vector<std::shared_ptr<engine::Sprite>>& icons) {
      return icons.size() > 2 ? icons[2] : nullptr;
    };
    switch (prize->prizeType) {
      case protocol::user_info_update::TimedBag:
        // An unknown bag leaves the name empty and the picture null, so the slot shows the bare
        // amount.
        if (const std::optional<BagUiData> bag = GetBagUiData(prize->bagId)) {
          name = bag->bagName;
          picture = bag->bagSprite;
        }
        break;
      case protocol::user_info_update::Cash:
        name = LocalizationManager::Localized("shop_bt_cash");
        if (data != nullptr) picture = third(data->hardCurrencyIcons);
        break;
      case protocol::user_info_update::Coins:
        name = LocalizationManager::Localized("shop_bt_coins");
        if (data != nullptr) picture = third(data->softCurrencyIcons);
        break;
      default:
        break;
    }
    // A null picture is passed on too, so the slot does not keep the picture of an earlier prize.
    if (slot.prizeImage) slot.prizeImage->SetSprite(picture);
    SetText(slot.prizeText, PrizeLabel(prize->prizeAmount, name));
    SetShown(slot.collected, prize->collected);
    SetShown(slot.notCollected, !prize->collected);
    // The last slot's inner ring belongs to the paper's outer edge.
    if (i + 1 < prizeSection.prizes.size()) SetShown(slot.targetInner, !prize->collected);
  }
}

// Looks the id up among the ordinary bags first and the timed bags second, so an ordinary bag wins
// if both have it. Without a configuration or a match the result is empty.
std::optional<UILuckyShotEnterPanel::BagUiData> UILuckyShotEnterPanel::GetBagUiData(int32_t id) {
  using Category = BagData::BagCategory;
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return std::nullopt;
  const UIData* data = UIData::Get();
  BagUiData out;
  if (const std::shared_ptr<BagData> bag = config->GetBagInfo(id)) {
    switch (bag->category) {
      // The text keys do not mirror the category names: premium takes the champion text and common
      // takes the premium text.
      case Category::vip: out.bagName = LocalizationManager::Localized("menu_promo_vip_bag"); break;
      case Category::premium: out.bagName = LocalizationManager::Localized("menu_promo_champion_bag"); break;
      case Category::common: out.bagName = LocalizationManager::Localized("menu_promo_premium_bag"); break;
      // An ordinary bag of another category gives no result, whereas a timed bag of another
      // category is still returned, without a name.
      default: return std::nullopt;
    }
    if (data != nullptr) out.bagSprite = data->GetBagSprite(bag->category);
    return out;
  }
  if (const std::shared_ptr<TimedBagData> timed = config->GetTimedBagInfo(id)) {
    switch (timed->Category) {
      case Category::timedVip: out.bagName = LocalizationManager::Localized("timed_bag_timedvip"); break;
      case Category::timedPremium: out.bagName = LocalizationManager::Localized("timed_bag_timedpremium"); break;
      case Category::timedCommon: out.bagName = LocalizationManager::Localized("timed_bag_timedcommon"); break;
      default: break;
    }
    if (data != nullptr) out.bagSprite = data->GetBagSprite(timed->Category);
    return out;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- show and close

void UILuckyShotEnterPanel::StartBackButtonAnimation() {
  if (backButtonSection.backButtonAnimation) backButtonSection.backButtonAnimation->StartAnimation();
}

void UILuckyShotEnterPanel::Show() {
  UIDynamic::UIDynamicPanel::Show();
  GameManager::Services().AnalyticsOnLuckyShotSessionPause();
  isShowing = true;
  std::string error;
  statiumBgSprite =
      std::static_pointer_cast<engine::Sprite>(engine::kSpriteAsset.load(nlohmann::json(kStadiumBackgroundSprite), error));
  // A missing picture is logged and the panel opens anyway, with no sprite on its two halves.
  if (!statiumBgSprite) engine::Debug::LogError("[UILuckyShotEnterPanel] no stadium background: " + error);
  SetStadiumBackground(statiumBgSprite);
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->AddListener(this);
  returningHome = false;
  exiting = false;
  LuckyShotManager* lucky = LuckyShot();
  // The answer is kept for the whole showing, because closing the panel later needs to know
  // whether a free shot was on offer when it opened.
  isFreeShotAvailable = lucky != nullptr && lucky->FreeShotAvailable();
  // An available free shot overrules the saved flag, so the golden look counts as seen only when
  // the flag is 1 and no free shot waits.
  hasSeenPremiumAnimation =
      RYPlayerPref::PlayerPrefWrapper::GetInt(HAS_SEEN_PREMIUM_ANIMATION_KEY, 0) == 1 && !isFreeShotAvailable;
  if (lucky != nullptr && lucky->AreTherePrizesAvailable()) {
    SetShown(backButtonSection.no_prizes, false);
    if (isFreeShotAvailable) {
      // Clearing the flag here lets the flip play again the next time the panel opens in golden
      // mode.
      RYPlayerPref::PlayerPrefWrapper::SaveInt(HAS_SEEN_PREMIUM_ANIMATION_KEY, 0);
      SetupGraphicForFree();
      StartBackButtonAnimation();
      SetupPrizesLogic(false);
    } else if (!hasSeenPremiumAnimation && lucky->HasPreviousPrizeConfigurationId()) {
      ChangeFromFreeToPremium();
    } else {
      SetupGraphicForPremium();
      StartBackButtonAnimation();
      SetupPrizesLogic(false);
    }
    return;
  }
  SetupGraphicForPremium();
  SetShown(backButtonSection.no_prizes, true);
  SetShown(backButtonSection.button, true);
  // SetupGraphicForPremium turns the play button on, so hiding it has to come afterwards. With no
  // prizes left, only the way back remains.
  SetShown(playButtonSection.buttonObj, false);
  SetupPrizesLogic(false);
}

// Shows the free side with the previous prizes, squeezes the content to zero width, swaps to the
// golden side and widens it again. The work is spread over frames, so the panel stays live while
// it runs.
engine::Routine UILuckyShotEnterPanel::RotateAnimation() {
  SetupGraphicForFree();
  SetupPrizesLogic(true);
  // The play button's layout is hidden during the first half, so the free button is not seen
  // before the flip.
  SetShown(playButtonSection.layout, false);
  if (backButtonSection.backButtonAnimation) backButtonSection.backButtonAnimation->ResetPosition(false);
  co_await engine::WaitForSeconds{1.2f};
  Sound("free_golden_switch", false);
  engine::Transform* content = animationSection.contentToRotate.get();
  // The lower bound keeps t / half from dividing by zero when the configured time is zero or
  // negative.
  const float half = std::max(animationSection.halfRotationTime, 1e-3f);
  for (float t = 0; t < half; t += engine::Time::deltaTime()) {
    // Only the width changes. With a half time of 0.2 s, the content is at a quarter of its width
    // after 0.1 s.
    if (content != nullptr) content->SetLocalScale({EaseOutQuad(1, 0, t / half), 1, 1});
    co_await engine::NextFrame{};
  }
  // The layout must be active before the golden setup, since RefreshLayout passes over inactive
  // objects.
  SetShown(playButtonSection.layout, true);
  // The loop ends without drawing its final value, so the width is set to exactly 0 here. The swap
  // of look and prizes below then happens while nothing can be seen.
  if (content != nullptr) content->SetLocalScale({0, 1, 1});
  SetupGraphicForPremium();
  SetupPrizesLogic(false);
  for (float t = 0; t < half; t += engine::Time::deltaTime()) {
    if (content != nullptr) content->SetLocalScale({EaseOutQuad(0, 1, t / half), 1, 1});
    co_await engine::NextFrame{};
  }
  // As above, the loop stops just short of full width, so the last step is set by hand.
  if (content != nullptr) content->SetLocalScale({1, 1, 1});
  hasSeenPremiumAnimation = true;
  ++flipsPlayed;
  // The flag is saved only after the whole flip, so one that was cut short can play again at the
  // next opening.
  RYPlayerPref::PlayerPrefWrapper::SaveInt(HAS_SEEN_PREMIUM_ANIMATION_KEY, 1);
  if (LuckyShotManager* lucky = LuckyShot()) lucky->OnFlipAnimationSeen();
  StartBackButtonAnimation();
}

void UILuckyShotEnterPanel::HideAnimated() {
  // By type, so the element also leaves the manager's stack.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    dynamic->Hide<UILuckyShotEnterPanel>(true);
  } else {
    // Without the manager there is no stack to leave, so the panel hides itself.
    Hide(true);
  }
}

void UILuckyShotEnterPanel::Signal_OnPlayRelease() {
  // Presses are dropped while the panel is leaving or input is blocked, so one visit cannot start
  // two exits or purchases through this check.
  if (exiting || !UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  returningHome = false;
  Sound("click", false);
  GameManager::Services().AnalyticsOnLuckyShotSessionBegin();
  const LuckyShotManager* lucky = LuckyShot();
  // Either kind of shot is enough to play. Hiding is all that happens here; returningHome is
  // false, so the end of the exit animation enters the challenge.
  if (lucky != nullptr && (lucky->FreeShotAvailable() || LuckyShotManager::OwnedPremiumShots() > 0)) {
    HideAnimated();
    if (hooks().clearLuckyShotDeclined) hooks().clearLuckyShotDeclined();
    return;
  }
  // No shot left: the golden-shot pack is bought from the store, when it has it.
  const std::string id = ZeviveDoVari::GetLuckyShotProductId();
  ZeviveDoVari* store = ZeviveDoVari::Instance();
  if (store == nullptr || !store->IsProductAvailable(id)) {
    engine::Debug::LogWarning("[LuckyShot] the store has no " + id + " to buy");
    return;
  }
  // The panel stays open while the purchase runs. LeaveForBoughtShot is the way out into the
  // challenge once a shot is there.
  store->PurchaseProduct(id);
}

void UILuckyShotEnterPanel::LeaveForBoughtShot() {
  if (exiting) return;
  returningHome = false;
  HideAnimated();
}

void UILuckyShotEnterPanel::Signal_OnCloseRelease() {
  if (exiting) return;
  // Clearing this at once stops price updates from rebuilding the look while the panel slides
  // away.
  isShowing = false;
  // Set before hiding, because the end of the exit reads it to choose quitting over playing.
  returningHome = true;
  Sound("click", false);
  HideAnimated();
  // Only an offered free shot counts as declined; closing the golden panel does not call the hook.
  if (isFreeShotAvailable && hooks().declineLuckyShot) hooks().declineLuckyShot();
  GameManager::Services().AnalyticsOnLuckyShotSessionEnd(true);
}

void UILuckyShotEnterPanel::ManageBackButton() {
  // The back key follows the same path as the panel's own back action, but only while the panel
  // allows it.
  if (canCloseWithBackButton) OnBackButtonAction();
}

void UILuckyShotEnterPanel::EnterAnimation() {
  UIDynamic::UIDynamicPanel::EnterAnimation();
  // Clearing the flag makes the buttons respond again after an earlier exit.
  exiting = false;
}

void UILuckyShotEnterPanel::ClosePopupInternal() {
  // A close request during an exit is ignored, so the base class's closing runs once.
  if (exiting) return;
  isShowing = false;
  // The store is dropped before the base closes the panel, so it sends no updates to one on its
  // way out.
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->RemoveListener(this);
  UIDynamic::UIDynamicPanel::ClosePopupInternal();
}

void UILuckyShotEnterPanel::SetStadiumBackground(const std::shared_ptr<engine::Sprite>& sprite) {
  // Both halves of the background show the same sprite, and passing null empties them.
  for (engine::ui::Image* half : {premiumLeftImage.get(), premiumRightImage.get()})
    if (half != nullptr) half->SetSprite(sprite);
}

void UILuckyShotEnterPanel::OnExitAnimationEnded() {
  UIDynamic::UIDynamicPanel::OnExitAnimationEnded();
  isShowing = false;
  // The images let go of the sprite before the panel drops its own reference, so a large picture
  // is not held while the panel is closed.
  SetStadiumBackground(nullptr);
  statiumBgSprite.reset();
  // Removed here as well, in case the panel left by a route that did not pass through
  // ClosePopupInternal.
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->RemoveListener(this);
  LuckyShotManager* lucky = LuckyShot();
  // A mode left while the panel went (a sweep, a lost session) is over: nothing goes on from here.
  if (lucky == nullptr || !lucky->ChallengeOnGoing) return;
  // The mode is left or entered only now, after the exit animation, so the panel has finished its
  // own cleanup first.
  if (returningHome)
    lucky->QuitLuckyShot(false, false);
  else
    lucky->OnEnterChallenge();
}
