/*
 * Implements the traverse's message boxes, mostly through macros that give each class its pool,
 * destructor and constructor from its row of the box table. Three boxes also take measurement
 * events: their handleEvent passes these to handleMeasurementEvt, and answerMeasurement closes the
 * box if the face is the wanted one. The tolerance boxes show target and cycle numbers through
 * numeric fields bound to their own members, while the redo box binds its field to a variable of
 * the caller. Each pool is set up for a single object, so a pooled box has to be deleted before
 * another of its class is created.
 */
#include "appl/trv/trv_msg.h"

#include <string_view>

#include "appl/com/com_sysval.h"
#include "lib_mmi/event.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// Limits for the numeric fields below: targets count from 1 to 3 and cycles from 1 to 6.
constexpr double TG_NO_MIN = 1.0;
constexpr double TG_NO_MAX = 3.0;
constexpr double CYCLE_NO_MIN = 1.0;
constexpr double CYCLE_NO_MAX = 6.0;

// The field id i_index of the row of i_dialogId.
consteval AdgetC::IdT field(std::uint16_t i_dialogId, int i_index)
{
    // Evaluated at compile time, so an index beyond the row's fields fails the build instead of
    // giving a wrong id.
    return static_cast<AdgetC::IdT>(trvbox::box(i_dialogId).m_fields[i_index]);
}

// What the constructor of every box does after its fields are built.
void setUp(UserMsgBoxC& io_box, const trvbox::BoxS& i_row)
{
    // A row with time-out 0 never calls setTimeout.
    if (i_row.m_timeoutMs > 0) {
        io_box.setTimeout(i_row.m_timeoutMs);
    }
    QUARLO_ASSERT(true == io_box.isValid ());
}

// The face of the measurement that has just arrived.
std::int16_t measuredFace()
{
    // The face comes from the system value STA_FACE; the event itself is not asked for it.
    olmetMeasStub();
    std::int16_t face = 0;
    const RcT rc = olmetGetSysShort(STA_FACE, &face);
    QUARLO_ASSERT(RC_OK==rc);
    return face;
}

// Closes i_box with 1 for the wanted face; any other keeps it open.
void answerMeasurement(MsgBoxAdgC& io_box, EventC* i_pEvt, bool (*i_pfnWanted)(std::int16_t, std::int16_t),
                       std::int16_t i_sWanted, CommandC*& io_rpCmd)
{
    // Shared by the three boxes that wait for a face. Either way io_rpCmd ends up with a new
    // answer: what close puts there, or a command that does nothing.
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_MEASUREMENT);
    const std::int16_t face = measuredFace();
    // The incoming command is owned here and is replaced in both branches, so it is released
    // first; deleting null is harmless.
    delete io_rpCmd;
    io_rpCmd = nullptr;
    if (i_pfnWanted(face, i_sWanted)) {
        // The result has to be in place before close ends the box.
        io_box.setResult(MsgBoxAdgC::RESULT_FIRST);
        io_box.close(io_rpCmd);
    } else {
        // The box stays open and waits for the next measurement.
        io_rpCmd = new NopCmdC(0);
    }
}

bool isFace(std::int16_t i_face, std::int16_t i_wanted)
{
    return i_face == i_wanted;
}

} // namespace

// Expands to the five arguments of the UserMsgBoxC constructor, all but the last read from the
// table row, so ids and softkeys are not repeated here.
#define TRV_BOX_ARGS(DIALOG)                                                                                    \
    trvbox::box(DIALOG).m_dialogId, trvbox::box(DIALOG).m_softkeysId, trvbox::box(DIALOG).m_sk1,                \
        trvbox::box(DIALOG).m_sk2, nullptr

