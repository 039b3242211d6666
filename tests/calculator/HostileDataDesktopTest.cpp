// Hostile installation and session data given to the installed OrvelaCalc on a
// private X server with openbox: skins with missing, absurd or deeply nested
// configuration and unknown fonts; huge, truncated and lying pictures; a skin
// folder name that climbs out of "skins"; and "save.dat" files of random
// bytes, cut short, with a million history entries (more than any file that
// is read) or a hundred thousand (which load), or placing the windows far off
// the screen. Every start ends in one of two ways within a time limit: a
// main window on the screen that computes and closes with status 0, or the
// error box with its text, which Return answers with its status. The small
// files are in tests/data/hostile/; the big ones are made here.

// GoogleTest and the project's headers come before Xlib (see the fixture).
#include <gtest/gtest.h>

#include "platform/MessageBoxPainter.h"
#include "platform/freetype/FreeTypeFontEngine.h"
#include "storage/CipherFile.h"
#include "storage/DesCbc.h"
#include "storage/StorageKeys.h"
#include "tests/calculator/CalculatorDesktopFixture.h"

#include <climits>
#include <cstdint>
#include <regex>

namespace orvela {
namespace {

using namespace std::chrono_literals;
using namespace orvela::testing;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path HOSTILE = ORVELA_HOSTILE_DATA_DIR;

// A start shows its window or its box within SHOW_LIMIT and ends within
// EXIT_LIMIT of being closed or answered: far above a sound start, far below
// anything a user would wait for.
constexpr auto SHOW_LIMIT = 15s;
constexpr auto EXIT_LIMIT = 5s;
// The main window may stand over the screen's edge as far as a drag lets it.
constexpr int SCREEN_MARGIN = 5;

constexpr int STATUS_INVALID_CONFIG = 1;
constexpr int STATUS_PICTURE_MISSING = 255;
constexpr const char* INVALID_CONFIG = "Invalid file skins/default/Config.xml. Please reinstall.";
constexpr const char* NO_FRAME_PICTURE =
    "Error loading file skins/default/main_frame.clp. Please reinstall.";
// A picture node without "ClpFileName" names the skin folder itself.
constexpr const char* NO_PICTURE_NAME = "Error loading file skins/default/. Please reinstall.";

const std::string UNREADABLE_SETTINGS = std::string("save.dat") + UNREADABLE_SUFFIX;
constexpr int BILLION = 1'000'000'000;
constexpr int DEEP = 100'000;

// How a start must end: the error box with `box_text` and then `status`, or,
// with no text, a main window on the screen in which "6*7" copies `copied` as
// its result, and status 0.
struct Outcome {
    std::string box_text;
    int status = 0;
    std::string copied = "42";
};
const Outcome STARTS{};
// An indicator placed beyond the window has no room for a digit and shows
// its overflow mark, which is then what the copy gives.
const Outcome STARTS_WITHOUT_ROOM_FOR_DIGITS{"", 0, "#"};

struct Case {
    const char* name;
    // Breaks the fresh installation or the user's files before the start.
    std::function<void()> prepare;
    Outcome outcome;
    // Checks the files the run left behind; may be empty.
    std::function<void()> check_after = {};
};

void PutInt32(std::vector<std::uint8_t>& bytes, std::int64_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> shift));
}

// A ".clp" file of one image record: its claimed size and kind, then `payload`
// as it stands (raw pixels, or a JPEG stream the record enciphers).
std::vector<std::uint8_t> OneImagePicture(int width, int height,
                                          const std::vector<std::uint8_t>& payload, bool jpeg) {
    const std::string magic = "zelkorna clp";
    std::vector<std::uint8_t> bytes(magic.begin(), magic.end());
    // Count, sequences, shared surface, reserved; then the record's head.
    for (int field : {1, 0, 0, 0, width, height, jpeg ? 10 : 0})
        PutInt32(bytes, field);
    if (!jpeg) {
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    }
    const std::vector<std::uint8_t> cipher = DesCbcEncipher(payload, PictureKey());
    PutInt32(bytes, static_cast<std::int64_t>(payload.size()));
    PutInt32(bytes, static_cast<std::int64_t>(cipher.size()));
    bytes.insert(bytes.end(), cipher.begin(), cipher.end());
    return bytes;
}

std::vector<std::uint8_t> BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

