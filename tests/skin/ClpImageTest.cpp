/*
 * Covers pictures made of frames and of child sequences: playback through Tick, selection,
 * lifetime, bounds, copying and loading. The playback tests put tables of frame actions on a
 * picture that records its hooks, then compare its state after each tick. The adoption tests
 * encode source images and parse them again in memory, so that the picture's frames can be
 * compared with the pixel stores of the parsed file. One last test goes through a file on disk.
 */
#include "skin/ClpImage.h"

#include "storage/ClpFile.h"
#include "storage/ClpWriter.h"
#include "storage/StorageKeys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace orvela {
namespace {

// One colour fills the whole surface, so a single PixelAt is enough to tell which frame is shown.
// Tests that look only at playback pass 0.
Surface Solid(int width, int height, int colour) {
    Surface surface;
    surface.Create(width, height, colour);
    return surface;
}

// Records the hooks so that the tests can check when they run.
class RecordingImage : public ClpImage {
public:
    void OnEnd() override { ++ends; }
    void OnSignal(int frame, int sequence) override { signals.push_back({frame, sequence}); }
    void OnFrameChanged() override { ++frame_changes; }
    int ends = 0;
    int frame_changes = 0;
    std::vector<std::pair<int, int>> signals;
};

// The case names below give the action numbers: 0 next frame, 1 stop, 2 end, 3 jump, 4 jump and
// stop, 5 signal. For a signal the two targets are not a place to go to but the numbers handed to
// OnSignal.
struct FrameAction {
    int action;
    int target_frame;
    int target_sequence;
};

struct PlaybackCase {
    const char* name;
    std::vector<FrameAction> frames;
    // The cases set no duration, and a frame then lasts 100 ms. With 50 ms ticks the frame
    // therefore changes at every second tick, which gives 0, 1, 1, 0.
    int tick_ms;
    std::vector<int> expected_frames; // current frame after each tick
};

// The table is built once and shared by the playback test and the deadline test. In the jump case
// frame 0 leads to frame 2, whose own action is next frame and wraps to 0, so the states alternate
// between 2 and 0.
const std::vector<PlaybackCase>& PlaybackCases() {
    static const std::vector<PlaybackCase> cases = {
        {"next frame cycles and wraps", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 100, {1, 2, 0, 1}},
        {"frames wait for their duration", {{0, 0, 0}, {0, 0, 0}}, 50, {0, 1, 1, 0}},
        {"stop keeps the frame for good", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 100, {1, 1, 1, 1}},
        {"jump goes to the target frame", {{3, 2, -1}, {0, 0, 0}, {0, 0, 0}}, 100, {2, 0, 2, 0}},
        {"jump and stop stays on the target", {{4, 2, 1000}, {0, 0, 0}, {0, 0, 0}}, 100, {2, 2, 2}},
        {"signal then next frame", {{5, 7, 8}, {0, 0, 0}}, 100, {1, 0, 1}},
        {"one frame never advances", {{0, 0, 0}}, 100, {0, 0}},
        {"jump to a frame out of range shows frame 0", {{0, 0, 0}, {3, 9, -1}}, 100, {1, 0, 1}},
        {"end ends the picture", {{2, 0, 0}}, 100, {0}},
    };
    return cases;
}

void AddFrames(ClpImage& picture, const std::vector<FrameAction>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The frame has to exist before its parameters are set, because an index past the end
        // would change the last frame instead.
        picture.AddFrame(Solid(2, 2, 0));
        const FrameAction& frame = frames[i];
        // The last two arguments name the frame to change and its sequence; the three before them
        // are the action and its targets.
        picture.SetFrameParams(frame.action, frame.target_frame, frame.target_sequence,
                               static_cast<int>(i), 0);
    }
}

TEST(ClpImageTest, FrameActionsDrivePlayback) {
    for (const PlaybackCase& test : PlaybackCases()) {
        SCOPED_TRACE(test.name);
        RecordingImage picture;
        AddFrames(picture, test.frames);
        std::vector<int> frames;
        // The length of the expected list sets the number of ticks.
        for (std::size_t tick = 0; tick < test.expected_frames.size(); ++tick) {
            picture.Tick(test.tick_ms);
            frames.push_back(picture.CurrentFrame());
        }
        EXPECT_EQ(frames, test.expected_frames);
    }
}

