/*
 * Turns one line of text from the serial peer into an action and carries it out. create() has
 * parseRequest() cut the text at each '/' and run the token classes through a state table. The
 * resulting action number goes to the form, job or code handlers, which either answer at once or
 * hand back an application for a longer transfer. The tokens, the time-out timer and the current
 * form and job are static, so one request must be finished before the next is parsed. Further down
 * are the transfer's time-out handling, a guard that restores instrument settings, and start-up
 * and shut-down.
 */
#include "ioa/sioappl.h"

#include <cstdio>
#include <cstring>

#include "appl/com/com_busy.h"
#include "appl/com/com_sysval.h"
#include "ioa/fixtrans.h"
#include "ioa/ioappl.h"
#include "ioa/jobmeas.h"
#include "ioa/form.h"
#include "ioa/jobtable.h"
#include "ioa/sioline.h"
#include "ioa/xmltags.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/remparse.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/timerevt.h"
#include "mmii/owntimer.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

// Plain ASCII ranges here and in the two functions below keep the parse independent of the C
// locale.
bool isDigit(char i_char)
{
    return i_char >= '0' && i_char <= '9';
}

// Names take upper-case letters and these; lower-case letters count as
// their upper-case forms.
bool isNameChar(char i_char)
{
    // strchr also finds the terminating zero of its list, so '\0' has to be ruled out first.
    // Lower-case letters fail this test; callers pass the upper-cased copy.
    return (i_char >= 'A' && i_char <= 'Z') || (i_char != '\0' && std::strchr("._()#&%?!@$[]{}<> ", i_char) != nullptr);
}

char toUpper(char i_char)
{
    return i_char >= 'a' && i_char <= 'z' ? static_cast<char>(i_char - 32) : i_char;
}

// 'A', ',', two digits, ',' ... ',': a data line of the transfer protocol.
bool isDataLine(const char* i_pText)
{
    // The length is tested first, so the fixed indexes and length - 1 stay inside the text. The
    // shortest match is "A,01,", where the fifth character serves as both the third comma and the
    // closing one.
    const std::size_t length = std::strlen(i_pText);
    return length >= 5 && i_pText[0] == 'A' && i_pText[1] == ',' && isDigit(i_pText[2]) && isDigit(i_pText[3]) &&
           i_pText[4] == ',' && i_pText[length - 1] == ',';
}

} // namespace

// Compared with the whole upper-cased token, so "coords" matches and "COO" does not. The class
// values index the columns of s_transitions and must keep its column order. For example
// "JOB/ERASE/COORD/7" runs through states 18, 25 and 26 to cell 284, which is action 28.
const SerialIOApplicationC::KeywordS SerialIOApplicationC::s_keywordTable[NOF_KEYWORDS] = {
    {"APP", TC_APP},       {"APPL", TC_APP},     {"CODE", TC_CODE},    {"CODES", TC_CODE},
    {"CONF", TC_CONF},     {"COORD", TC_COORD},  {"COORDS", TC_COORD}, {"ERASE", TC_ERASE},
    {"FORM", TC_FORM},     {"JOB", TC_JOB},      {"LIST", TC_LIST},    {"OBSERV", TC_OBSERV},
    {"RCV", TC_RCV},       {"SET", TC_SET},      {"SETOUT", TC_SETOUT}, {"SND", TC_SND},
};

