// Records to the serial interface: with the record destination (status 76)
// set to 1, a measurement or corrections record leaves as an output block
// instead of going into the job. The OS lays the block out by the active
// format; where it cannot, the built-in template is used. When status 75
// asks for it, an acknowledge request follows and the peer has 3000 ms to
// answer.
#pragma once

#include <cstdint>

#include "appl/com/com_rec.h"
#include "lib_mmi/retcodes.h"

// 0 when the block went out and, if asked for, was answered; otherwise the
// failing code (20 when the peer did not answer, after an alarm beep and
// box 6430).
std::int16_t sendRecordTemplate(const char* i_pcBlockName, char i_blockCode, const char* i_pcAckRequest);
// Sends "#MeasRec#" for the point id (text 910), box 6410 once when that
// fails. The line carries the record's own sight, as the job would store
// it: words 21 and 22 its angles, 31 only when it has a distance, 81-83 its
// point (the one the sight gives when the program computed none, none
// without a distance); the id, 51 and 87 from the settings in force, 88 the
// sight's instrument height where it carries one, else the one in force.
// True when both steps answered 0.
bool sendMeasRecToInterface(const char* i_pcPointId, const RecordSightS& i_sight);
// The same without box 6410: 0 when the line went out, else the failing code.
std::int16_t sendMeasRecLine(const char* i_pcPointId, const RecordSightS& i_sight);
// Box 6410: records go to the interface. With i_bOnce only while it has not
// been shown (temporary item 1000 does not exist). True when shown.
bool showInterfaceInfo(bool i_bOnce);
// Question 6440: record to the interface? RC_ABORT unless the first softkey
// answers; with i_bOnce it is asked only until it was answered so.
std::int16_t askInterfaceRecording(bool i_bOnce);

// The OS calls of the record output that tests replace: the simulated OS
// has no block output of its own.
struct RecordOutputOsS {
    RcT (*m_pfnOutputBlock)(const char* i_pcBlockName);
};
const RecordOutputOsS& recordOutputOs();
// Installs i_os and returns the calls installed before.
RecordOutputOsS setRecordOutputOs(const RecordOutputOsS& i_os);
