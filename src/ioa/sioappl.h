// The serial I/O application: serves the remote requests that reach the
// instrument over the serial line. Here its request language: a request
// such as "JOB/CONF/LIST" is cut into tokens and run through a fixed
// automaton that rejects it or accepts it with an action; the handlers of
// the request read its numbers and names back through the token accessors.
#pragma once

#include <cstdint>

#include "mmii/userappl.h"

// One token of a request.
struct SioTokenC {
    static constexpr std::uint16_t MAX_TEXT = 16;

    std::int16_t m_nClass = 0;
    // For a number token.
    std::int16_t m_nNumber = 0;
    // For a name or an invalid token, in the case it was received.
    char m_szText[MAX_TEXT + 1] = {};
};

class SerialIOApplicationC : public UserApplicationC {
public:
    // Token classes, the columns of the automaton.
    static constexpr std::int16_t TC_APP = 0;
    static constexpr std::int16_t TC_CODE = 1;
    static constexpr std::int16_t TC_CONF = 2;
    static constexpr std::int16_t TC_COORD = 3;
    static constexpr std::int16_t TC_ERASE = 4;
    static constexpr std::int16_t TC_FORM = 5;
    static constexpr std::int16_t TC_JOB = 6;
    static constexpr std::int16_t TC_LIST = 7;
    static constexpr std::int16_t TC_OBSERV = 8;
    static constexpr std::int16_t TC_RCV = 9;
    static constexpr std::int16_t TC_SET = 10;
    static constexpr std::int16_t TC_SETOUT = 11;
    static constexpr std::int16_t TC_SND = 12;
    static constexpr std::int16_t TC_NUMBER = 13;
    static constexpr std::int16_t TC_NAME = 14;
    static constexpr std::int16_t TC_END = 15;
    static constexpr std::int16_t TC_INVALID = 16;
    static constexpr std::int16_t NOF_CLASSES = 17;

    static constexpr std::int16_t NOF_STATES = 37;
    static constexpr std::int16_t NOF_KEYWORDS = 16;
    static constexpr std::int16_t MAX_TOKENS = 10;
    // An accepted request answers ACCEPTED + its action; a rejected one
    // REJECTED.
    static constexpr std::int16_t ACCEPTED = 256;
    static constexpr std::int16_t REJECTED = -1;
    // The data line of the transfer protocol ("A,nn,...,").
    static constexpr std::int16_t ACTION_DATA_LINE = 38;

    struct KeywordS {
        char m_szName[10];
        std::int16_t m_nClass;
    };

    // Parses one request line: ACCEPTED + action, or REJECTED. Its tokens
    // stay readable until the next request is parsed.
    static std::int16_t parseRequest(const char* i_pText);
    // Cuts and classifies the token at *io_ppPosition and moves past it and
    // one following '/'. i_nState decides whether a keyword is read as a
    // name.
    static SioTokenC nextToken(const char** io_ppPosition, std::int16_t i_nState);
    // The i_n-th number (or name) of the last request, counted from its
    // end: 1 is the last one. -1 (or none) when it has fewer.
    static std::int16_t getTokenNumber(std::int16_t i_n);
    static const char* getTokenName(std::int16_t i_n);

    static const KeywordS s_keywordTable[NOF_KEYWORDS];
    static const std::int16_t s_transitions[NOF_STATES][NOF_CLASSES];
    static SioTokenC s_tokens[MAX_TOKENS];
    static std::int16_t s_tokenCount;
};

static_assert(fitsApplPool<SerialIOApplicationC>());
