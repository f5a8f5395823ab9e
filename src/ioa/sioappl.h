// The serial I/O application: serves the remote requests that reach the
// instrument over the serial line. A request such as "JOB/CONF/LIST" is cut
// into tokens and run through a fixed automaton that rejects it or accepts
// it with an action; simple requests are answered at once, longer transfers
// by one of the I/O applications, which derive from this class for its
// receive time-out. The handlers of a request read its numbers and names
// back through the token accessors.
#pragma once

#include <cstdint>

#include "lib_mmi/timer.h"
#include "mmii/userappl.h"

class CodeC;
class FormC;
class JobC;
class SerialIOEvtC;
class TimerEvtC;
class YantelC;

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
    // The actions that the code-list transfer and the I/O applications
    // serve. A code-list action answers the peer itself; an application
    // action has passed its check and armed the time-out, and the
    // application it answers is started by the root.
    using CodeActionFn = ApplicationC* (*)(std::int16_t i_action);
    using ApplActionFn = ApplicationC* (*)(std::int16_t i_action);

    // A PC's request measures as the instrument stands, offsets included.
    SerialIOApplicationC() : UserApplicationC(OFFSETS_KEPT) {}
    ~SerialIOApplicationC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override { return ApplicationC::isValid(); }
    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd);

    // Serves one received line that no program took: none when it was
    // answered at once, ignored or rejected, else the application that the
    // root starts.
    static ApplicationC* create(const char* i_pText, YantelC* i_pRoot);
    // Whether create would serve the text as a request of the command
    // language (not the peer's "?", not the end byte, not a refused line).
    // Parses it: the tokens of the last request are this text's afterwards.
    static bool isRequest(const char* i_pText);
    // A wait that reads the line itself (the closing wait of a failed
    // receive) hands a request it read to the root this way: the request is
    // put before every other input and served as any other once the wait's
    // application has ended. False when the text is no request or cannot be
    // queued; the caller then answers it.
    static bool serveAfterWait(const char* i_pText);
    // The root's remote events while system short 250 is 2.
    static ApplicationC* handleRootSerialEvent(std::int32_t i_subType, YantelC* i_pRoot);
    static std::int16_t getSerialIOMode() { return s_lastResult; }
    // (Re)starts the receive time-out of a request: s_timeoutSeconds.
    static void armRequestTimeout();

    static TimerC s_timer;
    static std::int16_t s_timeoutSeconds;
    static std::int16_t s_lastResult;
    static std::uint8_t s_bNumberGiven;
    // The objects of the running request or transfer. Whoever deletes one
    // sets its pointer to none at once.
    static FormC* s_pTheForm;
    static JobC* s_pTheJob;
    static CodeC* s_pTheCode;
    static CodeActionFn s_pfnCodeAction;
    static ApplActionFn s_pfnApplAction;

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

// Held by every I/O application and the code-list transfer while data goes
// over the line: keeps the interface marked busy and the compensator off,
// and the root's redraw before every event off; all comes back when it ends.
class SioSettingsGuardC {
public:
    SioSettingsGuardC();
    ~SioSettingsGuardC();
    SioSettingsGuardC(const SioSettingsGuardC&) = delete;
    SioSettingsGuardC& operator=(const SioSettingsGuardC&) = delete;

    // 1: a transfer runs (busy, compensator off); else idle.
    void set(int i_mode);

private:
    std::int16_t m_s188 = 0;
    std::int16_t m_s173 = 0;
    std::int16_t m_s171 = 0;
};

// Start-up and exit of the serial I/O application: the pools of the remote
// job objects and of the transfers' XML tracker; at exit the receive
// time-out stops.
void sioApplStartUp();
void sioApplShutDown();
