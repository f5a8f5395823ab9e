// The small services every field program shares: the instrument class,
// EDM mode and prism type, the user prism constants, a few status values,
// the timed wait, the date and time that stamp records, point ids, texts by
// id, the orientation target's data words and the usage counters.
//
// All of them run on the onboard thread. Failed reads and writes of values
// are reported by assertion and the function goes on with what it has.
#pragma once

#include <cstdint>

#include "lib_mmi/datetime.h"
#include "lib_mmi/retcodes.h"
#include "lib_mmi/wstring.h"

class AdgetC;
class FSRecordC;

// The height difference over the horizontal distance in percent: "+5.0%",
// "-5.0%"; "--.-%" without a horizontal distance or a height difference,
// and for grades steeper than 307 %.
void formatGradePercent(double i_dHorizDist, double i_dHeightDiff, WStringC& o_text);

// Longest point id, in characters.
constexpr int POINT_ID_MAXLEN = 16;

// Instrument class by the angle accuracy (double 20): 2 for an instrument
// of 10 seconds of arc, else 1.
short getInstrumentClass();

// EDM modes (status 161) and prism types (status 130); -1 stands for the
// current one.
bool isEdmMode6to9(short i_mode = -1);
bool isEdmMode5or9();
WStringC getEdmModeText(short i_mode = -1);
WStringC getEdmKindText(short i_mode = -1);
WStringC getPrismTypeText(short i_type = -1);
// Makes the prism type one that the current EDM mode can measure to.
void fitPrismTypeToEdmMode();

// The kind of an EDM mode (0 .. 12): infrared to a prism (0 .. 5, 8; 10 the
// long-range mode) or reflectorless (7, 9, 11, 12; 6 the fast mode). The
// prism types a mode takes and the signal it needs follow from it. NONE,
// with an assertion, for any other value.
enum class EdmKindE { NONE, IR, IR_LONG_RANGE, RL, RL_FAST };
EdmKindE edmKindOf(short i_mode);

// Double 422 holds the two user prism constants (metres) of prism type 0.
void decodeValue422(double* o_pWhole, double* o_pSecond);
RcT encodeValue422(double i_whole, double i_second);
// With prism type 0, the prism additive constant (58) becomes the user
// constant of the reflectorless or of the prism mode.
RcT applyUserPrismConstant(bool i_bReflectorless);
RcT updateEdmModeSettings(bool i_bResetReflectorHeight);
// With the automatic switch on (status 218) and a reflectorless mode: back
// to the prism family, announced by box 5920, with a corrections record.
// With i_bCheckCompensator the compensator settles first. Always true.
bool autoSwitchEdmMode(char i_applId, bool i_bCheckCompensator);

bool canSetParam36();
// The value is locked: the user must not change it.
bool isParamLocked(short i_id);
RcT normalizeNumericTextParam(short i_id);
RcT clearParams216and217();

// Waits i_ms milliseconds; nothing that arrives meanwhile ends the wait.
bool waitMs(short i_ms);
// Waits up to i_timeoutMs for an event of the sources of i_mask (the OS's
// event mask bits); what arrives from other sources stays queued. The
// mask is as before afterwards. RC_NO_EVENT when nothing came.
RcT waitForEvents(std::int32_t i_timeoutMs, std::uint8_t i_mask);

// Now by the instrument's clock (the OS's time of day, 561 month and day,
// 562 year): what records are stamped with.
DateTimeC getCurrentDateTime();
// Sets the instrument clock (560 time, 561 month and day, 562 year).
RcT setCurrentDateTime(const DateTimeC& i_dateTime);
// The instrument clock as the settings pages show and set it: the same now
// that stamps records.
DateTimeC readClockDateTime();

// The next point id: P -> P1, A19 -> A20, A99 -> A100. An id that would
// grow beyond 16 characters stays as it was and box 6020 tells the user; an
// empty id stays empty.
void incrementPointId(WStringC& io_pointId);
// Not empty and free of '*' (the wildcard of patterns); box 6060 tells the
// user otherwise when asked.
bool isPointIdValid(const WStringC& i_pointId, bool i_bShowBox);
// Case-sensitive; '*' in the pattern stands for any one character or the
// end of the id, characters of the id beyond the pattern are not looked at.
bool matchPointIdPattern(const char* i_pcId, const char* i_pcPattern);
// Blanks appended up to the display width of the adget's field.
void padStringToWidget(const AdgetC* i_pAdget, WStringC& io_text);

WStringC getApplicationNameText(const FSRecordC& i_record);
// Unit kinds: 0, 1, 2.
WStringC getUnitKindText(short i_kind);
char getApplIdOfDialog(int i_dialogId);

// The orientation target's coordinates as data words 423, 424, 425.
RcT setSystemCoordinates(double i_east, double i_north, double i_height);
// HUGE_VAL for a word that cannot be read.
void getSystemCoordinates(double* o_pEast, double* o_pNorth, double* o_pHeight);

// Counters 972 to 989 only grow.
RcT incrementUsageCounter(short i_id);
// Counts a use of the program by its application id; a program used again
// right after itself counts only for free station and height transfer.
void countApplicationUse(char i_applId);