// Rows are states, columns token classes (APP CODE CONF COORD ERASE FORM JOB
// LIST OBSERV RCV SET SETOUT SND number name end invalid). A cell is -1
// (reject), the next state, or ACCEPTED + action.
const std::int16_t SerialIOApplicationC::s_transitions[NOF_STATES][NOF_CLASSES] = {
    {  1,   3,  10,  -1,  12,  13,  18,  -1,  -1,  30,  -1, 257,  31,  -1,  -1,  -1,  -1}, //  0
    { -1,  -1,   2,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 257,  -1,  -1,  -1,  -1,  -1}, //  1
    { -1,  -1,  -1,  -1,  -1,  -1,  -1, 256,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1}, //  2
    { -1,  -1,   4,  -1,   5,  -1,  -1,  -1,  -1,   6,   7,  -1,   9,  -1,  -1,  -1,  -1}, //  3
    { -1,  -1,  -1,  -1,  -1,  -1,  -1, 262,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 261,  -1}, //  4
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 263,  -1,  -1,  -1}, //  5
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 264,  -1,  -1,  -1}, //  6
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,   8,  -1,  -1}, //  7
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 265,  -1,  -1,  -1}, //  8
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 266,  -1,  -1,  -1}, //  9
    { -1,  -1,  -1,  -1,  -1,  11,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1}, // 10
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 267,  -1,  -1,  -1}, // 11
    { -1, 258,  -1, 280,  -1,  -1,  -1,  -1, 281,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1}, // 12
    { -1,  -1,  14,  -1,  15,  -1,  -1,  -1,  -1,  -1,  16,  -1,  17,  -1,  -1,  -1,  -1}, // 13
    { -1,  -1,  -1,  -1, 293,  -1,  -1, 269,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1}, // 14
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 270,  -1,  -1,  -1}, // 15
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  33,  -1,  -1,  -1}, // 16
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 273,  -1,  -1,  -1}, // 17
    { -1,  -1,  24,  -1,  25,  -1,  -1,  -1,  -1,  21,  28,  -1,  19,  -1,  -1,  -1,  -1}, // 18
    { -1,  -1,  -1,  20,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1}, // 19
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 275,  -1,  -1,  -1}, // 20
    { -1,  -1,  -1,  22,  -1,  -1,  -1,  -1,  23,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1}, // 21
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 278,  -1,  -1,  -1}, // 22
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 279,  -1,  -1,  -1}, // 23
    { -1,  -1,  -1,  -1, 292,  -1,  -1, 283,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 282,  -1}, // 24
    { -1,  -1,  -1,  26,  -1,  -1,  -1,  -1,  27,  -1,  -1,  -1,  -1, 285,  -1,  -1,  -1}, // 25
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 284,  -1,  -1,  -1}, // 26
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 286,  -1,  -1,  -1}, // 27
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 287,  29,  -1,  -1}, // 28
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  34,  -1,  -1,  -1}, // 29
    { -1, 259,  -1, 276,  -1,  -1,  -1,  -1, 277,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1}, // 30
    { -1, 260,  -1, 274,  -1,  32,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1}, // 31
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 268,  -1,  -1,  -1}, // 32
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 272,  -1, 271,  -1}, // 33
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  35, 288,  -1}, // 34
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  36, 289,  -1}, // 35
    { -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 291, 290,  -1}, // 36
};

// Refilled from the start by each parse; entries at or beyond s_tokenCount are left over from
// earlier requests and must not be read.
SioTokenC SerialIOApplicationC::s_tokens[MAX_TOKENS];
std::int16_t SerialIOApplicationC::s_tokenCount = 0;

// Reads one token and moves the position past it and a single following '/'. i_nState is the state
// before this token; it decides whether a keyword may count as a name.
SioTokenC SerialIOApplicationC::nextToken(const char** io_ppPosition, std::int16_t i_nState)
{
    SioTokenC token;
    const char* pText = *io_ppPosition;
    char work[SioTokenC::MAX_TEXT + 1] = {};
    std::size_t length = 0;
    while (length < SioTokenC::MAX_TEXT && pText[length] != '\0' && pText[length] != '/') {
        work[length] = pText[length];
        ++length;
    }
    // An empty token ends the request, whether it comes from the end of the text or from "//". The
    // position stays where it is, which is harmless because each END cell of the table rejects or
    // accepts, so the parse stops here.
    if (length == 0) {
        token.m_nClass = TC_END;
        return token;
    }
    if (pText[length] != '\0' && pText[length] != '/') {
        // Longer than a token holds: cut, a name would name another job or
        // list, so the whole token is one the automaton refuses.
        while (pText[length] != '\0' && pText[length] != '/') {
            // Skips the rest of the token so that the position lands on the next one. A token of
            // exactly MAX_TEXT characters does not get here.
            ++length;
        }
        token.m_nClass = TC_INVALID;
        std::memcpy(token.m_szText, work, SioTokenC::MAX_TEXT);
        *io_ppPosition = pText + length + (pText[length] == '/' ? 1 : 0);
        return token;
    }
    char upper[SioTokenC::MAX_TEXT + 1] = {};
    for (std::size_t i = 0; i < length; ++i) {
        upper[i] = toUpper(work[i]);
    }

    std::int16_t nClass = -1;
    for (const KeywordS& keyword : s_keywordTable) {
        if (std::strcmp(keyword.m_szName, upper) == 0) {
            // Where the automaton takes a name, a keyword is a name too
            // (a job may well be called "JOB").
            const bool bNameHere = i_nState >= 0 && i_nState < NOF_STATES && s_transitions[i_nState][TC_NAME] != -1;
            // In "JOB/SET/JOB/3" the third token is read in state 28, which takes a name, so it
            // becomes the name "JOB". The parse then goes on through state 29 to the number.
            nClass = bNameHere ? TC_NAME : keyword.m_nClass;
            break;
        }
    }
    if (nClass < 0) {
        // Not a keyword: the token starts as a number and falls back to a name at the first
        // character that is not a digit, then to invalid at one that a name cannot hold.
        nClass = TC_NUMBER;
        for (std::size_t i = 0; i < length && nClass != TC_INVALID; ++i) {
            const char c = upper[i];
            if (nClass == TC_NUMBER) {
                // Numbers have at most four digits, so 9999 is the largest and fits the 16-bit
                // field. Once four digits have been read, a fifth character of whatever kind makes
                // the token invalid: "123A" is a name, "1234A" is refused.
                if (i >= 4) {
                    nClass = TC_INVALID;
                } else if (!isDigit(c)) {
                    nClass = isNameChar(c) ? TC_NAME : TC_INVALID;
                }
            } else if (!isNameChar(c) && !isDigit(c)) {
                nClass = TC_INVALID;
            }
        }
    }

    token.m_nClass = nClass;
    if (nClass == TC_NUMBER) {
        for (std::size_t i = 0; i < length; ++i) {
            token.m_nNumber = static_cast<std::int16_t>(token.m_nNumber * 10 + (work[i] - '0'));
        }
    } else if (nClass == TC_NAME || nClass == TC_INVALID) {
        // Copied from work, not from upper, so a name keeps the case the peer sent. The extra byte
        // is the terminator, present because work starts out zeroed. Keyword tokens carry only
        // their class.
        std::memcpy(token.m_szText, work, length + 1);
    }
    pText += length;
    if (*pText == '/') {
        ++pText;
    }
    *io_ppPosition = pText;
    return token;
}

