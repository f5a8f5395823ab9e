// The code-list receive dialogs (8400): the list line by line in the active
// format into the import buffer, stored as the code list at the end; or the
// list as Pomu text, imported at the first text.
#pragma once

#include "ioa/ioadlg.h"

// The count, number and name of code list 1 in the fields.
class CodeListDlgBaseC : public IoTransferDlgC {
protected:
    CodeListDlgBaseC(IdT i_dialogId, const char* i_pcClassName, bool i_bAbortable);
    // "%s,%d,%d": the list's name, number and entries.
    void sendListLine(std::uint16_t i_count);
};

class CodeRcvDlgC : public CodeListDlgBaseC {
public:
    static constexpr IdT DLG_ID = 8400;
    static constexpr IdT ADG_COUNT = 8401;

    CodeRcvDlgC();
    // Once the peer ended it: the received list stored under the list's
    // name (template id 5000) and the list line or reply 0; after an abort
    // or "c" the list keeps its old name and nothing is stored.
    ~CodeRcvDlgC() override;

    static const char* getClassName() { return "CodeRcvDlgC"; }

private:
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd) override;

    std::uint8_t m_bCleared = 0;
    std::uint8_t m_bEnded = 0;
};

class PomuCodeRcvDlgC : public CodeListDlgBaseC {
public:
    static constexpr IdT DLG_ID = 8400;

    PomuCodeRcvDlgC();
    // After a failed import: reply 4 and the peer's closing "c" lines.
    ~PomuCodeRcvDlgC() override;

    static const char* getClassName() { return "PomuCodeRcvDlgC"; }

private:
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd) override;

    std::uint16_t m_sShownCount = 0;
};

static_assert(fitsDlgPool<CodeRcvDlgC>());
static_assert(fitsDlgPool<PomuCodeRcvDlgC>());
