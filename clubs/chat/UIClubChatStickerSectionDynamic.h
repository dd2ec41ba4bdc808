#pragma once
// The sticker section under the chat's input bar: a bar of collection tabs
// and a grid of the chosen collection's stickers, five or six a row by the
// screen's width.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "customization/stickers/StickersManager.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class GameObject;
namespace ui {
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine
struct ClubChatStickerItem;
class ClubChatStickerListAdapter;

class UIClubChatStickerSectionDynamic : public UIDynamic::UIDynamicPanel, public StickersManager::IStickerRequestor {
 public:
  // Extra width at the end of the tab bar, under its fade.
  static constexpr float GRADIENT_OFFSET = 100.0f;
  // Screens this wide (inches) and wider count as tablets.
  static constexpr float kTabletInches = 4.5f;

  bool isInitialised = false;
  bool fillingScroller = false;
  engine::Ref<ClubChatStickerListAdapter> listAdapter;
  std::vector<std::shared_ptr<ClubChatStickerItem>> scrollerEntries;
  engine::Ref<engine::ui::RectTransform> tabBtHolder;
  engine::Ref<engine::GameObject> tabBtTemplate;
  engine::Ref<engine::ui::HorizontalLayoutGroup> tabsLayoutGroup;
  engine::Ref<engine::ui::ScrollRect> tabScrollRect;
  std::string currentSelectedTabId;
  int32_t numOfRowElements = 5;
  std::vector<engine::Ref<engine::GameObject>> tabItems;

  void Initialize();
  void CreateStickerTabs();
  void SetupScrollArea(const std::string& tabCollectionId);
  void UpdateScrollArea(const std::string& collectionID);
  void Signal_OnTabSelected(const std::string& collectionID);
  static bool IsOnTablet();
  void OnStickerReady(const std::string& bundleName) override;
  // The back key closes the section through the chat tab that opened it, so
  // the tab lowers its input bar with it.
  void ManageBackButton() override;

  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine FillScroller();
  void DestroyTabs();
};
