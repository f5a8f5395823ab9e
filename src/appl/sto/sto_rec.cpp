/*
 * Turns signed differences into hint texts, stores a staked point and decides which search hits
 * may be staked. The functions share no state of their own; recording works through the
 * application passed in, which stores the point and then refreshes.
 */
#include "appl/sto/sto_rec.h"

#include <cmath>

#include "appl/com/com_sysval.h"
#include "appl/pse/ptsrchres.h"
#include "appl/sto/sto_appl.h"
#include "appl/sto/sto_glob.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "plat/debug.h"

namespace {

// A tolerance around zero: -5e-7 still gives the right, away or fill text, so tiny residues do not
// flip the hint.
constexpr double NEGATIVE_BELOW = -1e-6;
constexpr std::size_t ID_SIZE = WStringC::MAXLEN + 1;

enum HintTextT : UIDescriptionC::TxtIdT {
    TXT_AWAY = 14,
    TXT_TOWARDS = 15,
    TXT_LEFT = 16,
    TXT_RIGHT = 17,
    TXT_FILL = 18,
    TXT_CUT = 19,
};

} // namespace

WStringC stoHint(double i_value, StoHintT i_kind, bool i_bExchanged)
{
    const bool bSet = i_value < HUGE_VAL;
    if (!bSet && i_kind != StoHintT::RIGHT_LEFT) {
        return WStringC("---");
    }
    // The inequality acts as an exclusive or: -0.5 with i_bExchanged set gives false and so
    // "right". An unset RIGHT_LEFT value counts as not negative.
    const bool bNegative = (bSet && i_value < NEGATIVE_BELOW) != i_bExchanged;
    if (i_kind == StoHintT::AWAY_TOWARDS) {
        return RStringC(bNegative ? TXT_TOWARDS : TXT_AWAY);
    }
    if (i_kind == StoHintT::FILL_CUT) {
        return RStringC(bNegative ? TXT_CUT : TXT_FILL);
    }
    return RStringC(bNegative ? TXT_LEFT : TXT_RIGHT);
}

bool stoRecordPoint(StakeOutApplC& io_appl, const WStringC& i_pointId, double i_east, double i_north,
                    double i_height)
{
    char pointId[ID_SIZE] = {};
    if (!i_pointId.getString(pointId, sizeof pointId)) {
        // A failed conversion must not leave part of an id in the record, so the buffer is
        // emptied.
        pointId[0] = '\0';
    }
    StoPointDataC point;
    point.setPointId(pointId);
    point.setEast(i_east);
    point.setNorth(i_north);
    point.setHeight(i_height);
    std::int16_t destination = 0;
    const RcT rc = olmetGetSysShort(STA_RECORD_DESTINATION, &destination);
    QUARLO_ASSERT(RC_OK == rc);
    const bool bOk = destination != 0 ? io_appl.recordToInterface(point) : io_appl.recordToJob(point);
    if (bOk) {
        io_appl.refreshAfterRecord();
        olmetBeepLong();
    }
    return bOk;
}

bool isStakeableCandidate(const FSAddressC& i_recId)
{
    // Anything that is not a measurement is accepted here without being restored.
    if (!i_recId.isValid() || FSItemC::getItemType(i_recId) != FSItemC::FS_MEASUREMENT) {
        return true;
    }
    FSMeasurementC meas;
    if (!meas.restore(i_recId)) {
        return true;
    }
    return !meas.isLogDeleted() && PtSrchResultC::isQualifyingMeasurement(meas);
}
