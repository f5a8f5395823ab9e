// Output to a controller that speaks the Topcon protocol: the remote party
// puts a request code into pool-data value 215 and a request flag into 216
// and 217, and the instrument answers with one record on the serial line.
// Free functions without state: a request leaves only the EDM mode it set,
// the measured values and the line in the plain mode behind.
#pragma once

#include <cstdint>

#include "lib_mmi/retcodes.h"

// Sends the record that request value 215 asks for, i_offset taken from the
// horizontal distance. With i_bSend false the measurement is made and
// nothing is sent. True for the request codes 1 to 29, whether or not a
// record went out.
bool topconSendRequested(bool i_bSend, double i_offset);

// Sets the units the records carry: angle unit 2 (status 40) and metres
// (status 41). When they do not read back, box 8540 is shown and the answer
// is false.
bool topconInitUnits();

// One record kind each: measure (i_kind 1 single, 2 continuous), compose and
// send. A record whose values cannot be read is not sent.
void topconSendAngleRecord(bool i_bSend);
void topconSendSlopeRecord(int i_kind, bool i_bSend, double i_offset);
void topconSendHorizontalRecord(int i_kind, bool i_bSend, double i_offset);
void topconSendCoordinateRecord(int i_kind, bool i_bSend);

// One distance measurement, awaited up to 15000 ms under the busy
// indicator. On failure the distance is discarded; the offsets flag
// (status 168) survives.
bool topconMeasureSingle();
// The running measurement's distance, or a single one when none runs.
bool topconEnsureDistance();
// Display values of V (22) and Hz (21); request code 1 updates the
// measurement first. The code of the failed read, 0 when both succeed.
std::int16_t topconGetAngles(std::int16_t i_request, double* o_pV, double* o_pHz);
// Sends a composed record in the Topcon protocol; the line is in the plain
// mode afterwards.
void topconSendRecord(const char* i_pText);
// Adapts the EDM mode (status 161) to the measuring kind.
void topconSetEdmMode(int i_kind);
// Lets an open measuring page (300, 400, 500, 600) show the distance state.
void topconRefreshMeasPage();

// The measurement wait of the OS, which tests replace to reach a
// measurement that does not end in time. Returns the one installed before.
using TopconMeasureAndWaitT = RcT (*)(std::int32_t i_timeoutMs);
TopconMeasureAndWaitT topconSetMeasureAndWait(TopconMeasureAndWaitT i_pfn);
