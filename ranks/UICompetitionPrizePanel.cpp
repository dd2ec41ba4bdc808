/*
 * Shows the player's competition results, a block for each kind of board, and pays the awards when
 * the player leaves. Setup stores the results and the callback and resets the state, so it has to
 * run before the other methods. The continue and share buttons run Collect and then StartClosing,
 * whose routine waits and has the dynamic manager hide the panel; a forced removal only collects.
 * How much is paid depends on the owed amounts shared through GameManager, not on the results
 * alone. OnExitAnimationEnded finally passes control back through the stored callback.
 */
#include "ranks/UICompetitionPrizePanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/render/ParticleSystem.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/ui/Text.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "ranks/UILeaderboardPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UICompetitionPrizePanel, UIDynamic::UIDynamicPanel);

namespace {

using protocol::leaderboard_award;
using protocol::leaderboard_result;
using Cat = UILeaderboardPage::LeaderboardCategories;

// Null for a missing parent or a path not found, so the two setters below pass over parts that a
// template lacks.
engine::GameObject* Child(engine::GameObject* parent, const std::string& path) {
  if (parent == nullptr) return nullptr;
  engine::Transform* t = parent->transform()->Find(path);
  return t != nullptr ? t->gameObject() : nullptr;
}

void SetChildText(engine::GameObject* parent, const std::string& path, const std::string& text) {
  if (engine::GameObject* go = Child(parent, path)) {
    if (auto* label = go->GetComponent<engine::ui::Text>()) label->SetText(text);
  }
}

void SetChildActive(engine::GameObject* parent, const std::string& path, bool active) {
  if (engine::GameObject* go = Child(parent, path)) go->SetActive(active);
}

// Amounts are unsigned on the wire; the wallet adds 32-bit quantities.
int32_t Amount(const leaderboard_award& award) {
  // Capped before the cast: 3,000,000,000 becomes 2,147,483,647 instead of a negative amount.
  return static_cast<int32_t>(std::min<uint32_t>(award.amount(), INT32_MAX));
}

}  // namespace

UICompetitionPrizePanel::Hooks& UICompetitionPrizePanel::hooks() {
  static Hooks h;
  // The static makes the registration run once, on the first call; the comma with true only gives
  // it a value to hold. After an engine reset the hooks are back at their defaults.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UICompetitionPrizePanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("medalsSprites", medalsSprites);
  v.Field("tfTitle", tfTitle);
  v.Field("tfMessage", tfMessage);
  v.Field("tfContinue", tfContinue);
  v.Field("worldGo", worldGo);
  v.Field("leagueGo", leagueGo);
  v.Field("countryGo", countryGo);
  v.Field("friendsGo", friendsGo);
  v.Field("leagues", leagues);
  v.Field("countryFlag", countryFlag);
  v.Field("avatarImage", avatarImage);
  v.Field("continueBtn", continueBtn);
  v.Field("collectFxPlaceholder", collectFxPlaceholder);
  v.Field("collectFxTemplate", collectFxTemplate);
}

const engine::MessageTable& UICompetitionPrizePanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UICompetitionPrizePanel::Signal_OnContinueRelease),
       engine::Message("Signal_OnFacebookShareRelease", &UICompetitionPrizePanel::Signal_OnFacebookShareRelease),
       engine::Message("Signal_OnLastWeekResultsRelease", &UICompetitionPrizePanel::Signal_OnLastWeekResultsRelease),
       engine::Message("OnBackButtonAction", &UICompetitionPrizePanel::OnBackButtonAction),
       engine::Message("OnForcedRemove", &UICompetitionPrizePanel::OnForcedRemove),
       engine::Message("OnPlayerAvatarReceived", &UICompetitionPrizePanel::OnPlayerAvatarReceived),
       engine::Message("OnHide", &UICompetitionPrizePanel::OnHide)});
  return table;
}

