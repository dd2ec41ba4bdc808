// The customise page's controls: the group column (and its stop when every
// group is locked), the group buttons' looks, the section bar's tabs and the
// sliding gender text.

#include <gtest/gtest.h>

#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/page/CharacterCustomizationUIManager.h"
#include "customization/page/GenderTextWrapper.h"
#include "customization/page/UICustomizePage.h"
#include "customization/page/UIEquipmentSlot.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "testing/persistence/PreferenceStoreFixture.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/SectionBarHandler.h"
#include "ui/widgets/SectionBarItem.h"

namespace customize_controls_test {

using G = EquipmentUIGroups;
using C = EquipmentUICategories;

// Builds a customise page with a group column and one template button, seen as the man striker. A
// user's preferences must be ready first, because the remembered group is stored there.
class CustomizeColumnTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    RYPlayerPref::PlayerPrefWrapper::InitializeUser("u-column");
    ASSERT_TRUE(Pump([] { return RYPlayerPref::PlayerPrefWrapper::IsUserDataInitialized(); }));
    // The kept category is static and outlives a fixture, so it is cleared both before and after
    // each run.
    CharacterCustomizationUIManager::ResetForTests();
    catalogue_ = CreateWith<CharacterCustomizationManager>("catalogue");
    engine::GameObject* go = CreateObject("CustomizePage");
    page_ = go->AddComponent<UICustomizePage>();
    engine::GameObject* column = CreateObject("EquipmentSlots", go);
    engine::GameObject* button = CreateObject("SlotTemplate", column);
    button->AddComponent<engine::ui::RectTransform>();
    button->AddComponent<UIEquipmentSlot>();
    // The template stays hidden; the buttons checked later are those listed in
    // instantiatedEquipmentSlots.
    button->SetActive(false);
    page_->EquipmentSlots = column;
    page_->EquipmentSlotTemplate = button;
    page_->selectedCharacter = CharacterFilterFlag::ManStriker;
  }
  void TearDown() override {
    CharacterCustomizationUIManager::ResetForTests();
    PreferenceStoreFixture::TearDown();
  }

  // Groups 1..4 are the addon groups gloves, misc, tattoos, badges; `masks` gives each one item for those characters (0: none).
  void Addons(int32_t gloves, int32_t misc, int32_t tattoos, int32_t badges) {
    catalogue_test::Rows rows;
    rows.Type(1, "any");
    const char* tags[] = {"gloves", "misc", "tattoos", "badges"};
    const int32_t masks[] = {gloves, misc, tattoos, badges};
    for (int32_t i = 0; i < 4; ++i) {
      // Group ids run from 1 and item ids from 10, so tattoos is group 3 with item 12.
      rows.Group(i + 1, tags[i], "addon");
      if (masks[i] != 0) rows.Item(10 + i, std::string("item_") + tags[i], 1, i + 1, CustomizationItemRarity::common, masks[i]);
    }
    rows.HandTo(*catalogue_);
  }

  // Lists the groups in button order and skips hidden buttons, which stay in the page's list for
  // reuse by a larger category.
  std::vector<G> ShownGroups() const {
    std::vector<G> out;
    for (const auto& ref : page_->instantiatedEquipmentSlots) {
      if (ref && ref->gameObject()->activeSelf()) out.push_back(ref->group);
    }
    return out;
  }

  CharacterCustomizationManager* catalogue_ = nullptr;
  UICustomizePage* page_ = nullptr;
};

TEST_F(CustomizeColumnTest, EveryAddonLockedForTheStrikerEndsTheRebuildOnTheRememberedGroupWithAnEmptyList) {
  // Mask 10 is 2 + 8, the two goalkeepers, and shares no bit with the man striker's 1, so every
  // group locks. The selection then has no unlocked group to pass to, and the rebuild must still
  // end, here on tattoos.
  Addons(10, 10, 10, 10);  // goalkeepers only
  CharacterCustomizationUIManager::SetLastSelectedUIGroup(C::addon, G::tattoos);
  page_->selectedEquipmentCategory = C::addon;
  page_->FillEquipmentSlotTabs();
  EXPECT_EQ(ShownGroups(), (std::vector<G>{G::gloves, G::misc, G::tattoos, G::badges}));
  for (const auto& ref : page_->instantiatedEquipmentSlots) EXPECT_TRUE(ref->locked) << static_cast<int>(ref->group);
  EXPECT_EQ(page_->selectedEquipmentSlot, G::tattoos);
  EXPECT_TRUE(page_->scrollerEntries.empty());
}

