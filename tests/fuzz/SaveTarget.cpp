// The save decoder: Base64 and cipher, the record's JSON, then the profile's own load (level clamping,
// offline coins) on what decodes. A text starting with '{' is taken as the record's plain JSON, since the
// cipher lets almost no random text through.
#include <algorithm>
#include <chrono>
#include <cstdint>

#include "game/core/Const.h"
#include "game/core/GameUtility.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/data/UserInfo.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

void Save(const uint8_t* data, size_t size) {
    QuietLog();
    ShippedEngine();
    static DataManager* tables = [] {
        DataManager* dm = DataManager::Instance();
        dm->Init();
        return dm;
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<UserData> record;
    std::string why;
    if (!text.empty() && text[0] == '{') {
        record = UserData::FromJson(text, &why);
    } else if (auto plain = GameUtility::Decoding(text)) {
        FUZZ_CHECK(GameUtility::Decoding(GameUtility::Encoding(*plain)) == *plain);
        record = UserData::FromJson(*plain, &why);
    }
    if (!record) return;

    // Round trip: what is written reads back the same.
    std::string json = record->ToJson();
    std::optional<UserData> again = UserData::FromJson(json);
    FUZZ_CHECK(again && *again == *record);
    std::optional<std::string> back = GameUtility::Decoding(GameUtility::Encoding(json));
    FUZZ_CHECK(back && *back == json);

    // The game's load of that record (the save lives in memory on this platform).
    UserInfo::ClearMemorySave();
    UserInfo writer;
    writer.mutableUserData() = *record;
    writer.SaveData();
    const auto fixedNow = UserInfo::Clock::from_time_t(1798200000);  // late 2026
    UserInfo user;
    user.now = [=] { return fixedNow; };
    user.InitUserInfo();

    const DataManager::Tables& t = tables->tables();
    for (auto [type, rows] :
         {std::pair{E_UPGRADE_TYPE::ATTACK, t.attackData.size()},
          std::pair{E_UPGRADE_TYPE::INK, t.inkData.size()}, std::pair{E_UPGRADE_TYPE::HP, t.hpData.size()}}) {
        int level = user.GetUpgradeLevel(type);
        FUZZ_CHECK(level >= 0 && static_cast<size_t>(level) < rows);
    }
    FUZZ_CHECK(user.Ink() > 0);
    (void)user.HP();
    (void)user.Attack(3, E_WEAPON_BASE_TYPE::SWORD);

    // Every field within what the game can play.
    const UserData& d = user.userData();
    FUZZ_CHECK(d.stage >= 1 && d.stage <= UserInfo::MAX_STAGE_NUMBER);
    FUZZ_CHECK(d.coin >= 0);
    FUZZ_CHECK(d.fever >= 0 && d.fever <= Const::MAX_FEVER);
    for (int counter : {d.tryCount, d.powerDrawCount, d.stackDrawCount, d.stackBattleCount, d.buySkinCount,
                        d.totalPlayTime})
        FUZZ_CHECK(counter >= 0);
    FUZZ_CHECK(d.equipSkin == 0 || (user.HaveSkinCheck(d.equipSkin) && tables->GetSkinData(d.equipSkin)));
    FUZZ_CHECK(d.lastLoginTime.empty() || UserInfo::IsVisitTimeText(d.lastLoginTime));
    // Left as they were: the offline level (a level without a row pays nothing) and the owned lists,
    // which are filtered where they are read.
    FUZZ_CHECK(d.coinOffLevel == record->coinOffLevel);
    FUZZ_CHECK(d.haveSketch == record->haveSketch && d.haveSkin == record->haveSkin &&
               d.newSketch == record->newSketch);
    for (int sketch : user.OwnedSketches())
        FUZZ_CHECK(tables->GetSummonWeaponData(static_cast<E_SKETCH_TYPE>(sketch)) != nullptr);
    const int latest = user.GetSketchIndex();
    FUZZ_CHECK(latest == 0 || tables->GetSummonWeaponData(static_cast<E_SKETCH_TYPE>(latest)) != nullptr);

    // Offline coins: never more than the row's limit, nothing for a visit in the future or beyond the clock.
    int64_t paid = static_cast<int64_t>(user.Coin()) - std::max(0, record->coin);
    auto visit = UserInfo::IsVisitTimeText(record->lastLoginTime)
                     ? UserInfo::ParseVisitTime(record->lastLoginTime)
                     : std::nullopt;
    const UpgradeData* row = tables->GetOffCoinData(record->coinOffLevel);
    if (!row || !visit || *visit > fixedNow) FUZZ_CHECK(paid == 0);
    if (row) FUZZ_CHECK(paid <= row->limit);
    UserInfo::ClearMemorySave();
}

}  // namespace fuzz
