// The three measuring keys of a measure-and-record page, as measure and
// record and tacheometry run them: measure only, measure and record, record
// only. The steps and their order are kept here once; the page gives its
// distance state, its point id and code data, what it shows afresh, and
// what becomes of the point id after a record (advancePointId, told whether
// the record key alone recorded).
#pragma once

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_rec.h"

template <class PageT>
struct MeasRecordKeysT {
    static void measureOnly(PageT& io_page, char i_applId)
    {
        io_page.setDistanceValid(measureDistance(i_applId));
        io_page.refreshDistances(false);
        io_page.readAngles();
    }

    // i_edmApplId: the program whose EDM switches apply after the record.
    static void measureAndRecord(PageT& io_page, char i_applId, char i_edmApplId)
    {
        // A failed measurement records nothing and leaves no earlier
        // distance for the record key to take.
        const bool bMeasured = measureDistance(i_applId);
        io_page.setDistanceValid(bMeasured);
        if (bMeasured) {
            recordMeasurement(i_applId, 0, false, io_page.m_pointId, io_page.getCseData(), false, true, true);
            io_page.refreshDistances(false);
        }
        io_page.advancePointId(false);
        autoSwitchEdmMode(i_edmApplId, false);
        io_page.followStatusAfterRecord();
        io_page.refreshDistances(false);
        io_page.readAngles();
    }

    static void recordOnly(PageT& io_page, char i_applId, char i_edmApplId)
    {
        if (!checkTilt(true)) {
            return;
        }
        recordMeasurement(i_applId, 0, false, io_page.m_pointId, io_page.getCseData(), false,
                          io_page.isDistanceValid(), true);
        autoSwitchEdmMode(i_edmApplId, false);
        io_page.followStatusAfterRecord();
        io_page.advancePointId(true);
        io_page.refreshDistances(false);
        io_page.readAngles();
    }
};
