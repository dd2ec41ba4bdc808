/*
 * Moves the one footer between pages and points it at the page that shows. Setup reads the
 * connection and login, shows and paints the bar, places it right after its page among the
 * siblings, replaces the click subscribers, then settles labels, icon and club badge. HideBar
 * returns the footer to its first parent, and RestoreBar repeats the last Setup from the stored
 * page and status. Club data comes through hooks that may be unset; an unset feature hook counts
 * as clubs being off.
 */
#include "lobby/FooterManager.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/shell/FooterHandlerInterface.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"

FooterManager::Hooks& FooterManager::hooks() {
  static Hooks instance;
  return instance;
}

bool FooterManager::ClubsUnlocked() {
  const Hooks& h = hooks();
  if (!(h.clubFeatureEnabled && h.clubFeatureEnabled())) return false;
  // -1 stands for an unknown level and keeps clubs locked. With an unlock level of 5, a player at
  // 5 passes and one at 4 does not.
  const int32_t unlock = h.clubUnlockLevel ? h.clubUnlockLevel() : -1;
  const PlayerData* player = PlayerData::Instance();
  return unlock >= 0 && player != nullptr && player->userData.level() >= unlock;
}

// Does not look at the player's level, so a member below the unlock level still counts as in a
// club.
bool FooterManager::InClub() {
  const Hooks& h = hooks();
  return h.clubFeatureEnabled && h.clubFeatureEnabled() && h.inClub && h.inClub();
}

void FooterManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Footer", Footer);
  v.Field("friendsClubsIcon", friendsClubsIcon);
  v.Field("friendsIconSprite", friendsIconSprite);
  v.Field("clubsIconSprite", clubsIconSprite);
  v.Field("clubLogo", clubLogo);
}

void FooterManager::Awake() {
  instance_ = this;
  // Must be taken before Setup moves the footer, since HideBar returns to it.
  initialParent = transform()->parent();
  if (FooterBar* bar = Footer.get(); bar != nullptr && bar->BtnFriend) {
    friendButtonAnim = bar->BtnFriend->gameObject()->GetComponent<engine::Animator>();
  }
}

void FooterManager::Start() { FollowClubNews(); }

void FooterManager::FollowClubNews() {
  // A stored function means the news is already followed, so repeated calls subscribe once. An
  // empty result leaves the next Setup free to try again.
  if (unfollowClubNews_ || !hooks().followClubNews) return;
  unfollowClubNews_ = hooks().followClubNews();
}

void FooterManager::OnDestroy() {
  if (unfollowClubNews_) unfollowClubNews_();
  unfollowClubNews_ = nullptr;
  if (instance_.get() == this) instance_.Reset();
}

