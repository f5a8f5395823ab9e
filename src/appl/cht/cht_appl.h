// Check tie: the line between the last two points measured with a distance
// in measure and record or in the three-page measuring program. The two
// points live in temporary items of the OS, so that they outlast every
// program: 1002-1004 E, N, H and 1005 the id of the newer point, 1006-1009
// the same of the older one.
#pragma once

// After a successful distance measurement: for application ids 'd' and 'k'
// the newer point becomes the older one and the measured target (values 81,
// 82, 83 and point id 11) the newer one; any other program clears both.
// True when the points were written.
bool chtStoreMeasuredPoint(char i_applId);
// Clears both points (after a failed measurement, or when the last record
// is deleted). True when they were cleared.
bool chtResetPoints();