// A window sleeps until the earliest deadline of its pictures, so a deadline
// must never come after a change: in 10 ms ticks, whatever a tick changes was
// announced for within that tick.
TEST(ClpImageTest, TheNextChangeIsNeverLaterThanItsDeadline) {
    for (const PlaybackCase& test : PlaybackCases()) {
        SCOPED_TRACE(test.name);
        RecordingImage picture;
        AddFrames(picture, test.frames);
        // The lifetime adds a second kind of deadline to the frame durations. It runs out at 1000
        // ms, inside the 1500 ms of the loop, so its end is checked as well.
        picture.SetLifetime(1000);
        for (int time = 0; time < 1500 && picture.Lifetime() != 0; time += 10) {
            // The deadline is read before the tick because it is a promise about what that tick
            // may change.
            const int deadline = picture.MillisecondsToNextChange();
            // Only whether the lifetime has reached 0 is compared. Its plain value counts down at
            // every tick and would look like a change each time.
            const auto before = std::make_tuple(picture.CurrentFrame(), picture.signals.size(),
                                                picture.ends, picture.Lifetime() == 0);
            picture.Tick(10);
            const auto after = std::make_tuple(picture.CurrentFrame(), picture.signals.size(),
                                               picture.ends, picture.Lifetime() == 0);
            // The check goes one way: a change must have been announced as 0 to 10 ms away, while
            // a deadline that comes too early and brings no change is allowed.
            if (before != after) {
                ASSERT_GE(deadline, 0) << "at " << time << " ms";
                ASSERT_LE(deadline, 10) << "at " << time << " ms";
            }
        }
    }

    RecordingImage still;
    still.AddFrame(Solid(2, 2, 0));
    EXPECT_EQ(still.MillisecondsToNextChange(), NO_DEADLINE);
    still.SetVelocity(0, 1);
    EXPECT_EQ(still.MillisecondsToNextChange(), 0) << "a moving picture changes at every tick";
    // The velocity is still set, but a picture that may not move has no change to announce from
    // it, so only the lifetime counts.
    still.SetMovable(false);
    still.SetLifetime(250);
    EXPECT_EQ(still.MillisecondsToNextChange(), 250) << "a lifetime changes nothing until it ends";
}

TEST(ClpImageTest, SignalGoesToThePictureAndEndSetsLifetime) {
    RecordingImage picture;
    picture.AddFrame(Solid(1, 1, 0));
    picture.AddFrame(Solid(1, 1, 0));
    picture.SetFrameParams(ClpImage::ACTION_SIGNAL, 7, 8, 0, 0);
    picture.SetFrameParams(ClpImage::ACTION_END, 0, 0, 1, 0);
    // Frame 0 is over after 100 ms: its signal goes out with 7 and 8 and playback moves on to
    // frame 1. The lifetime of -1 means that no limit is set yet.
    picture.Tick(100);
    ASSERT_EQ(picture.signals.size(), 1u);
    EXPECT_EQ(picture.signals[0], std::make_pair(7, 8));
    EXPECT_EQ(picture.Lifetime(), -1);
    // Now frame 1 is over. Its end action sets the lifetime to 0 and calls OnEnd within the same
    // tick.
    picture.Tick(100);
    EXPECT_EQ(picture.Lifetime(), 0);
    EXPECT_EQ(picture.ends, 1);
}

TEST(ClpImageTest, SetFrameOutOfRangeShowsFrameZero) {
    RecordingImage picture;
    for (int colour : {0x10, 0x20, 0x30})
        picture.AddFrame(Solid(1, 1, colour));
    int callbacks = 0;
    picture.SetFrameCallback([&callbacks](ClpImage&) { ++callbacks; });
    picture.SetFrame(2, -1);
    EXPECT_EQ(picture.ShownSurface()->PixelAt(0, 0), 0x30);
    picture.SetFrame(7, -1);
    EXPECT_EQ(picture.CurrentFrame(), 0);
    EXPECT_EQ(picture.ShownSurface()->PixelAt(0, 0), 0x10);
    picture.SetFrame(-1, -1);
    EXPECT_EQ(picture.CurrentFrame(), 0);
    // All three calls count, also the last one, which asks for -1 and goes from frame 0 to frame
    // 0. The callback and the hook run on each SetFrame, not just when the number changes.
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(picture.frame_changes, 3);
}

