// Opening a bag through the client's own start-up: a seeded bot match's
// reward puts a timed bag in a slot, the server unlocks it at once, it is
// opened from the reward page as the slot views open it, the bag page asks
// for the slot's contents, the cards are dealt and turned by touches, their
// coins are credited once, and back leads to the main page; the next
// match's reward page then runs its whole sequence. A gift bag asks for a
// plain bag.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "controller/GameManager.h"
#include "core/GenericEvents.h"
#include "customization/page/UICustomizePage.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/UICurrencyItem.h"
#include "economy/UIShopPopup.h"
#include "engine/animation/Animation.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "rewards/TimedBag.h"
#include "rewards/TimedBagManager.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "testing/BagAnswers.h"
#include "testing/app/RewardJourneySupport.h"
#include "testing/BotMatchAnswers.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

using freekick::app::HeadlessPlayer;
using freekick::app::journey::kDeviceStartMs;
using freekick::app::journey::kMatchFrames;
using freekick::app::journey::ShownRewardPage;
using freekick::testing::ClientFixture;
using protocol::req;

constexpr uint32_t kWonBag = 3100;

class OpenBagJourneyTest : public freekick::app::journey::RewardJourneyFixture {
 protected:
  OpenBagJourneyTest() : RewardJourneyFixture("bag") {}
  void SetUp() override {
    RewardJourneyFixture::SetUp();
    bags_ = std::make_unique<freekick::testing::BagAnswers>(engine::Application::dataPath() +
                                                            "/config/GameConfiguration.json");
    TimedBagManager::AreTimedBagsEnabled = true;
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (answers_.Answer(request, replies)) {
        if (!replies.empty() && replies.back().type() == req::BotMatchReward && !bagGiven_) {
          bagGiven_ = true;
          freekick::app::journey::PutWonBagInSlot(replies.back(), kWonBag)->set_tier_id(1);
          bags_->RecordSlot(1, kWonBag);
        }
        return;
      }
      if (holdBags_ && request.type() == req::BagRequest) {
        std::vector<req> answered;
        bags_->Answer(request, answered);
        std::lock_guard lock(heldMutex_);
        held_.insert(held_.end(), answered.begin(), answered.end());
        return;
      }
      if (bags_->Answer(request, replies)) return;
      if (request.type() != req::CreateSession) return;
      replies.push_back(freekick::app::journey::SessionStateFor(request, "bag-journey-token", 5000, true));
    });
  }
  std::vector<req> SentOf(req::type_enum kind) const {
    std::vector<req> out;
    for (const req& r : peer_->Received())
      if (r.type() == kind) out.push_back(r);
    return out;
  }
  // A finger down and up on an empty part of the screen, a frame apart.
  void TapEmptySpace() {
    const engine::Vector2 at{20.0f, static_cast<float>(engine::Screen::height()) * 0.6f};
    engine::Input::InjectTouchBegin(0, at);
    Frames([] { return false; }, 1);
    engine::Input::InjectTouchEnd(0, at);
    Frames([] { return false; }, 1);
  }

  size_t Held() {
    std::lock_guard lock(heldMutex_);
    return held_.size();
  }

  std::unique_ptr<freekick::testing::BagAnswers> bags_;
  std::atomic<bool> bagGiven_{false};
  // Bag answers kept back while set, in the order asked.
  std::atomic<bool> holdBags_{false};
  std::mutex heldMutex_;
  std::vector<req> held_;
};

