// The chat tab as the packaged template builds it: the list with its
// divider, grouping and following, the input bar above the keyboard or the
// sticker section, the avatar's retries and the small club widgets.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/chat/BaseData.h"
#include "clubs/chat/ClubChatListAdapter.h"
#include "clubs/chat/ClubChatScroller.h"
#include "clubs/chat/ClubChatStickerListAdapter.h"
#include "clubs/chat/PrizeInfoLine.h"
#include "clubs/chat/UIClubChatStickerItem.h"
#include "clubs/chat/UIClubChatStickerRow.h"
#include "clubs/chat/UIClubChatStickerSectionDynamic.h"
#include "config/ConfigurationArchive.h"
#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/AssetBundle.h"
#include "engine/Screen.h"
#include "clubs/chat/UIAvatar.h"
#include "clubs/chat/UIChatItem.h"
#include "clubs/chat/UIChatItemContentHandler.h"
#include "clubs/chat/UIChatItemSticker.h"
#include "clubs/chat/UIClubChatTab.h"
#include "clubs/chat/UIUserOnlineCircle.h"
#include "clubs/chat/WSChatConnection.h"
#include "customization/stickers/StickersManager.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/animation/Animation.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/persistence/PreferenceStoreFixture.h"
#include "core/TimeManager.h"
#include "platform/Regex.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"

namespace club_chat_views_test {

using Item = std::shared_ptr<IListItemData>;

// The mine flag picks the concrete type, and the scroller goes by that type when it decides
// whether a new item is followed to the bottom.
std::shared_ptr<ChatData> Text(int32_t id, const std::string& sender, const std::string& text, bool mine = false) {
  if (mine) return std::make_shared<ChatDataSentStandard>(text, id, sender, false, 0u);
  return std::make_shared<ChatDataReceivedStandard>(text, id, sender, false, 0u);
}

// The player's club with the members it names.
class KnownClub : public CorvellClubManager {
 public:
  // Builds a fresh club on each call, so members from an earlier call do not remain.
  void Members(const std::vector<std::pair<std::string, std::string>>& members) {
    userClub = std::make_shared<RYClubs::ClubInfo>();
    // The name carries a tag so that a test can check it is shown as typed.
    userClub->Name = "Lions <b>FC</b>";
    for (const auto& [id, name] : members) {
      RYClubs::MemberDatas member;
      member.memberId = id;
      member.displayName = name;
      userClub->MembersList.push_back(member);
    }
  }
};

// Shared setup for the tab tests: a user with loaded preferences, a chat manager and the packaged
// tab on a canvas. No club and no sticker manager are created here, so tests that need them add
// their own.
class ChatTabTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    RYPlayerPref::PlayerPrefWrapper::InitializeUser("u-me");
    // The user's data becomes ready asynchronously, and OnShow saves the last seen id into it, so
    // the setup waits.
    ASSERT_TRUE(Pump([] { return RYPlayerPref::PlayerPrefWrapper::AreCurrentUserDataReady(); }));
    // The tap gate takes one input per game-clock value.
    CreateWith<TimeManager>("TimeManager");
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    CreateObject("PlayerData")->AddComponent<PlayerData>();
    PlayerData::Instance()->userData.id = "u-me";
    // Made before the tab, so that the scroller finds a manager to subscribe to.
    chat = CorvellClubChatManager::GetOrCreate(true);
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("UIClubChatTab"), canvas_.go);
    // Turns the logged messages into failures first, so a template that does not load shows its
    // reason before the assertion stops the setup.
    if (made == nullptr)
      for (const auto& e : log().entries()) ADD_FAILURE() << e.message;
    ASSERT_NE(made, nullptr);
    tab = made->GetComponent<UIClubChatTab>();
    ASSERT_NE(tab, nullptr);
    // Set by hand because no page hosts the tab here; the keyboard test computes with the sizes of
    // both rects.
    tab->pageRect = canvas_.rect;
    tab->root = engine::ui::RectTransform::Of(made);
    list = made->GetComponentInChildren<ClubChatListAdapter>(true);
    scroller = made->GetComponentInChildren<ClubChatScroller>(true);
  }

  // The manager's list as the room left it, then the tab shown (its list fills at the frame's end).
  void Show(std::vector<Item> items, int32_t unread) {
    // Items go straight into the manager's vector instead of through AddMessage, so the tab meets
    // them as existing content. They are added after whatever is there, so a test that wants a
    // fresh list clears it first.
    for (const Item& item : items) chat->GetMessages().push_back(item);
    chat->unreadChatMessages = unread;
    tab->OnShow();
    StepFrames(3);
  }

  // The index counts rows in the adapter's data, dividers included.
  const ChatData* Record(int32_t index) const { return dynamic_cast<const ChatData*>((*list->Data)[index].get()); }
  UIChatItemContentHandler* ViewOf(int32_t itemIndex) const {
    // Gives null for a row that is scrolled out of view, so tests assert the result before using
    // it.
    const auto* holder = dynamic_cast<const GenericItemViewsHolder*>(list->GetItemViewsHolderIfVisible(itemIndex));
    return holder != nullptr && holder->baseItem ? holder->baseItem->GetComponent<UIChatItemContentHandler>() : nullptr;
  }
  std::vector<Item> History(int32_t n) const {
    std::vector<Item> out;
    // Senders alternate, so neighbouring lines never share one, and ids run from 1, so the last id
    // equals the number of items.
    for (int32_t id = 1; id <= n; ++id) out.push_back(Text(id, id % 2 ? "u-ana" : "u-bo", "line " + std::to_string(id)));
    return out;
  }
  static bool IsDivider(const Item& item) { return item->CachedType() == typeid(ChatDataDivider); }

  engine::ui::testsupport::TestCanvas canvas_;
  CorvellClubChatManager* chat = nullptr;
  UIClubChatTab* tab = nullptr;
  ClubChatListAdapter* list = nullptr;
  ClubChatScroller* scroller = nullptr;
};

