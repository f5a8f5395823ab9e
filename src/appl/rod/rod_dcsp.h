// The viewer of the stored cross-section results (15490): the point's
// chainage, offset and height.
#pragma once

#include "appl/rod/rod_dview.h"

// The base class drives the viewer and reaches the typed iterator and record through the hooks
// below. They return members of this class, which do not exist yet while the base constructor
// runs, so it cannot use them.
class RodCSPDlgC : public RodResultViewDlgC {
public:
    static constexpr IdT DIALOG_ID = 15490;
    static constexpr IdT ADG_PAGE = 15491;
    static constexpr IdT ADG_CHAINAGE = 15492;
    static constexpr IdT ADG_OFFSET = 15493;
    static constexpr IdT ADG_VALUE = 15494;
    static constexpr IdT ADG_SOFTKEYS = 15495;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 15496;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE = 15497;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE_ALL = 15498;

    RodCSPDlgC();
    ~RodCSPDlgC() override;

    double getValue() const { return m_dValue; }

    static const char* getClassName() { return "RodCSPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    FSRoadRecordIteratorC& iter() override { return m_iter; }
    FSRoadRecordC& record() override { return m_record; }
    // Assigning a new iterator drops the old position and selection together.
    void resetIter() override { m_iter = FSRoadCrossResultIteratorC(); }
    void showValues() override { m_dValue = m_record.getValue(); }
    // HUGE_VAL is the mark for no value; 0.0 would pass for a real one.
    void clearValues() override { m_dValue = HUGE_VAL; }
    bool areValuesValid() const override { return m_valueAdg.isValid(); }

private:
    // Declared before m_valueAdg, which keeps working on its address.
    double m_dValue = HUGE_VAL;
    DistanceAdgC m_valueAdg;
    FSRoadCrossResultIteratorC m_iter;
    FSRoadCrossResultC m_record;
};

static_assert(fitsDlgPool<RodCSPDlgC>());