// Returns ACCEPTED plus the action, or a value that isAccepted() turns down. The tokens stay in
// s_tokens for getTokenNumber() and getTokenName() until the next call.
std::int16_t SerialIOApplicationC::parseRequest(const char* i_pText)
{
    s_tokenCount = 0;
    if (i_pText == nullptr) {
        i_pText = "";
    }
    // A data line is recognised before any splitting and leaves no tokens, so the token getters
    // then answer -1 and null.
    if (isDataLine(i_pText)) {
        return ACCEPTED + ACTION_DATA_LINE;
    }
    std::int16_t nState = 0;
    const char* pPosition = i_pText;
    for (;;) {
        const SioTokenC token = nextToken(&pPosition, nState);
        s_tokens[s_tokenCount] = token;
        nState = s_transitions[nState][token.m_nClass];
        ++s_tokenCount;
        // Tested after storing, so a request that fills the array is refused even if its last cell
        // accepted. The longest path in the table, JOB, SET, name, number and three names, takes
        // seven tokens, so MAX_TOKENS must be at least eight.
        if (s_tokenCount == MAX_TOKENS) {
            return REJECTED;
        }
        // The first accepting cell ends the parse, and text behind that token is not looked at.
        // "ERASE/COORD" is accepted at COORD without reading an end token.
        if (nState < 0 || nState >= ACCEPTED) {
            return nState;
        }
    }
}

// Counts number tokens from the end of the request, starting at 1. For "FORM/SET/5/1", 1 gives the
// last number, 1, and 2 gives 5. Answers -1 when there are fewer numbers.
std::int16_t SerialIOApplicationC::getTokenNumber(std::int16_t i_n)
{
    std::int16_t seen = 0;
    for (std::int16_t i = s_tokenCount; i > 0; --i) {
        const SioTokenC& token = s_tokens[i - 1];
        if (token.m_nClass == TC_NUMBER && ++seen == i_n) {
            return token.m_nNumber;
        }
    }
    return -1;
}

