// The remote request language: tokens, the automaton's actions and the
// token accessors that the request handlers read.
#include <gtest/gtest.h>

#include <string>

#include "ioa/sioappl.h"

namespace {

using SioC = SerialIOApplicationC;

// The scan leaves its tokens in static state of SioC, so getTokenNumber and getTokenName, called
// after this, describe the latest request parsed. A second call replaces what the first one left;
// a test has to read its tokens before it parses again.
std::int16_t parse(const std::string& i_text)
{
    return SioC::parseRequest(i_text.c_str());
}

// Accepted results are the base ACCEPTED plus the action number, so ACCEPTED + 31 comes back as
// 31. The difference names an action only for an accepted request; REJECTED is compared directly
// with the result of parse instead.
std::int16_t action(std::int16_t i_result)
{
    return static_cast<std::int16_t>(i_result - SioC::ACCEPTED);
}

// Besides the plain forms, the table fixes the tolerant cases: keywords match in either case,
// singular and plural forms share an action, and text after a complete request is ignored, so
// JOB/CONF/LIST/XYZ is still 27. An empty token ends the request where it stands, which makes
// JOB/CONF//LIST the same as JOB/CONF, action 26.
TEST(RemoteRequest, EveryRequestFormIsAcceptedWithItsAction)
{
    struct CaseS {
        const char* text;
        std::int16_t action;
    };
    const CaseS forms[] = {
        {"APP/CONF/LIST", 0},       {"APPL/CONF/LIST", 0},         {"SETOUT", 1},
        {"APP/SETOUT", 1},          {"ERASE/CODE", 2},             {"ERASE/CODES", 2},
        {"RCV/CODE", 3},            {"SND/CODE", 4},               {"CODE/CONF", 5},
        {"CODE/CONF/LIST", 6},      {"CODE/ERASE/3", 7},           {"CODE/RCV/3", 8},
        {"CODE/SET/Name/3", 9},     {"CODE/SND/3", 10},            {"CONF/FORM/3", 11},
        {"SND/FORM/3", 12},         {"FORM/CONF/LIST", 13},        {"FORM/ERASE/3", 14},
        {"FORM/SET/3", 15},         {"FORM/SET/3/2", 16},          {"FORM/SND/3", 17},
        {"SND/COORD", 18},          {"SND/COORDS", 18},            {"JOB/SND/COORD/3", 19},
        {"RCV/COORD", 20},          {"RCV/OBSERV", 21},            {"JOB/RCV/COORD/3", 22},
        {"JOB/RCV/OBSERV/3", 23},   {"ERASE/COORD", 24},           {"ERASE/OBSERV", 25},
        {"JOB/CONF", 26},           {"JOB/CONF/", 26},             {"JOB/CONF/LIST", 27},
        {"JOB/ERASE/COORD/3", 28},  {"JOB/ERASE/3", 29},           {"JOB/ERASE/OBSERV/3", 30},
        {"JOB/SET/3", 31},          {"JOB/SET/Job/3", 32},         {"JOB/SET/Job/3/Op", 33},
        {"JOB/SET/Job/3/Op/N1", 34}, {"JOB/SET/Job/3/Op/N1/N2", 35}, {"JOB/CONF/ERASE", 36},
        {"FORM/CONF/ERASE", 37},    {"A,01,Z,", 38},               {"job/conf/list", 27},
        {"JOB/CONF/LIST/XYZ", 27},  {"JOB/CONF//LIST", 26},        {"CODES/SND/3", 10},
        {"FORM/SET/3/2/1/", 16},
    };
    for (const CaseS& form : forms) {
        EXPECT_EQ(parse(form.text), SioC::ACCEPTED + form.action) << form.text;
    }
}

TEST(RemoteRequest, MalformedRequestsAreRejected)
{
    const char* rejected[] = {
        "",                     // an end token at the start
        "JOB/SET/12345/5",      // five digits are no number
        "JOB/SET/1234A/5",      // nor a name
        "JOB/SET/MyJob/3/12",   // a number where a name or the end belongs
        "A,1,Z,",               // one digit: no data line
        "CODE/SET/A-B/1",       // '-' is no name character
        "JOB/CONF/LIST2",
        "FORM/SET/3/x",
        "CODE/CONF/ERASE",
        "/JOB/CONF/LIST",
    };
    for (const char* text : rejected) {
        EXPECT_EQ(parse(text), SioC::REJECTED) << text;
    }
    EXPECT_EQ(SioC::parseRequest(nullptr), SioC::REJECTED);
}

// Names and numbers are counted apart, each from the end of the request, and keywords that served
// as keywords are not counted. In JOB/SET/MyJob/3/Op/N1/N2 name 1 is N2 and name 4 is MyJob, while
// number 1 is 3. An index without a token gives -1 for a number and null for a name.
TEST(RemoteRequest, NumbersAndNamesAreReadBackFromTheEnd)
{
    ASSERT_EQ(action(parse("JOB/SET/1234/5")), 31);
    EXPECT_EQ(SioC::getTokenNumber(1), 1234);
    // JOB/SET/1234 is complete by itself, so the trailing 5 never becomes a token and number 1 is
    // 1234.
    EXPECT_EQ(SioC::getTokenNumber(2), -1);

    ASSERT_EQ(action(parse("JOB/SET/JOB/3")), 32);
    EXPECT_STREQ(SioC::getTokenName(1), "JOB") << "a keyword where a name belongs is a name";
    EXPECT_EQ(SioC::getTokenNumber(1), 3);

    ASSERT_EQ(action(parse("JOB/SET/MyJob/3/Op/N1/N2")), 35);
    EXPECT_STREQ(SioC::getTokenName(1), "N2");
    EXPECT_STREQ(SioC::getTokenName(2), "N1");
    EXPECT_STREQ(SioC::getTokenName(3), "Op");
    EXPECT_STREQ(SioC::getTokenName(4), "MyJob") << "names keep the case they were received in";
    EXPECT_EQ(SioC::getTokenName(5), nullptr);
    EXPECT_EQ(SioC::getTokenName(0), nullptr);
    EXPECT_EQ(SioC::getTokenNumber(1), 3);

    // With two numbers the last one comes first: number 1 is the 2, number 2 is the slot 3.
    ASSERT_EQ(action(parse("FORM/SET/3/2")), 16);
    EXPECT_EQ(SioC::getTokenNumber(1), 2);
    EXPECT_EQ(SioC::getTokenNumber(2), 3);
    EXPECT_EQ(action(parse("FORM/SET/3")), 15);
}

// Cut after 16 characters a name would name another job or list, and its
// rest would read as a token of its own: a longer token is refused whole.
TEST(RemoteRequest, TokensLongerThanSixteenCharactersAreRefused)
{
    ASSERT_EQ(action(parse("CODE/SET/ABCDEFGHIJKLMNOP/1")), 9);
    EXPECT_STREQ(SioC::getTokenName(1), "ABCDEFGHIJKLMNOP") << "sixteen characters are a name";

    // Q is the seventeenth character, one more than a token may have. The list tries the long
    // token in the place of a first name, of a later name and of a keyword.
    for (const char* text : {"CODE/SET/ABCDEFGHIJKLMNOP1234/1", "JOB/SET/ABCDEFGHIJKLMNOPQ/3",
                             "JOB/SET/Job/3/ABCDEFGHIJKLMNOPQ", "CODE/SET/ABCDEFGHIJKLMNOPQ/1",
                             "JOB/CONF/LISTLISTLISTLISTLIST"}) {
        EXPECT_EQ(parse(text), SioC::REJECTED) << text;
    }

    const char* pPosition = "ABCDEFGHIJKLMNOPQ/3";
    EXPECT_EQ(SioC::nextToken(&pPosition, 7).m_nClass, SioC::TC_INVALID);
    EXPECT_STREQ(pPosition, "3") << "the whole token is passed over";
}

TEST(RemoteRequest, DataLineOfTheTransferProtocolHasNoTokens)
{
    // A request with a number goes first, so that tokens left over from it would show up in the
    // checks after the data line.
    ASSERT_EQ(action(parse("JOB/SET/1234/5")), 31);
    ASSERT_EQ(action(parse("A,01,Z,")), SioC::ACTION_DATA_LINE);
    EXPECT_EQ(SioC::s_tokenCount, 0);
    EXPECT_EQ(SioC::getTokenNumber(1), -1);
    EXPECT_EQ(SioC::getTokenName(1), nullptr);
}

// The class depends on the text and on the state. One to four digits are a number; digits followed
// by letters are a name as long as there are fewer than four of them, so 12AB is a name and 1234A
// is invalid.
TEST(RemoteRequest, TokenClasses)
{
    struct CaseS {
        const char* text;
        // The same keyword can be read differently by state: SET is a name in state 7, and the
        // keyword with NOF_STATES.
        std::int16_t state;
        std::int16_t cls;
    };
    const CaseS cases[] = {
        {"0", 0, SioC::TC_NUMBER},
        {"9999", 0, SioC::TC_NUMBER},
        {"12AB", 0, SioC::TC_NAME},
        {"a.b_(c)#&%?!@$[]", 0, SioC::TC_NAME},
        {"{}<> ", 0, SioC::TC_NAME},
        {"12345", 0, SioC::TC_INVALID},
        {"1234A", 0, SioC::TC_INVALID},
        {"+1", 0, SioC::TC_INVALID},
        {"A,B", 0, SioC::TC_INVALID},
        {"A\tB", 0, SioC::TC_INVALID},
        {"setout", 0, SioC::TC_SETOUT},
        {"Codes", 0, SioC::TC_CODE},
        {"SET", 7, SioC::TC_NAME},
        {"SET", SioC::NOF_STATES, SioC::TC_SET},
        {"", 0, SioC::TC_END},
        {"/x", 0, SioC::TC_END},
    };
    for (const CaseS& c : cases) {
        // nextToken moves the pointer it is given, so each case works on its own copy and c.text
        // stays whole for the failure message.
        const char* pPosition = c.text;
        EXPECT_EQ(SioC::nextToken(&pPosition, c.state).m_nClass, c.cls) << c.text;
    }

    const char* pPosition = "JOB/conf";
    SioC::nextToken(&pPosition, 0);
    EXPECT_STREQ(pPosition, "conf") << "the position moves over the token and its slash";
    // A loop over the tokens must stop at the end token, because asking again at an empty token
    // returns the same position.
    const char* pEnd = "//";
    SioC::nextToken(&pEnd, 0);
    EXPECT_STREQ(pEnd, "//") << "an empty token does not move";
}

} // namespace
