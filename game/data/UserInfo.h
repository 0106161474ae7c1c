// UserInfo: the player's profile. It holds the one UserData of the running game, saves it (enciphered,
// Base64, written atomically) after every change, loads it at InitUserInfo and pays the offline coins.
// It also answers the stat formulas (attack, HP, ink, weapon and skin factors) from the profile and the
// tables. The game manager owns one UserInfo by value per main-scene load; the file is the truth between
// loads. With an empty data folder the "file" is kept in memory (tests).
#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/AssetEnums.h"
#include "game/data/TableEnums.h"
#include "game/data/UserData.h"

class UserInfo {
public:
    using UserData = ::UserData;
    using Clock = std::chrono::system_clock;

    static constexpr std::string_view SAVE_PATH = "/saveData.dat";

    UserInfo();

    // Loads the save (a new profile when there is none or it does not decode), then pays offline coins.
    void InitUserInfo();
    void SaveData();
    // Removes the file; the record in memory stays and is written again at the next change.
    void SaveDelete();
    std::filesystem::path GetSaveDataPath() const;
    // The previous generation, "saveData.dat.bak", made by rename before each new save goes in.
    std::filesystem::path GetBackupPath() const;
    // The record read from the file, else from the previous generation, else a new one; a file that does
    // not decode is moved aside. A file that exists but cannot be read blocks every write until it can.
    UserData LoadUserData();
    // True while an unreadable save keeps this run from writing.
    bool SavesBlocked() const { return blockedSave_.has_value(); }
    // True while saves fail (a full or read-only disk): each save retries, and scene loads take the
    // profile from memory until one works.
    static bool SavesFailing() { return pendingSave_.has_value(); }
    // True once per failure spell, for the notice that tells the player progress cannot be stored.
    static bool TakeSaveFailureNotice() { return std::exchange(failureNoticeDue_, false); }
    // A save file is read whole; anything larger is not one of ours.
    static constexpr size_t kMaxSaveBytes = size_t{64} << 10;
    // The highest stage a profile holds; a win there keeps it, so no stage arithmetic overflows.
    static constexpr int MAX_STAGE_NUMBER = 999'999'999;

    const UserData& userData() const { return userData_; }
    // Direct access for the debug panel and tests; callers save themselves.
    UserData& mutableUserData() { return userData_; }

    int Coin() const { return userData_.coin; }
    void AddCoin(int addCoin);
    int Fever() const { return userData_.fever; }
    void SetFever(int value);
    int CurrentStage() const { return userData_.stage; }
    // Stores the value within 1..MAX_STAGE_NUMBER.
    void SetCurrentStage(int value);
    void ClearStage();
    int CurrentTryCount() const { return userData_.tryCount; }
    void SetCurrentTryCount(int value);
    int PowerDrawCount() const { return userData_.powerDrawCount; }
    void SetPowerDrawCount(int value);
    int StackDrawCount() const { return userData_.stackDrawCount; }
    void SetStackDrawCount(int value);
    int StackBattleCount() const { return userData_.stackBattleCount; }
    void SetStackBattleCount(int value);
    int BuySkinCount() const { return userData_.buySkinCount; }
    void SetBuySkinCount(int value);
    int TotalPlayTime() const { return userData_.totalPlayTime; }
    // Does not save; the play timer saves right after.
    void SetTotalPlayTime(int value) { userData_.totalPlayTime = value; }

    // The last visit, or now when there was none.
    Clock::time_point LastLoginTime() const;
    // Stores now as the visit time and saves.
    void SetLastLoginTime();
    void SaveTime() { SetLastLoginTime(); }

    E_PLAYER_TYPE GetEquipSkin() const { return static_cast<E_PLAYER_TYPE>(userData_.equipSkin); }
    void SetEquipSkin(E_PLAYER_TYPE type);
    bool HaveSkinCheck(int skin) const;
    void AddSkin(int skin);

    void AddSketch(int sketch);
    void AddNewSketch(int sketch);
    // True once for a sketch marked new, which then loses the mark.
    bool CheckNewSketch(int sketch);
    void RemoveNewSketch(int sketch);
    // The owned sketches the tables know, in order of gain; the saved list keeps the others, so a content
    // update that drops a sketch for a while loses no ownership.
    std::vector<int> OwnedSketches() const;
    // The latest sketch gained, 0 with none.
    int GetSketchIndex() const;
    // The owned sketch after (Next) or before `selectIndex`, wrapping around.
    int GetNextSketchIndex(int selectIndex, bool Next) const;

