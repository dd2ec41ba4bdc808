// The club logo editor from its packaged template over a small logo
// catalogue: a confirm hands back a logo that survives packing, a close
// leaves the opener's logo, colour tabs follow the chosen element's
// channels, and elements are drawn once their bundle arrives.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubLogoBundle.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/CorvellClubsLogoData.h"
#include "clubs/UIClubLogo.h"
#include "clubs/pages/LogoCreatorElement.h"
#include "clubs/pages/LogoCreatorListAdapter.h"
#include "clubs/pages/UILogoCreationPopup.h"
#include "engine/GameObject.h"
#include "core/state/AppStateManager.h"
#include "engine/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace logo_creation_popup_test {

using T = RYClubs::ClubLogoAssetType;
using Popup = UILogoCreationPopup;

// A white square whose size is the caller's choice, so that a test can tell pictures apart by
// their width.
std::shared_ptr<engine::Texture2D> Solid(int32_t size = 4) {
  auto texture = std::make_shared<engine::Texture2D>(size, size, engine::TextureFormat::RGBA32, false);
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) texture->SetPixel(x, y, engine::Color::white());
  texture->Apply();
  return texture;
}

// Builds a small catalogue in a scripted club manager and drives the real popup through its cells
// and tab messages. The catalogue mixes entries that fit with ones the editor must cut down or
// leave out.
class LogoCreationPopupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    manager = CreateObject("Clubs")->AddComponent<club_test_support::ScriptedClubManager>();
    auto config = std::make_shared<RYClubs::ClubConfigurationData>();
    // The last value of an entry is its number of colour channels; these icons and frames take one
    // colour each.
    for (int32_t id : {1, 2}) {
      config->SetLogoEntry({id, T::Icon, "", "", 1});
      config->SetLogoEntry({id, T::Frame, "", "", 1});
    }
    // Patterns 1 and 2 differ in their channels, so switching between them has to show and hide
    // the second colour tab.
    config->SetLogoEntry({1, T::Pattern, "", "", 2});
    config->SetLogoEntry({2, T::Pattern, "", "", 1});
    // Three channels where the pattern keeps two colours; an id the packed logo cannot hold.
    config->SetLogoEntry({3, T::Pattern, "", "", 3});
    config->SetLogoEntry({40, T::Pattern, "", "", 1});
    // An icon whose bundle is on the content host.
    config->SetLogoEntry({9, T::Icon, "logos_b", "", 1});
    // Ids 0 to 3 in each palette, with the id in the last digit: pattern colour 2 is #102032.
    for (int32_t id = 0; id < 4; ++id) {
      config->SetLogoEntry({id, T::Color_Pattern, "", "#1020" + std::to_string(30 + id), 1});
      config->SetLogoEntry({id, T::Color_Frame, "", "#3040" + std::to_string(50 + id), 1});
      config->SetLogoEntry({id, T::Color_Icon, "", "#5060" + std::to_string(70 + id), 1});
    }
    // Two colours that must not reach the lists: a valid colour whose id is too large for the
    // frame's field, and a text that is no colour.
    config->SetLogoEntry({5, T::Color_Frame, "", "#FFFFFF", 1});
    config->SetLogoEntry({6, T::Color_Icon, "", "not a colour", 1});
    manager->FillClubConfigurationData(config);
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
  }

  Popup* Open(const RYClubs::ClubLogoData& initial) {
    // Instantiated once and then reused, so a second Open tests a reopening with the state of the
    // first still in the popup.
    if (popup == nullptr) popup = engine::Instantiate(engine::Template::Load("ui/UILogoCreationPopup"), canvas_.go)->GetComponent<Popup>();
    popup->Show();
    popup->SetInitialValues(initial);
    // The set-up routine waits for three frame ends, so five steps are enough; the bound keeps a
    // stuck routine from hanging the test. Show resets SetUpDone, so a reopening waits again.
    for (int32_t i = 0; i < 5 && !popup->SetUpDone(); ++i) Step();
    EXPECT_TRUE(popup->SetUpDone());
    return popup;
  }
  const Popup::LogoCreationInformation& Info(T type) const { return popup->logoInformationByType.at(type); }
  LogoCreatorListAdapter* Elements(T type) const { return Info(type).assetScroller.get(); }
  LogoCreatorListAdapter* Colors(T type) const { return Info(type).colorsScroller.get(); }
  // Taps the cell of a record id in a list's view.
  void Tap(LogoCreatorListAdapter* list, int32_t id) {
    // Only cells in the list's current view can be tapped. A missing id is reported as a failure
    // and the test goes on.
    for (LogoCreatorElement* cell : list->VisibleElements()) {
      if (cell->GetAssetId() != id) continue;
      cell->OnElementClicked();
      Step();
      return;
    }
    ADD_FAILURE() << "no cell " << id << " in " << list->gameObject()->name();
  }
  // Takes the tab handler as a member pointer, so one helper serves the element tab and all colour
  // tabs. A frame is stepped on both sides to keep the press apart from the input around it.
  void Press(void (Popup::*tab)(int32_t), T type) {
    Step();
    (popup->*tab)(static_cast<int32_t>(type));
    Step();
  }
  // One flag per tab, the element tab first: a layer offering two colours reads true, true, true,
  // false.
  std::vector<bool> TabsShown(T type) const {
    std::vector<bool> shown;
    for (const auto& tab : Info(type).elementSection.elementTabs) shown.push_back(tab.rootGO->activeSelf());
    return shown;
  }
  static std::vector<int32_t> Ids(const LogoCreatorListAdapter* list) {
    std::vector<int32_t> ids;
    for (const LogoCreatorElementData& r : list->Records()) ids.push_back(r.assetID);
    return ids;
  }

  club_test_support::ScriptedClubManager* manager = nullptr;
  Popup* popup = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