// The pool of one object of a box class and what reaches it.
#define TRV_BOX_POOL(NAME)                                                                                      \
    static_assert(std::string_view(trvbox::box(NAME::DIALOG_ID).m_pcClassName) == #NAME, "the table names it"); \
    alignas(std::max_align_t) static unsigned char s_auc##NAME##Chunks[MemoryManagerC::storageSize(             \
        sizeof(NAME), NAME::NOF_POOL_CHUNKS)];                                                                  \
    constinit ClassPoolC NAME::s_pool{#NAME, s_auc##NAME##Chunks, static_cast<std::uint32_t>(sizeof(NAME)),   \
                                      NAME::NOF_POOL_CHUNKS};                                                   \
    bool NAME::isPoolObject() const                                                                             \
    {                                                                                                           \
        return s_pool.isInUse(this);                                                                            \
    }                                                                                                           \
    void* NAME::operator new(std::size_t i_size) noexcept                                                       \
    {                                                                                                           \
        return s_pool.alloc(i_size);                                                                            \
    }                                                                                                           \
    void NAME::operator delete(void* i_ptr) noexcept                                                            \
    {                                                                                                           \
        s_pool.free(i_ptr);                                                                                     \
    }

// The fields go before the box drops its view: no widget may outlive them.
#define TRV_BOX_DESTRUCTOR(NAME) \
    NAME::~NAME()                \
    {                            \
        destroyView();           \
    }

// Defines everything a box without fields needs. The header has a macro of the same name that
// declares the class and undefines it again, which leaves the name free here. DIALOG_ID is looked
// up inside the constructor and so is the class's own constant.
#define TRV_BOX(NAME)                                        \
    TRV_BOX_POOL(NAME)                                       \
    TRV_BOX_DESTRUCTOR(NAME)                                 \
    NAME::NAME() : UserMsgBoxC(TRV_BOX_ARGS(DIALOG_ID))      \
    {                                                        \
        setUp(*this, trvbox::box(DIALOG_ID));                \
    }

// A new plain box needs a line here, a declaration in the header and a table row. The
// static_assert in TRV_BOX_POOL stops the build if the row's class name differs from the name
// given here.
TRV_BOX(TrvErrorManualEntryDlgC)
TRV_BOX(TrvRecordDlgC)
TRV_BOX(TrvNotSetDlgC)
TRV_BOX(TrvStnNotSetDlgC)
TRV_BOX(TrvStnNotFinishedDlgC)
TRV_BOX(TrvExistedDlgC)
TRV_BOX(TrvExceedMaxTgNumDlgC)
TRV_BOX(TrvCmpClosureResultDlgC)
TRV_BOX(TrvInvalidMeasDlgC)
TRV_BOX(TrvStnAdjSaveSucDlgC)
TRV_BOX(TrvStnAdjSaveFailDlgC)
TRV_BOX(TrvStartNextCycleDlgC)
TRV_BOX(TrvWrongTgAimedDlgC)
TRV_BOX(TrvOutOfTolOfRndDlgC)
TRV_BOX(TrvStnExistedDlgC)
TRV_BOX(TrvMeasExistedDlgC)
TRV_BOX(TrvResultExistedDlgC)
TRV_BOX(TrvUnknownDlgC)
TRV_BOX(TrvExtractFixPtErrDlgC)
TRV_BOX(TrvExtractStnErrDlgC)
TRV_BOX(TrvExtractMeasErrDlgC)
TRV_BOX(TrvFixPtExistDlgC)
TRV_BOX(TrvInvalidCycleNrDlgC)
TRV_BOX(TrvCycleNrNotChgDlgC)
TRV_BOX(TrvCmpAdjMeasNowDlgC)
TRV_BOX(TrvMakeAdjOrNotDlgC)
TRV_BOX(TrvStnNotOrientedDlgC)
TRV_BOX(TrvFailToOrientDlgC)
TRV_BOX(TrvInvalidMeasInRecDlgC)
TRV_BOX(TrvNoNeedToAdjDlgC)
TRV_BOX(TrvSureToExitDlgC)
TRV_BOX(TrvRunOfRamDlgC)
TRV_BOX(TrvInvalidDistMeasDlgC)
TRV_BOX(TrvNoStationDlgC)
TRV_BOX(TrvNoAziKnownDlgC)
TRV_BOX(TrvSureToDeleteDlgC)
TRV_BOX(TrvNoHiOrHrDlgC)

