#pragma once
// Knows what a skin must provide: every node, attribute, font and picture that the
// calculator's windows read, with the frames and sequences each picture must have,
// and checks a skin folder against that list. Used by "orvela-tool skin check" and
// by the tests of the installed skins. It reads files only; it draws nothing.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvela {

class SkinConfig;

class SkinChecker {
public:
    // A window of the calculator: its skin node, size at first opening, and
    // background (9 frames for a nine-part frame, 1 for a single picture).
    struct Window {
        std::string name;
        int width;
        int height;
        int background_frames;
    };
    // A picture a window loads. sequences 0: exactly `frames` frames; 2 or more:
    // that many child sequences of at least one frame each.
    struct Picture {
        std::string path;
        int frames;
        int sequences;
    };
    struct Node {
        std::string path;
        std::vector<std::string> attributes;
    };

    static constexpr int BUTTON_SEQUENCES = 3; // normal, pressed, hover
    static constexpr int INDICATOR_GLYPHS = 23;

    static const std::vector<Window>& Windows();
    static const std::vector<Picture>& Pictures();
    static const std::vector<Node>& Nodes();
    static const std::vector<std::string>& Fonts();

    // Every "ClpFileName" attribute of the document in document order, as (path of
    // its element, file name).
    static std::vector<std::pair<std::string, std::string>> NamedPictures(SkinConfig& config);

    // Checks the folder (SkinName, Config.xml, every rule, every indicator font and
    // every other picture the configuration names); one line per problem, empty
    // when the skin is complete.
    static std::vector<std::string> Check(const std::string& folder, std::string_view picture_key);
};

} // namespace orvela
