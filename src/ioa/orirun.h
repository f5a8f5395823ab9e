// The sights an orientation run used: those its result was computed from,
// told from what the job holds. An orientation left before its SET (a set
// orientation quit, a free station left without storing) leaves its sights
// in the job on a circle that was never set; when a completed orientation
// of the same station follows at once, its sights stand right before the
// run's and must not be taken for the run's.
//
// The run's ids are the ids of the residual records its result stored: a
// set orientation's ORI_RESIDUALs right after the result, a free station's
// FST_RESIDUALs after its station; a result without any (a typed Hz) has its
// own point id, or where it counts more than one target (a run copied into
// another job without its residuals) any ids, as many as it counts. Walking back from the result, a sight belongs to the run
// while it is a sight of the kind (sub-application 103, or a free station's)
// with one of the run's ids and the newest live reading of its id in its
// face; the first sight that fails ends the run, and so does a station or
// another result. A free station also stored a known point per target before
// its first sight, so its targets' sights lie after the first of as many of
// those as it stored residuals: a free station left before it stored its own
// known points, and no sight of it is the run's. A result right after its
// target record (the record layer's own for the circle in force) has none.
#pragma once

#include <cstdint>
#include <vector>

#include "lib_fld/fs_index.h"

// The sights of the run whose orientation result is at the address, in file
// order; empty for a result without sights or an address that leads to no
// record of a job.
std::vector<FSAddressC> orientationRunSights(const FSAddressC& i_result);

// The measurement at the address is a sight of the run of an orientation
// result that is not deleted: while that orientation stands, a PC reduces
// the points after it on its run.
bool isLiveRunSight(const FSAddressC& i_measurement);

// The same on the job's index: the ordinals of the run's sights, ascending,
// for the result at the ordinal.
std::vector<int> orientationRunOrdinals(const FSFileIndexC& i_index, int i_result);

// The target sights a free station's station (at the ordinal) was computed
// from, ascending: its run's sights before the station.
std::vector<int> freeStationTargetOrdinals(const FSFileIndexC& i_index, int i_station);

// The nearest record of the type before the ordinal that is not deleted; -1
// when there is none.
int liveBefore(const FSFileIndexC& i_index, std::uint8_t i_type, int i_ordinal);