// A locked group hands the selection to the button above, and the first button hands it to the
// last. With misc remembered and misc, gloves and badges locked, it goes from misc to gloves,
// round to badges, and stops at tattoos.
TEST_F(CustomizeColumnTest, ALockedRememberedGroupPassesTheSelectionUpwardsAndTheFirstToTheLast) {
  struct Case {
    G remembered;
    int32_t gloves, misc, tattoos, badges;
    G selected;
  };
  const Case cases[] = {
      {G::gloves, 10, 15, 15, 15, G::badges},  // the first button passes to the last
      {G::tattoos, 15, 15, 10, 15, G::misc},   // the button above
      {G::misc, 15, 10, 15, 15, G::gloves},
      {G::misc, 10, 10, 15, 10, G::tattoos},   // round past the first and the last
      {G::badges, 15, 15, 15, 15, G::badges},  // unlocked stays
  };
  for (const Case& c : cases) {
    // Each case needs a fresh page and fresh preferences, so the fixture is rebuilt by hand inside
    // the loop. The framework's own TearDown then closes the last one.
    TearDown();
    SetUp();
    Addons(c.gloves, c.misc, c.tattoos, c.badges);
    // Must come before the column is filled, as filling reads the remembered group.
    CharacterCustomizationUIManager::SetLastSelectedUIGroup(C::addon, c.remembered);
    page_->selectedEquipmentCategory = C::addon;
    page_->FillEquipmentSlotTabs();
    EXPECT_EQ(page_->selectedEquipmentSlot, c.selected) << static_cast<int>(c.remembered);
    // The group reached is also saved, replacing the locked one that was remembered.
    EXPECT_EQ(CharacterCustomizationUIManager::GetLastSelectedUIGroup(C::addon), c.selected);
  }
}

TEST_F(CustomizeColumnTest, ButtonsAreMadeOnceNinetyApartAndTheSpareOnesHideForASmallerCategory) {
  Addons(15, 15, 15, 15);
  page_->selectedEquipmentCategory = C::addon;
  page_->FillEquipmentSlotTabs();
  ASSERT_EQ(page_->instantiatedEquipmentSlots.size(), 4u);
  const float first = page_->instantiatedEquipmentSlots[0]->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
  const float third = page_->instantiatedEquipmentSlots[2]->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
  // Two steps of 90 separate the first and third buttons, and y falls down the column, so the
  // difference is positive.
  EXPECT_FLOAT_EQ(first - third, 180.0f);
  page_->selectedEquipmentCategory = C::style;
  page_->FillEquipmentSlotTabs();
  // Style needs three buttons, so the fourth is kept but hidden.
  EXPECT_EQ(page_->instantiatedEquipmentSlots.size(), 4u);
  EXPECT_EQ(ShownGroups(), (std::vector<G>{G::skins, G::hairs, G::beards}));
}

TEST_F(CustomizeColumnTest, TheGroupKeysNameTheCategory) {
  CharacterCustomizationUIManager::SetLastSelectedUIGroup(C::outfit, G::shoes);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt("outfitLastSelectedUIGroup", -1), static_cast<int32_t>(G::shoes));
  // Saving the outfit group leaves the other categories without a stored value, and each answers
  // with its own first group.
  EXPECT_EQ(CharacterCustomizationUIManager::GetLastSelectedUIGroup(C::addon), G::gloves);
  EXPECT_EQ(CharacterCustomizationUIManager::GetLastSelectedUIGroup(C::style), G::skins);
}

