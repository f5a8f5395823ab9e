/*
 * Gives the measuring programs common access to the instrument's numbered values and turns them
 * into texts, times, constants and counters. Nearly all state lies in the instrument; what is
 * remembered here is the application counted last. After a change of EDM mode the prism type is
 * fitted before the user's prism constant is applied, because that constant counts just for type
 * 0. A group of writes is usually carried out to the end, and its first failure is returned.
 */
#include "appl/com/com_func.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "appl/com/com_fnc.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "ioa/dataword.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/remparse.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/unitconv.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"
#include "quarlo/splsimul.h"

namespace {

// Values used here.
constexpr std::uint16_t WORD_SYSTEM_EAST = 423;
constexpr std::uint16_t WORD_SYSTEM_NORTH = 424;
constexpr std::uint16_t WORD_SYSTEM_HEIGHT = 425;

// An instrument of 10 seconds of arc has an angle accuracy between these.
constexpr double CLASS_2_ACCURACY_MIN = 0.0000465;
constexpr double CLASS_2_ACCURACY_MAX = 0.0000504;

// The compensator settles this long before the switch.
constexpr short COMPENSATOR_SETTLE_MS = 50;

constexpr short CURRENT = -1;
constexpr short MAX_EDM_MODE_WITH_TEXT = 10;
constexpr short MAX_PRISM_TYPE = 7;

// UI texts by EDM mode 0 .. 10 and by prism type 0 .. 7.
constexpr UIDescriptionC::TxtIdT EDM_MODE_TEXTS[] = {74, 75, 74, 74, 76, 76, 80, 78, 76, 79, 77};
constexpr UIDescriptionC::TxtIdT EDM_KIND_TEXTS[] = {73, 73, 73, 73, 73, 73, 72, 72, 73, 72, 73};
constexpr UIDescriptionC::TxtIdT EDM_KIND_REFLECTORLESS = 72;
constexpr UIDescriptionC::TxtIdT PRISM_TYPE_TEXTS[] = {10, 4, 5, 7, 8, 9, 6, 11};

// Value 422 keeps the first constant in units of 0.1 mm in its whole part
// and the second one, shifted by one when negative, in its fraction.
constexpr double CONSTANT_SCALE = 10000.0;

// Data words of the orientation target: values in internal units.
constexpr std::uint32_t WORD_UNIT_INTERNAL = 4;

struct ApplTextS {
    char m_applId;
    UIDescriptionC::TxtIdT m_txtId;
};

// The hidden point's name is not text 121: the USER-key list shows that
// text as "Guide light".
constexpr ApplTextS APPLICATION_NAME_TEXTS[] = {
    {'=', 162}, {'\\', 146}, {'`', 106}, {'b', 198}, {'d', 94},  {'e', 95},  {'f', 96},
    {'g', 97},  {'h', 101},  {'i', 103}, {'j', 99},  {'k', 98},  {'l', 100}, {'m', 104},
    {'n', 99},  {'o', 94},   {'s', 105}, {'{', 102}, {'|', 159}, {'}', 107},
};
constexpr UIDescriptionC::TxtIdT APPLICATION_NAME_UNKNOWN = 94;

constexpr UIDescriptionC::TxtIdT UNIT_KIND_TEXTS[] = {821, 820, 822};

struct DialogRangeS {
    int m_first;
    int m_last;
    char m_applId;
};

constexpr DialogRangeS DIALOG_APPL_IDS[] = {
    {9000, 9299, 'e'},  {3000, 3099, 'f'},   {2100, 2299, 'g'},   {3500, 3999, 'i'},
    {4100, 4599, 'j'},  {2600, 2899, 'k'},   {4900, 4999, 'h'},   {4600, 4899, 'l'},
    {5000, 5199, '{'},  {10200, 10419, '`'}, {11000, 11299, '}'},
};
constexpr char DIALOG_APPL_ID_OTHER = 'd';

struct UsageCounterS {
    char m_applId;
    short m_counterId;
    // Counts again when the program is used twice in a row.
    bool m_bRepeatCounts;
};

constexpr UsageCounterS USAGE_COUNTERS[] = {
    {'\\', 981, false}, {'b', 982, false}, {'d', 986, false}, {'h', 989, false}, {'i', 983, true},
    {'j', 985, false},  {'k', 987, false}, {'l', 988, false}, {'s', 980, false}, {'{', 984, true},
};

// Starts with an id that has no counter, so the first use of a program counts.
char s_lastCountedApplId = '\0';

short currentOr(short i_value, std::uint16_t i_statusId)
{
    return i_value == CURRENT ? readStatusValue(i_statusId) : i_value;
}

bool isReflectorless(short i_mode)
{
    return i_mode >= 6 && i_mode <= 9;
}

bool isDigit(std::uint16_t i_char)
{
    return i_char >= '0' && i_char <= '9';
}

// The first failure of a sequence of writes, else RC_OK.
RcT firstFailure(std::initializer_list<RcT> i_results)
{
    // The writes have already run, in the order of the list, when their results arrive here: a
    // failed one has not kept the later ones from being tried.
    for (const RcT rc : i_results) {
        if (rc != RC_OK) {
            return rc;
        }
    }
    return RC_OK;
}

// Beyond this the grade field has no room.
constexpr double MAX_GRADE = 307.0;
// Grades above this carry their sign from the format, the others from the
// number.
constexpr double ZERO_GRADE = -1e-9;

} // namespace