void UICompetitionPrizePanel::Setup(const std::vector<leaderboard_result>& results, std::function<void()> onClosedPopup) {
  onClosedPopupAction = std::move(onClosedPopup);
  // A copy, because CollectPrizes walks the list again after Setup has returned.
  leaderboardResultsList = results;
  // A panel that is set up again starts unpaid: with the old flag Collect would return at once,
  // and with a valid old routine handle the buttons would be ignored.
  collected = false;
  closing_ = {};
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText("ranking_results"));
  if (tfMessage) tfMessage->SetText(UIDynamic::LocalizedText("ranking_award_descr"));
  OnPlayerAvatarReceived();
  // All blocks are hidden first, so a board without a result in this list stays out of sight.
  for (const auto& block : {worldGo, leagueGo, countryGo, friendsGo}) {
    if (block) block->SetActive(false);
  }
  for (const leaderboard_result& result : leaderboardResultsList) {
    engine::GameObject* block = nullptr;
    std::string tab;
    switch (result.type()) {
      case leaderboard_result::WorldT: block = worldGo.get(); tab = "ranking_world_tab"; break;
      case leaderboard_result::CountryT: {
        block = countryGo.get();
        tab = "ranking_country_tab";
        const UIData* data = UIData::Get();
        if (countryFlag && data != nullptr) countryFlag->SetSprite(data->GetCountryFlagSprite(result.country()));
        break;
      }
      case leaderboard_result::LeagueT:
        block = leagueGo.get();
        tab = "ranking_league_tab";
        for (size_t i = 0; i < leagues.size(); ++i) {
          // Shows one league's object by index; a league past the end of the list hides them all.
          if (leagues[i]) leagues[i]->SetActive(i == result.league());
        }
        break;
      case leaderboard_result::FriendsT: block = friendsGo.get(); tab = "ranking_friends_tab"; break;
      // An unknown type gets no block, but its award still counts, as CollectPrizes goes through
      // the whole list.
      default: continue;
    }
    if (block == nullptr) continue;
    block->SetActive(true);
    SetChildText(block, "tfCompetition", UIDynamic::LocalizedText(tab));
    SetChildText(block, "btLastWeekResults/tfLabel", UIDynamic::LocalizedText("ranking_last_week_result"));
    SetPrizeObjects(block, result);
  }
  if (tfContinue) tfContinue->SetText(UIDynamic::LocalizedText("menu_collect"));
  if (continueBtn) {
    // StartClosing hides and disables the button, so both are undone here.
    continueBtn->gameObject()->SetActive(true);
    continueBtn->SetInteractable(true);
  }
  Sound("menu_panel", false);
  Sound("menu_congratulation_panel", false);
}

// Until the picture has arrived the template's image stays.
void UICompetitionPrizePanel::OnPlayerAvatarReceived() {
  const PlayerData* player = PlayerData::Instance();
  if (avatarImage && player != nullptr && player->userData.avatar) avatarImage->SetSprite(player->userData.avatar);
}

void UICompetitionPrizePanel::SetPrizeObjects(engine::GameObject* parent, const leaderboard_result& result) {
  const uint32_t rank = result.rank();
  // Rank 0 falls outside and is written like a rank past third, as "#0".
  const bool important = rank >= 1 && rank <= 3;
  SetChildActive(parent, "important", important);
  SetChildActive(parent, "normal", !important);
  if (important) {
    engine::GameObject* rosette = Child(parent, "important/rosette");
    auto* image = rosette != nullptr ? rosette->GetComponent<engine::ui::Image>() : nullptr;
    // Medals count from 0, so rank 2 takes sprite 1. The rank is at least 1 here, which keeps the
    // unsigned subtraction from wrapping.
    if (image != nullptr && rank <= medalsSprites.size()) image->SetSprite(medalsSprites[rank - 1]);
  } else {
    SetChildText(parent, "normal/tfValue", "#" + std::to_string(rank));
  }
  const std::optional<leaderboard_award> award = GameManager::GetLeaderboardAward(&result);
  const bool cash = award && award->type() == leaderboard_award::Cash;
  SetChildActive(parent, "icon_cash", cash);
  SetChildActive(parent, "icon_coin", !cash);
  SetChildText(parent, "tfPrizeAmount", Quillon::Core::StringUtils::FormatGroupSeparator(award ? Amount(*award) : 0));
}

// A product award is no balance: the session left the wallet alone for it,
// so it is not paid as coins here either. The session's balance held the
// awards back for this panel: collecting gives back what is still held, no
// more. A new session meanwhile sets the wallet to the server's figure, the
// awards in it, and holds only what it lists again. No key: a later session
// that lists them again holds them again.
void UICompetitionPrizePanel::CollectPrizes() {
  if (PlayerData::Instance() == nullptr) return;
  // The sums are 64-bit because two capped awards together already exceed a signed 32-bit value.
  int64_t coins = 0, cash = 0;
  for (const leaderboard_result& result : leaderboardResultsList) {
    const std::optional<leaderboard_award> award = GameManager::GetLeaderboardAward(&result);
    if (!award || award->amount() == 0) continue;
    if (award->type() == leaderboard_award::Cash) cash += Amount(*award);
    if (award->type() == leaderboard_award::Coins) coins += Amount(*award);
  }
  GameManager::OwedAwards& owed = GameManager::CompetitionAwardsOwed;
  // With 500 listed and 300 owed, 300 is paid; with 800 owed, 500 is paid and 300 stays owed. A
  // negative figure pays nothing. The outer cap keeps the casts to 32 bits below from losing
  // anything.
  coins = std::min<int64_t>(std::clamp<int64_t>(owed.coins, 0, coins), INT32_MAX);
  cash = std::min<int64_t>(std::clamp<int64_t>(owed.cash, 0, cash), INT32_MAX);
  // Taken off the shared figure as it is paid, so that a later collection can't draw the same sum
  // again.
  owed.coins -= coins;
  owed.cash -= cash;
  // The lobby's bar counts the awards up as they land.
  CurrencyBarManager* bars = UIManager::ActivePageName() == "MainPage" ? CurrencyBarManager::Instance() : nullptr;
  UICurrencyBar* bar = bars != nullptr ? bars->CurrencyBar() : nullptr;
  // Switched on before Apply changes the balance, so that the bar is ready when the new figure
  // comes.
  if (bar != nullptr && cash > 0) bar->SetLerpingHardCurrencyEnabled(true);
  if (bar != nullptr && coins > 0) bar->SetLerpingSoftCurrencyEnabled(true);
  Payout payout;
  payout.kind = "competition";
  if (cash > 0) payout.lines.push_back(GrantLine::Delta(GrantLine::Target::Cash, static_cast<int32_t>(cash)));
  if (coins > 0) payout.lines.push_back(GrantLine::Delta(GrantLine::Target::Coins, static_cast<int32_t>(coins)));
  // Sums of 0 make no line, and an empty payout isn't applied; the hook below hears of the
  // collection all the same.
  if (!payout.lines.empty()) GrantApplier::Instance().Apply(payout);
  if (hooks().collected) hooks().collected(coins, cash);
}

