#pragma once
// The club logo editor: an icon, a frame and a pattern, each picked from the
// configured elements and tinted from its palette, one tab per colour the
// chosen element takes. The openers (the create tab, the club information
// panel) call SetInitialValues right after showing it; a confirm hands the
// edited logo to `closeCallback`, a close leaves the opener's logo as it was.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "clubs/ClubTypes.h"
#include "clubs/pages/LogoCreatorElementData.h"
#include "engine/FieldVisitor.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class GameObject;
}
namespace RYClubs {
class ClubLogoData;
class UIClubLogo;
}  // namespace RYClubs
class CorvellClubsLogoData;
class LogoCreatorListAdapter;

class UILogoCreationPopup : public UIDynamic::UIDynamicPopup {
 public:
  using AssetType = RYClubs::ClubLogoAssetType;

  struct LogoElementSection {
    struct TabGOs {
      engine::Ref<engine::GameObject> rootGO, highlightGO, disabledGO;
      void Fields(engine::FieldVisitor& v);
    };

    AssetType ofType = AssetType::Icon;
    engine::Ref<LogoCreatorListAdapter> colorScroller, elementScroller;
    engine::Ref<engine::GameObject> colorScrollerGO, elementScrollerGO;
    // Tab 0 is the element tab, tabs 1 to 3 the colour slots.
    std::vector<TabGOs> elementTabs;

    void Fields(engine::FieldVisitor& v);
    void SetTabActive(int32_t index) const;
    void SetTabBasedOnColorVariety(int32_t colors) const;
    void FeedDataToElement(const std::vector<LogoCreatorElementData>& records) const;
    void FeedDataToColor(const std::vector<LogoCreatorElementData>& records) const;
  };

  struct LogoCreationInformation {
    std::vector<int32_t> selectedColorsIds{0, 0, 0};
    int32_t selectedAssetId = 0;
    int32_t maxSelectableColors = 1;
    std::vector<LogoCreatorElementData> colorsData, assetData;
    engine::Ref<LogoCreatorListAdapter> colorsScroller, assetScroller;
    int32_t currenColorIndex = 0;
    LogoElementSection elementSection;

    explicit LogoCreationInformation(const LogoElementSection& section);
    void UpdateColorTabs() const { elementSection.SetTabBasedOnColorVariety(maxSelectableColors); }
    void UpdateAssetsScroller() const { elementSection.FeedDataToElement(assetData); }
    void UpdateColorsScroller();
  };

  std::vector<LogoElementSection> allSections;
  engine::Ref<RYClubs::UIClubLogo> finalResult;
  std::map<AssetType, LogoCreationInformation> logoInformationByType;
  std::shared_ptr<CorvellClubsLogoData> logoResultData;
  bool initialized = false;
  std::function<void(int32_t)> OnIconColorClick, OnFrameColorClick, OnPatternColorClick;
  std::function<void(int32_t)> OnIconClick, OnFrameClick, OnPatternClick;
  // Gets a copy of the edited logo on confirm.
  std::function<void(std::shared_ptr<RYClubs::ClubLogoData>)> closeCallback;

  void Show() override;
  void Hide(bool animate) override;
  void SetInitialValues(const RYClubs::ClubLogoData& initial);
  void SetCloseCallback(std::function<void(std::shared_ptr<RYClubs::ClubLogoData>)> callback) {
    closeCallback = std::move(callback);
  }

  void Signal_OnCloseRelease();
  void Signal_OnConfirmRelease();
  void Signal_OnTabAssetRelease(int32_t type) { OnTabRelease(static_cast<AssetType>(type), 0); }
  void Signal_OnTabColor1Release(int32_t type) { OnTabRelease(static_cast<AssetType>(type), 1); }
  void Signal_OnTabColor2Release(int32_t type) { OnTabRelease(static_cast<AssetType>(type), 2); }
  void Signal_OnTabColor3Release(int32_t type) { OnTabRelease(static_cast<AssetType>(type), 3); }
  void OnTabRelease(AssetType type, int32_t tab);

  void OnColorScrollerElementClicked(AssetType type, int32_t colorId);
  void OnAssetScrollerElementClicked(AssetType type, int32_t elementId);
  void SetupAssetScroller(AssetType type, const std::pair<std::vector<engine::Color>, std::vector<int32_t>>& colors);
  static std::vector<engine::Color> ConvertToColorList(const std::vector<int32_t>& ids,
                                                       const std::vector<LogoCreatorElementData>& colors);
  void UpdateSelectionMaxColors(AssetType type);
  void RefreshResult();
  const LogoElementSection* GetSectionByType(AssetType type) const;
  // The colour slots a section's logo layer has (icon 1, frame 1, pattern 2).
  static int32_t ColorSlotsOf(AssetType type) { return type == AssetType::Pattern ? 2 : 1; }
  // Whether the set-up routine has filled the three sections.
  bool SetUpDone() const { return setUpDone_; }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine SetUp();
  LogoCreationInformation* InfoOf(AssetType type);
  void Register(bool on);
  // The largest element and colour ids the packed logo keeps for a section.
  int32_t MaxElementId(AssetType type) const;
  int32_t MaxColorId(AssetType type) const;

  bool setUpDone_ = false;
};