// Pattern 1 with colours 0 and 1, frame 1 with colour 2 and icon 1 with colour 3. The layers use
// different colours, so a mix-up between them would show.
const CorvellClubsLogoData kInitial(1, {0, 1}, 1, {2}, 1, {3});

// Edits each layer in another way: the icon changes only its element, the frame element and
// colour, the pattern only its second colour. The result is read from the packed id, so a value
// that packing drops would fail here.
TEST_F(LogoCreationPopupTest, AConfirmedEditRoundTripsThroughThePackedValue) {
  std::shared_ptr<RYClubs::ClubLogoData> confirmed;
  // Setting the callback after opening is early enough, as it is read only on confirm.
  Open(kInitial)->closeCallback = [&](std::shared_ptr<RYClubs::ClubLogoData> logo) { confirmed = std::move(logo); };
  Tap(Elements(T::Icon), 2);
  Tap(Elements(T::Frame), 2);
  Press(&Popup::Signal_OnTabColor1Release, T::Frame);
  Tap(Colors(T::Frame), 3);
  // The pattern's second colour only.
  Press(&Popup::Signal_OnTabColor2Release, T::Pattern);
  Tap(Colors(T::Pattern), 3);
  Step();
  popup->Signal_OnConfirmRelease();
  ASSERT_NE(confirmed, nullptr);
  const CorvellClubsLogoData back(confirmed->CreateServerId());
  EXPECT_EQ(back.iconId, 2);
  EXPECT_EQ(back.iconColorIds, std::vector<int32_t>{3});
  EXPECT_EQ(back.frameId, 2);
  EXPECT_EQ(back.frameColorIds, std::vector<int32_t>{3});
  EXPECT_EQ(back.patternId, 1);
  // Slot 0 keeps its 0 and slot 1 goes from 1 to 3, which shows that the second tab writes the
  // second slot only.
  EXPECT_EQ(back.patternColorIds, (std::vector<int32_t>{0, 3}));
  // The preview shows the edited logo.
  EXPECT_EQ(popup->finalResult->Shown()->CreateServerId(), back.CreateServerId());
}

// Changes an icon and a pattern colour before closing, so the popup holds edits that the next
// opening has to discard.
TEST_F(LogoCreationPopupTest, ACloseLeavesTheOpenersLogoAndTheNextOpeningStartsFromIt) {
  const CorvellClubsLogoData opener = kInitial;
  bool called = false;
  Open(opener)->closeCallback = [&](std::shared_ptr<RYClubs::ClubLogoData>) { called = true; };
  Tap(Elements(T::Icon), 2);
  Press(&Popup::Signal_OnTabColor1Release, T::Pattern);
  Tap(Colors(T::Pattern), 2);
  Step();
  popup->Signal_OnCloseRelease();
  EXPECT_FALSE(called);
  EXPECT_EQ(opener.CreateServerId(), kInitial.CreateServerId());
  // The same popup object again: icon 2 is still selected in it until SetInitialValues puts back
  // icon 1.
  Open(opener);
  EXPECT_EQ(popup->logoResultData->CreateServerId(), kInitial.CreateServerId());
  EXPECT_EQ(Info(T::Icon).selectedAssetId, 1);
}

