// Ciphered settings files of any content must be refused or deciphered without fault;
// what deciphers must encode and decode back to the same text.

#include "storage/CipherFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view KEY = "Wq7mZr3x";
    auto text = orvela::DecodeCipheredBytes(std::span(data, size), KEY);
    if (text) {
        auto again = orvela::DecodeCipheredBytes(orvela::EncodeCipheredText(*text, KEY), KEY);
        if (!again || *again != *text) {
            std::abort();
        }
    }
    return 0;
}
