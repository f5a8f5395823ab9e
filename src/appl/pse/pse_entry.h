// Entering the wanted point: by its coordinates (8320), or by its height
// over the position of a fixed point of the id (8330). Both store a fixed
// point, asking before one of the same id is replaced, and end the search
// with it as the result.
#pragma once

#include <cmath>
#include <memory>

#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class FSFixedPointC;
class PtSrchC;

// What both entries hold: the job, the point, the search, and the softkeys
// that store the point or leave.
class PseEntryBaseDlgC : public UserDialogAdgC {
public:
    void handleCmd(CommandC*& io_rpCmd) override;

protected:
    PseEntryBaseDlgC(IdT i_dialogId, PtSrchC* i_pAppl, IdT i_softkeysId, SoftkeysAdgC::SoftkeyIdT i_skStore,
                     SoftkeysAdgC::SoftkeyIdT i_skLeave);

    // The class name in the trace lines.
    virtual const char* traceName() const = 0;
    // Stores the point entered and ends the search, or refuses the entry.
    virtual void store(CommandC*& io_rpCmd) = 0;
    // The search's iterators forget their place; the fixed-point iterator
    // skips deleted and marked points from now on.
    void resetSearchIterators();
    // The job's point of the id when the user agrees that it be replaced;
    // none when declined or when it cannot be read. It is deleted only once
    // the new point is stored, so a failed store loses nothing.
    std::unique_ptr<FSFixedPointC> pointToReplace();

    WStringC m_jobName;
    WStringC m_pointId;
    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    WStringC m_code;
    PtSrchC* m_pAppl;
    SoftkeysAdgC m_softkeys;

private:
    void handleUserCmd(CommandC*& io_rpCmd);

    SoftkeysAdgC::SoftkeyIdT m_skStore;
    SoftkeysAdgC::SoftkeyIdT m_skLeave;
};

class PtSrchCoordEntryDlgC : public PseEntryBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 8320;
    static constexpr IdT ADG_SOFTKEYS = 8327;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 8328;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 8329;

    explicit PtSrchCoordEntryDlgC(PtSrchC* i_pAppl);
    ~PtSrchCoordEntryDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "PtSrchCoordEntryDlgC"; }

private:
    const char* traceName() const override { return getClassName(); }
    void store(CommandC*& io_rpCmd) override;
    // Stores the point and makes it the search's result.
    void storePoint(FSFixedPointC* i_pReplaced);

    StringAdgC m_jobNameAdg;
    PointNoAdgC m_pointIdAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    StringAdgC m_codeAdg;
};

class PtSrchHeightEntryDlgC : public PseEntryBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 8330;
    static constexpr IdT ADG_SOFTKEYS = 8333;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 8334;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 8335;

    explicit PtSrchHeightEntryDlgC(PtSrchC* i_pAppl);
    ~PtSrchHeightEntryDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "PtSrchHeightEntryDlgC"; }

private:
    const char* traceName() const override { return getClassName(); }
    void store(CommandC*& io_rpCmd) override;

    PointNoAdgC m_pointIdAdg;
    DistanceAdgC m_heightAdg;
};

static_assert(fitsDlgPool<PtSrchCoordEntryDlgC>() && fitsDlgPool<PtSrchHeightEntryDlgC>());
