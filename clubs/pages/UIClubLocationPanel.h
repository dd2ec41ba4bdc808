/*
 * Declares a panel that keeps a search text, the row strings of its scrolling list and one
 * selected location ID. The signal methods cover typing, clearing, focusing and confirming, while
 * filling the list is an engine::Routine whose handle is stored beside a flag and the rows. The
 * two inline setters just store what the caller passes and refresh nothing.
 */
#pragma once
// Picks a club's country from the configured list, searched by the
// countries' localised names; the search filter's opening adds an "any" row.

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
// Forward declarations are enough here, since the class holds these types only through
// engine::Ref.
class GameObject;
}
namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui
class LocationListAdapter;

class UIClubLocationPanel : public UIDynamic::UIDynamicPanel {
 public:
  engine::Ref<engine::ui::InputField> searchInputField;
  bool fillingScroller = false;
  engine::RoutineHandle fillScrollerRoutine;
  std::string searchStr;
  std::vector<std::string> scrollerEntries;
  engine::Ref<engine::ui::Text> tfSearch;
  engine::Ref<engine::GameObject> focusOnSearchGo;
  engine::Ref<engine::GameObject> noResultsGo;
  engine::Ref<LocationListAdapter> locationListAdapter;
  engine::Ref<engine::GameObject> lensGO;
  engine::Ref<engine::GameObject> removeSearchFocusGo;
  engine::Ref<engine::GameObject> giveFocusToInputSearch;
  bool searchStrSetToDefault = false;
  // Empty until SetOnConfirmAction runs. Invoking an empty std::function throws
  // std::bad_function_call, so it needs a test before a call.
  std::function<void()> confirmAction;
  bool canDeselect = false;
  bool hasAnyOption = false;
  std::string selectedLocationID;

  void DisplayScroller(bool shouldShowAnyOption);
  void SetAnyOption(bool _hasAnyOptions);
  // Takes the callable by value and moves it in; a second call replaces the first action instead
  // of adding to it.
  void SetOnConfirmAction(std::function<void()> action) { confirmAction = std::move(action); }
  void SetCanDeselect(bool value) { canDeselect = value; }
  void SetupScrollerSection();
  void StopFillScrollerRoutine();
  void ScrollToItem(const std::string& countryCode);
  void ScrollToItemWithoutSelection(const std::string& countryCode);
  void ItemSelected(const std::string& _locationID);

  void Signal_OnConfirmRelease();
  void Signal_OnClearInputSearch();
  void Signal_OnGiveFocusToInputSearch();
  void Signal_OnInputFieldChangeText(const std::string& str);

  void Show() override;
  void Hide(bool animate) override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine FillScroller();
  void Refill();
  void ShowList();
  bool JumpTo(const std::string& countryCode);
};
