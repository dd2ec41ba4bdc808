// The enumeration names the configuration sheets may use, for the records the
// sheets fill (config/records). Names that data picks must be registered; an
// enum of a feature area is registered by that area, beside the enum.

#include "config/records/BagData.h"
#include "config/records/BallBonusData.h"
#include "config/records/BallJsonData.h"
#include "config/records/CareerChapterUiData.h"
#include "config/records/CareerStageData.h"
#include "config/records/CharacterCustomizationJsonData.h"
#include "config/records/CustomizationItemTypeJsonData.h"
#include "config/records/FakeProductData.h"
#include "config/records/GameTypes.h"
#include "config/records/LuckyShotData.h"
#include "config/records/OpenBagSetupData.h"
#include "config/records/ShotPlacement.h"
#include "config/records/SkillData.h"
#include "config/records/TargetTypes.h"
#include "config/records/TierData.h"
#include "engine/TypeRegistry.h"

// The names listed are the enumerators themselves, so renaming one in its record header also
// changes the word a sheet has to use.
ENGINE_REGISTER_ENUM(Rerora::Rate, None, LowRate, MedRate, HighRate, Always);
ENGINE_REGISTER_ENUM(Rerora::GameplayTypes, None, Practice, TargetRace, Penaltykick, MiniGame, Tutorial);
ENGINE_REGISTER_ENUM(Rerora::GameplayRuleTypes, None, Turn, Timed);
ENGINE_REGISTER_ENUM(CareerChapterUiData::OrientationConfiguration, Left, Right);
ENGINE_REGISTER_ENUM(Rerora::CareerStageTypes, single, multi);
// Spelling follows each enum: lower-case none here, None in the gameplay types above. Copy names
// as written when extending a list.
ENGINE_REGISTER_ENUM(Rerora::CareerPrizeTypes, none, link, final);
ENGINE_REGISTER_ENUM(Rerora::AISkillLevel, very_easy, easy, medium, hard, very_hard, ultra_hard);
ENGINE_REGISTER_ENUM(CustomizationItemRarity, common, premium, vip);
// Only names are listed, without values; the numbers behind these filter flags stay with the
// enum's own definition.
ENGINE_REGISTER_ENUM(CharacterFilterFlag, None, ManStriker, ManGoalkeeper, Male, WomanStriker, Striker, WomanGoalkeeper,
                     Goalkeeper, Female, All);
ENGINE_REGISTER_ENUM(CustomizationItemTypeComboCriteria, Additive, Exclusive, Single, Multiple);
// Has legendary, which CustomizationItemRarity lacks, so the two lists are not interchangeable
// although their first three names agree.
ENGINE_REGISTER_ENUM(BallJsonData::BallCategory, common, premium, vip, legendary);
ENGINE_REGISTER_ENUM(BallBonusType, none, coins, xp, loss, winnings);
ENGINE_REGISTER_ENUM(Rerora::SkillTypes, POWER, ACCURACY, CURVE, GLOVES);
ENGINE_REGISTER_ENUM(Rerora::Targets::TargetType, Bullseye, HalfBullseyeTop, HalfBullseyeBottom, TopLeftAngle,
                     TopRightAngle, AnimatedBullseye, MovableBullseye);
ENGINE_REGISTER_ENUM(FakeProductData::FakeProductType, ball, skill, item);
// The same words as the rarity names appear here in another order, after none. Don't carry a
// position over from one enum to another.
ENGINE_REGISTER_ENUM(FakeProductData::FakeProductFilter, none, vip, premium, common);
ENGINE_REGISTER_ENUM(OpenBagSetupData::OpeningPriorityCriteria, BottomUp, TopDown);
// The promo and timed names exist for common, premium and vip; legendary has neither form.
ENGINE_REGISTER_ENUM(BagData::BagCategory, common, premium, vip, legendary, commonPromo, premiumPromo, vipPromo, timedCommon,
                     timedPremium, timedVip, tutorial);
ENGINE_REGISTER_ENUM(LuckyShotData::WindDirection, Left, Right);
ENGINE_REGISTER_ENUM(Rerora::Player::Shots::PositioningType, Normal, Left, Right, MiddleLeft, MiddleRight);
// The middle is called Center here, while PositioningType above has Normal, MiddleLeft and
// MiddleRight. Left and Right recur in several enums, each list belonging to its own type.
ENGINE_REGISTER_ENUM(Rerora::Walls::WallPosition, Left, Center, Right);
