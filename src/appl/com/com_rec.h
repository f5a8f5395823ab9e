// The record layer: what the programs write into the current job (or send
// to the serial interface) when they record a measurement. Before the
// measurement the job gets the context it depends on (corrections, station,
// orientation), each only when the last one in the job no longer matches
// the instrument; the measurement record finds them later by looking back
// in the job.
#pragma once

#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "lib_fld/fs_item.h"
#include "lib_mmi/wstring.h"

class CseDataC;
class FSMeasurementC;

// The header of a program's own record: the job, the program's application
// and sub-application id, the time now; the header flag cleared.
void setRecordHeader(FSRecordC& io_record, const char* i_pcJobName, char i_applId, char i_subApplId);
// Stores the record with that header; its address into o_pRecId when asked.
bool storeWithHeader(FSRecordC& io_record, const char* i_pcJobName, char i_applId, char i_subApplId,
                     FSAddressC* o_pRecId = nullptr);

// The last record of a type in the job's measurement file that is not
// deleted; an invalid address when there is none.
FSAddressC lastOfType(const char* i_pcJobName, std::uint8_t i_type);

// The records one recording will write into the current job, so that it is
// asked whole before its first write: a recording goes in whole or not at
// all. Each add asks the job as it is now, so a plan is made right before
// its recording.
class RecordingPlanC {
public:
    // What the record layer writes before a measurement now: the corrections
    // in force, the station or the free station's block copied from another
    // job, the run copied that set the orientation in force, or orientation
    // records of its own.
    void addContext(char i_applId, char i_subApplId);
    // A measurement record as the layer writes it now, with the offsets'
    // result when due (for the program of the last addContext). Without an
    // id the longest one is counted.
    void addMeasurement(bool i_bWithDistance, const char* i_pcPointId = nullptr);
    // The station record ensureStationRecord writes now for a station a
    // program set itself, if any.
    void addStation(char i_applId, char i_subApplId);
    // What ensureOrientationRecord writes now for the station at the address
    // (invalid: the job's last station) and nothing before it: the run
    // copied that set the orientation in force, or orientation records of
    // its own; nothing when the job's last orientation holds it.
    void addOrientation(char i_applId, char i_subApplId, const FSAddressC& i_station);
    // The corrections record ensureCorrectionsRecordInJob writes now, if any.
    void addCorrectionsInJob(char i_applId, char i_subApplId);
    // The pending code record of the coding data with its attributes; none
    // for no data or nothing pending (nor while records go to the interface,
    // unless setInJob came first).
    void addCode(CseDataC* i_pCodeData, const char* i_pcPointId = nullptr);
    // A record the program writes itself.
    void addRecord(const FSRecordC& i_record);
    void addPlan(const RecordingPlanC& i_plan);
    // A record of that many bytes (none: one that cannot be written).
    void addLength(int i_nLength) { m_lengths.push_back(i_nLength); }
    void addLengths(const std::vector<int>& i_lengths);
    // The records go into the job whatever the record destination says: a
    // program's own records that it keeps there.
    void setInJob() { m_bInJob = true; }
    // The current job and the flash take all of them; true when records go
    // to the interface and nothing of them goes into the job.
    bool fits() const;
    // The same whatever the record destination.
    bool fitsInJob() const;
    const std::vector<int>& lengths() const { return m_lengths; }

private:
    // The station record a recording writes for the station in force.
    void addPlannedStation(char i_applId, char i_subApplId, const char* i_pcJob);
    // An orientation target and result of the circle as it stands.
    void addOrientationRecords(char i_applId, char i_subApplId, const char* i_pcJob);
    std::vector<int> m_lengths;
    bool m_bInJob = false;
    char m_applId = 0;
    char m_subApplId = 0;
};
// Box 6040 once (no beep) and false when the plan does not fit; true
// otherwise, nothing shown.
bool refuseUnlessFits(const RecordingPlanC& i_plan);
// What recordMeasurement writes for a point of program i_applId
// (sub-application 0): the context, the program's own pending code and the
// measurement; with i_also, the program's records around it.
RecordingPlanC measurementPlan(char i_applId, bool i_bWithDistance, const char* i_pcPointId,
                               const RecordingPlanC& i_also);

// While it lives, what the record layer and the writers it calls store is
// one recording: a store that fails does not show its box, and failed()
// undoes the recording (every record it stored deleted, as the data manager
// deletes) and shows box 6040 once. Nested, the inner one belongs to the
// outer one.
class WholeRecordingC {
public:
    WholeRecordingC();
    ~WholeRecordingC();
    WholeRecordingC(const WholeRecordingC&) = delete;
    WholeRecordingC& operator=(const WholeRecordingC&) = delete;
    // Deletes what was stored so far and shows box 6040 (the outermost only);
    // gives false.
    bool failed();
    // Deletes what was stored so far, for a caller that tells the failure
    // itself.
    void undo();
    // A recording is running: a writer's failure is the recording's to show.
    static bool isRunning();
    // Asks the job for the plan (box 6040 and false when it does not fit),
    // then runs i_write as one recording: when it gives false everything it
    // stored is deleted and box 6040 shows. True when all went in.
    static bool run(const RecordingPlanC& i_plan, const std::function<bool()>& i_write);

private:
    std::vector<FSAddressC> m_stored;
    std::vector<FSAddressC>* m_pOuterLog;
    WholeRecordingC* m_pOuter;
};

