/*
 * Supplies the payload code as an X-macro: a caller hands HALVARD_EVENTS a per-event macro, which
 * in turn hands a per-field macro to the FIELDS name it receives. HalvardCustom.h expands the rows
 * into payload classes, HalvardCustom.cpp into the arrays and list that describe them at run time,
 * and the test into checks of those classes. Setters, bits, keys and limits all come from these
 * rows, so inserting or moving one shifts the bits behind it and changes the serialised order. A
 * list may hold at most 64 fields, which each class asserts.
 */
#pragma once
// Every analytics event the game sends: its class, its event name and its
// fields in declaration order (that order is each field's bit in the set mask,
// the order Validate checks them in and the key order of the JSON object).
// Each field: property, JSON key, type, whether Validate requires it, and the
// longest text in 16-bit units (0: no limit).
//
// HALVARD_EVENTS(E) calls E(Class, "event_name", FIELDS, Kind) per event, and
// FIELDS(F) calls F(Property, "key", Type, Need, Max) per field. Kind Filled
// marks the start-up event, which the device's facts complete before it is queued.

// clang-format off

#define HALVARD_FIELDS_ACHIEVEMENT(F) \
  F(AchievementId, "achievement_id", Text, Required, 256) \
  F(Action, "action", Text, Required, 50) \
  F(RewardAmount, "reward_amount", Int32, Required, 0) \
  F(RewardType, "reward_type", Text, Required, 50)

// MatchId is bit 1 and optional, so a payload with just the required fields set has the mask 1101
// in binary, or 13.
#define HALVARD_FIELDS_CAREER_LEVEL_UP(F) \
  F(CareerLevel, "career_level", Int32, Required, 0) \
  F(MatchId, "match_id", Text, Optional, 256) \
  F(NumberMedals, "number_medals", Int32, Required, 0) \
  F(PlayerLevel, "player_level", Int32, Required, 0)

// The rank alone satisfies Validate; without a prize, both prize keys can stay unset and are then
// absent from the JSON.
#define HALVARD_FIELDS_CAREER_RANK_UP(F) \
  F(CurrentRank, "current_rank", Int32, Required, 0) \
  F(PrizeRank, "prize_rank", Int32, Optional, 0) \
  F(PrizeType, "prize_type", Text, Optional, 50)

// The property is Endpoint with one capital, so its key is endpoint. ClubsVisit and
// LeaderboardVisit use EndPoint and end_point; making them alike would change a key that is sent.
#define HALVARD_FIELDS_CAREER_VISIT(F) \
  F(Duration, "duration", Int64, Required, 0) \
  F(Endpoint, "endpoint", Text, Required, 256) \
  F(Placement, "placement", Text, Required, 256)

// Category is bit 0, Duration bit 1 and Placement bit 2, so the JSON starts with category even
// when Placement is set first.
#define HALVARD_FIELDS_CHARACTER_CUSTOMISATION(F) \
  F(Category, "category", Text, Required, 256) \
  F(Duration, "duration", Int64, Required, 0) \
  F(Placement, "placement", Text, Required, 256)

// Category is limited to 50 units here but 256 in CharacterCustomisation: limits belong to the
// event's row, not to the key.
#define HALVARD_FIELDS_CHAT_STICKERS(F) \
  F(Category, "category", Text, Required, 50) \
  F(ClubId, "club_id", Text, Required, 256) \
  F(StickerId, "sticker_id", Int32, Required, 0)

// The one list used with Kind Filled, so its class also gets Get, SetField and QueueFilled. Six of
// the 22 fields are required: bundle id, the two client versions, device id, platform and
// timezone. FacebookIdForBusiness has the largest limit in the table, 1000 units. SetField accepts
// any JSON value, so the Type column is not enforced by the compiler on that path as it is by the
// typed setters.
#define HALVARD_FIELDS_CLIENT_INIT(F) \
  F(AdvertisingTrackingEnabled, "advertising_tracking_enabled", Bool, Optional, 0) \
  F(BundleId, "bundle_id", Text, Required, 256) \
  F(ClientGameVersion, "client_game_version", Text, Required, 50) \
  F(ClientModuleVersion, "client_module_version", Text, Required, 50) \
  F(DeviceArchitecture, "device_architecture", Text, Optional, 50) \
  F(DeviceDisplayHeight, "device_display_height", Double, Optional, 0) \
  F(DeviceDisplayWidth, "device_display_width", Double, Optional, 0) \
  F(DeviceId, "device_id", Text, Required, 256) \
  F(DeviceLanguage, "device_language", Text, Optional, 50) \
  F(DeviceName, "device_name", Text, Optional, 256) \
  F(DeviceNrCores, "device_nr_cores", Int32, Optional, 0) \
  F(DeviceRam, "device_ram", Int64, Optional, 0) \
  F(DeviceType, "device_type", Text, Optional, 256) \
  F(FacebookId, "facebook_id", Text, Optional, 256) \
  F(FacebookIdForBusiness, "facebook_id_for_business", Text, Optional, 1000) \
  F(NotificationsEnabled, "notifications_enabled", Bool, Optional, 0) \
  F(NotificationId, "notification_id", Text, Optional, 256) \
  F(OsVersion, "os_version", Text, Optional, 50) \
  F(Platform, "platform", Text, Required, 50) \
  F(PushToken, "push_token", Text, Optional, 256) \
  F(Timezone, "timezone", Text, Required, 50) \
  F(VendorId, "vendor_id", Text, Optional, 256)

