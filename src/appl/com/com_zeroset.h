// The set-up construction zeroes to measure the points of a new line: the
// station at 0/0/0 with instrument height 0, which is no place of the job.
// While it is in force, whatever program records under it (construction's
// line points, a hidden point or height transfer started from construction)
// records a station that has no place, and its sights give no point.
#pragma once

// Construction marks the zeroed set-up when it zeroes the station and clears
// the mark when its station is computed or the job's set-up is back.
void markZeroedSetUp(bool i_bInForce);
bool isZeroedSetUpInForce();

// Construction's line system: from its write of the station in the line's
// frame until it leaves, the station in force (84-86) stands in that frame,
// not in the job's. A program started from construction then takes no job
// height for it.
void markLineSystem(bool i_bInForce);
bool isLineSystemInForce();
