// The reward page's players' panels, the panels by kind of match, the logos
// and the badges.

#include <algorithm>
#include <string>

#include "config/records/CareerStageData.h"
#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "match/control/GameplayManager.h"
#include "match/control/TurnManager.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/page/UIRewardElements.h"
#include "engine/Template.h"
#include "ui/shell/EventLogo.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UI3DManager.h"

namespace {

// A reference that yields no object is passed over, so a page template without one of these
// objects still opens.
void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
  if (engine::GameObject* g = go.get()) g->SetActive(visible);
}

// Switches the component's whole game object, not just the component, so whatever hangs below it
// hides along with it.
template <class C>
void ShowOf(const engine::Ref<C>& c, bool visible) {
  if (C* component = c.get()) component->gameObject()->SetActive(visible);
}

// The hits are read from the in-game page that ran the match. Without that page both sides count
// as 0, and the score then reads "0 - 0".
int32_t IngameHits(bool opponent) {
  const UIIngamePage* page = UIIngamePage::Instance();
  if (page == nullptr) return 0;
  return opponent ? page->OpponentHits() : page->PlayerHits();
}

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& value) {
  if (engine::ui::Text* text = t.get()) text->SetText(value);
}

// Asks the badge hook for the configured sources in turn and stops at the first that has a sprite.
// With the order "ok,trail,item" and no sprite for "ok", the one for "trail" is shown and "item"
// is not asked. Without the hook no sprite is found and the holder hides.
void SetBadge(const engine::Ref<engine::ui::Image>& logo, bool opponent) {
  engine::ui::Image* image = logo.get();
  if (image == nullptr) return;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::string configured = config != nullptr ? config->GetGeneralParameter("customBadgePriority", "ok,trail,item")
                                                   : std::string("ok,trail,item");
  std::shared_ptr<engine::Sprite> sprite;
  if (UIRewardPage::hooks().badgeSprite)
    for (const std::string& entry : UIMatchMakingPage::BadgeOrder(configured)) {
      sprite = UIRewardPage::hooks().badgeSprite(opponent, entry);
      if (sprite) break;
    }
  // The parent is switched rather than the image, and this happens before the early return: a
  // holder left visible by an earlier opening must hide when this player has no badge.
  if (engine::Transform* holder = image->transform()->parent()) holder->gameObject()->SetActive(sprite != nullptr);
  if (!sprite) return;
  image->SetSprite(sprite);
  // Comes after SetSprite because the native size is taken from the sprite the image holds at that
  // moment.
  image->SetNativeSize();
}

// The characters' tags and variants of the 3D scene: slot 4 active is the female character.
void TagPlayers(UI3DManager* scenes, bool withOpponent) {
  if (scenes == nullptr) return;
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  // Without a customization holder both characters count as male, so a tag is still defined for
  // each character the scene needs.
  const bool playerFemale = holder != nullptr && holder->IsSlotActiveForPlayer(4);
  scenes->DefineTag(playerFemale ? "Player_Female" : "Player_Male");
  if (playerFemale) scenes->AddVariant("LFemale");
  // A single-player career stage passes false: the scene then gets no opponent tag and no
  // "RFemale" variant. The callers in this file tag before they call ShowScene, and that order
  // should be kept.
  if (!withOpponent) return;
  const bool opponentFemale = holder != nullptr && holder->IsSlotActiveForOpponent(4);
  scenes->DefineTag(opponentFemale ? "Opp_Female" : "Opp_Male");
  if (opponentFemale) scenes->AddVariant("RFemale");
}

}  // namespace

// Pads the one-digit score when the other has two digits. 5 against 12 gives " 5 - 12". 12 against
// 5 gives "12 - 5 ", which keeps two characters on both sides of the dash, while the careerMulti
// form puts the space before the number: "12 -  5". Scores with equally many digits get no
// padding.
std::string UIRewardPage::ScoreText(int32_t player, int32_t opponent, bool careerMulti) {
  const std::string pad1 = player < 10 && opponent >= 10 ? " " : "";
  const std::string pad2 = player >= 10 && opponent < 10 ? " " : "";
  const std::string p = std::to_string(player);
  const std::string o = std::to_string(opponent);
  return careerMulti ? pad1 + p + " - " + pad2 + o : pad1 + p + " - " + o + pad2;
}

