/*
 * Checks CSV reading from the smallest step up to whole files: trimming and classifying a cell,
 * cutting a line into cells, cutting text into lines, then parsing rows and loading them through
 * the platform. Parsing takes column names from the first line and gives each row its source line
 * number and typed cells. The hand-written cell splitter is compared with the regular expression
 * that defines its cuts, first on chosen lines and then on the shipped tables. Cases for single
 * cells and lines are parameterized, so a new one is just another entry in its list.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <sstream>

#include "DataTestEnv.h"
#include "game/data/CSVReader.h"

namespace {

using Value = CSVReader::Value;

struct ClassifyCase {
    const char* cell;
    Value expected;
};

class ClassifyTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTest, GivesKindAndValue) {
    const auto& c = GetParam();
    // Trimming comes first, as Classify expects a cell without its outer quotes. The kind is then
    // asserted before the value, so a 5 read as a float and not an integer is reported as a wrong
    // kind.
    Value v = CSVReader::Classify(CSVReader::TrimCell(c.cell));
    ASSERT_EQ(v.index(), c.expected.index()) << "cell [" << c.cell << "]";
    EXPECT_EQ(v, c.expected) << "cell [" << c.cell << "]";
}

// A whole number that fits 32 bits is an integer, read as decimal even with a leading zero. One
// past the limit, 2147483648, becomes a float, as does anything with a point, an exponent or a
// thousands comma, so "1,000" is 1000.0 and not an integer. Spaces around a number and quotes
// around the cell do not matter. Words a C parser would take as numbers, such as inf, nan and
// 0x10, stay text, and an empty cell is an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cells, ClassifyTest,
    ::testing::Values(
        ClassifyCase{"5", Value(int32_t{5})}, ClassifyCase{"05", Value(int32_t{5})},
        ClassifyCase{"-12", Value(int32_t{-12})}, ClassifyCase{"+7", Value(int32_t{7})},
        ClassifyCase{" 42 ", Value(int32_t{42})}, ClassifyCase{"2147483647", Value(int32_t{2147483647})},
        ClassifyCase{"2147483648", Value(2147483648.0f)}, ClassifyCase{"5.0", Value(5.0f)},
        ClassifyCase{"1e3", Value(1000.0f)}, ClassifyCase{"0.33", Value(0.33f)},
        ClassifyCase{".5", Value(0.5f)}, ClassifyCase{"-1.25", Value(-1.25f)},
        ClassifyCase{"\"1,000\"", Value(1000.0f)}, ClassifyCase{"abc", Value(std::string("abc"))},
        ClassifyCase{"", Value(std::string())}, ClassifyCase{"1.2.3", Value(std::string("1.2.3"))},
        ClassifyCase{"inf", Value(std::string("inf"))}, ClassifyCase{"nan", Value(std::string("nan"))},
        ClassifyCase{"0x10", Value(std::string("0x10"))}, ClassifyCase{"-", Value(std::string("-"))},
        ClassifyCase{"GIANT MAUL", Value(std::string("GIANT MAUL"))},
        ClassifyCase{"\"12\"", Value(int32_t{12})}));

struct TrimCase {
    const char* cell;
    const char* expected;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

// The order shows in \"x\": the leading quote is shielded by its backslash, so only the last quote
// counts as outer, and removing the backslashes then leaves "x with one quote. Doing it the other
// way round would lose both. Quotes inside the text are kept, but every backslash goes, even in
// C:\dir.
TEST_P(TrimTest, DropsOuterQuotesThenBackslashes) {
    EXPECT_EQ(CSVReader::TrimCell(GetParam().cell), GetParam().expected) << GetParam().cell;
}

INSTANTIATE_TEST_SUITE_P(Cells, TrimTest,
                         ::testing::Values(TrimCase{"\"a,b\"", "a,b"}, TrimCase{"\"\"\"x\"\"\"", "x"},
                                           TrimCase{"a\"\"b", "a\"\"b"}, TrimCase{"\"x\\\"", "x"},
                                           TrimCase{"\\\"x\\\"", "\"x"}, TrimCase{"C:\\dir", "C:dir"},
                                           TrimCase{"plain", "plain"}, TrimCase{"\"", ""}));

struct SplitCase {
    const char* line;
    std::vector<std::string> cells;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

// Quotes stay in the cells here, since removing them is the trimming step's job. An unclosed quote
// also stops the cut at the comma before it, so a,"b remains one cell. An empty line has no cells
// at all.
TEST_P(SplitTest, CutsOnlyOutsideQuotes) {
    EXPECT_EQ(CSVReader::SplitCells(GetParam().line), GetParam().cells);
}

TEST_P(SplitTest, AgreesWithTheRegularExpression) {
    std::string line = GetParam().line;
    std::vector<std::string> viaRegex;
    // An empty line is left out because the token iterator would return one empty piece for it,
    // while SplitCells returns none.
    if (!line.empty())
        for (std::sregex_token_iterator it(line.begin(), line.end(), CSVReader::SPLIT_RE, -1), end; it != end;
             ++it)
            viaRegex.push_back(it->str());
    // The regex drops trailing empty pieces like the token iterator does not; compare on the common form.
    std::vector<std::string> fast = CSVReader::SplitCells(line);
    while (!fast.empty() && fast.back().empty() && fast.size() > viaRegex.size()) fast.pop_back();
    EXPECT_EQ(fast, viaRegex);
}

// Every line here runs through both tests above, so a new case must state its cells and also agree
// with the expression.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTest,
    ::testing::Values(SplitCase{"a,b,c", {"a", "b", "c"}}, SplitCase{"\"a,b\",c", {"\"a,b\"", "c"}},
                      SplitCase{"a,\"b,c,d\",e", {"a", "\"b,c,d\"", "e"}}, SplitCase{",a", {"", "a"}},
                      SplitCase{"a,,b", {"a", "", "b"}}, SplitCase{"a,\"b", {"a,\"b"}},
                      SplitCase{"x,\"\"\"q,r\"\"\",y", {"x", "\"\"\"q,r\"\"\"", "y"}}, SplitCase{"", {}}));

// CR LF and LF CR each count as one break, while two equal characters count as two and leave an
// empty line between them.
TEST(CSVReaderLines, SplitsOnEveryBreakKind) {
    EXPECT_EQ(CSVReader::SplitLines("a\r\nb\n\rc\nd\re"),
              (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(CSVReader::SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(CSVReaderParse, HeaderOnlyOrEmptyTextGivesNoRows) {
    EXPECT_TRUE(CSVReader::Parse("").empty());
    EXPECT_TRUE(CSVReader::Parse("a,b").empty());
    EXPECT_TRUE(CSVReader::Parse("a,b\n").empty());
}

TEST(CSVReaderParse, SkipsBlankLinesAndLinesWithEmptyFirstCell) {
    auto rows = CSVReader::Parse("k,v\n\n1,x\r\n,ignored\n\n2,y\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[1].line, 6);
    EXPECT_EQ(std::get<std::string>(*rows[1].Find("v")), "y");
}

TEST(CSVReaderParse, ShortLinesLackColumnsAndExtraCellsAreIgnored) {
    auto rows = CSVReader::Parse("a,b,c\n1,2\n3,4,5,6\n");
    ASSERT_EQ(rows.size(), 2u);
    // A column the line does not reach is absent, not empty, so callers must check the pointer
    // before using it.
    EXPECT_EQ(rows[0].Find("c"), nullptr);
    EXPECT_EQ(rows[1].cells.size(), 3u);
    EXPECT_EQ(std::get<int32_t>(*rows[1].Find("c")), 5);
}

// Both cells are stored under the same name and the later one wins, so "a" is 3 and the 1 is lost.
TEST(CSVReaderParse, DuplicateHeaderKeepsTheLaterCell) {
    auto rows = CSVReader::Parse("a,b,a\n1,2,3\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(*rows[0].Find("a")), 3);
}

// Only data cells are trimmed. A quote or space in the header becomes part of the column name, and
// a lookup must spell it exactly that way.
TEST(CSVReaderParse, HeaderCellsAreNotTrimmed) {
    auto rows = CSVReader::Parse("\"a\", b\n1,2\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].Find("\"a\""), nullptr);
    EXPECT_NE(rows[0].Find(" b"), nullptr);
    EXPECT_EQ(rows[0].Find("b"), nullptr);
}

TEST(CSVReaderParse, QuotedCommaStaysOneCell) {
    auto rows = CSVReader::Parse("k,name\n1,\"SLOW, HEAVY\"\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*rows[0].Find("name")), "SLOW, HEAVY");
}

TEST(CSVReaderParse, DecimalPointIsADotWhateverTheLocale) {
    // A comma-decimal locale must not change how "0.5" reads; skip quietly when none is installed.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because the next setlocale call may overwrite the string the pointer refers to.
    std::string saved = old ? old : "C";
    bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    auto rows = CSVReader::Parse("k,f\n1,0.5\n");
    // Restored before the assertions, since a failing ASSERT returns at once and would leave the
    // changed locale to later tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<float>(*rows[0].Find("f")), 0.5f);
    if (!switched) GTEST_LOG_(INFO) << "no comma-decimal locale installed; checked in the C locale only";
}

// A missing table gives an empty optional, which callers can tell apart from a table that exists
// but has no rows.
TEST(CSVReaderRead, ReadsThroughThePlatformAndReportsMissingResources) {
    auto dir = datatest::FreshDir("csv");
    datatest::WriteFile(dir / "table_x.csv", "a\n1\n");
    datatest::Env env(dir);
    auto rows = CSVReader::Read("Table/table_x");
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->size(), 1u);
    EXPECT_FALSE(CSVReader::Read("Table/table_missing").has_value());
}

// Runs the comparison on real data, where quoting may occur in ways the chosen lines do not cover.
TEST(CSVReaderRead, ShippedLinesSplitAsTheRegularExpressionDoes) {
    for (const auto& entry : std::filesystem::directory_iterator(datatest::ShippedTables())) {
        if (entry.path().extension() != ".csv") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> viaRegex;
            for (std::sregex_token_iterator it(line.begin(), line.end(), CSVReader::SPLIT_RE, -1), end;
                 it != end; ++it)
                viaRegex.push_back(it->str());
            auto fast = CSVReader::SplitCells(line);
            while (!fast.empty() && fast.back().empty() && fast.size() > viaRegex.size()) fast.pop_back();
            EXPECT_EQ(fast, viaRegex) << entry.path().filename() << ": " << line;
        }
    }
}

}  // namespace
