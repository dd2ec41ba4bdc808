/*
 * Runs the friends page with its three tabs: the friends to challenge, the sending of gifts and
 * the inbox. The UIPage's enter and exit events lead to OnShow and OnHide, which set up and undo
 * what the page shares with the rest of the UI; between them Update follows the search field, the
 * spinner and the animator. A list fill is a routine that each new search restarts. A gift action
 * stores the friend's id first, then the manager's flow events block the page, hand the work to
 * the visible tab and free the interaction. Hooks connect the page to the UI around it.
 */
#include "social/pages/UIPlayWithFriendsPage.h"

#include <algorithm>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "core/MemoryInfo.h"
#include "downloads/SpriteCacheManager.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Regex.h"
#include "platform/Utf8.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/friends/FriendsListAdapter.h"
#include "social/friends/FriendPresence.h"
#include "social/friends/UIFriendItem.h"
#include "social/pages/FriendsBigPanel.h"
#include "social/pages/UIPlayWithFriendsInboxSection.h"
#include "social/pages/UIPlayWithFriendsSendSection.h"
#include "ui/UIRoot.h"
#include "ui/shell/ActivePageMessage.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UI3DManagerBase.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/ButtonStateSwapper.h"

ENGINE_REGISTER_TYPE(UIPlayWithFriendsPage, engine::MonoBehaviour);

using FriendsData::UIFriendData;
using Invitable = PlayWithFriendsManager::InvitableFriend;
using Sections = UIPlayWithFriendsPage::Sections;
using StateManagement::AppStateManager;

namespace {

// Calling SetActive just on a change lets Update use this each frame without switching the object
// again. A null object is ignored.
void Visible(engine::GameObject* go, bool on) {
  if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}
void Visible(const engine::Ref<engine::GameObject>& go, bool on) { Visible(go.get(), on); }
template <class C>
void Visible(const engine::Ref<C>& c, bool on) {
  if (c) Visible(c->gameObject(), on);
}
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
// The page has its own title over the shared background: the background's logo stays hidden while it shows.
void BackgroundLogo(UIBackgroundController* background, bool shown) {
  if (background != nullptr && background->logoCanvasGroup) background->logoCanvasGroup->gameObject()->SetActive(shown);
}
void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, 1.0f, false);
}
// The tab has one label per button state, so all three need the text or it would change when the
// tab is pressed or selected. A state without that child or without a Text is skipped.
void TabLabels(const engine::Ref<ButtonStateSwapper>& tab, const std::string& key) {
  if (!tab) return;
  const std::string text = UIDynamic::LocalizedText(key);
  for (const char* path : {"normal/tfLabel", "over/tfLabel", "selected/tfLabel"}) {
    engine::Transform* child = tab->transform()->Find(path);
    if (auto* label = child != nullptr ? child->gameObject()->GetComponent<engine::ui::Text>() : nullptr) label->SetText(text);
  }
}
void TextAt(engine::GameObject* root, const char* path, const std::string& key) {
  if (root == nullptr) return;
  engine::Transform* child = root->transform()->Find(path);
  if (auto* label = child != nullptr ? child->gameObject()->GetComponent<engine::ui::Text>() : nullptr)
    label->SetText(UIDynamic::LocalizedText(key));
}

}  // namespace

// One set of hooks serves all pages and is built on first use. A hook may be left empty, so test
// it before calling it.
UIPlayWithFriendsPage::Hooks& UIPlayWithFriendsPage::hooks() {
  static Hooks h;
  return h;
}

int32_t UIPlayWithFriendsPage::pageEnterId() {
  return UIDynamic::PopupEnterStateHash();
}
// Closing has ended when the animator is back in its resting state, so the exit is recognised by
// that state and not by one of its own.
int32_t UIPlayWithFriendsPage::pageExitId() {
  return UIDynamic::PopupRestingStateHash();
}

void UIPlayWithFriendsPage::Fields(engine::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("tfTitle", tfTitle);
  v.Field("btPlayTab", btPlayTab);
  v.Field("btSendTab", btSendTab);
  v.Field("btInboxTab", btInboxTab);
  v.Field("playContent", playContent);
  v.Field("sendSection", sendSection);
  v.Field("inboxSection", inboxSection);
  v.Field("friendsList", friendsList);
  v.Field("searchInputField", searchInputField);
  v.Field("tfPlaceholder", tfPlaceholder);
  v.Field("tfTyping", tfTyping);
  v.Field("btGiveFocusGo", btGiveFocusGo);
  v.Field("focusGo", focusGo);
  v.Field("clearSearchGo", clearSearchGo);
  v.Field("magnifierGo", magnifierGo);
  v.Field("textBgGo", textBgGo);
  v.Field("loadingGo", loadingGo);
  v.Field("blockGo", blockGo);
  v.Field("giftBadgeGo", giftBadgeGo);
  v.Field("tfGiftBadge", tfGiftBadge);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("heavyElements", heavyElements);
  v.Field("challengeSentFxTemplate", challengeSentFxTemplate);
  v.Field("spriteCacheSize", spriteCacheSize);
}

