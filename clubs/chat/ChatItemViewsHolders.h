#pragma once
// One views holder per chat record kind; each accepts exactly its kind and
// measures its row through the root's content-size fitter, which is on only
// while the row is measured.

#include <typeindex>

#include "clubs/chat/BaseData.h"
#include "engine/ui/Layout.h"
#include "ui/widgets/GenericItemViewsHolder.h"

class ChatItemViewsHolderBase : public GenericItemViewsHolder {
 public:
  void CollectViews() override {
    GenericItemViewsHolder::CollectViews();
    engine::ui::RectTransform* r = root();
    CSF = r != nullptr ? r->gameObject()->GetComponent<engine::ui::ContentSizeFitter>() : nullptr;
    if (engine::ui::ContentSizeFitter* fitter = CSF.get()) fitter->SetEnabled(false);
  }
  void MarkForRebuild() {
    if (engine::ui::RectTransform* r = root()) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(r);
    if (engine::ui::ContentSizeFitter* fitter = CSF.get()) fitter->SetEnabled(true);
  }
};

template <class Record>
class ChatItemViewsHolderOf : public ChatItemViewsHolderBase {
 public:
  bool CanPresentModelType(std::type_index modelType) const override { return modelType == typeid(Record); }
};

class ChatItemSentViewsHolder : public ChatItemViewsHolderOf<ChatDataSentStandard> {};
class ChatItemReceivedViewsHolder : public ChatItemViewsHolderOf<ChatDataReceivedStandard> {};
class ChatItemNewsViewsHolder : public ChatItemViewsHolderOf<ChatNewsData> {};
class ChatItemDividerViewsHolder : public ChatItemViewsHolderOf<ChatDataDivider> {};
class ChatItemStickerViewsHolder : public ChatItemViewsHolderOf<ChatStickerData> {};