#undef TRV_BOX

// The boxes that close on a measurement in the right face.
#define TRV_MEAS_BOX(NAME)                                                                            \
    TRV_BOX_POOL(NAME)                                                                                \
    TRV_BOX_DESTRUCTOR(NAME)                                                                          \
    void NAME::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)                                       \
    {                                                                                                 \
        if (i_pEvt == nullptr || i_pEvt->getType() != EventC::EVT_MEASUREMENT) {                      \
            UserMsgBoxC::handleEvent(i_pEvt, io_rpCmd);                                               \
            return;                                                                                   \
        }                                                                                             \
        dispatchEvt(getClassName(), "handleMeasurementEvt", &NAME::handleMeasurementEvt, i_pEvt, io_rpCmd); \
    }

TRV_MEAS_BOX(TrvChangeFaceDlgC)
TRV_MEAS_BOX(TrvCantMeasOnFaceIDlgC)
TRV_MEAS_BOX(TrvCantMeasOnFaceIIDlgC)

#undef TRV_MEAS_BOX

TrvChangeFaceDlgC::TrvChangeFaceDlgC(const std::int16_t* i_pFace)
    : UserMsgBoxC(TRV_BOX_ARGS(DIALOG_ID)), m_sFace(*i_pFace)
{
    // The face was copied from i_pFace above, so the pointer must not be null, but the caller's
    // variable may change or go away afterwards.
    setUp(*this, trvbox::box(DIALOG_ID));
}

void TrvChangeFaceDlgC::handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (m_sFace != 0 && m_sFace != 1) {
        QUARLO_ASSERT(false);
    }
    answerMeasurement(*this, i_pEvt, isFace, m_sFace, io_rpCmd);
}

TrvCantMeasOnFaceIDlgC::TrvCantMeasOnFaceIDlgC() : UserMsgBoxC(TRV_BOX_ARGS(DIALOG_ID))
{
    setUp(*this, trvbox::box(DIALOG_ID));
}

void TrvCantMeasOnFaceIDlgC::handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // Face value 1 closes the box with result 1; a measurement in face 0 leaves it open.
    answerMeasurement(*this, i_pEvt, isFace, 1, io_rpCmd);
}

TrvCantMeasOnFaceIIDlgC::TrvCantMeasOnFaceIIDlgC() : UserMsgBoxC(TRV_BOX_ARGS(DIALOG_ID))
{
    setUp(*this, trvbox::box(DIALOG_ID));
}

void TrvCantMeasOnFaceIIDlgC::handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // The mirror case: face value 0 closes the box and 1 leaves it open.
    answerMeasurement(*this, i_pEvt, isFace, 0, io_rpCmd);
}

// The constructor takes both targets first and then both cycles, while the fields pair them as
// target and cycle. Arguments (2, 1, 4, 3) therefore show target 2 in cycle 4 for the largest
// value and target 1 in cycle 3 for the smallest. All four are doubles, so the compiler does not
// notice a swap.
TRV_BOX_POOL(TrvOutOfTolOf2CDlgC)
TRV_BOX_DESTRUCTOR(TrvOutOfTolOf2CDlgC)

