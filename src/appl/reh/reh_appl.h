// Remote height: the height of a point at which no distance is measured,
// from a reference point measured with a distance and the vertical angle to
// the point itself. The program's state is the dialog on its stack; the
// dialogs hand the reference over to one another through it. While another
// program covers it, it keeps that dialog and shows it again.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;

class RehApplC : public KeyCmdDispatchC<RehApplC, UserApplicationC> {
public:
    static constexpr char APPL_ID = 'm';
    static constexpr AdgetC::IdT DLG_START = 2400;
    static constexpr UIDescriptionC::TxtIdT TXT_APPL_NAME = 86;

    RehApplC();
    ~RehApplC() override;

    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    WStringC getRefPointId() const { return m_refPtId; }
    void setRefPointId(const WStringC& i_id) { m_refPtId = i_id; }
    WStringC getNextPointId() const { return m_nextPtId; }
    void setNextPointId(const WStringC& i_id) { m_nextPtId = i_id; }
    double getRefHeightDiff() const { return m_refHeightDiff; }
    void setRefHeightDiff(double i_diff) { m_refHeightDiff = i_diff; }
    double getBaseHeightDiff() const { return m_baseHeightDiff; }
    void setBaseHeightDiff(double i_diff) { m_baseHeightDiff = i_diff; }

    // The dialogs that aim without a reflector: the reflector height in
    // force is saved (and kept by the power-off pool) and set to 0 while
    // they are active, then given back.
    static void saveReflectorHeight(double& o_saved);
    static void restoreReflectorHeight(double i_saved);

    static const char* getClassName() { return "RehApplC"; }

private:
    friend KeyCmdDispatchC<RehApplC, UserApplicationC>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserKey(CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    UserDialogAdgC* newStartDlg();
    // The reference id and the next id from string 11.
    void takePointIds();

    DialogAdgC* m_pDlg = nullptr;
    RStringC m_applName;
    UserCmdC m_startCmd;
    WStringC m_refPtId;
    WStringC m_nextPtId;
    // Written by a dialog before any dialog reads them; unset until then.
    double m_refHeightDiff = HUGE_VAL;
    double m_baseHeightDiff = HUGE_VAL;
};

static_assert(fitsApplPool<RehApplC>());
