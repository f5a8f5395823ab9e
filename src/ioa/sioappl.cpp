#include "ioa/sioappl.h"

#include <cstring>

namespace {

bool isDigit(char i_char)
{
    return i_char >= '0' && i_char <= '9';
}

// Names take upper-case letters and these; lower-case letters count as
// their upper-case forms.
bool isNameChar(char i_char)
{
    return (i_char >= 'A' && i_char <= 'Z') || (i_char != '\0' && std::strchr("._()#&%?!@$[]{}<> ", i_char) != nullptr);
}

char toUpper(char i_char)
{
    return i_char >= 'a' && i_char <= 'z' ? static_cast<char>(i_char - 32) : i_char;
}

// 'A', ',', two digits, ',' ... ',': a data line of the transfer protocol.
bool isDataLine(const char* i_pText)
{
    const std::size_t length = std::strlen(i_pText);
    return length >= 5 && i_pText[0] == 'A' && i_pText[1] == ',' && isDigit(i_pText[2]) && isDigit(i_pText[3]) &&
           i_pText[4] == ',' && i_pText[length - 1] == ',';
}

} // namespace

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

SioTokenC SerialIOApplicationC::s_tokens[MAX_TOKENS];
std::int16_t SerialIOApplicationC::s_tokenCount = 0;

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
    if (length == 0) {
        token.m_nClass = TC_END;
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
            nClass = bNameHere ? TC_NAME : keyword.m_nClass;
            break;
        }
    }
    if (nClass < 0) {
        nClass = TC_NUMBER;
        for (std::size_t i = 0; i < length && nClass != TC_INVALID; ++i) {
            const char c = upper[i];
            if (nClass == TC_NUMBER) {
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
        std::memcpy(token.m_szText, work, length + 1);
    }
    pText += length;
    if (*pText == '/') {
        ++pText;
    }
    *io_ppPosition = pText;
    return token;
}

std::int16_t SerialIOApplicationC::parseRequest(const char* i_pText)
{
    s_tokenCount = 0;
    if (i_pText == nullptr) {
        i_pText = "";
    }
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
        if (s_tokenCount == MAX_TOKENS) {
            return REJECTED;
        }
        if (nState < 0 || nState >= ACCEPTED) {
            return nState;
        }
    }
}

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
