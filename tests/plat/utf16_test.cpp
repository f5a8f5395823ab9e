/*
 * Checks the conversion between UTF-16 and UTF-8 in both directions, first with valid text and
 * then with damaged input. Damage must not stop a conversion: U+FFFD stands in for the bad part
 * and the text after it is kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "plat/utf16.h"

namespace {

TEST(Utf16Text, RoundTripsEveryPlaneThroughUtf8)
{
    const std::u16string text = u"A\u00B0\u05D0\uFE8F\U0001F600z";
    const std::string utf8 = plat::utf16ToUtf8(text);
    EXPECT_EQ(utf8, "A\xC2\xB0\xD7\x90\xEF\xBA\x8F\xF0\x9F\x98\x80z");
    EXPECT_EQ(plat::utf8ToUtf16(utf8), text);
}

TEST(Utf16Text, LoneSurrogatesBecomeReplacementCharacters)
{
    const std::u16string text{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    // The literal is split before the b, which would otherwise be read as one more digit of the
    // hex escape.
    EXPECT_EQ(plat::utf16ToUtf8(text), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(Utf16Text, MalformedUtf8IsReplacedAndDecodingGoesOn)
{
    // A cut sequence counts as one error: E2 82 before an A gives one U+FFFD, not two.
    struct Case {
        const char* what;
        std::string input;
        std::u16string expected;
    };
    const Case cases[] = {
        {"overlong slash", "\xC0\xAF/", u"\uFFFD/"},
        {"encoded surrogate", "\xED\xA0\x80x", u"\uFFFDx"},
        {"cut sequence before ASCII", "\xE2\x82" "A", u"\uFFFDA"},
        {"cut sequence at the end", "ok\xE2", u"ok\uFFFD"},
        {"stray continuation byte", "\x80" "a", u"\uFFFDa"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::utf8ToUtf16(c.input), c.expected) << c.what;
    }
}

} // namespace
