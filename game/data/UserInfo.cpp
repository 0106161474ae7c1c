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

void UserInfo::SaveData() {
    std::string code = GameUtility::Encoding(userData_.ToJson());
    if (UsesMemory()) {
        memorySave_ = std::move(code);
        return;
    }
    bool written = engine::Files::WriteAtomic(GetSaveDataPath(), code);
    // Saves come every second of play; a full or read-only disk is reported once until a write works.
    if (!written && !saveFailureLogged_)
        engine::Log::Error("SAVE",
                           "cannot write " + GetSaveDataPath().string() + "; progress is kept in memory");
    saveFailureLogged_ = !written;
}

void UserInfo::SaveDelete() {
    if (UsesMemory()) {
        memorySave_.reset();
        return;
    }
    std::error_code ec;
    std::filesystem::remove(GetSaveDataPath(), ec);
}

UserInfo::UserData UserInfo::LoadUserData() {
    std::optional<std::string> text;
    if (UsesMemory())
        text = memorySave_;
    else
        text = engine::Files::ReadText(GetSaveDataPath());
    if (!text) return UserData{};
    // A file written by hand or by another tool may end with a line break.
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();

    std::string why;
    if (auto plain = GameUtility::Decoding(*text)) {
        if (auto data = UserData::FromJson(*plain, &why)) return *data;
    } else {
        why = "not Base64 of a cipher text of this key";
    }
    // Keep the unreadable file for recovery and go on with a new profile.
    if (UsesMemory()) {
        memorySave_.reset();
        engine::Log::Warning("SAVE", "saved profile does not decode (" + why + "); starting a new profile");
    } else {
        auto aside = engine::Files::MoveAside(GetSaveDataPath());
        engine::Log::Warning("SAVE", GetSaveDataPath().filename().string() + " does not decode (" + why +
                                         "); kept as " + aside.filename().string() +
                                         ", starting a new profile");
    }
    return UserData{};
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
    userData_.stage = value;
    SaveData();
}

void UserInfo::ClearStage() {
    userData_.stage += 1;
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

std::optional<UserInfo::Clock::time_point> UserInfo::ParseVisitTime(std::string_view text) {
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
    std::time_t tt = std::mktime(&local);
    return Clock::from_time_t(tt);
}

UserInfo::Clock::time_point UserInfo::LastLoginTime() const {
    if (userData_.lastLoginTime.empty()) return now();
    // Files with a bad visit time never reach here: loading sets them aside.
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

int UserInfo::GetSketchIndex() const {
    return userData_.haveSketch.empty() ? 0 : userData_.haveSketch.back();
}

int UserInfo::GetNextSketchIndex(int selectIndex, bool Next) const {
    const auto& list = userData_.haveSketch;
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
    if (!row) return;
    auto elapsed = now() - LastLoginTime();
    // Whole hours, truncated toward zero; negative when the clock was set back.
    int64_t hours = std::chrono::duration_cast<std::chrono::hours>(elapsed).count();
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
