/*
 * Runs the logo editor as a working copy that is edited layer by layer and handed over only on
 * confirm. Show builds one record of selections per layer on first use, hooks up the list handlers
 * and starts a routine that fills the lists over several frames. The opener's SetInitialValues has
 * to land between Show and the routine's first resumption. List taps change the selections, and
 * RefreshResult copies these into logoResultData and redraws the preview. Ids that the packed logo
 * cannot hold are kept out of the lists, so what the player picks survives packing.
 */
#include "clubs/pages/UILogoCreationPopup.h"

#include <algorithm>
#include <string>

#include "clubs/ClubManager.h"
#include "clubs/CorvellClubsLogoData.h"
#include "clubs/UIClubLogo.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/LogoCreatorListAdapter.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_ENUM(RYClubs::ClubLogoAssetType, Color_Frame, Color_Pattern, Color_Icon, Frame, Pattern, Icon);

namespace {

using AssetType = RYClubs::ClubLogoAssetType;

// Touches the object only when its state really changes, so tab updates can be repeated freely; an
// unassigned reference is ignored.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

// Elements and their palettes are stored under separate asset types; this leads from a layer to
// its palette. Anything but Frame and Pattern counts as an icon.
AssetType ColorTypeOf(AssetType layer) {
  switch (layer) {
    case AssetType::Frame: return AssetType::Color_Frame;
    case AssetType::Pattern: return AssetType::Color_Pattern;
    default: return AssetType::Color_Icon;
  }
}

const char* NameOf(AssetType layer) {
  switch (layer) {
    case AssetType::Frame: return "frame";
    case AssetType::Pattern: return "pattern";
    default: return "icon";
  }
}

// Largest id that fits an unsigned field of this width: 3 bits give 8 - 1 = 7. From 31 bits on the
// shift would overflow int32_t, so the limit is INT32_MAX; zero or negative widths leave only id
// 0.
int32_t MaxOfBits(int32_t bits) { return bits >= 31 ? INT32_MAX : (1 << std::max(bits, 0)) - 1; }

}  // namespace

// ---------------------------------------------------------------- sections

void UILogoCreationPopup::LogoElementSection::TabGOs::Fields(engine::FieldVisitor& v) {
  v.Field("rootGO", rootGO);
  v.Field("highlightGO", highlightGO);
  v.Field("disabledGO", disabledGO);
}

void UILogoCreationPopup::LogoElementSection::Fields(engine::FieldVisitor& v) {
  v.Field("ofType", ofType);
  v.Field("colorScroller", colorScroller);
  v.Field("elementScroller", elementScroller);
  v.Field("colorScrollerGO", colorScrollerGO);
  v.Field("elementScrollerGO", elementScrollerGO);
  v.Field("elementTabs", elementTabs);
}

// All colour tabs share one scroller, so index 1, 2 or 3 differs only in which tab is highlighted.
// Index 2 shows the colour list, highlights tab 2 and shows the disabled look on the others.
void UILogoCreationPopup::LogoElementSection::SetTabActive(int32_t index) const {
  SetShown(elementScrollerGO.get(), index == 0);
  SetShown(colorScrollerGO.get(), index > 0);
  for (size_t i = 0; i < elementTabs.size(); ++i) {
    const bool active = static_cast<int32_t>(i) == index;
    SetShown(elementTabs[i].highlightGO.get(), active);
    SetShown(elementTabs[i].disabledGO.get(), !active);
  }
}

// Tab j needs at least j colours. With 2 colours tabs 0, 1 and 2 are shown and tab 3 is hidden;
// the element tab stays for any count from 0 up.
void UILogoCreationPopup::LogoElementSection::SetTabBasedOnColorVariety(int32_t colors) const {
  for (size_t j = 0; j < elementTabs.size(); ++j) SetShown(elementTabs[j].rootGO.get(), colors >= static_cast<int32_t>(j));
}

void UILogoCreationPopup::LogoElementSection::FeedDataToElement(const std::vector<LogoCreatorElementData>& records) const {
  if (LogoCreatorListAdapter* list = elementScroller.get()) list->Initialize(records);
}

void UILogoCreationPopup::LogoElementSection::FeedDataToColor(const std::vector<LogoCreatorElementData>& records) const {
  if (LogoCreatorListAdapter* list = colorScroller.get()) list->Initialize(records);
}