TEST_F(OpenBagJourneyTest, ARewardsTimedBagOpensFromTheRewardPageIsTurnedByTouchesAndLeadsHome) {
  ASSERT_TRUE(Start());
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Duel, 3);
  player->quitWhenDone = false;
  player->leaveReward = false;
  ASSERT_TRUE(Frames([player] { return player->Done(); }, kMatchFrames));
  ASSERT_TRUE(Frames([] { return ShownRewardPage() != nullptr; }, 1200)) << UIManager::ActivePageName();
  UIRewardPage* reward = ShownRewardPage();
  ASSERT_TRUE(Frames([reward] {
    const Quillon::BehaviourTree::Value done = reward->Blackboard()->ReadProperty("showBagDone");
    const bool* flag = std::get_if<bool>(&done);
    return flag != nullptr && *flag;
  }, 1200));

  // As a slot view does: the slot's bag is unlocked, and opened once ready.
  TimedBagManager* slots = TimedBagManager::Instance();
  ASSERT_NE(slots, nullptr);
  std::shared_ptr<TimedBag> bag = slots->BagsSlots[0];
  ASSERT_NE(bag, nullptr);
  slots->currentSelectedBag = bag;
  slots->SendStartTimedBag(bag);
  ASSERT_TRUE(Frames([bag] { return bag->state == TimedBag::TimedBagState::Ready; }, 600));
  const uint64_t coinsBefore = PlayerData::Instance()->userData.softCurrency;
  const uint64_t cashBefore = PlayerData::Instance()->userData.hardCurrency;
  slots->openBag();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->CurrentBagCategory(), BagData::BagCategory::timedCommon);
  EXPECT_TRUE(UIOpenBagPage::FromReward);

  // The reveal keyframes of the cards flash the screen, still as the client does it.
  int32_t flashes = 0;
  auto playFlash = GenericEvents::hooks().playFlashEffect;
  GenericEvents::hooks().playFlashEffect = [&flashes, playFlash] {
    ++flashes;
    if (playFlash) playFlash();
  };
  // A tap once the bag invites it opens it and asks for slot 1's contents.
  ASSERT_TRUE(Frames([page] { return page->canOpenWithOneTap; }, 120));
  PageDriver driver(harness());
  EXPECT_TRUE(driver.Snapshot(PicturePath("OpenBagPage.png").string())) << driver.lastError();
  TapEmptySpace();
  ASSERT_TRUE(page->IsBagOpened());
  ASSERT_TRUE(peer_->WaitForCountOf(req::OpenTimedBagForSlotRequest, 1));
  const std::vector<req> opened = SentOf(req::OpenTimedBagForSlotRequest);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].open_timed_bag_for_slot_request_field().slot(), 1);

  const int32_t cards = bags_->TimedItems(static_cast<int32_t>(kWonBag));
  ASSERT_GT(cards, 0);
  ASSERT_TRUE(Frames([page] { return page->AreBagCardsReady() && page->tokensInstantiated; }, 600));
  EXPECT_EQ(static_cast<int32_t>(page->EquipTokens().size()), cards);
  EXPECT_EQ(slots->BagsSlots[0], nullptr);

  // Every dealt card carries its labels in the player's language, and draws its
  // shine above the cards dealt before it (place index + 15).
  auto textOf = [](const engine::Ref<engine::GameObject>& object) {
    const engine::TextMesh* mesh = object ? object->GetComponent<engine::TextMesh>() : nullptr;
    return mesh != nullptr ? mesh->text : std::string("<no text>");
  };
  for (EquipToken* card : page->EquipTokens()) {
    EXPECT_EQ(textOf(card->premium), "Premium");
    EXPECT_EQ(textOf(card->vip), "VIP");
    EXPECT_EQ(textOf(card->equipIcon), "Equip");
    EXPECT_EQ(textOf(card->equippedIcon), "Equipped");
    ASSERT_TRUE(card->m_pDestination && card->Specular);
    const int32_t order = card->m_pDestination->GetSiblingIndex() + 15;
    engine::SpriteRenderer* sprite = card->Specular->GetComponent<engine::SpriteRenderer>();
    engine::MeshRenderer* mesh = card->Specular->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(sprite != nullptr && mesh != nullptr && sprite->material() && mesh->material());
    EXPECT_EQ(sprite->sortingOrder(), order);
    EXPECT_EQ(sprite->material()->GetFloat("MaskIndex"), static_cast<float>(order));
    EXPECT_EQ(mesh->material()->GetFloat("MaskIndex"), static_cast<float>(order));
  }
  std::vector<int32_t> orders;
  for (EquipToken* card : page->EquipTokens())
    orders.push_back(card->Specular->GetComponent<engine::SpriteRenderer>()->sortingOrder());
  std::sort(orders.begin(), orders.end());
  EXPECT_EQ(std::adjacent_find(orders.begin(), orders.end()), orders.end()) << "two cards share a draw order";

  // Each touch outside the cards turns the next one.
  ASSERT_TRUE(Frames([&] {
    if (page->allTokenShown) return true;
    TapEmptySpace();
    return false;
  }, 900));
  EXPECT_TRUE(driver.Snapshot(PicturePath("OpenBagPage-cards.png").string())) << driver.lastError();
  Frames([] { return false; }, 60);
  EXPECT_GT(flashes, 0) << "a turned card's reveal flashes the screen";
  EXPECT_LE(flashes, cards) << "at most once a card";
  ASSERT_TRUE(Frames([page] {
    for (EquipToken* card : page->EquipTokens())
      if (!card->HasAddedCurrencies) return false;
    return page->backButton && page->backButton->activeSelf();
  }, 600));
  int64_t coins = 0, cash = 0;
  for (EquipToken* card : page->EquipTokens()) {
    coins += card->GetCoinsAmount();
    cash += card->GetCashAmount();
  }
  EXPECT_EQ(coins, freekick::testing::BagAnswers::kFirstCoins + (cards > 2 ? 50 * (cards - 2) : 0));
  // Each coins card shows its prize in its currency view: it counts down while the coins fly
  // to the bar, then ends on the full amount.
  bool counted = false;
  ASSERT_TRUE(Frames([&] {
    bool playing = false;
    for (EquipToken* card : page->EquipTokens())
      if (UICurrencyItem* view = card->CurrencyView(); view != nullptr && view->anim && view->anim->isPlaying()) {
        playing = true;
        counted = counted || view->currentQuantity < view->currency.quantity;
      }
    return !playing;
  }, 300));
  EXPECT_TRUE(counted) << "no currency view counted down";
  int32_t currencyViews = 0;
  for (EquipToken* card : page->EquipTokens()) {
    if (card->CurrentContentType() != EquipToken::ContentType::Currency) continue;
    UICurrencyItem* view = card->CurrencyView();
    ASSERT_NE(view, nullptr);
    ++currencyViews;
    EXPECT_EQ(view->currency.quantity, card->currency->quantity);
    EXPECT_EQ(view->currency.isHardCurrency, card->currency->isHardCurrency);
    ASSERT_TRUE(view->quantity && view->icon);
    EXPECT_TRUE(view->quantity->transform()->IsChildOf(view->transform())) << "the card's own amount, not the template's";
    EXPECT_EQ(view->quantity->text(), std::to_string(card->currency->quantity));
    EXPECT_EQ(view->quantity->color(), view->finishedAnimTextColor);
    EXPECT_FALSE(view->anim && view->anim->isPlaying());
    EXPECT_EQ(view->icon->sprite(), card->currency->isHardCurrency ? view->hardCurrency : view->softCurrency);
    EXPECT_TRUE(view->softCurrency != nullptr) << "the coins picture of the packaged card";
  }
  EXPECT_GT(currencyViews, 0);
  EXPECT_EQ(static_cast<int64_t>(PlayerData::Instance()->userData.softCurrency - coinsBefore), coins);
  EXPECT_EQ(static_cast<int64_t>(PlayerData::Instance()->userData.hardCurrency - cashBefore), cash);

  // A timed bag goes home, and the reward page will start afresh.
  Frames([] { return false; }, 2);
  page->Signal_OnBackRelease();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "MainPage"; }, 300)) << UIManager::ActivePageName();
  EXPECT_FALSE(UIRewardPage::justReturned);
  std::string journey;
  for (const LogEntry& entry : log().entries())
    if (entry.message.find("bag opened") != std::string::npos) journey += entry.message + "\n";
  EXPECT_NE(journey.find("[journey] bag opened: timedCommon, " + std::to_string(cards) + " cards, back to MainPage"),
            std::string::npos)
      << journey;
  // Leaving credits nothing again.
  Frames([] { return false; }, 30);
  EXPECT_EQ(static_cast<int64_t>(PlayerData::Instance()->userData.softCurrency - coinsBefore), coins);

  // The next match's reward page runs its whole sequence and is left home.
  engine::Object::DestroyImmediate(player->gameObject());
  HeadlessPlayer* again = HeadlessPlayer::Create(HeadlessPlayer::Mode::Duel, 4);
  again->quitWhenDone = false;
  bool treeRan = false;
  ASSERT_TRUE(Frames([&] {
    if (UIRewardPage* next = ShownRewardPage(); next != nullptr && next->bt && next->bt->Executing()) treeRan = true;
    return again->Done() && again->RewardOver();
  }, kMatchFrames + 3600));
  EXPECT_TRUE(treeRan);
  EXPECT_TRUE(again->RewardLeft());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