class HostileDataDesktopTest : public CalculatorDesktopFixture {
protected:
    void SetUp() override {
        CalculatorDesktopFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_config = CopySkins();
        m_intact_config = ReadText(m_config);
        ASSERT_FALSE(m_intact_config.empty());
    }

    // Runs every case on a fresh copy of the default skin and without the
    // user's files; a calculator that a failed case left running is ended.
    void CheckAll(const std::vector<Case>& cases) {
        for (const Case& row : cases) {
            SCOPED_TRACE(row.name);
            Restore();
            row.prepare();
            m_calculator = XSession::Start({PROGRAM});
            CheckRun(row.name, row.outcome);
            EndLeftover();
            if (row.check_after && !HasFailure())
                row.check_after();
        }
    }

    // The window or the box shows in time and is as the outcome wants; the
    // key that closes or answers it ends the program in time.
    void CheckRun(const char* name, const Outcome& outcome) {
        const Clock::time_point started = Clock::now();
        const bool starts = outcome.box_text.empty();
        const std::string window = starts ? WaitForCalculatorWindow() : WaitForErrorBox();
        const auto shown = Clock::now() - started;
        if (window.empty()) {
            ADD_FAILURE() << (starts ? "no main window" : "no error box");
            return;
        }
        EXPECT_LT(shown, SHOW_LIMIT);
        if (starts) {
            ExpectOnScreen(Geometry(IdOf(window)));
            EXPECT_TRUE(TakesTheKeys(window, "6*7", outcome.copied));
        } else {
            EXPECT_FALSE(MainWindowExists());
            const WindowPicture expected = ErrorBoxShowing(outcome.box_text);
            EXPECT_TRUE(
                WaitUntil([&] { return DifferingShare(Capture(IdOf(window)), expected) == 0; }, 2s))
                << "the box does not read \"" << outcome.box_text << '"';
        }
        const Clock::time_point closed = Clock::now();
        Xdotool({"key", starts ? "alt+F4" : "Return"});
        EXPECT_EQ(WaitForExit(), outcome.status);
        const auto ended = Clock::now() - closed;
        EXPECT_LT(ended, EXIT_LIMIT);
        RecordTimes(name, shown, ended);
    }

    void ExpectOnScreen(const ScreenRect& window) {
        const int screen_width = DisplayWidth(m_display, DefaultScreen(m_display));
        const int screen_height = DisplayHeight(m_display, DefaultScreen(m_display));
        EXPECT_GT(window.width, 0);
        EXPECT_GT(window.height, 0);
        EXPECT_GE(window.x, -SCREEN_MARGIN);
        EXPECT_GE(window.y, -SCREEN_MARGIN);
        EXPECT_LE(window.x + window.width, screen_width + SCREEN_MARGIN);
        EXPECT_LE(window.y + window.height, screen_height + SCREEN_MARGIN);
    }

    // The error box as the calculator paints it, with the same fonts.
    WindowPicture ErrorBoxShowing(const std::string& text) {
        std::string error;
        const std::unique_ptr<FreeTypeFontEngine> engine = FreeTypeFontEngine::Create(error);
        EXPECT_NE(engine, nullptr) << error;
        if (!engine)
            return {};
        const std::unique_ptr<Font> plain = engine->RealiseFont({"Arial", 10, 0});
        const std::unique_ptr<Font> bold = engine->RealiseFont({"Arial", 10, FONT_BOLD});
        const std::unique_ptr<Font> mark = engine->RealiseFont({"Arial", 16, FONT_BOLD});
        auto measure = [](const Font& font) {
            return TextMeasure{
                [&font](std::string_view line) { return font.MeasureText(line).width; },
                font.Height()};
        };
        const Size screen{DisplayWidth(m_display, DefaultScreen(m_display)),
                          DisplayHeight(m_display, DefaultScreen(m_display))};
        // The window manager frames the box, so the box leaves the caption to it.
        const MessageBoxLayout layout =
            MessageBoxLayout::Make(text, "Error", MessageBoxButtons::Ok, MessageBoxIcon::Error,
                                   measure(*plain), measure(*bold), false, screen);
        const Size size = layout.WindowSize();
        std::vector<std::uint8_t> bgr(static_cast<std::size_t>(size.width) * size.height * 3);
        MessageBoxPainter(*plain, *bold, *mark)
            .Paint({bgr.data(), size.width, size.height, size.width * 3}, layout, -1);
        WindowPicture picture{size.width, size.height, {}};
        for (std::size_t pixel = 0; pixel < bgr.size(); pixel += 3)
            picture.pixels.push_back(LoadColour(&bgr[pixel]));
        return picture;
    }