// Stores records a program writes itself and keeps in the current job
// (whatever the record destination), whole or not at all: the job's room
// for all of them is asked before the first goes in (refused: box 6040),
// and a store that fails all the same takes back those stored before it
// (box 6040). False when none is stored.
bool storeRecordsWhole(std::span<FSRecordC* const> i_records);

// Records one measurement of i_pointId, which is advanced afterwards (not
// for the programs that number their own points, status 185), and confirms
// it with a long beep; true when the point was recorded. Into the job the
// whole recording (context, measurement, code and the records of i_pAlso
// that the caller writes right after) is asked first: when it does not fit
// box 6040 shows, nothing is written and the id stays. A pending code of i_pCodeData is written (or sent)
// before the measurement (status 138 = 0) or after it; without code data
// the program's own pending code (ownPendingCode) goes with its point,
// unless i_bOwnCode is false (a sight whose code belongs to the point the
// program computes from it). Nothing is advanced and nothing
// beeps when a record could not be written or sent; a code that fails after
// its measurement went out is no longer pending, and the point id goes on
// without the beep.
bool recordMeasurement(char i_applId, char i_subApplId, bool i_bHeaderFlag, WStringC& io_pointId,
                       CseDataC* i_pCodeData, bool i_bRetryDistance, bool i_bWithDistance, bool i_bCodeWithPointId,
                       bool i_bOwnCode = true, const RecordingPlanC* i_pAlso = nullptr);

// A sight that a program reduced itself from what the instrument measured
// before (the telescope turned since its distance): Hz, V and the slope
// distance that reaches the point the program shows; with m_bOwnPoint, that
// point as the program computed it (its line's words 81-83). A sight taken
// from a station that is not yet in force (a height transfer started from
// set station) carries the instrument height it was taken with (word 88);
// unset, the line takes the one in force.
struct RecordSightS {
    double m_dHz;
    double m_dV;
    double m_dSlope;
    bool m_bOwnPoint = false;
    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    double m_dInstrHeight = HUGE_VAL;
};
// The sight a measurement record holds (no slope distance when it has none).
RecordSightS sightOf(const FSMeasurementC& i_record);
// As recordMeasurement, with the measurement record holding i_sight instead
// of the instrument's reads (the slope distance only while a distance is
// measured and wanted). With the record destination on the interface the
// line carries the same sight.
bool recordMeasurementOf(const RecordSightS& i_sight, char i_applId, char i_subApplId, bool i_bHeaderFlag,
                         WStringC& io_pointId, CseDataC* i_pCodeData, bool i_bWithDistance, bool i_bCodeWithPointId,
                         const RecordingPlanC* i_pAlso = nullptr);

// The measurement record (type 10) of the instrument's Hz, V and, when a
// distance was measured and is wanted, slope distance; with
// i_bWithApplResult the application result of active offsets just before
// it. Nothing is written when Hz, V or the distance cannot be read.
bool writeMeasurementRecord(char i_applId, char i_subApplId, bool i_bHeaderFlag, const WStringC* i_pPointId,
                            bool i_bRetryDistance, bool i_bWithDistance, bool i_bWithApplResult);
// The five correction flags of a measurement record from the status values
// read now (the Hz-direction flag set while Hz counts clockwise). Every
// stored measurement carries them: the writers mirror Hz and mark the
// corrections by them.
void fillCorrectionFlags(FSMeasurementC& io_record);
// The pending code of i_pCodeData, with the point id or without; true when
// there was nothing to write. With the record destination on the interface
// the code's "#CodeRec#" block is sent instead. Once written or sent the
// code is no longer pending.
bool writeCodeRecord(char i_applId, char i_subApplId, const WStringC& i_pointId, CseDataC* i_pCodeData,
                     bool i_bWithPointId);
// The code record that the REC of the measurement at the address wrote
// beside it, by the side the code keeps (FSFieldBookC::findPointCode; a
// code stored without its side where status 138 puts a point's code),
// deleted or not; false when it wrote none.
bool findOwnPointCode(const FSAddressC& i_measurement, FSAddressC& o_code);
// The code a measurement carries in the data manager and every download:
// that record, invalid when there is none or it was deleted.
FSAddressC ownPointCode(const FSAddressC& i_measurement);
// Deletes what the REC of the deleted measurement at the address stored
// beside it: the offsets' result right before it and its own point code.
// Left behind, a download would send them on with the next point.
void deleteRecordedWith(const FSAddressC& i_measurement);
// The offset result point (values 570 to 572) as an application result
// (type 22), for the measuring programs while offsets are active.
bool recordApplicationResult(char i_applId, char i_subApplId, const WStringC& i_pointId, bool i_bHeaderFlag);

