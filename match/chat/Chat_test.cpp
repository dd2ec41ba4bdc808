// The post-match quick chat: the bot's answers on the interface clock, the
// derision filter, the balloons' texts and the phrase menu.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "match/bots/BotChatAI.h"
#include "match/chat/ChatManager.h"
#include "match/chat/UIChat.h"
#include "match/chat/UIChatBaloon.h"
#include "match/chat/UIChatMenu.h"
#include "social/OtherUserDataStorage.h"
#include "engine/Template.h"
#include "testing/EngineFixture.h"

namespace {

// Each hook set here reads a field of the fixture, so a test changes the match (winner,
// friendship, mocking list) by assigning that field, even between two calls. Everything the bot or
// player says ends up either in a balloon's `shown` or in `sent`.
class ChatTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // These settings are static and would carry over into later tests, so TearDown puts them back.
    // The order must follow the members of Saved, because this is aggregate initialisation.
    saved = {BotChatAI::botChatProb, BotChatAI::wonPhrasesSR, BotChatAI::wonEmoticons, BotChatAI::losePhrasesSR,
             BotChatAI::loseEmoticons};
    ChatManager::LOCAL_CHAT_ENABLED = false;
    ChatManager::chatOnlyForFriends = false;
    ChatManager::noDerisionFilterActive = true;
    ChatManager::Hooks::localPlayerWon = [this] { return playerWon; };
    ChatManager::Hooks::noDerisionChat = [this] { return mocking; };
    ChatManager::Hooks::isFriend = [this](const std::string&) { return opponentIsFriend; };
    ChatManager::Hooks::sendChat = [this](int32_t id, int32_t category) { sent.push_back({id, category}); };
    // Asks the storage on every call, so BotMatch and SetRealOpponent switch the opponent without
    // touching the hook.
    ChatManager::Hooks::opponentIsBot = [] { return OtherUserDataStorage::Instance().IsBot(); };

    auto* root = CreateObject("ChatRoot");
    menu = root->AddComponent<UIChatMenu>();
    menu->chatRoot = root;
    menu->playerChat = MakeBalloon("PlayerChat");
    menu->opponentChat = MakeBalloon("OpponentChat");
    menu->menu = CreateObject("Menu");
    menu->showButton = CreateObject("ShowButton");
    Step();
    chat = ChatManager::Instance();
  }
  void TearDown() override {
    BotChatAI::botChatProb = saved.prob;
    BotChatAI::wonPhrasesSR = saved.wonPhrases;
    BotChatAI::wonEmoticons = saved.wonEmoticons;
    BotChatAI::losePhrasesSR = saved.losePhrases;
    BotChatAI::loseEmoticons = saved.loseEmoticons;
    // The hooks capture this fixture, so they must be unset before it is destroyed.
    ChatManager::Hooks::localPlayerWon = nullptr;
    ChatManager::Hooks::noDerisionChat = nullptr;
    ChatManager::Hooks::isFriend = nullptr;
    ChatManager::Hooks::sendChat = nullptr;
    ChatManager::Hooks::opponentIsBot = nullptr;
    ChatManager::LOCAL_CHAT_ENABLED = false;
    EngineFixture::TearDown();
  }

  // Character, camera, emoticon image and animations stay unset. UIChat::Chat skips each of them,
  // so the tests can read `shown` without a scene or sprites.
  UIChat* MakeBalloon(const char* name) {
    auto* go = CreateObject(name);
    auto* balloon = go->AddComponent<UIChat>();
    balloon->Chats = CreateObject((std::string(name) + "Text").c_str());
    balloon->chatText = balloon->Chats->AddComponent<engine::ui::Text>();
    balloon->Emoticons = CreateObject((std::string(name) + "Emoticon").c_str());
    return balloon;
  }

  void BotMatch() { OtherUserDataStorage::Instance().SetBotOpponent("", "Bot", 3, "medium", 0); }

  // Runs frames until the opponent's balloon shows something; the seconds waited.
  std::optional<double> WaitForBotMessage(double limit) {
    const double start = engine::Time::unscaledTime();
    // A message left from an earlier wait would otherwise end this one at once.
    menu->opponentChat->Clear();
    while (engine::Time::unscaledTime() - start < limit) {
      // The wait is measured in frames of 0.05 s, so a message can be seen up to one frame late.
      // The upper limits in the tests allow for that: 4.05 for 4 seconds, 3.05 for 3.
      Step(0.05);
      chat->UpdateBotChat();
      if (!menu->opponentChat->shown.empty()) return engine::Time::unscaledTime() - start;
    }
    return std::nullopt;
  }

  struct Saved {
    int32_t prob;
    std::optional<std::vector<int32_t>> wonPhrases, wonEmoticons, losePhrases, loseEmoticons;
  } saved;
  bool playerWon = false;
  bool opponentIsFriend = false;
  std::vector<int32_t> mocking;
  // Id and category of each message handed to the sendChat hook, in order.
  std::vector<std::pair<int32_t, int32_t>> sent;
  UIChatMenu* menu = nullptr;
  ChatManager* chat = nullptr;
};

