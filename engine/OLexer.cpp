/*
 * Splits a lower-cased copy of an expression into tokens, one per NextToken call, by moving a
 * single read position through it. Reset loads the text and clears the previous token; before it
 * runs, the text is empty and NextToken yields EndOfInput. NextToken chooses a branch from one
 * character and leaves the details in the last name, number and operand mark, which the next name
 * or number overwrites. The previous token kind feeds back into the choice, because it decides
 * whether a number or "=" may stand here. Problems go to the sink given at construction.
 */
#include "engine/OLexer.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace orvela {

namespace {

bool IsBlank(char c) {
    // The cast is needed because std::isspace is undefined for negative values other than EOF, and
    // a plain char above 127 may be negative.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsNameChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}
bool IsHexDigit(char c) {
    // Only lower-case letters count, since Reset has already folded the text.
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}

int DigitValue(char c) {
    // Expects a character that IsHexDigit accepts, in lower case: 'f' gives 'f' - 'a' + 10 = 15.
    return IsDigit(c) ? c - '0' : c - 'a' + 10;
}

// Weighs the digits from the last one, as sum of d(i) * base^i. Zero digits
// add nothing; skipping them keeps a long run of zeros at 0 once the weight
// has grown to infinity.
double DigitsValue(std::string_view digits, double base) {
    // For "1f" in base 16 the loop adds 15 * 1 and then 1 * 16, giving 31. An empty run gives 0.
    double value = 0;
    double weight = 1;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int digit = DigitValue(*it);
        if (digit != 0) {
            value += digit * weight;
        }
        weight *= base;
    }
    return value;
}

} // namespace

OLexer::OLexer(ErrorSink report_error) : m_report_error(std::move(report_error)) {}

