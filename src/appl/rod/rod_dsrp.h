// The viewer of the stored stake-out results (15470): the staked point's
// chainage, offset, north, east, height and key-point name.
#pragma once

#include "appl/rod/rod_dview.h"

// Implements the hooks of the common result viewer for one record type: the base gets iterator and
// record through general references, while this class owns the concrete objects and the extra
// fields.
class RodSRPDlgC : public RodResultViewDlgC {
public:
    static constexpr IdT DIALOG_ID = 15470;
    static constexpr IdT ADG_PAGE = 15471;
    static constexpr IdT ADG_CHAINAGE = 15472;
    static constexpr IdT ADG_NORTH = 15473;
    static constexpr IdT ADG_EAST = 15474;
    static constexpr IdT ADG_HEIGHT = 15475;
    static constexpr IdT ADG_KEY_POINT = 15476;
    static constexpr IdT ADG_SOFTKEYS = 15477;
    static constexpr IdT ADG_OFFSET = 15481;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 15478;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE = 15479;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE_ALL = 15480;

    RodSRPDlgC();
    ~RodSRPDlgC() override;

    // The coordinates read HUGE_VAL until showValues has run and again after clearValues.
    double getNorth() const { return m_dNorth; }
    double getEast() const { return m_dEast; }
    double getHeight() const { return m_dHeight; }
    const WStringC& getKeyPointText() const { return m_keyPointText; }

    static const char* getClassName() { return "RodSRPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    FSRoadRecordIteratorC& iter() override { return m_iter; }
    FSRoadRecordC& record() override { return m_record; }
    // Assigns a new iterator in place, so a reference obtained from iter() still refers to the
    // same member.
    void resetIter() override { m_iter = FSRoadStakeoutResultIteratorC(); }
    void showValues() override;
    void clearValues() override;
    bool areValuesValid() const override;

private:
    // The fields below are constructed with the addresses of these values, so the values stay
    // declared before them and are initialised first.
    WStringC m_keyPointText;
    double m_dNorth = HUGE_VAL;
    double m_dEast = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    StringAdgC m_keyPointAdg;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_eastAdg;
    DistanceAdgC m_heightAdg;
    FSRoadStakeoutResultIteratorC m_iter;
    FSRoadStakeoutResultC m_record;
};

// A member that makes the class outgrow the dialog pool stops the build here.
static_assert(fitsDlgPool<RodSRPDlgC>());
