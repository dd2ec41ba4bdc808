#pragma once
// The coin feedback: bursts of small coin or cash icons that fly from where a
// gain happened to the currency bar's counters, with a one-shot effect and a
// sound at the start, and the fade of a collected icon to the collected
// colour. One instance lives in the interface scene.

#include <cstdint>
#include <memory>

#include "core/Manager.h"
#include "core/QueuePool.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

class UICoin;

class UICoinsFeedback : public Manager<UICoinsFeedback> {
 public:
  // Icons made up front for each pool, and the most icons one burst flies.
  static constexpr int32_t kPooledAhead = 10;
  static constexpr int32_t kMaxIconsPerBurst = 10;
  static constexpr float kFadeWait = 0.76f;
  static constexpr float kFadeRate = 5.5f;

  // Range of the speed drawn for each icon, and how fast an icon's speed
  // moves toward it, per second (the other flying icons share them).
  float CoinSpeedMin = 2.0f;
  float CoinSpeedMax = 4.0f;
  float CoinSpeedMultiplier = 4.0f;
  // Half-widths of the random start offset.
  float CoinPosSpreadMin = 5.0f;
  float CoinPosSpreadMax = 10.0f;
  engine::Color m_CollectedColor = engine::Color::white();
  engine::Ref<engine::GameObject> FeedbackEffect;
  engine::Ref<engine::GameObject> FeedbackEffectCash;
  engine::Ref<UICoin> coinTemplate;
  engine::Ref<UICoin> cashTemplate;

  // The single instance (one with the default speeds is made when absent).
  static UICoinsFeedback* Instance() { return GetOrCreate(); }

  // A burst of at most ten icons, fDelayBetween seconds apart.
  void SpawnCoins(int32_t iAmount, engine::Vector3 kSpawnPos, float fDelayBetween);
  void SpawnCash(int32_t iAmount, engine::Vector3 kSpawnPos, float fDelayBetween);
  UICoin* SpawnCoin(engine::Vector3 kSpawnPos);
  UICoin* SpawnCash(engine::Vector3 kSpawnPos);
  engine::Routine SpawnDelayed(int32_t iAmount, engine::Vector3 kSpawnPos, float fDelayBetween, bool bCoin);
  void CoinArrived(UICoin* pCoinOrCash);
  // Fades the image to the collected colour; null only stops a running fade.
  void CollectedColor(engine::ui::Graphic* pImage);
  engine::Routine TweenColor(engine::Ref<engine::ui::Graphic> pImage);

  static engine::Vector3 CoinsDestination();
  static engine::Vector3 CashDestination();

  QueuePool<UICoin>* CoinsPool() const { return m_kCoinsPool.get(); }
  QueuePool<UICoin>* CashPool() const { return m_kCashPool.get(); }
  bool IsFading() const { return engine::IsRoutineRunning(m_Tween); }

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static void Restart(engine::GameObject* effect, engine::Vector3 at);
  UICoin* SpawnIcon(QueuePool<UICoin>* pool, bool cash, engine::Vector3 kSpawnPos);

  engine::RoutineHandle m_Tween{};
  std::unique_ptr<QueuePool<UICoin>> m_kCoinsPool;
  std::unique_ptr<QueuePool<UICoin>> m_kCashPool;
};

// One flying icon of the coin feedback.
class UICoin : public engine::MonoBehaviour {
 public:
  enum class CoinTypes : int32_t { Coin = 0, Cash = 1 };
  static constexpr float kArrivalDistance = 0.1f;
  static constexpr float kCoinTurnDegrees = 5.0f;

  CoinTypes m_Type = CoinTypes::Coin;

  void Setup(CoinTypes eType);
  bool IsCash() const { return m_Type == CoinTypes::Cash; }
  float Speed() const { return m_Speed; }
  float SpeedCurrent() const { return m_SpeedCurrent; }
  engine::Vector3 Destination() const { return m_Destination; }

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  float m_Speed = 0.0f;
  float m_SpeedCurrent = 0.0f;
  float m_SpeedMutliplier = 0.0f;
  engine::Vector3 m_Destination;
};