// The longest list, with 46 fields, and the one whose bits pass 31: SpecialStadium is bit 32 and
// WrongDirectionSaves bit 45. That leaves room for 18 more before the 64-field assertion stops the
// build. CareerMedal, CareerStage, CDifficulty, CPoints and SpecialStadium are optional; the other
// 41 are required. IsCMatch is Text although the match flags around it are Bool, so its setter
// takes a string. The test pins the totals, the first and last required warnings and the two upper
// bits, and must follow a change here.
#define HALVARD_FIELDS_CLIENT_MATCH_FREE_KICKS(F) \
  F(AvgShotPower, "avg_shot_power", Double, Required, 0) \
  F(BallAccuracy, "ball_accuracy", Int32, Required, 0) \
  F(BallCurve, "ball_curve", Int32, Required, 0) \
  F(BallId, "ball_id", Text, Required, 256) \
  F(BallPower, "ball_power", Int32, Required, 0) \
  F(CareerMedal, "career_medal", Text, Optional, 50) \
  F(CareerStage, "career_stage", Int32, Optional, 0) \
  F(CharacterGender, "character_gender", Text, Required, 50) \
  F(CDifficulty, "c_difficulty", Text, Optional, 50) \
  F(CPoints, "c_points", Int32, Optional, 0) \
  F(EmotesEquipped, "emotes_equipped", List, Required, 0) \
  F(IsCareerMatch, "is_career_match", Bool, Required, 0) \
  F(IsCupEventMatch, "is_cup_event_match", Bool, Required, 0) \
  F(IsCMatch, "is_c_match", Text, Required, 256) \
  F(IsFaMatch, "is_fa_match", Bool, Required, 0) \
  F(MatchId, "match_id", Text, Required, 256) \
  F(PlayedWithFriend, "played_with_friend", Bool, Required, 0) \
  F(PlayerAccuracy, "player_accuracy", Int32, Required, 0) \
  F(PlayerCurve, "player_curve", Int32, Required, 0) \
  F(PlayerGoalKeeping, "player_goal_keeping", Int32, Required, 0) \
  F(PlayerPower, "player_power", Int32, Required, 0) \
  F(ShotsInsideBarrier, "shots_inside_barrier", Int32, Required, 0) \
  F(ShotsReceived, "shots_received", Int32, Required, 0) \
  F(ShotsReceivedFakeLeft, "shots_received_fake_left", Int32, Required, 0) \
  F(ShotsReceivedFakeShot, "shots_received_fake_shot", Int32, Required, 0) \
  F(ShotsReceivedHighPower, "shots_received_high_power", Int32, Required, 0) \
  F(ShotsReceivedLowPower, "shots_received_low_power", Int32, Required, 0) \
  F(ShotsReceivedPanenka, "shots_received_panenka", Int32, Required, 0) \
  F(ShotsReceivedRabona, "shots_received_rabona", Int32, Required, 0) \
  F(ShotsSuccessful, "shots_successful", Int32, Required, 0) \
  F(ShotsTotal, "shots_total", Int32, Required, 0) \
  F(SkinId, "skin_id", Text, Required, 256) \
  F(SpecialStadium, "special_stadium", Text, Optional, 50) \
  F(SuccessfulSaves, "successful_saves", Int32, Required, 0) \
  F(SuccessfulSavesFakeLeft, "successful_saves_fake_left", Int32, Required, 0) \
  F(SuccessfulSavesFakeShot, "successful_saves_fake_shot", Int32, Required, 0) \
  F(SuccessfulSavesHighPower, "successful_saves_high_power", Int32, Required, 0) \
  F(SuccessfulSavesLowPower, "successful_saves_low_power", Int32, Required, 0) \
  F(SuccessfulSavesPanenka, "successful_saves_panenka", Int32, Required, 0) \
  F(SuccessfulSavesRabona, "successful_saves_rabona", Int32, Required, 0) \
  F(TooEarlySaves, "too_early_saves", Int32, Required, 0) \
  F(TooLateSaves, "too_late_saves", Int32, Required, 0) \
  F(TrailId, "trail_id", Int32, Required, 0) \
  F(TriggeredReplays, "triggered_replays", Int32, Required, 0) \
  F(WrongAltitudeSaves, "wrong_altitude_saves", Int32, Required, 0) \
  F(WrongDirectionSaves, "wrong_direction_saves", Int32, Required, 0)

// Shares all its fields except WallShots with ClientMatchFreeKicks, but not their positions:
// BallAccuracy is bit 0 here and bit 1 there. A mask or Field value from one class therefore means
// something else in the other. The same five fields are optional, leaving 21 of 26 required.
#define HALVARD_FIELDS_CLIENT_MATCH_SHOOTING_RACE(F) \
  F(BallAccuracy, "ball_accuracy", Int32, Required, 0) \
  F(BallCurve, "ball_curve", Int32, Required, 0) \
  F(BallId, "ball_id", Text, Required, 256) \
  F(BallPower, "ball_power", Int32, Required, 0) \
  F(CareerMedal, "career_medal", Text, Optional, 50) \
  F(CareerStage, "career_stage", Int32, Optional, 0) \
  F(CharacterGender, "character_gender", Text, Required, 50) \
  F(CDifficulty, "c_difficulty", Text, Optional, 50) \
  F(CPoints, "c_points", Int32, Optional, 0) \
  F(EmotesEquipped, "emotes_equipped", List, Required, 0) \
  F(IsCareerMatch, "is_career_match", Bool, Required, 0) \
  F(IsCupEventMatch, "is_cup_event_match", Bool, Required, 0) \
  F(IsCMatch, "is_c_match", Text, Required, 256) \
  F(IsFaMatch, "is_fa_match", Bool, Required, 0) \
  F(MatchId, "match_id", Text, Required, 256) \
  F(PlayedWithFriend, "played_with_friend", Bool, Required, 0) \
  F(PlayerAccuracy, "player_accuracy", Int32, Required, 0) \
  F(PlayerCurve, "player_curve", Int32, Required, 0) \
  F(PlayerGoalKeeping, "player_goal_keeping", Int32, Required, 0) \
  F(PlayerPower, "player_power", Int32, Required, 0) \
  F(ShotsSuccessful, "shots_successful", Int32, Required, 0) \
  F(ShotsTotal, "shots_total", Int32, Required, 0) \
  F(SkinId, "skin_id", Text, Required, 256) \
  F(SpecialStadium, "special_stadium", Text, Optional, 50) \
  F(TrailId, "trail_id", Int32, Required, 0) \
  F(WallShots, "wall_shots", Int32, Required, 0)

