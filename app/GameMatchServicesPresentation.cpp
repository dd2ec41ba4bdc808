// The match controller's calls into match presentation: weather, sounds,
// crowd, stage and the screen fader.

#include "app/GameMatchServices.h"

#include "career/core/CareerManager.h"
#include "config/records/CareerChapterUiData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "match/control/GameplayManager.h"
#include "minigames/LuckyShotManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/audio/GameplaySounds.h"
#include "presentation/quality/DevicePerformanceEvaluator.h"
#include "presentation/quality/GraphicPerformanceManager.h"
#include "presentation/stage/CrowdManager.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/WeatherManager.h"
#include "engine/ui/Mask.h"
#include "ui/shell/UIFader.h"

namespace freekick::app {

namespace {

// The component is looked up afresh on every call and not kept, so nothing here holds a pointer
// past the life of the gameplay manager. The result is null without that manager, and both callers
// test it before use.
GameplaySounds* MatchSounds() {
  Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get();
  return gameplay != nullptr ? gameplay->GetComponent<GameplaySounds>() : nullptr;
}

Rerora::CrowdManager* Crowd() { return Rerora::CrowdManager::Get(); }

// The weather of the career chapter played in that stadium, drawn from its
// weighted list; Sunny without such a chapter or list.
int32_t ChapterWeatherOfStadium(int32_t stadiumId) {
  constexpr auto kSunny = static_cast<int32_t>(WeatherManager::WeatherType::Sunny);
  WeatherManager* weather = WeatherManager::Instance();
  const CareerManager* career = CareerManager::Instance();
  if (weather == nullptr || career == nullptr) return kSunny;
  // The first chapter set in this stadium decides. If its weather list is missing or empty the
  // answer is Sunny at once, and a later chapter with the same stadium is not tried.
  for (const std::shared_ptr<CareerChapterUiData>& chapter : career->GetAllChaptersUIData()) {
    if (!chapter || chapter->configurationId != stadiumId) continue;
    // Looked up with find because indexing a map would add an empty list for a chapter that has
    // none.
    auto list = weather->CareeWPS.find(chapter->ID);
    if (list == weather->CareeWPS.end() || list->second.empty()) return kSunny;
    // The draw works on its own copy, so whatever it does to the list, the manager's table keeps
    // its chances for the next draw.
    std::vector<WeatherManager::StadiumWP> chances = list->second;
    return static_cast<int32_t>(weather->GetWeatherTypeFromRandomList(chances));
  }
  return kSunny;
}

}  // namespace

void GameMatchServices::OnGraphicsStartGame() {
  if (GraphicPerformanceManager* graphics = GraphicPerformanceManager::Instance()) graphics->OnStartGame();
}

// Gives the weather type as a number for SetupMatchWeather. The lucky shot path can also store a
// new weather in its manager, so calling this is not always a plain read; the other path only
// converts the server's name.
int32_t GameMatchServices::ChooseMatchWeather(bool luckyShot, const std::string& nextGameWeather) {
  // The lucky shot keeps its own weather: drawn once per set-up, then kept
  // across visits. (A career match's stadium weather needs the career stage
  // being played, which the career area will give; until then the server's
  // name stands.)
  if (luckyShot) {
    LuckyShotManager* lucky = LuckyShotManager::Instance();
    if (lucky == nullptr) return static_cast<int32_t>(WeatherManager::WeatherType::Sunny);
    // The draw is random, so it is made only while the manager allows a change; otherwise a second
    // visit could show other weather. It is stored before the return below reads CurrentWeather,
    // which lets a fresh draw count in this same call.
    if (lucky->CanChangeWeather) lucky->SetWeather(ChapterWeatherOfStadium(lucky->CurrentLuckyShotData().stadiumId));
    return lucky->CurrentWeather;
  }
  return static_cast<int32_t>(WeatherManager::WeatherFromString(nextGameWeather));
}

void GameMatchServices::SetupMatchWeather(bool luckyShot, const std::string& nextGameWeather) {
  WeatherManager* weather = WeatherManager::Instance();
  if (weather == nullptr) return;
  int32_t type = ChooseMatchWeather(luckyShot, nextGameWeather);
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  // A stage may not offer the chosen weather, and Default then takes its place. The check needs
  // the stage to be loaded already: with none, the type goes through as chosen. Only the local
  // value is replaced, so a lucky shot's stored weather stays as drawn and is checked again at the
  // next set-up.
  if (stages != nullptr && stages->CurrentLoadedStage() && !stages->CurrentLoadedStage()->IsWeatherAvailable(type)) {
    type = static_cast<int32_t>(WeatherManager::WeatherType::Default);
  }
  weather->SetWeatherType(static_cast<WeatherManager::WeatherType>(type));
}

void GameMatchServices::SetupAutoConfigurables() {
  // The characters' pass ends with the balls.
  if (WeatherManager* weather = WeatherManager::Instance()) weather->SetupAutoConfigurableCharacters(false);
}

void GameMatchServices::SetPerformanceEvaluation(bool on) {
  if (DevicePerformanceEvaluator* grade = DevicePerformanceEvaluator::Instance()) grade->SetEvaluation(on);
}

bool GameMatchServices::StageHasPenaltyPoint() {
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  // Without a stage manager the base class's answer stands, so the match still gets a definite yes
  // or no.
  return stages != nullptr ? stages->HasPenaltyPoint() : MatchServices::StageHasPenaltyPoint();
}

void GameMatchServices::PlayIngameMusic() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayIngameMusic();
}