// The section is copied, so later changes to allSections do not reach this record; the copied
// references still lead to the same scene objects.
UILogoCreationPopup::LogoCreationInformation::LogoCreationInformation(const LogoElementSection& section)
    : colorsScroller(section.colorScroller), assetScroller(section.elementScroller), elementSection(section) {}

// Marks only the colour of the slot being edited: with pattern colours {0, 3} and slot index 1,
// record 3 is selected and record 0 is not. A slot index out of range gives -1, which matches no
// record because negative ids are never put in the list.
void UILogoCreationPopup::LogoCreationInformation::UpdateColorsScroller() {
  const int32_t chosen = currenColorIndex >= 0 && currenColorIndex < static_cast<int32_t>(selectedColorsIds.size())
                             ? selectedColorsIds[static_cast<size_t>(currenColorIndex)]
                             : -1;
  for (LogoCreatorElementData& record : colorsData) record.selected = record.assetID == chosen;
  elementSection.FeedDataToColor(colorsData);
}

// ---------------------------------------------------------------- the popup

void UILogoCreationPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("allSections", allSections);
  v.Field("finalResult", finalResult);
}

const engine::MessageTable& UILogoCreationPopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UILogoCreationPopup::Signal_OnCloseRelease),
       engine::Message("Signal_OnConfirmRelease", &UILogoCreationPopup::Signal_OnConfirmRelease),
       engine::Message("Signal_OnTabAssetRelease", &UILogoCreationPopup::Signal_OnTabAssetRelease),
       engine::Message("Signal_OnTabColor1Release", &UILogoCreationPopup::Signal_OnTabColor1Release),
       engine::Message("Signal_OnTabColor2Release", &UILogoCreationPopup::Signal_OnTabColor2Release),
       engine::Message("Signal_OnTabColor3Release", &UILogoCreationPopup::Signal_OnTabColor3Release)});
  return table;
}

// An unmatched type falls back to the first section, so null means that there are no sections at
// all. The pointer leads into allSections and holds only while that vector is unchanged.
const UILogoCreationPopup::LogoElementSection* UILogoCreationPopup::GetSectionByType(AssetType type) const {
  for (const LogoElementSection& section : allSections)
    if (section.ofType == type) return &section;
  return allSections.empty() ? nullptr : &allSections.front();
}

// Null until the first Show has built the records, and for a type that has none. Callers must
// check it, also because tab messages cast a plain number to the type.
UILogoCreationPopup::LogoCreationInformation* UILogoCreationPopup::InfoOf(AssetType type) {
  auto it = logoInformationByType.find(type);
  return it != logoInformationByType.end() ? &it->second : nullptr;
}

void UILogoCreationPopup::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("ClubLogoCreator_Popup"));
  UIDynamic::UIDynamicPopup::Show();
  // Built once and kept across openings; SetInitialValues rewrites the selections later. The
  // records must exist before Register and before the opener's SetInitialValues, since both skip a
  // layer without one.
  if (!initialized) {
    for (AssetType type : {AssetType::Icon, AssetType::Pattern, AssetType::Frame}) {
      const LogoElementSection* section = GetSectionByType(type);
      if (section == nullptr) {
        engine::Debug::LogError("Logo editor: no sections in the popup's data");
        break;
      }
      logoInformationByType.emplace(type, LogoCreationInformation(*section));
    }
    OnIconColorClick = [this](int32_t id) { OnColorScrollerElementClicked(AssetType::Icon, id); };
    OnFrameColorClick = [this](int32_t id) { OnColorScrollerElementClicked(AssetType::Frame, id); };
    OnPatternColorClick = [this](int32_t id) { OnColorScrollerElementClicked(AssetType::Pattern, id); };
    OnIconClick = [this](int32_t id) { OnAssetScrollerElementClicked(AssetType::Icon, id); };
    OnFrameClick = [this](int32_t id) { OnAssetScrollerElementClicked(AssetType::Frame, id); };
    OnPatternClick = [this](int32_t id) { OnAssetScrollerElementClicked(AssetType::Pattern, id); };
    initialized = true;
  }
  // Needed on every Show, because Hide takes the handlers off the lists again.
  Register(true);
  setUpDone_ = false;
  // The routine waits for the end of the frame before it reads the logo, which gives the opener
  // time to call SetInitialValues after Show returns.
  StartRoutine(SetUp());
}