// Digits count as word starts in keys, hence colour_background_1 for ColourBackground1.
// Description, bit 6, is the one optional field of the 11, so the required ones alone give the
// mask 2047 - 64 = 1983.
#define HALVARD_FIELDS_CLUBS_CUSTOMIZATION(F) \
  F(Background, "background", Text, Required, 50) \
  F(ClubId, "club_id", Text, Required, 256) \
  F(ColourBackground1, "colour_background_1", Text, Required, 50) \
  F(ColourBackground2, "colour_background_2", Text, Required, 50) \
  F(ColourFrame, "colour_frame", Text, Required, 50) \
  F(ColourLogo, "colour_logo", Text, Required, 50) \
  F(Description, "description", Text, Optional, 256) \
  F(Frame, "frame", Text, Required, 50) \
  F(Logo, "logo", Text, Required, 50) \
  F(Modified, "modified", Bool, Required, 0) \
  F(Name, "name", Text, Required, 256)

// ClubId is optional here, while in the other club lists and ChatStickers that carry it, it is
// required.
#define HALVARD_FIELDS_CLUBS_ENABLED(F) \
  F(ClubEnabled, "club_enabled", Bool, Required, 0) \
  F(ClubId, "club_id", Text, Optional, 256)

// Section allows 256 units, against 50 for the same key in LeaderboardVisit.
#define HALVARD_FIELDS_CLUBS_VISIT(F) \
  F(Duration, "duration", Int64, Required, 0) \
  F(EndPoint, "end_point", Text, Required, 256) \
  F(Placement, "placement", Text, Required, 256) \
  F(Section, "section", Text, Required, 256)

// All three texts are required, so an empty payload logs three warnings, in the order action,
// placement, platform.
#define HALVARD_FIELDS_CROSS_PROMO(F) \
  F(Action, "action", Text, Required, 50) \
  F(Placement, "placement", Text, Required, 256) \
  F(Platform, "platform", Text, Required, 50)

// Four of nine fields are required: bits 0, 1, 2 and 5, a mask of 1 + 2 + 4 + 32 = 39. CupWon is
// Text despite its name, so its setter does not accept a bool.
#define HALVARD_FIELDS_CUP_EVENT_PROGRESS(F) \
  F(Action, "action", Text, Required, 50) \
  F(AttemptCount, "attempt_count", Int32, Required, 0) \
  F(CupEventId, "cup_event_id", Text, Required, 50) \
  F(CupWon, "cup_won", Text, Optional, 50) \
  F(CurrentStage, "current_stage", Int32, Optional, 0) \
  F(PlayerLevel, "player_level", Int32, Required, 0) \
  F(RefEventId, "ref_event_id", Text, Optional, 256) \
  F(Result, "result", Text, Optional, 50) \
  F(Type, "type", Text, Optional, 50)

// Placement is limited to 50 units here, as in EmotesPreviewPage, not to the 256 most events use.
#define HALVARD_FIELDS_EMOTES_COLLECTED(F) \
  F(EmotesId, "emotes_id", Int32, Required, 0) \
  F(Placement, "placement", Text, Required, 50) \
  F(Type, "type", Text, Required, 50)

// EmotesEquipped is optional here but required in the three match lists, so leaving it out brings
// no warning from this event alone.
#define HALVARD_FIELDS_EMOTES_PREVIEW_PAGE(F) \
  F(EmotesEquipped, "emotes_equipped", List, Optional, 0) \
  F(EmotesSeen, "emotes_seen", List, Required, 0) \
  F(Placement, "placement", Text, Required, 50)

// Four required texts of at most 50 units; one of 51 brings a size warning from Validate but is
// still sent whole.
#define HALVARD_FIELDS_FACEBOOK_CHALLENGE(F) \
  F(Action, "action", Text, Required, 50) \
  F(GameMode, "game_mode", Text, Required, 50) \
  F(TierId, "tier_id", Text, Required, 50) \
  F(Type, "type", Text, Required, 50)

// Both counts are required. A payload with just FriendsCount set has the mask 1 and gets one
// warning, for InvitableFriendsCount.
#define HALVARD_FIELDS_FACEBOOK_DETAILS(F) \
  F(FriendsCount, "friends_count", Int32, Required, 0) \
  F(InvitableFriendsCount, "invitable_friends_count", Int32, Required, 0)

// RewardAmount and RewardType have the same types and limits as in Achievement, but sit at bits 1
// and 2 here instead of 2 and 3.
#define HALVARD_FIELDS_FACEBOOK_INVITE_ACCEPTED(F) \
  F(FriendsCount, "friends_count", Int32, Required, 0) \
  F(RewardAmount, "reward_amount", Int32, Required, 0) \
  F(RewardType, "reward_type", Text, Required, 50)

// A single field, so wasSet() is either 0 or 1.
#define HALVARD_FIELDS_FACEBOOK_LOGIN(F) \
  F(Placement, "placement", Text, Required, 256)

// LoadingTime is a List, so even a single time has to be wrapped in one. MatchId, bit 6, is the
// optional field; the six before it give the mask 63.
#define HALVARD_FIELDS_FRAMEPLAY_ADS(F) \
  F(AbTestGroup, "ab_test_group", Text, Required, 50) \
  F(ActiveAds, "active_ads", Bool, Required, 0) \
  F(EventDuration, "event_duration", Int64, Required, 0) \
  F(EventType, "event_type", Text, Required, 50) \
  F(IsTestMode, "is_test_mode", Bool, Required, 0) \
  F(LoadingTime, "loading_time", List, Required, 0) \
  F(MatchId, "match_id", Text, Optional, 256)

// CoinsAmount is Int64, unlike the Int32 Coins of FreeCoinsCollected, so the two setters take
// different ranges.
#define HALVARD_FIELDS_FREE_COINS(F) \
  F(CoinsAmount, "coins_amount", Int64, Required, 0) \
  F(FreeCoinsStep, "free_coins_step", Text, Required, 256) \
  F(Placement, "placement", Text, Required, 256)

// Coins tops out at 2147483647; a larger total has to be limited by the caller before it reaches
// the setter.
#define HALVARD_FIELDS_FREE_COINS_COLLECTED(F) \
  F(Coins, "coins", Int32, Required, 0) \
  F(Placement, "placement", Text, Required, 256)

// Two required texts; the key of the first repeats the full property name,
// action_friends_notification, as the key rule demands.
#define HALVARD_FIELDS_FRIENDS_STATUS_NOTIFICATIONS(F) \
  F(ActionFriendsNotification, "action_friends_notification", Text, Required, 50) \
  F(NotificationType, "notification_type", Text, Required, 50)

