#pragma once
// The input format of PictureBankFuzzer: the index, then each data file, every piece
// after the first preceded by the four bytes "BMDT". Pieces beyond the tenth data
// file are dropped. Shared by the fuzzer and the program that writes its seeds.

#include "storage/PictureBank.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace orvela::fuzz {

inline constexpr std::string_view BANK_PIECE_SEPARATOR = "BMDT";

inline PictureBankFiles SplitBankInput(std::span<const std::uint8_t> input) {
    PictureBankFiles files;
    auto piece_start = input.begin();
    bool first = true;
    while (true) {
        auto piece_end = std::search(piece_start, input.end(), BANK_PIECE_SEPARATOR.begin(),
                                     BANK_PIECE_SEPARATOR.end());
        std::vector<std::uint8_t> piece(piece_start, piece_end);
        if (first)
            files.index = std::move(piece);
        else if (files.data_files.size() < std::size_t(PictureBank::MAX_DATA_FILES))
            files.data_files.push_back(std::move(piece));
        first = false;
        if (piece_end == input.end())
            return files;
        piece_start = piece_end + std::ptrdiff_t(BANK_PIECE_SEPARATOR.size());
    }
}

// Nothing when a piece holds the separator itself and would not split back.
inline std::optional<std::vector<std::uint8_t>> JoinBankFiles(const PictureBankFiles& files) {
    std::vector<std::uint8_t> joined = files.index;
    for (const auto& file : files.data_files) {
        joined.insert(joined.end(), BANK_PIECE_SEPARATOR.begin(), BANK_PIECE_SEPARATOR.end());
        joined.insert(joined.end(), file.begin(), file.end());
    }
    auto pieces = SplitBankInput(joined);
    if (pieces.index != files.index || pieces.data_files != files.data_files)
        return std::nullopt;
    return joined;
}

} // namespace orvela::fuzz
