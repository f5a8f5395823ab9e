// Check tie: the line between the last two points measured with a distance
// in measure and record or in the three-page measuring program. The two
// points live in temporary items of the OS, so that they outlast every
// program: 1002-1004 E, N, H and 1005 the id of the newer point (A),
// 1006-1009 the same of the older one (B).
//
// The program shows the line from B to A, or a box when there is none; it
// writes no record and changes no system value.
#pragma once

#include <cmath>

#include "appl/cht/cht_msgtab.h"
#include "appl/com/cht_points.h"
#include "appl/com/com_msg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

// Started from another program than measure and record or the three-page
// measuring program.
class ChtMsg8220C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 8220;
    ChtMsg8220C() : ComMsgBoxC(chtbox::box(DIALOG_ID)) {}
    static const char* getClassName() { return "ChtMsg8220C"; }
};

// No line to show.
class ChtMsg8230C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 8230;
    ChtMsg8230C() : ComMsgBoxC(chtbox::box(DIALOG_ID)) {}
    static const char* getClassName() { return "ChtMsg8230C"; }
};

static_assert(fitsBoxPool<ChtMsg8220C>() && fitsBoxPool<ChtMsg8230C>());

class CheckTieApplC : public UserApplicationC {
public:
    // i_nMode: the application id of the program that started check tie.
    explicit CheckTieApplC(int i_nMode);
    ~CheckTieApplC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    // Computes afresh and opens the data dialog, or the box that says why
    // there is none; false without a dialog to show.
    bool activate() override;
    // Nothing stays: the dialog is closed and deleted.
    bool deactivate() override;
    bool isValid() const override;

    // The line from B (older) to A (newer) out of the temporary items; its
    // scaled distance is the coordinates' own, as the points carry the ppm.
    // False without both positions.
    bool calculate();
    // calculate gave a line that differs from nothing: a direction, a
    // length or two ids.
    bool hasCheckTieResult();

    int getMode() const { return m_nMode; }

    static const char* getClassName() { return "CheckTieApplC"; }

    // Shown by the data dialog. A minus B.
    double m_dDeltaEast = HUGE_VAL;
    double m_dDeltaNorth = HUGE_VAL;
    double m_dDeltaHeight = HUGE_VAL;
    // From B to A, in [0, 2 pi).
    double m_dAzimuth = HUGE_VAL;
    double m_dHorizDist = HUGE_VAL;
    double m_dScaledHorizDist = HUGE_VAL;
    double m_dSlopeDist = HUGE_VAL;
    WStringC m_ptIdA;
    WStringC m_ptIdB;
    WStringC m_grade;

private:
    // A box that closes ends the program.
    void handleDlgCmd(CommandC*& io_rpCmd);
    void closeAndDeleteActiveDlg();

    int m_nMode;
};

static_assert(fitsApplPool<CheckTieApplC>());
