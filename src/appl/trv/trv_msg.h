// The traverse's message boxes, each its row of the traverse box table
// (trv_msgtab.h). They make no sound: the caller beeps before it shows
// one. A box is a local object of the caller or comes from its class's own
// pool of one object; either way it goes right after it was answered.
// First softkey 1; second softkey, ESC, the time-out and serial input 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "appl/trv/trv_msgtab.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/numadg.h"
#include "mmii/usermsg.h"

// What every box class adds to the box: its dialog id, its pool and the
// class name of its traces.
#define TRV_BOX_POOL_MEMBERS(NAME, DIALOG)                                    \
public:                                                                       \
    static constexpr IdT DIALOG_ID = DIALOG;                                  \
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;                       \
    ~NAME() override;                                                         \
    bool isPoolObject() const override;                                       \
    static void* operator new(std::size_t i_size) noexcept;                   \
    static void operator delete(void* i_ptr) noexcept;                        \
    static void* operator new[](std::size_t) = delete;                        \
    static void operator delete[](void*) = delete;                            \
    static ClassPoolC s_pool;                                                 \
    static const char* getClassName()                                         \
    {                                                                         \
        return #NAME;                                                         \
    }

// The boxes that are their row and nothing more.
#define TRV_BOX(NAME, DIALOG)               \
    class NAME : public UserMsgBoxC {       \
        TRV_BOX_POOL_MEMBERS(NAME, DIALOG)  \
                                            \
    public:                                 \
        NAME();                             \
    }

TRV_BOX(TrvErrorManualEntryDlgC, 12760);
TRV_BOX(TrvRecordDlgC, 12770);
TRV_BOX(TrvNotSetDlgC, 12775);
TRV_BOX(TrvStnNotSetDlgC, 12780);
TRV_BOX(TrvStnNotFinishedDlgC, 12785);
TRV_BOX(TrvExistedDlgC, 12790);
TRV_BOX(TrvExceedMaxTgNumDlgC, 12795);
TRV_BOX(TrvCmpClosureResultDlgC, 12810);
TRV_BOX(TrvInvalidMeasDlgC, 12815);
TRV_BOX(TrvStnAdjSaveSucDlgC, 12820);
TRV_BOX(TrvStnAdjSaveFailDlgC, 12825);
TRV_BOX(TrvStartNextCycleDlgC, 12830);
TRV_BOX(TrvWrongTgAimedDlgC, 12835);
TRV_BOX(TrvOutOfTolOfRndDlgC, 12848);
TRV_BOX(TrvStnExistedDlgC, 12859);
TRV_BOX(TrvMeasExistedDlgC, 12862);
TRV_BOX(TrvResultExistedDlgC, 12865);
TRV_BOX(TrvUnknownDlgC, 12875);
TRV_BOX(TrvExtractFixPtErrDlgC, 12880);
TRV_BOX(TrvExtractStnErrDlgC, 12885);
TRV_BOX(TrvExtractMeasErrDlgC, 12890);
TRV_BOX(TrvFixPtExistDlgC, 12895);
TRV_BOX(TrvInvalidCycleNrDlgC, 12920);
TRV_BOX(TrvCycleNrNotChgDlgC, 12925);
TRV_BOX(TrvCmpAdjMeasNowDlgC, 12930);
TRV_BOX(TrvMakeAdjOrNotDlgC, 12935);
TRV_BOX(TrvStnNotOrientedDlgC, 12940);
TRV_BOX(TrvFailToOrientDlgC, 12945);
TRV_BOX(TrvInvalidMeasInRecDlgC, 12950);
TRV_BOX(TrvNoNeedToAdjDlgC, 12965);
TRV_BOX(TrvSureToExitDlgC, 12970);
TRV_BOX(TrvRunOfRamDlgC, 12995);
TRV_BOX(TrvInvalidDistMeasDlgC, 12999);
TRV_BOX(TrvNoStationDlgC, 13003);
TRV_BOX(TrvNoAziKnownDlgC, 13007);
TRV_BOX(TrvSureToDeleteDlgC, 13010);
TRV_BOX(TrvNoHiOrHrDlgC, 13015);

#undef TRV_BOX