// Counts from the end like getTokenNumber(), or answers null. The pointer leads into s_tokens, so
// the next parse, including one made by isRequest(), overwrites the text.
const char* SerialIOApplicationC::getTokenName(std::int16_t i_n)
{
    std::int16_t seen = 0;
    for (std::int16_t i = s_tokenCount; i > 0; --i) {
        const SioTokenC& token = s_tokens[i - 1];
        if (token.m_nClass == TC_NAME && ++seen == i_n) {
            return token.m_szText;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Serving the requests

namespace {

constexpr char END_OF_TEXT = '\x1A';

// The upper bound keeps out anything beyond the data-line action, the lower one both REJECTED and
// the -1 cells of the table.
bool isAccepted(std::int16_t i_result)
{
    return i_result >= SerialIOApplicationC::ACCEPTED &&
           i_result <= SerialIOApplicationC::ACCEPTED + SerialIOApplicationC::ACTION_DATA_LINE;
}

// A value that cannot be read counts as 0; for the receive time-out that means no time-out at all.
std::int16_t readShort(std::uint16_t i_id)
{
    std::int16_t value = 0;
    return olmetGetSysShort(i_id, &value) == RC_OK ? value : 0;
}

// Stops first, so that with a time-out of 0 a timer still running from an earlier request does not
// survive. Seconds become milliseconds in 32 bits: 60 s gives 60000, more than 16 signed bits
// hold.
void armTimeout()
{
    SerialIOApplicationC::s_timer.stop();
    if (SerialIOApplicationC::s_timeoutSeconds > 0) {
        SerialIOApplicationC::s_timer.start(static_cast<std::int32_t>(SerialIOApplicationC::s_timeoutSeconds) * 1000);
    }
}

// Makes an object of the request into the pointer it belongs to. One that
// an earlier owner left behind is not touched: the request fails.
template <class T, class... ArgsT>
T* makeShared(T*& io_rpShared, ArgsT... i_args)
{
    if (!QUARLO_ASSERT(io_rpShared == nullptr)) {
        return nullptr;
    }
    io_rpShared = new T(i_args...);
    return io_rpShared;
}

// The pointer must go back to null, because makeShared() refuses to work while it is set and the
// next request would fail.
template <class T>
void dropShared(T*& io_rpShared)
{
    delete io_rpShared;
    io_rpShared = nullptr;
}

// The line "name,n,protection,direction" of format entry n.
void sendFormatLine(const FormC& i_form, std::int16_t i_n, std::uint16_t i_protection)
{
    char name[FormatDescriptorC::NAME_SIZE] = {};
    i_form.getName(name, sizeof(name), i_n);
    std::snprintf(sioLineBuffer, SIO_LINE_BUFFER_SIZE, "%s,%d,%d,%d", name, i_n, i_protection,
                  i_form.getDirection(i_n));
    sioSendBuffer();
}

// Runs i_action on a format object of its own; false when none could be had.
template <class ActionT>
bool withForm(ActionT i_action)
{
    // The object exists only while i_action runs and is dropped whatever the outcome. A false
    // result from i_action and a missing object look the same to the caller.
    FormC* pForm = makeShared(SerialIOApplicationC::s_pTheForm, false);
    if (pForm == nullptr) {
        return false;
    }
    const bool bOk = i_action(*pForm);
    dropShared(SerialIOApplicationC::s_pTheForm);
    return bOk;
}

// Runs one JobOneC handler; false when no JobOneC could be had.
template <class ActionT>
bool withJobOne(ActionT i_action)
{
    // Refuses to run inside an open JobC scope, so it must not be called from the i_activate step
    // of selectFirstJob(). A true result says only that the handler ran, not that it succeeded.
    if (!QUARLO_ASSERT(SerialIOApplicationC::s_pTheJob == nullptr)) {
        return false;
    }
    JobOneC* pJobOne = new JobOneC();
    if (pJobOne == nullptr) {
        return false;
    }
    i_action(*pJobOne);
    delete pJobOne;
    return true;
}

// In a JobC scope: the first used job from i_nFrom upwards, else job
// "DEFAULT" made as number 1 for i_pOperator (none: no job is made); then
// i_activate, and the job selected. False when any step fails.
template <class ActivateT>
bool selectFirstJob(std::int16_t i_nFrom, const char* i_pOperator, ActivateT i_activate)
{
    // Uses s_pTheJob, while withForm() uses s_pTheForm, so i_activate may open a form inside this
    // scope.
    if (makeShared(SerialIOApplicationC::s_pTheJob) == nullptr) {
        return false;
    }
    char name[FSItemC::TEXT_SIZE] = {};
    std::int16_t n = i_nFrom;
    bool bOk = jobTableFindUsed(name, n);
    if (!bOk && i_pOperator != nullptr) {
        n = 1;
        bOk = jobTableCreateJob("DEFAULT", n, i_pOperator, nullptr, nullptr);
    }
    // The steps stop at the first failure: if the activation fails, the job is not selected. A
    // "DEFAULT" job made just before is not removed again.
    bOk = bOk && i_activate() && jobTableSelect(n, false);
    dropShared(SerialIOApplicationC::s_pTheJob);
    return bOk;
}

// bCheckOk false makes create() send the one refusal, so a handler that has already replied must
// leave it true. pAppl is set when an application is to carry the request on; null with bCheckOk
// true means nothing is left to run.
struct ServedS {
    bool bCheckOk = true;
    ApplicationC* pAppl = nullptr;
};

// The application of an action whose check passed; a transfer gets the
// receive time-out, a list (which answers each '?' itself) none.
ApplicationC* startAppl(std::int16_t i_action, std::uint8_t i_bNumberGiven, bool i_bTimeout = true)
{
    // The timer and s_bNumberGiven are set before the application function is called, so both
    // already hold when the new application is made.
    if (i_bTimeout) {
        armTimeout();
    }
    SerialIOApplicationC::s_bNumberGiven = i_bNumberGiven;
    return SerialIOApplicationC::s_pfnApplAction != nullptr ? SerialIOApplicationC::s_pfnApplAction(i_action)
                                                            : nullptr;
}

// Serves actions 11 to 17 and 37. Where an action replies by itself, its lambda returns true even
// after a refusal; returning false would make create() send a second one.
ServedS serveFormAction(std::int16_t i_action)
{
    ServedS served;
    // The last number of the request. In most actions this is the format entry, but in action 16
    // it is the protection value.
    const std::int16_t n = SerialIOApplicationC::getTokenNumber(1);
    switch (i_action) {
    case 11:
        served.bCheckOk = withForm([n](FormC& form) {
            char name[FormatDescriptorC::NAME_SIZE] = {};
            form.getName(name, sizeof(name), n);
            std::snprintf(sioLineBuffer, SIO_LINE_BUFFER_SIZE, "%s", name);
            sioSendBuffer();
            return true;
        });
        break;
    case 12:
    case 17:
        // The slot number is checked before the protection is asked for, so an entry out of range
        // never gets that far. Here a false result is meant to reach create() as the refusal.
        served.bCheckOk = withForm([n](FormC& form) {
            return FormC::isSlotNumber(n) && form.getProtection(n) != FormatDescriptorC::PROTECTED;
        });
        if (served.bCheckOk) {
            served.pAppl = startAppl(i_action, SerialIOApplicationC::s_bNumberGiven);
        }
        break;
    case 13:
        // A list starts no time-out, and the number flag is passed back unchanged.
        served.pAppl = startAppl(i_action, SerialIOApplicationC::s_bNumberGiven, false);
        break;
    case 14:
        served.bCheckOk = withForm([n](FormC& form) {
            LongBusyC busy;
            if (form.deleteFormat(n)) {
                sendFormatLine(form, n, form.getProtection(n));
            } else {
                sioSendReply(SIO_REPLY_REFUSED);
            }
            return true;
        });
        break;
    case 15:
        served.bCheckOk = withForm([n](FormC& form) {
            if (form.setActive(n)) {
                sendFormatLine(form, n, form.getProtection(n));
            } else {
                sioSendReply(SIO_REPLY_REFUSED);
            }
            return true;
        });
        break;
    case 16:
        served.bCheckOk = withForm([](FormC& form) {
            // For "FORM/SET/5/1" the protection p is 1 and the entry is 5, as the numbers are
            // counted from the end.
            const auto p = static_cast<std::uint16_t>(SerialIOApplicationC::getTokenNumber(1));
            const std::int16_t entry = SerialIOApplicationC::getTokenNumber(2);
            if (form.setProtection(p, entry)) {
                sendFormatLine(form, entry, p);
            } else {
                sioSendReply(SIO_REPLY_REFUSED);
            }
            return true;
        });
        break;
    case 37: {
        LongBusyC busy;
        sioSendReply(olmetCodeStub(0, 0, 1) == RC_OK ? SIO_REPLY_OK : SIO_REPLY_REFUSED);
        break;
    }
    default:
        break;
    }
    return served;
}

// Serves the remaining actions. A request without a number works on a job that selectFirstJob()
// finds, one with a number on exactly that job; the transfer application gets the difference as 0
// or 1.
ServedS serveJobAction(std::int16_t i_action)
{
    ServedS served;
    auto& numberGiven = SerialIOApplicationC::s_bNumberGiven;
    switch (i_action) {
    case 18:
        // The search starts at job 1, and if no job is in use "DEFAULT" is made so that there is
        // something to select. The format is activated while the job scope is open.
        served.bCheckOk = selectFirstJob(1, "Worblin", [] {
            return withForm([](FormC& form) {
                form.activateZemf();
                return true;
            });
        });
        if (served.bCheckOk) {
            served.pAppl = startAppl(i_action, 0);
        }
        break;
    case 38:
        // Unlike action 18, the search starts at the current job, so jobs with lower numbers are
        // passed over. No cell of s_transitions leads to this action.
        served.bCheckOk = selectFirstJob(jobTableGetCurrentNo(), "Cad-SW", [] {
            return withForm([](FormC& form) {
                form.activateCadFormat();
                return true;
            });
        });
        if (served.bCheckOk) {
            served.pAppl = startAppl(i_action, 0);
        }
        break;
    case 20:
    case 21:
        // No operator is given, so no job is made: without a used job the request is refused.
        // There is no format to activate, hence the step that just returns true.
        served.bCheckOk = selectFirstJob(1, nullptr, [] { return true; });
        if (served.bCheckOk) {
            served.pAppl = startAppl(i_action, 0);
        }
        break;
    case 19:
    case 22:
    case 23:
        // A job number that cannot be selected refuses the request before the timer is armed or an
        // application started.
        served.bCheckOk = jobTableSelect(SerialIOApplicationC::getTokenNumber(1), false);
        if (served.bCheckOk) {
            served.pAppl = startAppl(i_action, 1);
        }
        break;
    case 27:
        served.pAppl = startAppl(i_action, numberGiven, false);
        break;
    case 24:
    case 25:
    case 28:
    case 29:
    case 30:
        // Actions 24 and 25 come from "ERASE/COORD" and "ERASE/OBSERV", without a number; 28 to 30
        // come from "JOB/ERASE/..." with one. The flag is set before the handler runs.
        numberGiven = (i_action >= 28) ? 1 : 0;
        served.bCheckOk = withJobOne([i_action](JobOneC& job) {
            if (i_action == 29) {
                job.eraseJob();
            } else if (i_action == 24 || i_action == 28) {
                job.eraseCoordinates();
            } else {
                // Actions 25 and 30 arrive here; 29 erases the whole job and 24 and 28 its
                // coordinates.
                job.eraseObservations();
            }
        });
        break;
    case 26:
        served.bCheckOk = withJobOne([](JobOneC& job) { job.confCurrent(); });
        break;
    case 31:
        served.bCheckOk = withJobOne([](JobOneC& job) { job.setByNumber(); });
        break;
    case 32:
    case 33:
    case 34:
    case 35:
        served.bCheckOk = withJobOne([](JobOneC& job) { job.setByName(); });
        break;
    case 36:
        // Reached by "JOB/CONF/ERASE", which needs no number. It is a static call, so no JobOneC
        // is made and bCheckOk stays true.
        JobOneC::eraseAll();
        break;
    default:
        break;
    }
    return served;
}

// Splits the actions by range: 0 and 1 are answered here, 2 to 10 go to the code-list function, 11
// to 17 and 37 to the format handler, the rest to the job handler.
ServedS serveAction(std::int16_t i_action)
{
    ServedS served;
    if (i_action == 0) {
        sioSendReply(SIO_REPLY_OK);
    } else if (i_action == 1) {
        bool bNoReply = false;
        RemoteParserC::parseRemoteText(nullptr, &bNoReply, false);
        // Remote mode and the busy flag are set before the reply, so both are in force by the time
        // the peer reads the positive answer.
        olmetSetSysShort(STA_REMOTE_MODE, 1);
        olmetSetSysShort(STA_SERIAL_BUSY, 1);
        sioSendReply(SIO_REPLY_OK);
    } else if (i_action >= 2 && i_action <= 10) {
        // The code-list transfer answers the peer itself.
        if (SerialIOApplicationC::s_pfnCodeAction != nullptr) {
            served.pAppl = SerialIOApplicationC::s_pfnCodeAction(i_action);
        } else {
            // Without a registered code-list function nobody else would answer, so create() has to
            // refuse.
            served.bCheckOk = false;
        }
    } else if ((i_action >= 11 && i_action <= 17) || i_action == 37) {
        served = serveFormAction(i_action);
    } else {
        served = serveJobAction(i_action);
    }
    return served;
}

} // namespace

// One timer is shared by all transfers; whoever arms it stops the period of the one before.
TimerC SerialIOApplicationC::s_timer{0};
std::int16_t SerialIOApplicationC::s_timeoutSeconds = 0;
std::int16_t SerialIOApplicationC::s_lastResult = REJECTED;
std::uint8_t SerialIOApplicationC::s_bNumberGiven = 0;
FormC* SerialIOApplicationC::s_pTheForm = nullptr;
JobC* SerialIOApplicationC::s_pTheJob = nullptr;
CodeC* SerialIOApplicationC::s_pTheCode = nullptr;
SerialIOApplicationC::CodeActionFn SerialIOApplicationC::s_pfnCodeAction = nullptr;
SerialIOApplicationC::ApplActionFn SerialIOApplicationC::s_pfnApplAction = nullptr;

// Returns the application that is to carry the request on, or null when the text was ignored,
// refused or fully served. It replies itself only to a lone end-of-text character and to refusals;
// other replies come from the handlers.
ApplicationC* SerialIOApplicationC::create(const char* i_pText, YantelC* i_pRoot)
{
    // A null text trips the assertion, while an empty one is ignored quietly. Neither gets a reply
    // or resets the protocol.
    if (!QUARLO_ASSERT(i_pText != nullptr) || i_pText[0] == '\0') {
        return nullptr;
    }
    // The peer's own positive answer.
    if (std::strcmp(i_pText, "?") == 0) {
        return nullptr;
    }
    sioResetProtocol();
    // Has to be caught before parsing: the character is neither a digit nor allowed in a name, so
    // parseRequest() would refuse it instead of confirming it.
    if (i_pText[0] == END_OF_TEXT && i_pText[1] == '\0') {
        sioSendReply(SIO_REPLY_OK);
        return nullptr;
    }
    const std::int16_t result = parseRequest(i_pText);
    s_lastResult = result;
    if (!isAccepted(result)) {
        sioSendReply(SIO_REPLY_REFUSED);
        return nullptr;
    }
    // Done only for an accepted request, so a refused one leaves the user's screen as it is, and
    // before the action runs.
    if (i_pRoot != nullptr) {
        i_pRoot->returnToMainMenu();
    }
    // Must be read before serveAction(), because startAppl() arms the timer from this value. It is
    // read anew for each request, so a changed setting takes effect with the next one.
    s_timeoutSeconds = readShort(STA_RECEIVE_TIMEOUT);
    const ServedS served = serveAction(static_cast<std::int16_t>(result - ACCEPTED));
    if (!served.bCheckOk) {
        sioSendReply(SIO_REPLY_REFUSED);
    }
    return served.pAppl;
}

// Says whether create() would serve the text; the cases that create() ignores or confirms without
// parsing are left out. It sends nothing but does replace the stored tokens and their count, so do
// not call it while a handler still needs them.
bool SerialIOApplicationC::isRequest(const char* i_pText)
{
    if (i_pText == nullptr || i_pText[0] == '\0' || std::strcmp(i_pText, "?") == 0 ||
        (i_pText[0] == END_OF_TEXT && i_pText[1] == '\0')) {
        return false;
    }
    return isAccepted(parseRequest(i_pText));
}

// Queues a request as a serial event instead of serving it at once. False means that the text is
// no request or could not be queued.
bool SerialIOApplicationC::serveAfterWait(const char* i_pText)
{
    if (!isRequest(i_pText)) {
        return false;
    }
    EventQueueC* const pQueue = MmiC::getEventQueue();
    auto* pEvt = new SerialIOEvtC(i_pText);
    // Only a successful put() hands the event over; in the other cases it is still ours and is
    // deleted here.
    if (pQueue == nullptr || pEvt == nullptr || !pQueue->put(pEvt)) {
        delete pEvt;
        return false;
    }
    return true;
}

// Gives code outside access to armTimeout(), which is local to this unit. It uses the time-out
// last stored by create().
void SerialIOApplicationC::armRequestTimeout()
{
    armTimeout();
}

// Handles serial events that arrive with no application to take them. It starts none itself, so
// the result is null in each case.
ApplicationC* SerialIOApplicationC::handleRootSerialEvent(std::int32_t i_subType, YantelC* i_pRoot)
{
    switch (i_subType) {
    case 11:
        if (i_pRoot != nullptr) {
            i_pRoot->returnToMainMenu();
        }
        // The result is ignored on purpose of order: remote mode is cleared and the reply sent
        // even if no JobOneC could be had.
        withJobOne([](JobOneC&) { JobOneC::applyRemoteWords(); });
        olmetSetSysShort(STA_REMOTE_MODE, 0);
        sioSendReply(SIO_REPLY_REFUSED);
        break;
    case 12:
        // The one subtype that leaves remote mode as it is.
        break;
    default:
        olmetSetSysShort(STA_REMOTE_MODE, 0);
        break;
    }
    return nullptr;
}

SerialIOApplicationC::~SerialIOApplicationC()
{
    // The time-out belongs to the transfer that armed it: left running, it
    // would end a later application at this one's phase.
    s_timer.stop();
}

// Only timer and serial events are treated here; the rest goes to the base class.
void SerialIOApplicationC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getType()) {
    case EventC::EVT_TIMER:
        dispatchEvt("SerialIOApplicationC", "handleTimerEvt", &SerialIOApplicationC::handleTimerEvt, i_pEvt,
                    io_rpCmd);
        break;
    case EventC::EVT_SERIALIO:
        dispatchEvt("SerialIOApplicationC", "handleSerialEvt", &SerialIOApplicationC::handleSerialEvt, i_pEvt,
                    io_rpCmd);
        break;
    default:
        UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
        break;
    }
}

void SerialIOApplicationC::handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command that is already pending takes precedence, and the timers of others are ignored. In
    // both cases no refusal is sent.
    if (io_rpCmd != nullptr || !isOwnTimer(i_pEvt, s_timer)) {
        return;
    }
    auto* pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (pCmd != nullptr) {
        // Ends this application through the command. The peer is told below even if no command
        // could be made.
        pCmd->setAppl(this, ApplCmdC::MD_TERMINATE);
        io_rpCmd = pCmd;
    }
    sioSendReply(SIO_REPLY_REFUSED);
}