TEST_F(OpenBagJourneyTest, AGiftBagAsksTheServerForAPlainBagAndShowsItsCards) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] {
    const ServerConnection* c = ServerConnection::Instance();
    return SessionOpen() && c->CurrentState() == ClientState::Offgame && ParsedConfiguration() != nullptr;
  }, 6000));
  // The player holds two premium bags, as the server counts them too.
  bags_->HoldBags(3001, 2);
  PlayerData::Instance()->bagsOwned[3001] = {3001, 2, false, false};
  // What the bag screen's keyframes ask for, still done as the client does it.
  std::vector<std::string> keyframeSounds;
  int32_t flashes = 0;
  GenericEvents::Hooks& keyframes = GenericEvents::hooks();
  auto playSound = keyframes.playSound;
  keyframes.playSound = [&keyframeSounds, playSound](const std::string& sound) {
    keyframeSounds.push_back(sound);
    if (playSound) playSound(sound);
  };
  auto playFlash = keyframes.playFlashEffect;
  keyframes.playFlashEffect = [&flashes, playFlash] {
    ++flashes;
    if (playFlash) playFlash();
  };
  GameManager::Instance()->OpenGiftBag("bag_common");
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(UIOpenBagPage::fromGifgBag);
  ASSERT_TRUE(Frames([page] { return page->canOpenWithOneTap; }, 120));
  page->OpenBag();
  ASSERT_TRUE(peer_->WaitForCountOf(req::BagRequest, 1));
  const std::vector<req> sent = SentOf(req::BagRequest);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bag_request_data().type(), protocol::bag_request::Common);
  EXPECT_EQ(sent[0].bag_request_data().page(), protocol::bag_request::Bags);
  ASSERT_TRUE(Frames([page] { return page->tokensInstantiated && page->AreBagCardsReady(); }, 600));
  EXPECT_EQ(static_cast<int32_t>(page->EquipTokens().size()), bags_->PlainItems("common"));
  // The answer's bag counts are the player's from then on: the gift took none of them.
  const std::optional<PlayerData::ProductInfo> premium = PlayerData::Instance()->GetBagsInfo(3001);
  ASSERT_TRUE(premium.has_value());
  EXPECT_EQ(premium->quantity, 2);
  // The zip animation's first keyframe played its sound, once; no card is turned yet.
  EXPECT_EQ(keyframeSounds, std::vector<std::string>{"menu_open_bag_zip"});
  EXPECT_EQ(flashes, 0);
}

