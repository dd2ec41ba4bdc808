/*
 * Runs the popup shown for a finished season, with the badge of its last rank. Each enable goes
 * through OnShow, which writes the texts, finds the badge id in the rank table and shows the icon,
 * or a loading icon while the badge is not available. Update then retries by ID until
 * SetupBadgeIcon clears waitingForBadge_. Continue and back both end in ClosePopupInternal, and
 * the end of the exit animation decides whether the pass offer follows.
 */
#include "seasonpass/UISeasonCongratulationsPopup.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/BadgesManager.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/SeasonConfigData.h"
#include "seasonpass/SeasonManager.h"
#include "seasonpass/SeasonPassTexts.h"
#include "seasonpass/UISeasonItemRays.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UISeasonCongratulationsPopup, engine::MonoBehaviour);

namespace {
using SM = RYSeasonPass::SeasonManager;

// Null stands both for no badge at all, as with a negative id, and for one that cannot be had yet;
// OnShow tells the two apart by the id.
std::shared_ptr<BadgeBundleData> Badge(int32_t id) {
  BadgesManager* badges = BadgesManager::Get();
  return id >= 0 && badges != nullptr ? badges->GetBadgeBundleData(id, nullptr, true) : nullptr;
}
}  // namespace

void UISeasonCongratulationsPopup::Fields(engine::FieldVisitor& v) {
  UIAnimatedPopup::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfCompleted", tfCompleted);
  v.Field("tfDesc", tfDesc);
  v.Field("tfBtn", tfBtn);
  v.Field("loadingIcon", loadingIcon);
  v.Field("icon", icon);
  v.Field("rays", rays);
}

// Built once, on the first call, and chained to the base table so the base popup's messages stay
// reachable beside these three.
const engine::MessageTable& UISeasonCongratulationsPopup::Messages() const {
  static const engine::MessageTable table(
      UIAnimatedPopup::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UISeasonCongratulationsPopup::Signal_OnContinueRelease),
       engine::Message("OnBackButton", &UISeasonCongratulationsPopup::OnBackButton),
       engine::Message("OnBackButtonAction", &UISeasonCongratulationsPopup::OnBackButtonAction)});
  return table;
}

void UISeasonCongratulationsPopup::Awake() { popup_ = GetComponent<UIPopup>(); }

// Shown whenever the popup's object is: its own enable runs after the
// popup component's, which it would otherwise miss on the first showing.
void UISeasonCongratulationsPopup::OnEnable() { OnShow(popup_.get()); }

void UISeasonCongratulationsPopup::OnShow(UIPopup*) {
  SetupTexts();
  if (UISeasonItemRays* r = rays.get()) r->Setup(engine::Color::white());
  SM* season = SM::Get();
  const RYSeasonPass::RankTable* ranks = season != nullptr ? season->Ranks() : nullptr;
  const RYSeasonPass::SeasonProgressionConfigData* last = ranks != nullptr ? ranks->Find(season->MaxRank) : nullptr;
  if (last == nullptr) engine::Debug::LogError("season congratulations: no row for the season's last rank: no badge");
  // Set before the first lookup because later retries read ID. With MaxRank 30 it is the free
  // prize of the row found for 30; without a row it is -1, so nothing is waited for and the
  // loading icon remains.
  ID = last != nullptr ? last->freePrizeId : -1;
  if (std::shared_ptr<BadgeBundleData> badge = Badge(ID)) {
    SetupBadgeIcon(badge->sprite);
  } else {
    // Enters with its loading icon, so it can always be closed; the badge
    // takes its place once its bundle is in memory.
    waitingForBadge_ = ID >= 0;
    if (loadingIcon) loadingIcon->SetActive(true);
    if (icon) icon->gameObject()->SetActive(false);
  }
  EnterAnimation();
}

void UISeasonCongratulationsPopup::SetupTexts() {
  const SM* season = SM::Get();
  // The season is held as const here while GetBundleData needs a non-const object, hence the inner
  // cast. A bundle of another type becomes null through the dynamic cast, and SeasonTitle is
  // handed that null.
  const auto art =
      season != nullptr ? std::dynamic_pointer_cast<CorvellSeasonBundleData>(const_cast<SM*>(season)->GetBundleData()) : nullptr;
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText("battle_pass_congratulations"));
  if (tfCompleted)
    tfCompleted->SetText(SeasonPassTexts::Replace(UIDynamic::LocalizedText("battle_pass_completed"), SeasonPassTexts::SeasonTitle(art.get())));
  if (tfBtn) tfBtn->SetText(UIDynamic::LocalizedText("menu_ok"));
  const bool premium = season != nullptr && season->IsPremiumUser;
  if (tfDesc) tfDesc->SetText(UIDynamic::LocalizedText(premium ? "battle_pass_next_season" : "battle_pass_unlock_all_prizes"));
}

void UISeasonCongratulationsPopup::SetupBadgeIcon(std::shared_ptr<engine::Sprite> sprite) {
  waitingForBadge_ = false;
  if (loadingIcon) loadingIcon->SetActive(false);
  if (icon) {
    icon->gameObject()->SetActive(true);
    icon->SetSprite(std::move(sprite));
  }
}

// Looks by ID and ignores the package name, so Update can call it without one; while the badge is
// still absent nothing changes.
void UISeasonCongratulationsPopup::OnPackageLoadInRAMEnded(const std::string&) {
  if (std::shared_ptr<BadgeBundleData> badge = Badge(ID)) SetupBadgeIcon(badge->sprite);
}

void UISeasonCongratulationsPopup::Update() {
  UIAnimatedPopup::Update();
  // The badges' manager tells no listener: its bundle is looked for while shown.
  if (waitingForBadge_) OnPackageLoadInRAMEnded({});
}

void UISeasonCongratulationsPopup::Signal_OnContinueRelease() { ClosePopupInternal(); }

void UISeasonCongratulationsPopup::OnExitAnimationEnded() {
  UIAnimatedPopup::OnExitAnimationEnded();
  waitingForBadge_ = false;
  const SM* season = SM::Get();
  // Read at closing, not at showing: a player who turned premium while the popup was open gets no
  // offer.
  if (season != nullptr && !season->IsPremiumUser)
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance())
      dynamic->ShowElement("UISeasonPassIncentivizerPopup");
}