// The bot opens by itself, then speaks only in reply. One opening message and two replies use up
// its three, and a further message from the player stays unanswered.
TEST_F(ChatTest, TheBotAnswersAtMostThreeTimesOnTheInterfaceClock) {
  BotChatAI::botChatProb = 100;
  BotChatAI::wonPhrasesSR = std::vector<int32_t>{51, 52};
  BotChatAI::wonEmoticons = std::vector<int32_t>{100};
  BotMatch();
  chat->InitializeRewardChat();
  ASSERT_TRUE(ChatManager::LOCAL_CHAT_ENABLED);
  // Setup reads LOCAL_CHAT_ENABLED, which SetUp cleared and InitializeRewardChat has just turned
  // on, so it has to come second.
  menu->Setup(false, nullptr);
  ASSERT_TRUE(chat->botChatAI);

  const std::optional<double> first = WaitForBotMessage(10);
  ASSERT_TRUE(first);
  EXPECT_GE(*first, 2.0);
  EXPECT_LE(*first, 4.05);
  EXPECT_FALSE(WaitForBotMessage(6)) << "later messages only answer the player's";

  for (int32_t answer = 0; answer < 2; ++answer) {
    chat->SendChat(3, 11);
    EXPECT_TRUE(sent.empty()) << "a bot match sends nothing to the server";
    const std::optional<double> reply = WaitForBotMessage(10);
    ASSERT_TRUE(reply) << answer;
    EXPECT_GE(*reply, 0.5);
    EXPECT_LE(*reply, 3.05);
  }
  chat->SendChat(3, 11);
  EXPECT_FALSE(WaitForBotMessage(10)) << "the fourth message never comes";
  // The unanswered message is not counted: one opening plus two replies is 3.
  EXPECT_EQ(chat->botChatAI->chatResponse, 3);
}

// Chance zero has to silence both the opening message and the reply to the player. The second half
// starts again with chance 100, so there only the rematch request can explain the silence.
TEST_F(ChatTest, ABotWithChanceZeroNeverChatsAndARematchSilencesIt) {
  BotChatAI::wonPhrasesSR = std::vector<int32_t>{51};
  BotChatAI::wonEmoticons = std::vector<int32_t>{100};
  BotMatch();
  BotChatAI::botChatProb = 0;
  chat->InitializeRewardChat();
  EXPECT_FALSE(WaitForBotMessage(6));
  chat->SendChat(1, 11);
  EXPECT_FALSE(WaitForBotMessage(6));

  BotChatAI::botChatProb = 100;
  chat->InitializeRewardChat();
  // Comes after InitializeRewardChat, so the request has to stop a bot that was already set to
  // speak.
  chat->NotifyPlayerRematchRequested();
  EXPECT_FALSE(WaitForBotMessage(6));
}

