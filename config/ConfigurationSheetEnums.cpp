// The enumeration names the configuration sheets may use. Names that data
// picks must be registered; those whose owners do not register them yet are
// registered here.

#include "config/records/CareerChapterUiData.h"
#include "career/core/CareerStageData.h"
#include "career/tiers/TierData.h"
#include "controller/GameManager.h"
#include "customization/BallsBonuses.h"
#include "config/records/CharacterCustomizationJsonData.h"
#include "config/records/CustomizationItemTypeJsonData.h"
#include "config/records/SkillData.h"
#include "config/records/FakeProductData.h"
#include "engine/TypeRegistry.h"
#include "match/control/Rerora.h"
#include "minigames/LuckyShotData.h"
#include "minigames/TargetBase.h"
#include "config/records/BagData.h"
#include "rewards/OpenBagSetupData.h"

ENGINE_REGISTER_ENUM(Rerora::Rate, None, LowRate, MedRate, HighRate, Always);
ENGINE_REGISTER_ENUM(GameManager::GameplayTypes, None, Practice, TargetRace, Penaltykick, MiniGame, Tutorial);
ENGINE_REGISTER_ENUM(GameManager::GameplayRuleTypes, None, Turn, Timed);
ENGINE_REGISTER_ENUM(CareerChapterUiData::OrientationConfiguration, Left, Right);
ENGINE_REGISTER_ENUM(Rerora::CareerStageTypes, single, multi);
ENGINE_REGISTER_ENUM(Rerora::CareerPrizeTypes, none, link, final);
ENGINE_REGISTER_ENUM(Rerora::Rerora::AISkillLevel, very_easy, easy, medium, hard, very_hard, ultra_hard);
ENGINE_REGISTER_ENUM(CustomizationItemRarity, common, premium, vip);
ENGINE_REGISTER_ENUM(CharacterFilterFlag, None, ManStriker, ManGoalkeeper, Male, WomanStriker, Striker, WomanGoalkeeper,
                     Goalkeeper, Female, All);
ENGINE_REGISTER_ENUM(CustomizationItemTypeComboCriteria, Additive, Exclusive, Single, Multiple);
ENGINE_REGISTER_ENUM(BallJsonData::BallCategory, common, premium, vip, legendary);
ENGINE_REGISTER_ENUM(BallsBonuses::BallBonusType, none, coins, xp, loss, winnings);
ENGINE_REGISTER_ENUM(Rerora::SkillTypes, POWER, ACCURACY, CURVE, GLOVES);
ENGINE_REGISTER_ENUM(Rerora::Targets::TargetType, Bullseye, HalfBullseyeTop, HalfBullseyeBottom, TopLeftAngle,
                     TopRightAngle, AnimatedBullseye, MovableBullseye);
ENGINE_REGISTER_ENUM(FakeProductData::FakeProductType, ball, skill, item);
ENGINE_REGISTER_ENUM(FakeProductData::FakeProductFilter, none, vip, premium, common);
ENGINE_REGISTER_ENUM(OpenBagSetupData::OpeningPriorityCriteria, BottomUp, TopDown);
ENGINE_REGISTER_ENUM(BagData::BagCategory, common, premium, vip, legendary, commonPromo, premiumPromo, vipPromo, timedCommon,
                     timedPremium, timedVip, tutorial);
ENGINE_REGISTER_ENUM(LuckyShotData::WindDirection, Left, Right);
ENGINE_REGISTER_ENUM(Rerora::Player::PlayerShots::PositioningType, Normal, Left, Right, MiddleLeft, MiddleRight);
ENGINE_REGISTER_ENUM(Rerora::Wall::WallPosition, Left, Center, Right);
