/*
 * Runs short expressions through the syntax analyser and checks how it splits and classifies them.
 * Most tests go through the fixture's Classes helper, which calls Analyse, spreads the class of
 * each run over its characters as one letter, and keeps the returned verdict for the test that
 * judges acceptability. Runs must be read after Analyse on the same object, and the tables reuse
 * one analyser for row after row, so a result must not depend on the text before it. The last test
 * takes its names from an evaluator and a configuration instead of the fixture's fixed lists.
 */
#include "calculator/SyntaxAnalizer.h"

#include "engine/OCalc.h"
#include "storage/SkinConfig.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvela {
namespace {

using C = SyntaxClass;

class SyntaxAnalizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_analizer.SetNames({"sin", "log", "if"}, {"x", "mean", "p1"}, {"pi", "e"});
    }
    // The class of every character, as a string of class letters, for tables.
    std::string Classes(std::string_view text, int caret = -1, int start = 0, int end = 0) {
        // A negative caret means the end of the text with nothing selected, and overrides the
        // passed start and end.
        if (caret < 0) {
            caret = static_cast<int>(text.size());
            start = end = caret;
        }
        m_acceptable = m_analizer.Analyse(text, start, end, caret);
        // A character that no run covers stays '?', so a gap between runs fails the comparison.
        std::string letters(text.size(), '?');
        for (const SyntaxRun& run : m_analizer.Runs()) {
            for (int i = run.start; i < run.end; ++i) {
                // The enumerator's value is the index into this string, so its letters must keep
                // the order of SyntaxClass.
                letters[i] = "nhbomkKfuc"[static_cast<int>(run.font)];
            }
        }
        return letters;
    }
    SyntaxAnalizer m_analizer;
    bool m_acceptable = true;
};

// Letters: n number, h hex, b binary, o operator, m variable, k bracket,
// K bracket at the caret, f function (or base prefix), u unknown, c constant.
TEST_F(SyntaxAnalizerTest, ClassifiesTokens) {
    struct Row {
        const char* text;
        const char* classes;
    };
    // The names were set in lower case, yet "SIN", "Mean" and "PI" must be recognised. "0x1f" and
    // "0x1b" differ only in the last digit, but one is expected as hex and the other as binary.
    const Row rows[] = {
        {"2+3.5e2", "nonnnnn"}, {"0x1f", "hhhh"},     {"0x1b", "bbbb"},     {"12AB", "nnnn"},
        {"0b101", "bbbbb"},     {"SIN(2)", "fffknk"}, {"foo*x", "uuuom"},   {"Mean-PI", "mmmmocc"},
        {"#ff", "fuu"},         {"@7 $", "fnuu"},     {"x=p1!%", "mommoo"}, {"a1.5", "uuuu"},
    };
    for (const Row& row : rows) {
        // The caret at 0 marks no pair in texts whose first bracket is not at 0.
        std::string classes = Classes(row.text);
        EXPECT_EQ(classes, row.classes) << row.text;
    }
}

TEST_F(SyntaxAnalizerTest, MakesContiguousRunsWithBlanksOfTheirOwn) {
    m_analizer.Analyse("sin ( 2 )", 0, 0, 0);
    int expected_start = 0;
    for (const SyntaxRun& run : m_analizer.Runs()) {
        EXPECT_EQ(run.start, expected_start);
        EXPECT_GT(run.end, run.start);
        expected_start = run.end;
    }
    EXPECT_EQ(expected_start, 9);
    // The name, the two brackets and the digit make four runs, and the three blanks between them
    // make three more.
    EXPECT_EQ(m_analizer.Runs().size(), 7u);
}

TEST_F(SyntaxAnalizerTest, MarksTheBracketPairAtTheCaret) {
    struct Row {
        const char* text;
        int caret;
        const char* classes;
    };
    // The marked pair is the innermost one with the caret between its brackets or directly before
    // either. In "2*(3+4)" the brackets stand at 2 and 6, so carets 2, 4 and 6 mark them and 7
    // does not.
    const Row rows[] = {
        {"2*(3+4)", 2, "noKnonK"}, {"2*(3+4)", 4, "noKnonK"}, {"2*(3+4)", 6, "noKnonK"},
        {"2*(3+4)", 7, "noknonk"}, {"(1)+(2)", 4, "knkoKnK"}, {"((1))", 2, "kKnKk"},
        {"((1))", 0, "KknkK"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Classes(row.text, row.caret, row.caret, row.caret), row.classes)
            << row.text << " at " << row.caret;
    }
    EXPECT_EQ(Classes("2*(3+4)", 2, 0, 7), "noknonk") << "nothing is marked with a selection";
}

TEST_F(SyntaxAnalizerTest, MarksUnmatchedBracketsAndJudgesAcceptability) {
    struct Row {
        const char* text;
        const char* classes;
        bool acceptable;
    };
    const Row rows[] = {
        {"(1))", "knku", false},  {"1)", "nu", false},  {"((1)", "uknk", false},
        {"(1)(2", "knkkn", true}, {"(1)", "knk", true}, {"((", "uu", false},
        {")(", "ku", false},      {"", "", true},
    };
    for (const Row& row : rows) {
        // The caret is placed where it marks no pair.
        int end = static_cast<int>(std::string_view(row.text).size());
        // Selecting the whole text also keeps the brackets unmarked, so only k and u can appear
        // for them.
        EXPECT_EQ(Classes(row.text, end, 0, end), row.classes) << row.text;
        EXPECT_EQ(m_acceptable, row.acceptable) << row.text;
    }
}

TEST(SyntaxAnalizerInit, TakesNamesFromTheEvaluatorAndTheConfiguration) {
    SkinConfig config;
    ASSERT_TRUE(config.LoadFromText("<Calculator><Variables><X/><Mean/></Variables>"
                                    "<Constant><PI/></Constant></Calculator>"));
    OCalc calc;
    SyntaxAnalizer analizer;
    analizer.Init(calc, config);
    // The elements X and Mean come back in lower case and in document order.
    EXPECT_EQ(analizer.VariableNames(), (std::vector<std::string>{"x", "mean"}));
    EXPECT_EQ(analizer.ConstantNames(), (std::vector<std::string>{"pi"}));
    // The configuration lists no functions, so "tstudent" can only be known from the evaluator.
    analizer.Analyse("tstudent(x,pi)", 0, 0, 0);
    EXPECT_EQ(analizer.Runs().front().font, SyntaxClass::Functions);
}

} // namespace
} // namespace orvela
