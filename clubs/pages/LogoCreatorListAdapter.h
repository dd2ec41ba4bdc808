#pragma once
// A list of the logo editor: colour swatches or elements, one
// LogoCreatorElement per cell; a tapped cell reports its record's id.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "clubs/pages/LogoCreatorElementData.h"
#include "engine/Ref.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"

class LogoCreatorElement;

class LogoCreatorElementViewHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<LogoCreatorElement> logoCreatorElement;
  void CollectViews() override;
};

class LogoCreatorListAdapter : public engine::ui::RecyclingGridView {
 public:
  using DataStore = engine::ui::RecyclingDataStore<LogoCreatorElementData>;

  std::shared_ptr<DataStore> Data;
  std::function<void(int32_t id)> OnElementClicked;

  void Initialize(const std::vector<LogoCreatorElementData>& records);
  int32_t Count() const { return Data != nullptr ? Data->Count() : 0; }
  std::vector<LogoCreatorElementData> Records() const {
    return Data != nullptr ? Data->List() : std::vector<LogoCreatorElementData>{};
  }
  void OnScrollerElementClicked(int32_t id);
  // The cells in view, for tests and the editor's pictures.
  std::vector<LogoCreatorElement*> VisibleElements() const;

  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

 protected:
  void Start() override;

 private:
  bool started_ = false;
};