// A distance of 0 is turned into an infinite grade, so it ends in the dashes and not in a
// division. 50 m with a height difference of 1.25 m gives "+2.5%", with -1.25 m "-2.5%". Exactly
// 307 is still shown.
void formatGradePercent(double i_dHorizDist, double i_dHeightDiff, WStringC& o_text)
{
    const double grade = i_dHorizDist == 0.0 ? HUGE_VAL : i_dHeightDiff / i_dHorizDist * 100.0;
    // An unset height difference leaves no finite grade; an unset distance
    // would make it 0.
    if (!std::isfinite(grade) || !std::isfinite(i_dHorizDist) || std::fabs(grade) > MAX_GRADE) {
        o_text = WStringC("--.-%");
        return;
    }
    if (grade > ZERO_GRADE) {
        o_text.format("%+03.1f%%", grade);
    } else {
        o_text.format("%03.1f%%", grade);
    }
}

// The accuracy starts at 0, outside the bounds, so a read that fills in nothing leaves the
// instrument in class 1.
short getInstrumentClass()
{
    double display = 0.0;
    double accuracy = 0.0;
    const RcT rc = SPL_GetSysValue(SYS_ANGLE_ACCURACY, READ_MODE_STORED, display, accuracy);
    QUARLO_ASSERT(RC_NOT_IMPL != rc && TMC_ANGLE_ERROR != rc);
    return accuracy > CLASS_2_ACCURACY_MIN && accuracy < CLASS_2_ACCURACY_MAX ? 2 : 1;
}

bool isEdmMode6to9(short i_mode)
{
    const short mode = currentOr(i_mode, STA_EDM_MODE);
    if (mode < 0 || mode > MAX_EDM_MODE_WITH_TEXT) {
        QUARLO_ASSERT(false);
        return false;
    }
    return isReflectorless(mode);
}

bool isEdmMode5or9()
{
    const short mode = readStatusValue(STA_EDM_MODE);
    return mode == 5 || mode == 9;
}

WStringC getEdmModeText(short i_mode)
{
    const short mode = currentOr(i_mode, STA_EDM_MODE);
    if (mode < 0 || mode > MAX_EDM_MODE_WITH_TEXT) {
        QUARLO_ASSERT(false);
        return WStringC();
    }
    return RStringC(EDM_MODE_TEXTS[mode]);
}

// Unlike in getEdmModeText, a mode outside the table raises no assertion but reads as
// reflectorless. This suits modes 11 and 12, which edmKindOf puts under RL.
WStringC getEdmKindText(short i_mode)
{
    const short mode = currentOr(i_mode, STA_EDM_MODE);
    if (mode < 0 || mode > MAX_EDM_MODE_WITH_TEXT) {
        return RStringC(EDM_KIND_REFLECTORLESS);
    }
    return RStringC(EDM_KIND_TEXTS[mode]);
}

WStringC getPrismTypeText(short i_type)
{
    const short type = currentOr(i_type, STA_PRISM_TYPE);
    if (type < 0 || type > MAX_PRISM_TYPE) {
        QUARLO_ASSERT(false);
        return WStringC();
    }
    return RStringC(PRISM_TYPE_TEXTS[type]);
}