// Five of nine fields are required: the action, the three previous-inbox counts and the placement.
// The counts of friends and fake players, the gift type and the coins are optional, so an event
// without them passes Validate. TotalCoins is Int32, the width that OnAcceptingGift clamps its
// amount to.
#define HALVARD_FIELDS_GIFT_ACTION(F) \
  F(Action, "action", Text, Required, 50) \
  F(CountFakePlayer, "count_fake_player", Int32, Optional, 0) \
  F(CountFriend, "count_friend", Int32, Optional, 0) \
  F(CountPrevInbox, "count_prev_inbox", Int32, Required, 0) \
  F(CountPrevInboxFakeNonPlayer, "count_prev_inbox_fake_non_player", Int32, Required, 0) \
  F(CountPrevInboxFakePlayer, "count_prev_inbox_fake_player", Int32, Required, 0) \
  F(GiftType, "gift_type", Text, Optional, 50) \
  F(Placement, "placement", Text, Required, 256) \
  F(TotalCoins, "total_coins", Int32, Optional, 0)

// ClickResult is optional, so the event passes Validate with just a context. The fields equal
// those of PreIdfaPopup, but the separate list lets one event change without the other.
#define HALVARD_FIELDS_IDFA_NATIVE_POPUP(F) \
  F(ClickResult, "click_result", Text, Optional, 50) \
  F(Context, "context", Text, Required, 50)

// Three required texts, serialised as placement, result, type; Placement allows 256 units and the
// other two 50.
#define HALVARD_FIELDS_INCENTIVIZATION(F) \
  F(Placement, "placement", Text, Required, 256) \
  F(Result, "result", Text, Required, 50) \
  F(Type, "type", Text, Required, 50)

// FriendsCount is optional here, though FacebookDetails and FacebookInviteAccepted require it; its
// absence means an absent key, not a zero.
#define HALVARD_FIELDS_INVITE_SENT(F) \
  F(FriendsCount, "friends_count", Int32, Optional, 0) \
  F(Placement, "placement", Text, Required, 256) \
  F(Type, "type", Text, Required, 50)

// Same properties and order as ClubsVisit, so the bits agree too; they differ in the limit of
// Section, 50 units here.
#define HALVARD_FIELDS_LEADERBOARD_VISIT(F) \
  F(Duration, "duration", Int64, Required, 0) \
  F(EndPoint, "end_point", Text, Required, 256) \
  F(Placement, "placement", Text, Required, 256) \
  F(Section, "section", Text, Required, 50)

// The key is in_app_purchase_ids, without the "event" that ShopVisit and StreetTricksPageVisit
// have in theirs.
#define HALVARD_FIELDS_LUCKY_SHOT_SESSION(F) \
  F(Duration, "duration", Int64, Required, 0) \
  F(InAppPurchaseIds, "in_app_purchase_ids", List, Optional, 0)

// MatchId, bit 3, is optional; the test sets it to null to show that null is written and passes
// the length check. Result allows 256 units here, against 50 in the other events that have one.
#define HALVARD_FIELDS_MATCH_MAKING_RESULT(F) \
  F(Duration, "duration", Int64, Required, 0) \
  F(IsCareerMatch, "is_career_match", Bool, Required, 0) \
  F(IsRematch, "is_rematch", Bool, Required, 0) \
  F(MatchId, "match_id", Text, Optional, 256) \
  F(MatchType, "match_type", Text, Required, 50) \
  F(Placement, "placement", Text, Required, 256) \
  F(Result, "result", Text, Required, 256) \
  F(TierId, "tier_id", Text, Required, 50)

// Duration and SkinId are both required, so a complete payload has the mask 3.
#define HALVARD_FIELDS_MATCH_PRACTICE(F) \
  F(Duration, "duration", Int64, Required, 0) \
  F(SkinId, "skin_id", Text, Required, 256)

// All 13 fields are required, giving the full mask 8191. They also appear in ClientMatchFreeKicks
// with the same types and limits, but at other bits. The test pins the count as 13 and 13, so
// adding a field or making one optional needs a change there.
#define HALVARD_FIELDS_MATCH_SINGLE_PLAYER_META_INFO(F) \
  F(BallAccuracy, "ball_accuracy", Int32, Required, 0) \
  F(BallCurve, "ball_curve", Int32, Required, 0) \
  F(BallId, "ball_id", Text, Required, 256) \
  F(BallPower, "ball_power", Int32, Required, 0) \
  F(CharacterGender, "character_gender", Text, Required, 50) \
  F(EmotesEquipped, "emotes_equipped", List, Required, 0) \
  F(MatchId, "match_id", Text, Required, 256) \
  F(PlayerAccuracy, "player_accuracy", Int32, Required, 0) \
  F(PlayerCurve, "player_curve", Int32, Required, 0) \
  F(PlayerGoalKeeping, "player_goal_keeping", Int32, Required, 0) \
  F(PlayerPower, "player_power", Int32, Required, 0) \
  F(SkinId, "skin_id", Text, Required, 256) \
  F(TrailId, "trail_id", Int32, Required, 0)

// TimeLeft is Int32 here but Double in PrizeRedeemed. It is the one optional field, bit 6, so an
// offer without it has the mask 63 and passes Validate.
#define HALVARD_FIELDS_OFFER(F) \
  F(OfferId, "offer_id", Text, Required, 256) \
  F(Placement, "placement", Text, Required, 256) \
  F(PlayerLevel, "player_level", Int32, Required, 0) \
  F(Purchased, "purchased", Bool, Required, 0) \
  F(Result, "result", Text, Required, 50) \
  F(Timed, "timed", Bool, Required, 0) \
  F(TimeLeft, "time_left", Int32, Optional, 0)

// Has the same single field as PiggyBankShow; the event name alone tells the two apart once
// queued.
#define HALVARD_FIELDS_PIGGY_BANK_FILL(F) \
  F(PiggyBankLevel, "piggy_bank_level", Int32, Required, 0)

