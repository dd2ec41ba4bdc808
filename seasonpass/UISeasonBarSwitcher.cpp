/*
 * Shows one of two season bars and keeps that choice current. InitActiveBar asks the boosts
 * handler whether the season boost is active, switches the roots and initialises just the bar it
 * shows. It also keeps the bundle in cachedData, because the boost-end event brings only a boost
 * type and has to run InitActiveBar again. The subscription lives from OnEnable to OnDisable.
 */
#include "seasonpass/UISeasonBarSwitcher.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "rewards/BoostsHandler.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/UISeasonBar.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UISeasonBarSwitcher, engine::MonoBehaviour);

using Boosts = BoostsHandler::Boosts;

void UISeasonBarSwitcher::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("barRoot", barRoot);
  v.Field("seasonBar", seasonBar);
  v.Field("boosterBarRoot", boosterBarRoot);
  v.Field("boostedSeasonBar", boostedSeasonBar);
  v.Field("boosterCountDown", boosterCountDown);
}

void UISeasonBarSwitcher::InitActiveBar(std::shared_ptr<CorvellSeasonBundleData> seasonBundleData) {
  // With no boosts handler the boost counts as inactive, so the normal bar is shown.
  const BoostsHandler* boosts = BoostsHandler::Instance();
  const bool boosted = boosts != nullptr && boosts->HasBoostActive(Boosts::SeasonBoost);
  cachedData = seasonBundleData;
  if (barRoot) barRoot->SetActive(!boosted);
  if (boosterBarRoot) boosterBarRoot->SetActive(boosted);
  if (boosterCountDown) boosterCountDown->gameObject()->SetActive(boosted);
  if (boosted) {
    if (boostedSeasonBar) boostedSeasonBar->Init(seasonBundleData);
    SetupBoosterCountdown();
  } else if (seasonBar) {
    seasonBar->Init(seasonBundleData);
  }
}

void UISeasonBarSwitcher::SetupBoosterCountdown() {
  if (!boosterCountDown) return;
  boosterCountDown->activeTextId = "battle_boost_timer_main";
  const BoostsHandler* boosts = BoostsHandler::Instance();
  boosterCountDown->SetRemainigTime(boosts != nullptr ? boosts->GetBoostRemainingTime(Boosts::SeasonBoost) : 0.0f, "");
}

void UISeasonBarSwitcher::BoosterCountDownOnOnCountdownEnded(int32_t type) {
  // Other boosts end through the same event and must not rebuild the bar.
  if (type == static_cast<int32_t>(Boosts::SeasonBoost)) InitActiveBar(cachedData);
}

void UISeasonBarSwitcher::OnEnable() {
  if (BoostsHandler* boosts = BoostsHandler::Instance(); boosts != nullptr && !listening_) {
    boostEnds_ = boosts->OnBoostEnds.Subscribe([this](Boosts ended) { BoosterCountDownOnOnCountdownEnded(static_cast<int32_t>(ended)); });
    listening_ = true;
  }
}

void UISeasonBarSwitcher::OnDisable() {
  // The callback captures this, so it must not outlive the object. listening_ is cleared even if
  // the handler has gone, so the next enable can subscribe afresh.
  if (!listening_) return;
  if (BoostsHandler* boosts = BoostsHandler::Instance()) boosts->OnBoostEnds.Unsubscribe(boostEnds_);
  listening_ = false;
}