// Item 10 has mask 2, the man goalkeeper alone, and item 11 has mask 15, all four characters. A
// badge needs both a fitting new item and a tab not yet seen.
TEST_F(CustomizeColumnTest, ANewItemForTheManGoalkeeperOnlyBadgesTheGoalkeeperTabUntilItIsSeen) {
  catalogue_test::Rows rows;
  rows.Type(1, "any");
  rows.Group(1, "gloves", "addon");
  rows.Item(10, "gloves_new", 1, 1, CustomizationItemRarity::common, 2);  // the man goalkeeper only
  rows.Item(11, "gloves_all", 1, 1, CustomizationItemRarity::common, 15);
  rows.HandTo(*catalogue_);
  auto* prefs = CreateWith<UserPlayerPrefsHandler>("prefs");
  prefs->AddNewItem(10);
  prefs->AddNewItem(11);
  engine::GameObject* go = page_->gameObject();
  page_->newItemGoalkeeper = CreateObject("GoalkeeperBadge", go);
  page_->newItemStriker = CreateObject("StrikerBadge", go);
  // These flags are static and keep their values between tests, so both are set before the first
  // update.
  UICustomizePage::slotGoalkeeperSeen = false;
  UICustomizePage::slotStrikerSeen = true;
  page_->UpdateNewIndicatorsOnSlots();
  EXPECT_TRUE(page_->newItemGoalkeeper->activeSelf());
  EXPECT_FALSE(page_->newItemStriker->activeSelf());
  // The woman's tabs count her flags only.
  page_->selectedCharacter = CharacterFilterFlag::WomanStriker;
  page_->UpdateNewIndicatorsOnSlots();
  // Item 11 fits the woman goalkeeper too, yet her badge stays off: an item that everyone can wear
  // does not light it on its own.
  EXPECT_FALSE(page_->newItemGoalkeeper->activeSelf());
  // An animated switch marks both tabs seen.
  page_->selectedCharacter = CharacterFilterFlag::ManStriker;
  UICustomizePage::slotGoalkeeperSeen = UICustomizePage::slotStrikerSeen = true;
  page_->UpdateNewIndicatorsOnSlots();
  EXPECT_FALSE(page_->newItemGoalkeeper->activeSelf());
  EXPECT_FALSE(page_->newItemStriker->activeSelf());
}

// These controls are built directly on plain objects and need no user or preference store.
class CustomizeButtonsTest : public EngineFixture {
 protected:
  engine::ui::Image* Background(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = CreateObject(name, parent);
    return go->AddComponent<engine::ui::Image>();
  }
};

TEST_F(CustomizeButtonsTest, ASelectedLockedGroupButtonShowsOnlyTheLockedLookAndIgnoresSelection) {
  engine::GameObject* go = CreateObject("Slot");
  auto* slot = go->AddComponent<UIEquipmentSlot>();
  slot->icon = Background(go, "icon");
  slot->bgDown = Background(go, "bg_dn");
  slot->bgUp = Background(go, "bg_up");
  slot->bgSel = Background(go, "bg_sel");
  slot->bgLocked = Background(go, "bg_locked");
  slot->iconLockedColor = engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
  auto shown = [](const engine::Ref<engine::ui::Image>& image) { return image->gameObject()->activeSelf(); };

  // The button is set up as selected and locked at once, and the locked look must win over the
  // selected one.
  slot->Setup(G::gloves, true, true, 0);
  EXPECT_TRUE(shown(slot->bgLocked));
  EXPECT_FALSE(shown(slot->bgSel));
  EXPECT_FALSE(shown(slot->bgDown));
  EXPECT_FALSE(shown(slot->bgUp));
  EXPECT_EQ(slot->icon->color(), slot->iconLockedColor);
  // A locked button ignores this call, so it still counts as selected. That is why unlocking it
  // below brings up the selected background at once.
  slot->SetSelected(false);
  EXPECT_TRUE(slot->selected) << "a locked button keeps its state";
  slot->Signal_OnOver();
  EXPECT_FALSE(slot->isOver);

  slot->SetLocked(false);
  EXPECT_TRUE(shown(slot->bgSel));
  EXPECT_EQ(slot->icon->color(), slot->iconColor);
  slot->SetSelected(false);
  // Hovering shows only now that the button is neither locked nor selected; the same signal was
  // ignored while it was locked.
  slot->Signal_OnOver();
  EXPECT_TRUE(shown(slot->bgUp));
  EXPECT_FALSE(shown(slot->bgDown));
}