// Adds a required Placement to the level, limited to 50 units; setting the level alone leaves one
// warning.
#define HALVARD_FIELDS_PIGGY_BANK_OPEN(F) \
  F(PiggyBankLevel, "piggy_bank_level", Int32, Required, 0) \
  F(Placement, "placement", Text, Required, 50)

// PiggyBankLevel is Int32 and required, so an empty payload gives one warning and serialises to
// nothing.
#define HALVARD_FIELDS_PIGGY_BANK_SHOW(F) \
  F(PiggyBankLevel, "piggy_bank_level", Int32, Required, 0)

// Context is bit 1 and required, so a payload without a click result has the mask 2 and passes
// Validate.
#define HALVARD_FIELDS_PRE_IDFA_POPUP(F) \
  F(ClickResult, "click_result", Text, Optional, 50) \
  F(Context, "context", Text, Required, 50)

// Context allows 256 units, against 50 in the two IDFA popup lists. With ClickResult unset, the
// complete mask is 2 + 4 = 6.
#define HALVARD_FIELDS_PRIVACY_POLICY_CONSENT(F) \
  F(ClickResult, "click_result", Text, Optional, 50) \
  F(Context, "context", Text, Required, 256) \
  F(Step, "step", Text, Required, 50)

// PrizeId is limited to 50 units here but 256 in SpinWin. TimeLeft is a Double, and a whole value
// is written without decimals: 3.0 becomes 3.
#define HALVARD_FIELDS_PRIZE_REDEEMED(F) \
  F(PrizeId, "prize_id", Text, Required, 50) \
  F(PrizeReason, "prize_reason", Text, Required, 50) \
  F(TimeLeft, "time_left", Double, Optional, 0)

// The click lists share one shape: three optional action fields at bits 0 to 2, then five required
// ones at bits 3 to 7. A click without an action therefore has the mask 248.
#define HALVARD_FIELDS_PROMO_OUTOFCOINSPOPUP_CLICK(F) \
  F(ActionId, "action_id", Text, Optional, 50) \
  F(ActionTarget, "action_target", Text, Optional, 256) \
  F(ActionType, "action_type", Text, Optional, 50) \
  F(FamilyId, "family_id", Text, Required, 256) \
  F(GenerationType, "generation_type", Text, Required, 50) \
  F(InteractionType, "interaction_type", Text, Required, 50) \
  F(OfferId, "offer_id", Text, Required, 256) \
  F(SubFamilyId, "sub_family_id", Text, Required, 256)

// The impression lists hold the four identifying fields of the matching click list, all required,
// for a complete mask of 15. OfferId is bit 2 here but bit 6 in the click list.
#define HALVARD_FIELDS_PROMO_OUTOFCOINSPOPUP_IMPRESSION(F) \
  F(FamilyId, "family_id", Text, Required, 256) \
  F(GenerationType, "generation_type", Text, Required, 50) \
  F(OfferId, "offer_id", Text, Required, 256) \
  F(SubFamilyId, "sub_family_id", Text, Required, 256)

// Same rows as the other promotion clicks. A field added to one click list does not reach the
// others, so a shared change has to be made in all five.
#define HALVARD_FIELDS_PROMO_SHOPOFFERSSECTION_CLICK(F) \
  F(ActionId, "action_id", Text, Optional, 50) \
  F(ActionTarget, "action_target", Text, Optional, 256) \
  F(ActionType, "action_type", Text, Optional, 50) \
  F(FamilyId, "family_id", Text, Required, 256) \
  F(GenerationType, "generation_type", Text, Required, 50) \
  F(InteractionType, "interaction_type", Text, Required, 50) \
  F(OfferId, "offer_id", Text, Required, 256) \
  F(SubFamilyId, "sub_family_id", Text, Required, 256)

// Same four rows as the other impressions; it has no interaction type, since that key belongs to
// the clicks.
#define HALVARD_FIELDS_PROMO_SHOPOFFERSSECTION_IMPRESSION(F) \
  F(FamilyId, "family_id", Text, Required, 256) \
  F(GenerationType, "generation_type", Text, Required, 50) \
  F(OfferId, "offer_id", Text, Required, 256) \
  F(SubFamilyId, "sub_family_id", Text, Required, 256)

// ActionTarget allows 256 units, while ActionId and ActionType allow 50, so a long target passes
// where a long id would warn.
#define HALVARD_FIELDS_PROMO_SHOPPAGEPOPUP_CLICK(F) \
  F(ActionId, "action_id", Text, Optional, 50) \
  F(ActionTarget, "action_target", Text, Optional, 256) \
  F(ActionType, "action_type", Text, Optional, 50) \
  F(FamilyId, "family_id", Text, Required, 256) \
  F(GenerationType, "generation_type", Text, Required, 50) \
  F(InteractionType, "interaction_type", Text, Required, 50) \
  F(OfferId, "offer_id", Text, Required, 256) \
  F(SubFamilyId, "sub_family_id", Text, Required, 256)

// The test uses this list for the larger limit: an OfferId of 257 units warns against 256 and is
// still serialised in full.
#define HALVARD_FIELDS_PROMO_SHOPPAGEPOPUP_IMPRESSION(F) \
  F(FamilyId, "family_id", Text, Required, 256) \
  F(GenerationType, "generation_type", Text, Required, 50) \
  F(OfferId, "offer_id", Text, Required, 256) \
  F(SubFamilyId, "sub_family_id", Text, Required, 256)

// InteractionType is required even when the action keys are absent, so a click that only closes
// the promotion still has to name its interaction.
#define HALVARD_FIELDS_PROMO_SHOPPOMSECTION_CLICK(F) \
  F(ActionId, "action_id", Text, Optional, 50) \
  F(ActionTarget, "action_target", Text, Optional, 256) \
  F(ActionType, "action_type", Text, Optional, 50) \
  F(FamilyId, "family_id", Text, Required, 256) \
  F(GenerationType, "generation_type", Text, Required, 50) \
  F(InteractionType, "interaction_type", Text, Required, 50) \
  F(OfferId, "offer_id", Text, Required, 256) \
  F(SubFamilyId, "sub_family_id", Text, Required, 256)

