#pragma once
// Friends the game suggests gifting now and then, shown in the inbox as if
// they had asked. They live only on the device: one creation record per
// picked friend, the list rebuilt from those records and the friend list.
// Two dates pace the picking: the first social sign-in of the player and the
// generation date, before which nothing new is picked.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hook.h"
#include "social/friends/GiftsManager.h"
#include "social/gifts/TimeRecords.h"

namespace protocol {
class friend_info;
}

// The first social sign-in of each player, under the player's user id.
class FirstFacebookLoginDateUtil {
 public:
  FirstFacebookLoginDateUtil() : records_("facebook_first_login") {}
  bool HasRecord() const;
  void SetRecordForUser();
  // A record exists and more than "gs_time_after_first_fb_login" whole minutes passed since it.
  bool WaitTimeHasElapsed() const;
  static int32_t MinutesToWaitAfterFirstFacebookLogin();
  // Whole minutes toward zero; counted from 0 seconds without a record.
  int64_t GetElapsedMinutesFromLoginDateUntilNow() const;
  void Clear() { records_.Clear(); }

 private:
  TimeRecords records_;
};

// The date before which no new suggestions are picked, per player; may lie ahead.
class LastGiftSuggestionsGenerationDateUtil {
 public:
  LastGiftSuggestionsGenerationDateUtil() : lastGenerationTimeRecords("gift_suggestions_last_generation") {}
  // After each configuration parse: a new cooldown between the two settings, both included.
  static void OnConfigDataParsed();
  static inline int32_t SuggestionsGenerationCooldownMinutes = 0;

  // No date yet, or no more than the cooldown has passed since it.
  bool HasToWaitForCooldownEnd() const;
  bool HasRecord() const;
  void SaveNow();
  void SaveAtDate(int64_t seconds);
  bool IsInTheFuture() const;
  // Whole minutes, toward zero; negative while the date lies ahead.
  int64_t GetElapsedMinutesFromLastGenerationUntilNow() const;

 private:
  TimeRecords lastGenerationTimeRecords;
};

// Picks new friends to suggest, into the suggestion object's own list and records.
class GiftSuggestionsGenerator {
 public:
  struct GeneratorInput {
    std::vector<GiftData>& suggestionsByUserId;
    TimeRecords& giftCreationTimeRecords;
  };
  // Passes of a generation: giftable now, then anyone.
  static constexpr int32_t NUM_ITERATIONS = 2;

  explicit GiftSuggestionsGenerator(const GiftsManager& owner) : owner_(owner) {}
  // Picks up to `numSuggestionsToGenerate` friends; true when any was picked.
  bool Generate(GeneratorInput generatorInput, int32_t numSuggestionsToGenerate) const;

 private:
  const GiftsManager& owner_;
};

// Rebuilds the suggestions from the creation records and the friend list.
class GiftSuggestionsLoader {
 public:
  struct LoadInfo {
    std::vector<std::string> expiredUserIds;
    // In friend-list order; one per user id.
    std::vector<GiftData> suggestions;
  };

  explicit GiftSuggestionsLoader(const GiftsManager& owner) : owner_(owner) {}
  LoadInfo Load(const TimeRecords& giftCreationTimeRecords) const;

 private:
  const GiftsManager& owner_;
};

class GiftSuggestions {
 public:
  struct Hooks {
    FK_HOOKS_OF("GiftSuggestions::Hooks", Quillon::Core::Area::kFriends);
    // An integer of the social settings; the default when unbound or unset.
    FK_HOOK(setting, int32_t(std::string_view key, int32_t fallback));
    FK_HOOK(socialLoggedIn, bool());
    // The signed-in player's user id (the pacing dates are kept under it).
    FK_HOOK(playerId, std::string());
  };
  static Hooks& hooks();
  static int32_t Setting(std::string_view key, int32_t fallback);
  static std::string PlayerId();

  explicit GiftSuggestions(GiftsManager& owner);

  void StartGiftSuggestions();
  void LoadSuggestions();
  void ClearSuggestionsList() { suggestionsByUserId.clear(); }
  void TryRemoveFromSuggestionsList(const std::string& userId) { std::erase_if(suggestionsByUserId, [&](const GiftData& g) { return g.CoreDetails.Id == userId; }); }
  std::vector<GiftData> GetAllFulfillableGiftSuggestedRequests() const;
  std::optional<GiftData> GetGiftRequestSuggestionByUser(const std::string& userId) const;
  std::vector<std::string> GetAllSuggestedUserIds() const;
  void EvaluateNextGenerationDate();
  void DeleteSuggestionDataForUser(const std::string& userId) { DeleteSuggestionData({userId}); }
  void DeleteSuggestionData(const std::vector<std::string>& involvedUserIds);
  void DeleteAllSuggestionsData() { DeleteSuggestionData(GetAllSuggestedUserIds()); }
  // Another user signed in: the picks of the last one go.
  void ClearCreationRecords() { giftCreationTimeRecords.Clear(); }
  bool SuggestionsAreEnabled() const { return owner_.IsGiftSuggestionEnabled(); }

  // Picks up to `wanted` friends; true when any was picked.
  bool Generate(int32_t wanted);
  void TryToGenerateNewSuggestions();

  const std::vector<GiftData>& Suggested() const { return suggestionsByUserId; }
  const TimeRecords& CreationRecords() const { return giftCreationTimeRecords; }
  TimeRecords& CreationRecords() { return giftCreationTimeRecords; }
  FirstFacebookLoginDateUtil& FbLoginDate() { return fbLoginDate; }
  LastGiftSuggestionsGenerationDateUtil& LastGenerationDate() { return lastGenerationDate; }

 private:
  bool ShouldSkipNewGeneration() const;

  GiftsManager& owner_;
  // In the order made; one per user id.
  std::vector<GiftData> suggestionsByUserId;
  TimeRecords giftCreationTimeRecords;
  FirstFacebookLoginDateUtil fbLoginDate;
  LastGiftSuggestionsGenerationDateUtil lastGenerationDate;
};
