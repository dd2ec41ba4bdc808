#pragma once
// The player's facts that campaign conditions ask for, each by a numeric
// method id the authoring tools read from `Method`.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/HookAreas.h"
#include "promotions/engine/PromoDelegates.h"

class ReroraDataAccessDelegate : public Quillon::PromoSystem::IDataAccessDelegate {
 public:
  enum class Method : int32_t {
    UserLevel = 10,
    UserExperiencePoints = 20,
    UserCountryCode = 30,
    LocalDateTime = 40,
    LoginType = 50,
    UserIsPayer = 60,
    UserCompletedTutorial = 70,
    HardCurrencyBalance = 80,
    SoftCurrencyBalance = 90,
    ClientVersion = 100,
    Language = 110,
    Platform = 120,
    GroupForAbTest = 130,
    OwnedQuantityForProduct = 140,
    IsAppInstalled = 150,
    UserDlp = 160,
    OwnedProducts = 170,
    OwnedAtLeastOneProduct = 180,
    LastNotAffordableTierId = 190,
    LastPurchasedProduct = 200,
    CanAffordSoftPurchase = 210,
  };

  // Answers of the login area; unbound: none.
  struct Hooks {
    FK_HOOKS_OF("ReroraDataAccessDelegate::Hooks", Quillon::Core::Area::kLogin);
    // Whether the login flow exists: before it does, the sign-in kind is unknown to campaigns.
    FK_HOOK(loginFlowPresent, bool());
  };
  static Hooks& hooks();

  std::string GetEnumType() override { return "ReroraDataAccessDelegate.Method"; }
  // An unknown id answers nothing, so the data node takes its default branch.
  std::any Execute(int32_t methodId, const std::vector<std::any>& parameters) override;

  static bool UserIsPayer();
  static int32_t UserDlp();
  static bool UserOwnsProduct(int32_t productId);
  // The sign-in realm as campaigns name it.
  static std::string LoginTypeName(int32_t realm);
};