void SerialIOApplicationC::handleSerialEvt(SerialIOEvtC* /*i_pEvt*/, CommandC*& /*io_rpCmd*/)
{
    // Each serial event starts the full period again, so the time-out measures silence, not the
    // length of the transfer. With 30 s, a peer that sends every 10 s is never cut off.
    s_timer.stop();
    if (s_timeoutSeconds > 0) {
        s_timer.start(static_cast<std::int32_t>(s_timeoutSeconds) * 1000);
    }
}

// ---------------------------------------------------------------------------
// SioSettingsGuardC

SioSettingsGuardC::SioSettingsGuardC()
    : m_s188(readShort(STA_SERIAL_BUSY)), m_s173(readShort(STA_COMPENSATOR)), m_s171(readShort(STA_HZ_DIRECTION))
{
    // Redrawing stays off as long as the guard lives. The three settings were already read in the
    // initialiser list, before set() can change them.
    if (YantelC::isUp()) {
        YantelC::getInstance()->setRedraw(false);
    }
}

// Puts back the three saved values, including the Hz direction, which set() does not touch. Redraw
// is switched on rather than restored, so an inner guard that ends would turn it on for an outer
// one too.
SioSettingsGuardC::~SioSettingsGuardC()
{
    olmetSetSysShort(STA_SERIAL_BUSY, m_s188);
    olmetSetSysShort(STA_COMPENSATOR, m_s173);
    olmetSetSysShort(STA_HZ_DIRECTION, m_s171);
    if (YantelC::isUp()) {
        YantelC::getInstance()->setRedraw(true);
    }
}

// Only 1 means running: busy on, compensator off. Other values give the reverse, not the saved
// state, which returns when the guard is destroyed.
void SioSettingsGuardC::set(int i_mode)
{
    const bool bRunning = i_mode == 1;
    olmetSetSysShort(STA_SERIAL_BUSY, bRunning ? 1 : 0);
    olmetSetSysShort(STA_COMPENSATOR, bRunning ? 0 : 1);
}

// The pools are started before the application function is registered, so that no request can
// reach it while they are down.
void sioApplStartUp()
{
    JobC::s_pool.start();
    JobOneC::s_pool.start();
    XmlC::s_pool.start();
    FixC::s_pool.start();
    JobMeasC::s_pool.start();
    SerialIOApplicationC::s_pfnApplAction = ioApplAction;
}

// Reverses the start-up: the timer and the application function go first, so that no new work
// begins, then the pools stop in the opposite order.
void sioApplShutDown()
{
    SerialIOApplicationC::s_timer.stop();
    SerialIOApplicationC::s_pfnApplAction = nullptr;
    JobMeasC::s_pool.stop();
    FixC::s_pool.stop();
    XmlC::s_pool.stop();
    JobOneC::s_pool.stop();
    JobC::s_pool.stop();
}