// Follows the divider through its boundaries: 40 items less 3 unread gives index 37, and 60 less
// 49 gives 11. There is none at 50 unread, which is past the limit of 49, at 0 unread, or when 5
// unread are claimed for 3 items.
TEST_F(ChatTabTest, TheDividerSitsAboveTheFirstUnreadWhileTheTabShows) {
  struct Case {
    int32_t items, unread;
    int32_t dividerAt;  // -1: none
  };
  for (const Case c : {Case{40, 3, 37}, Case{60, 49, 11}, Case{60, 50, -1}, Case{10, 0, -1}, Case{3, 5, -1}}) {
    SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.unread) + " unread");
    // The cases share one fixture and Show appends, so the previous case's items have to go first.
    chat->GetMessages().clear();
    Show(History(c.items), c.unread);
    const auto& items = chat->GetMessages();
    ASSERT_EQ(static_cast<int32_t>(items.size()), c.items + (c.dividerAt >= 0 ? 1 : 0));
    EXPECT_EQ(chat->unreadChatMessages, 0);
    // The saved id is the newest item's, which equals the item count because History numbers from
    // 1.
    EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(CorvellClubChatManager::LAST_SEEN_KEY, 0), c.items);
    if (c.dividerAt >= 0) {
      EXPECT_TRUE(IsDivider(items[static_cast<size_t>(c.dividerAt)]));
      // The divider starts the viewport, unless the list stops at its end first.
      const std::vector<int32_t> shown = list->visibleItemIndices();
      EXPECT_TRUE(std::find(shown.begin(), shown.end(), c.dividerAt) != shown.end());
      if (list->scrollPosition() < list->maxScrollPosition()) { EXPECT_EQ(shown.front(), c.dividerAt); }
    } else {
      EXPECT_TRUE(list->IsLastItemVisible()) << "the newest item shows";
    }
    tab->OnHide();
    // items is a reference to the manager's list, so it shows what OnHide did to it.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), IsDivider), 0) << "hiding takes the divider out";
  }
}

// Grouping depends on the row directly above. Row 1 follows a text by the same sender and loses
// header and avatar; row 3 has the same sender too but follows a sticker, and row 4 changes
// sender, so both keep the header.
TEST_F(ChatTabTest, AMembersTextsShareOneHeaderUntilSomethingElseComesBetween) {
  Show({Text(1, "u-ana", "hi"), Text(2, "u-ana", "there"), std::make_shared<ChatStickerData>(25001, "u-ana", 3, false, false),
        Text(4, "u-ana", "again"), Text(5, "u-bo", "yo")},
       0);
  ASSERT_NE(ViewOf(1), nullptr);
  EXPECT_FALSE(ViewOf(1)->headerHolder->activeSelf()) << "the second of a row has no header";
  EXPECT_EQ(ViewOf(1)->layoutGroup->padding().top, UIChatItemContentHandler::SMALL_MARGIN);
  EXPECT_FALSE(ViewOf(1)->avatar->gameObject()->activeSelf());
  EXPECT_TRUE(ViewOf(0)->headerHolder->activeSelf());
  EXPECT_TRUE(ViewOf(3)->headerHolder->activeSelf()) << "a sticker above breaks the row";
  EXPECT_TRUE(ViewOf(4)->headerHolder->activeSelf()) << "another sender";
  EXPECT_EQ(ViewOf(0)->layoutGroup->padding().top, UIChatItemContentHandler::LARGE_MARGIN);

  // A divider put between two texts of one sender gives the second its header back.
  tab->OnHide();
  // Leaves the two texts by u-ana. With one unread the divider goes to index 2 - 1 = 1 and pushes
  // the second text to index 2, which is the record checked below.
  chat->GetMessages().resize(2);
  Show({}, 1);
  ASSERT_TRUE(IsDivider(chat->GetMessages()[1]));
  EXPECT_FALSE(Record(2)->isSameSender);
}

// Typed markup must not act as rich text. The shown string has to differ from the raw one and must
// not contain the opening tag anywhere.
TEST_F(ChatTabTest, NamesAndTextsFromMembersAreShownAsTypedNotAsTags) {
  Show({Text(1, "u-ana", "<color=red>big</color>")}, 0);
  ASSERT_NE(ViewOf(0), nullptr);
  const std::string shown = ViewOf(0)->description->text();
  EXPECT_NE(shown, "<color=red>big</color>");
  EXPECT_EQ(shown.find("<color=red>"), std::string::npos);
  // No club is created in this test, so the sender cannot be looked up and the label falls back to
  // a text key.
  EXPECT_EQ(ViewOf(0)->name->text(), "clubs_unknown_user") << "a sender the club does not know";
}

// Scrolls away from the bottom and then adds one item of each kind. Another member's text must
// leave the scroll alone, while a sticker and the player's own text must each bring the list down.
TEST_F(ChatTabTest, ANewItemFollowsToTheBottomOnlyWhenThePlayerWasThereOrItIsTheirsOrASticker) {
  Show(History(40), 0);
  ASSERT_TRUE(list->IsLastItemVisible());
  list->ScrollTo(0);
  // Lets the scroll settle before its position is taken as the reference.
  StepFrames(2);
  const float top = list->scrollPosition();

  chat->AddMessage(Text(41, "u-ana", "while you read"));
  // ScrollToBottom is scheduled rather than immediate, so a few frames have to pass before
  // checking whether it happened.
  StepFrames(3);
  EXPECT_EQ(list->scrollPosition(), top) << "another's text out of view keeps the scroll";

  // Sent by another member, so it is the sticker type and not the sender that makes the list
  // follow.
  chat->AddMessage(std::make_shared<ChatStickerData>(25001, "u-bo", 42, true, false));
  StepFrames(3);
  EXPECT_TRUE(list->IsLastItemVisible()) << "a sticker always follows";

  // Goes back to the top, since the sticker left the list at the bottom, where any new item would
  // be followed.
  list->ScrollTo(0);
  StepFrames(2);
  chat->TrySendMessage("mine");
  StepFrames(3);
  EXPECT_TRUE(list->IsLastItemVisible()) << "the player's own text follows";
}

