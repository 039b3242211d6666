#include "engine/NumberFormat.h"

#include "engine/OMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace orvela {

namespace {

constexpr int MAX_DIGITS = 63;
constexpr int SCRATCH_SIZE = 128;

// The significant digits of a positive value in the target base, least
// significant first, and the exponent E with value = m * base^E, 1 <= m < base.
// E.g. 1234.5 in base 10: digits 5,4,3,2,1 (read backwards "12345"), E = 3.
struct DigitState {
    int base = 10;
    int count = 0;
    int exponent = 0;
    std::uint8_t digits[MAX_DIGITS + 2] = {};

    int Top() const { return digits[count - 1]; }
};

// Drops the k lowest digits, rounding half up in the base. A carry out of the
// top digit adds a new top digit 1, raises the exponent and drops one more
// digit, so the digit count never grows. Trailing zeros go afterwards.
void RoundDigits(DigitState& state, int k) {
    if (k <= 0) {
        return;
    }
    k = std::min(k, state.count - 1);
    if (k <= 0) {
        return;
    }
    bool round_up = state.digits[k - 1] >= state.base / 2;
    std::memmove(state.digits, state.digits + k, static_cast<std::size_t>(state.count - k));
    state.count -= k;
    if (round_up) {
        int i = 0;
        while (i < state.count && ++state.digits[i] == state.base) {
            state.digits[i++] = 0;
        }
        if (i == state.count) {
            state.digits[state.count++] = 1;
            state.exponent += 1;
            RoundDigits(state, 1);
        }
    }
    int zeros = 0;
    while (zeros < state.count - 1 && state.digits[zeros] == 0) {
        ++zeros;
    }
    std::memmove(state.digits, state.digits + zeros, static_cast<std::size_t>(state.count - zeros));
    state.count -= zeros;
}

// base^exponent; for exponents whose power leaves the double range (values
// below the smallest normal double) the division is done in two halves.
double DivideByPower(double value, int base, int exponent) {
    double power = OMath::IntPower(base, exponent);
    if (power != 0 && std::isfinite(power)) {
        return value / power;
    }
    int half = exponent / 2;
    return value / OMath::IntPower(base, half) / OMath::IntPower(base, exponent - half);
}

// Per-base constants: ln(base) and T, the number of digits of the integer
// m * base^T that still fits 63 bits (17 for base 10, 14 for 16, 62 for 2).
struct BaseConstants {
    double log_base = 0;
    int digit_limit = 0;
    double scale = 0;
};

const BaseConstants& ConstantsOf(int base) {
    static const auto s_table = [] {
        std::array<BaseConstants, 17> table{};
        for (int b = 2; b <= 16; ++b) {
            table[b].log_base = std::log(static_cast<double>(b));
            table[b].digit_limit = static_cast<int>(63 * std::log(2.0) / table[b].log_base) - 1;
            table[b].scale = OMath::IntPower(b, table[b].digit_limit);
        }
        return table;
    }();
    return s_table[base];
}

// Digits of v, least significant first; a constant base lets the compiler
// turn the divisions into shifts and multiplications.
template <int BASE> void ExtractDigits(std::uint64_t v, DigitState& state) {
    do {
        state.digits[state.count++] = static_cast<std::uint8_t>(v % BASE);
        v /= BASE;
    } while (v != 0 && state.count < MAX_DIGITS);
}

void ExtractDigits(std::uint64_t v, DigitState& state) {
    switch (state.base) {
    case 2:
        return ExtractDigits<2>(v, state);
    case 10:
        return ExtractDigits<10>(v, state);
    case 16:
        return ExtractDigits<16>(v, state);
    default:
        do {
            state.digits[state.count++] = static_cast<std::uint8_t>(v % state.base);
            v /= state.base;
        } while (v != 0 && state.count < MAX_DIGITS);
    }
}

DigitState Split(double value, int base) {
    const BaseConstants& constants = ConstantsOf(base);
    DigitState state;
    state.base = base;
    int exponent = static_cast<int>(std::log(value) / constants.log_base);
    double m = DivideByPower(value, base, exponent);
    for (int guard = 0; m >= base && guard < 64; ++guard) {
        m /= base;
        ++exponent;
    }
    for (int guard = 0; m < 1 && guard < 64; ++guard) {
        m *= base;
        --exponent;
    }
    state.exponent = exponent;
    ExtractDigits(static_cast<std::uint64_t>(m * constants.scale + 0.5), state);
    if (state.count >= constants.digit_limit) {
        RoundDigits(state, 4);
    }
    return state;
}

// Writes characters into the scratch line; anything past its end is dropped.
class Line {
public:
    void Put(char c) {
        if (m_length < SCRATCH_SIZE - 1) {
            m_text[m_length++] = c;
        }
    }
    void Put(const char* text) {
        while (*text) {
            Put(*text++);
        }
    }
    int Length() const { return m_length; }
    const char* Text() {
        m_text[m_length] = '\0';
        return m_text;
    }
    void Clear() { m_length = 0; }

private:
    char m_text[SCRATCH_SIZE] = {};
    int m_length = 0;
};

// What a style produced: a text for the field after the sign, or a field of
// "#", or "0", both written from the very start of the output.
enum class Outcome { Text, Hashes, Zero };

int IntegerLength(const DigitState& s) {
    return s.exponent < 0 ? 1 : s.exponent + 1;
}

int FixedLength(const DigitState& s) {
    if (s.exponent < 0) {
        return s.count + 1 - s.exponent;
    }
    return s.exponent < s.count - 1 ? s.count + 1 : s.exponent + 1;
}

int ExponentWidth(const DigitState& s) {
    if (s.exponent == 0) {
        return 2;
    }
    return static_cast<int>(std::log(std::abs(static_cast<double>(s.exponent))) /
                            ConstantsOf(s.base).log_base) +
           2;
}

int FixedDigits(const DigitState& s, int width) {
    if (FixedLength(s) <= width) {
        return s.count;
    }
    if (width < IntegerLength(s)) {
        return -1;
    }
    if (s.exponent < 0) {
        return width + s.exponent - 1;
    }
    return width == s.exponent + 1 ? width : width - 1;
}

int ExponentDigits(const DigitState& s, int width) {
    int x = ExponentWidth(s);
    return width == x + 2 ? 1 : std::min(s.count, width - x - 2);
}

FormatStyle Choose(const DigitState& s, int width) {
    return FixedDigits(s, width) < ExponentDigits(s, width) ? FormatStyle::Exponent
                                                            : FormatStyle::Fixed;
}

void PutDigit(Line& line, const DigitState& s, int index) {
    line.Put(DigitChar(s.digits[index]));
}

Outcome WriteFixed(DigitState& s, int width, Line& line) {
    if (width < IntegerLength(s)) {
        return Outcome::Hashes;
    }
    if (width < FixedLength(s)) {
        int keep = FixedDigits(s, width);
        if (keep < 1) {
            return Outcome::Zero;
        }
        RoundDigits(s, s.count - keep);
    }
    int next = s.count - 1;
    if (s.exponent < 0) {
        line.Put("0.");
        for (int i = 0; i < -s.exponent - 1; ++i) {
            line.Put('0');
        }
        while (next >= 0) {
            PutDigit(line, s, next--);
        }
        return Outcome::Text;
    }
    PutDigit(line, s, next--);
    int remaining = s.exponent;
    while (next >= 0) {
        if (remaining == 0) {
            line.Put('.');
        } else {
            PutDigit(line, s, next--);
        }
        --remaining;
    }
    for (; remaining > 0; --remaining) {
        line.Put('0');
    }
    return Outcome::Text;
}

Outcome WriteInteger(DigitState& s, int width, Line& line) {
    if (s.exponent < 0) {
        return Outcome::Zero;
    }
    if (s.exponent + 1 > width) {
        return Outcome::Hashes;
    }
    if (s.exponent < s.count - 1) {
        RoundDigits(s, s.count - s.exponent - 1);
    }
    int next = s.count - 1;
    for (int position = 0; position <= s.exponent; ++position) {
        if (next >= 0) {
            PutDigit(line, s, next--);
        } else {
            line.Put('0');
        }
    }
    return Outcome::Text;
}

Outcome WriteExponent(DigitState& s, int width, Line& line) {
    int x = ExponentWidth(s);
    if (x + 1 >= width) {
        return Outcome::Hashes;
    }
    int keep = width == x + 2 ? 1 : std::min(s.count, width - x - 2);
    RoundDigits(s, s.count - keep);
    PutDigit(line, s, s.count - 1);
    if (s.count > 1) {
        line.Put('.');
        for (int i = s.count - 2; i >= 0; --i) {
            PutDigit(line, s, i);
        }
    }
    line.Put('^');
    if (s.exponent >= 0) {
        line.Put('+');
    }
    char exponent_text[64];
    FormatNumber(s.exponent, exponent_text, 63, s.base, FormatStyle::Integer);
    line.Put(exponent_text);
    return Outcome::Text;
}

Outcome Write(FormatStyle style, DigitState& s, int width, Line& line) {
    switch (style) {
    case FormatStyle::Integer:
        return WriteInteger(s, width, line);
    case FormatStyle::Exponent:
        return WriteExponent(s, width, line);
    default:
        return WriteFixed(s, width, line);
    }
}

// Lays out the digits in the field after the sign. Rounding may carry into a
// new leading digit and lengthen the text (9999.6 in 4 places would become
// "10000"); Auto then chooses again with the rounded digits, and any other
// style that no longer fits gives "#".
Outcome Lay(FormatStyle style, DigitState& s, int width, Line& line) {
    constexpr int MAX_CHOICES = 3;
    for (int attempt = 0; attempt < MAX_CHOICES; ++attempt) {
        line.Clear();
        FormatStyle chosen = style == FormatStyle::Auto ? Choose(s, width) : style;
        Outcome outcome = Write(chosen, s, width, line);
        if (outcome != Outcome::Text || line.Length() <= width) {
            return outcome;
        }
        if (style != FormatStyle::Auto) {
            break;
        }
    }
    return Outcome::Hashes;
}

void Fill(char* out, char c, int count) {
    std::memset(out, c, static_cast<std::size_t>(std::max(count, 0)));
    out[std::max(count, 0)] = '\0';
}

void Copy(char* out, const char* text, int width) {
    int length = static_cast<int>(std::strlen(text));
    length = std::min(length, std::max(width, 0));
    std::memcpy(out, text, static_cast<std::size_t>(length));
    out[length] = '\0';
}

} // namespace