const engine::MessageTable& UIPlayWithFriendsPage::Messages() const {
  using P = UIPlayWithFriendsPage;
  // Built on the first call and then shared by all instances; it extends the base class's table,
  // so the inherited messages keep working.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnPlaySectionRelease", &P::Signal_OnPlaySectionRelease),
       engine::Message("Signal_OnSendSectionRelease", &P::Signal_OnSendSectionRelease),
       engine::Message("Signal_OnInboxSectionRelease", &P::Signal_OnInboxSectionRelease),
       engine::Message("Signal_OnInputFieldChangeText", &P::Signal_OnInputFieldChangeText),
       engine::Message("Signal_OnInputFieldEndEdit", &P::Signal_OnInputFieldEndEdit),
       engine::Message("Signal_OnClearInputSearch", &P::Signal_OnClearInputSearch),
       engine::Message("Signal_OnGiveFocusToInputSearch", &P::Signal_OnGiveFocusToInputSearch),
       engine::Message("Signal_OnHomeRelease", &P::Signal_OnHomeRelease),
       engine::Message("Signal_OnCustomizeRelease", &P::Signal_OnCustomizeRelease),
       engine::Message("Signal_OnLeaderboardRelease", &P::Signal_OnLeaderboardRelease),
       engine::Message("Signal_OnClubsRelease", &P::Signal_OnClubsRelease),
       engine::Message("Signal_OnShopRelease", &P::Signal_OnShopRelease),
       engine::Message("Signal_OnFriendRelease", &P::Signal_OnFriendRelease),
       engine::Message("Signal_OnBackRelease", &P::Signal_OnBackRelease),
       engine::Message("OnBackButtonAction", &P::OnBackButtonAction),
       engine::Message("OnShopPopupAppeared", &P::OnShopPopupAppeared),
       engine::Message("OnStartRemoveShopPopup", &P::OnStartRemoveShopPopup),
       engine::Message("OnForcedRemove", &P::OnForcedRemove)});
  return table;
}

// ---------------------------------------------------------------- the list

std::string UIPlayWithFriendsPage::Trim(const std::string& text) {
  // Just space, tab, CR and LF are cut. For "  Ann " first is 2 and last is 4, so three characters
  // from index 2 remain; a text of blanks alone gives an empty string.
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Case is ignored at first, but names that differ in case alone fall back to a plain comparison.
// "Ann" and "ann" therefore have a fixed order, "Ann" first, and count as equal just when they are
// identical.
bool UIPlayWithFriendsPage::NameLess(const std::string& a, const std::string& b) {
  const std::string la = platform::Utf8::ToLower(a), lb = platform::Utf8::ToLower(b);
  if (la != lb) return la < lb;
  return a < b;
}

// The search may match anywhere in the name, not just at its start, and ignores case. An empty
// search matches each name.
bool UIPlayWithFriendsPage::NameMatches(const std::string& name, const std::string& search) {
  if (search.empty()) return true;
  return platform::Utf8::ToLower(name).find(platform::Utf8::ToLower(search)) != std::string::npos;
}

// The character is encoded as UTF-8 by itself, so the pattern judges one whole code point at a
// time. Without a pattern anything may be typed; a pattern that fails while matching refuses the
// character and logs why.
bool UIPlayWithFriendsPage::CharacterAllowed(const platform::Regex* pattern, char32_t c) {
  if (pattern == nullptr) return true;
  std::string one;
  platform::Utf8::AppendCodePoint(one, c);
  try {
    return pattern->IsMatch(one);
  } catch (const platform::RegexError& e) {
    engine::Debug::LogWarning(std::string("friends search: the character pattern failed: ") + e.what());
    return false;
  }
}

std::vector<protocol::friend_info> UIPlayWithFriendsPage::SortFriends(
    std::vector<protocol::friend_info> friends, bool byRecentlyOnline,
    const std::function<double(const protocol::friend_info&)>& recentIdx) {
  // Keeps the recent index next to its friend, so the callback runs once per friend and not on
  // each comparison of the sort.
  struct Keyed {
    protocol::friend_info info;
    double recent = 0.0;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(friends.size());
  for (auto& f : friends) {
    // Must be read before the move on the next line, which empties f.
    const double recent = byRecentlyOnline && recentIdx ? recentIdx(f) : 0.0;
    keyed.push_back({std::move(f), recent});
  }
  const auto online = [](const protocol::friend_info& f) { return Rerora::Friends::IsOnline(f); };
  const auto challengeable = [](const protocol::friend_info& f) { return f.has_challengeable() && f.challengeable(); };
  // The first key that differs decides: online, then the lower recent index, then challengeable,
  // then higher winnings, then the name. Each test returns on a difference alone, which keeps the
  // order consistent as std::stable_sort requires.
  std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    if (online(a.info) != online(b.info)) return online(a.info);
    if (byRecentlyOnline && a.recent != b.recent) return a.recent < b.recent;
    if (challengeable(a.info) != challengeable(b.info)) return challengeable(a.info);
    // Winnings are compared as floats, so large amounts that round to the same float, such as
    // 16777216 and 16777217, count as equal and the name decides.
    const float wa = static_cast<float>(a.info.total_winnings()), wb = static_cast<float>(b.info.total_winnings());
    if (wa != wb) return wa > wb;
    return NameLess(a.info.display_name(), b.info.display_name());
  });
  std::vector<protocol::friend_info> out;
  out.reserve(keyed.size());
  for (auto& k : keyed) out.push_back(std::move(k.info));
  return out;
}

