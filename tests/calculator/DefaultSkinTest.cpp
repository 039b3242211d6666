// The editor, the analyser and the indicator drawn with the installed default
// skin: fonts, colours and digits come from its files, as in the program.

#include "calculator/IndicatorDisplay.h"
#include "calculator/SyntaxAnalizer.h"
#include "engine/OCalc.h"
#include "platform/headless/HeadlessPlatform.h"
#include "skin/ClpImage.h"
#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"
#include "storage/SkinConfig.h"
#include "toolkit/ExpressionEditor.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace orvela {
namespace {

const std::string INSTALL = ORVELA_INSTALL_DIR;

// Antialiased thin glyphs may not reach the exact colour anywhere.
bool Near(int pixel, int colour) {
    for (int shift : {0, 8, 16}) {
        // Each channel may differ by up to 40: against 0xE0, a value of 0xC8 is 24 off and passes,
        // while 0xB0 is 48 off and fails.
        if (std::abs(((pixel >> shift) & 0xFF) - ((colour >> shift) & 0xFF)) > 40) {
            return false;
        }
    }
    return true;
}

// Runs the analyser on the editor whenever it reports a change, so that the runs and `acceptable`
// describe the text as last typed.
class AnalysingStage : public SpriteStage {
public:
    void OnControlChanged(StageControl* control) override {
        // The cast is unchecked: a control of another type that reports a change here would be
        // read as an editor.
        acceptable = analizer.Analyse(*static_cast<ExpressionEditor*>(control));
    }
    SyntaxAnalizer analizer;
    bool acceptable = true;
};

class DefaultSkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CurrentSkin.Load(INSTALL + "/skins/default/Config.xml"));
        // The analyser's Init below is given this configuration, so it must be loaded before. A
        // failed ASSERT leaves SetUp, and the test body does not run.
        ASSERT_TRUE(ProgramConfig.Load(INSTALL + "/cfg/Config.xml"));
        SetTextPlatform(&m_platform);
        m_stage.SetSize(320, 60);
        m_stage.analizer.Init(m_calc, ProgramConfig);
    }
    // The text platform is set by pointer and m_platform dies with the fixture, so the pointer is
    // cleared before that.
    void TearDown() override { SetTextPlatform(nullptr); }

    HeadlessPlatform m_platform;
    AnalysingStage m_stage;
    OCalc m_calc;
};

TEST_F(DefaultSkinTest, ColoursTheExpressionWithTheSkinFonts) {
    FontSpec select;
    FontSpec functions;
    SkinFont("SyntaxAnalizer/FontSelect", select);
    SkinFont("SyntaxAnalizer/FontFunctions", functions);
    ASSERT_FALSE(functions.face.empty());
    auto owned = std::make_unique<ExpressionEditor>(m_platform, m_stage, nullptr);
    // The stage takes ownership below, so this plain pointer is kept to reach the editor
    // afterwards.
    ExpressionEditor* editor = owned.get();
    editor->SetFonts(functions, select);
    editor->SetMargins(SkinInt("MainWindow/RightEditOffset", "DeltaX_Left", 0),
                       SkinInt("MainWindow/RightEditOffset", "DeltaY_Top", 0),
                       SkinInt("MainWindow/RightEditOffset", "DeltaX_Right", 0),
                       SkinInt("MainWindow/RightEditOffset", "DeltaY_Bottom", 0));
    editor->Attach(20, 30, 280, 20, 500);
    m_stage.AddControl(std::move(owned));
    m_stage.SortByDepth();
    editor->SetFocus(true);
    for (char c : std::string("sin(2)+pi*x")) {
        m_stage.DispatchChar(c, 0);
    }
    EXPECT_TRUE(m_stage.acceptable);
    const auto& runs = m_stage.analizer.Runs();
    // One run per token: sin ( 2 ) + pi * x makes eight, which puts pi at index 5 and x at index
    // 7.
    ASSERT_EQ(runs.size(), 8u);
    EXPECT_EQ(runs[0].font, SyntaxClass::Functions);
    EXPECT_EQ(runs[5].font, SyntaxClass::Const);
    EXPECT_EQ(runs[7].font, SyntaxClass::MemoryName);

    // Every run's text colour appears within its characters on the text picture.
    const Surface& text = editor->TextSurface();
    const auto& edges = editor->CharacterEdges();
    for (const SyntaxRun& run : runs) {
        const int colour = m_stage.analizer.FontOf(run.font).text_colour;
        // edges[i] is the right edge of character i, so a run begins at the edge of the character
        // before it. For pi, characters 7 and 8, the search covers edges[6] to edges[8].
        const int left = run.start == 0 ? 0 : edges[run.start - 1];
        bool found = false;
        for (int x = left; x < edges[run.end - 1] && !found; ++x) {
            for (int y = 0; y < text.Height() && !found; ++y) {
                found = Near(text.PixelAt(x, y), colour);
            }
        }
        EXPECT_TRUE(found) << "run at " << run.start;
    }
    // The brackets were already balanced, so one more closing bracket makes the expression
    // unacceptable.
    m_stage.DispatchChar(')', 0);
    EXPECT_FALSE(m_stage.acceptable);
}

TEST_F(DefaultSkinTest, ShowsNumbersWithTheSkinDigits) {
    std::string file = SkinString("Numbers1", "ClpFileName", "number0.clp");
    ClpImage digits;
    ASSERT_TRUE(digits.Load(INSTALL + "/skins/default/" + file));
    ASSERT_GE(digits.FrameCount(), 23);
    IndicatorDisplay indicator;
    indicator.Create(m_stage, digits, 23, 4, 275, 30,
                     SkinInt("MainWindow/Indicator", "right_numbers_delta", 0));
    indicator.SetNumber("-3.5^+12", true);
    // Slots count from the right: slot 0 ends at 275 less the skin's offset, and slot 7 holds the
    // first of the eight characters, the minus.
    const int right = 275 - SkinInt("MainWindow/Indicator", "right_numbers_delta", 0);
    EXPECT_EQ(indicator.Slot(0)->X() + indicator.Slot(0)->ShownSurface()->Width(), right);
    EXPECT_EQ(indicator.Slot(7)->CurrentFrame(), 17);
    EXPECT_GT(indicator.GlyphWidth(), 0);
    indicator.SetMessage("division by zero");
    EXPECT_TRUE(indicator.HasMessage());
    EXPECT_GT(indicator.MessagePicture()->Width(), 40);
}

} // namespace
} // namespace orvela
