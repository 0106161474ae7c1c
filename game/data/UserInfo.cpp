#include "game/data/UserInfo.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/core/Const.h"
#include "game/core/GameUtility.h"
#include "game/data/DataManager.h"

namespace {
bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

bool AddOnce(std::vector<int>& list, int v) {
    if (Contains(list, v)) return false;
    list.push_back(v);
    return true;
}
}  // namespace

UserInfo::UserInfo() = default;

UserInfo::Clock::time_point UserInfo::GameNow() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().WallNow() : Clock::now();
}

void UserInfo::InitUserInfo() {
    userData_ = LoadUserData();
    CalcOffCoin();
}

bool UserInfo::UsesMemory() const {
    return engine::Engine::Current().platform().dataDir().empty();
}

std::filesystem::path UserInfo::GetSaveDataPath() const {
    // SAVE_PATH starts with '/', which would make a path join discard the folder.
    return engine::Engine::Current().platform().dataDir() / std::string(SAVE_PATH.substr(1));
}

std::filesystem::path UserInfo::GetBackupPath() const {
    std::filesystem::path p = GetSaveDataPath();
    p += ".bak";
    return p;
}

void UserInfo::SaveData() {
    std::string code = GameUtility::Encoding(userData_.ToJson());
    if (UsesMemory()) {
        memorySave_ = std::move(code);
        return;
    }
    // The player's real save could not be read: it is never written over, and the backup is not rotated.
    if (blockedSave_) {
        blockedSave_ = std::move(code);
        return;
    }
    engine::Platform& platform = engine::Engine::Current().platform();
    bool flush = platform.flushSaves();
    // The file is in place before this returns; making it durable waits for the disk off the frame.
    engine::DiskSync* later = flush ? platform.diskSync() : nullptr;
    bool written = engine::Files::WriteAtomic(GetSaveDataPath(), code, flush && !later, GetBackupPath());
    if (written) {
        if (later) later->Sync(GetSaveDataPath());
        pendingSave_.reset();
        return;
    }
    // Saves come every second of play; a full or read-only disk is reported once until a write works, and
    // the record waits in memory (across scene loads too) for the next save to retry.
    if (!pendingSave_) {
        engine::Log::Error("SAVE",
                           "cannot write " + GetSaveDataPath().string() + "; progress is kept in memory");
        failureNoticeDue_ = true;
    }
    pendingSave_ = std::move(code);
}

void UserInfo::SaveDelete() {
    if (UsesMemory()) {
        memorySave_.reset();
        return;
    }
    // The record that waited for a write goes too, so the next load starts a new profile as it should.
    pendingSave_.reset();
    // A reset stays a reset: no previous generation or cut-off write brings the old profile back.
    engine::Engine::Current().platform().WaitForDiskSync();
    std::error_code ec;
    std::filesystem::remove(GetSaveDataPath(), ec);
    std::filesystem::remove(GetBackupPath(), ec);
    std::filesystem::remove(engine::Files::TempPath(GetSaveDataPath()), ec);
}

namespace {
// A save's text to its record; nullopt with `why` when it does not decode.
std::optional<UserData> DecodeSave(std::string text, std::string& why) {
    // A file written by hand or by another tool may end with a line break.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (auto plain = GameUtility::Decoding(text)) return UserData::FromJson(*plain, &why);
    why = "not Base64 of a cipher text of this key";
    return std::nullopt;
}
}  // namespace