    void RecordTimes(const char* name, Clock::duration shown, Clock::duration ended) {
        using std::chrono::duration_cast;
        using std::chrono::milliseconds;
        RecordProperty(std::string(name) + " shown ms",
                       static_cast<int>(duration_cast<milliseconds>(shown).count()));
        RecordProperty(std::string(name) + " ended ms",
                       static_cast<int>(duration_cast<milliseconds>(ended).count()));
    }

    void EndLeftover() {
        if (m_calculator <= 0)
            return;
        kill(m_calculator, SIGKILL);
        waitpid(m_calculator, nullptr, 0);
        m_calculator = 0;
    }

    // --- The installation and the user's files --------------------------

    fs::path Skin() const { return m_config.parent_path(); }
    fs::path UserFile(const std::string& name) const { return m_folder.Path() / name; }

    void Restore() {
        fs::remove_all(Skin());
        fs::copy(fs::path(INSTALL) / "skins" / "default", Skin(), fs::copy_options::recursive);
        for (const std::string& name :
             {std::string("save.dat"), std::string("skin.dat"), UNREADABLE_SETTINGS})
            fs::remove(UserFile(name));
    }

    // The installed skin's configuration with every match of `pattern` replaced.
    void EditConfig(const std::string& pattern, const std::string& replacement) {
        const std::string edited =
            std::regex_replace(m_intact_config, std::regex(pattern), replacement);
        EXPECT_NE(edited, m_intact_config) << pattern;
        WriteText(m_config, edited);
    }
    void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
        WriteText(file, std::string(bytes.begin(), bytes.end()));
    }
    std::vector<std::uint8_t> ReadBytes(const fs::path& file) { return BytesOf(ReadText(file)); }

    void WriteSettings(const SettingsStore& store) {
        EXPECT_TRUE(SaveSettingsFile(store, UserFile("save.dat").string()));
    }
    // A "save.dat" that the program itself could have written, with the main
    // window's state at (x, y).
    static SettingsStore MainWindowAt(int x, int y) {
        SettingsStore store;
        const std::string prefix = "Game.Options.MainWindow.";
        for (const auto& [key, value] :
             std::vector<std::pair<const char*, int>>{{"x", x},
                                                      {"y", y},
                                                      {"wx", 320},
                                                      {"wy", 52},
                                                      {"visible", 1},
                                                      {"VisibleSuperMin", 0},
                                                      {"SizeYBeforeMin", 52},
                                                      {"Glued", 0}})
            store.SetInt(prefix + key, value);
        return store;
    }

    // A history of `entries` entries, the newest "0+1" = 1.
    static SettingsStore WithHistory(int entries) {
        SettingsStore store;
        store.SetInt("Game.Options.HistoryNumber", entries);
        for (int index = 0; index < entries; ++index) {
            const std::string number = std::to_string(index);
            store.SetString("Game.Options.HistoryList_" + number, number + "+1");
            store.SetString("Game.Options.HistoryVal_" + number, std::to_string(index + 1));
        }
        return store;
    }

    // The damaged "save.dat" is not lost: it waits beside the new one as it was.
    void ExpectKeptAside(const std::vector<std::uint8_t>& original) {
        EXPECT_EQ(ReadBytes(UserFile(UNREADABLE_SETTINGS)), original);
        EXPECT_TRUE(fs::exists(UserFile("save.dat")));
    }
    // The main window's saved place lies on the screen, so the next start is fine too.
    void ExpectSavedOnScreen() {
        SettingsStore saved = SavedSettings();
        const int x = saved.GetInt("Game.Options.MainWindow.x", INT_MIN);
        const int y = saved.GetInt("Game.Options.MainWindow.y", INT_MIN);
        ExpectOnScreen({x, y, 1, 1});
    }

    fs::path m_config;
    std::string m_intact_config;
    std::vector<std::uint8_t> m_original;
};

// --- Skins ------------------------------------------------------------------

