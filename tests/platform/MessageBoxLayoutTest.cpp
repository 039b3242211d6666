#include "platform/MessageBoxLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvela {
namespace {

// Every character 7 pixels wide, lines 16 high (the caption's characters 8 wide).
const TextMeasure TEXT{[](std::string_view text) { return static_cast<int>(text.size()) * 7; }, 16};
const TextMeasure CAPTION{[](std::string_view text) { return static_cast<int>(text.size()) * 8; },
                          16};
constexpr Size SCREEN{1024, 768};

std::vector<std::string> Texts(const MessageBoxLayout& layout) {
    std::vector<std::string> texts;
    for (const MessageBoxLine& line : layout.Lines())
        texts.push_back(line.text);
    return texts;
}

// Shared edges count as inside. Right and bottom are exclusive, so a part ending exactly at the
// window's edge still lies within it.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Spaces inside a line are kept, while those at a break or at the start are dropped. Empty text
// still gives one empty line, and a carriage return before a line feed leaves no trace.
TEST(MessageBoxLayoutTest, WrapsAtSpacesAndLineBreaksAndInsideOverlongWords) {
    struct Row {
        const char* text;
        std::vector<std::string> lines;
    };
    // Ten characters to a line.
    const Row rows[] = {
        {"", {""}},
        {"short", {"short"}},
        {"one two three four", {"one two", "three four"}},
        {"abcdefghij klm", {"abcdefghij", "klm"}},
        {"first\nsecond", {"first", "second"}},
        {"dos\r\nline", {"dos", "line"}},
        {"a\n\nb", {"a", "", "b"}},
        {"skins/default/long-name.clp", {"skins/defa", "ult/long-n", "ame.clp"}},
        {"see skins/default/x.clp now", {"see", "skins/defa", "ult/x.clp", "now"}},
        {"two  apart", {"two  apart"}},
        {"  leading", {"leading"}},
        {"abcdefgh   xyz", {"abcdefgh", "xyz"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // 70 pixels at 7 each make ten characters. In "see skins/default/x.clp now" the
        // 19-character word does not fit behind "see", so it begins a new line and is cut after
        // ten characters. The remaining nine leave no room for " now", which gets the last line.
        EXPECT_EQ(MessageBoxLayout::Wrap(row.text, 70, TEXT.width), row.lines);
    }
}

// The parts lie inside the window, the caption band on top, the buttons in
// their band at the bottom, the text and the icon between, nothing overlapping.
void ExpectPartsInsideAndApart(const MessageBoxLayout& layout, MessageBoxButtons buttons) {
    const Size size = layout.WindowSize();
    const Rect window{0, 0, size.width, size.height};
    EXPECT_GE(size.width, MessageBoxLayout::MINIMUM_WIDTH);
    EXPECT_LE(size.width, MessageBoxLayout::MAXIMUM_WIDTH);
    const Rect& band = layout.ButtonBand();
    EXPECT_EQ(band.bottom, size.height);
    EXPECT_EQ(band.Width(), size.width);
    const int content_top = layout.CaptionBand().bottom;
    if (layout.Icon() != MessageBoxIcon::None) {
        EXPECT_TRUE(Inside(layout.IconBounds(), window));
        EXPECT_GE(layout.IconBounds().top, content_top);
        EXPECT_LE(layout.IconBounds().bottom, band.top);
    }
    for (const MessageBoxLine& line : layout.Lines()) {
        // Measured with the same TEXT that was given to Make. Another measure would give a cell of
        // a different size than the one laid out.
        const Rect cell =
            Rect::FromSize(line.origin.x, line.origin.y, TEXT.width(line.text), TEXT.line_height);
        EXPECT_TRUE(Inside(cell, window)) << line.text;
        EXPECT_GE(cell.top, content_top);
        EXPECT_LE(cell.bottom, band.top);
        EXPECT_GE(cell.left, layout.IconBounds().right);
    }
    const auto& placed = layout.Buttons();
    // Stops this helper before front() and back() are used on an empty list.
    ASSERT_FALSE(placed.empty());
    // The first button is the default one, and the painter's tests rely on this too.
    EXPECT_EQ(placed.front().answer, MessageBoxLayout::DefaultAnswer(buttons));
    for (std::size_t index = 0; index < placed.size(); ++index) {
        EXPECT_TRUE(Inside(placed[index].bounds, band));
        EXPECT_EQ(placed[index].bounds.Width(), placed[0].bounds.Width());
        if (index > 0) {
            // Strictly greater, so at least one pixel column separates neighbouring buttons.
            EXPECT_GT(placed[index].bounds.left, placed[index - 1].bounds.right);
        }
    }
    // The row of buttons sits in the middle.
    EXPECT_NEAR(placed.front().bounds.left, size.width - placed.back().bounds.right, 1);
}

TEST(MessageBoxLayoutTest, EveryKindOfBoxKeepsItsPartsInsideAndApart) {
    // The 120 letters have no space among them and take 840 pixels, so the box also has to cope
    // with a very long word.
    const std::string long_text =
        "Error loading file skins/default/" + std::string(120, 'x') + ".clp. Please reinstall.";
    // Three button sets, two icons, two caption modes and two texts make 24 layouts. The trace
    // names the combination, since the checks sit in a shared helper.
    for (MessageBoxButtons buttons :
         {MessageBoxButtons::Ok, MessageBoxButtons::OkCancel, MessageBoxButtons::YesNo}) {
        for (MessageBoxIcon icon : {MessageBoxIcon::None, MessageBoxIcon::Error}) {
            for (bool draw_caption : {false, true}) {
                for (const std::string& text : {std::string("Hi"), long_text}) {
                    SCOPED_TRACE(testing::Message()
                                 << "buttons " << static_cast<int>(buttons) << ", icon "
                                 << static_cast<int>(icon) << ", caption drawn " << draw_caption
                                 << ", text " << text);
                    const MessageBoxLayout layout = MessageBoxLayout::Make(
                        text, "Error", buttons, icon, TEXT, CAPTION, draw_caption, SCREEN);
                    // The band is empty exactly when the caption is not drawn, so the text may
                    // then begin higher up.
                    EXPECT_EQ(layout.CaptionBand().IsEmpty(), !draw_caption);
                    ExpectPartsInsideAndApart(layout, buttons);
                }
            }
        }
    }
}

TEST(MessageBoxLayoutTest, ButtonsCarryTheirLabelsAndAnswers) {
    struct Row {
        MessageBoxButtons buttons;
        std::vector<std::pair<MessageBoxResult, std::string>> expected;
    };
    const Row rows[] = {
        {MessageBoxButtons::Ok, {{MessageBoxResult::Ok, "OK"}}},
        {MessageBoxButtons::OkCancel,
         {{MessageBoxResult::Ok, "OK"}, {MessageBoxResult::Cancel, "Cancel"}}},
        {MessageBoxButtons::YesNo, {{MessageBoxResult::Yes, "Yes"}, {MessageBoxResult::No, "No"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.buttons));
        const MessageBoxLayout layout = MessageBoxLayout::Make(
            "Text", "Caption", row.buttons, MessageBoxIcon::None, TEXT, CAPTION, false, SCREEN);
        // Compared as an ordered list, so the sequence of the buttons counts as well as their
        // labels and answers.
        std::vector<std::pair<MessageBoxResult, std::string>> actual;
        for (const MessageBoxButton& button : layout.Buttons())
            actual.emplace_back(button.answer, button.label);
        EXPECT_EQ(actual, row.expected);
        // A click finds each button by a point inside it, and nothing beside.
        for (std::size_t index = 0; index < layout.Buttons().size(); ++index) {
            const Rect& bounds = layout.Buttons()[index].bounds;
            EXPECT_EQ(layout.ButtonAt({bounds.left, bounds.top}), static_cast<int>(index));
            EXPECT_EQ(layout.ButtonAt({bounds.right - 1, bounds.bottom - 1}),
                      static_cast<int>(index));
            // The right and bottom edges no longer belong to the button. For all but the last
            // button this point lies in the gap before the next one, so the result is -1 and not
            // the neighbour's index.
            EXPECT_EQ(layout.ButtonAt({bounds.right, bounds.top}), -1);
            EXPECT_EQ(layout.ButtonAt({bounds.left, bounds.bottom}), -1);
        }
    }
}

TEST(MessageBoxLayoutTest, ShortTextGivesTheNarrowestBoxAndLongTextTheWidest) {
    const MessageBoxLayout short_box = MessageBoxLayout::Make(
        "OK?", "Error", MessageBoxButtons::Ok, MessageBoxIcon::None, TEXT, CAPTION, false, SCREEN);
    EXPECT_EQ(short_box.WindowSize().width, MessageBoxLayout::MINIMUM_WIDTH);
    EXPECT_EQ(Texts(short_box), std::vector<std::string>{"OK?"});

    // One word of 200 letters is 1400 pixels wide and has to be broken inside.
    const std::string words(200, 'w');
    const MessageBoxLayout long_box = MessageBoxLayout::Make(
        words, "Error", MessageBoxButtons::Ok, MessageBoxIcon::Error, TEXT, CAPTION, false, SCREEN);
    EXPECT_GT(long_box.Lines().size(), 1u);
    EXPECT_LE(long_box.WindowSize().width, MessageBoxLayout::MAXIMUM_WIDTH);
    // Lines are cut at whole characters of 7 pixels, so a full line leaves fewer than 7 pixels
    // unused. The box may stay below the maximum by that much and no more.
    EXPECT_GT(long_box.WindowSize().width, MessageBoxLayout::MAXIMUM_WIDTH - 7);
}

TEST(MessageBoxLayoutTest, ABoxOfManyLinesStaysOnASmallScreen) {
    std::string text;
    // A hundred lines of 16 pixels need 1600, far more than the 300 of the small screen.
    for (int line = 0; line < 100; ++line)
        text += "line " + std::to_string(line) + "\n";
    const Size small_screen{640, 300};
    const MessageBoxLayout layout =
        MessageBoxLayout::Make(text, "Caption", MessageBoxButtons::YesNo, MessageBoxIcon::Question,
                               TEXT, CAPTION, true, small_screen);
    EXPECT_LE(layout.WindowSize().height,
              small_screen.height - 2 * MessageBoxLayout::SCREEN_MARGIN);
    ASSERT_GE(layout.Lines().size(), 1u);
    // Lines that do not fit are left out, and the beginning of the text is what stays.
    EXPECT_LT(layout.Lines().size(), 100u);
    EXPECT_EQ(layout.Lines().front().text, "line 0");
}

TEST(MessageBoxLayoutTest, ALongCaptionWidensTheBoxOnlyUpToItsWidest) {
    const MessageBoxLayout drawn =
        MessageBoxLayout::Make("Text", std::string(40, 'c'), MessageBoxButtons::Ok,
                               MessageBoxIcon::None, TEXT, CAPTION, true, SCREEN);
    // Forty characters of 8 pixels make 320, and a fixed 20 comes on top: 340 in all, with the
    // caption kept whole.
    EXPECT_EQ(drawn.WindowSize().width, 40 * 8 + 20);
    EXPECT_EQ(drawn.Caption().text, std::string(40, 'c'));
    const MessageBoxLayout framed =
        MessageBoxLayout::Make("Text", std::string(40, 'c'), MessageBoxButtons::Ok,
                               MessageBoxIcon::None, TEXT, CAPTION, false, SCREEN);
    // A caption that the layout does not draw has no influence on the width, however long it is.
    EXPECT_EQ(framed.WindowSize().width, MessageBoxLayout::MINIMUM_WIDTH);
    const MessageBoxLayout cut =
        MessageBoxLayout::Make("Text", std::string(200, 'c'), MessageBoxButtons::Ok,
                               MessageBoxIcon::None, TEXT, CAPTION, true, SCREEN);
    // Here the caption alone would need 1600 pixels, so the maximum wins.
    EXPECT_EQ(cut.WindowSize().width, MessageBoxLayout::MAXIMUM_WIDTH);
}

// A box with a single button answers Ok to Escape too, as there is no other answer to give. Keys
// without a meaning give no answer, which differs from cancelling: the letter Y does not choose
// Yes, and Space and Tab are not handled here.
TEST(MessageBoxLayoutTest, ReturnGivesTheDefaultAnswerAndEscapeTheCancellingOne) {
    struct Row {
        MessageBoxButtons buttons;
        int key;
        std::optional<MessageBoxResult> answer;
    };
    const Row rows[] = {
        {MessageBoxButtons::Ok, KeyCode::ENTER, MessageBoxResult::Ok},
        {MessageBoxButtons::Ok, KeyCode::ESCAPE, MessageBoxResult::Ok},
        {MessageBoxButtons::OkCancel, KeyCode::ENTER, MessageBoxResult::Ok},
        {MessageBoxButtons::OkCancel, KeyCode::ESCAPE, MessageBoxResult::Cancel},
        {MessageBoxButtons::YesNo, KeyCode::ENTER, MessageBoxResult::Yes},
        {MessageBoxButtons::YesNo, KeyCode::ESCAPE, MessageBoxResult::No},
        {MessageBoxButtons::YesNo, 'Y', std::nullopt},
        {MessageBoxButtons::Ok, KeyCode::SPACE, std::nullopt},
        {MessageBoxButtons::OkCancel, KeyCode::TAB, std::nullopt},
    };
    for (const Row& row : rows) {
        // Puts both values into one number: the last three digits are the key and those before
        // them the kind of box.
        SCOPED_TRACE(static_cast<int>(row.buttons) * 1000 + row.key);
        EXPECT_EQ(MessageBoxLayout::AnswerForKey(row.buttons, row.key), row.answer);
    }
    // Closing the box, or a box that could not show, answers as Escape does.
    EXPECT_EQ(MessageBoxLayout::CancelAnswer(MessageBoxButtons::Ok), MessageBoxResult::Ok);
    EXPECT_EQ(MessageBoxLayout::CancelAnswer(MessageBoxButtons::OkCancel),
              MessageBoxResult::Cancel);
    EXPECT_EQ(MessageBoxLayout::CancelAnswer(MessageBoxButtons::YesNo), MessageBoxResult::No);
}

TEST(MessageBoxLayoutTest, CentresOnTheScreenAndKeepsTheTopLeftCornerOnIt) {
    // (1024 - 353) / 2 is 335.5 and is rounded down to 335; (768 - 114) / 2 is 327.
    EXPECT_EQ(MessageBoxLayout::CentredOn({1024, 768}, {353, 114}),
              Rect::FromSize(335, 327, 353, 114));
    // Centring would give -90 and -25. Both become 0 while the size stays as it is, so the excess
    // runs off the right and bottom and the top left corner stays visible.
    EXPECT_EQ(MessageBoxLayout::CentredOn({300, 200}, {480, 250}), Rect::FromSize(0, 0, 480, 250));
}

} // namespace
} // namespace orvela
