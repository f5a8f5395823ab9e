// The two test displays of the EDM set-up: the strength of the returned
// signal as a bar with a beep rhythm that quickens with it, as an aid to
// aiming, and the measuring frequency. Both run their measurement program
// while active and refresh every 200 ms.
#pragma once

#include <cstdint>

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
// display is shown, and the EDM mode, which is put back when it goes.
class EsuTestDlgC : public EsuDlgC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    // Stops the refresh and the measurement program, and puts the EDM mode
    // back.
    void onDeactivate() override;

protected:
    using EsuDlgC::EsuDlgC;

    virtual void onTimer(TimerEvtC* i_pEvt, CommandC*& io_rpCmd) = 0;

    TimerC m_timer{0};
    std::int16_t m_sSavedEdmMode = 0;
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
    void handleUserCmd(CommandC*& io_rpCmd) override;

    float m_fLevel = 0.0F;
    std::int16_t m_sTickCount = 0;
    ProgressBarAdgC m_adgLevel;
    SoftkeysAdgC m_softkeys;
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
    void handleUserCmd(CommandC*& io_rpCmd) override;

    WStringC m_freqText;
    StringAdgC m_adgFreq;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<EsuFreqDlgC>());
