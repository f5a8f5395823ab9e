// The code-list send dialogs (8440): the list one entry line per request of
// the peer in the active format, counting down; or as Pomu text at once.
#pragma once

#include "ioa/code/coderdlg.h"

class CodeSndDlgC : public CodeListDlgBaseC {
public:
    static constexpr IdT DLG_ID = 8440;
    static constexpr IdT ADG_COUNT = 8441;

    CodeSndDlgC();
    // Reply 1 after an abort, reply 0 after the peer's "c".
    ~CodeSndDlgC() override;

    static const char* getClassName() { return "CodeSndDlgC"; }

private:
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    // Makes and sends the next line: true when one went out.
    bool sendNextEntry();
    // The stored format's closing line, else the end of the text (which
    // ends the application).
    void sendBlockEnd(CommandC*& io_rpCmd);

    std::uint8_t m_bCleared = 0;
    std::uint8_t m_bEnded = 0;
    bool m_bLineReady = false;
    bool m_bMoreLines = false;
};

class PomuCodeSndDlgC : public CodeListDlgBaseC {
public:
    static constexpr IdT DLG_ID = 8440;

    PomuCodeSndDlgC();
    static const char* getClassName() { return "PomuCodeSndDlgC"; }

private:
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd) override;

    std::uint8_t m_bOver = 0;
};

static_assert(fitsDlgPool<CodeSndDlgC>());
static_assert(fitsDlgPool<PomuCodeSndDlgC>());