// FamilyId and SubFamilyId are both required, but an empty text satisfies the check, as the test
// shows for a click's family id.
#define HALVARD_FIELDS_PROMO_SHOPPOMSECTION_IMPRESSION(F) \
  F(FamilyId, "family_id", Text, Required, 256) \
  F(GenerationType, "generation_type", Text, Required, 50) \
  F(OfferId, "offer_id", Text, Required, 256) \
  F(SubFamilyId, "sub_family_id", Text, Required, 256)

// The test pins this list at eight fields with five required, and checks a close click: five keys
// in table order, no action keys, and a passing Validate.
#define HALVARD_FIELDS_PROMO_STARTPAGEPOPUP_CLICK(F) \
  F(ActionId, "action_id", Text, Optional, 50) \
  F(ActionTarget, "action_target", Text, Optional, 256) \
  F(ActionType, "action_type", Text, Optional, 50) \
  F(FamilyId, "family_id", Text, Required, 256) \
  F(GenerationType, "generation_type", Text, Required, 50) \
  F(InteractionType, "interaction_type", Text, Required, 50) \
  F(OfferId, "offer_id", Text, Required, 256) \
  F(SubFamilyId, "sub_family_id", Text, Required, 256)

// Serialises as family_id, generation_type, offer_id, sub_family_id, the order the same keys have
// in the click payload.
#define HALVARD_FIELDS_PROMO_STARTPAGEPOPUP_IMPRESSION(F) \
  F(FamilyId, "family_id", Text, Required, 256) \
  F(GenerationType, "generation_type", Text, Required, 50) \
  F(OfferId, "offer_id", Text, Required, 256) \
  F(SubFamilyId, "sub_family_id", Text, Required, 256)

// NotificationId is required here, while ClientInit has it as optional. SecondsPrior is Int64,
// like the Duration fields.
#define HALVARD_FIELDS_RECEIVED_LOCAL_NOTIFICATION(F) \
  F(NotificationId, "notification_id", Text, Required, 256) \
  F(SecondsPrior, "seconds_prior", Int64, Required, 0)

// CurrentRank matches the field of CareerRankUp in type and bit; the required SeasonId takes the
// place of the prize fields.
#define HALVARD_FIELDS_SEASON_RANK_UP(F) \
  F(CurrentRank, "current_rank", Int32, Required, 0) \
  F(SeasonId, "season_id", Text, Required, 256)

// Four of the nine fields are lists. The two deals lists are required and the two purchase-id
// lists, bits 3 and 8, are optional. An empty list is written as [], so a visit without purchases
// can set DealsPurchases to one instead of leaving it unset and drawing a warning. The test pins
// the counts at nine and seven.
#define HALVARD_FIELDS_SHOP_VISIT(F) \
  F(DealsItems, "deals_items", List, Required, 0) \
  F(DealsPurchases, "deals_purchases", List, Required, 0) \
  F(Duration, "duration", Int64, Required, 0) \
  F(InAppPurchaseEventIds, "in_app_purchase_event_ids", List, Optional, 0) \
  F(Placement, "placement", Text, Required, 256) \
  F(SectionEntry, "section_entry", Text, Required, 50) \
  F(ShopButtonPlacement, "shop_button_placement", Text, Required, 50) \
  F(ShopButtonStatus, "shop_button_status", Text, Required, 50) \
  F(VirtualPurchaseEventIds, "virtual_purchase_event_ids", List, Optional, 0)

// The test queues this event empty and expects {} in the queue: a missing required field draws a
// warning but does not hold the event back.
#define HALVARD_FIELDS_SPECIAL_STADIUM_TOGGLE(F) \
  F(Enabled, "enabled", Bool, Required, 0)

// All seven fields are required, for a mask of 127. PrizeAmount is Int64 while the two spin
// counters are Int32.
#define HALVARD_FIELDS_SPIN_WIN(F) \
  F(CounterPreviousFreeSpin, "counter_previous_free_spin", Int32, Required, 0) \
  F(CounterPreviousGoldSpin, "counter_previous_gold_spin", Int32, Required, 0) \
  F(Placement, "placement", Text, Required, 256) \
  F(PrizeAmount, "prize_amount", Int64, Required, 0) \
  F(PrizeId, "prize_id", Text, Required, 256) \
  F(Skipped, "skipped", Bool, Required, 0) \
  F(Type, "type", Text, Required, 50)

// BagItems is a List, which can itself hold lists or dictionaries; the value writer handles both,
// as the nested cases in the test show.
#define HALVARD_FIELDS_SPORT_BAGS(F) \
  F(BagItems, "bag_items", List, Required, 0) \
  F(BagType, "bag_type", Text, Required, 50) \
  F(Placement, "placement", Text, Required, 256)

// Difficulty is a Double, so a float argument is widened first: 0.7342f is written as
// 0.73420000076293945, not 0.7342. Values of 0.00001 come out in exponent form, as 1E-05.
#define HALVARD_FIELDS_STREET_TRICK(F) \
  F(Difficulty, "difficulty", Double, Required, 0) \
  F(Points, "points", Int32, Required, 0) \
  F(QteTrickId, "qte_trick_id", Int32, Required, 0) \
  F(Result, "result", Text, Required, 50) \
  F(Stadium, "stadium", Text, Required, 50) \
  F(StreetTrickId, "street_trick_id", Int32, Required, 0) \
  F(TrickName, "trick_name", Text, Required, 50)

// Duration alone is enough for Validate. The optional list uses the same key as ShopVisit,
// in_app_purchase_event_ids.
#define HALVARD_FIELDS_STREET_TRICKS_PAGE_VISIT(F) \
  F(Duration, "duration", Int64, Required, 0) \
  F(InAppPurchaseEventIds, "in_app_purchase_event_ids", List, Optional, 0)

// StreetTrickIds is a List here, where StreetTrick has a single Int32 StreetTrickId. All six
// fields are required, for a mask of 63.
#define HALVARD_FIELDS_STREET_TRICKS_RESULT(F) \
  F(Duration, "duration", Int64, Required, 0) \
  F(StreetCred, "street_cred", Int32, Required, 0) \
  F(StreetLevel, "street_level", Int32, Required, 0) \
  F(StreetTrickIds, "street_trick_ids", List, Required, 0) \
  F(TotPoints, "tot_points", Int32, Required, 0) \
  F(Type, "type", Text, Required, 50)