// The one coding data while it holds a code taken through the FNC coding of
// program i_applId and not yet recorded; none otherwise. A program records
// only a code taken on its own pages: one taken before it started goes with
// the next point of the program it was taken in.
CseDataC* ownPendingCode(char i_applId);
// A point that a program writes with records of its own (i_writePoint, true
// when written) and the pending code of i_pCodeData (none: the program's own,
// ownPendingCode) with the point's id, in recordMeasurement's order: the code first while status 138 is 0, else
// right after the point's records, so that the code lies beside the
// point's measurement. True when the point was written: nothing of it is
// when the code before it fails, and a code that fails after it is no
// longer pending (it would go with the next point); inside a recording that
// goes in whole (WholeRecordingC) that failure is the recording's (false).
bool recordPointWithCode(char i_applId, char i_subApplId, const WStringC& i_pointId, CseDataC* i_pCodeData,
                         const std::function<bool()>& i_writePoint);
// The pending code of i_pCodeData (none: the program's own, ownPendingCode)
// for a point its program just stored in a record that is no measurement
// (the hidden point, type 64; the traverse's side shot, 72; COGO's
// stake-out result, 43): right after that point's record whatever status
// 138 says, where the point lookup pairs it. With the record destination on
// the interface nothing goes out, as the point does not; the code went with
// its point and is no longer pending. With i_bInJob the point's record went
// into the job whatever the destination (the traverse keeps its
// observations there), and so does the code.
bool recordCodeAfterPoint(char i_applId, char i_subApplId, const WStringC& i_pointId, CseDataC* i_pCodeData,
                          bool i_bInJob = false);

// Writes a corrections record (type 9) when the last one of the job no
// longer matches the settings in force, as recordCorrections does: with the
// record destination on the interface the block goes there, not into the
// job.
bool ensureCorrectionsRecord(char i_applId, char i_subApplId);
// The same into the job whatever the record destination says, for a
// program that keeps its observations in the job while records go to the
// interface (the traverse): each observation's distance takes the ppm of
// the corrections record before it.
bool ensureCorrectionsRecordInJob(char i_applId, char i_subApplId);
// What RecordingPlanC::addContext plans, written into the current job: the
// corrections, the station and the orientation in force, each when the
// job's last one does not hold it.
bool writeRecordContext(char i_applId, char i_subApplId);
// Writes a corrections record with the atmospheric and scale values, the
// prism constant, the EDM mode and the prism type in force into the current
// job (the default job when there is none); the header flag is set once it
// is stored. With the record destination set to the interface the
// "#CORRECTIONS#" block is sent instead, and the answer is true.
bool recordCorrections(char i_applId, char i_subApplId, bool i_bHeaderFlag);

// Reuses the last station record of the job (its address into io_station)
// when it matches the station values, else writes the station in force as
// recordStation does (its address into io_station when it is a free
// station's).
bool ensureStationRecord(char i_applId, char i_subApplId, FSAddressC& io_station);
// A station record of the station values, made whole first: an unnamed
// station is "0", one without position lies at 0, 0, 0. Where a free
// station stored in another job set the station and the orientation in
// force, and the job holds no such free station, the job takes a copy of
// that free station's block instead (its known points, its sights with the
// codes beside them, its station, result, residuals and orientation, ids
// and time stamps unchanged): its sights are read from the station after
// them, and a text of the job holds its run.
bool recordStation(char i_applId, char i_subApplId, bool i_bHeaderFlag);
// A station record of the station values as they are, for a program that
// records the station it set itself.
bool writeStationRecord(char i_applId, char i_subApplId, bool i_bHeaderFlag);

// Keeps the last orientation of the job when it matches the instrument's
// and belongs to the station in use, else copies the run that set it from
// the job that holds it (a set orientation's back sights and result, a
// free station's block), or writes new orientation records where no job
// holds one.
bool ensureOrientationRecord(char i_applId, char i_subApplId, const FSAddressC& i_station);
// The orientation target (type 6) and the orientation result (type 7).
bool writeOrientationRecords(char i_applId, char i_subApplId, bool i_bHeaderFlag, double i_value3);
bool orientationMatches(const FSAddressC& i_orientation);
// The orientation was made from i_station (invalid: the job's last station).
bool orientationStationMatches(const char* i_pcJobName, const FSAddressC& i_orientation,
                               const FSAddressC& i_station);
