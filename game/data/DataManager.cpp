/*
 * Turns the game's CSV tables into typed records and answers lookups on them. LoadTable runs the
 * loaders one after another on a fresh Tables object: rows come through the shared TableCache, a
 * RowReader checks kind and range cell by cell, and AddKey files the records under their keys. A
 * bad cell, a duplicate key or a broken reference throws a TableError, which ends the load and
 * leaves the previous tables in use. The getters read whatever set tables_ points to and return
 * pointers into it. Stages past the table's end are composed from two table rows on first request
 * and then remembered.
 */
#include "game/data/DataManager.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/core/Const.h"
#include "game/data/CSVReader.h"
#include "game/data/StageTableChoice.h"
#include "game/data/TableCache.h"
#include "game/data/TableError.h"
#include "game/data/UserInfo.h"

namespace {

// A float as a designer writes it: "0.05", "3e+38", never thirty digits.
std::string NumberText(float f) {
    // "%g" keeps six significant digits, so even the longest float, such as -3.40282e+38, fits
    // well inside the buffer.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

// Words a cell for the "found ..." part of a fault. It names the kind as well as the value,
// because the kind is usually what was wrong: the integer 1, the number 1.500000 and a quoted text
// read differently.
std::string Describe(const CSVReader::Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return "the integer " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return "the number " + std::to_string(*f);
    return "the text " + engine::Log::Quote(std::get<std::string>(v));
}

// The documented range of a numeric column (content/tables/README.md). The bounds keep every product the
// game forms from a table number (factors, counters, rewards times hits) inside its type.
struct IntRange {
    // Both bounds are allowed values; the checks in RowReader refuse only what lies beyond them.
    int lo, hi;
};
struct FloatRange {
    float lo, hi;
};
constexpr IntRange kIdentifier{0, 999'999'999};
constexpr IntRange kAmount{0, 1'000'000};       // attack, upgrade values, coins of one reward
constexpr IntRange kPrice{0, 100'000'000};      // coins of one purchase, an offline payout's cap
constexpr IntRange kEnemyHp{1, 100'000'000};    // an enemy needs at least 1 hit point
constexpr IntRange kSmallCount{0, 1000};        // arrangements, sounds, purchase counts, area sizes
constexpr FloatRange kMultiplier{0.0f, 10.0f};  // skin stat multipliers
constexpr FloatRange kMoveSpeed{0.001f, 1.0f};  // an enemy that walks backwards never fights
constexpr FloatRange kAttackSpeed{0.1f, 10.0f};
constexpr FloatRange kDelay{0.0f, 10.0f};  // seconds of pause after a swing
constexpr FloatRange kFill{0.0f, 1.0f};

// Reads one row's columns by name, checking each cell's kind; every fault names table, line and column.
class RowReader {
public:
    // Keeps a view of the table name and a reference to the row, copying neither, so a reader must
    // not outlive the rows it was made from. ForEachRow makes one per row and drops it after the
    // callback.
    RowReader(std::string_view table, const CSVReader::Row& row) : table_(table), row_(row) {}

    int line() const { return row_.line; }

    // Accepts only cells the CSV reader classified as int. A number too big for 32 bits arrives as
    // a float: 3000000000 is refused here as "the number 3000000000.000000". A quoted "1,000" also
    // becomes a float and is refused.
    int Int(const char* column) const {
        const CSVReader::Value& v = Cell(column);
        if (auto* i = std::get_if<int32_t>(&v)) return *i;
        throw Fault(column, "expected a whole number, found " + Describe(v));
    }
    int Int(const char* column, IntRange range) const {
        int v = Int(column);
        if (v < range.lo || v > range.hi)
            throw Fault(column, "value " + std::to_string(v) + " is outside " + std::to_string(range.lo) +
                                    ".." + std::to_string(range.hi));
        return v;
    }
    float Float(const char* column, FloatRange range) const {
        const CSVReader::Value& v = Cell(column);
        if (auto* f = std::get_if<float>(&v)) {
            // Written as "not inside" rather than "below or above", so that a NaN, which fails
            // both comparisons, would be refused too.
            if (!(*f >= range.lo && *f <= range.hi))
                throw Fault(column, "value " + NumberText(*f) + " is outside " + NumberText(range.lo) + ".." +
                                        NumberText(range.hi));
            return *f;
        }
        // A whole number in a decimal column is a fault even when its value is in range: the cell
        // 1 is classified as an int and must be written 1.0. This gets its own message because the
        // cell looks right at first sight.
        if (auto* i = std::get_if<int32_t>(&v))
            throw Fault(column, "expected a decimal number, found the integer " + std::to_string(*i) +
                                    " (write it with a decimal point, e.g. " + std::to_string(*i) + ".0)");
        throw Fault(column, "expected a decimal number, found " + Describe(v));
    }
    // An empty cell is classified as text and passes as an empty string, but a name made only of
    // digits, such as 123, is classified as an int and is a fault.
    std::string Text(const char* column) const {
        const CSVReader::Value& v = Cell(column);
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        throw Fault(column, "expected text, found " + Describe(v));
    }
    // An enumeration column: an integer from 0 up to (not including) `count`.
    template <class E>
    E Enum(const char* column, int count) const {
        // The number is checked before the cast, so no value outside the list reaches a switch or
        // an array index through the enumeration.
        int v = Int(column);
        if (v < 0 || v >= count)
            throw Fault(column, "value " + std::to_string(v) + " is outside its enumeration (0.." +
                                    std::to_string(count - 1) + ")");
        return static_cast<E>(v);
    }

    // Builds the error and leaves the throw to the caller, so the compiler sees that the path ends
    // there and asks for no return value after it.
    TableError Fault(std::string_view column, std::string_view rule) const {
        return TableError::At(table_, row_.line, column, rule);
    }

private:
    // A column is missing when the header lacks it, and also when this line has fewer cells than
    // the header, since the parser stores only the cells that are there.
    const CSVReader::Value& Cell(const char* column) const {
        const CSVReader::Value* v = row_.Find(column);
        if (!v) throw Fault(column, "missing");
        return *v;
    }

    std::string_view table_;
    const CSVReader::Row& row_;
};

// Reads a table's text from the platform and lets the cache supply the rows for it. A resource
// that does not exist and one that exists but fails to read give different faults, the second with
// the platform's reason.
std::shared_ptr<const TableCache::Rows> ReadTable(TableCache& cache, std::string_view name) {
    std::string file = std::string(DataManager::tablePath) + std::string(name);
    engine::Files::ReadResult read = engine::Engine::Current().platform().ReadTextResource(file);
    if (read.status == engine::Files::ReadStatus::Missing)
        throw TableError::Whole(name, "resource " + file + " not found");
    if (read.status != engine::Files::ReadStatus::Ok)
        throw TableError::Whole(name, "resource " + file + " cannot be read (" + read.error + ")");
    return cache.RowsOf(name, std::move(read.text));
}

// Hands every row of a table, in file order, to `read` through a reader that names the table in its faults;
// answers the rows for the checks that look across them.
template <class Read>
std::shared_ptr<const TableCache::Rows> ForEachRow(TableCache& cache, std::string_view name, Read read) {
    // This handle keeps the rows alive while the readers point into them. An exception from the
    // callback leaves the loop at once, so a load reports the first fault it meets.
    std::shared_ptr<const TableCache::Rows> rows = ReadTable(cache, name);
    for (const auto& row : *rows) read(RowReader(name, row));
    return rows;
}

// Adds `record` under `key`; a second row with the same key is a fault. Lines are kept to name the first.
template <class T>
void AddKey(std::unordered_map<int, const T*>& map, std::unordered_map<int, int>& lines, int key,
            const T* record, const RowReader& r, const char* column) {
    auto [it, added] = lines.emplace(key, r.line());
    if (!added)
        throw r.Fault(column, "duplicate key " + std::to_string(key) + " (first on line " +
                                  std::to_string(it->second) + ")");
    map.emplace(key, record);
}

// Counts of the enumerations the tables may name.
constexpr int kSkyCount = 7;  // PURPLE..BLUE
constexpr int kEnvironmentCount = static_cast<int>(E_ENVIRONMENT_TYPE::MAX);
constexpr int kWeaponCount = static_cast<int>(E_WEAPON_BASE_TYPE::MAX);
constexpr int kEnemyCount = static_cast<int>(E_ENEMY_TYPE::MAX);
// LIMIT_BACK serves as an exclusive bound: the actions numbered below it are accepted in the stage
// table, while it and whatever follows it are refused.
constexpr int kEnemyAiCount =
    static_cast<int>(E_ENEMY_ACTION_TYPE::LIMIT_BACK);  // the retreat is never tabled
constexpr int kStageTypeCount = 3;                      // NORMAL, BOSS, BOUNS
constexpr int kSkinStatCount = 3;                       // BASIC, HP, SPEED
constexpr int kSketchCount = static_cast<int>(E_SKETCH_TYPE::MAX);
constexpr int kSketchEffectCount = static_cast<int>(E_SKETCH_EFFECT_TYPE::MAX);
constexpr int kPlayerCount = static_cast<int>(E_PLAYER_TYPE::MAX);

// Answers null for an unknown key instead of adding an entry, which operator[] would do. The
// getters below pass that null on or turn it into 0 or an empty string.
template <class K, class V>
const V* Lookup(const std::unordered_map<K, const V*>& map, K key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

// Starts with empty tables rather than null pointers, so a getter called before the first load
// finds nothing instead of dereferencing null.
DataManager::DataManager()
    : tables_(std::make_shared<Tables>()),
      infiniteStages_(std::make_shared<std::map<int, StageData>>()),
      tableCache_(std::make_shared<TableCache>()) {}

// Replaces the cache that later loads read through. Tables already loaded are not touched; the
// change shows at the next LoadTable.
void DataManager::UseTableCache(std::shared_ptr<TableCache> cache) {
    INKDUEL_ASSERT(cache, "TABLE", "a table cache to use");
    tableCache_ = std::move(cache);
}

void DataManager::Init() {
    LoadTable();
}

// The loaders may run in any order among themselves, since each fills its own part of the fresh
// set, but CheckCrossRules has to come last: it compares stages with accessories, sketches and
// enemy weapons.
void DataManager::LoadTable() {
    auto fresh = std::make_shared<Tables>();
    LoadSkinTable(*fresh, *tableCache_);
    LoadSKinObtainTable(*fresh, *tableCache_);
    LoadStageTable(*fresh, *tableCache_);
    LoadSketchTable(*fresh, *tableCache_);
    LoadUpgradeTable(*fresh, *tableCache_);
    LoadAccessoryTable(*fresh, *tableCache_);
    LoadEnemyWeaponTable(*fresh, *tableCache_);
    CheckCrossRules(*fresh);
    // Only a complete load replaces what the scene runs on.
    tables_ = std::move(fresh);
    // The composed stages were built from the old tables, so they are dropped with them. Record
    // pointers taken before a reload belong to the old set; fetch them again afterwards rather
    // than keeping them.
    infiniteStages_ = std::make_shared<std::map<int, StageData>>();
    loaded_ = true;
}

void DataManager::LoadSkinTable(Tables& t, TableCache& cache) {
    std::unordered_map<int, int> lines;
    ForEachRow(cache, SKIN_FILE_NAME, [&](const RowReader& r) {
        // The table holds its records through pointers, so a record stays where it is while more
        // are added. The key maps depend on this, because they store its address.
        SkinData& d = t.skins.Add();
        d.id = r.Enum<int>("index", kPlayerCount);
        d.itemId = r.Int("itemId", kIdentifier);
        d.tabId = r.Int("tabId", kIdentifier);
        d.method = r.Int("obtainMethod", kSmallCount);
        d.relatedValue = r.Int("obtainRelatedValue", kAmount);
        d.statType1 = r.Enum<E_SKIN_STAT_TYPE>("statType1", kSkinStatCount);
        d.statValue1 = r.Float("statValue1", kMultiplier);
        d.statType2 = r.Enum<E_SKIN_STAT_TYPE>("statType2", kSkinStatCount);
        d.statValue2 = r.Float("statValue2", kMultiplier);
        d.dsc = r.Text("description");
        AddKey(t.skinData, lines, d.id, &d, r, "index");
    });
    // Skin 0 is the one a player starts with, so a table without it is refused here rather than
    // failing at a later lookup.
    if (!t.skinData.count(0)) throw TableError::Whole(SKIN_FILE_NAME, "no row for the starting skin 0");
}

void DataManager::LoadSKinObtainTable(Tables& t, TableCache& cache) {
    std::unordered_map<int, int> lines;
    ForEachRow(cache, SKIN_OBTAIN_FILE_NAME, [&](const RowReader& r) {
        SkinObtainData& d = t.skinObtains.Add();
        d.id = r.Int("index", kIdentifier);
        d.tabId = r.Int("tabId", kIdentifier);
        d.tryCount = r.Int("tryNo", kSmallCount);
        d.price = r.Int("obtainPrice", kPrice);
        d.adsCoin = r.Int("rvValue", kAmount);
        // The key is the try count, not the index column: two rows may share an index, but two
        // rows with the same tryNo are a fault. GetSkinObtainData looks up by the same number.
        AddKey(t.skinObtainData, lines, d.tryCount, &d, r, "tryNo");
    });
}

void DataManager::LoadStageTable(Tables& t, TableCache& cache) {
    std::string_view name =
        StageTableChoice::stageTableType != E_TABLE_STAGE_TYPE::A ? STAGE_FILE_NAME2 : STAGE_FILE_NAME;
    // Remembers which of the two files was read, so that CheckCrossRules names that one in its
    // faults.
    t.stageFileName = std::string(name);
    std::unordered_map<int, int> lines, idLines;
    auto kept = ForEachRow(cache, name, [&](const RowReader& r) {
        StageData& d = t.stages.Add();
        // Read without a range, because the upper bound is the number of rows and that is known
        // only after the last one. The loop at the end of this loader checks it.
        d.no = r.Int("stageNo");
        d.id = r.Int("stageId", kIdentifier);
        d.areaMaxStage = r.Int("areaMaxStage", {1, 1000});
        d.skyType = r.Enum<E_SKY_TYPE>("stageSkyId", kSkyCount);
        d.environment = r.Enum<E_ENVIRONMENT_TYPE>("stageEnvironmentId", kEnvironmentCount);
        d.propFirstId = r.Int("playerFirstSetId", kIdentifier);
        d.weaponBaseFirstType = r.Enum<E_WEAPON_BASE_TYPE>("playerFirstWeaponType", kWeaponCount);
        d.enemyWeaponBaseType = r.Enum<E_WEAPON_BASE_TYPE>("enemyWeaponType", kWeaponCount);
        d.enemyWeaponId = r.Int("enemyWeaponId", kIdentifier);
        d.enemyId = r.Enum<E_ENEMY_TYPE>("enemyCharId", kEnemyCount);
        d.enemyAIType = r.Enum<E_ENEMY_ACTION_TYPE>("enemyAI", kEnemyAiCount);
        d.enemyAttack = r.Int("enemyBaseAtkValue", kAmount);
        // The column is read twice to word two faults differently: 0 gives the hit point message,
        // while 200000000 passes this test and is reported by the next read as outside
        // 1..100000000.
        if (r.Int("enemyHpValue") <= 0) throw r.Fault("enemyHpValue", "an enemy needs at least 1 hit point");
        d.enemyHp = r.Int("enemyHpValue", kEnemyHp);
        d.enemyMoveSpeed = r.Float("enemyMovementSpeedCoeff", kMoveSpeed);
        d.enemyAttackSpeed = r.Float("enemyAtkDruationTimeCoeff", kAttackSpeed);
        d.enemyAttackAfterDelay = r.Float("enemyBaseAtkDelayValue", kDelay);
        d.stageType = r.Enum<E_STAGE_TYPE>("enemyCharType", kStageTypeCount);
        d.clearCoin = r.Int("clearReward", kAmount);
        d.rewardSketchId = r.Int("progressRewardObjectId", kIdentifier);
        d.addSketchReward = r.Float("progressRewardFillRate", kFill);
        // Pushed once per record, so stageLines[i] belongs to stages.rows[i]. CheckCrossRules
        // relies on the two lists staying in step; a row that faults aborts the load, so they
        // cannot drift apart.
        t.stageLines.push_back(r.line());
        AddKey(t.stageData, lines, d.no, &d, r, "stageNo");
        AddKey(t.stageDataById, idLines, d.id, &d, r, "stageId");
    });
    const TableCache::Rows& rows = *kept;
    t.MAX_STAGE = static_cast<int>(t.stages.rows.size());
    if (t.MAX_STAGE < MIN_STAGE_ROWS) {
        int last = rows.empty() ? 1 : rows.back().line;
        throw TableError::At(name, last, "stageNo",
                             "at least " + std::to_string(MIN_STAGE_ROWS) + " stages are needed, found " +
                                 std::to_string(t.MAX_STAGE));
    }
    // Unique numbers, all within 1..N, are exactly 1..N.
    for (size_t i = 0; i < rows.size(); ++i) {
        // The same index serves both lists because the callback adds exactly one record per row,
        // in file order.
        int no = t.stages.rows[i]->no;
        if (no < 1 || no > t.MAX_STAGE)
            throw TableError::At(name, rows[i].line, "stageNo",
                                 "stage numbers must run 1.." + std::to_string(t.MAX_STAGE) +
                                     " without gaps, found " + std::to_string(no));
    }
}

void DataManager::LoadSketchTable(Tables& t, TableCache& cache) {
    std::unordered_map<int, int> lines, idLines;
    ForEachRow(cache, SKETCH_FILE_NAME, [&](const RowReader& r) {
        SummonWeaponData& d = t.summonWeapons.Add();
        d.id = r.Int("id", kIdentifier);
        d.sketchType = r.Enum<int>("index", kSketchCount);
        d.baseType = r.Enum<E_WEAPON_BASE_TYPE>("type", kWeaponCount);
        d.name = r.Text("name");
        d.effectType = r.Enum<E_SKETCH_EFFECT_TYPE>("effectId", kSketchEffectCount);
        d.soundId = r.Int("soundId", kSmallCount);
        // The stage table uses this number to say that a stage gives no sketch, and
        // CheckCrossRules skips the reference check for it. A sketch with this id could therefore
        // never be given as a reward.
        if (d.id == Const::MAX_REWARD_INDEX)
            throw r.Fault("id",
                          std::to_string(Const::MAX_REWARD_INDEX) + " means no sketch and cannot be an id");
        AddKey(t.summonWeaponData, lines, d.sketchType, &d, r, "index");
        AddKey(t.summonWeaponDataById, idLines, d.id, &d, r, "id");
    });
}

void DataManager::LoadUpgradeTable(Tables& t, TableCache& cache) {
    // One set of seen levels per upgrade track. A row enters its level in four maps, so with a
    // single shared set the second track would report the first as a duplicate.
    std::unordered_map<int, int> lines[4];
    auto kept = ForEachRow(cache, UPGRADE_FILE_NAME, [&](const RowReader& r) {
        int level = r.Int("levelNo");
        auto add = [&](std::unordered_map<int, const UpgradeData*>& map, std::unordered_map<int, int>& seen,
                       const char* priceColumn, const char* valueColumn, const char* limitColumn) {
            // Each row yields four records, one per track, all with the same level: three rows
            // make twelve records.
            UpgradeData& d = t.upgrades.Add();
            d.level = level;
            d.price = r.Int(priceColumn, kPrice);
            d.value = r.Int(valueColumn, kAmount);
            // Only the offline coin track has a limit column; the other tracks pass null and keep
            // 0.
            d.limit = limitColumn ? r.Int(limitColumn, kPrice) : 0;
            AddKey(map, seen, level, &d, r, "levelNo");
        };
        add(t.attackData, lines[0], "AtkPrice", "AtkValue", nullptr);
        add(t.inkData, lines[1], "inkPrice", "inkAmount", nullptr);
        add(t.hpData, lines[2], "hpPrice", "hpValue", nullptr);
        add(t.offCoinData, lines[3], "offCoinPrice", "offCoinValue", "offCoinLimit");
    });
    const TableCache::Rows& rows = *kept;
    int count = static_cast<int>(rows.size());
    if (count == 0) throw TableError::Whole(UPGRADE_FILE_NAME, "no level rows; level 0 is needed");
    // A second pass, since the allowed range depends on the row count. Duplicates were refused
    // above, so being within 0..count-1 proves there are no gaps: levels 0, 1, 3 make a count of
    // 3, and 3 is refused because the levels must run 0..2.
    for (const auto& row : rows) {
        RowReader r(UPGRADE_FILE_NAME, row);
        int level = r.Int("levelNo");
        if (level < 0 || level >= count)
            throw r.Fault("levelNo", "levels must run 0.." + std::to_string(count - 1) +
                                         " without gaps, found " + std::to_string(level));
    }
}

void DataManager::LoadAccessoryTable(Tables& t, TableCache& cache) {
    std::unordered_map<int, int> lines, indexLines;
    ForEachRow(cache, ACCESSORY_FILE_NAME, [&](const RowReader& r) {
        AccessoryData& d = t.accessories.Add();
        d.propId = r.Int("accSetPropId", kIdentifier);
        d.index = r.Int("index", kSmallCount);
        d.baseWeaponType = r.Enum<E_WEAPON_BASE_TYPE>("weaponType", kWeaponCount);
        d.minAppearingStage = r.Int("minAppearingStage", kIdentifier);
        AddKey(t.accessoryData, lines, d.propId, &d, r, "accSetPropId");
        AddKey(t.accessoryDataByIndex, indexLines, d.index, &d, r, "index");
    });
    bool openOnFirstStage = false;
    // Stage 1 is the lowest stage, so one set open there is enough to keep GetCurrentAccessoryData
    // from coming up empty on any stage from 1 upwards.
    for (const auto& d : t.accessories.rows) openOnFirstStage |= d->minAppearingStage <= 1;
    if (!openOnFirstStage)
        throw TableError::Whole(ACCESSORY_FILE_NAME,
                                "column minAppearingStage: no set has minAppearingStage <= 1, so a retry on "
                                "stage 1 has nothing to draw from");
}

void DataManager::LoadEnemyWeaponTable(Tables& t, TableCache& cache) {
    std::unordered_map<int, int> lines;
    ForEachRow(cache, ENEMY_WEAPON_FILE_NAME, [&](const RowReader& r) {
        EnemyWeaponData& d = t.enemyWeapons.Add();
        d.id = r.Int("index", kIdentifier);
        d.name = r.Text("name");
        AddKey(t.enemyWeaponData, lines, d.id, &d, r, "index");
    });
}

// Checks the references from the stage table to the other tables, which no single loader can do.
// Once it passes, the first accessory set, the enemy weapon and the reward sketch of a loaded
// stage can be looked up by id without a miss, except for the "no sketch" marker.
void DataManager::CheckCrossRules(const Tables& t) {
    for (size_t i = 0; i < t.stages.rows.size(); ++i) {
        const StageData& s = *t.stages.rows[i];
        int line = t.stageLines[i];
        if (!t.accessoryData.count(s.propFirstId))
            throw TableError::At(t.stageFileName, line, "playerFirstSetId",
                                 "names no accessory set (" + std::to_string(s.propFirstId) + ")");
        if (s.rewardSketchId != Const::MAX_REWARD_INDEX && !t.summonWeaponDataById.count(s.rewardSketchId))
            throw TableError::At(t.stageFileName, line, "progressRewardObjectId",
                                 "names no sketch weapon (" + std::to_string(s.rewardSketchId) + ")");
        if (!t.enemyWeaponData.count(s.enemyWeaponId))
            throw TableError::At(t.stageFileName, line, "enemyWeaponId",
                                 "names no enemy weapon (" + std::to_string(s.enemyWeaponId) + ")");
    }
}

const SkinData* DataManager::GetSkinData(int id) const {
    return Lookup(tables_->skinData, id);
}

const SkinObtainData* DataManager::GetSkinObtainData(int tryCount) const {
    return Lookup(tables_->skinObtainData, tryCount);
}

// Keeps the order of the table file. The pointers refer to the current tables and should not be
// held across a reload.
std::vector<const SkinData*> DataManager::GetNotHaveSkinData(const UserInfo& user) const {
    std::vector<const SkinData*> out;
    for (const auto& s : tables_->skins.rows)
        if (!user.HaveSkinCheck(s->id)) out.push_back(s.get());
    return out;
}

std::string DataManager::GetEnemyName(int weaponIdx) const {
    const EnemyWeaponData* d = Lookup(tables_->enemyWeaponData, weaponIdx);
    return d ? d->name : std::string();
}

const AccessoryData* DataManager::GetAccessoryData(int propId) const {
    return Lookup(tables_->accessoryData, propId);
}

const AccessoryData* DataManager::GetAccessoryDataByIndex(int index) const {
    return Lookup(tables_->accessoryDataByIndex, index);
}

// Draws one set at random from those open at this stage. With minimum stages 1, 4 and 9, stage 5
// chooses between the first two.
const AccessoryData* DataManager::GetCurrentAccessoryData(int stage) const {
    std::vector<const AccessoryData*> allowed;
    for (const auto& a : tables_->accessories.rows)
        if (a->minAppearingStage <= stage) allowed.push_back(a.get());
    if (allowed.empty()) return nullptr;
    // The valid indices are 0 to size-1, so this relies on the integer Range leaving out its upper
    // bound.
    return allowed[engine::Random::Range(0, static_cast<int>(allowed.size()))];
}

const SummonWeaponData* DataManager::GetSummonWeaponData(E_SKETCH_TYPE type) const {
    return Lookup(tables_->summonWeaponData, static_cast<int>(type));
}

// Answers 0 when the sketch has no row. Since 0 is also within the range allowed for ids, use
// GetSummonWeaponData where the two cases must be told apart.
int DataManager::GetSummonWeaponId(E_SKETCH_TYPE type) const {
    const SummonWeaponData* d = GetSummonWeaponData(type);
    return d ? d->id : 0;
}

// Despite the name it searches by the id column; GetSummonWeaponData searches by the index column.
// GetAccessoryDataByIndex, by contrast, does use its table's index column.
const SummonWeaponData* DataManager::GetSummonWeaponDataByIndex(int id) const {
    return Lookup(tables_->summonWeaponDataById, id);
}

// An unknown id falls back to the sketch type numbered 0, so the result alone does not show that
// the id exists.
E_SKETCH_TYPE DataManager::GetSummonWeaponSktechType(int id) const {
    const SummonWeaponData* d = GetSummonWeaponDataByIndex(id);
    return static_cast<E_SKETCH_TYPE>(d ? d->sketchType : 0);
}

const StageData* DataManager::GetStageData(int stageNo) const {
    return Lookup(tables_->stageData, stageNo);
}

const StageData* DataManager::GetStageDataById(int stageId) const {
    return Lookup(tables_->stageDataById, stageId);
}

// Composes a stage beyond the table from two rows: one gives the scenery, weapons and enemy kind,
// the other the strength and rewards. The result is kept per stage number, and since a std::map
// does not move its entries, the returned pointer survives later calls until the next load.
const StageData* DataManager::GetInfiniteStageData(int stageNo) {
    auto cached = infiniteStages_->find(stageNo);
    if (cached != infiniteStages_->end()) return &cached->second;

    const int maxStage = tables_->MAX_STAGE;
    StageData rec;
    // Looks cycle through table stages 24..N.
    const StageData* look = nullptr;
    // The guard keeps the divisor above zero. With 60 stages the cycle is 37 long: stage 61 gives
    // 24 + 37 % 37 = 24, stage 97 gives 24 + 73 % 37 = 60, and stage 98 is back at 24.
    if (maxStage - 23 > 0) look = GetStageData(24 + (stageNo - 24) % (maxStage - 23));
    if (look) {
        // The record carries the requested number but the table row's id, so looking its id up
        // with GetStageDataById leads to the row it was copied from.
        rec.no = stageNo;
        rec.id = look->id;
        rec.skyType = look->skyType;
        rec.environment = look->environment;
        rec.propFirstId = look->propFirstId;
        rec.weaponBaseFirstType = look->weaponBaseFirstType;
        rec.enemyWeaponBaseType = look->enemyWeaponBaseType;
        rec.enemyWeaponId = look->enemyWeaponId;
        rec.enemyId = look->enemyId;
        rec.enemyAIType = look->enemyAIType;
        rec.areaMaxStage = look->areaMaxStage;
    }
    // Numbers cycle through the last STAGE_LOOP rows.
    const StageData* strength =
        GetStageData(maxStage - (Const::STAGE_LOOP - 1) + (stageNo - maxStage - 1) % Const::STAGE_LOOP);
    // With 60 stages and a loop of 10, for example, stage 61 takes its strength from row 51, stage
    // 70 from row 60, and stage 71 from row 51 again.
    if (strength) {
        rec.enemyAttack = strength->enemyAttack;
        rec.enemyHp = strength->enemyHp;
        rec.enemyMoveSpeed = strength->enemyMoveSpeed;
        rec.enemyAttackSpeed = strength->enemyAttackSpeed;
        rec.clearCoin = strength->clearCoin;
        rec.rewardSketchId = strength->rewardSketchId;
        rec.addSketchReward = strength->addSketchReward;
        // The tabled delay is divided by the attack speed of the enemy's weapon: 1.0 second at
        // speed 2 becomes 0.5. The weapon type comes from the look row, so that row has to be
        // copied first.
        rec.enemyAttackAfterDelay =
            strength->enemyAttackAfterDelay / UserInfo::GetPlayerAttackSpeed(rec.enemyWeaponBaseType);
        if (look) rec.stageType = look->stageType;
    }
    // The record is stored even when neither row was found. One made before the first load
    // therefore holds defaults, and goes when LoadTable installs a new map.
    return &infiniteStages_->emplace(stageNo, rec).first->second;
}

bool DataManager::IsGetSketchRewaed(int stage) const {
    // The last table stage and everything after it count as giving no sketch, whatever their row
    // names.
    if (stage >= tables_->MAX_STAGE) return false;
    const StageData* s = GetStageData(stage);
    return s && s->rewardSketchId != Const::MAX_REWARD_INDEX;
}

// Answers 0 for a type without a track and for a level outside the table. A tabled price may be 0
// as well, so 0 does not prove that the last level is reached.
int DataManager::GetUpgradePrice(E_UPGRADE_TYPE type, int level) const {
    const std::unordered_map<int, const UpgradeData*>* map = nullptr;
    switch (type) {
        case E_UPGRADE_TYPE::ATTACK:
            map = &tables_->attackData;
            break;
        case E_UPGRADE_TYPE::INK:
            map = &tables_->inkData;
            break;
        case E_UPGRADE_TYPE::HP:
            map = &tables_->hpData;
            break;
        case E_UPGRADE_TYPE::OFF_COIN:
            map = &tables_->offCoinData;
            break;
        default:
            return 0;
    }
    const UpgradeData* d = Lookup(*map, level);
    return d ? d->price : 0;
}

// Like the ink and HP getters below, it answers 0 for a level outside the table: with levels 0..2,
// level 3 gives 0, not the value of level 2.
int DataManager::GetAttackValue(int level) const {
    const UpgradeData* d = Lookup(tables_->attackData, level);
    return d ? d->value : 0;
}

int DataManager::GetInkAmount(int level) const {
    const UpgradeData* d = Lookup(tables_->inkData, level);
    return d ? d->value : 0;
}

int DataManager::GetHP(int level) const {
    const UpgradeData* d = Lookup(tables_->hpData, level);
    return d ? d->value : 0;
}

// Hands out the whole record, because this track has a limit next to its value; null when the
// level is not in the table.
const UpgradeData* DataManager::GetOffCoinData(int level) const {
    return Lookup(tables_->offCoinData, level);
}
