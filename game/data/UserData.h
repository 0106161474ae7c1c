// UserData: the saved player record and its JSON form. Member order is the JSON member order of the
// save file. FromJson takes a missing member's construction value and ignores unknown members.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct UserData {
    int stage = 1;  // the next stage to play
    int coin = 0;
    int attackLevel = 0;
    int hpLevel = 0;
    int inkLevel = 0;
    int coinOffLevel = 0;
    int fever = 0;
    int tryCount = 0;
    int powerDrawCount = 0;
    int stackDrawCount = 0;
    int stackBattleCount = 0;
    int equipSkin = 0;
    int buySkinCount = 0;
    std::string lastLoginTime;  // local "yyyyMMddHHmmss"; empty: never
    int totalPlayTime = 0;
    std::vector<int> haveSketch = {10, 11};  // GUITAR and MAGNET to start
    std::vector<int> newSketch;
    std::vector<int> haveSkin = {0};

    // Compact JSON, members in declaration order.
    std::string ToJson() const;
    // nullopt with `error` set when the text is not a usable record (bad JSON, a wrong member type). The
    // visit time is taken as it stands; loading decides what a time that does not read means.
    static std::optional<UserData> FromJson(const std::string& text, std::string* error = nullptr);

    bool operator==(const UserData&) const = default;
};