void UILogoCreationPopup::Hide(bool animate) {
  // Must come before the base hide: listeners should first hear the minor state of the earlier
  // step, and the base then steps back.
  clubs_pages::RestorePreviousMinorState();
  UIDynamic::UIDynamicPopup::Hide(animate);
  Register(false);
}

// The table holds pointers to the handler members, while the lists receive copies of the
// functions. Those copies capture this popup, so hiding replaces them with null and the lists stop
// calling into it.
void UILogoCreationPopup::Register(bool on) {
  const std::pair<AssetType, std::pair<std::function<void(int32_t)>*, std::function<void(int32_t)>*>> handlers[] = {
      {AssetType::Icon, {&OnIconColorClick, &OnIconClick}},
      {AssetType::Frame, {&OnFrameColorClick, &OnFrameClick}},
      {AssetType::Pattern, {&OnPatternColorClick, &OnPatternClick}}};
  for (const auto& [type, pair] : handlers) {
    const LogoCreationInformation* info = InfoOf(type);
    if (info == nullptr) continue;
    if (LogoCreatorListAdapter* colors = info->colorsScroller.get()) colors->OnElementClicked = on ? *pair.first : nullptr;
    if (LogoCreatorListAdapter* elements = info->assetScroller.get()) elements->OnElementClicked = on ? *pair.second : nullptr;
  }
}

int32_t UILogoCreationPopup::MaxElementId(AssetType type) const {
  // An instance made only to read the field widths of the packed format, so the limits follow the
  // logo class and are not repeated here.
  const CorvellClubsLogoData layout(0);
  switch (type) {
    case AssetType::Frame: return MaxOfBits(layout.frameIdBits);
    case AssetType::Pattern: return MaxOfBits(layout.patternIdBits);
    default: return MaxOfBits(layout.iconIdBits);
  }
}

int32_t UILogoCreationPopup::MaxColorId(AssetType type) const {
  const CorvellClubsLogoData layout(0);
  switch (type) {
    case AssetType::Frame: return MaxOfBits(layout.frameColor1IdBits);
    // One palette serves both pattern slots, so an id has to fit the narrower field. With widths
    // of 2 and 3 bits the limit would be 3.
    case AssetType::Pattern: return MaxOfBits(std::min(layout.patternColor1IdBits, layout.patternColor2IdBits));
    default: return MaxOfBits(layout.iconColorIdBits);
  }
}

// Call this after Show, since layers without a record are skipped. It replaces whatever an earlier
// opening left selected, which is how a reused popup starts from the new logo.
void UILogoCreationPopup::SetInitialValues(const RYClubs::ClubLogoData& initial) {
  // A copy: the opener's logo changes only through a confirm.
  logoResultData = std::make_shared<CorvellClubsLogoData>(initial.CreateServerId());
  const std::pair<AssetType, std::pair<int32_t, const std::vector<int32_t>*>> layers[] = {
      {AssetType::Icon, {logoResultData->iconId, &logoResultData->iconColorIds}},
      {AssetType::Frame, {logoResultData->frameId, &logoResultData->frameColorIds}},
      {AssetType::Pattern, {logoResultData->patternId, &logoResultData->patternColorIds}}};
  for (const auto& [type, layer] : layers) {
    LogoCreationInformation* info = InfoOf(type);
    if (info == nullptr) continue;
    info->selectedAssetId = layer.first;
    info->selectedColorsIds = *layer.second;
    // Makes the list exactly as long as the layer's slots, so a slot index below ColorSlotsOf is
    // valid. A pattern that comes with {2} becomes {2, 0}; surplus colours are cut.
    info->selectedColorsIds.resize(static_cast<size_t>(ColorSlotsOf(type)), 0);
    info->currenColorIndex = 0;
  }
}

// Fills one layer per frame instead of all three at once. SetUpDone turns true only after the last
// one, so until then some lists may still be empty or hold records from an earlier opening.
engine::Routine UILogoCreationPopup::SetUp() {
  co_await engine::EndOfFrame{};
  // A logo kept from an earlier opening counts too, so the default is used only if none was ever
  // given.
  if (!logoResultData) {
    engine::Debug::LogWarning("Logo editor: shown without a logo; it starts from the default one");
    SetInitialValues(CorvellClubsLogoData(0));
  }
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  auto colorsOf = [&](AssetType type) {
    return config != nullptr ? config->GetAllAvailableColors(ColorTypeOf(type))
                             : std::pair<std::vector<engine::Color>, std::vector<int32_t>>{};
  };
  // Draws the preview from the initial selections before any list is filled, as it needs only the
  // ids.
  RefreshResult();
  SetupAssetScroller(AssetType::Icon, colorsOf(AssetType::Icon));
  co_await engine::EndOfFrame{};
  SetupAssetScroller(AssetType::Frame, colorsOf(AssetType::Frame));
  co_await engine::EndOfFrame{};
  SetupAssetScroller(AssetType::Pattern, colorsOf(AssetType::Pattern));
  setUpDone_ = true;
}