// The configured size is a floor and the memory class limits just the growth beyond it. With 400
// friends and 100 configured, normal memory gives min(400, 250) = 250, while small memory gives
// min(400, 25) = 25 and so stays at 100.
int32_t UIPlayWithFriendsPage::SpriteCacheSizeFor(int32_t friends, int32_t configured, bool smallMemory) {
  return std::max(configured, std::min(friends, smallMemory ? 25 : 250));
}

void UIPlayWithFriendsPage::ResizeSpriteCache(int32_t friends, int32_t configured) {
  // A size below 1 means there is nothing to apply, and the cache keeps the size it has.
  if (configured < 1) return;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache == nullptr) return;
  const bool small = MemoryInfo::GetDeviceRamCategory() == MemoryInfo::RamCategory::Small;
  cache->SetCacheSize(SpriteCacheManager::TEMPORARY_CATEGORY, SpriteCacheSizeFor(friends, configured, small));
}

std::vector<Invitable> UIPlayWithFriendsPage::SortInvitables(std::vector<Invitable> invitables) {
  std::stable_sort(invitables.begin(), invitables.end(),
                   [](const Invitable& a, const Invitable& b) { return NameLess(a.name, b.name); });
  return invitables;
}

// Friends come first, then the invitables, both in the order given, so sort them beforehand. Each
// row owns a copy of its friend, so the entries outlive the vectors passed in.
std::vector<UIFriendData> UIPlayWithFriendsPage::BuildEntries(const std::vector<protocol::friend_info>& friends,
                                                             const std::vector<Invitable>& invitables,
                                                             const std::string& search, const std::vector<int32_t>& intervals) {
  std::vector<UIFriendData> entries;
  for (const protocol::friend_info& f : friends) {
    if (!NameMatches(f.display_name(), search)) continue;
    UIFriendData e;
    e.friendInfo = std::make_shared<const protocol::friend_info>(f);
    entries.push_back(std::move(e));
  }
  int32_t counter = 0;
  size_t k = 0;
  for (size_t i = 0; i < invitables.size(); ++i) {
    const Invitable& inv = invitables[i];
    if (NameMatches(inv.name, search)) {
      UIFriendData e;
      e.facebookUser = std::make_shared<const Vel_Facebook::Utils::FacebookUser>(inv.id, inv.name, inv.pictureUrl);
      entries.push_back(std::move(e));
    }
    // Rows that invite more contacts are left out during a search, and none follows the last
    // invitable, where it would end the list.
    if (!search.empty() || i + 1 == invitables.size()) continue;
    ++counter;
    // The intervals say how many contacts stand before each such row, and the last one repeats.
    // With {2, 3} and nine contacts, rows follow the 2nd, the 5th and the 8th; the 9th is last and
    // gets none.
    if (!intervals.empty() && counter >= intervals[k]) {
      UIFriendData more;
      more.isFbSpamInvite = true;
      entries.push_back(std::move(more));
      counter = 0;
      if (k + 1 < intervals.size()) ++k;
    }
  }
  return entries;
}

// ---------------------------------------------------------------- life cycle

void UIPlayWithFriendsPage::Awake() {
  page_ = GetComponent<UIPage>();
  // The handlers capture this, so the tokens are kept for OnDestroy to take them off again.
  if (UIPage* page = page_.get()) {
    enterToken_ = page->onEnter.Subscribe([this](UIPage* p) { OnShow(p); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* p) { OnHide(p); });
  }
  if (searchInputField) {
    searchInputField->onValueChanged.AddListener([this](const std::string& t) { Signal_OnInputFieldChangeText(t); });
    searchInputField->onEndEdit.AddListener([this](const std::string& t) { Signal_OnInputFieldEndEdit(t); });
  }
}

void UIPlayWithFriendsPage::OnDestroy() {
  // The UIPage may already be gone, in which case the reference is empty and there is nothing to
  // unsubscribe from.
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  // Still set when the page is destroyed while it shows, as OnHide has then not removed the
  // listeners. The manager would otherwise keep a pointer to a dead page.
  if (listening_) {
    if (RoreviVozer* gifts = RoreviVozer::Instance()) {
      gifts->FlowEvents().RemoveListener(this);
      gifts->UiRefreshRequestEvents().RemoveListener(this);
    }
  }
}

