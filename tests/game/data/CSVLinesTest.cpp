// Line splitting by hand gives the cuts of the line-break expression in every arrangement of breaks.
#include <gtest/gtest.h>

#include <regex>

#include "game/data/CSVReader.h"

namespace {

// The index -1 makes the iterator return the text between matches. An empty text gives one empty
// piece, while an empty piece after the last break is dropped, so "a\n" gives just "a". SplitLines
// has to copy both habits.
std::vector<std::string> ViaRegex(const std::string& text) {
    std::vector<std::string> out;
    for (std::sregex_token_iterator it(text.begin(), text.end(), CSVReader::LINE_SPLIT_RE, -1), end;
         it != end; ++it)
        out.push_back(it->str());
    return out;
}

TEST(CSVLinesTest, AgreesWithTheLineBreakExpression) {
    const char* cases[] = {"",         "a",          "\n",        "\r",         "\r\n",       "\n\r",
                           "a\n",      "\na",        "a\n\nb",    "a\r\n\rb\n", "a\n\r\nb",   "a\r\r\n\n",
                           "\r\n\r\n", "x,y\r\nz,w", "a\rb\rc\r", "\n\n\n",     "a\r\n\r\nb", "\r\r"};
    for (const char* c : cases)
        EXPECT_EQ(CSVReader::SplitLines(c), ViaRegex(c))
            << "text: " << ::testing::PrintToString(std::string(c));
    // Every text of up to six characters from the alphabet {a, CR, LF}.
    const char alphabet[] = {'a', '\r', '\n'};
    for (int len = 0; len <= 6; ++len) {
        // There are 3^len texts of each length, 1093 in all. The number n is read as base 3
        // digits, lowest first: with length 2, n = 5 gives digits 2 and 1, which is LF then CR.
        int total = 1;
        for (int i = 0; i < len; ++i) total *= 3;
        for (int n = 0; n < total; ++n) {
            std::string text;
            for (int i = 0, v = n; i < len; ++i, v /= 3) text += alphabet[v % 3];
            ASSERT_EQ(CSVReader::SplitLines(text), ViaRegex(text)) << ::testing::PrintToString(text);
        }
    }
}

TEST(CSVLinesTest, ALargeTableKeepsItsRowsAndLineNumbers) {
    std::string text = "id,value\r\n";
    for (int i = 1; i <= 20000; ++i) text += std::to_string(i) + "," + std::to_string(i * 3) + "\r\n";
    std::vector<CSVReader::Row> rows = CSVReader::Parse(text);
    ASSERT_EQ(rows.size(), 20000u);
    EXPECT_EQ(rows.back().line, 20001);
    EXPECT_EQ(std::get<int32_t>(*rows.back().Find("value")), 60000);
}

}  // namespace
