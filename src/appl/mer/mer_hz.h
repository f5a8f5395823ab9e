// Setting the Hz reading: the dialog with its set, leave and zero softkeys,
// and the box with one Hz field that the page asks.
#pragma once

#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"
#include "mmii/usermsg.h"

class KeyEvtC;

// Edits a copy of the stored Hz. The field and the softkeys send the same command, and
// handleUserCmd() tells them apart by sender. Entries are brought into one circle, so -0.1 becomes
// about 6.183. A refused circle leaves the dialog open.
class SetHzDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 730;
    static constexpr IdT ADG_HZ = 731;
    static constexpr IdT ADG_SOFTKEYS = 732;
    static constexpr IdT SK_SET = 733;
    static constexpr IdT SK_LEAVE = 734;
    static constexpr IdT SK_ZERO = 735;

    SetHzDlgC();
    ~SetHzDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    double getHz() const { return m_dHz; }

    static const char* getClassName() { return "SetHzDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void close(CommandC*& io_rpCmd);
    static bool setHz(double i_hz);

    // Declared before the field, which holds its address.
    double m_dHz;
    AngleAdgC m_hzAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<SetHzDlgC>());

// Changes nothing on the instrument: the caller checks the result of runModal() and then reads
// getHz() while the box still exists.
class MerHzEntryMsgC : public UserMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 720;
    static constexpr IdT ADG_HZ = 721;
    static constexpr IdT ADG_SOFTKEYS = 722;
    static constexpr IdT SK_SET = 723;
    static constexpr IdT SK_LEAVE = 724;

    explicit MerHzEntryMsgC(double i_hz);
    ~MerHzEntryMsgC() override;

    double getHz() const { return m_dHz; }

private:
    double m_dHz;
    AngleAdgC m_hzAdg;
};