// Two sequences of two frames; frame (s, f) is coloured 0x100 * s + f + 1.
std::unique_ptr<RecordingImage> TwoSequences() {
    auto picture = std::make_unique<RecordingImage>();
    for (int sequence = 0; sequence < 2; ++sequence) {
        // The child is filled after it has been attached, and its frames still count for the size
        // of the parent. Sequence 1 is 3 wide and sequence 0 is 2, so the parent ends up 3 wide.
        ClpImage& child = picture->AddSequence();
        for (int frame = 0; frame < 2; ++frame)
            child.AddFrame(Solid(2 + sequence, 2, 0x100 * sequence + frame + 1));
    }
    return picture;
}

TEST(ClpImageTest, SequencesSelectAndReportState) {
    auto picture = TwoSequences();
    EXPECT_EQ(picture->Width(), 3) << "a child's size grows its parent";
    EXPECT_EQ(picture->ShownSurface()->PixelAt(0, 0), 0x001);
    picture->SetFrame(1, 1);
    EXPECT_EQ(picture->CurrentSequence(), 1);
    EXPECT_EQ(picture->CurrentFrame(), 1);
    // The state number is the sequence times 1000 plus the frame, here 1 * 1000 + 1.
    EXPECT_EQ(picture->StateNumber(), 1001);
    EXPECT_EQ(picture->ShownSurface()->PixelAt(0, 0), 0x102);
    EXPECT_EQ(picture->frame_changes, 2) << "once through the child, once itself";
    picture->SetFrame(0, -1);
    EXPECT_EQ(picture->CurrentSequence(), 1) << "-1 keeps the sequence";
    picture->SetFrame(0, 5);
    EXPECT_EQ(picture->CurrentSequence(), 0) << "out of range: sequence 0";
}

struct SequenceCase {
    const char* name;
    FrameAction action;               // on frame 0 of sequence 0
    std::vector<int> expected_states; // state number after each 100 ms tick
};

TEST(ClpImageTest, ChildActionsReachTheParent) {
    // After a jump into sequence 1 playback goes on there and does not return: 1001 is its frame
    // 1, which wraps to 1000 and then advances to 1001 again. The own sequence is written as -1
    // for a jump and as 1000 for a jump and stop.
    const SequenceCase cases[] = {
        {"next frame within the sequence", {0, 0, 0}, {1, 0, 1}},
        {"jump into another sequence", {3, 1, 1}, {1001, 1000, 1001}},
        {"jump with -1 stays in the own sequence", {3, 1, -1}, {1, 0, 1}},
        {"jump and stop into another sequence", {4, 1, 1}, {1001, 1001, 1001}},
        {"jump and stop with 1000 stays in the own sequence", {4, 1, 1000}, {1, 1, 1}},
    };
    for (const SequenceCase& test : cases) {
        SCOPED_TRACE(test.name);
        auto picture = TwoSequences();
        picture->SetFrameParams(test.action.action, test.action.target_frame,
                                test.action.target_sequence, 0, 0);
        std::vector<int> states;
        for (std::size_t tick = 0; tick < test.expected_states.size(); ++tick) {
            picture->Tick(100);
            states.push_back(picture->StateNumber());
        }
        EXPECT_EQ(states, test.expected_states);
    }
}

TEST(ClpImageTest, ChildEndEndsTheParent) {
    auto picture = TwoSequences();
    // The action sits on a frame of the child, yet it is the parent whose lifetime drops to 0 and
    // whose OnEnd runs, once.
    picture->SetFrameParams(ClpImage::ACTION_END, 0, 0, 0, 0);
    picture->Tick(100);
    EXPECT_EQ(picture->Lifetime(), 0);
    EXPECT_EQ(picture->ends, 1);
}

TEST(ClpImageTest, SetFrameParamsNamesTheLastFrameWhenOutOfRange) {
    ClpImage picture;
    picture.AddFrame(Solid(1, 1, 0));
    picture.AddFrame(Solid(1, 1, 0));
    // Frame 9 does not exist, so the last frame, number 1, gets the action and frame 0 keeps its
    // default.
    picture.SetFrameParams(ClpImage::ACTION_JUMP, 4, 5, 9, 0);
    EXPECT_EQ(picture.Frame(1)->Action(), ClpImage::ACTION_JUMP);
    EXPECT_EQ(picture.Frame(1)->TargetFrame(), 4);
    EXPECT_EQ(picture.Frame(0)->Action(), 0);
    auto sequences = TwoSequences();
    // A sequence out of range is treated differently from a frame: 7 selects sequence 0, not the
    // last one.
    sequences->SetFrameParams(ClpImage::ACTION_STOP, 0, 0, 0, 7);
    EXPECT_EQ(sequences->Sequence(0)->Frame(0)->Action(), ClpImage::ACTION_STOP);
}