TEST_F(HostileDataDesktopTest, HostileSkinConfigurationsStartOrEndWithTheErrorBox) {
    const std::string deep_open = [] {
        std::string text;
        for (int level = 0; level < DEEP; ++level)
            text += "<Deep>";
        return text;
    }();
    const std::string deep_close = [] {
        std::string text;
        for (int level = 0; level < DEEP; ++level)
            text += "</Deep>";
        return text;
    }();
    CheckAll({
        {"unknown fonts", [&] { EditConfig("FontName=\"[^\"]*\"", "FontName=\"No Such Face\""); },
         STARTS},
        {"every number -10^9", [&] { EditConfig("=\"-?[0-9]+\"", "=\"-1000000000\""); }, STARTS},
        {"every number 10^9", [&] { EditConfig("=\"-?[0-9]+\"", "=\"1000000000\""); },
         STARTS_WITHOUT_ROOM_FOR_DIGITS},
        {"every attribute but the pictures missing",
         [&] { EditConfig(" (?!ClpFileName|version|encoding)[A-Za-z_0-9]+=\"[^\"]*\"", ""); },
         STARTS},
        {"optional nodes missing",
         [&] {
             EditConfig("<(SyntaxAnalizer|ListBox|HistoryWindow)>[\\s\\S]*?</\\1>|"
                        "<(RightEditOffset|DatePos|DateColor|ErrorPos|ErrorColors|"
                        "Colors|FontText|FontSelect)[^>]*/>",
                        "");
         },
         STARTS},
        {"a main window picture node missing",
         [&] { EditConfig("<LampClp[^>]*/>", ""); },
         {NO_PICTURE_NAME, STATUS_PICTURE_MISSING}},
        {"nested 100,000 deep",
         [&] { EditConfig("<Calculator>", "<Calculator>" + deep_open + deep_close); }, STARTS},
        {"nested 100,000 deep and never closed",
         [&] { WriteText(m_config, "<Calculator>" + deep_open); },
         {INVALID_CONFIG, STATUS_INVALID_CONFIG}},
        {"cut short",
         [&] {
             fs::copy_file(HOSTILE / "Config-cut-short.xml", m_config,
                           fs::copy_options::overwrite_existing);
         },
         {INVALID_CONFIG, STATUS_INVALID_CONFIG}},
    });
}

TEST_F(HostileDataDesktopTest, HostilePicturesStartOrEndWithTheErrorBox) {
    auto frame = [&] { return Skin() / "main_frame.clp"; };
    auto jpeg_frame = [&](const char* fixture) {
        return [&, fixture] {
            WriteBytes(frame(), OneImagePicture(320, 52, ReadBytes(HOSTILE / fixture), true));
        };
    };
    CheckAll({
        {"tens of megabytes",
         [&] {
             constexpr int width = 4096, height = 3072;
             WriteBytes(frame(), OneImagePicture(width, height,
                                                 std::vector<std::uint8_t>(
                                                     std::size_t{width} * height * 3, 0x80),
                                                 false));
         },
         STARTS},
        {"claims 10^9 x 10^9 pixels",
         [&] {
             WriteBytes(frame(), OneImagePicture(BILLION, BILLION,
                                                 std::vector<std::uint8_t>(4096, 0x80), false));
         },
         {NO_FRAME_PICTURE, STATUS_PICTURE_MISSING}},
        {"cut in half",
         [&] {
             std::vector<std::uint8_t> bytes = ReadBytes(frame());
             bytes.resize(bytes.size() / 2);
             WriteBytes(frame(), bytes);
         },
         {NO_FRAME_PICTURE, STATUS_PICTURE_MISSING}},
        {"a JPEG cut short", jpeg_frame("truncated.jpg"), STARTS},
        {"a JPEG claiming 65000 x 65000",
         jpeg_frame("claims-65000x65000.jpg"),
         {NO_FRAME_PICTURE, STATUS_PICTURE_MISSING}},
        {"a JPEG claiming 900 x 900", jpeg_frame("claims-900x900.jpg"), STARTS},
    });
}

// --- The user's files -------------------------------------------------------

