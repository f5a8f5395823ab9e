// The calibration's menu of the three calibrations and the view of the
// three stored values, and what every dialog of the calibration shares:
// its application, its calibration and its instruction texts, and the way
// it hands its place to the next dialog.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class CalApplC;
class CommandC;
class KeyEvtC;

class CalDialogC : public UserDialogAdgC {
public:
    static constexpr int MAX_TEXTS = 3;

    // CMD_USER goes to handleUserCmd.
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    int getMode() const { return m_mode; }
    const WStringC& getText(int i_index) const { return m_texts[i_index]; }

protected:
    // The instruction texts of calibration i_mode go to the i_nofTexts
    // fields from i_firstField: text i_firstText + i_textStep * mode, and
    // the ones that follow it.
    struct TextsS {
        IdT m_firstField;
        int m_nofTexts;
        std::int16_t m_firstText;
        std::int16_t m_textStep;
    };

    CalDialogC(IdT i_dialogId, CalApplC* i_pAppl, int i_mode, const TextsS& i_texts);
    ~CalDialogC() override;

    // A softkey, sent as a copy of the dialog's user command; a dialog
    // without softkeys leaves it to the base.
    virtual void handleUserCmd(CommandC*& io_rpCmd);

    // i_pDlg takes this dialog's place.
    static void replaceBy(DialogAdgC* i_pDlg, CommandC*& io_rpCmd);
    void backToMain(CommandC*& io_rpCmd);

    CalApplC* m_pAppl;
    int m_mode;

private:
    WStringC m_texts[MAX_TEXTS];
    StringAdgC m_text0;
    StringAdgC m_text1;
    StringAdgC m_text2;
};

// Softkeys 8002-8004 start calibration 0-2 in face I, 8005 shows the
// stored values.
class CalMainDlgC : public KeyDispatchC<CalMainDlgC, CalDialogC> {
public:
    static constexpr IdT DIALOG_ID = 8000;
    static constexpr IdT ADG_SOFTKEYS = 8001;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MODE_0 = 8002;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MODE_1 = 8003;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MODE_2 = 8004;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_VIEW = 8005;

    explicit CalMainDlgC(CalApplC* i_pAppl);
    ~CalMainDlgC() override;

    bool isValid() const override;
    void onActivate() override {}
    void onDeactivate() override {}

    static const char* getClassName() { return "CalMainDlgC"; }

protected:
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend KeyDispatchC<CalMainDlgC, CalDialogC>;
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);

    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<CalMainDlgC>());

// The three stored values, read at each activation.
class CalViewDlgC : public CalDialogC {
public:
    static constexpr IdT DIALOG_ID = 8020;
    static constexpr IdT ADG_VALUE_0 = 8021;
    static constexpr IdT ADG_VALUE_1 = 8022;
    static constexpr IdT ADG_VALUE_2 = 8023;
    static constexpr IdT ADG_SOFTKEYS = 8024;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 8025;

    explicit CalViewDlgC(CalApplC* i_pAppl);
    ~CalViewDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    double getValue(int i_mode) const { return m_values[i_mode]; }

    static const char* getClassName() { return "CalViewDlgC"; }

protected:
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:

    double m_values[3];
    AngleDifferenceAdgC m_value0;
    AngleDifferenceAdgC m_value1;
    AngleDifferenceAdgC m_value2;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<CalViewDlgC>());
