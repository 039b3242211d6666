#pragma once
// A skin made by a test: a temporary installation folder that is the working
// directory while the skin lives, with "skins/test/" holding pictures written by
// the storage code and `CurrentSkin` loaded from the given XML. Also a headless
// platform made current for the toolkit.

#include "platform/headless/HeadlessPlatform.h"
#include "storage/ClpWriter.h"
#include "storage/SkinCatalogue.h"
#include "storage/SkinConfig.h"
#include "storage/StorageKeys.h"
#include "toolkit/ToolkitPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvela::testing {

// One frame of a test picture: a solid rectangle, with an optional colour key.
struct SolidFrame {
    int width = 1;
    int height = 1;
    int colour = 0;
};

class TestSkin {
public:
    TestSkin() : m_previous(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvela-toolkit-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(m_path + "/skins/test");
        std::filesystem::current_path(m_path);
        SkinFolder = "test";
        SetToolkitPlatform(&platform);
    }
    ~TestSkin() {
        SetToolkitPlatform(nullptr);
        CurrentSkin = SkinConfig();
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TestSkin(const TestSkin&) = delete;
    TestSkin& operator=(const TestSkin&) = delete;

    // The skin's configuration: the text goes inside <Calculator>.
    bool SetConfig(const std::string& inner_xml) {
        return CurrentSkin.LoadFromText("<Calculator>" + inner_xml + "</Calculator>");
    }

    // A picture of one frame per entry, or one sequence per entry of `sequences`.
    void AddPicture(const std::string& file_name, const std::vector<SolidFrame>& frames,
                    std::uint32_t colour_key = 0x010203) {
        WritePicture(file_name, frames, {}, colour_key);
    }
    // A picture with sequences: entry i lists the frame indices of sequence i.
    void AddSequencedPicture(const std::string& file_name, const std::vector<SolidFrame>& images,
                             const std::vector<std::vector<int>>& sequences) {
        WritePicture(file_name, images, sequences, 0x010203);
    }

    std::string SkinFile(const std::string& name) const { return "skins/test/" + name; }
    const std::string& Path() const { return m_path; }

    HeadlessPlatform platform;

private:
    void WritePicture(const std::string& file_name, const std::vector<SolidFrame>& frames,
                      const std::vector<std::vector<int>>& sequences, std::uint32_t colour_key) {
        std::vector<ClpSourceImage> images;
        for (const SolidFrame& frame : frames) {
            ClpSourceImage image;
            image.width = frame.width;
            image.height = frame.height;
            for (int pixel = 0; pixel < frame.width * frame.height; ++pixel) {
                image.bgr.push_back(static_cast<std::uint8_t>(frame.colour));
                image.bgr.push_back(static_cast<std::uint8_t>(frame.colour >> 8));
                image.bgr.push_back(static_cast<std::uint8_t>(frame.colour >> 16));
            }
            images.push_back(std::move(image));
        }
        ClpWriteOptions options;
        if (!sequences.empty()) {
            for (const std::vector<int>& sequence : sequences) {
                std::vector<ClpSourceFrame> source_frames;
                for (int index : sequence)
                    source_frames.push_back(ClpSourceFrame{index, 0, 0, colour_key, 1, 0, 0});
                options.sequences.push_back(std::move(source_frames));
            }
        } else {
            std::vector<ClpSourceFrame> source_frames;
            for (int index = 0; index < static_cast<int>(frames.size()); ++index)
                source_frames.push_back(ClpSourceFrame{index, 0, 0, colour_key, 1, 0, 0});
            options.sequences.push_back(std::move(source_frames));
        }
        const auto bytes = EncodeClpFile(images, options, PictureKey());
        std::ofstream(SkinFile(file_name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()),
                   static_cast<std::streamsize>(bytes->size()));
    }

    std::filesystem::path m_previous;
    std::string m_path;
};

} // namespace orvela::testing
