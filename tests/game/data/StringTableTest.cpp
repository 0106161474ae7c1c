// The string table's dialect (RFC 4180 quoting) and the lookup's rules: fallback to English, unknown
// keys, locale names, and the order in which a launch picks its language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"
#include "game/data/StringTable.h"
#include "game/data/Strings.h"
#include "tests/support/TestPaths.h"

namespace {

// A failed parse is reported with the parser's message but does not stop the test: the caller then
// gets a table with a header and no rows. That fallback is parsed on every call, as value_or takes
// its argument ready-made, and it reuses error only after the check has printed it.
StringTable Parsed(std::string_view csv) {
    std::string error;
    std::optional<StringTable> t = StringTable::Parse(csv, error);
    EXPECT_TRUE(t) << error;
    return t.value_or(*StringTable::Parse("key,en\n", error));
}

TEST(StringTable, QuotedCellsKeepCommasQuotesAndLineBreaks) {
    // The text starts with a UTF-8 byte order mark and mixes CRLF with plain LF, so the first
    // header cell must still read as "key" and no carriage return may end up in a cell.
    StringTable t = Parsed(
        "\xEF\xBB\xBFkey,en,de\r\n"
        "a,\"ONE, TWO\",\"EINS, ZWEI\"\r\n"
        "b,\"SAY \"\"HI\"\"\",\"ZEILE\nZWEI\"\n"
        "c,PLAIN,\n");
    EXPECT_EQ(t.languages(), (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(t.keys(), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(t.Find("a", "de"));
    EXPECT_EQ(*t.Find("a", "de"), "EINS, ZWEI");
    EXPECT_EQ(*t.Find("b", "en"), "SAY \"HI\"");
    EXPECT_EQ(*t.Find("b", "de"), "ZEILE\nZWEI");
    EXPECT_EQ(t.Find("c", "de"), nullptr) << "an empty cell is a missing text";
    EXPECT_EQ(t.Find("c", "fr"), nullptr);
    EXPECT_EQ(t.Find("d", "en"), nullptr);
}

TEST(StringTable, BrokenTablesAreRefusedNamingTheLine) {
    // Maps a table with one defect to words its error must contain. In the fourth case the header
    // has three cells and the row only two, hence "2 cells".
    const std::map<std::string, std::string> cases = {
        {"key,en\na,\"OPEN\n", "not closed"},
        {"key,en\na,SA\"Y\n", "quote inside"},
        {"key,en\na,\"X\"Y\n", "after a closing quote"},
        {"key,en,de\na,ONE\n", "2 cells"},
        {"key,en\na,ONE\na,TWO\n", "twice"},
        {"key,en\n,ONE\n", "empty"},
        {"id,en\na,ONE\n", "header"},
        {"", "header"},
    };
    for (const auto& [csv, says] : cases) {
        // A fresh string per case, so the message of an earlier case cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(StringTable::Parse(csv, error)) << csv;
        EXPECT_NE(error.find(says), std::string::npos) << csv << " -> " << error;
    }
}

class StringsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    StringsTest() {
        engine::PlatformDesc
            desc;  // memory only, over the tree's content (the page's tests have no build copy)
        desc.contentDir = inkduel_test::SourceDir() / "content";
        engine.SetPlatform(std::make_unique<engine::Platform>(desc));
    }
    // The table and current language live in the strings namespace, not in the fixture, so they
    // are dropped here or the next test would start with them. The body runs before the engine
    // member is destroyed.
    ~StringsTest() override {
        strings::Use(std::nullopt);
        strings::Reset();
    }
};

TEST_F(StringsTest, ATextTheLanguageLacksIsTheEnglishOneAndAnUnknownKeyShowsItself) {
    // The German cell of "new" is left empty on purpose: it counts as missing, which is what sends
    // Text to the English column.
    strings::Use(Parsed("key,en,de\nhome,HOME,START\nnew,NEW,\nlevel,LEVEL {0},{0}. STUFE\n"));
    ASSERT_TRUE(strings::Set("de"));
    EXPECT_EQ(strings::Text("home"), "START");
    EXPECT_EQ(strings::Text("new"), "NEW");
    EXPECT_EQ(strings::Text("level", 7), "7. STUFE") << "a language puts the number where it reads well";
    EXPECT_EQ(strings::Text("missing.key"), "missing.key");
    EXPECT_FALSE(strings::Set("fr"));
    EXPECT_EQ(strings::Current(), "de") << "a language the table lacks changes nothing";
    // German is the last column of this table, so Next wraps round to the first.
    EXPECT_EQ(strings::Next(), "en");
}

TEST_F(StringsTest, LocaleNamesPickTheTablesLanguage) {
    // The encoding after a dot and the modifier after @ are dropped, and case does not matter. Any
    // Portuguese gives pt-BR, while Chinese gives zh-CN only for the simplified script, so Taiwan
    // and Hant get nothing. "in" is the old code for Indonesian. An empty result means that no
    // language fits.
    const std::map<std::string, std::string> cases = {
        {"de_DE.UTF-8", "de"},
        {"pt_BR", "pt-BR"},
        {"pt_PT.UTF-8", "pt-BR"},
        {"zh_CN.UTF-8", "zh-CN"},
        {"zh-Hans", "zh-CN"},
        {"zh_TW.UTF-8", ""},
        {"zh-Hant-HK", ""},
        {"ja-JP", "ja"},
        {"ko_KR.eucKR", "ko"},
        {"fr_CA@euro", "fr"},
        {"in_ID", "id"},
        {"TR_tr", "tr"},
        {"en_US.UTF-8", "en"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"nl_NL", ""},
        {"", ""},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(strings::FromLocale(locale), language) << locale;
}

TEST_F(StringsTest, ALaunchTakesTheForcedLanguageThenTheSavedOneThenTheSystemsThenEnglish) {
    struct Env {
        const char* name;
        // Empty means the variable was not set at all, which the restoring loop must tell apart
        // from one set to an empty string.
        std::optional<std::string> before;
    };
    Env env[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    for (Env& e : env) {
        // The value is copied into a string before unsetenv, since the pointer from getenv need
        // not stay valid after the environment changes.
        if (const char* v = std::getenv(e.name)) e.before = v;
        ::unsetenv(e.name);
    }
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    ::setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);

    strings::ChooseAtStart("");
    EXPECT_EQ(strings::Current(), "ja") << "LC_MESSAGES comes before LANG";
    ::setenv("LC_ALL", "nl_NL.UTF-8", 1);
    strings::ChooseAtStart("");
    EXPECT_EQ(strings::Current(), "en") << "LC_ALL rules, and the table has no Dutch";
    ::unsetenv("LC_ALL");

    // With LC_ALL gone the system would give Japanese again, so Korean can only come from the
    // settings.
    engine::Settings().SetString(strings::kSettingsKey, "ko");
    strings::ChooseAtStart("");
    EXPECT_EQ(strings::Current(), "ko") << "the player's choice beats the system's";
    strings::ChooseAtStart("de");
    EXPECT_EQ(strings::Current(), "de");
    // Korean coming back also shows that the forced "de" just before was not written over the
    // saved choice.
    strings::ChooseAtStart("xx");
    EXPECT_EQ(strings::Current(), "ko") << "an unknown --lang is ignored";
    engine::Settings().SetString(strings::kSettingsKey, "klingon");
    strings::ChooseAtStart("");
    EXPECT_EQ(strings::Current(), "ja") << "a saved code the table lacks falls through to the system";

    // The checks above are non-fatal, so this loop is reached even when one fails, and later tests
    // in the process see the old environment.
    for (Env& e : env) {
        if (e.before)
            ::setenv(e.name, e.before->c_str(), 1);
        else
            ::unsetenv(e.name);
    }
}

}  // namespace