// Cuts the last underscore and what follows it, so "a_b_9" becomes "a_b". Names that start with
// the guest or player prefix are returned whole; rfind with position 0 looks at the start of the
// name alone.
std::string UIRewardPage::OpponentDisplayName(const std::string& name) {
  if (name.rfind(ServerConnection::kGuestPrefix, 0) == 0 || name.rfind(ServerConnection::kPlayerPrefix, 0) == 0) return name;
  const size_t cut = name.rfind('_');
  // The test for a cut above 0 keeps a name such as "_lonely" from being cut down to nothing.
  return cut != std::string::npos && cut > 0 ? name.substr(0, cut) : name;
}

// Fills the player's side from PlayerData and the avatar hook. A missing avatar sprite leaves the
// image as it is, while a missing or unready PlayerData puts dashes in place of the name and
// level.
void UIRewardPage::SetupPlayerPanel() {
  const PlayerData* player = PlayerData::Instance();
  if (engine::ui::Image* avatar = avatarImage.get())
    if (hooks().playerAvatar)
      if (std::shared_ptr<engine::Sprite> sprite = hooks().playerAvatar()) avatar->SetSprite(sprite);
  SetupPlayerBadgeLogo();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // Without a configuration the level counts as shown.
  SetupLevelVisibility(config == nullptr || config->ShowPlayerLevelInMatchMaking());
  if (player != nullptr && player->dataPlayerReady) {
    SetText(tfPlayerName, player->userData.diplay_name);
    // On a level-up the level text is left alone here, so the level still held in userData does
    // not replace what the page shows for it. OnPlayerDataReceived keeps the same rule.
    if (!levelUp) SetText(tfPlayerLevel, std::to_string(player->userData.level()));
  } else {
    SetText(tfPlayerName, "---");
    SetText(tfPlayerLevel, "-");
  }
}

// Takes the name, level and avatar from the TurnManager of the match just played. Without one the
// whole panel, its badge included, stays as it was.
void UIRewardPage::SetupOpponentPanel() {
  const TurnManager* turns = TurnManager::Instance();
  if (turns == nullptr) return;
  SetText(tfOpponentName, OpponentDisplayName(turns->OpponentName()));
  SetText(tfOpponentLevel, std::to_string(turns->VisibleOpponentLevel()));
  if (engine::ui::Image* avatar = avatarImageOpponent.get())
    if (turns->OpponentAvatarSprite) avatar->SetSprite(turns->OpponentAvatarSprite);
  SetupOpponentBadgeLogo();
}

void UIRewardPage::SetupPlayerBadgeLogo() { SetBadge(badgeLogoPlayer, false); }
void UIRewardPage::SetupOpponentBadgeLogo() { SetBadge(badgeLogoOpponent, true); }

// One setting governs both sides: it switches the player's experience bar together with the stars
// of the player and the opponent.
void UIRewardPage::SetupLevelVisibility(bool visibility) {
  if (engine::ui::Image* bar = expBarImage.get()) bar->gameObject()->SetActive(visibility);
  Show(PlayerStar, visibility);
  Show(OpponentStar, visibility);
}