void UIPlayWithFriendsPage::OnShow(UIPage*) {
  shown_ = true;
  everShown_ = true;
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    background->ResumeRendering();
    BackgroundLogo(background, false);
    background->ReEnableElementsForFPS();
  }
  UIFriendItem::ResetCompromizeCount();
  if (hooks().footer) hooks().footer(gameObject(), true);
  Visible(blockGo, false);
  // Shop popups counted during an earlier showing no longer matter. The count restarts together
  // with the heavy elements being switched on, so the two agree.
  disableElementsCounter = 0;
  SetHeavyElements(true);

  SetText(tfTitle, UIDynamic::LocalizedText("friends_title"));
  SetText(tfPlaceholder, UIDynamic::LocalizedText("friends_search"));
  SetText(tfTyping, UIDynamic::LocalizedText("friends_search"));
  TabLabels(btPlayTab, "friends_page_challange");
  TabLabels(btSendTab, "friends_page_gifts");
  TabLabels(btInboxTab, "friends_page_inbox");
  if (sendSection) {
    engine::GameObject* send = sendSection->gameObject();
    TextAt(send, "content/SendGifts/tfTitle", "gifting_send_gifts_btn_label");
    TextAt(send, "content/RequestGifts/tfTitle", "gifting_request_gifts_btn_label");
    TextAt(send, "content/InviteFriends/tfTitle", "friends_invite_propose_title");
    TextAt(send, "tfDescription", "menu_gift_center_outbox_body_label");
  }
  if (inboxSection) {
    engine::GameObject* inbox = inboxSection->gameObject();
    TextAt(inbox, "bottomBar/acceptAllContainer/btRequestGifts/tfLabel", "gifting_request_gifts_btn_title");
    TextAt(inbox, "bottomBar/btInviteFriends/tfLabel", "friends_invite_propose_title");
  }

  // Puts the search field in its idle look, matching the flag that UpdateSearchField compares with
  // the focus to see a change.
  searchStrSetToDefault = true;
  Visible(focusGo, false);
  Visible(btGiveFocusGo, true);
  if (hooks().showCurrencyBar) hooks().showCurrencyBar(currencyBarPlaceholder.get());

  SetupGiftBadge();
  isInitialized = true;
  FriendsBigPanel::BeginShowing(searchStr, searchInputField.get(), searchPattern_, spriteCacheSize);
  Visible(loadingGo, false);
  // A fill left over from before would bring the rows of the old search.
  StopFill();
  // The search was just emptied: the challenge tab fills again when it first shows.
  scrollerFilled = false;
  if (requestedSection == Sections::playSection) StartFill();

  Sound("menu_panel");
  UIDynamic::SendToActivePage("OnBigPanelAppearing");
  // Update watches for the end of the enter animation and then reports OnBigPanelAppeared; until
  // that point the clubs button does nothing.
  checkIfEnterFinished = true;
  startRemoveMsgSent = false;
  leavingPublished_ = false;
  if (anim) {
    // Starting at time 0 makes the animation begin anew, whatever state the animator was left in.
    anim->Play("PopupStart", 0, 0.0f);
    anim->SetBool("entering", true);
  }
  exiting = false;

  if (hooks().promoTrigger) hooks().promoTrigger(true);
  if (hooks().visit) hooks().visit("enter", requestedSection);
  Visible(playContent, true);
  // Flow events are heard just while the page shows. listening_ records it for OnDestroy.
  if (RoreviVozer* gifts = RoreviVozer::Instance()) {
    gifts->FlowEvents().AddListener(this);
    gifts->UiRefreshRequestEvents().AddListener(this);
    listening_ = true;
  }
  // Comes after the "enter" visit, so that the tab's own visit follows it, and after playContent
  // was shown, since this hides it again for the other two tabs.
  SetupSection(requestedSection);
}

void UIPlayWithFriendsPage::OnHide(UIPage*) {
  // A second exit, or one without an enter, must not undo the shared UI again, for example by
  // showing the logo over another page.
  if (!shown_) return;
  shown_ = false;
  if (RoreviVozer* gifts = RoreviVozer::Instance()) {
    gifts->FlowEvents().RemoveListener(this);
    gifts->UiRefreshRequestEvents().RemoveListener(this);
  }
  listening_ = false;
  // A flow may still run: its end no longer reaches the page, so nothing else
  // would turn input back on.
  UnlockGiftBlocks();
  // UnlockGiftBlocks hides the blocking object and frees the list and the interaction, but it does
  // not end this hold.
  blocked_.Release();
  // Nor would anything give the currency bar its counting back.
  if (currencyBarSuspended_) ResumeCurrencyBar();
  BackgroundLogo(UIBackgroundController::Instance(), true);
  UIRoot::RemoveUserProfile(false);
  if (hooks().footer) hooks().footer(gameObject(), false);
  Visible(playContent, true);
  StopFill();
  if (hooks().visit) hooks().visit("exit", currentSection);
}

void UIPlayWithFriendsPage::OnDisable() {
  // An object disabled before its first showing has set up nothing that would need undoing.
  if (everShown_) FriendsBigPanel::Gone(startRemoveMsgSent, spriteCacheSize);
}

void UIPlayWithFriendsPage::SetupWithNoFooter() {
  if (hooks().footer) hooks().footer(gameObject(), false);
}

// The one place where a tab becomes current, so content, tab buttons, currency bar, remembered
// section and app state change together. It starts no fill: callers that open the challenge tab do
// that themselves.
void UIPlayWithFriendsPage::SetupSection(Sections s) {
  currentSection = s;
  Visible(inboxSection, s == Sections::inboxSection);
  Visible(sendSection, s == Sections::sendGiftSection);
  Visible(playContent, s == Sections::playSection);
  // The currency bar's place belongs to the two gift tabs; the challenge tab does without it.
  if (currencyBarPlaceholder) Visible(currencyBarPlaceholder->gameObject(), s != Sections::playSection);
  if (btPlayTab) btPlayTab->SetSelected(s == Sections::playSection);
  if (btSendTab) btSendTab->SetSelected(s == Sections::sendGiftSection);
  if (btInboxTab) btInboxTab->SetSelected(s == Sections::inboxSection);
  prevSectionBeforeShop = s;
  if (s == Sections::playSection) RefreshFriends();
  if (hooks().visit) hooks().visit("tab", s);
  if (AppStateManager* states = AppStateManager::Get()) {
    const StateManagement::State state = s == Sections::playSection       ? StateManagement::State::Social_Friends
                                         : s == Sections::sendGiftSection ? StateManagement::State::Social_Gift
                                                                          : StateManagement::State::Social_Inbox;
    states->ChangeState(state, std::nullopt);
  }
}

