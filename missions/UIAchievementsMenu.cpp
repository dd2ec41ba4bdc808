/*
 * Shows a player's achievements as a header count and a scrolling list. Show and Configure both
 * lead to ShowData, which decides whose record is drawn, refreshes the kept list when the manager
 * has started again, and launches FillScroller. That routine hides the content, waits for the end
 * of the frame, fills the adapter and reveals the rows, while Update turns the loading indicator
 * as long as fillingScroller_ is set. The collected-reward subscription lives from Show until the
 * exit animation ends or the page is destroyed.
 */
#include "missions/UIAchievementsMenu.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "missions/Achievement.h"
#include "missions/AchievementListAdapter.h"
#include "missions/AchievementsManager.h"
#include "missions/UIAchievementItem.h"
#include "persistence/LocalizationManager.h"
#include "protocol/player.pb.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIAchievementsMenu, UIDynamic::UIDynamicPopup);

void UIAchievementsMenu::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfAchievements", tfAchievements);
  v.Field("tfTotalAchies", tfTotalAchies);
  v.Field("backButton", backButton);
  v.Field("loadingFillScroller", loadingFillScroller);
  v.Field("achievementListAdapter", achievementListAdapter);
}

const engine::MessageTable& UIAchievementsMenu::Messages() const {
  static const engine::MessageTable table(UIDynamic::UIDynamicPopup::Messages(),
                                          {engine::Message("ManageBackButton", &UIAchievementsMenu::ManageBackButton)});
  return table;
}

std::string UIAchievementsMenu::HeaderText(int32_t collected, int32_t total) {
  // Rich text with the collected count in yellow and the total in white, so 3 and 40 read as 3 /
  // 40.
  return "<color=#FEFE01>" + std::to_string(collected) + "</color> / <color=#FFFFFF>" + std::to_string(total) + "</color>";
}

void UIAchievementsMenu::UpdateHeader() {
  const AchievementsManager& manager = AchievementsManager::Instance();
  if (tfTotalAchies.get() != nullptr)
    tfTotalAchies->SetText(
        HeaderText(manager.GetCompletedAchievementsCount(isOtherUserData_, false), manager.GetTotalAchievementsCount(false)));
}

void UIAchievementsMenu::Configure(bool showingMyData, std::shared_ptr<const protocol::user_data> customData) {
  // isOtherUserData_ follows from customData_ alone, in ShowData; showingMyData_ is only passed on
  // to the list adapter.
  showingMyData_ = showingMyData;
  customData_ = std::move(customData);
  // Shown already: the header and rows draw again for whose achievements they now show.
  if (IsShown()) ShowData();
}

void UIAchievementsMenu::Show() {
  const LocalizationManager* localization = LocalizationManager::Instance();
  if (tfAchievements.get() != nullptr)
    tfAchievements->SetText(localization != nullptr ? localization->GetLocaleString("achievements") : "achievements");
  // A token of 0 means no subscription, so showing the page again before it has closed does not
  // subscribe twice.
  if (collectedToken_ == 0)
    collectedToken_ = AchievementsManager::Instance().OnAchievementRewardCollected.Subscribe(
        [this](const AchievementsManager::AchievementEventArgs&) { UpdateHeader(); });
  // ManageBackButton may have hidden the button on another player's page, so each opening brings
  // it back.
  if (backButton.get() != nullptr) backButton->SetActive(true);
  if (loadingFillScroller.get() != nullptr) loadingFillScroller->SetActive(false);
  ShowData();
  UIDynamic::UIDynamicPopup::Show();
}

void UIAchievementsMenu::ShowData() {
  isOtherUserData_ = customData_ != nullptr;
  if (isOtherUserData_)
    AchievementsManager::Instance().SetUpAchievementsForOtherUser(
        std::vector<int32_t>(customData_->achievements_data().begin(), customData_->achievements_data().end()));
  // Started again, the manager holds new achievements: rows on the old ones would never hear their answers.
  const AchievementsManager& manager = AchievementsManager::Instance();
  // The kept list is reused while the manager's start count matches listStart_. If it was taken at
  // count 1 and the count is now 2, a new copy is made.
  if (!internalListCopy_ || listStart_ != manager.initializeCount()) {
    internalListCopy_ = manager.GetAchievementsListCopy(false);
    listStart_ = manager.initializeCount();
  }
  UpdateHeader();
  // A second call, such as Configure right after Show, must end the earlier fill first. StopFill
  // also clears fillingScroller_, so the flag is set after it.
  StopFill();
  fillingScroller_ = true;
  fillRoutine_ = StartRoutine(FillScroller());
}