// Wants a real mode: CURRENT is not resolved here and would end in the default branch with an
// assertion.
EdmKindE edmKindOf(short i_mode)
{
    switch (i_mode) {
    case 6:
        return EdmKindE::RL_FAST;
    case 7:
    case 9:
    case 11:
    case 12:
        return EdmKindE::RL;
    case 10:
        return EdmKindE::IR_LONG_RANGE;
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
        return EdmKindE::IR;
    default:
        QUARLO_ASSERT(false);
        return EdmKindE::NONE;
    }
}

// Keeps the prism type if the kind of the mode allows it, else writes that kind's default. Type 0,
// the one with the user's own constant, fits each of the four kinds. In mode 7 (RL) type 1 is not
// allowed and becomes 5; back in mode 1 (IR) type 5 becomes 1.
void fitPrismTypeToEdmMode()
{
    const short type = readStatusValue(STA_PRISM_TYPE);
    const short mode = readStatusValue(STA_EDM_MODE);
    auto oneOf = [type](std::initializer_list<short> i_types) {
        return std::find(i_types.begin(), i_types.end(), type) != i_types.end();
    };
    short fitted = 0;
    switch (edmKindOf(mode)) {
    case EdmKindE::RL_FAST:
        fitted = oneOf({0, 1}) ? type : 1;
        break;
    case EdmKindE::RL:
        fitted = oneOf({0, 5}) ? type : 5;
        break;
    case EdmKindE::IR_LONG_RANGE:
        fitted = oneOf({0, 4}) ? type : 4;
        break;
    case EdmKindE::IR:
        fitted = oneOf({0, 1, 2, 3, 6, 7}) ? type : 1;
        break;
    case EdmKindE::NONE:
        break;
    }
    if (fitted != type) {
        writeStatusValue(STA_PRISM_TYPE, fitted);
    }
}

void decodeValue422(double* o_pWhole, double* o_pSecond)
{
    const double stored = readDoubleValue(SYS_USER_PRISM_CONSTANTS, READ_MODE_STORED);
    double whole = 0.0;
    const double fraction = std::modf(stored, &whole);
    // modf gives the fraction the sign of the stored value, so the sign is taken off first;
    // rounding to four decimals removes the binary rest.
    const double second = std::floor(std::fabs(fraction) * 10.0 * CONSTANT_SCALE + 0.5) / CONSTANT_SCALE;
    *o_pWhole = std::round(whole) / CONSTANT_SCALE;
    *o_pSecond = second > 1.0 ? -(second - 1.0) : second;
}

RcT encodeValue422(double i_whole, double i_second)
{
    // Whole units of 0.1 mm: a product such as -995.9999999999999 would
    // otherwise leave its binary rest in the fraction, where it reads back
    // as a second constant of -9 m.
    const double whole = std::round(i_whole * CONSTANT_SCALE);
    // A negative constant is moved down by one before the division: -0.03 gives 1.03 / 10 = 0.103.
    // A constant above 1 does not fit, since it would read back as negative.
    const double second = i_second < 0.0 ? std::fabs((i_second - 1.0) / 10.0) : std::fabs(i_second / 10.0);
    // The fraction has to point away from zero like the whole part: -344 with 0.00344 is kept as
    // -344.00344, while adding would give -343.99656 and a whole part of -343.
    return writeDoubleValue(SYS_USER_PRISM_CONSTANTS, whole < 0.0 ? whole - second : whole + second);
}

// Prism types other than 0 leave the constant alone, which counts as success. Of the pair in value
// 422 the second belongs to the reflectorless modes, the first to the others.
RcT applyUserPrismConstant(bool i_bReflectorless)
{
    if (readStatusValue(STA_PRISM_TYPE) != 0) {
        return RC_OK;
    }
    double whole = 0.0;
    double second = 0.0;
    decodeValue422(&whole, &second);
    return writeDoubleValue(SYS_PRISM_CONSTANT, i_bReflectorless ? second : whole);
}

// To be called once the new mode has been written, since the mode is read back from its status
// value.
RcT updateEdmModeSettings(bool i_bResetReflectorHeight)
{
    const bool bReflectorless = isReflectorless(readStatusValue(STA_EDM_MODE));
    RcT rc = RC_OK;
    if (bReflectorless && i_bResetReflectorHeight) {
        rc = writeDoubleValue(SYS_REFLECTOR_HEIGHT, 0.0);
    }
    // Must come before the constant: it may change the type, and applyUserPrismConstant acts on
    // the type then in force.
    fitPrismTypeToEdmMode();
    return firstFailure({rc, applyUserPrismConstant(bReflectorless)});
}