// A file the calculator cannot read starts it with defaults and waits beside
// the new "save.dat" as it was; one it can read, however long, keeps its history.
TEST_F(HostileDataDesktopTest, DamagedAndHugeSettingsStartInTimeAndLoseNothing) {
    auto kept_aside = [&] { ExpectKeptAside(m_original); };
    CheckAll({
        {"save.dat of random bytes",
         [&] {
             m_original = ReadBytes(HOSTILE / "random-bytes.dat");
             WriteBytes(UserFile("save.dat"), m_original);
         },
         STARTS, kept_aside},
        {"save.dat cut short",
         [&] {
             WriteSettings(MainWindowAt(200, 150));
             m_original = ReadBytes(UserFile("save.dat"));
             m_original.resize(m_original.size() - 5);
             WriteBytes(UserFile("save.dat"), m_original);
         },
         STARTS, kept_aside},
        // Larger than any settings file that is read.
        {"save.dat with a million history entries",
         [&] {
             WriteSettings(WithHistory(1'000'000));
             m_original = ReadBytes(UserFile("save.dat"));
         },
         STARTS, kept_aside},
        {"save.dat with a hundred thousand history entries",
         [&] { WriteSettings(WithHistory(100'000)); }, STARTS,
         [&] {
             // Closing entered "6*7" on top of them.
             SettingsStore saved = SavedSettings();
             EXPECT_EQ(saved.GetInt("Game.Options.HistoryNumber", 0), 100'001);
             EXPECT_EQ(saved.GetString("Game.Options.HistoryList_0", ""), "6*7");
             EXPECT_EQ(saved.GetString("Game.Options.HistoryList_100000", ""), "99999+1");
             EXPECT_FALSE(fs::exists(UserFile(UNREADABLE_SETTINGS)));
         }},
    });
}

TEST_F(HostileDataDesktopTest, WindowsFarOffTheScreenStartOnIt) {
    auto at = [&](int x, int y) { return [&, x, y] { WriteSettings(MainWindowAt(x, y)); }; };
    auto saved_on_screen = [&] { ExpectSavedOnScreen(); };
    CheckAll({
        {"far right and down", at(BILLION, BILLION), STARTS, saved_on_screen},
        {"far left and up", at(-BILLION, -BILLION), STARTS, saved_on_screen},
        {"at the ends of int", at(INT_MAX, INT_MIN), STARTS, saved_on_screen},
        {"the bar far off",
         [&] {
             SettingsStore store = MainWindowAt(100, 100);
             store.SetInt("Game.Options.SuperMin.SuperMin", 1);
             store.SetInt("Game.Options.SuperMin.x", -BILLION);
             store.SetInt("Game.Options.SuperMin.y", BILLION);
             store.SetInt("Game.Options.SuperMin.wx", BILLION);
             WriteSettings(store);
         },
         STARTS},
        {"a panel glued far off",
         [&] {
             SettingsStore store = MainWindowAt(100, 100);
             const std::string prefix = "Game.Options.HistoryWindow.";
             for (const char* key : {"x", "DeltaX"})
                 store.SetInt(prefix + key, INT_MAX);
             for (const char* key : {"y", "DeltaY"})
                 store.SetInt(prefix + key, INT_MIN);
             for (const char* key : {"visible", "Glued", "GluedStateMove"})
                 store.SetInt(prefix + key, 1);
             for (const char* key : {"wx", "wy", "SizeYBeforeMin"})
                 store.SetInt(prefix + key, 200);
             store.SetInt(prefix + "VisibleSuperMin", 0);
             WriteSettings(store);
         },
         STARTS},
        {"counts without their items",
         [&] {
             SettingsStore store = MainWindowAt(100, 100);
             store.SetInt("Game.Options.HistoryNumber", INT_MAX);
             store.SetInt("Game.Options.First10Functions", INT_MAX);
             store.SetInt("Game.Options.First10Const", INT_MAX);
             WriteSettings(store);
         },
         STARTS},
    });
}

TEST_F(HostileDataDesktopTest, ASkinFolderNameWithDotsNeverLeavesTheSkinsFolder) {
    // A broken skin beside the installation: one loaded from there would end
    // in the error box instead of the default skin's window.
    const fs::path outside = m_folder.Path() / "outside";
    fs::create_directory(outside);
    WriteText(outside / "SkinName", "Outside\n");
    WriteText(outside / "Config.xml", "<Calculator/>");
    auto choose = [&](const char* folder) {
        return [&, folder] {
            SettingsStore store;
            store.SetString("Game.Options.SkinDirName", folder);
            EXPECT_TRUE(WriteCipheredFile(UserFile("skin.dat").string(), store.SaveToText(),
                                          SettingsFileKey()));
        };
    };
    auto default_chosen = [&] {
        std::string text;
        EXPECT_EQ(
            Decoded(UserFile("skin.dat").string(), text).GetString("Game.Options.SkinDirName", ""),
            "default")
            << text;
    };
    CheckAll({
        {"../outside", choose("../outside"), STARTS, default_chosen},
        {"default/../../outside", choose("default/../../outside"), STARTS, default_chosen},
        {"..", choose(".."), STARTS, default_chosen},
    });
}

} // namespace
} // namespace orvela