UserInfo::UserData UserInfo::LoadUserData() {
    if (UsesMemory()) {
        if (!memorySave_) return UserData{};
        std::string why;
        if (auto data = DecodeSave(*memorySave_, why)) return BringIntoRange(*data);
        memorySave_.reset();
        engine::Log::Warning("SAVE", "saved profile does not decode (" + why + "); starting a new profile");
        return UserData{};
    }
    // The file is older than what this run holds while writes fail.
    if (pendingSave_) {
        std::string why;
        if (auto data = DecodeSave(*pendingSave_, why)) return BringIntoRange(*data);
        pendingSave_.reset();
    }
    const std::filesystem::path path = GetSaveDataPath(), backup = GetBackupPath();
    PromoteTemporary(path);
    // Left by a write that was cut off; the file it was meant to replace is still whole.
    std::error_code ec;
    std::filesystem::remove(engine::Files::TempPath(path), ec);

    // What happened to each generation goes into one line.
    std::string notes;
    bool asideFailed = false;
    auto report = [&](const std::string& outcome) {
        std::string line = notes + outcome;
        if (asideFailed)
            engine::Log::Error("SAVE", line);
        else
            engine::Log::Warning("SAVE", line);
    };
    UserData data;
    LoadOutcome current = LoadGeneration(path, data, notes, asideFailed);
    if (current == LoadOutcome::Loaded) return Unblocked(data);
    LoadOutcome previous = LoadGeneration(backup, data, notes, asideFailed);
    // The player plays on the backup meanwhile, if it decodes, but nothing is written until the real
    // save can be read again.
    if (current == LoadOutcome::Unreadable)
        return Blocked(previous == LoadOutcome::Loaded ? std::optional<UserData>(data) : std::nullopt);
    if (previous == LoadOutcome::Loaded) {
        if (current == LoadOutcome::Missing) notes = path.filename().string() + " is missing";
        report("; playing on the previous save " + backup.filename().string());
        return Unblocked(data);
    }
    // Rotating over an unreadable backup would push out the only other copy.
    if (previous == LoadOutcome::Unreadable) {
        if (!notes.empty()) report("");
        return Blocked(std::nullopt);
    }
    if (!notes.empty()) report(", starting a new profile");
    return Unblocked(UserData{});
}

UserInfo::LoadOutcome UserInfo::LoadGeneration(const std::filesystem::path& file, UserData& out,
                                               std::string& notes, bool& asideFailed) {
    engine::Files::ReadResult r = engine::Files::Read(file, kMaxSaveBytes);
    if (r.status == engine::Files::ReadStatus::Missing) return LoadOutcome::Missing;
    if (r.status == engine::Files::ReadStatus::Unreadable) {
        if (!unreadableReported_)
            engine::Log::Error("SAVE", file.string() + " exists but cannot be read (" + r.error +
                                           "); it is kept and not written over, progress stays in memory");
        unreadableReported_ = true;
        return LoadOutcome::Unreadable;
    }
    std::string why = r.error;
    if (r.status == engine::Files::ReadStatus::Ok)
        if (auto data = DecodeSave(std::move(r.text), why)) {
            out = *data;
            return LoadOutcome::Loaded;
        }
    // Kept for recovery.
    if (!notes.empty()) notes += "; ";
    notes += file.filename().string() + " does not decode (" + why + ")";
    if (auto aside = engine::Files::MoveAside(file)) {
        notes += "; kept as " + aside->filename().string();
    } else {
        notes += " and could not be moved aside";
        asideFailed = true;
    }
    return LoadOutcome::Corrupt;
}

void UserInfo::PromoteTemporary(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path tmp = engine::Files::TempPath(path);
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
    // A kill between the two renames of a save leaves the new file whole under its temporary name.
    engine::Files::ReadResult r = engine::Files::Read(tmp, kMaxSaveBytes);
    if (r.status != engine::Files::ReadStatus::Ok) return;
    std::string why;
    if (!DecodeSave(std::move(r.text), why)) return;
    if (engine::Files::RenameDurably(tmp, path))
        engine::Log::Warning("SAVE", path.filename().string() + " is missing; the complete " +
                                         tmp.filename().string() + " of the last save takes its place");
}

UserInfo::UserData UserInfo::Unblocked(const UserData& data) {
    blockedSave_.reset();
    unreadableReported_ = false;
    return BringIntoRange(data);
}

UserInfo::UserData UserInfo::Blocked(const std::optional<UserData>& fallback) {
    // Progress of this run lives on across scene loads, though nothing is written to the folder.
    std::string why;
    if (blockedSave_)
        if (auto data = DecodeSave(*blockedSave_, why)) return BringIntoRange(*data);
    UserData start = fallback ? BringIntoRange(*fallback) : UserData{};
    blockedSave_ = GameUtility::Encoding(start.ToJson());
    return start;
}

namespace {
void WarnOutOfRange(const char* field, const std::string& was, const std::string& now) {
    engine::Log::Warning("SAVE", std::string(field) + " " + engine::Log::Quote(was, 40) +
                                     " is outside what the game can play; using " + now);
}

void ClampField(int& field, int lo, int hi, const char* name) {
    int clamped = std::clamp(field, lo, hi);
    if (clamped == field) return;
    WarnOutOfRange(name, std::to_string(field), std::to_string(clamped));
    field = clamped;
}
}  // namespace