TEST_F(LogoCreationPopupTest, ColourTabsFollowTheChosenElementsChannelsUpToItsLayersColours) {
  Open(kInitial);
  EXPECT_EQ(TabsShown(T::Pattern), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(TabsShown(T::Icon), (std::vector<bool>{true, true, false, false}));
  Tap(Elements(T::Pattern), 2);
  EXPECT_EQ(TabsShown(T::Pattern), (std::vector<bool>{true, true, false, false}));
  Tap(Elements(T::Pattern), 1);
  EXPECT_EQ(TabsShown(T::Pattern), (std::vector<bool>{true, true, true, false}));
  // Pattern 3 reports three channels, but the layer has two slots. The count is cut to 2, tab 3
  // stays hidden and a warning is logged.
  Tap(Elements(T::Pattern), 3);
  EXPECT_EQ(Info(T::Pattern).maxSelectableColors, 2);
  EXPECT_EQ(TabsShown(T::Pattern), (std::vector<bool>{true, true, true, false}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "colour channels"));
  // The chosen element again: still the one selected, the preview redrawn.
  Tap(Elements(T::Pattern), 3);
  for (const LogoCreatorElementData& r : Elements(T::Pattern)->Records()) EXPECT_EQ(r.selected, r.assetID == 3);
  EXPECT_EQ(popup->logoResultData->patternId, 3);
}

TEST_F(LogoCreationPopupTest, ListsHoldOnlyIdsAndColoursThePackedLogoKeeps) {
  Open(kInitial);
  // Pattern 40 is in the catalogue but missing here, because its id is larger than the packed
  // field allows.
  EXPECT_EQ(Ids(Elements(T::Pattern)), (std::vector<int32_t>{1, 2, 3}));
  // The colour list is filled only when a colour tab is pressed, so the press has to come before
  // its ids are read.
  Press(&Popup::Signal_OnTabColor1Release, T::Frame);
  EXPECT_EQ(Ids(Colors(T::Frame)), (std::vector<int32_t>{0, 1, 2, 3}));
  Press(&Popup::Signal_OnTabColor1Release, T::Icon);
  EXPECT_EQ(Ids(Colors(T::Icon)), (std::vector<int32_t>{0, 1, 2, 3}));
  // The colour tab marks the slot's colour; the element tab brings the elements back.
  for (const LogoCreatorElementData& r : Colors(T::Icon)->Records()) EXPECT_EQ(r.selected, r.assetID == 3);
  EXPECT_TRUE(Info(T::Icon).elementSection.colorScrollerGO->activeSelf());
  Press(&Popup::Signal_OnTabAssetRelease, T::Icon);
  EXPECT_TRUE(Info(T::Icon).elementSection.elementScrollerGO->activeSelf());
  EXPECT_FALSE(Info(T::Icon).elementSection.colorScrollerGO->activeSelf());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "pattern 40 does not fit"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "frame colour 5 does not fit"));
}

// Opens on icon 9, whose bundle is not loaded yet, and finds its cell in the loading state before
// the bundle is supplied.
TEST_F(LogoCreationPopupTest, AnElementWaitsForItsBundleAndIsDrawnWhenItComes) {
  Open(CorvellClubsLogoData(1, {0, 1}, 1, {2}, 9, {1}));
  LogoCreatorElement* waiting = nullptr;
  for (LogoCreatorElement* cell : Elements(T::Icon)->VisibleElements())
    if (cell->GetAssetId() == 9) waiting = cell;
  ASSERT_NE(waiting, nullptr);
  EXPECT_TRUE(waiting->loadingGO->activeSelf());
  EXPECT_FALSE(waiting->visualGO->activeSelf());
  auto bundle = std::make_shared<RYClubs::ClubLogoBundle>();
  bundle->clubLogoIconData.push_back({9, Solid(), Solid(), Solid(2), Solid(2)});
  manager->AddLoadedBundle("logos_b", bundle);
  // No frame is stepped before the checks below, so the waiting cell has to switch from loading to
  // drawn within this call.
  manager->OnBundleLoaded();
  EXPECT_FALSE(waiting->loadingGO->activeSelf());
  EXPECT_TRUE(waiting->visualGO->activeSelf());
  ASSERT_NE(waiting->resultAsset->texture(), nullptr);
  // The bundle entry mixes 4-pixel and 2-pixel pictures; a width of 4 matches the larger ones.
  EXPECT_EQ(waiting->resultAsset->texture()->width(), 4);
}

// Leaving the editor first hands back the minor state of the step before the
// opener's page (listeners hear it), then the base hide steps back.
TEST_F(LogoCreationPopupTest, HidingHandsBackThePreviousStepsMinorState) {
  auto* states = StateManagement::AppStateManager::GetOrCreate();
  // Two steps are needed: the first carries the minor state Alpha, the second is the opener's page
  // without one. Hiding has to reach back to the first.
  states->ChangeState(StateManagement::State::MyClub_Tab, std::string("Alpha"));
  states->ChangeState(StateManagement::State::ClubCreate_Tab, std::nullopt);
  Open(kInitial);
  // Subscribed after the opening, so the editor's own minor state is not recorded and the first
  // entry comes from the hide.
  club_test_support::MinorRecorder recorder;
  states->Subscribe(&recorder);
  popup->Hide(false);
  // The recorder is a local object and must be unsubscribed before it goes out of scope.
  states->Unsubscribe(&recorder);
  ASSERT_FALSE(recorder.heard.empty());
  // Only the first entry is checked, as the base hide may report further changes after it.
  EXPECT_EQ(recorder.heard.front(), "Alpha");
}

}  // namespace logo_creation_popup_test
