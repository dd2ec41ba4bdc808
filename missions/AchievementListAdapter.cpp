/*
 * Feeds achievements into a recycling list whose rows are copies of one template. Initialize
 * stores the data and display flags, starts the list and refreshes it; the list then asks for row
 * holders and has them filled by index. Rows are reused, so a holder's content is set again from
 * its current index.
 */
#include "missions/AchievementListAdapter.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "missions/Achievement.h"
#include "missions/UIAchievementItem.h"

void AchievementItemViewsHolder::CollectViews() {
  if (engine::ui::RectTransform* r = root()) AchievementItem = r->gameObject()->GetComponent<UIAchievementItem>();
}

void AchievementListAdapter::Start() {
  // Initialize calls this itself, so a second call must not start the base list again.
  if (started_) return;
  started_ = true;
  engine::ui::RecyclingListView::Start();
}

void AchievementListAdapter::Initialize(const std::vector<std::shared_ptr<RYAchievements::Achievement>>& achievements,
                                        bool otherUserData, bool myData) {
  if (engine::ui::RectTransform* t = itemTemplate.get()) t->gameObject()->SetActive(false);
  // The store and both flags are set before the items arrive, because filling a row reads all
  // three.
  Data = std::make_shared<DataStore>(this, false);
  isOtherUserData = otherUserData;
  showingMyData = myData;
  Start();
  OnDataRetrieved(achievements);
  Refresh(false);
}

void AchievementListAdapter::OnDataRetrieved(const std::vector<std::shared_ptr<RYAchievements::Achievement>>& achievements) {
  if (Data != nullptr) Data->ResetItems(achievements);
}

std::unique_ptr<engine::ui::ViewsHolder> AchievementListAdapter::CreateViewsHolder(int32_t itemIndex) {
  engine::ui::RectTransform* t = itemTemplate.get();
  // Without a template no row can be built, so the caller gets null.
  if (t == nullptr) {
    engine::Debug::LogError(std::string(gameObject()->name()) + ": no achievement row template");
    return nullptr;
  }
  auto holder = std::make_unique<AchievementItemViewsHolder>();
  holder->Init(*t->gameObject(), content(), itemIndex);
  return holder;
}

void AchievementListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  auto* row = dynamic_cast<AchievementItemViewsHolder*>(&holder);
  // Skips a holder of another type or an index outside the current data.
  if (row == nullptr || Data == nullptr || holder.itemIndex < 0 || holder.itemIndex >= Data->Count()) return;
  if (UIAchievementItem* item = row->AchievementItem.get()) item->Setup((*Data)[holder.itemIndex], isOtherUserData, showingMyData);
  if (engine::ui::RectTransform* r = holder.root()) r->gameObject()->SetName("item_" + std::to_string(holder.itemIndex));
}

int32_t AchievementListAdapter::GetActualItemIdx() const {
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  // Gives the data index behind the first row holder, or 0 when there is none.
  return first != nullptr ? first->itemIndex : 0;
}

ENGINE_REGISTER_TYPE(AchievementListAdapter, engine::ui::RecyclingListView);