// Answers true on each path, so the result does not tell whether a switch took place. Nothing
// happens unless STA_AUTO_EDM_SWITCH is 1 and the mode is reflectorless.
bool autoSwitchEdmMode(char i_applId, bool i_bCheckCompensator)
{
    if (readStatusValue(STA_AUTO_EDM_SWITCH) != 1 || !isReflectorless(readStatusValue(STA_EDM_MODE))) {
        return true;
    }
    if (i_bCheckCompensator) {
        if (readStatusValue(STA_COMPENSATOR) == 0 && readStatusValue(STA_COMPENSATOR_DUAL) == 0) {
            waitMs(COMPENSATOR_SETTLE_MS);
        } else {
            olmetMeasStub();
        }
    }
    // Told neither to record nor to announce, because the box and the corrections record follow
    // here.
    fncSwitchEdmMode(i_applId, false, false);
    QteMsg5920C box;
    box.runModal();
    recordCorrections(i_applId, 0, false);
    return true;
}

// Finds out by trying: 1 is written and, if accepted, the former value is put back. That value
// must therefore be read first, and for a moment the status really is 1.
bool canSetParam36()
{
    const std::int16_t previous = readStatusValue(STA_PARAM_36);
    if (olmetSetSysShort(STA_PARAM_36, 1) != RC_OK) {
        return false;
    }
    writeStatusValue(STA_PARAM_36, previous);
    return true;
}

// bLocked starts as false, so a value counts as unlocked unless the query says otherwise.
bool isParamLocked(short i_id)
{
    std::uint16_t maximum = 0;
    bool bFlag0 = false;
    bool bFlag1 = false;
    bool bLocked = false;
    const RcT retval = olmetGetSysShortInfo(static_cast<std::uint16_t>(i_id), &maximum, &bFlag0, &bFlag1, &bLocked);
    QUARLO_ASSERT(RC_OK == retval);
    return bLocked;
}

// For the point id, STA_POINT_ID_MODE goes from 1 to 0 while the item is normalised and is then
// set back, even if the first write failed. The result speaks of these two writes alone.
RcT normalizeNumericTextParam(short i_id)
{
    const bool bSuspend = i_id == SYS_POINT_ID && readStatusValue(STA_POINT_ID_MODE) == 1;
    RcT rc = RC_OK;
    if (bSuspend) {
        rc = writeStatusValue(STA_POINT_ID_MODE, 0);
    }
    RemoteParserC::normalizeRemoteItem(static_cast<std::uint16_t>(i_id), 1);
    if (bSuspend) {
        rc = firstFailure({rc, writeStatusValue(STA_POINT_ID_MODE, 1)});
    }
    return rc;
}

RcT clearParams216and217()
{
    return firstFailure({writeStatusValue(STA_TOPCON_REQUEST, 0), writeStatusValue(STA_TOPCON_SETOUT, 0)});
}

RcT waitForEvents(std::int32_t i_timeoutMs, std::uint8_t i_mask)
{
    const OlmetEventMaskScopeC mask(i_mask);
    OlmetReadySourcesS ready;
    return ready.wait(i_timeoutMs);
}

// With mask 0 the wait is expected to run into its timeout, so RC_NO_EVENT is the normal outcome.
bool waitMs(short i_ms)
{
    const RcT retval = waitForEvents(i_ms, 0);
    QUARLO_ASSERT(RC_NO_EVENT==retval);
    return true;
}

DateTimeC getCurrentDateTime()
{
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    double monthDay = 0.0;
    double year = 0.0;
    // Time and date are two reads of a running clock: a date that changed
    // between them was read across midnight, and the time is read again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        monthDay = readDoubleValue(SYS_MONTH_DAY, READ_MODE_PLAIN);
        year = readDoubleValue(SYS_YEAR, READ_MODE_PLAIN);
        const RcT retval = olmetGetTime(&hour, &minute, &second);
        QUARLO_ASSERT(RC_OK == retval);
        if (monthDay == readDoubleValue(SYS_MONTH_DAY, READ_MODE_PLAIN)) {
            break;
        }
    }
    // The date comes as month.day: 12.31 gives month 12 and 1231 % 100 = 31. The added 0.2 keeps a
    // product such as 1230.9999 from being cut to 1230.
    const short month = static_cast<short>(monthDay);
    const short day = static_cast<short>(static_cast<int>(monthDay * 100.0 + 0.2) % 100);
    return DateTimeC(static_cast<short>(year), month, day, hour, minute, second);
}