// The list fills once the page's frame is drawn; it then stops at the last
// row that has something to collect, so the player lands on it.
engine::Routine UIAchievementsMenu::FillScroller() {
  fillingScroller_ = true;
  ShowContent(false);
  co_await engine::EndOfFrame{};
  AchievementListAdapter* list = achievementListAdapter.get();
  if (list != nullptr && internalListCopy_) {
    const auto& entries = *internalListCopy_;
    list->Initialize(entries, isOtherUserData_, showingMyData_);
    if (!entries.empty()) {
      fillingScroller_ = false;
      // Each ScrollTo replaces the one before. With collectable rows 1 and 4 the calls are 0, 1
      // and 4, and the list rests at 4; with none it stays at the top.
      list->ScrollTo(0);
      if (AchievementsManager::Instance().GetCollectableAchievementsCount(false) > 0)
        for (size_t i = 0; i < entries.size(); ++i)
          if (entries[i] && entries[i]->GetIsCollectable(false)) list->ScrollTo(static_cast<int32_t>(i));
    }
  }
  ShowContent(true);
  fillingScroller_ = false;
  // Drops the handle of the routine that ends here, so a later StopFill has nothing to stop.
  fillRoutine_ = {};
}

void UIAchievementsMenu::StopFill() {
  if (fillRoutine_.valid()) StopRoutine(fillRoutine_);
  fillRoutine_ = {};
  // A fill stopped halfway has left the content at alpha 0, and without this the rows would stay
  // invisible. The flag must therefore be read before it is cleared.
  if (fillingScroller_) ShowContent(true);
  fillingScroller_ = false;
}

void UIAchievementsMenu::ShowContent(bool shown) {
  AchievementListAdapter* list = achievementListAdapter.get();
  engine::ui::RectTransform* content = list != nullptr ? list->Content() : nullptr;
  if (content == nullptr) return;
  // Visibility goes through the alpha of a CanvasGroup, added on first use, so the content object
  // stays active while it is hidden.
  engine::ui::CanvasGroup* group = content->gameObject()->GetComponent<engine::ui::CanvasGroup>();
  if (group == nullptr) group = content->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  group->SetAlpha(shown ? 1.0f : 0.0f);
}

void UIAchievementsMenu::Update() {
  UIDynamic::UIDynamicPopup::Update();
  engine::GameObject* loading = loadingFillScroller.get();
  if (loading == nullptr) return;
  loading->SetActive(fillingScroller_);
  if (fillingScroller_)
    loading->transform()->Rotate(engine::Vector3(0.0f, 0.0f, -kLoadingSpin * engine::Time::unscaledDeltaTime()));
}

void UIAchievementsMenu::ClosePopupInternal() {
  // Stopping the fill before the base closes keeps the routine from going on with a closing page.
  StopFill();
  UIDynamic::UIDynamicPopup::ClosePopupInternal();
}

void UIAchievementsMenu::ManageBackButton() {
  if (!UIRoot::IsInputValid()) return;
  // Another player's page gives no second tap while it goes.
  if (isOtherUserData_ && backButton.get() != nullptr) backButton->SetActive(false);
  Sound("click", false);
  if (Hooks::setupFooterForActivePage) Hooks::setupFooterForActivePage();
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIAchievementsMenu>(true);
}

void UIAchievementsMenu::OnExitAnimationEnded() {
  Unsubscribe();
  // The next opening is the player's own unless a caller says otherwise.
  customData_.reset();
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
}

void UIAchievementsMenu::InvalidateAchievementsUI() {
  // A closed page keeps its object with the canvas off: hiding it again would
  // step the application's state back a second time.
  if (IsShown())
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIAchievementsMenu>(true);
  // With the list gone, the next ShowData takes a fresh copy even if the manager's start count has
  // not changed.
  internalListCopy_.reset();
}

void UIAchievementsMenu::Unsubscribe() {
  // Clearing the token makes repeated calls harmless; both the exit animation and OnDestroy come
  // through here.
  if (collectedToken_ != 0) AchievementsManager::Instance().OnAchievementRewardCollected.Unsubscribe(collectedToken_);
  collectedToken_ = 0;
}

void UIAchievementsMenu::OnDestroy() { Unsubscribe(); }