// Picks one of three layouts: career against an opponent, career alone, or any other match. The
// career layouts need both the career flag and a current stage; with the flag but no stage the
// ordinary layout is used. Scene, medals, score and panels are set together so that they agree.
void UIRewardPage::SetupPanelsByKindOfMatch() {
  GameManager* game = GameManager::Instance();
  const CareerStageData* stage = game != nullptr ? game->CurrentCareerStageData.get() : nullptr;
  const Rerora::TierData* tier = game != nullptr ? game->CurrentTierData.get() : nullptr;
  UIRewardElements* elements = rewardElements.get();
  UI3DManager* scenes = UI3DManager::Get();
  // Cleared on each run because just the career branch sets it; otherwise the value from an
  // earlier stage would carry over to an ordinary match.
  isCareerSinglePlayer = false;
  const int32_t playerHits = game != nullptr ? game->PlayerHits : 0;
  if (GameManager::isInCareerMode && stage != nullptr) {
    ShowOf(continueCareerButton, false);
    ShowOf(btBackCareer, false);
    isCareerSinglePlayer = stage->stageType == Rerora::CareerStageTypes::single;
    // game needs no null check in this branch, since stage can be non-null only when it was read
    // from game.
    if (hooks().careerResultShown) hooks().careerResultShown(game->CurrentCareerStageData, won, stage->starsWon);
    if (elements != nullptr) elements->SetTitleTexts(won);
    if (!isCareerSinglePlayer) {
      TagPlayers(scenes, true);
      if (scenes != nullptr) scenes->ShowScene("RewardPage_multiPlayer", true, false);
      if (hooks().playMultiplayerMedals) hooks().playMultiplayerMedals(*this, stage->stars, stage->starsWon, 1.0f);
      if (elements != nullptr) {
        Show(elements->multiplayerGo, true);
        Show(elements->singleplayerGo, false);
        const ServerConnection* connection = ServerConnection::Instance();
        int32_t p = IngameHits(false), o = IngameHits(true);
        // Against the computer the score is what the in-game page counted. Against a person it is
        // replaced by the connection's end-of-game figures, if there is a connection.
        if (!GameManager::BotEnabled && connection != nullptr) {
          p = connection->CurrentEndGameStatus.playerScore;
          o = connection->CurrentEndGameStatus.opponentScore;
        }
        SetText(elements->tfPointsMulti, ScoreText(p, o, true));
        Show(elements->matchPointsMultiGo, true);
        Show(elements->matchPointsSingleGo, false);
      }
    } else {
      // The notice about the leaderboard limit shows only while this is false.
      EligibleForLeadeboardPrize = true;
      if (elements != nullptr) {
        Show(elements->multiplayerGo, false);
        Show(elements->singleplayerGo, true);
      }
      TagPlayers(scenes, false);
      Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
      // The goalkeeper mini-game has a scene of its own. The other mini-games, and a missing
      // gameplay manager, use the plain single-player scene.
      const bool goalkeeper = match != nullptr && match->GetStateData().miniGameType == Rerora::MiniGameType::Goalkeeper;
      if (scenes != nullptr) scenes->ShowScene(goalkeeper ? "RewardPage_singlePlayer_goalkeeper" : "RewardPage_singlePlayer", true, false);
      if (hooks().playSingleplayerMedals) hooks().playSingleplayerMedals(*this, stage->stars, stage->starsWon);
      if (elements != nullptr) {
        SetText(elements->tfSinglePlayerPoints, std::to_string(playerHits));
        Show(elements->matchPointsSingleGo, false);
        Show(elements->matchPointsSingleGo, true);
      }
      Show(playerPanelSingleplayerGO, false);
      Show(playerPanelGO, false);
      if (engine::GameObject* panel = playerPanelGO.get())
        if (engine::Animation* animation = panel->GetComponent<engine::Animation>()) {
          // These four calls pose the panel instead of animating it: Rewind goes to the start,
          // Play picks the clip, Sample applies it at that time and Stop ends it before a frame
          // passes. Sample has to follow Play, as it poses from the clip that is playing.
          animation->Rewind();
          animation->Play("RewardPlayerPanelAnim");
          animation->Sample();
          animation->Stop();
        }
    }
    // Leaves here so that the ordinary match's scene, score and title below do not replace the
    // career ones.
    return;
  }
  TagPlayers(scenes, true);
  if (scenes != nullptr) scenes->ShowScene("RewardPage_multiPlayer", true, false);
  // The scene has been tagged and shown by now, so it appears even without the reward elements.
  if (elements == nullptr) return;
  Show(elements->multiplayerGo, true);
  Show(elements->matchPointsMultiGo, true);
  Show(elements->singleplayerGo, false);
  Show(elements->matchPointsSingleGo, false);
  SetText(elements->tfPointsMulti, ScoreText(IngameHits(false), IngameHits(true), false));
  // The gameplay type with value 1 gets the shooting race title. Other types, and a match without
  // tier data, get the free kicks title.
  const bool race = tier != nullptr && static_cast<int32_t>(tier->gameplayType) == 1;
  SetText(elements->tfTitleMultiplayer, UIDynamic::LocalizedText(race ? "menu_shooting_race" : "menu_free_kicks"));
}

