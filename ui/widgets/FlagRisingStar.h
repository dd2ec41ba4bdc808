#pragma once
// Colours the three stripes of the rising-star flag emblem with the player's
// country, once: later enablings keep the first colours.

#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/widgets/FlagsDatabaseSO.h"
#include "ui/widgets/Gradient.h"

class FlagRisingStar : public engine::MonoBehaviour {
 public:
  struct FlagGradients {
    engine::Ref<Gradient> left;
    engine::Ref<Gradient> center;
    engine::Ref<Gradient> right;
    void Fields(engine::FieldVisitor& v);
  };

  // Resource path of the flags database (data/resources/<path>.json).
  std::string flagsDatabase;
  FlagGradients gradients;

  void Init();
  std::optional<FlagsDatabaseSO::FlagData> GetFlagDataById(const std::string& languageId);
  void SetColorsFlag(const FlagsDatabaseSO::FlagDataColors& colors);
  bool IsInitialized() const { return isInitialized; }

  void OnEnable() override { Init(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  FlagsDatabaseSO* Database();

  std::shared_ptr<FlagsDatabaseSO> database;
  bool isInitialized = false;
};