// Colours come first because the element records are tinted with them. The colour records are only
// stored here; the colour list gets them when a colour tab is pressed.
void UILogoCreationPopup::SetupAssetScroller(AssetType type,
                                             const std::pair<std::vector<engine::Color>, std::vector<int32_t>>& colors) {
  LogoCreationInformation* info = InfoOf(type);
  if (info == nullptr) return;
  const int32_t maxColor = MaxColorId(type), maxElement = MaxElementId(type);
  info->colorsData.clear();
  // Colours and ids are parallel lists, so the loop ends with the shorter one.
  for (size_t i = 0; i < colors.first.size() && i < colors.second.size(); ++i) {
    const int32_t id = colors.second[i];
    // An id the packed logo cannot hold would come back as another colour.
    if (id < 0 || id > maxColor) {
      engine::Debug::LogWarning(std::string("Logo editor: ") + NameOf(type) + " colour " + std::to_string(id) +
                                " does not fit the logo; left out");
      continue;
    }
    LogoCreatorElementData record;
    record.assetID = id;
    record.isColorAsset = true;
    record.colors = {colors.first[i]};
    // At this point the colour of any slot counts as selected; UpdateColorsScroller narrows this
    // to the slot being edited before the list is fed.
    record.selected = std::find(info->selectedColorsIds.begin(), info->selectedColorsIds.end(), id) != info->selectedColorsIds.end();
    info->colorsData.push_back(std::move(record));
  }
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  const std::vector<engine::Color> chosen = ConvertToColorList(info->selectedColorsIds, info->colorsData);
  info->assetData.clear();
  for (int32_t id : config != nullptr ? config->GetAllAvailableAssetOfType(type) : std::vector<int32_t>{}) {
    if (id < 0 || id > maxElement) {
      engine::Debug::LogWarning(std::string("Logo editor: ") + NameOf(type) + " " + std::to_string(id) +
                                " does not fit the logo; left out");
      continue;
    }
    LogoCreatorElementData record;
    record.assetID = id;
    record.assetType = type;
    record.selected = id == info->selectedAssetId;
    // Every element of the layer carries the chosen colours, not just the selected one, so the
    // list previews each choice in the current tint.
    record.colors = chosen;
    info->assetData.push_back(std::move(record));
  }
  // Must run before the tabs are updated, since they read the count it stores.
  UpdateSelectionMaxColors(type);
  // The tabs show the initial element's colours from the start.
  info->UpdateColorTabs();
  info->elementSection.FeedDataToElement(info->assetData);
  // Each opening starts on the element tab, even if the last one ended on a colour tab.
  info->elementSection.SetTabActive(0);
}

// Keeps the order of the ids, which is the slot order, and repeats a colour used in two slots: {3,
// 3} gives two entries. An id without a record adds nothing, so the result can be shorter than the
// ids.
std::vector<engine::Color> UILogoCreationPopup::ConvertToColorList(const std::vector<int32_t>& ids,
                                                                   const std::vector<LogoCreatorElementData>& colors) {
  std::vector<engine::Color> out;
  for (int32_t id : ids)
    for (const LogoCreatorElementData& record : colors)
      if (record.assetID == id && !record.colors.empty()) out.push_back(record.colors.front());
  return out;
}

void UILogoCreationPopup::UpdateSelectionMaxColors(AssetType type) {
  LogoCreationInformation* info = InfoOf(type);
  if (info == nullptr) return;
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  // Without a manager the element is taken to have one colour channel.
  int32_t channels = manager != nullptr ? manager->GetColorChannelCount(info->selectedAssetId, type) : 1;
  const int32_t slots = ColorSlotsOf(type);
  // More channels than the layer keeps colours would show tabs that write past its colours.
  if (channels > slots) {
    engine::Debug::LogWarning(std::string("Logo editor: ") + NameOf(type) + " " + std::to_string(info->selectedAssetId) +
                              " has " + std::to_string(channels) + " colour channels; " + std::to_string(slots) + " kept");
    channels = slots;
  }
  info->maxSelectableColors = channels;
}