bool OLexer::Reset(std::string_view text) {
    m_text.assign(text);
    for (char& c : m_text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    m_position = 0;
    m_last_kind = TokenKind::None;
    // The name is a view into m_text, so it has to be dropped once the text is replaced; a view
    // kept by a caller across Reset would dangle.
    m_last_name = {};
    m_last_number = 0;
    m_mark = OperandMark::Plain;
    SkipAllBlanks();
    if (AtEnd()) {
        m_report_error(COMPILE_EMPTY_STRING, {}, 0);
        return false;
    }
    // Consuming a leading "#" here keeps NextToken from treating it as the start of a comment that
    // swallows the whole first line.
    if (Peek() == '#' || Peek() == '@') {
        ++m_position;
    }
    return true;
}

char OLexer::ReadChar() {
    // The end returns 0 without advancing, so UnreadChar may only follow a read that really
    // consumed a character; otherwise it would step back over an earlier one.
    return AtEnd() ? '\0' : m_text[m_position++];
}

void OLexer::UnreadChar() {
    if (m_position > 0) {
        --m_position;
    }
}

void OLexer::SkipBlanksExceptLineFeed() {
    while (!AtEnd() && m_text[m_position] != '\n' && IsBlank(m_text[m_position])) {
        ++m_position;
    }
}

void OLexer::SkipAllBlanks() {
    while (!AtEnd() && IsBlank(m_text[m_position])) {
        ++m_position;
    }
}

void OLexer::ReadOperandMark() {
    SkipAllBlanks();
    // Clearing the mark first keeps the suffix of an earlier operand from sticking to this one: in
    // "5%+x" the 5 gets Percent and x gets Plain.
    m_mark = OperandMark::Plain;
    if (Peek() == '%') {
        m_mark = OperandMark::Percent;
        ++m_position;
    } else if (Peek() == '!') {
        m_mark = OperandMark::Factorial;
        ++m_position;
    }
}

// "&" continues the expression on the next line; only blanks may stand between
// it and the line break.
TokenKind OLexer::ReadContinuation() {
    while (!AtEnd() && m_text[m_position] != '\n' && m_text[m_position] != '\r' &&
           IsBlank(m_text[m_position])) {
        ++m_position;
    }
    if (AtEnd()) {
        return TokenKind::EndOfInput;
    }
    char c = ReadChar();
    if (c != '\n' && c != '\r') {
        m_report_error(COMPILE_BAD_LEXEME, {}, 0);
        return TokenKind::Error;
    }
    SkipBlanksExceptLineFeed();
    return AtEnd() ? TokenKind::EndOfInput : TokenKind::None;
}

TokenKind OLexer::NextToken() {
    TokenKind kind = TokenKind::None;
    SkipBlanksExceptLineFeed();
    char c = ReadChar();
    // A returned 0 alone is not proof of the end, as the text itself may hold a NUL; one in the
    // middle falls through to the bad-lexeme branch.
    if (c == '\0' && AtEnd()) {
        kind = TokenKind::EndOfInput;
    } else if (c == '#') {
        // A "#" comment runs up to the line feed, which is consumed with it and ends the
        // statement. "1#note\n2" therefore gives Number, StatementEnd, Number.
        while (!AtEnd() && m_text[m_position] != '\n') {
            ++m_position;
        }
        kind = AtEnd() ? TokenKind::EndOfInput : (++m_position, TokenKind::StatementEnd);
    } else if (c == '&') {
        kind = ReadContinuation();
        if (kind == TokenKind::None) {
            // The continuation itself yields no token, so the first character of the next line
            // takes over and is classified below.
            c = ReadChar();
        }
    }
    if (kind == TokenKind::None) {
        if (IsDigit(c) || c == '.') {
            // Two numbers in a row have no operator between them, so "2 3" is rejected at the 3,
            // before its digits are read.
            if (m_last_kind == TokenKind::Number) {
                m_report_error(COMPILE_CANNOT_READ_NUMBER, {}, 0);
                kind = TokenKind::Error;
            } else {
                // ReadNumber expects to start on the first digit or point, so the character taken
                // above is put back.
                UnreadChar();
                m_last_number = ReadNumber();
                kind = TokenKind::Number;
            }
        } else if (c == '\n' || c == ':' || c == ';') {
            kind = TokenKind::StatementEnd;
        } else if (c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == '-' ||
                   c == '/' || c == '^') {
            // The cast works because these enumerators have the character codes as their values; a
            // new operator needs both an enumerator and an entry in this condition.
            kind = static_cast<TokenKind>(c);
        } else if (c == '=') {
            // Assignment is accepted only directly after a name: "x=1" passes, while "2=1" and
            // ")=1" are errors.
            if (m_last_kind == TokenKind::Name) {
                kind = TokenKind::Assign;
            } else {
                m_report_error(COMPILE_INVALID_ASSIGNMENT, {}, 0);
                kind = TokenKind::Error;
            }
        } else if (IsLetter(c) || c == '_') {
            // The first character is already consumed, so the name starts one position back.
            std::size_t start = m_position - 1;
            while (!AtEnd() && IsNameChar(m_text[m_position])) {
                ++m_position;
            }
            m_last_name = std::string_view(m_text).substr(start, m_position - start);
            ReadOperandMark();
            kind = TokenKind::Name;
        } else {
            m_report_error(COMPILE_BAD_LEXEME, std::string_view(&c, 1), 0);
            kind = TokenKind::StatementEnd;
        }
    }
    // Stored on every path, errors included, since the next call tests it for adjacent numbers and
    // for "=".
    m_last_kind = kind;
    return kind;
}

double OLexer::ReadDigitRun(int base, int error_code) {
    std::size_t start = m_position;
    bool (*is_digit)(char) = base == 16 ? IsHexDigit : [](char c) { return c == '0' || c == '1'; };
    while (!AtEnd() && is_digit(m_text[m_position])) {
        ++m_position;
    }
    std::string_view digits = std::string_view(m_text).substr(start, m_position - start);
    char stop = Peek();
    // A run that stops at a letter, or in binary at a digit from 2 to 9, is a malformed literal
    // rather than a number followed by something else. "0b102" collects "10", reports the '2' and
    // gives 0. The stopping character stays unread.
    bool bad_stop = base == 16 ? IsLetter(stop) : (IsLetter(stop) || IsDigit(stop));
    if (bad_stop) {
        m_report_error(error_code, {}, stop);
        return 0;
    }
    return base == 16 ? HexDigitsValue(digits) : BinDigitsValue(digits);
}

double OLexer::ReadNumber() {
    std::size_t start = m_position;
    double value = 0;
    // The bound check lets a lone "0" at the end of the text be read as a decimal.
    char prefix = m_position + 1 < m_text.size() ? m_text[m_position + 1] : '\0';
    if (Peek() == '0' && (prefix == 'x' || prefix == 'b')) {
        m_position += 2;
        bool has_digit =
            !AtEnd() && (prefix == 'x' ? IsHexDigit(Peek()) : (Peek() == '0' || Peek() == '1'));
        if (!has_digit) {
            // No literal: the next token meets the digit right after a number.
            m_position = start;
            m_mark = OperandMark::Plain;
            return 0;
        }
        value = prefix == 'x' ? ReadDigitRun(16, COMPILE_BAD_HEX_CHAR)
                              : ReadDigitRun(2, COMPILE_BAD_BIN_CHAR);
    } else {
        while (IsDigit(Peek())) {
            ++m_position;
        }
        if (Peek() == '.') {
            ++m_position;
            while (IsDigit(Peek())) {
                ++m_position;
            }
        }
        // The literal ends here unless a complete exponent follows, so an unfinished one never
        // reaches the conversion.
        std::size_t end = m_position;
        if (Peek() == 'e') {
            ++m_position;
            std::size_t after_e = m_position;
            if (Peek() == '+' || Peek() == '-') {
                ++m_position;
            }
            if (IsDigit(Peek())) {
                while (IsDigit(Peek())) {
                    ++m_position;
                }
                end = m_position;
            } else {
                // "2e" reads as 2: the letter is consumed, a sign after it is not.
                m_position = after_e;
            }
        }
        std::string_view literal = std::string_view(m_text).substr(start, end - start);
        // A lone point has no digits to convert and keeps the value 0.
        if (literal != ".") {
            // std::from_chars needs no terminating zero and ignores the locale, so the point is
            // the decimal separator everywhere. It leaves the value untouched when out of range,
            // which is why "1e400" needs the second conversion below.
            auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value,
                                          std::chars_format::general);
            if (result.ec == std::errc::result_out_of_range) {
                // Beyond the double range: the C conversion gives infinity or 0.
                value = std::strtod(std::string(literal).c_str(), nullptr);
            }
        }
    }
    ReadOperandMark();
    return value;
}

double OLexer::HexDigitsValue(std::string_view digits) {
    return DigitsValue(digits, 16);
}

double OLexer::BinDigitsValue(std::string_view digits) {
    return DigitsValue(digits, 2);
}

} // namespace orvela
