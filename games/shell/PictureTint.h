#pragma once
// Coloured copies of light pictures, made at run time into a bank's extra
// slots: each channel is multiplied by the colour's.

#include "storage/PictureBank.h"

#include <cstdint>

namespace orvela {

// The picture with every pixel multiplied by colour (RGB565); mask and mode kept.
BankPicture TintedPicture(const BankPicture& picture, std::uint16_t colour);

} // namespace orvela
