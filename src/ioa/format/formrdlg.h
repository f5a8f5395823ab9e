// The receive-format dialog (8420): a format text, one line per serial text,
// read into the format table and stored into the target slot at its end.
#pragma once

#include "ioa/ioadlg.h"

class FormRcvDlgC : public IoTransferDlgC {
public:
    static constexpr IdT DLG_ID = 8420;
    static constexpr IdT ADG_LINES = 8421;
    static constexpr IdT ADG_SLOT = 8422;
    static constexpr IdT ADG_NAME = 8423;
    static constexpr IdT ADG_SLOT_NAME = 8424;
    static constexpr IdT ADG_ABORT = 8425;

    FormRcvDlgC();

    bool isValid() const override;
    static const char* getClassName() { return "FormRcvDlgC"; }

private:
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void endTransfer(const char* i_pText, CommandC*& io_rpCmd);
    // "%s,%d,%d,%d": the slot's format name, the slot, protection, direction.
    void sendFormatLine();

    WStringC m_slotNameText;
    StringAdgC m_slotNameAdg;
    std::uint16_t m_usProtection = 0;
    std::uint16_t m_usDirection = 0;
    char m_szSlotName[NAME_SIZE] = {};
    std::uint8_t m_bQuiet = 0;
};

static_assert(fitsDlgPool<FormRcvDlgC>());