char DigitChar(int digit) {
    return "0123456789abcdef"[digit & 15];
}

void FormatNumber(double value, char* out, int width, int base, FormatStyle style) {
    width = std::clamp(width, 0, MAX_FORMAT_WIDTH);
    if (base < 2 || base > 16) {
        base = 10;
    }
    if (std::isnan(value)) {
        Copy(out, "NaN", width);
        return;
    }
    if (value >= OMath::MAX_DOUBLE) {
        Copy(out, "+INF", MAX_FORMAT_WIDTH);
        return;
    }
    if (value <= -OMath::MAX_DOUBLE) {
        Copy(out, "-INF", MAX_FORMAT_WIDTH);
        return;
    }
    if (value == 0) {
        Copy(out, "0", MAX_FORMAT_WIDTH);
        return;
    }
    bool negative = value < 0;
    DigitState state = Split(std::fabs(value), base);
    char* field = out;
    if (negative) {
        *field++ = '-';
        width -= 1;
    }
    Line line;
    switch (Lay(style, state, width, line)) {
    case Outcome::Hashes:
        Fill(out, '#', width);
        break;
    case Outcome::Zero:
        Copy(out, "0", MAX_FORMAT_WIDTH);
        break;
    case Outcome::Text:
        Copy(field, line.Text(), width);
        break;
    }
}

std::string FormatFieldNumber(double value, int width, int base) {
    char text[MAX_FORMAT_WIDTH + 1] = {};
    FormatNumber(value, text, std::clamp(width, 1, MAX_FORMAT_WIDTH), base, FormatStyle::Auto);
    std::string result = text;
    if (const std::size_t mark = result.find('^'); mark != std::string::npos)
        result[mark] = 'e';
    return result;
}

} // namespace orvela