// TrailId is Int32 here and in the match lists, unlike SkinId and BallId, which are Text.
#define HALVARD_FIELDS_TRAIL_UNLOCKED(F) \
  F(TrailId, "trail_id", Int32, Required, 0)

// ExtraData is optional and sits at bit 0, so a complete payload without it has the mask 6.
#define HALVARD_FIELDS_TUTORIAL(F) \
  F(ExtraData, "extra_data", Text, Optional, 256) \
  F(Result, "result", Text, Required, 50) \
  F(TutorialStep, "tutorial_step", Text, Required, 50)

// All nine texts are required, for a mask of 511. A value that is not known still has to be set,
// for instance to an empty text, or Validate warns about it. DeviceId has the same key and limit
// as in ClientInit.
#define HALVARD_FIELDS_UA_TRACKER(F) \
  F(AdGroup, "ad_group", Text, Required, 256) \
  F(AdId, "ad_id", Text, Required, 256) \
  F(Campaign, "campaign", Text, Required, 256) \
  F(ClickLabel, "click_label", Text, Required, 256) \
  F(Creative, "creative", Text, Required, 256) \
  F(DeviceId, "device_id", Text, Required, 256) \
  F(Network, "network", Text, Required, 256) \
  F(TrackerName, "tracker_name", Text, Required, 256) \
  F(TrackerToken, "tracker_token", Text, Required, 256)

// CurrencyAmount is Int64 and CurrencyName a separate text, so the amount is written as a bare
// number with its unit in another key.
#define HALVARD_FIELDS_UPGRADE(F) \
  F(CurrencyAmount, "currency_amount", Int64, Required, 0) \
  F(CurrencyName, "currency_name", Text, Required, 50) \
  F(UpgradeId, "upgrade_id", Text, Required, 256) \
  F(UpgradeType, "upgrade_type", Text, Required, 50)

// Placement and PopupAction, bits 0 and 1, are required; with the other three unset the mask is 3
// and Validate passes.
#define HALVARD_FIELDS_VIDEO_ADS(F) \
  F(Placement, "placement", Text, Required, 256) \
  F(PopupAction, "popup_action", Text, Required, 50) \
  F(ProgressiveReward, "progressive_reward", Double, Optional, 0) \
  F(Result, "result", Text, Optional, 50) \
  F(WalletGold, "wallet_gold", Int64, Optional, 0)

// InAppPurchaseEventId is a single required text, where ShopVisit and StreetTricksPageVisit have
// an optional list under the plural key.
#define HALVARD_FIELDS_VIP_PASS_PURCHASE(F) \
  F(InAppPurchaseEventId, "in_app_purchase_event_id", Text, Required, 256) \
  F(Placement, "placement", Text, Required, 256) \
  F(ProductId, "product_id", Text, Required, 256)