// Waits for a measurement in face m_sFace (0 face I, 1 face II) and answers
// 1 when one arrives.
class TrvChangeFaceDlgC : public UserMsgBoxC {
    TRV_BOX_POOL_MEMBERS(TrvChangeFaceDlgC, 12870)

public:
    explicit TrvChangeFaceDlgC(const std::int16_t* i_pFace);
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

private:
    void handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd);

    std::int16_t m_sFace;
};

// Face I cannot be measured: waits for a face-II measurement.
class TrvCantMeasOnFaceIDlgC : public UserMsgBoxC {
    TRV_BOX_POOL_MEMBERS(TrvCantMeasOnFaceIDlgC, 12800)

public:
    TrvCantMeasOnFaceIDlgC();
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

private:
    void handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd);
};

// Face II cannot be measured: waits for a face-I measurement.
class TrvCantMeasOnFaceIIDlgC : public UserMsgBoxC {
    TRV_BOX_POOL_MEMBERS(TrvCantMeasOnFaceIIDlgC, 12805)

public:
    TrvCantMeasOnFaceIIDlgC();
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

private:
    void handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd);
};

// The 2C test failed: the targets and cycles (from 1) of the largest and
// the smallest 2C value. 1 accepts, 0 asks to redo a cycle.
class TrvOutOfTolOf2CDlgC : public UserMsgBoxC {
    TRV_BOX_POOL_MEMBERS(TrvOutOfTolOf2CDlgC, 12840)

public:
    TrvOutOfTolOf2CDlgC(double i_dTgNoMax, double i_dTgNoMin, double i_dCycleNoMax, double i_dCycleNoMin);

private:
    double m_dTgNoMax = 0.0;
    double m_dTgNoMin = 0.0;
    double m_dCycleNoMax = 0.0;
    double m_dCycleNoMin = 0.0;
    NumericAdgC m_tgNoMaxAdg;
    NumericAdgC m_cycleNoMaxAdg;
    NumericAdgC m_tgNoMinAdg;
    NumericAdgC m_cycleNoMinAdg;
};

// A test of one target over the cycles failed: the target and the cycles
// (from 1) of its largest and smallest value. 1 accepts, 0 asks to redo.
#define TRV_CYCLE_TOL_BOX(NAME, DIALOG)                                             \
    class NAME : public UserMsgBoxC {                                               \
        TRV_BOX_POOL_MEMBERS(NAME, DIALOG)                                          \
                                                                                    \
    public:                                                                         \
        NAME(double i_dTgNo, double i_dCycleNoMax, double i_dCycleNoMin);           \
                                                                                    \
    private:                                                                        \
        double m_dTgNo = 0.0;                                                       \
        double m_dCycleNoMax = 0.0;                                                 \
        double m_dCycleNoMin = 0.0;                                                 \
        NumericAdgC m_tgNoAdg;                                                      \
        NumericAdgC m_cycleNoMaxAdg;                                                \
        NumericAdgC m_cycleNoMinAdg;                                                \
    }

// The zenith angles of the two faces.
TRV_CYCLE_TOL_BOX(TrvOutOfTolOf2XDlgC, 12975);
// The reduced directions.
TRV_CYCLE_TOL_BOX(TrvOutOfTolOfCyclesDlgC, 12852);
// The zenith angles.
TRV_CYCLE_TOL_BOX(TrvOutOfVTolOfCyclesDlgC, 12982);

#undef TRV_CYCLE_TOL_BOX

// Offers to redo a cycle: its field edits the caller's cycle number (from
// 1) in place.
class TrvRedoNCycleDlgC : public UserMsgBoxC {
    TRV_BOX_POOL_MEMBERS(TrvRedoNCycleDlgC, 12989)

public:
    explicit TrvRedoNCycleDlgC(double* io_pCycleNo);

private:
    NumericAdgC m_cycleNoAdg;
};

// Shows a box made from its class's pool and gives the object back: the
// box's answer, or -1 when the pool had no object for it.
template <class BoxT, class... ArgsT>
int trvShowBox(ArgsT&&... i_args)
{
    BoxT* const pBox = new BoxT(std::forward<ArgsT>(i_args)...);
    if (pBox == nullptr) {
        return -1;
    }
    const int result = pBox->runModal();
    delete pBox;
    return result;
}