UserInfo::UserData UserInfo::BringIntoRange(UserData data) {
    // An edited file, another build or a content update may hold values that would leave a stage without
    // a base, an enemy or an end.
    ClampField(data.stage, 1, MAX_STAGE_NUMBER, "stage");
    ClampField(data.coin, 0, INT32_MAX, "coin");
    ClampField(data.fever, 0, Const::MAX_FEVER, "fever");
    ClampField(data.tryCount, 0, INT32_MAX, "tryCount");
    ClampField(data.powerDrawCount, 0, INT32_MAX, "powerDrawCount");
    ClampField(data.stackDrawCount, 0, INT32_MAX, "stackDrawCount");
    ClampField(data.stackBattleCount, 0, INT32_MAX, "stackBattleCount");
    ClampField(data.buySkinCount, 0, INT32_MAX, "buySkinCount");
    ClampField(data.totalPlayTime, 0, INT32_MAX, "totalPlayTime");
    // Only "when was the last visit": one that does not read counts as none, which pays nothing.
    if (!data.lastLoginTime.empty() && !IsVisitTimeText(data.lastLoginTime)) {
        WarnOutOfRange("lastLoginTime", data.lastLoginTime, "no visit");
        data.lastLoginTime.clear();
    }
    ClampToTables(data);
    return data;
}

void UserInfo::ClampToTables(UserData& data) {
    // The equipped skin is one the player owns (and the tables know), or the starting skin: without it no
    // player would stand on the stage.
    DataManager* manager = DataManager::Existing();
    const bool tables = manager && manager->IsLoaded();
    if (data.equipSkin != 0 &&
        (!Contains(data.haveSkin, data.equipSkin) || (tables && !manager->GetSkinData(data.equipSkin)))) {
        WarnOutOfRange("equipSkin", std::to_string(data.equipSkin), "the starting skin 0");
        data.equipSkin = 0;
    }
    // A level outside the table (an edited file, or a content update that shortened it) would leave the
    // stage without ink, attack or hit points.
    if (!tables) return;
    const DataManager::Tables& t = manager->tables();
    struct Level {
        int* level;
        size_t rows;
        const char* name;
    };
    // An offline-income level without a row already pays nothing and keeps the visit time.
    const Level levels[] = {{&data.attackLevel, t.attackData.size(), "attackLevel"},
                            {&data.hpLevel, t.hpData.size(), "hpLevel"},
                            {&data.inkLevel, t.inkData.size(), "inkLevel"}};
    for (const Level& l : levels) {
        // The loader makes the levels of each kind run 0..rows-1 without gaps.
        if (l.rows == 0) continue;
        int clamped = std::clamp(*l.level, 0, static_cast<int>(l.rows) - 1);
        if (clamped == *l.level) continue;
        engine::Log::Warning("SAVE", std::string(l.name) + " " + std::to_string(*l.level) +
                                         " is outside the upgrade table; using " + std::to_string(clamped));
        *l.level = clamped;
    }
}

void UserInfo::AddCoin(int addCoin) {
    int64_t sum = static_cast<int64_t>(userData_.coin) + addCoin;
    userData_.coin = static_cast<int>(std::clamp<int64_t>(sum, 0, INT32_MAX));
    SaveData();
}

void UserInfo::SetFever(int value) {
    userData_.fever = std::min(value, Const::MAX_FEVER);
    SaveData();
}

void UserInfo::SetCurrentStage(int value) {
    userData_.stage = std::clamp(value, 1, MAX_STAGE_NUMBER);
    SaveData();
}

void UserInfo::ClearStage() {
    userData_.stage = std::min(userData_.stage, MAX_STAGE_NUMBER - 1) + 1;
    SaveData();
}

void UserInfo::SetCurrentTryCount(int value) {
    userData_.tryCount = value;
    SaveData();
}

void UserInfo::SetPowerDrawCount(int value) {
    userData_.powerDrawCount = value;
    SaveData();
}

void UserInfo::SetStackDrawCount(int value) {
    userData_.stackDrawCount = value;
    SaveData();
}

void UserInfo::SetStackBattleCount(int value) {
    userData_.stackBattleCount = value;
    SaveData();
}

