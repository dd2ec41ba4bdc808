/*
 * Presents a claimed club prize and lets the player collect it once before the popup closes. Open
 * gets the popup from the dynamic manager and passes the values to Setup, which fills the views
 * and sets mustCollectReward. The collect button and the back button both start CollectReward,
 * which clears that flag, plays the feedback for the currency chosen by SetPrize, and hides the
 * popup after delayToClose. When the exit animation has ended, afterClose starts whatever comes
 * next.
 */
#include "clubs/league/UIClubPrizePopup.h"

#include <string>

#include "clubs/ClubLogoData.h"
#include "clubs/UIClubLogo.h"
#include "clubs/league/UIClubLeagueIcon.h"
#include "clubs/pages/ClubPageTexts.h"
#include "core/qrt/StringUtils.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "economy/UICoinsFeedback.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

void UIClubPrizePopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("delayToClose", delayToClose);
  v.Field("clubLogo", clubLogo);
  v.Field("prizeImage", prizeImage);
  v.Field("prizeText", prizeText);
  v.Field("leagueText", leagueText);
  v.Field("badges", badges);
  v.Field("positionText", positionText);
  v.Field("collectButton", collectButton);
  v.Field("collectFxTemplate", collectFxTemplate);
  v.Field("cashIcon", cashIcon);
  v.Field("leagueIcon", leagueIcon);
}

const engine::MessageTable& UIClubPrizePopup::Messages() const {
  // Built once on first use and shared by all instances; the base popup's table is passed in so
  // that its messages stay reachable.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnCollectRelease", &UIClubPrizePopup::Signal_OnCollectRelease)});
  return table;
}

UIClubPrizePopup* UIClubPrizePopup::Open(std::shared_ptr<RYClubs::ClubLogoData> logo, int32_t prize, int32_t prizeType,
                                         int32_t rank, int32_t division) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // Both the manager and the popup it returns may be null, and Setup runs only on a popup that was
  // really obtained.
  UIClubPrizePopup* popup = dynamic != nullptr ? dynamic->Show<UIClubPrizePopup>() : nullptr;
  if (popup != nullptr) popup->Setup(std::move(logo), prize, prizeType, rank, division);
  return popup;
}

void UIClubPrizePopup::Setup(std::shared_ptr<RYClubs::ClubLogoData> logoData, int32_t prize, int32_t prizeType,
                             int32_t rank, int32_t division) {
  if (RYClubs::UIClubLogo* logo = clubLogo.get(); logo != nullptr && logoData != nullptr) logo->Setup(logoData, false);
  // The place counts from 1 but the badge list from 0, so place 1 becomes index 0.
  SetBadges(rank - 1);
  SetLeague(division);
  SetPrize(prize, prizeType);
  // Collecting clears this flag and disables the button, so both are set again here for a popup
  // that is shown another time.
  mustCollectReward = true;
  if (engine::ui::Button* button = collectButton.get()) button->SetInteractable(true);
}

// Takes the place counted from 0. The first three places have a badge each, and later places share
// the fourth one with the place written as a number. With four badges, place 2 arrives as 1 and
// lights badge 1; place 5 arrives as 4, matches none in the loop, then lights badge 3 with the
// text "5".
void UIClubPrizePopup::SetBadges(int32_t rank) {
  for (size_t k = 0; k < badges.size(); ++k) {
    if (badges[k]) badges[k]->SetActive(static_cast<int32_t>(k) == rank);
  }
  if (rank >= 3) {
    if (badges.size() > 3 && badges[3]) badges[3]->SetActive(true);
    if (engine::ui::Text* text = positionText.get()) text->SetText(std::to_string(rank + 1));
  }
}

void UIClubPrizePopup::SetLeague(int32_t league) {
  if (UIClubLeagueIcon* icon = leagueIcon.get()) icon->Setup(league);
  if (engine::ui::Text* text = leagueText.get()) text->SetText(clubs_pages::Text("club_league_cat_" + std::to_string(league)));
}