TEST(ClpImageTest, LifetimeCountsDownAndBoundsEndThePicture) {
    RecordingImage picture;
    picture.AddFrame(Solid(10, 10, 0));
    picture.SetLifetime(250);
    picture.Tick(200);
    EXPECT_EQ(picture.Lifetime(), 50);
    // Only 50 ms are left for a tick of 200 ms. The lifetime stops at 0 instead of going negative,
    // where -1 would mean no limit.
    picture.Tick(200);
    EXPECT_EQ(picture.Lifetime(), 0);

    RecordingImage bounded;
    bounded.AddFrame(Solid(10, 10, 0));
    bounded.SetBounds(0, 100, 0, 100);
    // The right edge counts, not just the position: 90 plus the width of 10 is exactly the bound
    // of 100, while 91 gives 101 and ends the picture.
    bounded.SetPosition(90, 50, 0);
    bounded.Tick(10);
    EXPECT_EQ(bounded.ends, 0) << "touching the right bound is inside";
    bounded.SetPosition(91, 50, 0);
    bounded.Tick(10);
    EXPECT_EQ(bounded.Lifetime(), 0);
    EXPECT_EQ(bounded.ends, 1);
}

TEST(ClpImageTest, CopyFromSharesPixelsAndCopiesFields) {
    ClpImage original;
    Surface frame = Solid(4, 3, 0x123456);
    frame.SetOffset(5, -6);
    frame.SetColorKey(0x00FF00);
    // The arguments are the action, the target frame and the target sequence.
    frame.SetPlayback(3, 1, 2);
    original.AddFrame(frame);
    ClpImage& child_owner = original.AddSequence(); // content of both kinds is copied
    child_owner.AddFrame(Solid(1, 8, 0));

    ClpImage copy;
    // CopyFrom has to replace this frame, not add to it. If it stayed, the count would be 2 and
    // the width 50.
    copy.AddFrame(Solid(50, 50, 0));
    copy.CopyFrom(original);
    ASSERT_EQ(copy.FrameCount(), 1);
    const Surface* copied = copy.Frame(0);
    EXPECT_TRUE(copied->SharesPixelsWith(*original.Frame(0)));
    EXPECT_EQ(copied->XOffset(), 5);
    EXPECT_EQ(copied->YOffset(), -6);
    EXPECT_EQ(copied->ColorKey(), 0x00FF00);
    EXPECT_EQ(copied->Action(), 3);
    EXPECT_EQ(copied->TargetSequence(), 2);
    EXPECT_EQ(copy.SequenceCount(), 1);
    // The copied child must point to its new owner; a pointer to the original would send its
    // actions to the wrong picture.
    EXPECT_EQ(copy.Sequence(0)->Parent(), &copy);
    // Width and height each take the largest value among the frame of 4 by 3 and the child of 1 by
    // 8.
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(copy.Height(), 8);
}

// --- Pictures from ".clp" files ---

ClpSourceImage RawImage(int width, int height, std::uint8_t blue) {
    ClpSourceImage image;
    image.width = width;
    image.height = height;
    // All three channels get the same byte, so 0x40 reads back as 0x404040 whatever the channel
    // order is. Rows are packed at three bytes a pixel without padding.
    image.bgr.assign(static_cast<std::size_t>(width * height * 3), blue);
    return image;
}

ClpFile Parse(const std::vector<ClpSourceImage>& images, const ClpWriteOptions& options) {
    // Writer and reader are given the same key, so the tests see exactly what the reader makes of
    // the written images.
    const auto bytes = EncodeClpFile(images, options, PictureKey());
    EXPECT_TRUE(bytes.has_value());
    auto file = ParseClpFile(*bytes, PictureKey());
    EXPECT_TRUE(file.has_value());
    return *file;
}