void UserInfo::SetBuySkinCount(int value) {
    userData_.buySkinCount = value;
    SaveData();
}

std::string UserInfo::FormatVisitTime(Clock::time_point t) {
    std::time_t tt = Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &local);
    return buf;
}

namespace {
// The fields of "yyyyMMddHHmmss" when it is 14 digits of a real calendar date and time of day.
std::optional<std::tm> VisitFields(std::string_view text) {
    if (text.size() != 14) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    int year = num(0, 4), month = num(4, 2), day = num(6, 2), hour = num(8, 2), minute = num(10, 2),
        second = num(12, 2);
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return local;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian), without any time_t.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Used only where time_t is 32 bits (the branch below), so a 64-bit build may not call it.
[[maybe_unused]] int64_t CivilSeconds(const std::tm& t) {
    const int64_t secondsOfDay = int64_t{t.tm_hour} * 3600 + int64_t{t.tm_min} * 60 + t.tm_sec;
    return DaysFromCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) * 86400 + secondsOfDay;
}

// Local calendar fields as seconds since the epoch. A 32-bit time_t (the browser build) holds only
// 1901-2038 and its mktime wraps outside it, so there the days are counted here and the local offset is
// taken from the same day and hour of 2000.
std::optional<int64_t> LocalSecondsSinceEpoch(std::tm local) {
    if constexpr (sizeof(std::time_t) < 8) {
        std::tm probe = local;
        probe.tm_year = 100;
        const std::tm probeFields = probe;
        const std::time_t probeLocal = std::mktime(&probe);
        if (probeLocal == static_cast<std::time_t>(-1)) return std::nullopt;
        return CivilSeconds(local) + (static_cast<int64_t>(probeLocal) - CivilSeconds(probeFields));
    } else {
        const std::time_t tt = std::mktime(&local);
        if (tt == static_cast<std::time_t>(-1)) return std::nullopt;
        return static_cast<int64_t>(tt);
    }
}
}  // namespace

bool UserInfo::IsVisitTimeText(std::string_view text) {
    return VisitFields(text).has_value();
}

std::optional<UserInfo::Clock::time_point> UserInfo::ParseVisitTime(std::string_view text) {
    std::optional<std::tm> local = VisitFields(text);
    if (!local) return std::nullopt;
    // Every build holds the same span, the one a nanosecond clock covers (1678-2262), so a save pays the
    // same everywhere; a time outside it has no time point.
    const int year = local->tm_year + 1900;
    if (year < 1678 || year > 2262) return std::nullopt;
    const std::optional<int64_t> seconds = LocalSecondsSinceEpoch(*local);
    if (!seconds) return std::nullopt;
    using Seconds = std::chrono::seconds;
    constexpr int64_t top = std::chrono::duration_cast<Seconds>(Clock::duration::max()).count() - 1;
    constexpr int64_t bottom = std::chrono::duration_cast<Seconds>(Clock::duration::min()).count() + 1;
    if (*seconds > top || *seconds < bottom) return std::nullopt;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Seconds(*seconds)));
}

UserInfo::Clock::time_point UserInfo::LastLoginTime() const {
    if (userData_.lastLoginTime.empty()) return now();
    // A date the clock cannot hold counts as now, so it pays nothing.
    auto parsed = ParseVisitTime(userData_.lastLoginTime);
    return parsed ? *parsed : now();
}

void UserInfo::SetLastLoginTime() {
    userData_.lastLoginTime = FormatVisitTime(now());
    SaveData();
}

void UserInfo::SetEquipSkin(E_PLAYER_TYPE type) {
    userData_.equipSkin = static_cast<int>(type);
    SaveData();
}

bool UserInfo::HaveSkinCheck(int skin) const {
    return Contains(userData_.haveSkin, skin);
}

void UserInfo::AddSkin(int skin) {
    AddOnce(userData_.haveSkin, skin);
    SaveData();
}

void UserInfo::AddSketch(int sketch) {
    AddOnce(userData_.haveSketch, sketch);
    SaveData();
}

void UserInfo::AddNewSketch(int sketch) {
    AddOnce(userData_.newSketch, sketch);
    SaveData();
}

bool UserInfo::CheckNewSketch(int sketch) {
    if (!Contains(userData_.newSketch, sketch)) return false;
    RemoveNewSketch(sketch);
    return true;
}