// A bag whose contents did not come in time is left; the next bag's page
// never takes that late answer for its own contents: it shows its own.
TEST_F(OpenBagJourneyTest, ALateAnswerOfABagGivenUpOnIsNotShownAsTheNextBagsContents) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] {
    const ServerConnection* c = ServerConnection::Instance();
    return SessionOpen() && c->CurrentState() == ClientState::Offgame && ParsedConfiguration() != nullptr;
  }, 6000));
  holdBags_ = true;
  const auto openOne = [this] {
    GameManager::Instance()->OpenGiftBag("bag_common");
    ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
    UIOpenBagPage* page = UIOpenBagPage::Instance();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Frames([page] { return page->canOpenWithOneTap; }, 120));
    page->OpenBag();
  };
  openOne();
  ASSERT_TRUE(Frames([this] { return Held() == 1; }, 600));
  RunSeconds(11.0);  // the page gives up: the network panel shows and the way back opens
  UIRoot::Instance()->networkErrorGo->SetActive(false);
  UIManager::GoToPage("MainPage");
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "MainPage"; }, 600));
  openOne();
  ASSERT_TRUE(Frames([this] { return Held() == 2; }, 600));

  std::vector<req> held;
  {
    std::lock_guard lock(heldMutex_);
    held.swap(held_);
  }
  for (req& r : held) ASSERT_TRUE(peer_->Push(peer_->Connections(), r));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_TRUE(Frames([page] { return page->itemsReceived; }, 600));
  ASSERT_TRUE(log().Contains(engine::LogLevel::Warning, "contents of an earlier bag's request"));
  std::vector<int32_t> shown, second;
  for (const BagsProduct& p : page->receivedProductItem) shown.push_back(p.id);
  for (const protocol::item_won& won : held[1].bag_response_data().items_won())
    if (!PlayerData::ProductIsPomItem(won.items_id())) second.push_back(won.duplicate_id() > 0 ? won.duplicate_id() : won.items_id());
  EXPECT_EQ(shown.size(), second.size()) << "the second bag's own cards";
}