// Shows the career flag, the event's panel or the tier's logo, and records in imagesReady whether
// the page may stop asking. It can run several times for one opening while pictures are still on
// their way, so each pass has to stand on its own.
void UIRewardPage::SetupTierLogo() {
  GameManager* game = GameManager::Instance();
  const Rerora::TierData* tier = game != nullptr ? game->CurrentTierData.get() : nullptr;
  if (GameManager::isInCareerMode) {
    ShowOf(tierImageName, false);
    const CareerStageData* stage = game != nullptr ? game->CurrentCareerStageData.get() : nullptr;
    engine::ui::RawImage* flag = tierImageCareer.get();
    if (flag == nullptr) {
      // With no image to fill there is nothing to wait for, so the asking ends.
      imagesReady = true;
      return;
    }
    if (engine::Transform* child = flag->transform()->Find("flag")) {
      child->gameObject()->SetActive(stage != nullptr && stage->stageType == Rerora::CareerStageTypes::single);
    }
    // Emptied first so that the check below tells about this pass alone; a texture left from
    // another chapter would otherwise count as found.
    flag->SetTexture(nullptr);
    const std::optional<ChapterFlag> look =
        stage != nullptr && hooks().careerChapterFlag ? hooks().careerChapterFlag(stage->chapterID) : std::nullopt;
    if (look && look->texture) {
      flag->SetTexture(look->texture);
      flag->SetUvRect(look->uv);
    }
    const bool found = flag->texture() != nullptr;
    flag->gameObject()->SetActive(found);
    if (found) {
      // look has a value here: the texture was cleared above and is set again only from look.
      if (engine::ui::Image* left = tierImageBgLeft.get()) left->SetColor(look->color);
      if (engine::ui::Image* right = tierImageBgRight.get()) right->SetColor(look->color);
    }
    // Without a flag source the page does not keep asking.
    imagesReady = found || !hooks().careerChapterFlag;
    return;
  }
  // An event match without an eventArt hook goes on to the tier's logo.
  if (GameManager::isInSpecialEventMode && hooks().eventArt) {
    SetupEventLogo();
    return;
  }
  std::shared_ptr<engine::Sprite> logo = hooks().tierLogo && tier != nullptr ? hooks().tierLogo(tier->id) : nullptr;
  if (engine::ui::Image* image = tierImageName.get()) {
    image->gameObject()->SetActive(logo != nullptr);
    if (logo) image->SetSprite(logo);
  }
  ShowOf(tierImageCareer, false);
  // The background takes the tier's colour together with its logo; until the logo arrives the
  // colours stay as they were.
  if (logo && tier != nullptr) {
    if (engine::ui::Image* left = tierImageBgLeft.get()) left->SetColor(tier->titleBackgroundColor);
    if (engine::ui::Image* right = tierImageBgRight.get()) right->SetColor(tier->titleBackgroundColor);
  }
  // Without a logo source the page does not keep asking.
  imagesReady = logo != nullptr || !hooks().tierLogo;
}

