// DataManager: the game tables of one main-scene load. Init reads the seven tables (the stage table that
// RemoteConfigData chose) into new records and swaps them in only when every table and rule holds; a
// broken table throws TableError and leaves the previous tables in place.
// DataManager owns every record, also the generated ones of stages beyond the table; callers get const
// pointers that stay valid until the next Init or the scene's end. Look-ups answer nullptr, 0 or "" for
// a missing key.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/Singleton.h"
#include "game/data/TableData.h"
#include "game/data/TableEnums.h"

class TableCache;
class UserInfo;

// Records in table order, with the key maps pointing into them.
template <class T>
struct RecordList {
    std::vector<std::unique_ptr<T>> rows;
    T& Add() { return *rows.emplace_back(std::make_unique<T>()); }
};

class DataManager : public Singleton<DataManager> {
public:
    INKDUEL_COMPONENT(DataManager)

    static constexpr std::string_view tablePath = "Table/";
    static constexpr std::string_view SKIN_FILE_NAME = "table_skinItem";
    static constexpr std::string_view SKIN_OBTAIN_FILE_NAME = "table_tabObtainInfo";
    static constexpr std::string_view STAGE_FILE_NAME = "table_stageA";
    static constexpr std::string_view STAGE_FILE_NAME2 = "table_stageB";
    static constexpr std::string_view SKETCH_FILE_NAME = "table_sketchData";
    static constexpr std::string_view UPGRADE_FILE_NAME = "table_upgrade";
    static constexpr std::string_view ACCESSORY_FILE_NAME = "table_accessorySet";
    static constexpr std::string_view ENEMY_WEAPON_FILE_NAME = "table_enemyWeapon";
    // Stage rows the generated stages are built from need this many rows.
    static constexpr int MIN_STAGE_ROWS = 24;

    // Everything one load produces. Maps point into the record lists; iteration order is table order.
    struct Tables {
        RecordList<SkinData> skins;
        RecordList<SkinObtainData> skinObtains;
        RecordList<StageData> stages;
        RecordList<SummonWeaponData> summonWeapons;
        RecordList<UpgradeData> upgrades;
        RecordList<AccessoryData> accessories;
        RecordList<EnemyWeaponData> enemyWeapons;

        std::unordered_map<int, const SkinData*> skinData;
        std::unordered_map<int, const SkinObtainData*> skinObtainData;
        std::unordered_map<int, const StageData*> stageData;
        std::unordered_map<int, const StageData*> stageDataById;
        std::unordered_map<int, const SummonWeaponData*> summonWeaponData;
        std::unordered_map<int, const SummonWeaponData*> summonWeaponDataById;
        std::unordered_map<int, const UpgradeData*> attackData;
        std::unordered_map<int, const UpgradeData*> inkData;
        std::unordered_map<int, const UpgradeData*> hpData;
        std::unordered_map<int, const UpgradeData*> offCoinData;
        std::unordered_map<int, const AccessoryData*> accessoryData;
        std::unordered_map<int, const AccessoryData*> accessoryDataByIndex;
        std::unordered_map<int, const EnemyWeaponData*> enemyWeaponData;
        int MAX_STAGE = 0;
        std::string stageFileName;    // which stage table was read
        std::vector<int> stageLines;  // file line of each stage row, for messages
    };

    DataManager();

    // Reads all tables; throws TableError on the first fault.
    void Init();
    // The parsed tables to reuse across loads; by default each manager keeps its own.
    void UseTableCache(std::shared_ptr<TableCache> cache);
    void LoadTable();
    bool IsLoaded() const { return loaded_; }
    const Tables& tables() const { return *tables_; }

    const SkinData* GetSkinData(int id) const;
    const SkinObtainData* GetSkinObtainData(int tryCount) const;
    // Skins the player does not own, in table order.
    std::vector<const SkinData*> GetNotHaveSkinData(const UserInfo& user) const;
    std::string GetEnemyName(int weaponIdx) const;

    const AccessoryData* GetAccessoryData(int propId) const;
    const AccessoryData* GetAccessoryDataByIndex(int index) const;
    // A random set among those allowed on `stage`; nullptr when none is.
    const AccessoryData* GetCurrentAccessoryData(int stage) const;

    const SummonWeaponData* GetSummonWeaponData(E_SKETCH_TYPE type) const;
    int GetSummonWeaponId(E_SKETCH_TYPE type) const;
    const SummonWeaponData* GetSummonWeaponDataByIndex(int id) const;
    E_SKETCH_TYPE GetSummonWeaponSktechType(int id) const;

    const StageData* GetStageData(int stageNo) const;
    const StageData* GetStageDataById(int stageId) const;
    // A record for any stage, built from the looped table rows; owned here.
    const StageData* GetInfiniteStageData(int stageNo);
    int GetMaxStage() const { return tables_->MAX_STAGE; }
    bool IsGetSketchRewaed(int stage) const;

    int GetUpgradePrice(E_UPGRADE_TYPE type, int level) const;
    int GetAttackValue(int level) const;
    int GetInkAmount(int level) const;
    int GetHP(int level) const;
    const UpgradeData* GetOffCoinData(int level) const;

private:
    // The loaders fill `t` in table order; each throws TableError.
    static void LoadSkinTable(Tables& t, TableCache& cache);
    static void LoadSKinObtainTable(Tables& t, TableCache& cache);
    static void LoadStageTable(Tables& t, TableCache& cache);
    static void LoadSketchTable(Tables& t, TableCache& cache);
    static void LoadUpgradeTable(Tables& t, TableCache& cache);
    static void LoadAccessoryTable(Tables& t, TableCache& cache);
    static void LoadEnemyWeaponTable(Tables& t, TableCache& cache);
    // Rules that join tables (a stage's first set, its reward sketch).
    static void CheckCrossRules(const Tables& t);

    // Shared with copies made by Instantiate; records are never changed after loading.
    std::shared_ptr<const Tables> tables_;
    std::shared_ptr<std::map<int, StageData>> infiniteStages_;
    std::shared_ptr<TableCache> tableCache_;
    bool loaded_ = false;
};