void UIPlayWithFriendsPage::Signal_OnPlaySectionRelease() {
  Sound("click");
  // Covers a page that opened on another tab, where OnShow left the list empty. A finished or
  // running fill is left alone, so pressing the tab again does not rebuild the list.
  if (!scrollerFilled && !fillingScroller) StartFill();
  SetupSection(Sections::playSection);
}
void UIPlayWithFriendsPage::Signal_OnSendSectionRelease() {
  Sound("click");
  SetupSection(Sections::sendGiftSection);
}
void UIPlayWithFriendsPage::Signal_OnInboxSectionRelease() {
  Sound("click");
  SetupSection(Sections::inboxSection);
}

// ---------------------------------------------------------------- filling

void UIPlayWithFriendsPage::StartFill() {
  // Stopping the previous fill first means that quick typing ends in one fill, for the latest
  // search.
  StopFill();
  // An inactive page starts no routine. The flag stays false as StopFill left it, so no spinner
  // turns for a fill that does not run.
  if (!gameObject()->activeInHierarchy()) return;
  fillingScroller = true;
  fillRoutine_ = StartRoutine(FillRoutine(this));
}

void UIPlayWithFriendsPage::StopFill() {
  // A stopped routine does not reach its last lines, so the handle and the flag are reset here.
  // scrollerFilled is left as it is: rows from an earlier fill are still in the list.
  if (fillRoutine_.valid()) StopRoutine(fillRoutine_);
  fillRoutine_ = {};
  fillingScroller = false;
}

engine::Routine UIPlayWithFriendsPage::FillRoutine(engine::Ref<UIPlayWithFriendsPage> self) {
  self->fillingScroller = true;
  co_await engine::EndOfFrame{};
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // The friends may still be on their way from the server. The wait goes frame by frame, and self
  // is tested after each one because the page can be destroyed meanwhile.
  while (friends.IsFriendsRequesting) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  self->scrollerEntries = FriendsBigPanel::ListEntries(self->searchStr, /*byRecentlyOnline=*/true, self->spriteCacheSize);
  if (FriendsListAdapter* list = self->friendsList.get()) {
    // A list that refuses its rows is logged and the routine goes on, so that the flags below are
    // still set and the spinner does not turn for ever.
    try {
      list->Initialize(self->scrollerEntries);
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(std::string("friends page: the list refused its rows: ") + e.what());
    }
    // Returns to the row kept by SaveScrollerActualItemIdx. Index 0 is the top, where no scrolling
    // is needed; the reset after it makes the return happen once and not on later searches.
    if (ScrollerActualItemIdx >= 1) list->ScrollTo(ScrollerActualItemIdx, 0.0f, 0.0f);
  }
  ScrollerActualItemIdx = 0;
  self->scrollerFilled = true;
  self->fillingScroller = false;
  // The routine is about to end, so StopFill must not find its handle and try to stop it.
  self->fillRoutine_ = {};
}

void UIPlayWithFriendsPage::RefreshFriends() {
  if (friendsList) friendsList->Refresh();
}

// Updates the rows in view without a refill, so the scroll position stays. The order of the list
// does not change either, even when the friend has just come online.
void UIPlayWithFriendsPage::UpdateFriendStatus(const protocol::friend_info& info) {
  if (!friendsList) return;
  for (UIFriendItem* row : friendsList->VisibleRows())
    if (row->UserId() == info.user_id()) row->UpdateStatus(info);
}

void UIPlayWithFriendsPage::SaveScrollerActualItemIdx() {
  // Without a list 0 is kept, which the next fill takes as the top.
  ScrollerActualItemIdx = friendsList ? friendsList->GetActualItemIdx() : 0;
}

void UIPlayWithFriendsPage::UpdateFbSpamInviteBtns() {
  if (friendsList) FriendsBigPanel::RedrawInviteMoreRows(friendsList->VisibleRows());
}

void UIPlayWithFriendsPage::UpdateInvitablesBtns() {
  if (friendsList) FriendsBigPanel::RedrawContactRows(friendsList->VisibleRows());
}

// The ids passed in are not used. The cooldowns decide who counts as invited, and they start
// before the rows are redrawn so that the buttons show them. The number reported is that of the
// cooldowns started. A failed request changes nothing.
void UIPlayWithFriendsPage::SpamInviteRequestSent(bool success, const std::vector<std::string>&) {
  if (!success) return;
  const std::vector<std::string> invited = FriendsBigPanel::StartInviteCooldowns();
  OnInviteRequestSent();
  UpdateInvitablesBtns();
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance())
    analytics->OnFacebookInviteSent(static_cast<int32_t>(invited.size()));
}

void UIPlayWithFriendsPage::StartChallengeSentFx(const engine::Vector3& position) {
  PlayChallengeSentFx(gameObject(), challengeSentFxTemplate, position, "friends page");
}

