// What the stake-out dialogs share besides the application: the hints that
// tell the person at the reflector which way to go, the recording of a
// stake-out measurement, and the points a step through the search may land
// on.
#pragma once

#include "lib_fld/fsstream.h"
#include "lib_mmi/wstring.h"

class StakeOutApplC;

enum class StoHintT {
    // Turn right (UI text 17) or left (16) for a direction; never dashed.
    RIGHT_LEFT,
    // The same, "---" for an unset value.
    RIGHT_LEFT_DASHED,
    // Go away (14) or towards the instrument (15); "---" for unset.
    AWAY_TOWARDS,
    // A height to go: fill (18) where the wanted height lies above the
    // measured one, else cut (19); "---" for unset.
    FILL_CUT,
};

// The hint for i_value: a value below -1e-6 counts as negative. With
// i_bExchanged the two texts swap places (a circle counted the other way).
WStringC stoHint(double i_value, StoHintT i_kind, bool i_bExchanged = false);

// Records the measurement for the point (to the job, or to the interface
// when status 76 says so); on success the engine computes anew and the
// long beep sounds. The caller shows the failure.
bool stoRecordPoint(StakeOutApplC& io_appl, const WStringC& i_pointId, double i_east, double i_north,
                    double i_height);

// A point of the search that stake-out may take: anything but a measurement
// that is deleted, has no distance or was made by a station set-up.
bool isStakeableCandidate(const FSAddressC& i_recId);