void FooterManager::Setup(engine::GameObject* page, FooterBar::FooterStatus status) {
  // The club manager may have come after the footer's first frame.
  FollowClubNews();
  setUpOn_ = engine::Ref<engine::GameObject>(page);
  setUpStatus_ = status;
  const ServerConnection* connection = ServerConnection::Instance();
  // Must come before UpdateStatus below, which reads isConnected through Instance() to set the
  // buttons and badges.
  isConnected = connection != nullptr && connection->IsConnected() && !net::ServerConnectionServices::IsOfflineMode();
  const PlayerData* player = PlayerData::Instance();
  isLogged = player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;

  FooterBar* bar = Footer.get();
  if (bar != nullptr) {
    bar->gameObject()->SetActive(true);
    // UpdateStatus leaves the old highlight alone for rewardPageIgnoreClubs, so the bar gets
    // otherPage, which clears it. The real status still decides ignoreClubs below.
    bar->UpdateStatus(status == FooterBar::FooterStatus::rewardPageIgnoreClubs ? FooterBar::FooterStatus::otherPage
                                                                               : status,
                      false);
  }
  // Drawn right after the page that holds it.
  if (page != nullptr) {
    engine::Transform* self = transform();
    if (self->parent() != page->transform()->parent()) MoveTo(page->transform()->parent());
    const int32_t index = page->transform()->GetSiblingIndex();
    // Taking the footer out from before the page moves the page down by one. Footer at 1 and page
    // at 3: the page slips to 2 and the footer goes to 3. Footer at 5 and page at 2: the page
    // stays and the footer goes to 3.
    self->SetSiblingIndex(self->GetSiblingIndex() < index ? index : index + 1);
  }
  if (bar != nullptr) {
    bar->Reset();
    // The page's component that takes the bar's clicks; nobody else hears them.
    // Held by reference, so a page destroyed under the bar hears nothing.
    engine::Ref<engine::Component> host;
    if (page != nullptr) {
      // The first component that implements the interface gets the clicks; any others on the page
      // get none.
      for (engine::Component* component : page->GetComponents<engine::Component>()) {
        if (dynamic_cast<FooterHandlerInterface*>(component) != nullptr) {
          host = engine::Ref<engine::Component>(component);
          break;
        }
      }
    }
    if (host) {
      // Captures by value, because the handlers outlive this call. The cast is made at each click,
      // so an emptied reference gives null and the click is dropped.
      auto on = [host](void (FooterHandlerInterface::*click)(engine::Object*)) {
        return [host, click](engine::Object* s) {
          if (auto* target = dynamic_cast<FooterHandlerInterface*>(host.get())) (target->*click)(s);
        };
      };
      bar->OnHomeClickEventHandler.Subscribe(on(&FooterHandlerInterface::OnHomeClick));
      bar->OnfriendClickEventHandler.Subscribe(on(&FooterHandlerInterface::OnFriendClick));
      bar->OnCustomizeClickEventHandler.Subscribe(on(&FooterHandlerInterface::OnCustomizeClick));
      bar->OnShopClickEventHandler.Subscribe(on(&FooterHandlerInterface::OnShopClick));
      bar->OnLeaderboardClickEventHandler.Subscribe(on(&FooterHandlerInterface::OnLeaderboardClick));
      bar->OnClubsClickEventHandler.Subscribe(on(&FooterHandlerInterface::OnClubsClick));
    }
  }
  SetupLanguage();
  const bool ignoreClubs = status == FooterBar::FooterStatus::rewardPageIgnoreClubs;
  // Runs after SetupLanguage, which does not know ignoreClubs and may have set the clubs label;
  // this puts the friends label back.
  SetupAbTest(ignoreClubs);
  if (hooks().setupClubBadge) hooks().setupClubBadge(ignoreClubs, false);
}

// Does nothing when no page was set up, or when the page is gone or inactive. A full Setup also
// measures connection and login anew.
void FooterManager::RestoreBar() {
  engine::GameObject* page = setUpOn_.get();
  if (page == nullptr || !page->activeInHierarchy()) return;
  Setup(page, setUpStatus_);
}

void FooterManager::HideBar() {
  if (FooterBar* bar = Footer.get()) {
    bar->gameObject()->SetActive(false);
    if (bar->HomeGlow) bar->HomeGlow->SetActive(false);
  }
  // If the initial parent is gone, the footer stays where it is.
  if (engine::Transform* parent = initialParent.get(); parent != nullptr && transform()->parent() != parent) MoveTo(parent);
}

void FooterManager::SetParent(engine::Transform* parent) { MoveTo(parent); }

void FooterManager::MoveTo(engine::Transform* parent) {
  engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(gameObject());
  const engine::Vector2 anchored = rect != nullptr ? rect->anchoredPosition() : engine::Vector2{};
  transform()->SetParent(parent, false);
  if (rect != nullptr) rect->SetAnchoredPosition(anchored);
}

// Refreshes colours and badges for the stored status, with the connection state of the last Setup.
void FooterManager::RequestUpdate() {
  if (FooterBar* bar = Footer.get()) bar->UpdateStatus(std::nullopt, false);
}

