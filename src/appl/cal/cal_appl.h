// The instrument-error calibration: the sixth entry of the main menu and an
// entry of the main settings menu. Three calibrations point at one target
// in both faces; the instrument OS derives the new value from the two
// pointings. While a sequence runs the compensator is switched as the
// calibration needs: the application keeps the pair (shorts 173 and 178)
// that was in force, hands it to the power-off pool, and writes it back on
// every way out.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_sysval.h"
#include "appl/com/poweroffpool.h"
#include "lib_mmi/retcodes.h"
#include "mmii/userappl.h"

class KeyEvtC;

// The instrument OS's calibration entries, replaceable by tests: those of
// this system do nothing and report 0.
struct CalOsS {
    RcT (*m_pfnStart)(std::int16_t i_face, std::uint16_t* o_pWord);
    RcT (*m_pfnMode0)(std::uint8_t i_store, double* io_pValue);
    RcT (*m_pfnMode1)(std::uint8_t i_store, double* io_pValue);
    RcT (*m_pfnMode2)(std::uint8_t i_store, double* io_pValue);
    RcT (*m_pfnValues)(std::uint8_t i_store, double* io_pValue1, double* io_pValue2);
};
// The entries in use: the wrapper's unless a test installed its own.
const CalOsS& calOs();
// Installs i_os and returns the entries installed before.
CalOsS setCalOs(const CalOsS& i_os);

class CalApplC : public KeyDispatchC<CalApplC, UserApplicationC> {
public:
    // The three calibrations and the system double each determines.
    static constexpr int MODE_0 = 0;
    static constexpr int MODE_1 = 1;
    static constexpr int MODE_2 = 2;
    static constexpr int NOF_MODES = 3;
    static constexpr std::uint16_t STA_VALUE[NOF_MODES] = {SYS_CAL_934, SYS_CAL_946, SYS_CAL_935};
    // Nothing saved.
    static constexpr std::int16_t NONE = KeptCompensatorS::NONE;

    CalApplC();
    // A pair still saved (every application ended in the middle of a
    // sequence) is written back.
    ~CalApplC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;
    bool hasActiveDlg() const;

    // Keeps the compensator pair in force and registers it with the
    // power-off pool; once a sequence.
    void saveParams();
    // Writes the kept pair back and takes it off the power-off pool.
    void restoreParams();
    bool hasSavedParams() const { return m_compensator.m_sta173 != NONE; }

    // The accepted face-I pointing, and the face it was taken in.
    void setFace1Pointing(double i_v, double i_hz);
    void getFace1Pointing(double& o_v, double& o_hz) const;
    std::int16_t getFace1() const { return m_face1; }

    static const char* getClassName() { return "CalApplC"; }

private:
    friend KeyDispatchC<CalApplC, UserApplicationC>;
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);

    KeptCompensatorS m_compensator;
    double m_face1V;
    double m_face1Hz;
    std::int16_t m_face1 = 0;
};

static_assert(fitsApplPool<CalApplC>());
