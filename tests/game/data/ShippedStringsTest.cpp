// The shipped string table: every key in every language, the placeholders of each text the same as the
// English one's, and each language's own name, so no screen shows a key or loses its number.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/platform/Files.h"
#include "game/data/StringTable.h"
#include "tests/support/TestPaths.h"

namespace {

// The order counts: the table's languages are compared with this list as a whole, so it must
// follow the columns of the file.
const std::vector<std::string> kLanguages = {"en", "es", "pt-BR", "fr", "de", "it",
                                             "ru", "tr", "id",    "ja", "ko", "zh-CN"};

StringTable Shipped() {
    std::string error;
    auto text = engine::Files::ReadText(inkduel_test::SourceDir() / "content" / "text" / "strings.csv");
    // EXPECT, because ASSERT cannot be used in a function that returns a value. The failure is
    // recorded and the code goes on to the fallback table.
    EXPECT_TRUE(text);
    std::optional<StringTable> t = StringTable::Parse(text.value_or(""), error);
    EXPECT_TRUE(t) << error;
    // With no usable table, callers get one that has no keys, so they fail on its contents instead
    // of reading an empty optional.
    return t ? *t : *StringTable::Parse("key,en\n", error);
}

// A multiset ignores order but keeps repeats: "{0} of {1}" matches "{1}: {0}", while a text that
// uses {0} twice does not match one that uses it once.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::multiset<std::string> found;
    for (std::sregex_iterator i(text.begin(), text.end(), placeholder), end; i != end; ++i)
        found.insert(i->str());
    return found;
}

TEST(ShippedStrings, EveryKeyHasEveryLanguageWithTheEnglishPlaceholders) {
    StringTable t = Shipped();
    EXPECT_EQ(t.languages(), kLanguages);
    EXPECT_FALSE(t.keys().empty());
    for (const std::string& key : t.keys()) {
        const std::string* english = t.Find(key, "en");
        // Without the English text there is nothing to compare with, so the test stops; a gap in
        // another language is noted and the loop goes on.
        ASSERT_NE(english, nullptr) << key;
        for (const std::string& language : kLanguages) {
            const std::string* text = t.Find(key, language);
            if (!text) {
                ADD_FAILURE() << key << " has no " << language << " text";
                continue;
            }
            EXPECT_EQ(Placeholders(*text), Placeholders(*english)) << key << " in " << language;
            EXPECT_TRUE(text->front() != ' ' && text->back() != ' ')
                << key << " in " << language << ": '" << *text << "' has white space round it";
        }
    }
}

TEST(ShippedStrings, EachLanguageIsNamedInItselfAndTheSharedOptionRowsAreThere) {
    StringTable t = Shipped();
    for (const std::string& language : kLanguages) {
        const std::string key = "language." + language;
        // The language's own column gives the expected name. language.de must read the same in
        // each column, so players can find their language whichever one is showing.
        const std::string* own = t.Find(key, language);
        ASSERT_NE(own, nullptr) << key;
        for (const std::string& other : kLanguages) {
            const std::string* text = t.Find(key, other);
            EXPECT_TRUE(text && *text == *own) << key << " in " << other;
        }
    }
    // These keys are named outright because the first test checks only keys that are in the table
    // and would not notice a missing row.
    for (const char* key : {"options.language", "options.largerText", "options.calmerMotion"})
        for (const std::string& language : kLanguages)
            EXPECT_NE(t.Find(key, language), nullptr) << key << " in " << language;
}

}  // namespace