// The room comes back while the tab shows: its history replaces the list, once.
TEST_F(ChatTabTest, AHistoryArrivingWhileTheTabShowsReplacesTheListRatherThanAddingToIt) {
  Show(History(5), 0);
  ASSERT_EQ(list->Data->Count(), 5);
  std::vector<std::shared_ptr<BaseData>> again;
  // Ids 1 to 5 are already on screen; adding instead of replacing would leave 11 rows, not 6.
  for (int32_t id = 1; id <= 6; ++id) again.push_back(Text(id, "u-ana", "line " + std::to_string(id)));
  chat->OnChatHistoryReceived(again);
  StepFrames(3);
  ASSERT_EQ(list->Data->Count(), 6);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(Record(i)->MessageId, i + 1);
  EXPECT_TRUE(list->IsLastItemVisible());

  // Hidden, the next show takes the list as it is then.
  tab->OnHide();
  chat->OnChatHistoryReceived(again);
  // Nothing is added by this call, so the six rows can only come from OnShow reading the manager's
  // list.
  Show({}, 0);
  EXPECT_EQ(list->Data->Count(), 6);
}

// A row's height comes from its wrapped text. The cleared HasPendingSizeChanges flag shows that
// the measurement was taken and is not still due.
TEST_F(ChatTabTest, RowsAreMeasuredByTheirTextOnceAndAgainAfterTheViewResizes) {
  std::string longText;
  // Forty repeats make 200 characters, enough to need more lines than the two-letter text.
  for (int32_t i = 0; i < 40; ++i) longText += "word ";
  Show({Text(1, "u-ana", "hi"), Text(2, "u-bo", longText)}, 0);
  const float shortRow = list->GetItemSize(0);
  const float longRow = list->GetItemSize(1);
  EXPECT_GT(longRow, shortRow) << "a long text wraps to more lines";
  EXPECT_FALSE(chat->GetMessages()[1]->HasPendingSizeChanges);

  // A narrower view wraps the long text further: measured again at its next binding.
  engine::ui::RectTransform* area = tab->chatScrollerRT.get();
  area->SetSizeDelta(engine::Vector2{area->sizeDelta().x - 500.0f, area->sizeDelta().y});
  StepFrames(3);
  EXPECT_GT(list->GetItemSize(1), longRow);
  EXPECT_FALSE(chat->GetMessages()[1]->HasPendingSizeChanges);
}

// Covers both places that decide on the notice: OnShow turns it on for an empty list, and
// OnNewMessage turns it off. It is deactivated, not destroyed, so the driver's lookup stands for
// whether it is showing.
TEST_F(ChatTabTest, AnEmptyChatShowsItsNoticeUntilTheFirstItem) {
  Show({}, 0);
  PageDriver driver(harness());
  EXPECT_NE(driver.Find("NoMessages"), nullptr);
  chat->AddMessage(Text(1, "u-ana", "first"));
  StepFrames(2);
  EXPECT_EQ(driver.Find("NoMessages"), nullptr);
}

// Blankness is only a test for sending, not a trim. Three spaces are refused and stay in the
// field, while the spaces around hello are sent unchanged and the field is then emptied.
TEST_F(ChatTabTest, BlankTextStaysAndAnythingElseGoesExactlyAsTyped) {
  Show({}, 0);
  engine::ui::InputField* field = tab->messageText.get();
  ASSERT_NE(field, nullptr);
  field->SetText("   ");
  tab->Signal_SendMessage();
  EXPECT_TRUE(chat->GetMessages().empty());
  EXPECT_EQ(field->text(), "   ");

  field->SetText("  hello  ");
  tab->Signal_SendMessage();
  ASSERT_EQ(chat->GetMessages().size(), 1u);
  EXPECT_EQ(dynamic_cast<const ChatData&>(*chat->GetMessages()[0]).MessageContent, "  hello  ");
  EXPECT_EQ(field->text(), "");
}

// The expression is applied to the new character alone: it is anchored to a single character, yet
// d is accepted while the field already holds abc. A refused character comes back as zero.
TEST_F(ChatTabTest, TheCharacterFilterDropsWhatTheExpressionRefuses) {
  Show({}, 0);
  EXPECT_EQ(tab->OnValidateInput("", 0, U'#'), U'#') << "no expression accepts everything";
  tab->validationRegex = std::make_shared<platform::Regex>("^[a-z ]$");
  EXPECT_EQ(tab->OnValidateInput("abc", 3, U'd'), U'd');
  EXPECT_EQ(tab->OnValidateInput("abc", 3, U'#'), U'\0');
}

