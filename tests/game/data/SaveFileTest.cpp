/*
 * Checks that a player's profile survives being saved and loaded, and what happens when the save
 * file is damaged, undated or impossible to write. Most tests put a text in saveData.dat or let
 * one UserInfo save it, then load through another UserInfo, so values can pass only through the
 * save. The openssl command serves as an outside judge of the file format. The key variable, the
 * log sink and the in-memory profile are shared by the process, so tests set and clear them around
 * the calls they affect.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "DataTestEnv.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/core/Const.h"
#include "game/core/GameUtility.h"
#include "game/data/DataManager.h"

namespace {

// openssl takes the raw key as hex digits, and AES-128 uses 16 bytes, so only the first 16
// characters count and the key must have at least that many. The byte 0x4f becomes "4f".
std::string Hex16(std::string_view key) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < 16; ++i) {
        // A plain char may be negative, and shifting it would then index before the digits.
        auto c = static_cast<unsigned char>(key[i]);
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Collects standard output only. A command that cannot be started gives an empty text and the exit
// status is not looked at, so callers have to judge by the output.
std::string RunCommand(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

bool HaveOpenssl() {
#ifdef __EMSCRIPTEN__
    return false;  // under node a test cannot start a command
#else
    // Zero means the command was found and ran. Callers skip their test otherwise, since a missing
    // tool says nothing about the save file.
    return std::system("openssl version >/dev/null 2>&1") == 0;
#endif
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = datatest::FreshDir("save");
        // Env comes before Init because DataManager reads its tables through the platform that Env
        // sets up. The key variable is cleared last, so a value from the shell does not replace
        // the built-in key.
        env_ = std::make_unique<datatest::Env>(datatest::ShippedTables(), dataDir_);
        DataManager::Instance()->Init();
        ::unsetenv("INKDUEL_SAVE_KEY");
    }
    std::filesystem::path SavePath() const { return dataDir_ / "saveData.dat"; }

    std::filesystem::path dataDir_;
    // A pointer, because the folder Env needs is not known until SetUp.
    std::unique_ptr<datatest::Env> env_;
};

TEST_F(SaveFileTest, WrittenFileIsOneBase64LineThatOpensslDeciphers) {
    if (!HaveOpenssl()) GTEST_SKIP() << "openssl command not installed";
    UserInfo user;
    user.InitUserInfo();
    // There is no SaveData call here: the changing methods save by themselves, so the file is on
    // disk when it is read below.
    user.AddCoin(250);
    user.AddSketch(3);
    std::string file = *engine::Files::ReadText(SavePath());
    EXPECT_EQ(file.find('\n'), std::string::npos);
    EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // -A makes openssl take the base64 as one unbroken line. ECB needs no initial vector, so the
    // key is all that has to be passed.
    std::string plain = RunCommand("openssl enc -d -aes-128-ecb -K " + Hex16(Const::privateKey) +
                                   " -base64 -A -in " + SavePath().string());
    EXPECT_EQ(plain, user.userData().ToJson());
    // rfind with position 0 tests for a prefix, which also fixes the order in which members are
    // written.
    EXPECT_EQ(plain.rfind("{\"stage\":1,\"coin\":250,\"attackLevel\":0,", 0), 0u) << plain;
    // 10 and 11 are the sketches a new profile starts with; the added 3 comes after them.
    EXPECT_NE(plain.find("\"haveSketch\":[10,11,3],\"newSketch\":[],\"haveSkin\":[0]}"), std::string::npos);
}

TEST_F(SaveFileTest, FileEncipheredByOpensslLoads) {
    if (!HaveOpenssl()) GTEST_SKIP() << "openssl command not installed";
    // Lists the members in the order ToJson writes them, so the loaded record can be compared with
    // this text character by character at the end.
    std::string json =
        "{\"stage\":17,\"coin\":4321,\"attackLevel\":5,\"hpLevel\":4,\"inkLevel\":2,\"coinOffLevel\":1,"
        "\"fever\":2,"
        "\"tryCount\":1,\"powerDrawCount\":3,\"stackDrawCount\":40,\"stackBattleCount\":38,\"equipSkin\":3,"
        "\"buySkinCount\":2,\"lastLoginTime\":\"\",\"totalPlayTime\":999,\"haveSketch\":[10,11,0],"
        "\"newSketch\":[0],\"haveSkin\":[0,3,5]}";
    auto plainFile = dataDir_ / "plain.json";
    datatest::WriteFile(plainFile, json);
    RunCommand("openssl enc -aes-128-ecb -K " + Hex16(Const::privateKey) + " -base64 -A -in " +
               plainFile.string() + " -out " + SavePath().string());
    UserInfo user;
    // LoadUserData alone, because InitUserInfo also stamps the visit time and the record would no
    // longer match the text.
    UserData d = user.LoadUserData();
    EXPECT_EQ(d.stage, 17);
    EXPECT_EQ(d.coin, 4321);
    EXPECT_EQ(d.equipSkin, 3);
    EXPECT_EQ(d.haveSkin, (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(d.newSketch, (std::vector<int>{0}));
    EXPECT_EQ(d.ToJson(), json);
}

TEST_F(SaveFileTest, NewProfileRoundTripsWithConstructionValues) {
    UserInfo user;
    user.SaveData();
    // A second object, so the values come from the save and not from the record the first one
    // holds.
    UserInfo again;
    UserData d = again.LoadUserData();
    EXPECT_EQ(d, UserData{});
    EXPECT_EQ(d.haveSketch, (std::vector<int>{10, 11}));
    EXPECT_EQ(d.haveSkin, (std::vector<int>{0}));
    EXPECT_EQ(d.stage, 1);
}

struct CorruptCase {
    const char* name;
    // A function and not a text, because the cases are built before any SetUp runs. Encoding is
    // then called inside the test, with the key that is set at that moment.
    std::function<std::string()> content;
};

class CorruptSaveTest : public SaveFileTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSaveTest, IsKeptAsideAndPlayStartsFresh) {
    std::string content = GetParam().content();
    datatest::WriteFile(SavePath(), content);
    std::vector<std::string> logged;
    // The sink holds a reference to logged, so it has to be removed before that vector goes out of
    // scope.
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    UserInfo user;
    user.InitUserInfo();
    engine::Log::SetSink(nullptr);

    EXPECT_EQ(user.CurrentStage(), 1);
    EXPECT_EQ(user.Coin(), 0);
    // Matched by prefix because the rest of the name is chosen at run time. Exactly one copy must
    // exist, with its content unchanged, so the player's data can still be examined.
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dataDir_)) {
        std::string name = e.path().filename().string();
        if (name.rfind("saveData.dat.corrupt-", 0) == 0) {
            ++aside;
            EXPECT_EQ(*engine::Files::ReadText(e.path()), content);
        }
    }
    EXPECT_EQ(aside, 1);
    // An ASSERT, because the next lines read logged[0].
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("SAVE"), std::string::npos);
    EXPECT_NE(logged[0].find("saveData.dat.corrupt-"), std::string::npos);
    // The fresh profile is written over nothing that could still be recovered.
    UserInfo reread;
    EXPECT_EQ(reread.LoadUserData().stage, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CorruptSaveTest,
    ::testing::Values(CorruptCase{"not_base64", [] { return std::string("not base64 at all!"); }},
                      CorruptCase{"bad_length", [] { return std::string("QUJD"); }},
                      CorruptCase{"wrong_key",
                                  [] {
                                      ::setenv("INKDUEL_SAVE_KEY", "another-key-text-of-ours", 1);
                                      // The text would load as stage 9 under its own key, so the
                                      // key is the only thing that can make this load fail. It is
                                      // cleared again before the test reads the file.
                                      std::string code = GameUtility::Encoding("{\"stage\":9}");
                                      ::unsetenv("INKDUEL_SAVE_KEY");
                                      return code;
                                  }},
                      CorruptCase{"not_json", [] { return GameUtility::Encoding("{stage:9"); }},
                      CorruptCase{"not_an_object", [] { return GameUtility::Encoding("[1,2]"); }},
                      CorruptCase{"wrong_member_type",
                                  [] { return GameUtility::Encoding("{\"coin\":\"many\"}"); }}),
    [](const auto& param) { return std::string(param.param.name); });

// The visit time only dates the last visit: one that does not read costs that start's offline payout,
// never the profile.
class UnreadableVisitTimeTest : public SaveFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableVisitTimeTest, CountsAsNoVisitAndKeepsTheProfile) {
    // The parameter is pasted in as raw JSON, quotes included, so the cases can also give a
    // number, null or an array where a string belongs.
    datatest::WriteFile(SavePath(),
                        GameUtility::Encoding(std::string("{\"stage\":9,\"coin\":77,\"attackLevel\":1,"
                                                          "\"lastLoginTime\":") +
                                              GetParam() + "}"));
    std::vector<std::string> logged;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    UserInfo user;
    // Fixes the clock before InitUserInfo uses it, so the new visit time can be compared exactly.
    user.now = [] { return *UserInfo::ParseVisitTime("20261225120000"); };
    user.InitUserInfo();
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(user.CurrentStage(), 9);
    EXPECT_EQ(user.Coin(), 77);  // no hours away, nothing paid
    EXPECT_EQ(user.GetUpgradeLevel(E_UPGRADE_TYPE::ATTACK), 1);
    // The unreadable time is replaced by the current one, so the next start can count hours again.
    EXPECT_EQ(user.userData().lastLoginTime, "20261225120000");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("SAVE: lastLoginTime", 0), 0u) << logged[0];
    // A bad time must not send the file down the path for corrupt saves.
    for (const auto& e : std::filesystem::directory_iterator(dataDir_))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
}

// Covers a full-length time with month 13, texts that are too short, and values that are not
// strings at all.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableVisitTimeTest,
                         ::testing::Values("\"20261301000000\"", "\"202612\"", "\"2026\"", "2026", "null",
                                           "[1,2]"));

TEST_F(SaveFileTest, MissingMembersTakeConstructionValuesAndUnknownOnesAreIgnored) {
    // Members are found by name, so their order does not matter, and an unknown one is passed over
    // even when its value is an array.
    datatest::WriteFile(SavePath(), GameUtility::Encoding("{\"coin\":77,\"futureThing\":[1],\"stage\":4}"));
    UserInfo user;
    UserData d = user.LoadUserData();
    EXPECT_EQ(d.coin, 77);
    EXPECT_EQ(d.stage, 4);
    EXPECT_EQ(d.haveSketch, (std::vector<int>{10, 11}));
    EXPECT_EQ(d.fever, 0);
}

TEST_F(SaveFileTest, TrailingLineBreakIsAccepted) {
    // Encoding ends without a line break, as the first test shows for the file, so one is added
    // here.
    datatest::WriteFile(SavePath(), GameUtility::Encoding("{\"coin\":5}") + "\n");
    UserInfo user;
    EXPECT_EQ(user.LoadUserData().coin, 5);
}

TEST_F(SaveFileTest, ConfiguredKeyReplacesTheBuiltInOne) {
    ::setenv("INKDUEL_SAVE_KEY", "0123456789abcdefXYZ", 1);
    // The key is 19 characters long, yet the file opens below with just its first 16. It also has
    // to be read when the save is made, since it is set and cleared around these two lines.
    UserInfo user;
    user.AddCoin(12);
    ::unsetenv("INKDUEL_SAVE_KEY");
    std::string file = *engine::Files::ReadText(SavePath());
    // With the variable cleared, the built-in key applies and must not open the file.
    EXPECT_FALSE(GameUtility::Decoding(file).has_value());
    ::setenv("INKDUEL_SAVE_KEY", "0123456789abcdef", 1);
    auto plain = GameUtility::Decoding(file);
    ::unsetenv("INKDUEL_SAVE_KEY");
    ASSERT_TRUE(plain.has_value());
    EXPECT_NE(plain->find("\"coin\":12"), std::string::npos);
}

TEST_F(SaveFileTest, SaveDeleteKeepsTheRecordInMemory) {
    UserInfo user;
    user.AddCoin(30);
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    user.SaveDelete();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(user.Coin(), 30);
    // The next change writes the whole record again, not only the change: 30 kept in memory plus 1
    // gives 31 in the new file.
    user.AddCoin(1);
    UserInfo again;
    EXPECT_EQ(again.LoadUserData().coin, 31);
    EXPECT_EQ(user.GetSaveDataPath(), SavePath());
}

TEST(SaveMemory, WithoutADataFolderTheProfileLivesInMemory) {
    datatest::Env env(datatest::ShippedTables());
    DataManager::Instance()->Init();
    {
        // The inner scope destroys this object, so stage 8 can reach the next one only through the
        // memory kept for the process.
        UserInfo user;
        user.InitUserInfo();
        user.SetCurrentStage(8);
    }
    UserInfo next;
    next.InitUserInfo();
    EXPECT_EQ(next.CurrentStage(), 8);
    // Here the delete has to clear that memory, or the fresh profile would start at stage 8.
    next.SaveDelete();
    UserInfo fresh;
    fresh.InitUserInfo();
    EXPECT_EQ(fresh.CurrentStage(), 1);
}

TEST(SaveCipher, DecodingRejectsWhatDoesNotDecipher) {
    datatest::Env env(datatest::ShippedTables());
    // The letter takes two bytes in UTF-8, which shows that text beyond ASCII comes through whole.
    std::string code = GameUtility::Encoding("{\"a\":\"\xc3\xa9\"}");
    EXPECT_EQ(GameUtility::Decoding(code), std::optional<std::string>("{\"a\":\"\xc3\xa9\"}"));
    EXPECT_FALSE(GameUtility::Decoding("").has_value());
    // The 10 bytes of JSON fill one 16-byte block, which is 24 base64 characters. Cutting 4 leaves
    // 20 characters, or 15 bytes, which is not a whole block.
    EXPECT_FALSE(GameUtility::Decoding(code.substr(0, code.size() - 4)).has_value());
    // Padding may stand only at the end of base64 text.
    EXPECT_FALSE(GameUtility::Decoding("AAAA=AAA").has_value());
    // These bytes decipher correctly but are not UTF-8, so the result is still refused.
    EXPECT_FALSE(GameUtility::Decoding(GameUtility::Encoding("\xff\xfe")).has_value());
    EXPECT_EQ(GameUtility::CreateRijndaelManaged().key, Const::privateKey);
}

}  // namespace

namespace {

TEST(SaveFailure, IsLoggedOnceWhileItLasts) {
    auto dir = datatest::FreshDir("readonly");
    datatest::Env env(datatest::ShippedTables(), dir);
    DataManager::Instance()->Init();
    // A folder where the save file should be makes every write fail, whoever runs the test.
    std::filesystem::create_directories(dir / "saveData.dat" / "blocked");
    std::vector<std::string> logged;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    UserInfo user;
    // Each AddCoin tries to save and fails, but only the first failure is logged. The coins still
    // add up to 3, because the record in memory does not depend on the write.
    user.AddCoin(1);
    user.AddCoin(1);
    user.AddCoin(1);
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("SAVE"), std::string::npos);
    EXPECT_EQ(user.Coin(), 3);
}

}  // namespace