RcT setCurrentDateTime(const DateTimeC& i_dateTime)
{
    // An invalid value has no parts: the clock keeps what it holds.
    if (!QUARLO_ASSERT(i_dateTime.isValid())) {
        return RC_TRUNCATED;
    }
    const DateTimeC::PartsT parts = *i_dateTime.getParts();
    double time = 0.0;
    double monthDay = 0.0;
    makeDms(1, parts.hour, parts.minute, parts.second, &time);
    // Month and day take the places of hours and minutes, which yields the month.day form that
    // getCurrentDateTime takes apart: 31 December is 12.31.
    makeDms(1, parts.month, parts.day, 0, &monthDay);
    return firstFailure({writeDoubleValue(SYS_TIME, time), writeDoubleValue(SYS_MONTH_DAY, monthDay),
                         writeDoubleValue(SYS_YEAR, parts.year)});
}

// Counts up the trailing digits and lengthens the id where they overflow: "P" becomes "P1", "P7"
// becomes "P8", "129" becomes "130" and "A99" becomes "A100". An empty id stays empty, and one
// that would outgrow POINT_ID_MAXLEN is left unchanged after box 6020.
void incrementPointId(WStringC& io_pointId)
{
    const int length = io_pointId.length();
    if (length == 0) {
        return;
    }
    const std::uint16_t* const pChars = io_pointId.getBuffer();
    const std::uint16_t last = pChars[length - 1];
    // Work on a copy, because pChars points into io_pointId and is read until the end.
    WStringC next(io_pointId);
    if (!isDigit(last)) {
        next += '1';
    } else if (last != '9') {
        next.subString(0, static_cast<std::uint16_t>(length - 1));
        next += static_cast<char>(last + 1);
    } else {
        int runStart = length - 1;
        while (runStart > 0 && pChars[runStart - 1] == '9') {
            --runStart;
        }
        const int runLength = length - runStart;
        // A digit before the run of nines is raised, 2 to 3 in "129"; without one a new 1 is put
        // in. The run turns into zeros either way.
        if (runStart > 0 && isDigit(pChars[runStart - 1])) {
            next.subString(0, static_cast<std::uint16_t>(runStart - 1));
            next += static_cast<char>(pChars[runStart - 1] + 1);
        } else {
            next.subString(0, static_cast<std::uint16_t>(runStart));
            next += '1';
        }
        for (int i = 0; i < runLength; ++i) {
            next += '0';
        }
    }
    if (next.length() > POINT_ID_MAXLEN) {
        ErrMsg6020C box;
        box.runModal();
        return;
    }
    io_pointId = next;
}

// The star is kept out of ids because matchPointIdPattern gives it a meaning of its own.
bool isPointIdValid(const WStringC& i_pointId, bool i_bShowBox)
{
    const std::uint16_t* const pChars = i_pointId.getBuffer();
    const bool bValid =
        !i_pointId.isEmpty() && std::find(pChars, pChars + i_pointId.length(), u'*') == pChars + i_pointId.length();
    if (!bValid && i_bShowBox) {
        ErrMsg6060C box;
        box.runModal();
    }
    return bValid;
}

// Without a star the texts must be equal. With one they are compared place by place, a star
// accepting whatever stands there, even the end of the id: "A*1" takes "A21" but not "A221". The
// comparison ends with the pattern, so "A*" takes "A" as well as "A123".
bool matchPointIdPattern(const char* i_pcId, const char* i_pcPattern)
{
    if (!QUARLO_ASSERT(i_pcId != nullptr && i_pcPattern != nullptr)) {
        return false;
    }
    if (std::strchr(i_pcPattern, '*') == nullptr) {
        return std::strcmp(i_pcId, i_pcPattern) == 0;
    }
    bool bIdEnded = false;
    for (std::size_t i = 0; i_pcPattern[i] != '\0'; ++i) {
        // Once the id has ended it is not read any further, as the pattern may be longer.
        const char c = bIdEnded ? '\0' : i_pcId[i];
        bIdEnded = c == '\0';
        if (i_pcPattern[i] != '*' && i_pcPattern[i] != c) {
            return false;
        }
    }
    return true;
}

