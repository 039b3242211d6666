#include "platform/Latin1.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

TEST(Latin1Test, RoundTripsEveryLatin1Character) {
    std::string all;
    for (int code = 1; code < 256; ++code)
        all.push_back(static_cast<char>(code));
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
    EXPECT_EQ(Latin1ToUtf8("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
}

TEST(Latin1Test, ReplacesWhatLatin1CannotHold) {
    struct Case {
        const char* utf8;
        const char* latin1;
    } cases[] = {
        {"\xE2\x82\xAC 5", "? 5"},   // euro sign: outside Latin-1
        {"\xF0\x9F\x98\x80!", "?!"}, // four-byte sequence
        {"a\xC3", "a?"},             // truncated sequence
        {"\xC3(", "?("},             // bad continuation byte
        {"\xC0\xAF", "??"},          // overlong two-byte slash
        {"\xE0\x80\xAF", "???"},     // overlong three-byte slash
        {"\xFF\xFE", "??"},          // bytes that start nothing
        {"5\xE2\x88\x92"
         "2",
         "5-2"}, // the minus sign of typeset mathematics
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.utf8);
        EXPECT_EQ(Utf8ToLatin1(row.utf8), row.latin1);
    }
}

} // namespace
} // namespace orvela
