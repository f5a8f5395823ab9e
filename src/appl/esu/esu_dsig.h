// The two test displays of the EDM set-up: the strength of the returned
// signal as a bar with a beep rhythm that quickens with it, as an aid to
// aiming, and the measuring frequency. Both run their measurement program
// while active and refresh every 200 ms.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "appl/esu/esu_dlg.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pbaradg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/timer.h"
#include "lib_mmi/wstring.h"

class EsuSettingsC;
class TimerEvtC;

// What the two displays share: the refresh timer, which runs while the
// display is shown, the EDM mode, which is put back when it goes, and the
// softkey bar with BACK to the settings dialog first and EXIT from the EDM
// set-up last.
class EsuTestDlgC : public EsuDlgC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    // Stops the refresh and the measurement program, and puts the EDM mode
    // back.
    void onDeactivate() override;

protected:
    // The bar i_softkeysId with i_softkeys in order, BACK first and EXIT
    // last; the display's own stand between them.
    EsuTestDlgC(IdT i_dialogId, EsuSettingsC* i_pSettings, const char* i_pcClassName, IdT i_softkeysId,
                std::initializer_list<SoftkeysAdgC::SoftkeyIdT> i_softkeys);

    virtual void onTimer(TimerEvtC* i_pEvt, CommandC*& io_rpCmd) = 0;
    // A softkey of the display's own; false when it is none of them.
    virtual bool onOwnSoftkey(SoftkeysAdgC::SoftkeyIdT /*i_id*/) { return false; }

    TimerC m_timer{0};
    std::int16_t m_sSavedEdmMode = 0;
    SoftkeysAdgC m_softkeys;

private:
    void handleUserCmd(CommandC*& io_rpCmd) final;

    SoftkeysAdgC::SoftkeyIdT m_back;
    SoftkeysAdgC::SoftkeyIdT m_exit;
};

class EsuSignalDlgC : public EsuTestDlgC {
public:
    static constexpr IdT DIALOG_ID = 1890;
    static constexpr IdT ADG_LEVEL = 1891;
    static constexpr IdT ADG_SOFTKEYS = 1892;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 1893;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EXIT = 1894;

    // How the signal value is read: the OS's double 528 unless replaced.
    using ReadSignalFn = RcT (*)(double* o_pValue);
    static ReadSignalFn s_pfnReadSignal;
    static RcT readSignal(double* o_pValue);

    explicit EsuSignalDlgC(EsuSettingsC* i_pSettings);
    ~EsuSignalDlgC() override;

    void onActivate() override;

    float getLevel() const { return m_fLevel; }

    static const char* getClassName() { return "EsuSignalDlgC"; }

private:
    void onTimer(TimerEvtC* i_pEvt, CommandC*& io_rpCmd) override;

    float m_fLevel = 0.0F;
    std::int16_t m_sTickCount = 0;
    ProgressBarAdgC m_adgLevel;
};

static_assert(fitsDlgPool<EsuSignalDlgC>());

class EsuFreqDlgC : public EsuTestDlgC {
public:
    static constexpr IdT DIALOG_ID = 1970;
    static constexpr IdT ADG_FREQUENCY = 1971;
    static constexpr IdT ADG_SOFTKEYS = 1972;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 1973;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_TO_PRISM = 1974;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_TO_REFLECTORLESS = 1975;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EXIT = 1976;

    explicit EsuFreqDlgC(EsuSettingsC* i_pSettings);
    ~EsuFreqDlgC() override;

    void onActivate() override;

    void refresh();
    const WStringC& getFreqText() const { return m_freqText; }

    static const char* getClassName() { return "EsuFreqDlgC"; }

private:
    void onTimer(TimerEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    // To prism and to reflectorless: the EDM mode switched where it is the
    // other kind.
    bool onOwnSoftkey(SoftkeysAdgC::SoftkeyIdT i_id) override;

    WStringC m_freqText;
    StringAdgC m_adgFreq;
};

static_assert(fitsDlgPool<EsuFreqDlgC>());
