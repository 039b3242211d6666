/*
 * Checks how a skinned button chooses its look from hover, press, release and latch, and when a
 * release counts as a click. The first fixture loads buttons from a small skin onto a stage that
 * records clicks, then sends mouse events and reads the sequence shown. The last test uses a real
 * panel, where the button is placed by its skin node and a press must capture the mouse instead of
 * dragging the window.
 */
#include "toolkit/SkinButton.h"

#include "platform/headless/HeadlessWindow.h"
#include "tests/toolkit/TestWindows.h"
#include "toolkit/SkinElement.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

using namespace orvela::testing;

class ClickStage : public SpriteStage {
public:
    // Keeps the control itself and not a count, so a test could also tell which button was
    // clicked.
    void OnControlClicked(StageControl* control) override { clicked.push_back(control); }
    std::vector<StageControl*> clicked;
};

class SkinButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three sequences of one frame each, one for each look. The second picture has a single
        // sequence and so no separate look for hover or press.
        skin.AddSequencedPicture(
            "three.clp", {SolidFrame{20, 10, 1}, SolidFrame{20, 10, 2}, SolidFrame{20, 10, 3}},
            {{0}, {1}, {2}});
        skin.AddPicture("one.clp", {SolidFrame{20, 10, 1}});
        skin.SetConfig("<W><B ClpFileName=\"three.clp\" x=\"10\" y=\"10\"/>"
                       "<One ClpFileName=\"one.clp\" x=\"10\" y=\"40\"/></W>");
        stage.SetSize(100, 100);
    }
    SkinButton* Add(const char* path) {
        // With true a missing picture ends the program, so the result is used without a null
        // check.
        auto element = SkinElement(path, &stage, true);
        auto button = std::make_unique<SkinButton>();
        button->CopyFrom(*element);
        button->SetPosition(element->X(), element->Y(), element->Z());
        // The stage owns the button from here on; the returned pointer is borrowed.
        return static_cast<SkinButton*>(stage.AddControl(std::move(button)));
    }
    TestSkin skin;
    ClickStage stage;
};

TEST_F(SkinButtonTest, ShowsHoverPressedAndNormalLooks) {
    SkinButton* button = Add("W/B");
    stage.DispatchHover(15, 15);
    EXPECT_EQ(button->CurrentSequence(), SkinButton::LOOK_HOVER);
    // The button is 20 by 10 at 10,10, so 30,20 is its far corner and still counts as on it, while
    // 31,21 does not.
    stage.DispatchHover(30, 20);
    EXPECT_EQ(button->CurrentSequence(), SkinButton::LOOK_HOVER) << "edges are included";
    stage.DispatchHover(31, 21);
    EXPECT_EQ(button->CurrentSequence(), SkinButton::LOOK_NORMAL);
    EXPECT_EQ(stage.DispatchMouseDown(15, 15), button);
    EXPECT_EQ(button->CurrentSequence(), SkinButton::LOOK_PRESSED);
    stage.DispatchHover(16, 16);
    EXPECT_EQ(button->CurrentSequence(), SkinButton::LOOK_PRESSED) << "held down on it";
    stage.DispatchMouseUp(16, 16);
    ASSERT_EQ(stage.clicked.size(), 1u);
    // The pointer is still over the button after the release, so the look goes back to hover and
    // not to normal.
    EXPECT_EQ(button->CurrentSequence(), SkinButton::LOOK_HOVER);
}

TEST_F(SkinButtonTest, ReleaseOutsideIsNoClickAndShowsTheNormalLookOnceAway) {
    SkinButton* button = Add("W/B");
    stage.DispatchMouseDown(15, 15);
    // Leaving with the mouse held keeps the pressed look; the release decides whether it was a
    // click.
    stage.DispatchHover(60, 60);
    EXPECT_EQ(button->CurrentSequence(), SkinButton::LOOK_PRESSED);
    stage.DispatchMouseUp(60, 60);
    EXPECT_TRUE(stage.clicked.empty());
    EXPECT_EQ(button->CurrentSequence(), SkinButton::LOOK_NORMAL);
}

TEST_F(SkinButtonTest, AOneSequencePictureKeepsItsLookWhilePressed) {
    SkinButton* button = Add("W/One");
    EXPECT_EQ(stage.DispatchMouseDown(15, 45), button);
    // Without a sequence for the pressed look the button stays on sequence 0, but the click still
    // arrives.
    EXPECT_EQ(button->CurrentSequence(), 0);
    EXPECT_EQ(button->CurrentFrame(), 0);
    stage.DispatchMouseUp(15, 45);
    EXPECT_EQ(stage.clicked.size(), 1u);
}

TEST_F(SkinButtonTest, LatchedButtonStaysPressed) {
    SkinButton* button = Add("W/B");
    button->SetLatched(true);
    EXPECT_EQ(button->CurrentSequence(), SkinButton::LOOK_PRESSED);
    // Entering and leaving would end in the normal look on an unlatched button.
    stage.DispatchHover(15, 15);
    stage.DispatchHover(90, 90);
    EXPECT_EQ(button->CurrentSequence(), SkinButton::LOOK_PRESSED);
    button->SetLatched(false);
    EXPECT_EQ(button->CurrentSequence(), SkinButton::LOOK_NORMAL);
}

class AddButtonTest : public WindowTestBase {};

TEST_F(AddButtonTest, PlacesTheButtonByItsNodeAndCapturesTheMouseWhilePressed) {
    auto panel = MakeKeyboardWindow();
    panel->ShowPanel();
    SkinButton* close = panel->CloseButton();
    ASSERT_TRUE(close);
    // The x position is counted from the right edge of the panel, which is 320 wide.
    EXPECT_EQ(close->X(), 320 - 12);
    EXPECT_EQ(close->Y(), 2);
    EXPECT_EQ(close->ToolTip(), "Close");
    EXPECT_EQ(panel->Controls().size(), 1u);
    const Rect rect = panel->WindowRect();
    // Screen coordinates: 310,4 within the panel lies on the button, whose corner is at 308,2.
    skin.platform.MouseDownAt({rect.left + 310, rect.top + 4}, MouseButton::Left);
    EXPECT_TRUE(panel->Native()->HasMouseCapture());
    EXPECT_FALSE(panel->IsDragging()) << "a press on a button does not drag";
    // Released away from the button, so it is no click and the panel stays open, but the capture
    // must end all the same.
    skin.platform.MouseUpAt({rect.left + 200, rect.top + 60}, MouseButton::Left);
    EXPECT_FALSE(panel->Native()->HasMouseCapture());
    EXPECT_FALSE(panel->IsClosed());
}

} // namespace
} // namespace orvela
