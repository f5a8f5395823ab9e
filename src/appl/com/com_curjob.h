// The job side of the record layer: which job is current (text 913), how
// the current or the default job (UI text 1) comes into being, how many
// more jobs the flash can take, and the writers that store one record and
// hand back its address. A failed store is shown in box 6040.
#pragma once

#include <cstdint>

#include "lib_fld/fs_job.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/wstring.h"

// True when the job of text 913 exists afterwards: an unnamed job becomes
// the default job, a named one that is gone is made again under its name.
bool ensureCurrentJob();
// Makes the default job current, creating it when missing; with
// i_bWithCorrections a corrections record follows.
bool selectDefaultJob(bool i_bWithCorrections);
// A new job of text 913 (operator text 914). With the record destination
// set to the interface nothing is stored and the answer is true.
bool createJob(const WStringC& i_note1, const WStringC& i_note2, const DateTimeC& i_created);
// Stores the header into the job's files of tag i_tag ('MEAS' or 'FIXP'),
// or both when jobs have a fixed-point file (status 209 = 0). A job that
// cannot be stored whole is deleted again.
bool createJobFiles(FSJobInfoC& io_header, std::uint32_t i_tag);
// Jobs that can still be created: free blocks, less one kept for an empty
// code list, halved when every job takes two files.
short getFreeJobCount();
// Keeps text 913 when its job exists, else takes the first job with a
// measurement file, else leaves 913 empty.
void selectValidCurrentJob();

FSAddressC storeFixedPoint(const WStringC& i_pointId, const WStringC& i_jobName, double i_east, double i_north,
                           double i_height, const WStringC& i_code);
FSAddressC storeRoadElement(const WStringC& i_key, const WStringC& i_jobName, int i_elementType, double i_radius,
                            double i_north, double i_east, short i_word);
// a goes into the record's second value, b into its first, c into its third.
FSAddressC storeRoadStakeoutResult(const WStringC& i_pointId, const WStringC& i_jobName, double i_a, double i_b,
                                   double i_c, const WStringC& i_text);
FSAddressC storeRoadCrossResult(const WStringC& i_pointId, const WStringC& i_jobName, double i_value);