// Keyboard heights arrive in pixels, the layout works in canvas units, and the bar's place is an
// anchor, a fraction of the page height. The test checks both conversions and that height 0 brings
// back the resting layout.
TEST_F(ChatTabTest, TheKeyboardAndTheStickerSectionLiftTheInputBarInCanvasUnits) {
  canvas_.canvas->SetScaleFactor(2.0f);
  Show(History(5), 0);
  engine::ui::RectTransform* bar = tab->inputFieldRT.get();
  engine::ui::RectTransform* chatList = tab->chatScrollerRT.get();
  // Taken before any height is reported; closing the keyboard or the section must return to
  // exactly these values.
  const engine::Vector2 restAnchor = bar->anchorMin();
  const engine::Vector2 baseSize = tab->baseChatScrollerSize;
  const float P = canvas_.rect->size().y;
  const float R = tab->root->size().y;

  tab->OnKeyboardHeightChanged(600);
  // The space between the page and the tab's root, P - R, already lifts the bar and is taken off.
  // If P and R were both 960, the anchor would be 300 / 960 = 0.3125.
  EXPECT_FLOAT_EQ(bar->anchorMin().y, (300.0f - (P - R)) / P) << "600 pixels at scale 2 make room for 300 units";
  // The smaller value wins, so a list that is already shorter than the keyboard requires does not
  // grow.
  EXPECT_FLOAT_EQ(chatList->sizeDelta().y, std::min(baseSize.y, -300.0f));
  tab->OnKeyboardHeightChanged(0);
  EXPECT_EQ(bar->anchorMin(), restAnchor);
  EXPECT_EQ(chatList->sizeDelta(), baseSize);

  // The section rises from where the keyboard had the bar to 370 units (740 pixels) in 0.33 s.
  tab->OnKeyboardHeightChanged(600);
  tab->OpenStickerSection();
  // Opening starts from the keyboard's height, so there is no jump in the first frame.
  EXPECT_EQ(tab->keyboardHeight, 600);
  // 0.2 s falls inside the rise and 0.4 s after its end. The first check asks only for a value in
  // between and so does not depend on the curve.
  StepSeconds(0.2);
  EXPECT_GT(tab->keyboardHeight, 600);
  EXPECT_LT(tab->keyboardHeight, 740);
  StepSeconds(0.2);
  EXPECT_EQ(tab->keyboardHeight, 740);
  tab->OnKeyboardHeightChanged(100);
  EXPECT_EQ(tab->keyboardHeight, 740) << "keyboard reports wait while the section is open";

  tab->CloseStickerSection(false);
  // Longer than the closing movement, which ends at 0 and not at the 600 or the 100 reported
  // earlier.
  StepSeconds(0.4);
  EXPECT_EQ(tab->keyboardHeight, 0);
  EXPECT_EQ(bar->anchorMin(), restAnchor);
  tab->OnKeyboardHeightChanged(100);
  EXPECT_EQ(tab->keyboardHeight, 100) << "after it closes the next report applies";
}

// One button toggles two states: the first tap opens the section and the second closes it and
// focuses the text field.
TEST_F(ChatTabTest, TheStickerButtonOpensTheSectionThenHandsOverToTheKeyboard) {
  CreateWith<StickersManager>("StickersManager")->stickersEnabled = true;
  Show({}, 0);
  // The tap gate takes one input per clock value, so a frame has to pass before each tap or the
  // tap would be dropped.
  StepFrames(1);
  tab->Signal_OnOpenStickerSection();
  EXPECT_TRUE(tab->isStickerSectionOpen);
  EXPECT_TRUE(tab->stickerSectionCloseAreaGO->activeSelf());
  StepFrames(1);
  tab->Signal_OnOpenStickerSection();
  EXPECT_FALSE(tab->isStickerSectionOpen);
  EXPECT_FALSE(tab->stickerSectionCloseAreaGO->activeSelf());
  EXPECT_TRUE(tab->messageText->isFocused()) << "the keyboard takes the section's place";

  // Leaving with the section open closes it; the list's divider goes too.
  StepFrames(1);
  tab->Signal_OnOpenStickerSection();
  // Hiding the tab is a second way to close the section, and here no button is tapped for it.
  tab->OnHide();
  EXPECT_FALSE(tab->isStickerSectionOpen);
  EXPECT_FALSE(tab->gameObject()->activeSelf());
}

// A news line carries two text keys, one with placeholders and one generic. The generic one is
// used when any named member is missing from the club, as u-nobody is here.
TEST_F(ChatTabTest, NewsLinesNameTheMembersInOrderOrFallBackToTheGenericText) {
  // Created before Show, so the members can be looked up when the rows are bound.
  auto* clubs = CreateWith<KnownClub>("Clubs");
  clubs->Members({{"u-ana", "Ana_1"}, {"u-bo", "Bo<i>"}});
  auto kick = [](const std::string& kicked, const std::string& kicker) {
    // The names go in placeholder order: the kicked member first, then the one who did it.
    return std::make_shared<ChatNewsData>(1, false, 0u, "clubs_chat_kicked_message", "club_chat_user_kicked_generic_message",
                                          std::vector<std::string>{kicked, kicker});
  };
  Show({kick("u-ana", "u-bo"), kick("u-ana", "u-nobody")}, 0);
  auto newsText = [this](int32_t index) {
    const auto* holder = dynamic_cast<const GenericItemViewsHolder*>(list->GetItemViewsHolderIfVisible(index));
    const auto* news = holder != nullptr ? dynamic_cast<const UIChatItemNews*>(holder->baseItem.get()) : nullptr;
    // A readable marker makes a missing row fail in the comparison instead of crashing on a null
    // view.
    return news != nullptr ? news->message->text() : std::string("(no view)");
  };
  // No language file here: a key stands for its text.
  EXPECT_EQ(newsText(0), "clubs_chat_kicked_message") << "both members known: the line with their names";
  EXPECT_EQ(newsText(1), "club_chat_user_kicked_generic_message") << "a member the club does not know";
  EXPECT_EQ(tab->clubNameText->text().find("<b>"), std::string::npos) << "the club's name is shown as typed";
}

