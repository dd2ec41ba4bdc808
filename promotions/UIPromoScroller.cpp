/*
 * Keeps a snapping list scroller and a table of offers in step. Showing or refreshing moves the
 * table's views into its container in table order and starts the scroller at the table's current
 * index. Moves requested by code go through ShowPromoAtIndex, which raises a flag;
 * OnScrolledToIndex uses up that flag on landing and tells the table whether the player made the
 * move. Methods reach the table through Table(), which gives null once its owner is destroyed.
 */
#include "promotions/UIPromoScroller.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "promotions/ICyclicTable.h"
#include "promotions/visuals/PromoGfx.h"
#include "ui/widgets/ScrollerController.h"
#include "ui/widgets/UIListScroller.h"

ENGINE_REGISTER_TYPE(UIPromoScroller, engine::Behaviour);

void UIPromoScroller::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("scroller", scroller);
  v.Field("table", table);
}

// Binds the scene's table only while no live table is bound, so one passed to Initialize earlier
// is kept. Binding comes before OnShow because the refresh there needs the table.
void UIPromoScroller::OnEnable() {
  if (!tableObject_ && table) Initialize(dynamic_cast<ICyclicTable*>(table.get()), table.get());
  OnShow();
}

// The target is the index the table already holds, so the landing is not reported back to it.
void UIPromoScroller::ShowCurrentPromo() {
  if (ICyclicTable* current = Table()) ShowPromoAtIndex(current->GetCurrentOfferIndex());
}

// Lets these methods be called by name, on top of those the base class lists. The table is static
// and is built once, on the first call.
const engine::MessageTable& UIPromoScroller::Messages() const {
  using S = UIPromoScroller;
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnScrolledToIndex", &S::OnScrolledToIndex),
                                           engine::Message("ShowNextPromo", &S::ShowNextPromo),
                                           engine::Message("ShowCurrentPromo", &S::ShowCurrentPromo),
                                           engine::Message("ShowPreviousPromo", &S::ShowPreviousPromo)});
  return table;
}

// The interface pointer cannot tell when its object is gone, so the owner's Ref is tested first.
// Use this instead of reading cyclicTable directly.
ICyclicTable* UIPromoScroller::Table() const { return tableObject_ ? cyclicTable : nullptr; }

void UIPromoScroller::Initialize(ICyclicTable* table, engine::Object* tableObject) {
  cyclicTable = table;
  tableObject_ = tableObject;
  if (table == nullptr) return;
  // The table keeps both callbacks and may outlive the scroller. They hold a Ref rather than
  // `this`, so after the scroller's destruction the drag query answers false and the refresh does
  // nothing.
  engine::Ref<UIPromoScroller> self(this);
  // Read at each call: the drag may start or end between two frames.
  table->SetIsUserDragging([self] {
    const ScrollerController* controller = self && self->scroller ? self->scroller->scrollerController.get() : nullptr;
    return controller != nullptr && controller->IsDragging();
  });
  table->SetRefreshObjectsToShowAction([self] {
    if (self) self->RefreshScroller();
  });
}

void UIPromoScroller::OnShow() {
  const ServerConnection* connection = ServerConnection::Instance();
  const PlayerData* player = PlayerData::Instance();
  // Offline the carousel stays as it was.
  if (connection == nullptr || !connection->IsConnected()) return;
  // A missing player does not count as offline: with a live connection the refresh still runs.
  if (player != nullptr && player->loginData.offlineMode) return;
  ICyclicTable* table = Table();
  engine::GameObject* container = table != nullptr ? table->GetActiveOffersContainer() : nullptr;
  if (container != nullptr) container->SetActive(true);
  RefreshScroller();
}

// Unlike OnShow this does not ask about the connection, so the carousel can be hidden offline too.
void UIPromoScroller::OnHide() {
  if (scroller) scroller->ClearScroller();
  ICyclicTable* table = Table();
  if (engine::GameObject* container = table != nullptr ? table->GetActiveOffersContainer() : nullptr)
    container->SetActive(false);
}

void UIPromoScroller::ClearActivePromos() {
  if (scroller) scroller->ClearScroller();
}

void UIPromoScroller::RefreshScroller() {
  ICyclicTable* table = Table();
  if (!scroller || table == nullptr) return;
  scroller->ClearScroller();
  UpdateActivePromos();
  engine::GameObject* container = table->GetActiveOffersContainer();
  // An empty container leaves the scroller cleared, as there is no item to start on.
  if (container != nullptr && container->transform()->childCount() > 0)
    scroller->InitScroller(container->transform(), table->GetCurrentOfferIndex());
}

void UIPromoScroller::UpdateActivePromos() {
  ICyclicTable* table = Table();
  engine::GameObject* container = table != nullptr ? table->GetActiveOffersContainer() : nullptr;
  if (container == nullptr) return;
  for (engine::GameObject* view : table->GetOrderedObjectsToShow()) {
    view->transform()->SetParent(container->transform(), false);
    // Moving each view to the end in turn leaves them in table order. With children B, A and the
    // order A, B: A stays last, then B moves behind it, giving A, B.
    view->transform()->SetAsLastSibling();
    view->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    view->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    view->SetActive(true);
    if (auto* gfx = view->GetComponent<PromoGfx>()) {
      gfx->OnShow();
      gfx->RefreshContents();
      gfx->SetupAdditionalGfx(true);
    }
  }
}

void UIPromoScroller::ShowPromoAtIndex(int32_t promoIndex) {
  ScrollerController* controller = scroller ? scroller->scrollerController.get() : nullptr;
  // No move, no index change to come: a flag left set would hide the player's next swipe.
  if (controller == nullptr || controller->GetActualItemIdx() == promoIndex) {
    programmaticallyShownPromo = false;
    return;
  }
  // Raised before the move, so a landing reported during GoToIdx already finds it.
  programmaticallyShownPromo = true;
  controller->GoToIdx(promoIndex);
}

// With the table at 0, ShowPromoAtIndex(2) lands here and the table gets (2, false); a swipe to 1
// after that gives (1, true).
void UIPromoScroller::OnScrolledToIndex(int32_t newPromoIndex) {
  ICyclicTable* table = Table();
  const bool fromPlayer = !programmaticallyShownPromo;
  // Cleared on every landing, also one on the table's own index.
  programmaticallyShownPromo = false;
  // A landing on the table's own index is dropped, which keeps a move the table started from being
  // sent back to it.
  if (table == nullptr || newPromoIndex == table->GetCurrentOfferIndex()) return;
  table->SetCurrentOfferIndex(newPromoIndex, fromPlayer);
}

// Does not raise the flag, so a step made this way reaches the table as the player's move.
// ShowPreviousPromo works alike.
void UIPromoScroller::ShowNextPromo() {
  if (ScrollerController* controller = scroller ? scroller->scrollerController.get() : nullptr) controller->GoToNext();
}

void UIPromoScroller::ShowPreviousPromo() {
  if (ScrollerController* controller = scroller ? scroller->scrollerController.get() : nullptr)
    controller->GoToPrevious();
}
