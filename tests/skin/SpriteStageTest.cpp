/*
 * Drives a SpriteStage through ticks, redraws and input, and checks the result in a headless
 * window's pixels and its log of presented rectangles. Pictures are built by a helper, handed to
 * the stage, which owns them, and then changed through the raw pointers it gives back. Redraw
 * compares the pictures with what was last painted and presents only when something differs, so a
 * test that looks at changes first needs one settled redraw. Hook calls are recorded by a stage
 * subclass, and key, character and focus calls by a control subclass.
 */
#include "skin/SpriteStage.h"

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace orvela {
namespace {

constexpr int RED = 0xFF0000;
constexpr int BLUE = 0x0000FF;
constexpr int GREEN = 0x00FF00;

Surface Solid(int width, int height, int colour) {
    Surface surface;
    surface.Create(width, height, colour);
    return surface;
}

// Builds a picture that is not yet on a stage. Each frame is one colour step above the last, so
// BLUE with two frames gives 0x0000FF and 0x000100, and a frame change is a real change of pixels.
template <typename Picture = ClpImage>
std::unique_ptr<Picture> PictureOf(int width, int height, int colour, double x, double y, double z,
                                   int frames = 1) {
    auto picture = std::make_unique<Picture>();
    for (int frame = 0; frame < frames; ++frame)
        picture->AddFrame(Solid(width, height, colour + frame));
    picture->SetPosition(x, y, z);
    return picture;
}

// Records what the stage reports. The pointers in clicked are not owned and are valid only while
// the control exists.
class TestStage : public SpriteStage {
public:
    void OnControlClicked(StageControl* control) override { clicked.push_back(control); }
    void OnHoverText(const std::string& text) override { hover_texts.push_back(text); }
    void OnSpriteEnded(ClpImage*) override { ++ended; }
    void OnWaypoint(ClpImage*, const Waypoint&) override { ++waypoints; }
    void OnPathEnd(ClpImage*, const Waypoint&) override { ++path_ends; }
    std::vector<StageControl*> clicked;
    std::vector<std::string> hover_texts;
    int ended = 0;
    int waypoints = 0;
    int path_ends = 0;
};

class KeyControl : public StageControl {
public:
    // The return value is what DispatchKey passes on, so handles_keys lets a test play a control
    // that refuses a key. The key is recorded either way.
    bool OnKey(int key_code, int) override {
        keys.push_back(key_code);
        return handles_keys;
    }
    void OnChar(int character, int) override { characters.push_back(character); }
    void SetFocusState(bool on) override {
        // Counted before the base class call, so that a repeated call with the same state shows
        // too, while IsFocused still works through the base class.
        ++focus_calls;
        StageControl::SetFocusState(on);
    }
    bool handles_keys = true;
    std::vector<int> keys;
    std::vector<int> characters;
    int focus_calls = 0;
};

class SpriteStageTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 16;
    static constexpr int HEIGHT = 12;

    SpriteStageTest() {
        WindowOptions options;
        options.title = "Stage";
        options.bounds = Rect{0, 0, WIDTH, HEIGHT};
        m_native = m_platform.CreateNativeWindow(options);
        // The cast is unchecked; it holds because the headless platform made this window. The
        // pointer does not own it: m_native does.
        window = static_cast<HeadlessWindow*>(m_native.get());
        stage.SetSize(WIDTH, HEIGHT);
    }

    // A red background at z = 1000 and a 2 x 2 blue sprite at (3, 3).
    ClpImage* AddScene() {
        stage.AddSprite(PictureOf(WIDTH, HEIGHT, RED, 0, 0, 1000));
        // Two frames are needed so that SetFrame(1, -1) has a frame to switch to.
        ClpImage* sprite = stage.AddSprite(PictureOf(2, 2, BLUE, 3, 3, 0, 2));
        stage.SortByDepth();
        // Settles the new pictures, so that a later redraw sees only what the test changes. The
        // log is cleared afterwards to start the present count at zero.
        stage.Redraw(window);
        window->ClearPresentLog();
        return sprite;
    }

    // The platform is declared before the window it creates, so it is destroyed after it.
    HeadlessPlatform m_platform;
    std::unique_ptr<NativeWindow> m_native;
    HeadlessWindow* window = nullptr;
    TestStage stage;
};

TEST_F(SpriteStageTest, RedrawComposesInDepthOrderAndPresents) {
    // The sprite is added before the background on purpose: without the sort the background would
    // be drawn last and cover it. The larger z lies further back and comes first in the list.
    stage.AddSprite(PictureOf(2, 2, BLUE, 3, 3, 0));
    stage.AddSprite(PictureOf(WIDTH, HEIGHT, RED, 0, 0, 1000));
    stage.SortByDepth();
    EXPECT_EQ(stage.Pictures().front()->Z(), 1000);
    EXPECT_TRUE(stage.Redraw(window));
    EXPECT_EQ(window->Pixel(0, 0), static_cast<std::uint32_t>(RED));
    EXPECT_EQ(window->Pixel(3, 3), static_cast<std::uint32_t>(BLUE));
    // The sprite covers columns and rows 3 and 4, so (5, 5) is the first pixel past its corner.
    EXPECT_EQ(window->Pixel(5, 5), static_cast<std::uint32_t>(RED));
    EXPECT_EQ(window->PresentedRects(), (std::vector<Rect>{{0, 0, WIDTH, HEIGHT}}));
}

TEST_F(SpriteStageTest, StaticStageCostsNothing) {
    AddScene();
    stage.Tick(30);
    EXPECT_FALSE(stage.Redraw(window));
    EXPECT_EQ(window->PresentCount(), 0);
}

// A change made to a settled scene, with the dirty rectangles it must cause. Rectangles exclude
// their right and bottom edges: the 2 x 2 sprite at (3, 3) is {3, 3, 5, 5}. The order of the list
// matters in the comparison.
struct ChangeCase {
    const char* name;
    std::function<void(SpriteStage&, ClpImage&)> change;
    std::vector<Rect> expected_dirty;
};

TEST_F(SpriteStageTest, ChangeDetectionDirtiesOldAndNewAreas) {
    // Old and new areas are merged when they meet and kept apart when they don't. Positions count
    // as whole pixels unless the picture is smooth, so 3.7 is still column 3. A smooth picture can
    // spill into the next column and row, which is why its area ends at 6 and not 5.
    const ChangeCase cases[] = {
        {"nothing", [](SpriteStage&, ClpImage&) {}, {}},
        {"a move of one pixel per tick dirties the union",
         [](SpriteStage& s, ClpImage& p) {
             // Velocity is added once per tick here, whatever the 30 ms: x goes from 3 to 4, and
             // columns 3 to 4 joined with 4 to 5 give the range 3 to 6.
             p.SetVelocity(1, 0);
             s.Tick(30);
         },
         {{3, 3, 6, 5}}},
        {"a big move dirties both areas",
         [](SpriteStage&, ClpImage& p) { p.SetPosition(10, 8, 0); },
         {{3, 3, 5, 5}, {10, 8, 12, 10}}},
        {"a fraction of a pixel is no move",
         [](SpriteStage&, ClpImage& p) { p.SetPosition(3.7, 3.2, 0); },
         {}},
        {"a frame change dirties the area",
         [](SpriteStage&, ClpImage& p) { p.SetFrame(1, -1); },
         {{3, 3, 5, 5}}},
        {"hiding dirties the old area",
         [](SpriteStage&, ClpImage& p) { p.SetVisible(false); },
         {{3, 3, 5, 5}}},
        {"a smooth picture is always dirty, one pixel wider",
         [](SpriteStage&, ClpImage& p) { p.SetSmooth(true); },
         {{3, 3, 6, 6}}},
        {"an invalidated area joins what meets it",
         [](SpriteStage& s, ClpImage& p) {
             // {4, 4, 8, 8} overlaps the sprite's {3, 3, 5, 5}, so one rectangle {3, 3, 8, 8}
             // comes out.
             s.Invalidate({4, 4, 8, 8});
             p.SetFrame(1, -1);
         },
         {{3, 3, 8, 8}}},
    };
    for (const ChangeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Deletes the previous case's pictures. The redraw in AddScene then uses up the areas they
        // leave dirty, so no case sees another's rectangles.
        stage.RemoveAll(true);
        ClpImage* sprite = AddScene();
        test.change(stage, *sprite);
        stage.DetectChanges();
        EXPECT_EQ(stage.DirtyRects().Rects(), test.expected_dirty);
    }
}

TEST_F(SpriteStageTest, HiddenPictureIsDirtiedOnceThenNeitherDrawnNorHit) {
    AddScene();
    StageControl* control = stage.AddControl(PictureOf<KeyControl>(2, 2, GREEN, 8, 2, 0));
    stage.Redraw(window);
    EXPECT_EQ(window->Pixel(8, 2), static_cast<std::uint32_t>(GREEN));
    control->SetVisible(false);
    // The first redraw has work because the vacated area needs the background again. The second
    // finds nothing changed, so hiding costs one repaint and no more.
    EXPECT_TRUE(stage.Redraw(window));
    EXPECT_EQ(window->Pixel(8, 2), static_cast<std::uint32_t>(RED));
    EXPECT_FALSE(stage.Redraw(window));
    EXPECT_EQ(stage.DispatchMouseDown(8, 2), nullptr);
    EXPECT_EQ(stage.DispatchHover(8, 2), nullptr);
}

TEST_F(SpriteStageTest, EndedPictureIsRemovedAndItsAreaRepainted) {
    ClpImage* sprite = AddScene();
    sprite->SetLifetime(250);
    for (int tick = 0; tick < 4; ++tick)
        stage.Tick(50);
    EXPECT_EQ(stage.Pictures().size(), 2u) << "200 ms of 250";
    // The fifth tick brings the age to 250 ms, which equals the lifetime and is enough to end the
    // picture. The stage deletes it, so the sprite pointer must not be used from here on.
    stage.Tick(50);
    EXPECT_EQ(stage.Pictures().size(), 1u);
    EXPECT_EQ(stage.ended, 1);
    EXPECT_TRUE(stage.Redraw(window));
    EXPECT_EQ(window->Pixel(3, 3), static_cast<std::uint32_t>(RED));
}

class EndCounter : public ClpImage {
public:
    // The count lives outside the picture because the picture is gone once the tick returns. ends
    // must be set before the picture can end.
    void OnEnd() override { ++*ends; }
    int* ends = nullptr;
};

// Hooks that take pictures off the stage while it ticks must not trip it up.
class GreedyStage : public SpriteStage {
public:
    void OnSpriteEnded(ClpImage*) override {
        // Deletes every picture, including the one the hook was called for. Tick can therefore
        // rely on neither its position in the list nor that pointer after the hook returns.
        while (!Pictures().empty())
            RemoveSprite(Pictures().back().get(), true);
    }
    void OnPathEnd(ClpImage* picture, const Waypoint&) override { RemoveSprite(picture, true); }
};

TEST_F(SpriteStageTest, EndedPictureHearsOnEndFromTheStage) {
    int ends = 0;
    auto picture = PictureOf<EndCounter>(2, 2, BLUE, 0, 0, 0);
    picture->ends = &ends;
    picture->SetLifetime(10);
    stage.AddSprite(std::move(picture));
    stage.Tick(30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stage.ended, 1);
}

TEST_F(SpriteStageTest, HooksMayRemovePicturesDuringTick) {
    GreedyStage greedy;
    // The waypoint is one pixel away, so the first tick reaches it and OnPathEnd deletes the
    // picture while the second one still waits its turn.
    greedy.AddSprite(PictureOf(1, 1, 0, 0, 0, 0))->AddWaypoint(0, 1, 5);
    greedy.AddSprite(PictureOf(1, 1, 0, 0, 0, 0));
    greedy.Tick(30);
    ASSERT_EQ(greedy.Pictures().size(), 1u) << "the path end removed the first";
    // A lifetime of 5 ms ends within the 30 ms tick. The ended picture sits between two others, so
    // the hook removes pictures on both sides of it.
    greedy.AddSprite(PictureOf(1, 1, 0, 0, 0, 0))->SetLifetime(5);
    greedy.AddSprite(PictureOf(1, 1, 0, 0, 0, 0));
    greedy.Tick(30);
    EXPECT_TRUE(greedy.Pictures().empty());
}

TEST_F(SpriteStageTest, RemovalHandsBackOrDeletesAndDropsControls) {
    AddScene();
    StageControl* control = stage.AddControl(PictureOf<KeyControl>(2, 2, GREEN, 8, 2, 0));
    // With false the caller becomes the owner. The control stays alive in taken, so the second
    // removal below asks about a valid picture that is simply not on the stage.
    std::unique_ptr<ClpImage> taken = stage.RemoveSprite(control, false);
    EXPECT_EQ(taken.get(), control);
    EXPECT_TRUE(stage.Controls().empty());
    EXPECT_EQ(stage.RemoveSprite(control, false), nullptr) << "no longer on the stage";
    EXPECT_EQ(stage.AddSprite(std::make_unique<ClpImage>()), nullptr) << "no frames";
    stage.AddControl(PictureOf<KeyControl>(2, 2, GREEN, 8, 2, 0));
    auto all = stage.RemoveAll(false);
    // The background, the blue sprite and the second control; the first control is already in
    // taken. Controls count as pictures too, and both lists must be emptied together.
    EXPECT_EQ(all.size(), 3u);
    EXPECT_TRUE(stage.Pictures().empty());
    EXPECT_TRUE(stage.Controls().empty());
}

TEST_F(SpriteStageTest, PurgeEndedKeepsTheOthersInOrder) {
    for (int index = 0; index < 4; ++index)
        stage.AddSprite(PictureOf(1, 1, index, index, 0, 0))->SetLifetime(index % 2 ? 0 : -1);
    stage.PurgeEnded(true);
    ASSERT_EQ(stage.Pictures().size(), 2u);
    EXPECT_EQ(stage.Pictures()[0]->X(), 0);
    EXPECT_EQ(stage.Pictures()[1]->X(), 2);
}

struct PathCase {
    const char* name;
    double start_x;
    double start_y;
    std::vector<Waypoint> path;
    std::vector<std::pair<double, double>> expected; // position after each tick
    int waypoints;
    int path_ends;
};

TEST_F(SpriteStageTest, WaypointStepsFollowThePath) {
    // A step has the waypoint's speed as its length: (6, 8) is 10 away, so speed 5 gives 5 * 6 /
    // 10 = 3 across and 5 * 8 / 10 = 4 down. When less than a full step is left, the picture lands
    // on the waypoint: from y = 8 at speed 4 it stops at 10, not 12. The last waypoint counts as a
    // path end and not as a waypoint, so two points report one of each.
    const PathCase cases[] = {
        {"straight down snaps onto the waypoint",
         0,
         0,
         {{0, 10, 0, 4}},
         {{0, 4}, {0, 8}, {0, 10}, {0, 10}},
         0,
         1},
        {"straight left", 10, 0, {{0, 0, 0, 3}}, {{7, 0}, {4, 0}, {1, 0}, {0, 0}}, 0, 1},
        {"diagonal at speed 5 steps 3 and 4", 0, 0, {{6, 8, 0, 5}}, {{3, 4}, {6, 8}}, 0, 1},
        {"two waypoints", 0, 0, {{0, 2, 0, 2}, {2, 2, 0, 2}}, {{0, 2}, {2, 2}}, 1, 1},
    };
    for (const PathCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh stage for each case starts the hook counts at zero.
        TestStage path_stage;
        ClpImage* picture = path_stage.AddSprite(PictureOf(1, 1, 0, test.start_x, test.start_y, 0));
        // A path must override the velocity already set: if (9, 9) were still used, the first
        // expected position would be missed.
        picture->SetVelocity(9, 9);
        for (const Waypoint& waypoint : test.path)
            picture->Path().push_back(waypoint);
        for (const auto& [x, y] : test.expected) {
            path_stage.Tick(30);
            EXPECT_NEAR(picture->X(), x, 1e-4);
            EXPECT_NEAR(picture->Y(), y, 1e-4);
        }
        EXPECT_EQ(path_stage.waypoints, test.waypoints);
        EXPECT_EQ(path_stage.path_ends, test.path_ends);
        EXPECT_EQ(picture->VelocityX(), 0.0) << "the path end stops the picture";
        // Steps on the way may carry rounding errors, hence the tolerance above. Arrival assigns
        // the waypoint's own coordinates, so here an exact comparison holds.
        EXPECT_EQ(picture->X(), test.path.back().x) << "arrival is exact";
    }
}

TEST_F(SpriteStageTest, ClickNeedsPressAndReleaseOnTheControl) {
    AddScene();
    StageControl* control = stage.AddControl(PictureOf<KeyControl>(4, 4, GREEN, 8, 2, 0));
    struct ClickCase {
        const char* name;
        Point down;
        Point up;
        bool clicked;
    };
    // The control covers columns 8 to 11 and rows 2 to 5, so x = 8 hits and x = 12 misses.
    const ClickCase cases[] = {
        {"inside", {9, 3}, {10, 4}, true},
        {"released outside", {9, 3}, {1, 1}, false},
        {"pressed outside", {1, 1}, {9, 3}, false},
        {"right edge is outside", {12, 3}, {12, 3}, false},
        {"left edge is inside", {8, 2}, {8, 2}, true},
    };
    for (const ClickCase& test : cases) {
        SCOPED_TRACE(test.name);
        stage.clicked.clear();
        stage.DispatchMouseDown(test.down.x, test.down.y);
        // The stage counts as pressed even when the press hit no control.
        EXPECT_TRUE(stage.IsPressed());
        stage.DispatchMouseUp(test.up.x, test.up.y);
        EXPECT_FALSE(stage.IsPressed());
        EXPECT_EQ(stage.clicked.size(), test.clicked ? 1u : 0u);
        // A release elsewhere must still let the control go, or it would stay drawn as pressed
        // without a click.
        EXPECT_FALSE(control->IsPressed());
    }
    // The offset is subtracted from incoming points: 109 - 100 = 9 hits the control, while 9 - 100
    // = -91 is off the stage.
    stage.SetInputOffset(100, 0);
    EXPECT_EQ(stage.DispatchMouseDown(9, 3), nullptr) << "offset moves the point away";
    EXPECT_EQ(stage.DispatchMouseDown(109, 3), control);
}

TEST_F(SpriteStageTest, FocusFollowsPressesAndTabTakesItAway) {
    auto* first =
        static_cast<KeyControl*>(stage.AddControl(PictureOf<KeyControl>(2, 2, 1, 0, 0, 0)));
    auto* second =
        static_cast<KeyControl*>(stage.AddControl(PictureOf<KeyControl>(2, 2, 1, 4, 0, 0)));
    EXPECT_EQ(stage.DispatchMouseDown(0, 0), first);
    EXPECT_TRUE(first->IsFocused());
    stage.DispatchMouseDown(4, 0);
    EXPECT_FALSE(first->IsFocused());
    EXPECT_TRUE(second->IsFocused());

    EXPECT_TRUE(stage.DispatchKey('A', 0));
    EXPECT_EQ(second->keys, std::vector<int>{'A'});
    EXPECT_TRUE(first->keys.empty());
    stage.DispatchChar('a', 1);
    EXPECT_EQ(second->characters, std::vector<int>{'a'});
    // The key is still delivered to the control; its refusal becomes the result of DispatchKey.
    second->handles_keys = false;
    EXPECT_FALSE(stage.DispatchKey('B', 0));

    const int calls = second->focus_calls;
    // Applying the rule calls SetFocusState again even though the focus has not moved, so a
    // control must cope with repeated calls.
    stage.ApplyFocusRule();
    EXPECT_EQ(second->focus_calls, calls + 1) << "the focused control hears it again";

    // 9 is the Tab key. It clears the focus without passing it to the next control, and it is
    // reported as not handled.
    EXPECT_FALSE(stage.DispatchKey(9, 0));
    EXPECT_FALSE(first->IsFocused());
    EXPECT_FALSE(second->IsFocused());
    EXPECT_FALSE(stage.DispatchKey('C', 0)) << "no control has the focus";
    // The rule restores nothing after Tab: the second control was the last to have the focus, but
    // stays without it.
    stage.ApplyFocusRule();
    EXPECT_FALSE(second->IsFocused());
}

TEST_F(SpriteStageTest, HoverReportsTheToolTipOncePerVisit) {
    auto control = PictureOf<KeyControl>(4, 4, GREEN, 8, 2, 0);
    // Set before the move, since the local pointer is empty once the stage owns the control.
    control->SetToolTip("Close");
    StageControl* added = stage.AddControl(std::move(control));
    EXPECT_EQ(stage.DispatchHover(9, 3), added);
    EXPECT_EQ(stage.DispatchHover(10, 3), added);
    EXPECT_EQ(stage.hover_texts, std::vector<std::string>{"Close"});
    // Leaving the control ends the visit without reporting a text, so coming back reports the tool
    // tip a second time.
    EXPECT_EQ(stage.DispatchHover(0, 0), nullptr);
    stage.DispatchHover(9, 3);
    EXPECT_EQ(stage.hover_texts.size(), 2u);
}

TEST_F(SpriteStageTest, FullPaintDrawsOverTheBufferAndPresentsTheArea) {
    ClpImage* sprite = AddScene();
    sprite->SetPosition(6, 6, 0);
    // The area holds both the old place at (3, 3) and the new one, which covers columns and rows 6
    // and 7. The move has not been through DetectChanges, so the full paint must itself bring the
    // stage's records up to date.
    stage.FullPaint(window, Rect{0, 0, 8, 8});
    EXPECT_EQ(window->PresentedRects(), (std::vector<Rect>{{0, 0, 8, 8}}));
    EXPECT_EQ(window->Pixel(6, 6), static_cast<std::uint32_t>(BLUE));
    EXPECT_EQ(stage.BackBuffer().PixelAt(3, 3), RED) << "the background covers the old place";
    stage.DetectChanges();
    EXPECT_TRUE(stage.DirtyRects().IsEmpty()) << "records follow the painted state";
}

TEST_F(SpriteStageTest, SmoothPictureIsComposedAtItsFraction) {
    AddScene();
    auto picture = PictureOf(1, 1, 0xFFFFFF, 10.5, 5, 0);
    // Smooth drawing needs a transparency plane; without one the picture would not appear at all.
    picture->Frame(0)->AddTransparencyPlane();
    picture->SetSmooth(true);
    stage.AddSprite(std::move(picture));
    stage.Redraw(window);
    // Half of the white pixel falls on column 10 and half on column 11. Over red that lifts green
    // and blue from 0 to 0x80, while the red channel is full in both colours.
    EXPECT_EQ(window->Pixel(10, 5), 0xFF8080u);
    EXPECT_EQ(window->Pixel(11, 5), 0xFF8080u);
    EXPECT_TRUE(stage.Redraw(window)) << "smooth pictures are composed every time";
}

TEST_F(SpriteStageTest, HugeOrInvalidPositionsAreHarmless) {
    ClpImage* sprite = AddScene();
    for (double position : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
        sprite->SetPosition(position, position, 0);
        stage.Redraw(window);
        // Switching after each redraw tries 1e300 as a plain picture, -1e300 as a smooth one and
        // the NaN as a plain one again.
        sprite->SetSmooth(!sprite->IsSmooth());
    }
    // The sprite's old place has been repainted, and no bad position was mistaken for one on the
    // stage.
    EXPECT_EQ(window->Pixel(3, 3), static_cast<std::uint32_t>(RED));
}

TEST_F(SpriteStageTest, SetSizeStartsAWhiteBufferAndRepaintsAll) {
    AddScene();
    stage.SetSize(20, 20);
    // The background picture covers only 16 x 12, so (19, 19) shows the buffer itself: white after
    // SetSize, then the stage's own colour once Redraw has cleared it.
    EXPECT_EQ(stage.BackBuffer().PixelAt(19, 19), 0xFFFFFF);
    EXPECT_TRUE(stage.Redraw(window));
    EXPECT_EQ(stage.BackBuffer().PixelAt(0, 0), RED);
    EXPECT_EQ(stage.BackBuffer().PixelAt(19, 19), 0x000000) << "background colour of the stage";
}

} // namespace
} // namespace orvela