// Calls FillNames directly, without a tab. A placeholder is replaced wherever it occurs, so $1
// used twice gives the name twice, each time with its own colour tags.
TEST(ChatNewsTextTest, EachPlaceholderTakesItsMemberInTheHighlightColour) {
  const std::string y = "<color=#FADC07FF>";
  EXPECT_EQ(UIChatItemNews::FillNames("$1 was kicked by $2", {"Ana", "Bo"}), y + "Ana</color> was kicked by " + y + "Bo</color>");
  EXPECT_EQ(UIChatItemNews::FillNames("$1 and $1", {"Ana"}), y + "Ana</color> and " + y + "Ana</color>");
  const std::string tagged = UIChatItemNews::FillNames("$1 joined", {"<b>Cy</b>"});
  // Looks only for the name's own tag, since the colour tags around it are meant to be there.
  EXPECT_EQ(tagged.find("<b>"), std::string::npos) << tagged;
}

// The manager is created without a configuration, so its catalogue does not hold the id. The row
// must then settle on a visible image and log an error, because a loading mark would wait for
// something that never comes.
TEST_F(ChatTabTest, AStickerTheCatalogueDoesNotKnowShowsAPlaceholderNotTheLoadingMark) {
  CreateWith<StickersManager>("StickersManager");
  Show({std::make_shared<ChatStickerData>(99999, "u-ana", 1, false, false)}, 0);
  const auto* holder = dynamic_cast<const GenericItemViewsHolder*>(list->GetItemViewsHolderIfVisible(0));
  ASSERT_NE(holder, nullptr);
  const auto* view = dynamic_cast<const UIChatItemSticker*>(holder->baseItem.get());
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->loadingRect->activeSelf());
  EXPECT_TRUE(view->stickerImage->enabled());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "sticker 99999 is not in the catalogue"));
}

// Without a club manager the label shows the literal word null and the tab still opens.
TEST_F(ChatTabTest, WithNoClubTheNameReadsNull) {
  Show({}, 0);
  EXPECT_EQ(tab->clubNameText->text(), "null");
}

// ---------------------------------------------------------------- sticker section

// Two collections ("one" with twelve stickers, "two" with three), both bundles held.
class StickerSectionTest : public EngineFixture {
 protected:
  // Builds the catalogue and the two bundles as JSON text, parses the catalogue, hands over the
  // bundles and then creates the section.
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    CreateObject("PlayerData")->AddComponent<PlayerData>();
    chat = CorvellClubChatManager::GetOrCreate(true);
    stickers = CreateWith<StickersManager>("StickersManager");
    std::string list, ones, twos;
    for (int32_t id = 1; id <= 15; ++id) {
      // Ids 1 to 12 go to the first collection and 13 to 15 to the second. The catalogue entries
      // and the bundle contents are written in the same loop, so their ids agree.
      const std::string collection = id <= 12 ? "one" : "two";
      if (!list.empty()) list += ",";
      list += R"({"id": {"_value": )" + std::to_string(id) + R"(}, "collectionName": {"_value": ")" + collection +
              R"("}, "bundlePackage": {"_value": "stickers_)" + collection + R"("}, "minClientVersion": {"_value": 0}})";
      std::string& ids = id <= 12 ? ones : twos;
      ids += (ids.empty() ? "" : ",") + std::string(R"({"Id": )") + std::to_string(id) + R"(, "icon": "clubs/leagues"})";
    }
    const std::string collections =
        R"([{"collectionName": {"_value": "one"}, "collectionIconID": {"_value": 1}, "bundlePackage": {"_value": "stickers_one"}, "minClientVersion": {"_value": 0}},)"
        R"({"collectionName": {"_value": "two"}, "collectionIconID": {"_value": 13}, "bundlePackage": {"_value": "stickers_two"}, "minClientVersion": {"_value": 0}}])";
    ConfigurationArchive archive;
    ConfigValue value = QRT::JSON::Json::Deserialize(R"({"stickerList": [)" + list + R"(], "stickerCollections": )" + collections + "}");
    ASSERT_TRUE(value.IsObject());
    archive.latestConfiguration = *value.AsObject();
    stickers->ParseFrom(archive, 0);
    Hold("stickers_one", ones);
    Hold("stickers_two", twos);
    // Kept so that a test can unload a bundle and later hand over the same contents again.
    ones_ = ones;
    twos_ = twos;
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("UIClubChatStickerSectionDynamic"), canvas_.go);
    ASSERT_NE(made, nullptr);
    section = made->GetComponent<UIClubChatStickerSectionDynamic>();
    grid = made->GetComponentInChildren<ClubChatStickerListAdapter>(true);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(grid, nullptr);
  }
  // Calls the loaded callback directly, which makes a bundle available at once and without a
  // download.
  void Hold(const std::string& bundle, const std::string& ids) {
    std::vector<std::shared_ptr<engine::BundleAsset>> assets = {std::make_shared<engine::BundleAsset>(
        "stickers", bundle, R"({"type": "StickerScriptableBase", "fields": {"stickers": [)" + ids + "]}}")};
    stickers->OnRequestedBundleLoaded(bundle, std::make_shared<Quillon::RYAssetBundles::ContentBundleLoadedData>(std::move(assets)));
  }
  std::vector<size_t> RowSizes() const {
    std::vector<size_t> out;
    for (const auto& row : section->scrollerEntries) out.push_back(row->stickerIds.size());
    return out;
  }
  engine::ui::testsupport::TestCanvas canvas_;
  std::string ones_, twos_;
  CorvellClubChatManager* chat = nullptr;
  StickersManager* stickers = nullptr;
  UIClubChatStickerSectionDynamic* section = nullptr;
  ClubChatStickerListAdapter* grid = nullptr;
};

