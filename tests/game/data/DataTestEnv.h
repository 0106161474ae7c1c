// Test set-up for the data subsystem: an engine whose platform reads tables from, and saves into,
// a fresh temporary folder, plus small valid tables that a case can break one cell at a time.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/data/Timer.h"
#include "game/data/UserInfo.h"
#include "game/services/RemoteConfigData.h"
#include "tests/support/TestPaths.h"

namespace datatest {

// A new empty folder, removed when the test program ends.
inline std::filesystem::path FreshDir(const std::string& tag) {
    // Its static instance is destroyed at program exit. Removal uses the error_code form because
    // an exception leaving a destructor would end the program.
    struct Cleanup {
        std::vector<std::filesystem::path> dirs;
        ~Cleanup() {
            std::error_code ec;
            for (auto& d : dirs) std::filesystem::remove_all(d, ec);
        }
    };
    static Cleanup cleanup;
    static int counter = 0;
    // The process id keeps test programs that run side by side apart, and the counter keeps calls
    // within one program apart: the second call in process 812 with tag "save" gives
    // inkduel_data_save_812_2.
    auto dir = std::filesystem::temp_directory_path() /
               ("inkduel_data_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    // Process ids are reused, so a folder of this name may be left from a run that ended without
    // clean-up; its old files would be read as this test's data.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    cleanup.dirs.push_back(dir);
    return dir;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    // Binary mode writes line breaks exactly as given. The temporary stream closes at the end of
    // the statement, so the file is complete when the function returns.
    std::ofstream(p, std::ios::binary) << text;
}

inline std::filesystem::path ShippedTables() {
    return inkduel_test::SourceDir() / "content" / "tables";
}

// Holds the engine for as long as a test needs it and puts shared statics back to a known state.
// An empty dataDir means no save folder, in which case the profile is kept in memory.
struct Env {
    explicit Env(std::filesystem::path tablesDir, std::filesystem::path dataDir = {}) {
        engine.MakeCurrent();
        engine::PlatformDesc desc;
        desc.tablesDir = std::move(tablesDir);
        desc.dataDir = std::move(dataDir);
        engine.SetPlatform(std::make_unique<engine::Platform>(desc));
        // These statics outlive an Env. Without the resets, a test could read the stage table, the
        // in-memory profile or the timer values that an earlier one left.
        RemoteConfigData::stageTableType = E_TABLE_STAGE_TYPE::A;
        UserInfo::ClearMemorySave();
        Timer::ResetClassValues();
    }
    // Undoes a switch to table B, so tests that do not use Env see A again.
    ~Env() { RemoteConfigData::stageTableType = E_TABLE_STAGE_TYPE::A; }
    engine::Engine engine;
};

// One stage row with the given number; the other cells are plain valid values.
inline std::string StageRow(int no, int hp = 30, int reward = 999, const std::string& fill = "0.0") {
    // Writes 20 cells in the order of kStageHeader. The reward argument lands in
    // progressRewardObjectId, the 19th; clearReward before it stays 20. StageRow(3) begins
    // "3,103,24". fill is text, so a case can pass something that is not a number.
    return std::to_string(no) + "," + std::to_string(100 + no) + ",24,2,0,1001,0,0,0,0,1,10," +
           std::to_string(hp) + ",0.05,1.0,1.0,0,20," + std::to_string(reward) + "," + fill + "\n";
}

// The column order must match the cells StageRow writes; a column added here needs a cell there.
inline const char* kStageHeader =
    "stageNo,stageId,areaMaxStage,stageSkyId,stageEnvironmentId,playerFirstSetId,playerFirstWeaponType,"
    "enemyWeaponType,enemyWeaponId,enemyCharId,enemyAI,enemyBaseAtkValue,enemyHpValue,"
    "enemyMovementSpeedCoeff,"
    "enemyAtkDruationTimeCoeff,enemyBaseAtkDelayValue,enemyCharType,clearReward,progressRewardObjectId,"
    "progressRewardFillRate\n";

inline std::string StageTable(int rows) {
    std::string t = kStageHeader;
    // Stage numbers run from 1 to rows without gaps.
    for (int i = 1; i <= rows; ++i) t += StageRow(i);
    return t;
}

// The smallest tables the loader accepts, by table name.
inline std::map<std::string, std::string> MinimalTables() {
    // Keys are file names without the extension, which WriteTables adds. A case changes or erases
    // an entry first and then writes the map out.
    std::map<std::string, std::string> t;
    t["table_skinItem"] =
        "index,itemId,tabId,obtainMethod,obtainRelatedValue,statType1,statValue1,statType2,statValue2,"
        "description\n"
        "0,40000,1,0,0,0,1.0,0,1.0,Plain\n"
        "1,40001,1,1,30,1,1.2,2,1.1,Sturdy\n";
    t["table_tabObtainInfo"] = "index,tabId,tryNo,obtainPrice,rvValue\n1,1,0,400,100\n2,1,1,900,150\n";
    // The two stage tables differ in length, 24 against 30 rows, so a case can tell which one was
    // loaded.
    t["table_stageA"] = StageTable(24);
    t["table_stageB"] = StageTable(30);
    // The index column runs 0, 10, 2, 3, 11, so neither a row's position nor its id can stand in
    // for its index.
    t["table_sketchData"] =
        "id,index,type,name,effectId,soundId\n10,0,0,CAR,0,0\n110,10,1,GUITAR,10,5\n30,2,0,HEART,2,3\n"
        "40,3,0,LEAF,3,0\n120,11,2,MAGNET,11,6\n";
    t["table_upgrade"] =
        "levelNo,AtkPrice,AtkValue,inkPrice,inkAmount,hpPrice,hpValue,offCoinPrice,offCoinValue,"
        "offCoinLimit\n"
        "0,25,10,40,24,25,100,60,5,100\n"
        "1,0,13,0,25,0,120,0,8,64\n";
    t["table_accessorySet"] = "accSetPropId,index,weaponType,minAppearingStage\n1001,0,0,1\n1002,1,1,5\n";
    t["table_enemyWeapon"] = "index,name\n0,CLUB\n1,BLADE\n";
    return t;
}

inline void WriteTables(const std::filesystem::path& dir, const std::map<std::string, std::string>& tables) {
    for (const auto& [name, text] : tables) WriteFile(dir / (name + ".csv"), text);
}

}  // namespace datatest