void FooterManager::FindLabels() {
  FooterBar* bar = Footer.get();
  if (bar == nullptr) return;
  auto find = [](engine::ui::Button* button, engine::Ref<LocalizedText>& label) {
    // A label found once is kept, so later calls only look for missing ones.
    if (label || button == nullptr) return;
    if (engine::Transform* child = button->gameObject()->transform()->Find("tfValue")) {
      label = child->gameObject()->GetComponent<LocalizedText>();
    }
  };
  find(bar->BtnFriend.get(), tfFriends);
  find(bar->BtnMain.get(), tfHome);
  find(bar->BtnCustomize.get(), tfCustomize);
  find(bar->BtnShop.get(), tfShop);
  find(bar->BtnLeaderboard.get(), tfLeadeboard);
}

// Labels are scaled to 0.7 by 0.75, apart from the friends button's while it says clubs, whose
// scale is left alone.
void FooterManager::SetupLanguage() {
  FindLabels();
  textScale = {0.7f, 0.75f};
  const bool clubs = hooks().clubFeatureEnabled && hooks().clubFeatureEnabled() && (InClub() || ClubsUnlocked());
  auto set = [this](LocalizedText* label, const std::string& key, bool scale) {
    if (label == nullptr) return;
    if (label->localizationId != key) label->SetLocalizationId(key, false, true);
    if (scale) label->transform()->SetLocalScale({textScale.x, textScale.y, 0.0f});
  };
  set(tfFriends.get(), clubs ? "menu_clubs" : "menu_friends", !clubs);
  set(tfHome.get(), "menu_home", true);
  set(tfCustomize.get(), "menu_customize", true);
  set(tfShop.get(), "menu_shop", true);
  set(tfLeadeboard.get(), "leaderboards", true);
}

void FooterManager::SetupAbTest(bool ignoreClubs) {
  FindLabels();
  const bool feature = hooks().clubFeatureEnabled && hooks().clubFeatureEnabled();
  engine::ui::Image* icon = friendsClubsIcon.get();
  auto look = [&](bool iconShown, const std::shared_ptr<engine::Sprite>& sprite, bool logoShown, const char* label) {
    if (icon != nullptr) {
      icon->gameObject()->SetActive(iconShown);
      if (iconShown) icon->SetSprite(sprite);
    }
    if (clubLogo) clubLogo->SetActive(logoShown);
    if (friendButtonAnim) friendButtonAnim->SetEnabled(!logoShown);
    if (LocalizedText* text = tfFriends.get(); text != nullptr && text->localizationId != label) {
      text->SetLocalizationId(label, false, true);
    }
  };
  // Membership is tested first, since a member may be below the unlock level. The logo replaces
  // the icon and stops the button's animator; the other two cases bring both back.
  if (feature && !ignoreClubs && InClub()) {
    look(false, nullptr, true, "menu_clubs");
    RefeshClubLogo();
  } else if (feature && !ignoreClubs && ClubsUnlocked()) {
    look(true, clubsIconSprite, false, "menu_clubs");
  } else {
    look(true, friendsIconSprite, false, "menu_friends");
  }
}

void FooterManager::RefeshClubLogo() {
  if (hooks().refreshClubLogo) hooks().refreshClubLogo();
}

void FooterManager::RefreshClubBadge() {
  if (hooks().setupClubBadge) hooks().setupClubBadge(false, false);
}

void FooterManager::RefreshClubBadgeFromHistory() {
  if (hooks().setupClubBadge) hooks().setupClubBadge(false, true);
}

// The transform is looked up once and kept. A sizeDelta 105 high gives 100; without a footer
// transform the answer is 0.
float FooterManager::GetHeight() {
  if (!footerRectTransform && Footer) footerRectTransform = engine::ui::RectTransform::Of(Footer->gameObject());
  return footerRectTransform ? footerRectTransform->sizeDelta().y - 5.0f : 0.0f;
}

ENGINE_REGISTER_TYPE(FooterManager, engine::Component);