// The row width follows the physical width of the screen. At 360 dots per inch 1080 pixels are 3
// inches and get five a row, so twelve stickers make 5, 5 and 2; at 180 they are 6 inches and make
// 6 and 6.
TEST_F(StickerSectionTest, APhoneGetsFiveStickersARowAndATabletSix) {
  struct Case {
    float dpi;  // the screen is 1080 pixels wide
    std::vector<size_t> rows;
  };
  for (const Case& c : {Case{360.0f, {5, 5, 2}}, Case{180.0f, {6, 6}}}) {
    SCOPED_TRACE(c.dpi);
    engine::Screen::SetDpi(c.dpi);
    // Initialize does its work once, so the flag is reset for the second density to count.
    section->isInitialised = false;
    section->Initialize();
    EXPECT_TRUE(section->isInitialised);
    EXPECT_EQ(section->currentSelectedTabId, "one");
    EXPECT_EQ(RowSizes(), c.rows);
    // The first row is full in both cases, so its size is the row width the grid must have been
    // given.
    EXPECT_EQ(grid->numOfElementsInRow, static_cast<int32_t>(c.rows.front()));
    StepFrames(2);
    EXPECT_EQ(grid->GetItemsCount(), static_cast<int32_t>(c.rows.size()));
  }
}

TEST_F(StickerSectionTest, TheTabBarIsAsWideAsItsTabsAndMovesElasticOnlyPastTheScreen) {
  struct Case {
    int32_t screenWidth;
    engine::ui::ScrollRect::MovementType movement;
  };
  for (const Case c : {Case{1080, engine::ui::ScrollRect::MovementType::Clamped}, Case{300, engine::ui::ScrollRect::MovementType::Elastic}}) {
    SCOPED_TRACE(c.screenWidth);
    engine::Screen::SetSize(c.screenWidth, 1920);
    section->CreateStickerTabs();
    ASSERT_EQ(section->tabItems.size(), 2u);
    // Two tabs of 120, left padding 20 on both sides, one gap of 10, and the fade's 100.
    EXPECT_FLOAT_EQ(section->tabBtHolder->sizeDelta().x, 2 * 120.0f + 2 * 20.0f + 10.0f + 100.0f);
    EXPECT_EQ(section->tabScrollRect->movementType, c.movement);
  }

  // A tab icon still loading takes the whole bar away until its bundle is ready.
  stickers->OnBundleUnloaded("stickers_two");
  section->CreateStickerTabs();
  StepFrames(1);
  EXPECT_TRUE(section->tabItems.empty());
  // Only the bundle arrives; CreateStickerTabs is not called again, so the section has to rebuild
  // its bar by itself.
  Hold("stickers_two", twos_);
  EXPECT_EQ(section->tabItems.size(), 2u);
}

// The three stickers of the second collection make one short row, and going back must cut the
// first collection into the same rows as before.
TEST_F(StickerSectionTest, ChoosingAnotherTabShowsItsStickersAndBackAgain) {
  engine::Screen::SetDpi(360.0f);
  section->Initialize();
  section->Signal_OnTabSelected("two");
  EXPECT_EQ(RowSizes(), (std::vector<size_t>{3}));
  section->Signal_OnTabSelected("one");
  EXPECT_EQ(RowSizes(), (std::vector<size_t>{5, 5, 2}));
  EXPECT_EQ(section->currentSelectedTabId, "one");
}

// The first opening before the first collection's bundle has come: its tab, chosen
// once the bundle is there, fills the grid (the shipped catalogue has that one tab).
TEST_F(StickerSectionTest, TheFirstCollectionLoadingAtTheFirstOpeningShowsOnceItsTabIsChosen) {
  engine::Screen::SetDpi(360.0f);
  stickers->OnBundleUnloaded("stickers_one");
  section->Initialize();
  EXPECT_TRUE(RowSizes().empty()) << "nothing to show yet";
  section->Signal_OnTabSelected("one");
  // Choosing a tab whose bundle is missing must not count as showing it, or the same choice
  // further down would be ignored.
  EXPECT_TRUE(RowSizes().empty()) << "still loading: the grid keeps what it had";

  Hold("stickers_one", ones_);
  section->Signal_OnTabSelected("one");
  EXPECT_EQ(RowSizes(), (std::vector<size_t>{5, 5, 2}));
  StepFrames(2);
  EXPECT_EQ(grid->GetItemsCount(), 3);

  // Shown now: choosing it again changes nothing.
  section->scrollerEntries.front()->stickerIds.clear();
  section->Signal_OnTabSelected("one");
  EXPECT_TRUE(section->scrollerEntries.front()->stickerIds.empty());
}