TrvOutOfTolOf2CDlgC::TrvOutOfTolOf2CDlgC(double i_dTgNoMax, double i_dTgNoMin, double i_dCycleNoMax,
                                         double i_dCycleNoMin)
    : UserMsgBoxC(TRV_BOX_ARGS(DIALOG_ID)), m_tgNoMaxAdg(field(DIALOG_ID, 0), &m_dTgNoMax, nullptr),
      m_cycleNoMaxAdg(field(DIALOG_ID, 1), &m_dCycleNoMax, nullptr),
      m_tgNoMinAdg(field(DIALOG_ID, 2), &m_dTgNoMin, nullptr),
      m_cycleNoMinAdg(field(DIALOG_ID, 3), &m_dCycleNoMin, nullptr)
{
    // The check in setUp runs while the four values are still 0.0. Setting the ranges first would
    // leave those values outside their limits of 1 to 3 and 1 to 6 during it.
    setUp(*this, trvbox::box(DIALOG_ID));
    m_tgNoMaxAdg.setRange(TG_NO_MIN, TG_NO_MAX);
    m_cycleNoMaxAdg.setRange(CYCLE_NO_MIN, CYCLE_NO_MAX);
    m_tgNoMinAdg.setRange(TG_NO_MIN, TG_NO_MAX);
    m_cycleNoMinAdg.setRange(CYCLE_NO_MIN, CYCLE_NO_MAX);
    // The fields hold the addresses of these members, so assigning here is enough to supply what
    // they show. The members are declared before the fields and are therefore initialised first.
    m_dTgNoMax = i_dTgNoMax;
    m_dTgNoMin = i_dTgNoMin;
    m_dCycleNoMax = i_dCycleNoMax;
    m_dCycleNoMin = i_dCycleNoMin;
}

// For tests on a single target, so one target number and two cycle numbers, in the same order as
// the row's fields. Arguments (2, 5, 1) mean target 2 with its largest value in cycle 5 and its
// smallest in cycle 1. As in the 2C box, setUp comes before the ranges and the values come last.
#define TRV_CYCLE_TOL_BOX(NAME)                                                                  \
    TRV_BOX_POOL(NAME)                                                                           \
    TRV_BOX_DESTRUCTOR(NAME)                                                                     \
    NAME::NAME(double i_dTgNo, double i_dCycleNoMax, double i_dCycleNoMin)                       \
        : UserMsgBoxC(TRV_BOX_ARGS(DIALOG_ID)), m_tgNoAdg(field(DIALOG_ID, 0), &m_dTgNo, nullptr), \
          m_cycleNoMaxAdg(field(DIALOG_ID, 1), &m_dCycleNoMax, nullptr),                         \
          m_cycleNoMinAdg(field(DIALOG_ID, 2), &m_dCycleNoMin, nullptr)                          \
    {                                                                                            \
        setUp(*this, trvbox::box(DIALOG_ID));                                                    \
        m_tgNoAdg.setRange(TG_NO_MIN, TG_NO_MAX);                                                \
        m_cycleNoMaxAdg.setRange(CYCLE_NO_MIN, CYCLE_NO_MAX);                                    \
        m_cycleNoMinAdg.setRange(CYCLE_NO_MIN, CYCLE_NO_MAX);                                    \
        m_dTgNo = i_dTgNo;                                                                       \
        m_dCycleNoMax = i_dCycleNoMax;                                                           \
        m_dCycleNoMin = i_dCycleNoMin;                                                           \
    }

// These classes share all their code and differ only in name and dialog id, and through the id in
// their table row.
TRV_CYCLE_TOL_BOX(TrvOutOfTolOf2XDlgC)
TRV_CYCLE_TOL_BOX(TrvOutOfTolOfCyclesDlgC)
TRV_CYCLE_TOL_BOX(TrvOutOfVTolOfCyclesDlgC)

#undef TRV_CYCLE_TOL_BOX

TRV_BOX_POOL(TrvRedoNCycleDlgC)
TRV_BOX_DESTRUCTOR(TrvRedoNCycleDlgC)

TrvRedoNCycleDlgC::TrvRedoNCycleDlgC(double* io_pCycleNo)
    : UserMsgBoxC(TRV_BOX_ARGS(DIALOG_ID)), m_cycleNoAdg(field(DIALOG_ID, 0), io_pCycleNo, nullptr)
{
    // The field works directly on the caller's variable, and the box keeps no copy. The variable
    // must therefore outlive the box and hold the cycle number to start from before the box is
    // shown.
    setUp(*this, trvbox::box(DIALOG_ID));
    // Limits the caller's number to the cycles 1 to 6.
    m_cycleNoAdg.setRange(CYCLE_NO_MIN, CYCLE_NO_MAX);
}
