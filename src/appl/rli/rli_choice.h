// The two menus that steer the reference-line program: line or arc, and how
// the arc is defined. Each writes the choice into the program data, asks
// the application for the state of the choice and is replaced by its
// dialog. Building either one empties the three base points, so a new line
// or arc never starts from the points of the previous one.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/antxtadg.h"
#include "lib_mmi/btnadg.h"
#include "lib_mmi/skadg.h"
#include "mmii/userappl.h"

class BitmapC;
class RLiDataC;
class RefLineApplC;

// Every key is left to the adgets; ESC goes on to the application.
class RliChoiceDlg : public UserCmdDispatchC<RliChoiceDlg, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 11700;
    static constexpr IdT ADG_SOFTKEYS = 11701;
    static constexpr IdT ADG_LINE = 11702;
    static constexpr IdT ADG_ARC = 11703;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LINE = 11702;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ARC = 11703;
    static constexpr int PICTURE_SIZE = 60;
    static constexpr int PICTURE_BYTES = 480;

    explicit RliChoiceDlg(RefLineApplC* i_pAppl);
    ~RliChoiceDlg() override;

    bool isValid() const override;
    void onActivate() override;

    // A straight line with a target point off it; the same over an arc.
    static const BitmapC& linePicture();
    static const BitmapC& arcPicture();

    static const char* getClassName() { return "RliChoiceDlg"; }

private:
    void handleUserCmd(CommandC*& io_rpCmd);

    SoftkeysAdgC m_softkeys;
    ButtonAdgC m_lineButton;
    ButtonAdgC m_arcButton;
    RLiDataC* m_pData;
    RefLineApplC* m_pAppl;

    friend UserCmdDispatchC<RliChoiceDlg, UserDialogAdgC>;
};

class ArcChoiceDlg : public UserCmdDispatchC<ArcChoiceDlg, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 11710;
    static constexpr IdT ADG_SOFTKEYS = 11711;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CENTRE_RADIUS = 11712;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_START_END_RADIUS = 11715;
    static constexpr IdT FIRST_LINE = 11716;
    static constexpr int NOF_LINES = 4;

    explicit ArcChoiceDlg(RefLineApplC* i_pAppl);
    ~ArcChoiceDlg() override;

    bool isValid() const override;

    static const char* getClassName() { return "ArcChoiceDlg"; }

private:
    void handleUserCmd(CommandC*& io_rpCmd);

    SoftkeysAdgC m_softkeys;
    AutoNumTextAdgC m_lines[NOF_LINES];
    RLiDataC* m_pData;
    RefLineApplC* m_pAppl;

    friend UserCmdDispatchC<ArcChoiceDlg, UserDialogAdgC>;
};

static_assert(fitsDlgPool<RliChoiceDlg>());
static_assert(fitsDlgPool<ArcChoiceDlg>());