TEST_F(CustomizeButtonsTest, TheSectionBarSelectsByNameEnablesADisabledTabAndSelectsNoneForAnUnknownName) {
  engine::GameObject* bar = CreateObject("Bar");
  auto* handler = bar->AddComponent<SectionBarHandler>();
  for (const char* name : {"Equips", "Balls", "Stats"}) {
    engine::GameObject* tab = CreateObject(name, bar);
    auto* item = tab->AddComponent<SectionBarItem>();
    item->btListener = tab->AddComponent<engine::ui::Button>();
  }
  engine::GameObject* hidden = CreateObject("Hidden", bar);
  hidden->AddComponent<SectionBarItem>();
  // Hidden before Initialize runs, so the bar does not take it in: the count stays at 3 and a
  // lookup by its name finds nothing.
  hidden->SetActive(false);
  handler->Initialize();
  ASSERT_EQ(handler->itemsCount(), 3);
  // Indexes follow the order in which the tabs were created, starting at 0, so Stats is 2 and
  // index 3 is past the end.
  EXPECT_EQ(handler->GetSectionItemByName("Stats")->sectionIndex, 2);
  EXPECT_EQ(handler->GetSectionItemByIndex(3), nullptr);
  EXPECT_EQ(handler->GetSectionItemByName("Hidden"), nullptr);

  handler->SetSelectedByName("Equips");
  handler->SetEnabledByName("Balls", false);
  SectionBarItem* balls = handler->GetSectionItemByName("Balls");
  EXPECT_EQ(balls->currentState, SectionBarItem::SectionBarItemState::Disabled);
  EXPECT_FALSE(balls->btListener->interactable());

  // Selecting a disabled tab enables it again, button included, and returns the earlier selection
  // to its normal state.
  handler->SetSelectedByName("Balls");
  EXPECT_EQ(handler->currentSelectedItem(), balls);
  EXPECT_EQ(balls->currentState, SectionBarItem::SectionBarItemState::Selected);
  EXPECT_TRUE(balls->btListener->interactable());
  EXPECT_EQ(handler->GetSectionItemByName("Equips")->currentState, SectionBarItem::SectionBarItemState::Normal);

  // An unknown name clears the selection instead of leaving the old tab selected.
  handler->SetSelectedByName("Shop");
  EXPECT_EQ(handler->currentSelectedItem(), nullptr);
  EXPECT_EQ(balls->currentState, SectionBarItem::SectionBarItemState::Normal);
}

TEST_F(CustomizeButtonsTest, TheGenderTextSlidesInStaysAndSlidesOutOrHidesAtOnce) {
  engine::GameObject* go = CreateObject("GenderText");
  go->AddComponent<engine::ui::RectTransform>();
  auto* group = go->AddComponent<engine::ui::CanvasGroup>();
  engine::GameObject* moved = CreateObject("Moved", go);
  auto* rect = moved->AddComponent<engine::ui::RectTransform>();
  rect->SetSizeDelta(engine::Vector2{200.0f, 40.0f});
  rect->SetAnchoredPosition(engine::Vector2{50.0f, 7.0f});
  // The object stays inactive while the component is added and its fields are filled, so that it
  // starts up with them in place once activated.
  go->SetActive(false);
  auto* text = go->AddComponent<GenderTextWrapper>();
  text->canvasGroup = group;
  text->movedItem = rect;
  text->animTime = 0.5f;
  text->showTime = 1.0f;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(text->stayPositionX, 50.0f);
  // The text waits at -50, which is 100 left of its resting place and half of its 200 width.
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -50.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

  text->Show();
  // 15 frames make 0.25 s of the 0.5 s slide, so alpha is 0.5 and x is halfway between -50 and 50.
  // One frame moves alpha by about 0.033 and x by about 3.3, so the tolerances allow for a single
  // frame of drift.
  StepFrames(15, 1.0 / 60.0);  // a quarter of a second: half in
  EXPECT_NEAR(group->alpha(), 0.5f, 0.04f);
  EXPECT_NEAR(rect->anchoredPosition().x, 0.0f, 4.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 7.0f);
  text->Hide(false);  // reverses from where it is
  // Six frames are 0.1 s, a fifth of the slide, which takes alpha from 0.5 down to 0.3 rather than
  // restarting from 1.
  StepFrames(6, 1.0 / 60.0);
  EXPECT_NEAR(group->alpha(), 0.3f, 0.04f);
  text->Show();
  // Going from alpha 0.3 to 1 takes about 0.35 s, so 0.6 s completes the slide with some of the
  // show time already used.
  StepSeconds(0.6, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f);
  // Even with that used part added, the text has stood for less than its 1 s show time, so it must
  // still be fully visible.
  StepSeconds(0.5, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "stays for its show time";
  // No frame is stepped after this call: the immediate form must put alpha and position back by
  // itself.
  text->Hide(true);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -50.0f);
}

}  // namespace customize_controls_test
