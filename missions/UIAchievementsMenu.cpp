#include "missions/UIAchievementsMenu.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "missions/Achievement.h"
#include "missions/AchievementsManager.h"
#include "missions/UIAchievementItem.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIAchievementsMenu, UIDynamic::UIDynamicPopup);

void UIAchievementsMenu::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfAchievements", tfAchievements);
  v.Field("tfTotalAchies", tfTotalAchies);
  v.Field("backButton", backButton);
  v.Field("loadingFillScroller", loadingFillScroller);
  v.Field("itemTemplate", itemTemplate);
  v.Field("listContent", listContent);
}

const engine::MessageTable& UIAchievementsMenu::Messages() const {
  static const engine::MessageTable table(UIDynamic::UIDynamicPopup::Messages(),
                                          {engine::Message("ManageBackButton", &UIAchievementsMenu::ManageBackButton)});
  return table;
}

std::string UIAchievementsMenu::HeaderText(int32_t collected, int32_t total) {
  return "<color=#FEFE01>" + std::to_string(collected) + "</color> / <color=#FFFFFF>" + std::to_string(total) + "</color>";
}

void UIAchievementsMenu::UpdateHeader() {
  const AchievementsManager& manager = AchievementsManager::Instance();
  if (tfTotalAchies.get() != nullptr)
    tfTotalAchies->SetText(HeaderText(manager.GetCompletedAchievementsCount(false, false), manager.GetTotalAchievementsCount(false)));
}

void UIAchievementsMenu::Show() {
  const LocalizationManager* localization = LocalizationManager::Instance();
  if (tfAchievements.get() != nullptr)
    tfAchievements->SetText(localization != nullptr ? localization->GetLocaleString("achievements") : "achievements");
  if (collectedToken_ == 0)
    collectedToken_ = AchievementsManager::Instance().OnAchievementRewardCollected.Subscribe(
        [this](const AchievementsManager::AchievementEventArgs&) { UpdateHeader(); });
  if (!internalListCopy_) internalListCopy_ = AchievementsManager::Instance().GetAchievementsListCopy(false);
  UpdateHeader();
  if (backButton.get() != nullptr) backButton->SetActive(true);
  if (loadingFillScroller.get() != nullptr) loadingFillScroller->SetActive(false);
  FillList();
  UIDynamic::UIDynamicPopup::Show();
}

// A row per achievement, made again at each opening; rows past the list are hidden.
void UIAchievementsMenu::FillList() {
  if (itemTemplate.get() == nullptr || listContent.get() == nullptr) return;
  const auto& list = *internalListCopy_;
  while (rows_.size() < list.size()) {
    engine::GameObject* row = engine::Instantiate(*itemTemplate->gameObject(), listContent.get());
    row->SetName("item_" + std::to_string(rows_.size()));
    rows_.emplace_back(row->GetComponent<UIAchievementItem>());
  }
  for (size_t i = 0; i < rows_.size(); ++i) {
    UIAchievementItem* row = rows_[i].get();
    if (row == nullptr) continue;
    const bool used = i < list.size();
    row->gameObject()->SetActive(used);
    if (used) {
      row->Setup(list[i], false, showingMyData_);
    } else {
      row->Empty();
    }
  }
}

void UIAchievementsMenu::ManageBackButton() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIAchievementsMenu>(true);
}

void UIAchievementsMenu::OnExitAnimationEnded() {
  Unsubscribe();
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
}

void UIAchievementsMenu::InvalidateAchievementsUI() {
  if (gameObject()->activeInHierarchy())
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIAchievementsMenu>(true);
  internalListCopy_.reset();
  for (auto& row : rows_)
    if (row.get() != nullptr) row->Empty();
}

void UIAchievementsMenu::Unsubscribe() {
  if (collectedToken_ != 0) AchievementsManager::Instance().OnAchievementRewardCollected.Unsubscribe(collectedToken_);
  collectedToken_ = 0;
}

void UIAchievementsMenu::OnDestroy() { Unsubscribe(); }