TEST(ClpImageTest, AdoptSharesTheReaderStores) {
    ClpWriteOptions options;
    ClpSourceFrame first;
    first.image_index = 0;
    first.x_offset = 3;
    first.colour_key = 0x000000;
    // Both frames use image 0 and differ only in offset, key and action. They must share one pixel
    // store and still keep their own fields.
    ClpSourceFrame again = first;
    again.x_offset = -2;
    again.colour_key = CLP_KEY_TOP_LEFT;
    again.action = 1;
    options.sequences = {{first, again}};
    const ClpFile file = Parse({RawImage(2, 2, 0x40)}, options);

    ClpImage picture;
    picture.Adopt(file);
    ASSERT_EQ(picture.FrameCount(), 2);
    // A file with a single sequence puts its frames straight into the picture and creates no
    // child.
    EXPECT_EQ(picture.SequenceCount(), 0);
    EXPECT_TRUE(picture.Frame(0)->SharesPixelsWith(*picture.Frame(1)));
    EXPECT_EQ(picture.Frame(0)->Store(), file.sequences[0].frames[0].image.store);
    EXPECT_EQ(picture.Frame(0)->XOffset(), 3);
    EXPECT_EQ(picture.Frame(1)->XOffset(), -2);
    EXPECT_EQ(picture.Frame(0)->ColorKey(), 0x000000);
    // The top-left key is resolved to the colour of that pixel, 0x404040, while the first frame
    // keeps the key it was given.
    EXPECT_EQ(picture.Frame(1)->ColorKey(), 0x404040);
    EXPECT_EQ(picture.Frame(1)->Action(), 1);
    EXPECT_EQ(picture.Frame(0)->PixelAt(1, 1), 0x404040);
}

TEST(ClpImageTest, AdoptBuildsChildSequencesAndTransparency) {
    ClpSourceImage with_plane = RawImage(3, 1, 0x10);
    // One transparency value for each pixel of the 3 by 1 image, so the pixel at column 1 reads
    // 128.
    with_plane.transparency = {0, 128, 255};
    ClpWriteOptions options;
    ClpSourceFrame frame0;
    ClpSourceFrame frame1;
    frame1.image_index = 1;
    options.sequences = {{frame0}, {frame1, frame0}};
    const ClpFile file = Parse({RawImage(1, 4, 0x20), with_plane}, options);

    ClpImage picture;
    picture.Adopt(file);
    EXPECT_EQ(picture.FrameCount(), 1);
    ASSERT_EQ(picture.SequenceCount(), 2);
    // The images are 1 by 4 and 3 by 1, and the picture takes the larger value in each direction.
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 4);
    const Surface* planed = picture.Sequence(1)->Frame(0);
    EXPECT_TRUE(planed->HasTransparency());
    EXPECT_EQ(planed->TransparencyAt(1, 0), 128);
}

TEST(ClpImageTest, AdoptViewsASharedSurfaceWithoutCopying) {
    ClpWriteOptions options;
    // The upper 16 bits hold the width and the lower ones the height: 5 by 2 has room for the 2 by
    // 2 and the 3 by 2 image side by side.
    options.shared_surface = (5u << 16) + 2u;
    const ClpFile file = Parse({RawImage(2, 2, 0x11), RawImage(3, 2, 0x22)}, options);
    ASSERT_TRUE(file.shared_store);

    ClpImage picture;
    picture.Adopt(file);
    ASSERT_EQ(picture.FrameCount(), 2);
    EXPECT_EQ(picture.Frame(0)->Store(), file.shared_store);
    EXPECT_EQ(picture.Frame(1)->Store(), file.shared_store);
    EXPECT_EQ(picture.Frame(1)->Width(), 3);
    EXPECT_EQ(picture.Frame(1)->PixelAt(0, 0), 0x222222) << "the second image starts at column 2";
    EXPECT_EQ(picture.Frame(0)->PixelAt(1, 1), 0x111111);
}

TEST(ClpImageTest, LoadReadsAFileAndFailsCleanly) {
    const std::string path = ::testing::TempDir() + "orvela_skin_picture.clp";
    const auto bytes = EncodeClpFile(std::vector<ClpSourceImage>{RawImage(2, 2, 0x33)},
                                     ClpWriteOptions{}, PictureKey());
    ASSERT_TRUE(bytes.has_value());
    {
        // The enclosing block closes the stream, so all bytes are in the file before Load opens
        // it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()),
                  static_cast<std::streamsize>(bytes->size()));
    }
    ClpImage picture;
    ASSERT_TRUE(picture.Load(path));
    EXPECT_EQ(picture.FrameCount(), 1);
    EXPECT_EQ(picture.Frame(0)->ColorKey(), 0x333333) << "files without sequences key top-left";
    // A failed load also drops what the earlier one brought in: the picture has no content
    // afterwards and shows no surface.
    EXPECT_FALSE(picture.Load(path + ".missing"));
    EXPECT_FALSE(picture.HasContent());
    EXPECT_EQ(picture.ShownSurface(), nullptr);
    std::remove(path.c_str());
}

} // namespace
} // namespace orvela
