// A circle set on a sight is recorded as an orientation run of its own: the
// target without coordinates, the sight with the reading the circle gives
// it, and a result of one target that names it. A PC that orients the
// points by the last run before them then reads them on the circle set,
// and the record layer, finding that run in force, names no earlier back
// sight at the next point. Set orientation's Hz entry and every key that
// sets the circle on the sight in view record through here.
#pragma once

#include <functional>

#include "lib_mmi/wstring.h"

struct CircleSightS {
    // The program that records (the records' application).
    char m_applId = 0;
    WStringC m_targetId;
    double m_reflHeight = 0.0;
    // The reading the circle shall give the sight, as the instrument
    // counts (clockwise).
    double m_hz = 0.0;
};

// The records of the sight, checked whole before the first goes in, then
// the circle: 21 and 426 := the reading, 121 := the face the sight is
// taken in, 72 := the target, 73 empty, 423 to 425 unset. A sight with a
// distance of its own records it. False, nothing recorded and the circle
// as it was, when the job cannot take the records (box 6040) or the
// instrument refuses the reading (alarm).
bool recordCircle(const CircleSightS& i_sight);

// The current job holds a fixed point, a station, an orientation target or
// a measurement under exactly this id (deleted and marked records aside).
bool jobHoldsPointId(const WStringC& i_id);

// An id the instrument names a row under itself: i_id (counted up once
// first with i_bCountFirst) counted on while the current job holds a point
// under it, or i_alsoTaken (where given) says the id is another's. False,
// and io_id as it was, when the count cannot go on (the id would grow past
// 16 characters): box 6020 with i_bShowBox.
bool countPastJobIds(WStringC& io_id, bool i_bCountFirst, bool i_bShowBox,
                     const std::function<bool(const WStringC&)>& i_alsoTaken = {});

// The id the Hz entry proposes and a key records under: the last
// orientation target's (72) counted up past the ids the job holds. Empty
// when the count cannot go on (box 6020 with i_bShowBox).
WStringC nextCircleTargetId(bool i_bShowBox = false);

// A key sets the circle to i_hz on the sight in view (angles only: the
// distance goes) and records it under nextCircleTargetId, with the
// reflector height in force. Refused (box 6020, nothing recorded or set)
// when no free id is left to count to.
bool setCircleOnSight(char i_applId, double i_hz);
