// What the remote-height dialogs share: reading the instrument's values,
// recording the reference point, and the commands they answer with.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/wstring.h"

class CommandC;
class DialogAdgC;
class RehApplC;

namespace reh {

// HUGE_VAL for a value whose read is refused.
double read(std::uint16_t i_id, std::int16_t i_mode = READ_MODE_STORED);
// Short 160: a distance is measured.
bool isDistanceAvailable();
// The telescope at zenith angle i_v over the last distance's horizontal
// distance: the slope distance to that pointing and how much higher it
// lies than the point the distance measured. The instrument answers its
// distances and target from the last distance only; the dialogs that follow
// the telescope reduce the pointing as its record would. Unset without a
// distance or an angle.
// A remote point is the point plumb above or below the one the distance
// measured, wherever aside of it the telescope was aimed: its Hz is the
// distance's, in the face of i_v, so that its record (that Hz, i_v and the
// slope distance) reduces to the distance's east and north, which the
// instrument shows for it.
struct PointingS {
    double m_dSlope;
    double m_dRise;
    double m_dHz = HUGE_VAL;
};
PointingS pointingAt(double i_v);
// Hz read at zenith angle i_v, as read in the face of zenith angle i_vFace:
// half a circle on when the two faces differ.
double hzInFaceOf(double i_hz, double i_v, double i_vFace);
// The EDM mode (short 161) reads the distances with every measurement.
bool isTrackingMode();
// Records the measurement under the id, which the record layer advances,
// and makes it the current point id; with i_bMeasure a distance is
// measured first. The height difference of the recorded pointing comes
// back in o_heightDiff: recording discards the distance, and with it the
// instrument's value. False when there was no distance to record.
bool recordReference(const WStringC& i_ptId, WStringC& o_recPtId, double& o_heightDiff, bool i_bMeasure);
void writePointId(const WStringC& i_id);
// The pending command becomes one replacing the active dialog by i_pDlg
// (to the program), or one starting the EDM set-up over the program.
void replaceBy(CommandC*& io_rpCmd, DialogAdgC* i_pDlg, RehApplC* i_pAppl);
void startEdmSetup(CommandC*& io_rpCmd);

} // namespace reh