// The width is the leaf widget's value; with another kind of widget the text stays as it is. A
// longer text is not cut.
void padStringToWidget(const AdgetC* i_pAdget, WStringC& io_text)
{
    if (!QUARLO_ASSERT(i_pAdget != nullptr)) {
        return;
    }
    const auto* const pLeaf = dynamic_cast<const LeafWdgC*>(i_pAdget->getWidget());
    if (pLeaf == nullptr) {
        return;
    }
    // Appending stops at the string's own limit.
    while (io_text.length() < pLeaf->getValue() && io_text.length() < WStringC::MAXLEN) {
        io_text += ' ';
    }
}

WStringC getApplicationNameText(const FSRecordC& i_record)
{
    const char applId = static_cast<char>(i_record.getApplicationId());
    for (const ApplTextS& entry : APPLICATION_NAME_TEXTS) {
        if (entry.m_applId == applId) {
            return RStringC(entry.m_txtId);
        }
    }
    QUARLO_ASSERT(false);
    return RStringC(APPLICATION_NAME_UNKNOWN);
}

WStringC getUnitKindText(short i_kind)
{
    if (i_kind < 0 || i_kind >= static_cast<short>(std::size(UNIT_KIND_TEXTS))) {
        QUARLO_ASSERT(false);
        return WStringC();
    }
    return RStringC(UNIT_KIND_TEXTS[i_kind]);
}

// The ranges are inclusive and do not overlap, so their order does not matter. Dialogs in a gap
// get 'd', as do the FNC menus 4000 and 4050 between 3999 and 4100.
char getApplIdOfDialog(int i_dialogId)
{
    for (const DialogRangeS& range : DIALOG_APPL_IDS) {
        if (i_dialogId >= range.m_first && i_dialogId <= range.m_last) {
            return range.m_applId;
        }
    }
    return DIALOG_APPL_ID_OTHER;
}

RcT setSystemCoordinates(double i_east, double i_north, double i_height)
{
    RcT rc = RC_OK;
    const std::pair<std::uint16_t, double> words[] = {
        {WORD_SYSTEM_EAST, i_east}, {WORD_SYSTEM_NORTH, i_north}, {WORD_SYSTEM_HEIGHT, i_height}};
    for (const auto& [id, value] : words) {
        const RcT retval =
            static_cast<RcT>(setNumberWord(id, value, WORD_UNIT_INTERNAL, WORD_UNIT_INTERNAL, DATAWORD_MODE_FRT));
        QUARLO_ASSERT(RC_OK == retval);
        rc = firstFailure({rc, retval});
    }
    return rc;
}

// HUGE_VAL is the fallback for each value, which formatGradePercent shows as dashes. The pointers
// must not be null.
void getSystemCoordinates(double* o_pEast, double* o_pNorth, double* o_pHeight)
{
    *o_pEast = readTempNumber(WORD_SYSTEM_EAST, HUGE_VAL);
    *o_pNorth = readTempNumber(WORD_SYSTEM_NORTH, HUGE_VAL);
    *o_pHeight = readTempNumber(WORD_SYSTEM_HEIGHT, HUGE_VAL);
}

RcT incrementUsageCounter(short i_id)
{
    const auto id = static_cast<std::uint16_t>(i_id);
    double display = 0.0;
    double count = 0.0;
    const RcT retval = olmetGetSysDouble(id, READ_MODE_PLAIN, &display, &count);
    // A counter that cannot be read is not written: it would start again
    // from one.
    if (!QUARLO_ASSERT(RC_OK == retval)) {
        return retval;
    }
    return writeDoubleValue(id, count + 1.0);
}

// A program used twice in a row counts once unless its row says otherwise: 'b', 'b' raises 982 by
// one, 'i', 'i' raises 983 by two. The id is noted before the lookup, so a program without a
// counter also ends a run: 'b', 'f', 'b' raises 982 by two.
void countApplicationUse(char i_applId)
{
    const bool bRepeated = i_applId == s_lastCountedApplId;
    s_lastCountedApplId = i_applId;
    for (const UsageCounterS& counter : USAGE_COUNTERS) {
        if (counter.m_applId == i_applId) {
            if (!bRepeated || counter.m_bRepeatCounts) {
                incrementUsageCounter(counter.m_counterId);
            }
            return;
        }
    }
}

DateTimeC readClockDateTime()
{
    return getCurrentDateTime();
}