// The player leaves a bot match's rewards before the bot has spoken; the next
// opponent is a human, and the bot's armed reply must not speak for him.
TEST_F(ChatTest, ABotsReplyArmedInOneMatchIsNotHeardInTheNext) {
  BotChatAI::botChatProb = 100;
  BotChatAI::wonPhrasesSR = std::vector<int32_t>{51};
  BotChatAI::wonEmoticons = std::vector<int32_t>{100};
  // Phrases for both results are filled in, so an empty list cannot be the reason for the silence
  // checked at the end.
  BotChatAI::losePhrasesSR = std::vector<int32_t>{52};
  BotChatAI::loseEmoticons = std::vector<int32_t>{101};
  BotMatch();
  chat->InitializeRewardChat();
  ASSERT_TRUE(chat->botChatAI);
  // Proves that a reply is really pending before the opponent changes; without it the test could
  // pass with nothing to suppress.
  ASSERT_GT(chat->botChatAI->botCanChatTimer, 0.0f);
  OtherUserDataStorage::Instance().SetRealOpponent("u42", std::nullopt, "Someone", std::nullopt, 5);
  ASSERT_FALSE(OtherUserDataStorage::Instance().IsBot());
  chat->InitializeRewardChat();
  // With chat off, ShowChat would return early and the last check would hold for the wrong reason.
  ASSERT_TRUE(ChatManager::LOCAL_CHAT_ENABLED);
  menu->Setup(false, nullptr);
  EXPECT_FALSE(WaitForBotMessage(6));
}

// The first row meets every condition for hiding, and each later row changes just one of them, so
// a failure names the condition that broke. The message is hidden only when all of them hold
// together.
TEST_F(ChatTest, TheDerisionFilterHidesMockingFromAStrangerAfterADefeat) {
  ChatManager::LOCAL_CHAT_ENABLED = true;
  struct Case {
    const char* name;
    bool filterOn, won, isFriend;
    std::vector<int32_t> list;
    // The id expected back from the filter; -1 means hidden.
    int32_t id, shown;
  } cases[] = {
      {"defeated by a stranger", true, false, false, {3, 7}, 3, -1},
      {"not in the list", true, false, false, {3, 7}, 4, 4},
      {"after a victory", true, true, false, {3, 7}, 3, 3},
      {"by a friend", true, false, true, {3, 7}, 3, 3},
      {"filter off", false, false, false, {3, 7}, 3, 3},
      {"no list", true, false, false, {}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChatManager::noDerisionFilterActive = c.filterOn;
    playerWon = c.won;
    opponentIsFriend = c.isFriend;
    mocking = c.list;
    EXPECT_EQ(chat->GetFilteredChatId(c.id), c.shown);
    menu->opponentChat->Clear();
    // The same rule again, now through a message from the server down to the balloon. UIChat::Chat
    // ignores -1, so a hidden message leaves the cleared balloon empty.
    protocol::chat_message_notification message;
    message.set_user_id_from("opponent");
    message.set_message_type(c.id);
    message.set_message_category(11);
    ChatManager::OnChatMessageReceived(message);
    EXPECT_EQ(menu->opponentChat->shown.empty(), c.shown == -1);
  }
}

TEST_F(ChatTest, BalloonsShowTheDuelTextsAndNothingForAnUnknownId) {
  ChatManager::LOCAL_CHAT_ENABLED = true;
  playerWon = true;
  struct Case {
    int32_t id;
    std::string shown;
    bool text, emoticon;
  } cases[] = {
      {53, "chat_fk_3", true, false},
      {3, "chat_fk_3", true, false},
      {102, "emoticon_3", false, true},
      {57, "", false, false},
      {-1, "", false, false},
  };
  // Id 53 is chat_sr_3 and shows the text key chat_fk_3, the same as id 3. Id 57 lies just past
  // the six chat_sr phrases, and -1 is the filter's hidden value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Chat leaves the balloon untouched for -1 and for unknown ids. Without this, the row for 57
    // would still show emoticon_3 from the row before.
    menu->opponentChat->Clear();
    menu->ShowChat(GameManager::PlayerRole::Opponent, c.id);
    EXPECT_EQ(menu->opponentChat->shown, c.shown);
    EXPECT_EQ(menu->opponentChat->Chats->activeSelf(), c.text);
    EXPECT_EQ(menu->opponentChat->Emoticons->activeSelf(), c.emoticon);
  }
  ChatManager::LOCAL_CHAT_ENABLED = false;
  // The last row left the balloon empty, so any text found now would come from this call.
  menu->ShowChat(GameManager::PlayerRole::Opponent, 1);
  EXPECT_EQ(menu->opponentChat->shown, "") << "no chat for this match";
}

