// Typing one character into a 200-character expression (edit, analysis,
// measuring, drawing), target below 200 us; SetNumber of a 25-character text,
// target below 50 us.

#include "calculator/IndicatorDisplay.h"
#include "calculator/SyntaxAnalizer.h"
#include "platform/Events.h"
#include "platform/headless/HeadlessPlatform.h"
#include "skin/DrawingStyle.h"
#include "skin/SpriteStage.h"
#include "toolkit/ExpressionEditor.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace orvela;

// The main window's loop in small: analyse on every change, then draw.
class AnalysingStage : public SpriteStage {
public:
    // The cast is unchecked: it holds because the editor is the only control added to this stage.
    // A control of another type would need a check here first.
    void OnControlChanged(StageControl* control) override {
        analizer.Analyse(*static_cast<ExpressionEditor*>(control));
    }
    SyntaxAnalizer analizer;
};

void TypeIntoLongExpression(benchmark::State& state) {
    // Declared before the stage, so it outlives the editor that the stage comes to own and that is
    // built on it.
    HeadlessPlatform platform;
    SetTextPlatform(&platform);
    AnalysingStage stage;
    stage.SetSize(320, 60);
    stage.analizer.SetNames({"sin", "cos", "sqrt"}, {"x", "y"}, {"pi"});
    for (int i = 0; i < SYNTAX_CLASS_COUNT; ++i) {
        // Each class gets its own multiple as colour: 0 for class 0, 0x204060 for class 2.
        stage.analizer.FontOf(static_cast<SyntaxClass>(i)) =
            FontSpec(0x102030 * i, 0xFFFFFF, 0, 12, "Arial");
    }
    auto owned = std::make_unique<ExpressionEditor>(platform, stage, nullptr);
    // Taken before the move below empties the owning pointer; valid as long as the stage keeps the
    // control.
    ExpressionEditor* editor = owned.get();
    editor->SetFonts(FontSpec(0, 0xFFFFFF, 0, 12, "Arial"), FontSpec(0xFFFFFF, 0, 0, 12, "Arial"));
    editor->SetMargins(4, 2, 4, 2);
    editor->Attach(10, 10, 300, 24, 1000);
    stage.AddControl(std::move(owned));
    editor->SetFocus(true);
    std::string text;
    while (text.size() < 200) {
        text += "sin(x)*2.5+(y-3)/pi ";
    }
    // The phrase has 20 characters, so ten rounds give exactly 200 and the cut removes nothing.
    editor->SetText(text.substr(0, 200), true, true);
    for (auto _ : state) {
        editor->Character('7', 0);
        stage.Redraw(nullptr);
        // Deleting the typed character keeps the text from growing with the iteration count; the
        // time reported covers both edits and both redraws.
        editor->KeyDown(KeyCode::BACKSPACE, 0);
        stage.Redraw(nullptr);
    }
    state.SetLabel("one character typed and one deleted per iteration");
    SetTextPlatform(nullptr);
}
BENCHMARK(TypeIntoLongExpression)->Unit(benchmark::kMicrosecond);

void IndicatorSetNumber(benchmark::State& state) {
    SpriteStage stage;
    stage.SetSize(320, 80);
    ClpImage digits;
    for (int i = 0; i < 23; ++i) {
        Surface glyph;
        glyph.Create(11, 24, 0x202020 + i);
        glyph.SetColorKey(0x202020 + i);
        digits.AddFrame(glyph);
    }
    IndicatorDisplay indicator;
    indicator.Create(stage, digits, 5, 5, 315, 60, 4);
    const char* texts[] = {"1234567890.123456789^+123", "-9876543210.98765432^-321"};
    int i = 0;
    for (auto _ : state) {
        // The lowest bit of the counter alternates the two 25-character texts, so no call repeats
        // the number set just before it.
        indicator.SetNumber(texts[i++ & 1], true);
        stage.Redraw(nullptr);
    }
}
BENCHMARK(IndicatorSetNumber)->Unit(benchmark::kMicrosecond);

} // namespace