    int GetUpgradeLevel(E_UPGRADE_TYPE type) const;
    void SetUpgradeLevel(E_UPGRADE_TYPE type, int level);
    void UpgradeLevel(E_UPGRADE_TYPE type, int addLevel);

    // Stat formulas: 32-bit float arithmetic, truncated toward zero where an int comes out.
    static float GetPropFactor(int linkCount);
    static float GetWeaponFector(E_WEAPON_BASE_TYPE type);
    static float GetPlayerAttackSpeed(E_WEAPON_BASE_TYPE type);
    static float GetAttackSpeed(E_WEAPON_BASE_TYPE type);
    static float GetMoveSpeed(E_WEAPON_BASE_TYPE type);
    static float GetAttackDelaySpeed(E_WEAPON_BASE_TYPE type);
    float GetSkinValue(E_SKIN_STAT_TYPE statType) const;
    int Attack(int linkCount, E_WEAPON_BASE_TYPE type) const;
    int HP() const;
    float Ink() const;

    // The game manager's IsWeaponSummon; false until it is wired.
    std::function<bool()> isWeaponSummon;
    // The game manager's AssetEvent; a profile without a manager (tools, tests) reports nothing.
    std::function<void(E_ASSET_TYPE, bool, int, int, E_ASSET_ACTION_TYPE, E_ITEM_TYPE, int)> reportAsset;
    // Coins paid for the time away when this profile was loaded (0: none), for the notice.
    int OffCoinPaid() const { return offCoinPaid_; }
    // The running engine's wall clock (the system clock without one); tests move it.
    static Clock::time_point GameNow();
    std::function<Clock::time_point()> now = GameNow;

    // "yyyyMMddHHmmss" in local time, and back (nullopt unless 14 digits of a real local time that the
    // clock can hold).
    static std::string FormatVisitTime(Clock::time_point t);
    static std::optional<Clock::time_point> ParseVisitTime(std::string_view text);
    // 14 digits of a real calendar date and time of day, in any year from 1.
    static bool IsVisitTimeText(std::string_view text);
    // Drops the in-memory save used when there is no data folder.
    static void ClearMemorySave() {
        memorySave_.reset();
        blockedSave_.reset();
        unreadableReported_ = false;
        pendingSave_.reset();
        failureNoticeDue_ = false;
    }

private:
    enum class LoadOutcome { Loaded, Missing, Unreadable, Corrupt };
    // Reads one generation; a file that does not decode is moved aside and described in `notes`.
    LoadOutcome LoadGeneration(const std::filesystem::path& file, UserData& out, std::string& notes,
                               bool& asideFailed);
    static UserData Unblocked(const UserData& data);
    // Starts (or goes on with) the run whose saves stay in memory, from `fallback` or a new profile.
    static UserData Blocked(const std::optional<UserData>& fallback);
    // Every field within what the game can play, with one warning for each field changed.
    static UserData BringIntoRange(UserData data);
    static void ClampToTables(UserData& data);
    // A complete temporary file beside a missing save is the newest save: it takes the save's place.
    void PromoteTemporary(const std::filesystem::path& path);
    void CalcOffCoin();
    // Reports the coin change through reportAsset.
    void AssetEvent(E_ASSET_TYPE assetType, bool add, int value, int preValue, E_ASSET_ACTION_TYPE actionType,
                    E_ITEM_TYPE itemType, int skinId = 0) const;
    bool UsesMemory() const;

    UserData userData_;
    int offCoinPaid_ = 0;
    // Stands in for the file when the platform has no data folder.
    static inline std::optional<std::string> memorySave_;
    // While the save on disk cannot be read: the run's progress, kept across scene loads, never written.
    static inline std::optional<std::string> blockedSave_;
    static inline bool unreadableReported_ = false;
    // While writes fail: the record the last failed write carried, kept across scene loads.
    static inline std::optional<std::string> pendingSave_;
    static inline bool failureNoticeDue_ = false;
};