void UIPlayWithFriendsPage::PlayChallengeSentFx(engine::GameObject* host, const std::string& templateName,
                                                const engine::Vector3& position, const std::string& owner) {
  // Played before the template is loaded, so the sound is heard even when the effect is missing.
  Sound("menu_selected_opponent");
  const std::shared_ptr<engine::Template> source = engine::Template::Load(templateName);
  if (!source) {
    engine::Debug::LogWarning(owner + ": no effect template \"" + templateName + "\"");
    return;
  }
  engine::GameObject* fx = engine::Instantiate(source, host);
  if (fx == nullptr) return;
  fx->transform()->SetPosition(position);
  fx->transform()->SetRotation(engine::Quaternion::identity());
  if (engine::ParticleSystem* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
  // The effect is destroyed after a fixed time, so callers keep no reference to it.
  engine::Destroy(fx, kSentFxSeconds);
}

// ---------------------------------------------------------------- search

void UIPlayWithFriendsPage::Signal_OnInputFieldChangeText(const std::string& text) {
  const std::string trimmed = Trim(text);
  // Compares trimmed texts, so going from "ann" to "ann " starts no new fill. The same test lets
  // the end of editing and the check in Update come through here without repeating work.
  if (trimmed == searchStr) return;
  searchStr = trimmed;
  StartFill();
}

void UIPlayWithFriendsPage::Signal_OnInputFieldEndEdit(const std::string& text) { Signal_OnInputFieldChangeText(text); }

void UIPlayWithFriendsPage::Signal_OnClearInputSearch() {
  if (exiting) return;
  Sound("click");
  // Emptied before the field, so that field and searchStr agree when Update next compares them.
  // With the field set without notice, the fill at the end is the one started here.
  searchStr.clear();
  if (searchInputField) {
    searchInputField->SetTextWithoutNotify("");
    searchInputField->DeactivateInputField();
  }
  SetText(tfPlaceholder, UIDynamic::LocalizedText("friends_search"));
  SetText(tfTyping, UIDynamic::LocalizedText("friends_search"));
  searchStrSetToDefault = true;
  Visible(focusGo, false);
  Visible(textBgGo, false);
  Visible(btGiveFocusGo, true);
  StartFill();
}

// Just asks for the focus. The look of the field changes when UpdateSearchField sees it focused.
void UIPlayWithFriendsPage::Signal_OnGiveFocusToInputSearch() {
  if (exiting) return;
  Sound("click");
  if (searchInputField) searchInputField->ActivateInputField();
}

void UIPlayWithFriendsPage::UpdateSearchField() {
  engine::ui::InputField* field = searchInputField.get();
  if (field == nullptr) return;
  // Catches text that changed without an event reaching the page. When the event did arrive, both
  // sides are equal already.
  if (Trim(field->text()) != searchStr) Signal_OnInputFieldChangeText(field->text());
  Visible(clearSearchGo, !searchStr.empty());
  Visible(magnifierGo, searchStr.empty());
  const bool typing = field->isFocused();
  // The look changes on the two edges alone: focus gained while idle, or lost while in use. In the
  // other two combinations nothing is written. Losing the focus does not clear searchStr, so the
  // list stays filtered.
  if (typing && searchStrSetToDefault) {
    SetText(tfPlaceholder, "");
    searchStrSetToDefault = false;
    Visible(focusGo, true);
    Visible(textBgGo, true);
    Visible(btGiveFocusGo, false);
  } else if (!typing && !searchStrSetToDefault) {
    SetText(tfPlaceholder, UIDynamic::LocalizedText("friends_search"));
    SetText(tfTyping, UIDynamic::LocalizedText("friends_search"));
    searchStrSetToDefault = true;
    Visible(focusGo, false);
    Visible(textBgGo, false);
    Visible(btGiveFocusGo, true);
  }
}

// ---------------------------------------------------------------- gifts

void UIPlayWithFriendsPage::SetupGiftBadge() {
  const RoreviVozer* gifts = RoreviVozer::Instance();
  // Without a gift manager the inbox counts as empty and the badge is hidden.
  const int32_t n = BadgeCount(gifts != nullptr ? gifts->GetInboxCount() : 0);
  Visible(giftBadgeGo, n > 0);
  if (n > 0) SetText(tfGiftBadge, std::to_string(n));
}

void UIPlayWithFriendsPage::SendGift(const std::string& userId) {
  // One gift action runs at a time, and a stored id marks it as running. An empty id is refused
  // because it would look like no action at all.
  if (!userIdOfGiftInteraction.empty() || userId.empty()) return;
  RoreviVozer* gifts = RoreviVozer::Instance();
  if (gifts == nullptr) return;
  userIdOfGiftInteraction = userId;
  // Counts flows to learn whether the call started one: if flowBegins_ was 4 and is still 4
  // afterwards, no flow end will come to clear the id, so it is cleared here. The id must be set
  // before the call, as OnGiftFlowBegin reads it.
  const int32_t before = flowBegins_;
  gifts->SendGifts({userId});
  if (flowBegins_ == before) userIdOfGiftInteraction.clear();
}

// Returns true when a flow has begun, and then OnGiftFlowEnd frees the interaction. False means
// that nothing is running on behalf of this row.
bool UIPlayWithFriendsPage::OnAcceptGift(const UIGiftData& data) {
  if (!userIdOfGiftInteraction.empty()) return false;
  RoreviVozer* gifts = RoreviVozer::Instance();
  if (gifts == nullptr) return false;
  const std::string& id = data.giftData.CoreDetails.Id;
  userIdOfGiftInteraction = id;
  const int32_t before = flowBegins_;
  switch (data.giftType) {
    // This row is a friend's request, so accepting it sends a gift. Suggested rows go through a
    // call of their own.
    case UIGiftData::GiftType::GIFT_TO_SEND:
      if (data.giftData.IsSuggestedGift) gifts->AcceptGiftRequestSuggestion(id);
      else gifts->AcceptGiftRequest(id);
      break;
    case UIGiftData::GiftType::GIFT_TO_ACCEPT_AND_RETURN:
      gifts->AcceptGiftAndReturn(id);
      break;
    // A free gift is collected in the same way as one from a friend.
    case UIGiftData::GiftType::FREE:
    case UIGiftData::GiftType::GIFT_TO_ACCEPT:
      gifts->AcceptGift(id);
      break;
  }
  // The manager no longer holds that entry: no flow will end, so nothing
  // would ever free the interaction. The list shows what is really left.
  if (flowBegins_ == before) {
    userIdOfGiftInteraction.clear();
    if (inboxSection && inboxSection->gameObject()->activeInHierarchy()) inboxSection->RefillScroller();
    return false;
  }
  return true;
}

// Stores no id: the friends concerned are read from the inbox's rows, see UserIdsConcerned.
void UIPlayWithFriendsPage::OnAcceptAll() {
  if (RoreviVozer* gifts = RoreviVozer::Instance()) gifts->AcceptAll();
}

std::vector<std::string> UIPlayWithFriendsPage::UserIdsConcerned(GiftsManager::Flow flow) const {
  if (flow == GiftsManager::Flow::AcceptAll) {
    return inboxSection ? inboxSection->GetUserIdsOfEveryScrollerEntry() : std::vector<std::string>{};
  }
  // A list of one, holding the friend stored by SendGift or OnAcceptGift. Read it before the id is
  // cleared.
  return {userIdOfGiftInteraction};
}

void UIPlayWithFriendsPage::OnGiftFlowBegin(GiftsManager::Flow flow) {
  // Counted ahead of everything else; SendGift and OnAcceptGift compare this number to see that
  // their call had an effect.
  ++flowBegins_;
  // A flow that collects coins holds the currency bar's updates back. The flag remembers it, so
  // OnHide can resume them if the page leaves before the end.
  if (GiftsManager::IsACollectingFlow(flow) && hooks().currencyBarUpdates) {
    hooks().currencyBarUpdates(false);
    currencyBarSuspended_ = true;
  }
  ActivateBlock();
  if (inboxSection && inboxSection->gameObject()->activeInHierarchy()) {
    // The rows are locked before the section handles the flow, so the list is already still when
    // the section looks up the rows for these ids.
    inboxSection->LockScroller();
    inboxSection->OnGiftFlowBegin(flow, UserIdsConcerned(flow));
  }
}

void UIPlayWithFriendsPage::OnGiftFlowEnd(GiftsManager::Flow flow, bool success) {
  // Taken as a copy at the start, because the stored id is cleared at the end while the inbox may
  // go on working with the list.
  const std::vector<std::string> ids = UserIdsConcerned(flow);
  if (playContent && playContent->activeInHierarchy()) {
    if (friendsList) {
      for (UIFriendItem* row : friendsList->VisibleRows()) {
        if (std::find(ids.begin(), ids.end(), row->UserId()) == ids.end()) continue;
        // Set up again from its own data, so that the row's gift button shows the state after the
        // flow, whether it succeeded or not.
        row->Setup(row->GetUIFriendData());
        if (success && flow == GiftsManager::Flow::SendGifts) row->TriggerGiftSentFx();
      }
    }
    DeactivateBlock();
  } else if (inboxSection && inboxSection->gameObject()->activeInHierarchy()) {
    // The block is not lifted here: accepted rows still have to relabel and leave, and the inbox
    // finishes that over several frames.
    inboxSection->OnGiftFlowEnd(flow, ids);
  } else {
    // On the send tab there are no rows to wait for, so the bar and the input return at once.
    ResumeCurrencyBar();
    DeactivateBlock();
  }
  userIdOfGiftInteraction.clear();
}

void UIPlayWithFriendsPage::ResumeCurrencyBar() {
  // Cleared even when no hook is set, so OnHide does not resume a second time.
  currencyBarSuspended_ = false;
  if (hooks().currencyBarUpdates) hooks().currencyBarUpdates(true);
}

void UIPlayWithFriendsPage::OnUiRefreshRequested() {
  // While the page is blocked a flow is still working on the rows, and a refill would replace them
  // under it.
  const bool blocked = blockGo && blockGo->activeSelf();
  if (inboxSection && inboxSection->gameObject()->activeInHierarchy() && !blocked) inboxSection->RefillScroller();
}

void UIPlayWithFriendsPage::ActivateBlock() {
  // Gift flows may send several messages, each with its own time-out.
  blocked_.Hold("gift list busy", WaitGuard::kDefaultDeadline);
  Visible(blockGo, true);
}

// Hiding the object and releasing the hold belong together, as ActivateBlock sets both.
void UIPlayWithFriendsPage::DeactivateBlock() {
  Visible(blockGo, false);
  blocked_.Release();
}

// Ends the interaction without waiting for the flow, so the next gift action is accepted and the
// list can move again.
void UIPlayWithFriendsPage::UnlockGiftBlocks() {
  userIdOfGiftInteraction.clear();
  Visible(blockGo, false);
  if (inboxSection) inboxSection->UnlockScroller();
}

// ---------------------------------------------------------------- navigation

bool UIPlayWithFriendsPage::NavigationAllowed() const { return UIRoot::IsInputValid() && !exiting; }

void UIPlayWithFriendsPage::GoToPageInternal(const std::string& name) {
  Sound("menu_side_panel");
  if (anim) anim->SetBool("entering", false);
  if (UI3DManagerBase* scene = engine::FindObjectOfType<UI3DManagerBase>()) scene->HideScene(true);
  // The clubs are opened by a hook and not by UIManager, so a missing hook leaves the current page
  // in place.
  if (name == "ClubsPage") {
    if (hooks().openClubs) hooks().openClubs();
  } else {
    UIManager::GoToPage(name);
  }
  if (hooks().changingToPage) hooks().changingToPage(name);
}

void UIPlayWithFriendsPage::Signal_OnHomeRelease() {
  if (!NavigationAllowed()) return;
  Sound("click");
  GoToPageInternal("MainPage");
}

void UIPlayWithFriendsPage::Signal_OnCustomizeRelease() {
  if (!NavigationAllowed()) return;
  Sound("click");
  // The page to return to is set before the change, so it is known by the time the other page
  // opens.
  if (hooks().customizeReturnTo) hooks().customizeReturnTo("PlayWithFriendsPage");
  GoToPageInternal("HubPage");
}

void UIPlayWithFriendsPage::Signal_OnLeaderboardRelease() {
  if (!NavigationAllowed() || !UIRoot::InputsEnabled()) return;
  Sound("click");
  GoToPageInternal("LeaderboardPage");
}

void UIPlayWithFriendsPage::Signal_OnClubsRelease() {
  // Refused until the enter animation has ended, as this path also closes the page, which would
  // cut into that animation.
  if (!NavigationAllowed() || checkIfEnterFinished) return;
  Sound("click");
  GoToPageInternal("ClubsPage");
  // The other targets replace this page through UIManager. Here that does not happen, so the page
  // closes itself.
  ClosePage();
}

// The shop opens while this page stays, so nothing is closed and the "entering" flag is left
// alone.
void UIPlayWithFriendsPage::Signal_OnShopRelease() {
  if (!NavigationAllowed()) return;
  Sound("click");
  if (hooks().openShop) hooks().openShop();
}

void UIPlayWithFriendsPage::Signal_OnBackRelease() {
  if (!NavigationAllowed()) return;
  Sound("click");
  ClosePage();
}

void UIPlayWithFriendsPage::ClosePage() {
  // Keeps a running fill from putting rows into a page that is on its way out. The removal itself
  // follows in Update, once the animation has ended.
  StopFill();
  FriendsBigPanel::BeginClose(startRemoveMsgSent, exiting, anim.get());
}

// Shares disableElementsCounter with OnStartRemoveShopPopup, so the two messages have to come in
// pairs; OnShow sets the count back to 0.
void UIPlayWithFriendsPage::OnShopPopupAppeared() { FriendsBigPanel::ShopPopupAppeared(disableElementsCounter, heavyElements); }

void UIPlayWithFriendsPage::OnStartRemoveShopPopup() { FriendsBigPanel::ShopPopupLeaving(disableElementsCounter, heavyElements); }

void UIPlayWithFriendsPage::OnForcedRemove() {
  // A normal close does this in Update at the end of the animation; a forced removal does not wait
  // for that.
  if (hooks().promoTrigger) hooks().promoTrigger(false);
}

void UIPlayWithFriendsPage::SetHeavyElements(bool on) { FriendsBigPanel::SetShown(heavyElements, on); }

// ---------------------------------------------------------------- frames

void UIPlayWithFriendsPage::Update() {
  if (!shown_) return;
  UpdateSearchField();
  // Without an animator there is nothing to wait for, so the page counts as appeared in its first
  // frame. A close begun earlier suppresses the message.
  if (checkIfEnterFinished && !exiting && (!anim || UIDynamic::PopupEnterEnded(anim.get(), pageEnterId()))) {
    UIDynamic::SendToActivePage("OnBigPanelAppeared");
    checkIfEnterFinished = false;
  }
  // Follows the flag alone, so starting or stopping a fill needs no call for the spinner.
  Visible(loadingGo, fillingScroller);
  if (fillingScroller && loadingGo) {
    // Turns 150 degrees a second, about 2.5 per frame at 60 frames a second. Unscaled time keeps
    // it turning when the game's time is slowed or stopped.
    loadingGo->transform()->Rotate({0.0f, 0.0f, -150.0f * engine::Time::unscaledDeltaTime()});
  }
  if (exiting && anim && !leavingPublished_) {
    // The animator is back at rest, so the exit has played out and the panel can be removed
    // without being cut off on screen.
    if (anim->GetCurrentAnimatorStateInfo(0).fullPathHash == pageExitId()) {
      // Once per close.
      leavingPublished_ = true;
      if (hooks().promoTrigger) hooks().promoTrigger(false);
      UIRoot::RemovePlayWithFriendsPanel();
    }
  }
}