void UserInfo::RemoveNewSketch(int sketch) {
    auto& list = userData_.newSketch;
    auto it = std::find(list.begin(), list.end(), sketch);
    if (it != list.end()) list.erase(it);
    SaveData();
}

std::vector<int> UserInfo::OwnedSketches() const {
    DataManager* manager = DataManager::Existing();
    const bool tables = manager && manager->IsLoaded();
    std::vector<int> out;
    for (int sketch : userData_.haveSketch)
        if ((!tables || manager->GetSummonWeaponData(static_cast<E_SKETCH_TYPE>(sketch))) &&
            !Contains(out, sketch))
            out.push_back(sketch);
    return out;
}

int UserInfo::GetSketchIndex() const {
    std::vector<int> list = OwnedSketches();
    return list.empty() ? 0 : list.back();
}

int UserInfo::GetNextSketchIndex(int selectIndex, bool Next) const {
    const std::vector<int> list = OwnedSketches();
    // The main screen only browses a non-empty list; an empty one answers "no sketch".
    if (list.empty()) return static_cast<int>(E_SKETCH_TYPE::NONE);
    auto it = std::find(list.begin(), list.end(), selectIndex);
    size_t p = it == list.end() ? 0 : static_cast<size_t>(it - list.begin());
    size_t n = list.size();
    if (Next) return list[p + 1 < n ? p + 1 : 0];
    return list[p == 0 ? n - 1 : p - 1];
}

int UserInfo::GetUpgradeLevel(E_UPGRADE_TYPE type) const {
    switch (type) {
        case E_UPGRADE_TYPE::ATTACK:
            return userData_.attackLevel;
        case E_UPGRADE_TYPE::INK:
            return userData_.inkLevel;
        case E_UPGRADE_TYPE::HP:
            return userData_.hpLevel;
        case E_UPGRADE_TYPE::OFF_COIN:
            return userData_.coinOffLevel;
        default:
            return 0;
    }
}

void UserInfo::SetUpgradeLevel(E_UPGRADE_TYPE type, int level) {
    switch (type) {
        case E_UPGRADE_TYPE::ATTACK:
            userData_.attackLevel = level;
            break;
        case E_UPGRADE_TYPE::INK:
            userData_.inkLevel = level;
            break;
        case E_UPGRADE_TYPE::HP:
            userData_.hpLevel = level;
            break;
        case E_UPGRADE_TYPE::OFF_COIN:
            userData_.coinOffLevel = level;
            break;
        default:
            break;
    }
    SaveData();
}

void UserInfo::UpgradeLevel(E_UPGRADE_TYPE type, int addLevel) {
    SetUpgradeLevel(type, GetUpgradeLevel(type) + addLevel);
}

void UserInfo::CalcOffCoin() {
    const UpgradeData* row = DataManager::Instance()->GetOffCoinData(userData_.coinOffLevel);
    if (!row) return;  // no row for this level: no offline coins
    // In seconds, which cannot overflow for any two time points of the clock.
    using std::chrono::duration_cast;
    auto elapsed = duration_cast<std::chrono::seconds>(now().time_since_epoch()) -
                   duration_cast<std::chrono::seconds>(LastLoginTime().time_since_epoch());
    // Whole hours, truncated toward zero; negative when the clock was set back (or the visit is in the
    // future), which pays nothing.
    int64_t hours = duration_cast<std::chrono::hours>(elapsed).count();
    int64_t pay = std::min<int64_t>(row->limit, static_cast<int64_t>(row->value) * hours);
    if (pay >= 1) {
        AssetEvent(E_ASSET_TYPE::COIN, true, static_cast<int>(pay), userData_.coin,
                   E_ASSET_ACTION_TYPE::OFF_COIN, E_ITEM_TYPE::NONE);
        AddCoin(static_cast<int>(pay));
        offCoinPaid_ = static_cast<int>(pay);
    }
    SaveTime();
}

void UserInfo::AssetEvent(E_ASSET_TYPE assetType, bool add, int value, int preValue,
                          E_ASSET_ACTION_TYPE actionType, E_ITEM_TYPE itemType, int skinId) const {
    if (reportAsset) reportAsset(assetType, add, value, preValue, actionType, itemType, skinId);
}