// Writes the amount and picks the icon by currency. It also sets isCash, which CollectReward reads
// later to choose the feedback, so it has to run before the prize can be collected.
void UIClubPrizePopup::SetPrize(int32_t prize, int32_t prizeType) {
  if (engine::ui::Text* text = prizeText.get()) text->SetText(QRT::Core::StringUtils::FormatGroupSeparator(prize));
  const UIData* data = UIData::Get();
  // An empty icon list gives a null sprite, because front() on an empty vector is undefined.
  const auto first = [](const std::vector<std::shared_ptr<engine::Sprite>>& icons) {
    return icons.empty() ? nullptr : icons.front();
  };
  if (PlayerData::ProductIsSoftCurrency(prizeType)) {
    isCash = false;
    if (prizeImage && data != nullptr) prizeImage->SetSprite(first(data->softCurrencyIcons));
  } else if (PlayerData::ProductIsHardCurrency(prizeType)) {
    isCash = true;
    if (prizeImage && data != nullptr) prizeImage->SetSprite(first(data->hardCurrencyIcons));
  }
}

// A tap counts only while input is accepted and the prize is still waiting.
void UIClubPrizePopup::Signal_OnCollectRelease() {
  if (!clubs_pages::InputAccepted() || !mustCollectReward) return;
  StartRoutine(CollectReward());
}

void UIClubPrizePopup::ManageBackButton() {
  // The prize is collected before the popup may go.
  if (mustCollectReward) {
    // Back acts as a collect press here, and CollectReward closes the popup itself. Once the flag
    // is cleared, a further back press goes to the base popup's handling.
    StartRoutine(CollectReward());
    return;
  }
  UIDynamic::UIDynamicPopup::ManageBackButton();
}

// Runs the whole collect step for either button: feedback, currency bar, transaction event,
// interface refresh, then the delayed close.
engine::Routine UIClubPrizePopup::CollectReward() {
  // Checked again inside the routine, so a second start finds the flag cleared and ends without
  // repeating the feedback.
  if (!mustCollectReward) co_return;
  mustCollectReward = false;
  ++collects;
  clubs_pages::PlaySound("menu_button_collect");
  if (engine::ui::Button* button = collectButton.get()) button->SetInteractable(false);
  // The effect is created once and kept in collectFx; later collections do not add a second copy
  // under the button.
  if (!collectFx && collectFxTemplate && collectButton) {
    collectFx = engine::Instantiate(*collectFxTemplate, collectButton->gameObject());
    collectFx->transform()->SetLocalPosition(engine::Vector3::zero());
    collectFx->transform()->SetLocalRotation(engine::Quaternion::identity());
    collectFx->SetActive(true);
  }
  UICoinsFeedback* feedback = UICoinsFeedback::Instance();
  engine::ui::Image* from = cashIcon.get();
  // The flying icons start at the cash icon for both currencies, or at the origin when that icon
  // is not set.
  const engine::Vector3 at = from != nullptr ? from->transform()->position() : engine::Vector3::zero();
  CurrencyBarManager* bar = CurrencyBarManager::Instance();
  // The claim's answer paid the prize already: only the display hears of it.
  const PlayerData* player = PlayerData::Instance();
  if (isCash) {
    if (feedback != nullptr) {
      feedback->SpawnCash(3, at, 0.1f);
      feedback->CollectedColor(from);
    }
    if (bar != nullptr) {
      bar->SetUpdateInterfaceEnabled(true);
      if (UICurrencyBar* shown = bar->CurrencyBar()) shown->SetLerpingHardCurrencyEnabled(true);
    }
    // The second argument separates the branches, true for hard currency and false for soft; both
    // send an amount of 0 beside the balance read from the player's data.
    if (player != nullptr) PlayerData::OnCurrencyTransaction().Invoke(false, true, 0, player->userData.hardCurrency);
  } else {
    if (feedback != nullptr) {
      feedback->SpawnCoins(6, at, 0.1f);
      feedback->CollectedColor(from);
    }
    if (bar != nullptr) {
      bar->SetUpdateInterfaceEnabled(true);
      if (UICurrencyBar* shown = bar->CurrencyBar()) shown->SetLerpingHardCurrencyEnabled(false);
    }
    if (player != nullptr) PlayerData::OnCurrencyTransaction().Invoke(false, false, 0, player->userData.softCurrency);
  }
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  // Leaves the feedback time to play, one second by default. The popup can be closed during this
  // wait, so its state is checked again afterwards.
  co_await engine::WaitForSeconds{delayToClose};
  // This popup, not the latest: by now the flow may have shown the next one above it.
  if (!IsShown() || exiting) co_return;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
}

void UIClubPrizePopup::OnExitAnimationEnded() {
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
  // Called after the base has finished its own exit handling; the test is needed because calling
  // an empty std::function throws.
  if (afterClose) afterClose();
}

ENGINE_REGISTER_TYPE(UIClubPrizePopup, UIDynamic::UIDynamicPopup);