void UICompetitionPrizePanel::Collect() {
  if (collected) return;
  // Set before paying, so a call that comes back in during the payout finds the flag up and
  // leaves.
  collected = true;
  CollectPrizes();
  // Paid: the balance updates held while the awards waited follow now, on
  // every road out of the panel, so the wallet ends at the server's figure.
  GameManager::CompetitionAwardsUncollected = false;
  GameManager::CheckUserInfoUpdateDataDelayed();
  if (UIManager* manager = UIManager::Instance()) {
    manager->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

bool UICompetitionPrizePanel::Accepting() const { return UIRoot::IsInputValid() && UIRoot::InputsEnabled() && !exiting; }

void UICompetitionPrizePanel::StartClosing() {
  Sound("menu_button_collect", false);
  if (!collectFx_ && collectFxTemplate && collectFxPlaceholder) {
    if (engine::GameObject* fx = engine::Instantiate(*collectFxTemplate->gameObject(), collectFxPlaceholder.get())) {
      fx->SetActive(true);
      fx->transform()->SetLocalPosition(engine::Vector3::zero());
      fx->transform()->SetLocalRotation(engine::Quaternion::identity());
      collectFx_ = fx->GetComponent<engine::ParticleSystem>();
    }
  }
  if (engine::ParticleSystem* fx = collectFx_.get()) fx->Play();
  if (continueBtn) {
    continueBtn->gameObject()->SetActive(false);
    continueBtn->SetInteractable(false);
  }
  // The handle marks a closing under way: both buttons test it and do nothing while it is valid.
  if (!closing_.valid()) closing_ = StartRoutine(ClosePopupInternalDelayed(this));
}

void UICompetitionPrizePanel::Signal_OnContinueRelease() {
  if (!Accepting() || closing_.valid()) return;
  // Paid before the closing starts, so the award doesn't hang on the delay or the animation.
  Collect();
  StartClosing();
}

void UICompetitionPrizePanel::Signal_OnFacebookShareRelease() {
  if (!Accepting() || closing_.valid()) return;
  CollectAndShare();
}

// Nothing is shared: the button collects and closes like the other.
void UICompetitionPrizePanel::CollectAndShare() {
  Sound("click", false);
  Collect();
  StartClosing();
}

void UICompetitionPrizePanel::OnBackButtonAction() { Signal_OnContinueRelease(); }

// No input check here, unlike the buttons: an award not yet collected is paid now, and after a
// button press the flag makes this do nothing.
void UICompetitionPrizePanel::OnForcedRemove() { Collect(); }

void UICompetitionPrizePanel::Signal_OnLastWeekResultsRelease(int32_t type) {
  if (!Accepting()) return;
  Sound("click", false);
  // Only the league is mapped by name. The other types are cast by number, so World, Country and
  // Friends need equal values in both enums.
  const Cat category = type == leaderboard_result::LeagueT ? Cat::League : static_cast<Cat>(type);
  UIRoot::ShowLeaderboardLastResultsPanel(static_cast<int32_t>(category), nullptr, true);
}

// The reference is taken by value, so after the wait the routine can tell whether the panel is
// still there; a plain pointer couldn't.
engine::Routine UICompetitionPrizePanel::ClosePopupInternalDelayed(engine::Ref<UICompetitionPrizePanel> self) {
  co_await engine::WaitForSeconds{kCloseDelay};
  if (!self) co_return;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->HideElement(self->TypeName(), true);
}

// The exit came to rest (or the panel was taken away): the step of the flow ends.
void UICompetitionPrizePanel::OnExitAnimationEnded() {
  closing_ = {};
  UIDynamicPanel::OnExitAnimationEnded();
  // The callback is moved to a local and the member cleared before the call, so it runs at most
  // once for each Setup, and it may set up this panel anew without its fresh callback being wiped.
  if (std::function<void()> action = std::move(onClosedPopupAction)) {
    onClosedPopupAction = nullptr;
    action();
  }
}