// Row order is the order of AllEvents(). The FIELDS argument is a bare macro name, which stays
// unexpanded until the callback writes it with parentheses, so each callback chooses its own
// per-field macro. Kind is pasted into HALVARD_QUEUE_ and HALVARD_EXTRA_ names, so a new kind
// needs both defined. To add an event, write its field list above and a row here; the class, its
// description and the per-class check follow, but the expected total of 65 in the test has to be
// raised.
#define HALVARD_EVENTS(E) \
  E(Achievement, "achievement", HALVARD_FIELDS_ACHIEVEMENT, Plain) \
  E(CareerLevelUp, "career_level_up", HALVARD_FIELDS_CAREER_LEVEL_UP, Plain) \
  E(CareerRankUp, "career_rank_up", HALVARD_FIELDS_CAREER_RANK_UP, Plain) \
  E(CareerVisit, "career_visit", HALVARD_FIELDS_CAREER_VISIT, Plain) \
  E(CharacterCustomisation, "character_customisation", HALVARD_FIELDS_CHARACTER_CUSTOMISATION, Plain) \
  E(ChatStickers, "chat_stickers", HALVARD_FIELDS_CHAT_STICKERS, Plain) \
  E(ClientInit, "client_init", HALVARD_FIELDS_CLIENT_INIT, Filled) \
  E(ClientMatchFreeKicks, "client_match_free_kicks", HALVARD_FIELDS_CLIENT_MATCH_FREE_KICKS, Plain) \
  E(ClientMatchShootingRace, "client_match_shooting_race", HALVARD_FIELDS_CLIENT_MATCH_SHOOTING_RACE, Plain) \
  E(ClubsCustomization, "clubs_customization", HALVARD_FIELDS_CLUBS_CUSTOMIZATION, Plain) \
  E(ClubsEnabled, "clubs_enabled", HALVARD_FIELDS_CLUBS_ENABLED, Plain) \
  E(ClubsVisit, "clubs_visit", HALVARD_FIELDS_CLUBS_VISIT, Plain) \
  E(CrossPromo, "cross_promo", HALVARD_FIELDS_CROSS_PROMO, Plain) \
  E(CupEventProgress, "cup_event_progress", HALVARD_FIELDS_CUP_EVENT_PROGRESS, Plain) \
  E(EmotesCollected, "emotes_collected", HALVARD_FIELDS_EMOTES_COLLECTED, Plain) \
  E(EmotesPreviewPage, "emotes_preview_page", HALVARD_FIELDS_EMOTES_PREVIEW_PAGE, Plain) \
  E(FacebookChallenge, "facebook_challenge", HALVARD_FIELDS_FACEBOOK_CHALLENGE, Plain) \
  E(FacebookDetails, "facebook_details", HALVARD_FIELDS_FACEBOOK_DETAILS, Plain) \
  E(FacebookInviteAccepted, "facebook_invite_accepted", HALVARD_FIELDS_FACEBOOK_INVITE_ACCEPTED, Plain) \
  E(FacebookLogin, "facebook_login", HALVARD_FIELDS_FACEBOOK_LOGIN, Plain) \
  E(FrameplayAds, "frameplay_ads", HALVARD_FIELDS_FRAMEPLAY_ADS, Plain) \
  E(FreeCoins, "free_coins", HALVARD_FIELDS_FREE_COINS, Plain) \
  E(FreeCoinsCollected, "free_coins_collected", HALVARD_FIELDS_FREE_COINS_COLLECTED, Plain) \
  E(FriendsStatusNotifications, "friends_status_notifications", HALVARD_FIELDS_FRIENDS_STATUS_NOTIFICATIONS, Plain) \
  E(GiftAction, "gift_action", HALVARD_FIELDS_GIFT_ACTION, Plain) \
  E(IdfaNativePopup, "idfa_native_popup", HALVARD_FIELDS_IDFA_NATIVE_POPUP, Plain) \
  E(Incentivization, "incentivization", HALVARD_FIELDS_INCENTIVIZATION, Plain) \
  E(InviteSent, "invite_sent", HALVARD_FIELDS_INVITE_SENT, Plain) \
  E(LeaderboardVisit, "leaderboard_visit", HALVARD_FIELDS_LEADERBOARD_VISIT, Plain) \
  E(LuckyShotSession, "lucky_shot_session", HALVARD_FIELDS_LUCKY_SHOT_SESSION, Plain) \
  E(MatchMakingResult, "match_making_result", HALVARD_FIELDS_MATCH_MAKING_RESULT, Plain) \
  E(MatchPractice, "match_practice", HALVARD_FIELDS_MATCH_PRACTICE, Plain) \
  E(MatchSinglePlayerMetaInfo, "match_single_player_meta_info", HALVARD_FIELDS_MATCH_SINGLE_PLAYER_META_INFO, Plain) \
  E(Offer, "offer", HALVARD_FIELDS_OFFER, Plain) \
  E(PiggyBankFill, "piggy_bank_fill", HALVARD_FIELDS_PIGGY_BANK_FILL, Plain) \
  E(PiggyBankOpen, "piggy_bank_open", HALVARD_FIELDS_PIGGY_BANK_OPEN, Plain) \
  E(PiggyBankShow, "piggy_bank_show", HALVARD_FIELDS_PIGGY_BANK_SHOW, Plain) \
  E(PreIdfaPopup, "pre_idfa_popup", HALVARD_FIELDS_PRE_IDFA_POPUP, Plain) \
  E(PrivacyPolicyConsent, "privacy_policy_consent", HALVARD_FIELDS_PRIVACY_POLICY_CONSENT, Plain) \
  E(PrizeRedeemed, "prize_redeemed", HALVARD_FIELDS_PRIZE_REDEEMED, Plain) \
  E(PromoOutofcoinspopupClick, "promo_outofcoinspopup_click", HALVARD_FIELDS_PROMO_OUTOFCOINSPOPUP_CLICK, Plain) \
  E(PromoOutofcoinspopupImpression, "promo_outofcoinspopup_impression", HALVARD_FIELDS_PROMO_OUTOFCOINSPOPUP_IMPRESSION, Plain) \
  E(PromoShopofferssectionClick, "promo_shopofferssection_click", HALVARD_FIELDS_PROMO_SHOPOFFERSSECTION_CLICK, Plain) \
  E(PromoShopofferssectionImpression, "promo_shopofferssection_impression", HALVARD_FIELDS_PROMO_SHOPOFFERSSECTION_IMPRESSION, Plain) \
  E(PromoShoppagepopupClick, "promo_shoppagepopup_click", HALVARD_FIELDS_PROMO_SHOPPAGEPOPUP_CLICK, Plain) \
  E(PromoShoppagepopupImpression, "promo_shoppagepopup_impression", HALVARD_FIELDS_PROMO_SHOPPAGEPOPUP_IMPRESSION, Plain) \
  E(PromoShoppomsectionClick, "promo_shoppomsection_click", HALVARD_FIELDS_PROMO_SHOPPOMSECTION_CLICK, Plain) \
  E(PromoShoppomsectionImpression, "promo_shoppomsection_impression", HALVARD_FIELDS_PROMO_SHOPPOMSECTION_IMPRESSION, Plain) \
  E(PromoStartpagepopupClick, "promo_startpagepopup_click", HALVARD_FIELDS_PROMO_STARTPAGEPOPUP_CLICK, Plain) \
  E(PromoStartpagepopupImpression, "promo_startpagepopup_impression", HALVARD_FIELDS_PROMO_STARTPAGEPOPUP_IMPRESSION, Plain) \
  E(ReceivedLocalNotification, "received_local_notification", HALVARD_FIELDS_RECEIVED_LOCAL_NOTIFICATION, Plain) \
  E(SeasonRankUp, "season_rank_up", HALVARD_FIELDS_SEASON_RANK_UP, Plain) \
  E(ShopVisit, "shop_visit", HALVARD_FIELDS_SHOP_VISIT, Plain) \
  E(SpecialStadiumToggle, "special_stadium_toggle", HALVARD_FIELDS_SPECIAL_STADIUM_TOGGLE, Plain) \
  E(SpinWin, "spin_win", HALVARD_FIELDS_SPIN_WIN, Plain) \
  E(SportBags, "sport_bags", HALVARD_FIELDS_SPORT_BAGS, Plain) \
  E(StreetTrick, "street_trick", HALVARD_FIELDS_STREET_TRICK, Plain) \
  E(StreetTricksPageVisit, "street_tricks_page_visit", HALVARD_FIELDS_STREET_TRICKS_PAGE_VISIT, Plain) \
  E(StreetTricksResult, "street_tricks_result", HALVARD_FIELDS_STREET_TRICKS_RESULT, Plain) \
  E(TrailUnlocked, "trail_unlocked", HALVARD_FIELDS_TRAIL_UNLOCKED, Plain) \
  E(Tutorial, "tutorial", HALVARD_FIELDS_TUTORIAL, Plain) \
  E(UaTracker, "ua_tracker", HALVARD_FIELDS_UA_TRACKER, Plain) \
  E(Upgrade, "upgrade", HALVARD_FIELDS_UPGRADE, Plain) \
  E(VideoAds, "video_ads", HALVARD_FIELDS_VIDEO_ADS, Plain) \
  E(VipPassPurchase, "vip_pass_purchase", HALVARD_FIELDS_VIP_PASS_PURCHASE, Plain)
// clang-format on