// Showing the bag page tells the promotions once, keeps the currency bar's
// shop buttons off while it follows the wallet, and plays the footer at twice
// its speed.
TEST_F(OpenBagJourneyTest, ShowingTheBagPageTellsThePromotionsAndSetsUpItsBarAndFooter) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] {
    const ServerConnection* c = ServerConnection::Instance();
    return SessionOpen() && c->CurrentState() == ClientState::Offgame && ParsedConfiguration() != nullptr;
  }, 6000));
  auto entered = [] {
    const std::vector<std::string> queued = Quillon::PromoSystem::PromoEventDispatcher::QueuedEvents();
    return std::count(queued.begin(), queued.end(), std::string("EVENT_ENTER_OPEN_BAG_PAGE"));
  };
  const auto before = entered();
  GameManager::Instance()->OpenGiftBag("bag_common");
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(entered(), before + 1);
  const CurrencyBarManager* bars = CurrencyBarManager::Instance();
  ASSERT_NE(bars, nullptr);
  ASSERT_TRUE(bars->currencyBar);
  EXPECT_FALSE(bars->currencyBar->buttonsActive) << "no shop from the bag page's bar";
  EXPECT_TRUE(bars->updateInterfaceEnabled);
  ASSERT_TRUE(page->footerAnim);
  for (const char* clip : {"footer_enter", "footer_exit"}) {
    const engine::AnimationState* state = page->footerAnim->GetState(clip);
    ASSERT_NE(state, nullptr) << clip;
    EXPECT_FLOAT_EQ(state->speed, 2.0f) << clip;
  }
}

// Leaving the bag page tells the promotions once; its customise button goes
// to the hub, whose back then leads to the main page.
TEST_F(OpenBagJourneyTest, LeavingTheBagPageTellsThePromotionsAndCustomiseComesBackToTheMainPage) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] {
    const ServerConnection* c = ServerConnection::Instance();
    return SessionOpen() && c->CurrentState() == ClientState::Offgame && ParsedConfiguration() != nullptr;
  }, 6000));
  auto left = [] {
    const std::vector<std::string> queued = Quillon::PromoSystem::PromoEventDispatcher::QueuedEvents();
    return std::count(queued.begin(), queued.end(), std::string("EVENT_LEAVE_OPEN_BAG_PAGE"));
  };
  const auto before = left();
  UICustomizePage::prevPage = "ShopScrollerPage";
  // A prize bag whose contents came with it, and made no card: it is done once opened.
  TimedBagReward prize;
  prize.bagCategory = BagData::BagCategory::common;
  prize.IsTimed = true;
  UIOpenBagPage::SetOpenSingleBagMode();
  UIOpenBagPage::PreOpenedBagReward = prize;
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(prize.bagCategory);
  UIManager::GoToPage("OpenBagPage");
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(left(), before);
  ASSERT_TRUE(Frames([page] { return page->canOpenWithOneTap; }, 120));
  page->OpenBag();
  ASSERT_TRUE(Frames([page] { return page->inputsEnabled; }, 600));
  Frames([] { return false; }, 2);
  page->Signal_OnCustomizeRelease();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "HubPage"; }, 300)) << UIManager::ActivePageName();
  EXPECT_EQ(UICustomizePage::prevPage, "MainPage");
  EXPECT_EQ(left(), before + 1);
}
}  // namespace
