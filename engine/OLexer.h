#pragma once
// Turns the expression text into tokens on demand, one per call, and reads
// decimal, "0x" hexadecimal and "0b" binary literals with their "%" and "!"
// suffixes. It knows no names: whether a name is a variable, a constant or a
// function is the parser's business. Errors go to the compile-error recorder.

#include <functional>
#include <string>
#include <string_view>

namespace orvela {

enum class TokenKind : int {
    None = 0,
    // Operator tokens are the character itself.
    OpenParen = '(',
    CloseParen = ')',
    Multiply = '*',
    Plus = '+',
    Comma = ',',
    Minus = '-',
    Divide = '/',
    Caret = '^',
    Name = 256,
    Number,
    Assign,
    StatementEnd,
    EndOfInput,
    Error,
};

enum class OperandMark : unsigned char { Plain, Percent, Factorial };

// Codes of the compile message table shared by the lexer and the parser.
enum CompileErrorCode : int {
    COMPILE_UNKNOWN = 0,
    COMPILE_BAD_LEXEME = 1,
    COMPILE_NAME_AFTER_NUMBER = 2,
    COMPILE_UNKNOWN_FUNCTION_0 = 3,
    COMPILE_UNKNOWN_FUNCTION_1 = 4,
    COMPILE_UNKNOWN_FUNCTION_2 = 5,
    COMPILE_UNKNOWN_FUNCTION_3 = 6,
    COMPILE_TOO_MANY_ARGUMENTS = 8,
    COMPILE_COMMA_OR_CLOSE_EXPECTED = 9,
    COMPILE_UNKNOWN_NAME = 10,
    COMPILE_MISSING_CLOSE = 11,
    COMPILE_MISSING_PRIMARY = 12,
    COMPILE_EMPTY_STRING = 13,
    COMPILE_BAD_HEX_CHAR = 14,
    COMPILE_BAD_BIN_CHAR = 15,
    COMPILE_CANNOT_READ_NUMBER = 16,
    COMPILE_INVALID_ASSIGNMENT = 17,
    // The expression nests deeper than the evaluator's limit.
    COMPILE_TOO_DEEP = 18,
};

class OLexer {
public:
    // Receives (code, appended text, offending character or 0).
    using ErrorSink = std::function<void(int, std::string_view, char)>;

    explicit OLexer(ErrorSink report_error);

    // Starts a new text: copies and lower-cases it, resets the position and the
    // last token. Skips leading blanks and one "#" or "@" display-base marker.
    // Returns false when the text is blank (after reporting "empty string").
    bool Reset(std::string_view text);

    TokenKind NextToken();
    double ReadNumber();

    static double HexDigitsValue(std::string_view digits);
    static double BinDigitsValue(std::string_view digits);

    TokenKind LastKind() const { return m_last_kind; }
    std::string_view LastName() const { return m_last_name; }
    double LastNumber() const { return m_last_number; }
    OperandMark Mark() const { return m_mark; }

private:
    // Returns the character at the read position and advances, or 0 at the end.
    char ReadChar();
    void UnreadChar();
    bool AtEnd() const { return m_position >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_position]; }
    void SkipBlanksExceptLineFeed();
    void SkipAllBlanks();
    void ReadOperandMark();
    TokenKind ReadContinuation();
    double ReadDigitRun(int base, int error_code);

    ErrorSink m_report_error;
    std::string m_text;
    std::size_t m_position = 0;
    TokenKind m_last_kind = TokenKind::None;
    std::string_view m_last_name;
    double m_last_number = 0;
    OperandMark m_mark = OperandMark::Plain;
};

} // namespace orvela