// Checks the row's spacing first and then the button's timing: a pause of 0.5 s after sending,
// followed by a fade of 0.1 s.
TEST_F(StickerSectionTest, ARowSpreadsItsButtonsAndHidesTheOnesItDoesNotNeed) {
  engine::GameObject* copy = engine::Instantiate(*grid->itemTemplate->gameObject(), canvas_.go);
  // The copy must be active for its buttons to be checked as active and to run their timers.
  copy->SetActive(true);
  UIClubChatStickerRow* row = copy->GetComponent<UIClubChatStickerRow>();
  ASSERT_NE(row, nullptr);
  // With both anchors at one point the size delta is the real size, so the row is exactly 700
  // wide.
  row->rectTransform->SetAnchors(engine::Vector2{0.5f, 0.5f}, engine::Vector2{0.5f, 0.5f});
  row->rectTransform->SetSizeDelta(engine::Vector2{700.0f, 136.0f});
  for (const auto& button : row->stickerImages) button->rectTransform->SetSizeDelta(engine::Vector2{100.0f, 100.0f});
  ClubChatStickerItem ids;
  ids.stickerIds = {1, 2};
  row->Setup(ids, 6);
  // Six buttons of 100 leave 100 of the 700 free, and 100 / 6 is 16.67. Half of that, 8.33, is the
  // left padding, cut to 8. The width is shared among six although only two ids are given.
  EXPECT_NEAR(row->layoutGroup->spacing(), 16.67f, 0.01f);
  EXPECT_EQ(row->layoutGroup->padding().left, 8);
  for (size_t j = 0; j < row->stickerImages.size(); ++j) EXPECT_EQ(row->stickerImages[j]->gameObject()->activeSelf(), j < 2) << j;
  EXPECT_EQ(row->stickerImages[1]->stickerId, 2);

  // A sent sticker dims the button half a second; a tap then sends nothing; then it fades back in a tenth.
  UIClubChatStickerItem* button = row->stickerImages[0].get();
  button->Signal_OnStickerPressed();
  const size_t sent = chat->GetMessages().size();
  EXPECT_EQ(sent, 1u);
  EXPECT_EQ(button->stickerImage->color(), button->disabledColor);
  button->Signal_OnStickerPressed();
  EXPECT_EQ(chat->GetMessages().size(), sent);
  // The steps add up to 0.45 s, still paused, then 0.55 s, usable but fading, then 0.7 s, fully
  // restored.
  StepSeconds(0.45);
  EXPECT_FALSE(button->canInteract);
  StepSeconds(0.1);
  EXPECT_TRUE(button->canInteract);
  EXPECT_NE(button->stickerImage->color(), engine::Color::white()) << "fading";
  StepSeconds(0.15);
  EXPECT_EQ(button->stickerImage->color(), engine::Color::white());

  // The section put away during the wait: shown again, the buttons are usable
  // and fade back, none stays dimmed for good.
  button->Signal_OnStickerPressed();
  ASSERT_FALSE(button->canInteract);
  button->gameObject()->SetActive(false);
  // Longer than pause and fade together, so both would have ended while the button was inactive.
  StepSeconds(1.0);
  button->gameObject()->SetActive(true);
  StepSeconds(0.2);
  EXPECT_TRUE(button->canInteract);
  EXPECT_EQ(button->stickerImage->color(), engine::Color::white());

  // A sticker sent while the buttons fade back keeps them dimmed for its whole pause.
  button->Signal_OnStickerPressed();
  StepSeconds(0.55);
  ASSERT_TRUE(button->canInteract);
  ASSERT_NE(button->stickerImage->color(), engine::Color::white()) << "fading";
  button->Signal_OnStickerPressed();
  // Enough for the earlier fade to finish. The colour is still the dimmed one, so the second press
  // must have stopped that fade.
  StepSeconds(0.1);
  EXPECT_FALSE(button->canInteract);
  EXPECT_EQ(button->stickerImage->color(), button->disabledColor);
  // Together with the step before it this makes 0.7 s, past the second press's whole pause and
  // fade.
  StepSeconds(0.6);
  EXPECT_EQ(button->stickerImage->color(), engine::Color::white());
}

// ---------------------------------------------------------------- avatar

class AvatarTest : public EngineFixture {
 protected:
  // Replaces the picture request with a recorder: addresses go to asked and callbacks to pending,
  // so a test decides when and how each request ends.
  void SetUp() override {
    EngineFixture::SetUp();
    CreateObject("PlayerData")->AddComponent<PlayerData>();
    PlayerData::Instance()->userData.id = "u-me";
    cache = CreateWith<SpriteCacheManager>("Sprites");
    SpriteCacheManager::SetImageRequest([this](const std::string& url, int32_t, auto onTexture, auto onFailure) {
      asked.push_back(url);
      pending.push_back({url, onTexture, onFailure});
    });
    // The address ends in the user's id, which makes each request recognisable in asked.
    PlayerData::avatarUrl = [](const std::string& id, int32_t& size, PlayerData::AvatarUrlSizeTier) {
      size = 128;
      return "https://pictures.test/" + id;
    };
    PlayerData::defaultAvatarUrl = [] { return std::string("https://pictures.test/default.png"); };
    engine::GameObject* go = CreateObject("Avatar");
    icon = go->AddComponent<engine::ui::Image>();
    avatar = go->AddComponent<UIAvatar>();
    avatar->profileIcon = icon;
  }
  // The hooks are static and one of them captures this fixture, so they are cleared before it goes
  // away.
  void TearDown() override {
    SpriteCacheManager::SetImageRequest(nullptr);
    PlayerData::avatarUrl = nullptr;
    PlayerData::defaultAvatarUrl = nullptr;
    EngineFixture::TearDown();
  }
  struct Pending {
    std::string url;
    std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture;
    std::function<void()> onFailure;
  };
  // Answers the oldest request.
  void Answer(bool ok) {
    ASSERT_FALSE(pending.empty());
    // The request is copied and erased before its callback runs, because a failure may add a retry
    // to pending while the callback is still working.
    Pending p = pending.front();
    pending.erase(pending.begin());
    if (ok) p.onTexture(std::make_shared<engine::Texture2D>(16, 16));
    else p.onFailure();
    Step();
  }
  SpriteCacheManager* cache = nullptr;
  UIAvatar* avatar = nullptr;
  engine::ui::Image* icon = nullptr;
  std::vector<std::string> asked;
  std::vector<Pending> pending;
};