TEST_F(ChatTest, TheMenuIsBuiltOnceInBoxesOfThreeAndABalloonClickSendsItsPhrase) {
  ChatManager::LOCAL_CHAT_ENABLED = true;
  auto* content = CreateObject("Content");
  auto* dots = CreateObject("Dots");
  menu->scrollerContent = content->transform();
  menu->dotsParent = dots->transform();
  menu->chatBoxTemplate = CreateObject("Box");
  // The templates are inactive, as on the page; the menu switches on only its copies.
  menu->chatBoxTemplate->SetActive(false);
  menu->balloonTemplate = CreateObject("Balloon");
  menu->balloonTemplate->AddComponent<UIChatBaloon>();
  menu->balloonTemplate->SetActive(false);
  menu->dotTemplate = CreateObject("Dot");
  menu->dotTemplate->SetActive(false);

  menu->OnChatShowClick();
  // The second click must reuse the first one's boxes; a rebuild would give four boxes and twelve
  // balloons.
  menu->OnChatShowClick();
  EXPECT_EQ(menu->boxCount, 2);
  ASSERT_EQ(menu->balloons.size(), 6u);
  EXPECT_EQ(content->transform()->childCount(), 2);
  EXPECT_NE(content->transform()->Find("chatBox_2"), nullptr);
  // The first box gets no dot. The dot made with box 2 takes the number boxCount - 1, which is 1.
  EXPECT_NE(dots->transform()->Find("chatPoint_1"), nullptr);
  EXPECT_FALSE(dots->activeSelf()) << "two boxes need no dots";
  EXPECT_EQ(menu->scrollMaxIndex, 0);
  // Outside penalty kicks the ids start at 51, so the third balloon has 51 + 2 = 53.
  EXPECT_EQ(menu->balloons[2]->ChatID, 53);
  EXPECT_TRUE(menu->menu->activeSelf());
  EXPECT_FALSE(menu->showButton->activeSelf());

  menu->balloons[2]->OnBalloonClick();
  ASSERT_EQ(sent.size(), 1u);
  // A balloon's category starts as chat_fk, so 22 also shows that OnEnable chose chat_sr when the
  // copy was activated.
  EXPECT_EQ(sent[0], (std::pair<int32_t, int32_t>{53, 22}));
  EXPECT_EQ(menu->playerChat->shown, "chat_fk_3");
  EXPECT_FALSE(menu->menu->activeSelf()) << "sending closes the menu";
  EXPECT_TRUE(menu->showButton->activeSelf());
}

// The ids run in three blocks: chat_fk from 1, chat_sr from 51 and emoticons from 100. So 104 is
// the fifth emoticon, and 7 falls in the gap after the six chat_fk phrases.
TEST(ChatIds, PhraseListsFollowTheDeclarationOrder) {
  EXPECT_EQ(ChatManager::GetPhrasesList(ChatManager::ChatCategories::chat_fk),
            (std::vector<std::string>{"chat_fk_1", "chat_fk_2", "chat_fk_3", "chat_fk_4", "chat_fk_5", "chat_fk_6"}));
  EXPECT_EQ(ChatManager::GetPhrasesList(ChatManager::ChatCategories::emoticon).size(), 5u);
  EXPECT_EQ(ChatManager::ChatIdName(104), std::optional<std::string>("emoticon_5"));
  EXPECT_EQ(ChatManager::ChatIdName(7), std::nullopt);
}

}  // namespace

namespace {

// Uses the bare engine fixture, because the page template brings its own menu and balloons.
class RewardPageChatTest : public EngineFixture {};

TEST_F(RewardPageChatTest, TheRewardPageTemplateCarriesTheChat) {
  engine::GameObject* page = engine::Instantiate(engine::Template::Load("ui/pages/RewardPage"));
  // Turns each logged entry into a failure with its text, before a null page ends the test.
  for (const auto& e : log().entries()) ADD_FAILURE() << e.message;
  ASSERT_NE(page, nullptr);
  auto* menu = page->GetComponentInChildren<UIChatMenu>(true);
  ASSERT_NE(menu, nullptr);
  // The menu skips unset references without a word, so a link lost from the template would
  // otherwise show only as a missing part on the page.
  EXPECT_TRUE(menu->playerChat && menu->opponentChat && menu->menu && menu->showButton && menu->chatBoxTemplate &&
              menu->balloonTemplate && menu->dotTemplate && menu->dotsParent && menu->scrollerContent);
  EXPECT_TRUE(menu->opponentChat->chatText);
}

}  // namespace