void UILogoCreationPopup::OnTabRelease(AssetType type, int32_t tab) {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  LogoCreationInformation* info = InfoOf(type);
  if (info == nullptr) return;
  info->elementSection.SetTabActive(tab);
  if (tab == 0) {
    // Colour taps retint the element records without feeding them to the list, so this is where
    // the new tint becomes visible.
    info->UpdateAssetsScroller();
    return;
  }
  // Tab numbers start at the element tab, slot indices at the first colour: pattern tab 2 edits
  // slot 1. The clamp keeps a tab beyond the layer's slots in range, so icon tab 3 gives slot 0.
  info->currenColorIndex = std::clamp(tab - 1, 0, ColorSlotsOf(type) - 1);
  info->UpdateColorsScroller();
}

void UILogoCreationPopup::OnColorScrollerElementClicked(AssetType type, int32_t colorId) {
  LogoCreationInformation* info = InfoOf(type);
  if (info == nullptr || info->currenColorIndex < 0 ||
      info->currenColorIndex >= static_cast<int32_t>(info->selectedColorsIds.size()))
    return;
  // Only the slot of the open colour tab changes; a pattern's other colour stays as it is.
  info->selectedColorsIds[static_cast<size_t>(info->currenColorIndex)] = colorId;
  info->UpdateColorsScroller();
  const std::vector<engine::Color> chosen = ConvertToColorList(info->selectedColorsIds, info->colorsData);
  for (LogoCreatorElementData& record : info->assetData) record.colors = chosen;
  RefreshResult();
}

// The new id is stored before the channel count is looked up, because the lookup reads
// selectedAssetId. The layer's colours are kept, so going to a one-channel pattern and back does
// not lose the second colour.
void UILogoCreationPopup::OnAssetScrollerElementClicked(AssetType type, int32_t elementId) {
  LogoCreationInformation* info = InfoOf(type);
  if (info == nullptr) return;
  for (LogoCreatorElementData& record : info->assetData) record.selected = record.assetID == elementId;
  info->selectedAssetId = elementId;
  UpdateSelectionMaxColors(type);
  info->UpdateAssetsScroller();
  info->UpdateColorTabs();
  RefreshResult();
}

// Copies all layers on each change, so callers need not say what they edited. A layer without a
// record keeps the value already in logoResultData.
void UILogoCreationPopup::RefreshResult() {
  if (!logoResultData) return;
  if (const LogoCreationInformation* frame = InfoOf(AssetType::Frame)) {
    logoResultData->frameId = frame->selectedAssetId;
    logoResultData->frameColorIds = frame->selectedColorsIds;
  }
  if (const LogoCreationInformation* icon = InfoOf(AssetType::Icon)) {
    logoResultData->iconId = icon->selectedAssetId;
    logoResultData->iconColorIds = icon->selectedColorsIds;
  }
  if (const LogoCreationInformation* pattern = InfoOf(AssetType::Pattern)) {
    logoResultData->patternId = pattern->selectedAssetId;
    logoResultData->patternColorIds = pattern->selectedColorsIds;
  }
  // The preview gets its own copy, so later edits of logoResultData show up only through another
  // call of this method.
  if (RYClubs::UIClubLogo* preview = finalResult.get())
    preview->Setup(std::make_shared<CorvellClubsLogoData>(*logoResultData), false);
}

// Leaves closeCallback uncalled, so the edits stay in this popup and the next SetInitialValues
// overwrites them.
void UILogoCreationPopup::Signal_OnCloseRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UILogoCreationPopup>(true);
}

void UILogoCreationPopup::Signal_OnConfirmRelease() {
  if (!clubs_pages::InputAccepted()) return;
  // The callback runs before the popup hides and receives a separate copy, so the opener can keep
  // it while this popup is reused. Without a callback or a logo, confirming just closes the
  // editor.
  if (closeCallback && logoResultData) closeCallback(std::make_shared<CorvellClubsLogoData>(*logoResultData));
  clubs_pages::PlayClick();
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UILogoCreationPopup>(true);
}

ENGINE_REGISTER_TYPE(UILogoCreationPopup, UIDynamic::UIDynamicPopup);