// Ambient and random sounds are started separately, so StopMatchSounds has to end both; a sound
// added to one method needs its counterpart in the other.
void GameMatchServices::StartMatchSounds() {
  if (GameplaySounds* sounds = MatchSounds()) {
    sounds->PlayAmbientSound();
    sounds->StartRandomSounds();
  }
}

void GameMatchServices::StopMatchSounds() {
  if (GameplaySounds* sounds = MatchSounds()) {
    sounds->StopAmbientSound();
    sounds->StopRandomSounds();
  }
}

// The four crowd calls do nothing in a scene without a crowd manager, so the match can report
// goals and hits without asking first.
void GameMatchServices::CrowdPlayerScored() {
  if (Rerora::CrowdManager* crowd = Crowd()) crowd->OnPlayerScored();
}

void GameMatchServices::CrowdOpponentScored() {
  if (Rerora::CrowdManager* crowd = Crowd()) crowd->OnOpponentScored();
}

void GameMatchServices::CrowdPlayerHitTarget(bool perfectShot) {
  if (Rerora::CrowdManager* crowd = Crowd()) crowd->OnPlayerHitTarget(perfectShot);
}

void GameMatchServices::CrowdOpponentHitTarget(bool perfectShot) {
  if (Rerora::CrowdManager* crowd = Crowd()) crowd->OnOpponentHitTarget(perfectShot);
}

void GameMatchServices::PlayGoalPostExultSound() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayGoalPostExultSoundFK();
}

void GameMatchServices::PlayGoalPostUuuhSound() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayGoalPostUuuhSoundFK();
}

void GameMatchServices::PlayExultSoundBad() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayExultSoundBad();
}

// The result tells the caller whether the stadium's own goal sound was handed to the audio
// manager. False means nothing was played, be it for want of a stage manager, an override or an
// audio manager, which leaves the caller free to play another sound.
bool GameMatchServices::PlayStadiumCrowdGoalSound(float volume) {
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  const StageGraphicManager::ClipPtr clip = stages != nullptr ? stages->GetOverriddenStadiumCrowdGoalSound() : nullptr;
  GameAudioManager* audio = GameAudioManager::Instance();
  if (!clip || audio == nullptr) return false;
  audio->PlaySound(clip->name(), volume);
  return true;
}

void GameMatchServices::PlaySound(const std::string& name, float volume) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, volume);
}

// Null stands both for a missing stage manager and for a stadium without an override, so the
// caller needs a material of its own to fall back on.
std::shared_ptr<engine::Material> GameMatchServices::GetOverriddenStadiumMaterial(const std::string& name) {
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  return stages != nullptr ? stages->GetOverriddenStadiumMaterial(name) : nullptr;
}

void GameMatchServices::WeatherOnPlayerPositionChanged(engine::Vector3 strikerPosition, bool isPlayer) {
  WeatherManager* weather = WeatherManager::Instance();
  if (weather == nullptr) return;
  // The effects face the way the placed striker's model faces.
  float yaw = 0;
  if (Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get()) {
    const auto& data = gameplay->GetStateData();
    const auto& shots = isPlayer ? data.playerShots : data.otherPlayerShots;
    // The yaw stays 0 while that side has no shots object or no striker. The striker must
    // therefore be placed and turned before this call, or the effects get the wrong direction.
    if (shots && shots->striker) yaw = shots->striker->transform()->eulerAngles().y;
  }
  weather->OnPlayerPositionChanged(strikerPosition, yaw, isPlayer, true);
}

// The work in atMid is not dropped when the fade is refused: it runs at once, before this method
// returns. Callers must cope with both timings, and whatever atMid captures must live until the
// middle of a fade that does start.
void GameMatchServices::FadeInAndOut(float wait, float fadeIn, float fadeOut, std::function<void()> atMid) {
  UIFader* fader = UIFader::Instance();
  // A fader whose object is already active is busy, so a second fade is not laid over the first.
  const bool refused = fader == nullptr || (fader->fadeGo && fader->fadeGo->gameObject()->activeInHierarchy());
  if (refused) {
    if (atMid) atMid();
    return;
  }
  // The wrapper drops the bool the fader passes and tests atMid, because calling an empty
  // std::function throws. After the move, atMid in this method must not be used again.
  UIFader::FadeInAndOut(wait, fadeIn, fadeOut, [atMid = std::move(atMid)](bool) { if (atMid) atMid(); }, false);
}

bool GameMatchServices::IsFaderShown() { return UIFader::IsActive(); }
void GameMatchServices::FadeToBlack(float seconds) { UIFader::FadeToBlack(seconds, 0); }
void GameMatchServices::FadeToTransparent(float seconds) { UIFader::FadeToTransparent(seconds, 0); }

}  // namespace freekick::app