// The failure count belongs to the avatar, not to the user. It survives a new Setup and is set
// back only by a picture that loads.
TEST_F(AvatarTest, SevenFailedLoadsLeaveTheDefaultAndAskNoMore) {
  avatar->Setup("u-ana", false);
  // The bound of 10 ends the loop even if the retries never stopped; the count of 7 below would
  // then fail.
  for (int32_t i = 0; i < 10 && !pending.empty(); ++i) Answer(false);
  EXPECT_EQ(asked.size(), 7u) << "the first request and six retries";
  EXPECT_TRUE(pending.empty());

  // Past the limit a new user makes one request and, failing, shows the default at once.
  asked.clear();
  // The count is still at its limit, so this user gets a first request but no retry.
  avatar->Setup("u-bo", false);
  Answer(false);
  EXPECT_EQ(asked.size(), 1u);
  // A success in between resets the count.
  avatar->Setup("u-cy", false);
  Answer(true);
  EXPECT_EQ(avatar->avatarFailReceivedAttempts, 0);
  ASSERT_NE(icon->sprite(), nullptr);
}

// Requests can be answered after the avatar has moved on to another user, so a picture may only be
// shown if it belongs to the latest Setup.
TEST_F(AvatarTest, OnlyTheLatestUsersPictureIsShownAndACachedOneAtOnce) {
  avatar->Setup("u-ana", false);
  avatar->Setup("u-bo", false);
  Answer(true);  // u-ana's, late
  // Remembers what is shown after the late answer; u-bo's picture then has to bring a different
  // sprite.
  const auto afterLate = icon->sprite();
  Answer(true);  // u-bo's
  EXPECT_NE(icon->sprite(), afterLate) << "the first user's late picture is dropped";
  const auto shown = icon->sprite();

  // u-bo's picture is cached now: a second avatar shows it at once, without a request.
  engine::GameObject* go = CreateObject("Second");
  auto* second = go->AddComponent<UIAvatar>();
  auto* secondIcon = go->AddComponent<engine::ui::Image>();
  second->profileIcon = secondIcon;
  // Emptied so that a single request by the second avatar would be noticed.
  asked.clear();
  second->Setup("u-bo", false);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(secondIcon->sprite(), shown);

  // A guest asks for the default address, kept in the permanent cache.
  asked.clear();
  // For a guest the id is ignored and only the default address is requested.
  second->Setup("u-guest", true);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "https://pictures.test/default.png");
  // The first try fails, so the next answer goes to the retry for the same address.
  Answer(false);
  Answer(true);
  EXPECT_TRUE(cache->SpriteIsCached("https://pictures.test/default.png", SpriteCacheManager::PERMANENT_CATEGORY));
}

// ---------------------------------------------------------------- small widgets

class ClubWidgetsTest : public EngineFixture {};

// Growing needs the object active from the start, whereas shrinking has to keep it active until
// the animation has ended.
TEST_F(ClubWidgetsTest, AnOnlineMarkerToldTwiceGrowsOnceAndHidesAtTheShrinksEnd) {
  engine::GameObject* go = CreateObject("Online");
  auto* animation = go->AddComponent<engine::Animation>();
  auto* circle = go->AddComponent<UIUserOnlineCircle>();
  circle->anim = animation;
  go->SetActive(false);
  circle->Setup(true, true);
  EXPECT_TRUE(go->activeSelf());
  circle->Setup(true, true);  // no change: no second grow
  // Without animation the marker goes at once.
  circle->Setup(false, false);
  EXPECT_FALSE(go->activeSelf());
  // Switched on by hand, so that there is a visible marker for the animated shrink.
  go->SetActive(true);
  circle->Setup(false, true);
  EXPECT_TRUE(go->activeSelf()) << "the shrink plays first";
  // Called directly in place of the animation's end, which is what finally hides the object.
  circle->On_AnimShrinkFinished();
  EXPECT_FALSE(go->activeSelf());
}

// Ranks come in counted from 0 and are shown from 1. Starts 0 to 2 use the badge of the same index
// and show no numbers, even for a range such as 2 to 5; start 3 uses badge 3 and turns 3 to 9 into
// 4 and 10.
TEST_F(ClubWidgetsTest, APrizeRowShowsThePodiumBadgeOrTheRangeFromOne) {
  engine::GameObject* go = CreateObject("Row");
  auto* row = go->AddComponent<PrizeInfoLine>();
  for (int32_t i = 0; i < 4; ++i) row->badges.emplace_back(CreateObject("Badge" + std::to_string(i), go));
  row->glow = CreateObject("Glow", go);
  row->tfPrize = CreateObject("Prize", go)->AddComponent<engine::ui::Text>();
  row->tfBadgeStartRank = CreateObject("Start", go)->AddComponent<engine::ui::Text>();
  row->tfBadgeEndRank = CreateObject("End", go)->AddComponent<engine::ui::Text>();
  struct Case {
    int32_t start, end;
    int32_t badge;
    const char *from, *to;
  };
  for (const Case c : {Case{0, 0, 0, "", ""}, Case{2, 5, 2, "", ""}, Case{3, 9, 3, "4", "10"}}) {
    SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
    // Cleared for each case, so an empty text means that Setup wrote nothing and not that an
    // earlier case left nothing.
    row->tfBadgeStartRank->SetText("");
    row->tfBadgeEndRank->SetText("");
    // The first argument alone drives the glow; tying it to start 3 gives cases with it on and
    // off.
    row->Setup(c.start == 3, 1500, c.start, c.end);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(row->badges[static_cast<size_t>(i)]->activeSelf(), i == c.badge) << i;
    EXPECT_EQ(row->tfBadgeStartRank->text(), c.from);
    EXPECT_EQ(row->tfBadgeEndRank->text(), c.to);
    EXPECT_EQ(row->glow->activeSelf(), c.start == 3);
    EXPECT_EQ(row->tfPrize->text(), "1500");
  }
}

}  // namespace club_chat_views_test