// Without the event's art in memory nothing changes and the page asks again.
void UIRewardPage::SetupEventLogo() {
  const std::optional<EventArt> art = hooks().eventArt();
  // Returns with imagesReady untouched, which is what makes the page ask again.
  if (!art) return;
  // The effect is made once and kept. Later passes find eventParticleEffect set and do not stack a
  // second copy under the placeholder.
  if (!eventParticleEffect && particleEventPlaceholder && !art->uiEffect.empty()) {
    if (const auto effect = engine::Template::Load(art->uiEffect)) {
      if (engine::GameObject* made = engine::Instantiate(effect, particleEventPlaceholder.get())) {
        eventParticleEffect = made;
        made->SetActive(true);
      }
    }
  }
  const std::shared_ptr<engine::Sprite> logo = EventLogoForTag(art->tag, art->logo, wcSprite);
  if (engine::ui::Image* image = eventImageLogo.get()) {
    image->gameObject()->SetActive(logo != nullptr);
    if (logo) image->SetSprite(logo);
  }
  if (engine::ui::Image* left = eventImageBgLeft.get()) left->SetColor(art->logoBgColor);
  if (engine::ui::Image* right = eventImageBgRight.get()) right->SetColor(art->logoBgColor);
  // Reached only when the art is there. Setting imagesReady right after it ends the asking, so one
  // won match is reported once and not on each retry.
  if (won && hooks().eventMatchWon) hooks().eventMatchWon();
  imagesReady = true;
}

// The special stadium's badge; without its bundle yet, the page waits for it.
void UIRewardPage::SetupStadiumBadge(bool /*animateEntrance*/) {
  EventCustomVisualHandler* handler = EventCustomVisualHandler::Get();
  const std::string package = handler != nullptr ? handler->GetCustomStadiumUIPackage("Stage_02") : std::string();
  // No handler, no special stadium and no package name all end the same way, with the badge hidden
  // and nothing subscribed.
  if (handler == nullptr || !handler->IsCustomStadiumActive() || package.empty()) {
    SetStadiumBadgeActive(false);
    return;
  }
  const std::shared_ptr<engine::Sprite> sprite = handler->GetSpriteFromBadgesHandler(package, "RewardPageLogo");
  // The sprite alone is not enough: the handler's Flag() must agree too. If the sprite has not
  // arrived, the badge is hidden while the page waits for the bundle.
  SetStadiumBadgeActive(sprite != nullptr && handler->Flag());
  if (sprite) {
    if (engine::ui::Image* logo = specialStadiumLogo.get()) logo->SetSprite(sprite);
    return;
  }
  // The page already listens for this package, so opening it again must not subscribe a second
  // time.
  if (stadiumBadgePackage_ == package) return;
  // The package has changed since the last subscription. The old one is dropped first, so
  // stadiumBadgePackage_ names the one package the page listens for.
  if (!stadiumBadgePackage_.empty()) handler->Unsubscribe(this, {stadiumBadgePackage_});
  handler->Subscribe(this, {package});
  stadiumBadgePackage_ = package;
}

void UIRewardPage::OnNewBadgesBundleDataLoaded(const std::string& bundleName,
                                               const std::shared_ptr<StadiumBadgesHandler>& /*data*/) {
  if (EventCustomVisualHandler* handler = EventCustomVisualHandler::Get()) handler->Unsubscribe(this, {bundleName});
  // Must be cleared before SetupStadiumBadge runs. If the sprite is still missing, that method has
  // to subscribe again; with the old name still here it would return early and the page would wait
  // with no subscription.
  if (stadiumBadgePackage_ == bundleName) stadiumBadgePackage_.clear();
  SetupStadiumBadge(true);
}

// UIMatchMakingPage has the last word on whether the badge may show, so both pages follow one
// rule.
void UIRewardPage::SetStadiumBadgeActive(bool active) {
  Show(specialStadiumBadge, UIMatchMakingPage::StadiumBadgeMayShow(active));
}

// Refreshes just the two texts that newer player data can change. The level is again left alone
// while a level-up is being shown.
void UIRewardPage::OnPlayerDataReceived() {
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  SetText(tfPlayerName, player->userData.diplay_name);
  if (!levelUp) SetText(tfPlayerLevel, std::to_string(player->userData.level()));
}

// The hook may replace the arriving level. With one that takes 2 off for this opponent, 9 is shown
// as 7; without a hook the level is shown as it came.
void UIRewardPage::OnOpponentInfoReceived(const std::string& userId, int32_t level) {
  const int32_t shown = hooks().visibleLevel ? hooks().visibleLevel(userId, level) : level;
  SetText(tfOpponentLevel, std::to_string(shown));
}
