// Picture banks of any content must load or be refused without fault. A loaded bank
// has consistent pictures, and when its pictures encode again they must decode to
// the same pictures. The input is split as PictureBankInput.h describes.

#include "fuzz/PictureBankInput.h"
#include "storage/PictureBank.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool IsMaskMode(int mode) {
    return mode == 2 || mode == 3;
}

// Reads every pixel and mask byte, so ASan sees any read outside them.
void TouchPicture(const orvela::BankPicture& picture) {
    std::size_t count = std::size_t(picture.width) * std::size_t(picture.height);
    bool has_mask = picture.is_mask || IsMaskMode(picture.Mode());
    if (picture.pixels.size() != (picture.is_mask ? 0 : count) ||
        picture.mask.size() != (has_mask ? count : 0))
        std::abort();
    volatile unsigned sink = 0;
    for (std::uint16_t pixel : picture.pixels)
        sink = sink + pixel;
    for (std::uint8_t value : picture.mask)
        sink = sink + value;
}

bool SamePicture(const orvela::BankPicture& a, const orvela::BankPicture& b) {
    return a.flags == b.flags && a.width == b.width && a.height == b.height && a.key == b.key &&
           a.pixels == b.pixels && a.mask == b.mask && a.is_mask == b.is_mask;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto files = orvela::fuzz::SplitBankInput(std::span(data, size));
    auto bank = orvela::PictureBank::Decode(files, 2);
    if (!bank)
        return 0;
    if (bank->Count() != bank->StoredCount() + 2 || bank->Picture(bank->StoredCount()) != nullptr)
        std::abort();
    std::vector<orvela::BankPicture> pictures;
    for (int number = 0; number < bank->StoredCount(); ++number) {
        TouchPicture(*bank->Picture(number));
        pictures.push_back(*bank->Picture(number));
    }
    // Overlapping pictures may not fit once laid out apart; that refusal is fine.
    auto encoded = orvela::EncodePictureBank(pictures);
    if (!encoded)
        return 0;
    auto again = orvela::PictureBank::Decode(*encoded, 0);
    if (!again || again->StoredCount() != bank->StoredCount())
        std::abort();
    for (int number = 0; number < bank->StoredCount(); ++number) {
        if (!SamePicture(*again->Picture(number), *bank->Picture(number)))
            std::abort();
    }
    return 0;
}
