// The tooltips of the installed OrvelaCalc on a private X server with openbox,
// brought up by resting the pointer as a user would: the error of a text that
// does not compile over the window, the skin's text over the menu button, and
// none at all after the main menu's "Hide ToolTips". A shown tooltip is read
// back pixel by pixel against the picture the toolkit draws for the text.

// GoogleTest and the project's headers come before Xlib (see the fixture).
#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "skin/DrawingStyle.h"
#include "skin/Surface.h"
#include "toolkit/ToolTip.h"

#include "tests/calculator/CalculatorDesktopFixture.h"

namespace orvela {
namespace {

using namespace std::chrono_literals;
using namespace orvela::testing;

constexpr const char* COMPILE_ERROR = "unknown function f(x,y): sin";
// The pointer comes to rest after a move of this many pixels to the right.
constexpr int RUN_UP = 4;

class ToolTipDesktopTest : public CalculatorDesktopFixture {
protected:
    void SetUp() override {
        CalculatorDesktopFixture::SetUp();
        // The expected pictures are drawn with the same fonts as the program's.
        SetTextPlatform(&m_text_platform);
    }
    void TearDown() override {
        SetTextPlatform(nullptr);
        CalculatorDesktopFixture::TearDown();
    }

    // Starts the calculator; the screen points on the indicator (on no
    // button) and on the menu button of its window.
    void StartAndFindPlaces() {
        m_window = StartCalculator();
        ASSERT_FALSE(m_window.empty());
        const ScreenRect place = Geometry(IdOf(m_window));
        m_on_indicator = {place.x + place.width / 2, place.y + 12};
        // "Bt_Menu" lies 43 pixels left of the right edge, 17 down, 19 x 13.
        m_on_menu_button = {place.x + place.width - 34, place.y + 23};
    }
    // The calculator's shown popups; with no menu open, its tooltips.
    std::vector<Window> ShownPopups() {
        std::vector<Window> popups;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return popups;
        for (unsigned int index = 0; index < count; ++index) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display, children[index], &attributes) &&
                attributes.override_redirect && attributes.map_state == IsViewable &&
                ProcessOf(children[index]) == m_calculator)
                popups.push_back(children[index]);
        }
        if (children != nullptr)
            XFree(children);
        return popups;
    }
    // Moves the pointer to the point from beside it and lets it rest there
    // until a tooltip shows, within `patience`; the tooltip, or 0.
    Window RestAt(Point point, std::chrono::milliseconds patience = 3s) {
        MovePointer(point.x - RUN_UP, point.y);
        MovePointer(point.x, point.y);
        Window shown = 0;
        WaitUntil(
            [&] {
                const std::vector<Window> popups = ShownPopups();
                shown = popups.size() == 1 ? popups[0] : 0;
                return shown != 0;
            },
            patience);
        return shown;
    }
    // Checks that the tooltip comes to lie just below the pointer at `pointer`
    // and to show exactly `text` (it may still show an earlier text when
    // asked, or be mapped but not yet painted).
    void ExpectShows(Window tooltip, Point pointer, const std::string& text) {
        SCOPED_TRACE(text);
        const Surface expected = ToolTip::Picture(text);
        ASSERT_FALSE(expected.IsEmpty());
        ScreenRect place;
        WindowPicture shown;
        // Shown where the pointer came to rest, or just before, where the text began to apply.
        auto in_place = [&] {
            return std::abs(place.x - (pointer.x - RUN_UP / 2)) <= RUN_UP / 2 &&
                   place.y == pointer.y + ToolTip::POINTER_OFFSET;
        };
        const bool shows = WaitUntil(
            [&] {
                place = Geometry(tooltip);
                shown = Capture(tooltip);
                return in_place() && DifferingPixels(shown, expected) == 0;
            },
            3s);
        EXPECT_TRUE(shows) << "at " << place.x << "," << place.y << " for the pointer at "
                           << pointer.x << "," << pointer.y << ", " << place.width << " x "
                           << place.height << " for " << expected.Width() << " x "
                           << expected.Height() << ", " << DifferingPixels(shown, expected)
                           << " pixels differ";
    }
    static std::size_t DifferingPixels(const WindowPicture& shown, const Surface& expected) {
        if (shown.width != expected.Width() || shown.height != expected.Height())
            return static_cast<std::size_t>(expected.Width()) * expected.Height();
        const ConstPixelView view = expected.View();
        std::size_t differing = 0;
        for (int y = 0; y < shown.height; ++y) {
            const std::uint8_t* bgr = view.Row(y);
            for (int x = 0; x < shown.width; ++x, bgr += 3) {
                const unsigned long colour = (bgr[2] << 16) | (bgr[1] << 8) | bgr[0];
                differing += (shown.pixels[y * shown.width + x] & 0xFFFFFF) != colour;
            }
        }
        return differing;
    }

    HeadlessPlatform m_text_platform;
    std::string m_window;
    Point m_on_indicator;
    Point m_on_menu_button;
};

TEST_F(ToolTipDesktopTest, TheErrorShowsOverTheWindowAndTheSkinsTextOverTheMenuButton) {
    StartAndFindPlaces();
    if (HasFatalFailure())
        return;
    Xdotool({"type", "--delay", "40", "sin(1,2)"});
    const Window error = RestAt(m_on_indicator);
    ASSERT_NE(error, 0u) << "no tooltip over the window";
    ExpectShows(error, m_on_indicator, COMPILE_ERROR);

    // The same popup moves to the button and tells the skin's text.
    const Window menu = RestAt(m_on_menu_button);
    ASSERT_NE(menu, 0u) << "no tooltip over the menu button";
    ExpectShows(menu, m_on_menu_button, "Menu");

    // A key hides it at once.
    Xdotool({"key", "BackSpace"});
    EXPECT_TRUE(WaitUntil([&] { return ShownPopups().empty(); }));
}

TEST_F(ToolTipDesktopTest, HideToolTipsFromTheMenuKeepsThemAway) {
    StartAndFindPlaces();
    if (HasFatalFailure())
        return;
    Xdotool({"type", "--delay", "40", "sin(1,2)"});
    ASSERT_NE(RestAt(m_on_menu_button), 0u) << "tooltips show before they are hidden";

    ASSERT_TRUE(OpenMainMenu(m_window));
    ASSERT_TRUE(ChooseFromMenu({MENU_OPTIONS, OPTIONS_HIDE_TOOLTIPS}));
    EXPECT_TRUE(WaitUntil([&] { return ShownPopups().empty(); }));
    // Well past the rest that shows one.
    EXPECT_EQ(RestAt(m_on_indicator, 1500ms), 0u);
    EXPECT_EQ(RestAt(m_on_menu_button, 1500ms), 0u);
}

} // namespace
} // namespace orvela
