// Base of the record views: the record's place in the browse order (id
// L + 1, LEFT and RIGHT on it step to the previous or next record), the
// program that wrote it (L + 2), its date and time (L + 3, L + 4), and the
// softkeys L + 6 (back to the measurement search) and L + 7 (leave the data
// manager) on the bar L + 5. A view adds its own fields from L + 8 on and
// fills them from the current record in fillFields.
#pragma once

#include "appl/dam/dam_dlg.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/timeadg.h"

class KeyEvtC;

class DamEvd3XDlgC : public DamKeyDlgC<DamEvd3XDlgC> {
public:
    static constexpr SoftkeysAdgC::SoftkeyIdT NO_SOFTKEY = 2;

    bool isValid() const override;
    // Shows the application's current record.
    void onActivate() override;

    static const char* getClassName() { return "DamEvd3XDlgC"; }

protected:
    DamEvd3XDlgC(IdT i_layoutId, DamApplC* i_pAppl, SoftkeysAdgC::SoftkeyIdT i_extraSoftkey);

    virtual void fillFields(const FSAddressC& i_address) = 0;
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;
    // The softkey pressed, when the command came from the bar; else 0.
    SoftkeysAdgC::SoftkeyIdT pressedSoftkey(const CommandC* i_pCmd) const;

private:
    friend DamKeyDlgC<DamEvd3XDlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);

    SoftkeysAdgC m_softkeys;
    WStringC m_recordNumber;
    WStringC m_applText;
    DateTimeC m_timeStamp;
    SelectionListAdgC m_recordNumberAdg;
    StringAdgC m_applAdg;
    DateAdgC m_dateAdg;
    TimeAdgC m_timeAdg;
};
