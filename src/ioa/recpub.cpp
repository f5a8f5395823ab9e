/*
 * Copies the values of one field-book record into numbered data words. Each record type has a
 * constant table that pairs word ids with small functions reading the record. One common loop
 * walks the table in order, asks DataWordDemandC whether a word is read, computes the value and
 * hands it to setNumberWord or setTextWord. A context made afresh for each pass carries the mode,
 * the counters, the split of the last angle and one text buffer, so each value must be written
 * before the next entry reuses them. The first write that fails ends the pass, and its code goes
 * back to the caller.
 */
#include "ioa/recpub.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <type_traits>

#include "appl/com/com_func.h"
#include "appl/com/com_sysval.h"
#include "ioa/dataword.h"
#include "ioa/fstlink.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

// The answer for a null record pointer. It is non-zero, so a caller that tests for 0 treats it
// like a failed write, but here no word has been touched.
constexpr std::int16_t NO_RECORD = 10;
// The pseudo word of a table that stands for the date and time words.
constexpr std::uint16_t WORD_DATE_TIME = 2069;

// What an entry of a word table does.
enum KindT : std::uint8_t {
    // The unit types are the two columns of the table row. One is for each formatter, and
    // setNumberWord gets both along with the mode.
    NUMBER,     // a number with the entry's unit types
    TEXT,       // a text in mode 0, never stripped
    TEXT_MODE,  // a text in the publisher's mode
    // The loop looks at the next three rows when it meets this kind, so an ANGLE row must be
    // followed by its DEGREES, MINUTES and SECONDS rows.
    ANGLE,      // a number, then split into the three words that follow
    // DEGREES, MINUTES and SECONDS must stay adjacent and in this order, because the loop
    // subtracts DEGREES from the kind to get the index into the split angle.
    DEGREES,
    MINUTES,
    SECONDS,
    DATE_TIME,  // the words of the record's time stamp
    // The row's function chooses the mode and makes the write itself. The loop has already tested
    // the demand for the row's id.
    WRITES_SELF,
    NOTHING,    // the entry is there and leaves its word as it is
};

// What one publishing pass knows besides the record.
struct ContextS {
    // The mode goes to the word setters, and some row functions also branch on it to pick another
    // word, another number or a text instead of a number.
    std::uint8_t m_mode;
    // Set by publishMeasurementWords alone. In other passes it stays false from the zeroed
    // context.
    bool m_bCoordinates;
    // Both counters come from the caller of publishJobWords and feed words 311 and 312. They are
    // no part of the record.
    double m_dRecordCounter;
    double m_dLineCounter;
    // Degrees, minutes and seconds of the last angle that was split. The next ANGLE row with a
    // split in demand overwrites them, so they are good just for the three rows that follow their
    // own angle.
    double m_adSplit[3];
    // A computed text.
    char m_szText[COMPUTED_TEXT_SIZE];
};

// One row of a word table. The kind decides which of the three function pointers is called, and
// the loop calls it without a null check, so a row must fill the pointer that its kind uses. The
// macros below keep the two in step. The pointers are plain function pointers, so a row's lambda
// can't capture anything and gets what it needs through the record and the context.
template <class RecordT>
struct WordS {
    // An id of 0 ends the table.
    std::uint16_t m_usId;
    // The types belong to the row and not to the word: 636 goes out with 4 and 5 for a remote
    // height but with 4 and 2 for a missing line. Text rows leave both at 0.
    std::uint32_t m_ulFrtType;
    std::uint32_t m_ulZemfType;
    KindT m_kind;
    // Used by NUMBER and ANGLE rows. HUGE_VAL is what the rows here answer when there is no value
    // to give.
    double (*m_pfnNumber)(RecordT&, ContextS&);
    // Used by TEXT and TEXT_MODE rows. The text has to live until the loop has written it, so it
    // points into the record, to a literal or into the context's buffer.
    const char* (*m_pfnText)(RecordT&, ContextS&);
    // Used by WRITES_SELF rows. Its answer becomes the result of the pass, so it must be 0 when
    // leaving the word alone is fine.
    std::int16_t (*m_pfnWrite)(RecordT&, ContextS&);
};

template <class RecordT>
DateTimeC timeStampOf(RecordT& i_record)
{
    // The choice falls at compile time, since the record classes don't share one accessor for the
    // time. A class that is neither a FSRecordC nor the job info gets a default DateTimeC, which
    // matters just when its table has a DATE row.
    if constexpr (std::is_base_of_v<FSRecordC, RecordT>) {
        return i_record.getTimeStamp();
    } else if constexpr (std::is_same_v<FSJobInfoC, RecordT>) {
        return i_record.getDateTime();
    } else {
        return DateTimeC();
    }
}

// The loop common to all publishers: the table in its order until its end or
// the first failed write.
template <class RecordT>
std::int16_t publish(RecordT* i_pRecord, const WordS<RecordT>* i_pTable, ContextS& io_context)
{
    // Tested before the record is dereferenced, so callers may pass on the result of a failed read
    // as a null pointer.
    if (i_pRecord == nullptr) {
        return NO_RECORD;
    }
    RecordT& record = *i_pRecord;
    const DateTimeC stamp = timeStampOf(record);
    const std::uint8_t mode = io_context.m_mode;
    std::int16_t rc = 0;
    // A failed write stops the walk. Words of earlier rows then hold this record's values, and
    // words of later rows still hold what they had before.
    for (const WordS<RecordT>* pWord = i_pTable; rc == 0 && pWord->m_usId != 0; ++pWord) {
        const std::uint16_t id = pWord->m_usId;
        // An angle's entry serves the three split words after it too; the
        // time stamp's words are sorted out where they are written.
        if (pWord->m_kind != ANGLE && pWord->m_kind != DATE_TIME && !DataWordDemandC::isRead(id)) {
            // The value isn't computed for a word that nobody reads, which spares the costly rows
            // such as those that read a related record. The word keeps its old content.
            continue;
        }
        switch (pWord->m_kind) {
        case NUMBER:
            rc = setNumberWord(id, pWord->m_pfnNumber(record, io_context), pWord->m_ulFrtType, pWord->m_ulZemfType,
                               mode);
            break;
        case ANGLE: {
            const bool bRead = DataWordDemandC::isRead(id);
            // Looks ahead to the three rows behind this one. This stays inside the table because
            // ANG writes the four rows as one unit.
            const bool bSplit = DataWordDemandC::isRead(pWord[1].m_usId) || DataWordDemandC::isRead(pWord[2].m_usId) ||
                                DataWordDemandC::isRead(pWord[3].m_usId);
            if (!bRead && !bSplit) {
                break;
            }
            // Evaluated once for both uses, so the whole angle and its split come from the same
            // number.
            const double angle = pWord->m_pfnNumber(record, io_context);
            if (bRead) {
                rc = setNumberWord(id, angle, pWord->m_ulFrtType, pWord->m_ulZemfType, mode);
            }
            // The split is stored even if one of its three words is wanted. Each of the rows that
            // follow is then tested for demand by itself.
            if (bSplit) {
                splitAngleDms(angle, &io_context.m_adSplit[0], &io_context.m_adSplit[1], &io_context.m_adSplit[2]);
            }
            break;
        }
        case DEGREES:
        case MINUTES:
            // For MINUTES the difference is 1, which picks the second element of the split.
            // Degrees and minutes share the types 3 and 3, while seconds go out with 4 and 4.
            rc = setNumberWord(id, io_context.m_adSplit[pWord->m_kind - DEGREES], 3, 3, mode);
            break;
        case SECONDS:
            rc = setNumberWord(id, io_context.m_adSplit[2], 4, 4, mode);
            break;
        case TEXT:
            // The pass's mode is ignored here on purpose of the row kind: TXT rows keep their text
            // as it stands in both modes, and TXM rows follow the mode.
            rc = setTextWord(id, pWord->m_pfnText(record, io_context), DATAWORD_MODE_FRT);
            break;
        case TEXT_MODE:
            rc = setTextWord(id, pWord->m_pfnText(record, io_context), mode);
            break;
        case DATE_TIME:
            // One row serves several words. The stamp was read before the loop, so they all show
            // the same moment.
            rc = publishDateTimeWords(&stamp, mode);
            break;
        case WRITES_SELF:
            rc = pWord->m_pfnWrite(record, io_context);
            break;
        case NOTHING:
            break;
        }
    }
    return rc;
}

// For tables that need no more than the mode. The context is zeroed, so the counters are 0 and
// coordinates count as not wanted; a table using either must build its own context, as the job and
// measurement publishers do.
template <class RecordT>
std::int16_t publishIn(RecordT* i_pRecord, const WordS<RecordT>* i_pTable, std::uint8_t i_mode)
{
    ContextS context{};
    context.m_mode = i_mode;
    return publish(i_pRecord, i_pTable, context);
}

// A computed or copied text in the pass's text buffer.
const char* textOf(ContextS& io_context, const WStringC& i_text)
{
    // If the text can't be delivered into the buffer, the row writes an empty text instead of what
    // an earlier row left there. The pointer answered is good until the next text is computed in
    // this pass.
    if (!i_text.getString(io_context.m_szText, sizeof(io_context.m_szText))) {
        io_context.m_szText[0] = '\0';
    }
    return io_context.m_szText;
}

const char* textOf(ContextS& io_context, const char* i_pText)
{
    // A text longer than the buffer is cut. The source must not be null and must not lie in the
    // buffer itself, since snprintf allows neither.
    std::snprintf(io_context.m_szText, sizeof(io_context.m_szText), "%s", i_pText);
    return io_context.m_szText;
}

} // namespace

// Word table entries; R is the record class of the table being written.
#define NUM(id, frt, zemf, expr) \
    {id, frt, zemf, NUMBER, [](R& r, ContextS& c) -> double { (void)r; (void)c; return (expr); }, nullptr, nullptr}
// Writes four rows: the angle and the words d1, d2 and d3 for its degrees, minutes and seconds.
// The expression may use c, which the Hz rows need to learn the mode.
#define ANG(id, frt, zemf, expr, d1, d2, d3)                                                                  \
    {id, frt, zemf, ANGLE, [](R& r, ContextS& c) -> double { (void)c; return (expr); }, nullptr, nullptr}, \
        {d1, 3, 3, DEGREES, nullptr, nullptr, nullptr}, {d2, 3, 3, MINUTES, nullptr, nullptr, nullptr},    \
        {d3, 4, 4, SECONDS, nullptr, nullptr, nullptr}
// A text that goes out in DATAWORD_MODE_FRT whatever the mode of the pass. Literals and computed
// texts such as the ppm word use it.
#define TXT(id, expr) \
    {id, 0, 0, TEXT, nullptr, [](R& r, ContextS& c) -> const char* { (void)r; (void)c; return (expr); }, nullptr}
// Like TXT, but the text is written in the mode of the pass, so the two are not interchangeable.
#define TXM(id, expr) \
    {id, 0, 0, TEXT_MODE, nullptr, [](R& r, ContextS& c) -> const char* { (void)r; (void)c; return (expr); }, nullptr}
// The function must have the exact signature with R as its record class.
#define SELF(id, fn) {id, 0, 0, WRITES_SELF, nullptr, nullptr, fn}
// Shows that the word belongs to the group but has no source in this record. It writes nothing, so
// a text from an earlier record stays in the word.
#define NONE(id) {id, 0, 0, NOTHING, nullptr, nullptr, nullptr}
// The pseudo id must differ from 0, or the loop would take this row for the end of the table. A
// table without DATE leaves the date and time words as they were.
#define DATE {WORD_DATE_TIME, 0, 0, DATE_TIME, nullptr, nullptr, nullptr}
// Each table needs this as its last row. The loop has no other bound and would run past the array.
#define END {0, 0, 0, NOTHING, nullptr, nullptr, nullptr}

// ---- Job and station set-up ----

namespace {

// The words of a known point that a program took: its id, coordinates and
// second text.
template <class R>
std::int16_t publishKnownPointWords(R* i_pRecord, std::uint8_t i_mode)
{
    // Shared by the free-station points, the orientation targets and the height-transfer points.
    // Being static inside a template, the table exists once per record class; it holds no state,
    // as everything that varies lives in the context.
    static const WordS<R> TABLE[] = {
        TXM(666, r.getPtId()), NUM(667, 4, 5, r.getEast()), NUM(668, 4, 5, r.getNorth()),
        NUM(669, 4, 5, r.getHeight()), TXM(670, r.getText2()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t writeInstrumentNo(FSJobInfoC& /*i_record*/, ContextS& io_context)
{
    // The call gives two numbers, and just the second is used here.
    double display = 0.0;
    double number = 0.0;
    // Without the instrument number the word keeps what it held.
    if (olmetGetSysDouble(SYS_INSTRUMENT_NO, READ_MODE_STORED, &display, &number) != RC_OK) {
        return 0;
    }
    // The Zemf formatter gets the number itself. For a format it becomes a text without decimals,
    // so 123456.0 goes out as "123456".
    if (io_context.m_mode == DATAWORD_MODE_ZEMF) {
        return setNumberWord(214, number, 4, 4, io_context.m_mode);
    }
    std::snprintf(io_context.m_szText, sizeof(io_context.m_szText), "%.0f", number);
    return setTextWord(214, io_context.m_szText, DATAWORD_MODE_FRT);
}

const char* instrumentName(ContextS& io_context)
{
    // The name is read into a local array and then copied into the context, because the array is
    // gone when the function returns. If the system value can't be read, the word becomes empty,
    // unlike the instrument number, which is left alone.
    char name[FSItemC::TEXT_SIZE + 1] = {};
    if (olmetGetSysString(SYS_INSTRUMENT_NAME, name) != RC_OK) {
        name[0] = '\0';
    }
    return textOf(io_context, name);
}

// The point id of a station: word 11 for the Zemf formatter, 16 for a format.
std::int16_t writeStationId(FSStationC& i_record, ContextS& io_context)
{
    if (io_context.m_mode == DATAWORD_MODE_ZEMF) {
        return setTextWord(11, i_record.getPtId(), DATAWORD_MODE_ZEMF);
    }
    return setTextWord(16, i_record.getPtId(), DATAWORD_MODE_FRT);
}

} // namespace

// Builds its own context because the record and line counters come from the caller.
std::int16_t publishJobWords(FSJobInfoC* i_pRecord, std::uint8_t i_mode, double i_dRecordCounter,
                             double i_dLineCounter)
{
    using R = FSJobInfoC;
    // The "+" and "." rows are fixed texts that don't depend on the job. Words 10, 15 and 17 are
    // used for other things by other records, 15 for example by the traverse closure, so their
    // content depends on which record was published last.
    static const WordS<R> TABLE[] = {
        TXM(211, r.getJobName()), TXM(212, r.getOperator()), TXT(213, instrumentName(c)), SELF(214, writeInstrumentNo),
        NUM(311, 3, 3, c.m_dRecordCounter), NUM(312, 3, 3, c.m_dLineCounter), TXM(76, r.getNote(0)),
        TXM(77, r.getNote(1)), TXM(341, "."), TXT(10, "+"), TXT(15, "+"), TXT(17, "+"), TXT(410, "+"),
        TXT(420, "+"), TXT(430, "+"), TXT(440, "+"), TXT(450, "+"), TXT(460, "+"), DATE, END,
    };
    ContextS context{};
    context.m_mode = i_mode;
    context.m_dRecordCounter = i_dRecordCounter;
    context.m_dLineCounter = i_dLineCounter;
    return publish(i_pRecord, TABLE, context);
}

std::int16_t publishStationWords(FSStationC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSStationC;
    // The instrument height goes out with the types 4 and 2, the coordinates with 4 and 5. Word 88
    // is also written by the measurement rows, which look up the height of the measurement's own
    // station.
    static const WordS<R> TABLE[] = {
        SELF(16, writeStationId), NUM(84, 4, 5, r.getEast()),         NUM(85, 4, 5, r.getNorth()),
        NUM(86, 4, 5, r.getHeight()), NUM(88, 4, 2, r.getInstrHeight()), TXM(620, r.getCode()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishFstPointWords(FSFstPointC* i_pRecord, std::uint8_t i_mode)
{
    return publishKnownPointWords(i_pRecord, i_mode);
}

std::int16_t publishFstResultWords(FSFstResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSFstResultC;
    // The value numbers don't run in step with the word ids: 614 takes value 3 and 615 takes value
    // 2. Go by the accessor, not by the position in the list.
    static const WordS<R> TABLE[] = {
        NUM(613, 4, 5, r.getValue1()), NUM(614, 4, 5, r.getValue3()), NUM(615, 4, 5, r.getValue2()),
        NUM(617, 4, 5, r.getValue4()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishFstResidualWords(FSFstResidualC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSFstResidualC;
    // Words 611 and 612 take values 6 and 5, in that order. Words 607 to 609 and 628 are shared
    // with the orientation residuals, which don't write 610 to 612, so these three keep their
    // content when such a record follows.
    static const WordS<R> TABLE[] = {
        TXM(628, r.getPtId()),          NUM(607, 4, 2, r.getValue2()), NUM(608, 4, 5, r.getValue3()),
        ANG(609, 4, 1, r.getValue1(), 624, 625, 626), NUM(610, 4, 5, r.getValue4()), NUM(611, 4, 5, r.getValue6()),
        NUM(612, 4, 5, r.getValue5()),  DATE,                           END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishOriTargetWords(FSOriTargetC* i_pRecord, std::uint8_t i_mode)
{
    return publishKnownPointWords(i_pRecord, i_mode);
}

std::int16_t publishOrientationResultWords(FSOrientationResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSOrientationResultC;
    // Each of the three angles has split words of its own, so all of them can be read side by side
    // after one pass. The face text is "I" when getFace() is non-zero and "II" otherwise.
    static const WordS<R> TABLE[] = {
        NUM(604, 3, 3, r.getValue2()),
        ANG(616, 4, 1, r.getValue4(), 621, 622, 623),
        TXT(619, r.getFace() ? "I" : "II"),
        TXT(630, r.getPtId()),
        ANG(658, 4, 1, r.getValue1(), 662, 663, 664),
        ANG(901, 4, 1, r.getValue3(), 917, 918, 919),
        DATE,
        END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishOriResidualWords(FSOriResidualC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSOriResidualC;
    // The first four words of the free-station residual with the same value positions. A format
    // that prints both kinds finds them in the same place.
    static const WordS<R> TABLE[] = {
        TXM(628, r.getPtId()), NUM(607, 4, 2, r.getValue2()), NUM(608, 4, 5, r.getValue3()),
        ANG(609, 4, 1, r.getValue1(), 624, 625, 626), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

// ---- Corrections and measurements ----

namespace {

// Positions of the corrections record's values.
enum CorrT { C522 = 1, C58 = 2, C531B = 3, C532 = 4, C531 = 5, C534 = 6, C535 = 7, C536 = 8, C524 = 9, C525 = 10,
             // The numbers are the positions that getValue takes and follow no order of word ids.
             // C531B feeds word 627 and CDERIVED feeds word 654; the others feed the word in their
             // name, and C522 feeds word 59 as well.
             C523 = 11, C538 = 12, CDERIVED = 13 };

// The ppm and prism constant of a corrections record as one word's text.
PpmTextS ppmAndConstantOfRecord(const FSCorrectionsC& i_record)
{
    // A function of its own so that writeMeasurementPpm can hand it to readRelated. The
    // corrections line and the measurement line thus build word 51 in the same way.
    return ::ppmAndConstantOf(i_record.getValue(C522), i_record.getValue(C58));
}

const char* ppmAndConstantText(FSCorrectionsC& i_record, ContextS& io_context)
{
    const PpmTextS text = ppmAndConstantOfRecord(i_record);
    // Copies the full size of the context's buffer, so the text array of PpmTextS must be at least
    // that large.
    std::memcpy(io_context.m_szText, text.m_szText, sizeof(io_context.m_szText));
    return io_context.m_szText;
}

// The angle flag of a measurement: the compensator and the face settings in
// force when it was recorded.
double angleFlagOf(const FSMeasurementC& i_record)
{
    // The flag is 48 or 0 combined with 3 or 2. With flag 178 set it is 48 | 2 = 50; with 173
    // alone it is 48 | 3 = 51; with none of the three set it is 3, and with 179 alone it is 2.
    // Words 321 and 322 test the same conditions and give the two digits apart (48 is 3 times 16),
    // so a change here must be made there too.
    const int compensator = (i_record.getCorrFlag178() || i_record.getCorrFlag173()) ? 48 : 0;
    const int face = (!i_record.getCorrFlag178() && !i_record.getCorrFlag179()) ? 3 : 2;
    return compensator | face;
}

// The Hz direction text; for the Zemf formatter the instrument's Hz
// direction is set to the one of the measurement (the export that
// publishes it writes the setting back when it ends).
std::int16_t writeHzDirection(FSMeasurementC& i_record, ContextS& io_context)
{
    // The record's flag is set when Hz was counted clockwise (status 171
    // was 0).
    const bool bClockwise = i_record.getCorrFlag171();
    // The text goes through the pass's buffer and is written before anything else can use it.
    getHzDirectionText(io_context.m_szText, sizeof(io_context.m_szText), bClockwise);
    const std::int16_t rc = setTextWord(635, io_context.m_szText, DATAWORD_MODE_FRT);
    if (io_context.m_mode == DATAWORD_MODE_ZEMF) {
        // The setting counts the other way round from the record's flag: 0 is clockwise and 1 is
        // counter-clockwise. It is changed even if the text write failed, and stays changed after
        // this pass.
        olmetSetSysShort(STA_HZ_DIRECTION, bClockwise ? 0 : 1);
    }
    return rc;
}

// Hz as it was counted: the circle reading turned when it was counted
// counter-clockwise. The Zemf formatter turns word 21 itself by the Hz
// direction in force; a format prints the number it is given.
double hzCounted(double i_hz, bool i_bClockwise, const ContextS& i_context)
{
    // The test written as !(i_hz < HUGE_VAL) lets a missing value through untouched, and a NaN as
    // well. Without it, fmod of an infinite value would turn "no value" into NaN.
    if (i_context.m_mode == DATAWORD_MODE_ZEMF || i_bClockwise || !(i_hz < HUGE_VAL)) {
        return i_hz;
    }
    constexpr double FULL_CIRCLE = 2.0 * std::numbers::pi;
    // Angles are in radians. A reading of pi/2 becomes 2 pi - pi/2 = 3 pi/2. A reading of 0 gives
    // a full circle, which the outer fmod brings back to 0, and the inner one first takes whole
    // turns off a larger reading.
    return std::fmod(FULL_CIRCLE - std::fmod(i_hz, FULL_CIRCLE), FULL_CIRCLE);
}

// A measurement carries the direction it was taken with (the export sets
// it for the Zemf formatter through word 635). A free station's sights go
// out on the circle that free station set, as the Pomu text sends them, so
// that they and the points after them share one circle in every download.
double hzAsCounted(const FSMeasurementC& i_record, const ContextS& i_context)
{
    // The overload for measurements. It shares its name with the traverse one, so the same row
    // text picks the right rule by the record's class.
    return hzCounted(hzOnSetCircle(i_record), i_record.getCorrFlag171(), i_context);
}

// A traverse observation keeps the clockwise reading and no direction: it
// goes out as the setting in force counts it, as the traverse's pages and
// the data manager show it. A reduced or adjusted direction (the difference
// from the back sight) is counted so as well, as its page shows it: a full
// circle less the stored value, 0 staying 0.
double hzAsCounted(const FSTrvObservationC& i_record, const ContextS& i_context)
{
    // Any setting other than 1 counts as clockwise. The setting is read at the moment of
    // publishing, so the same observation goes out differently once the user has changed it.
    return hzCounted(i_record.getHz(), readStatusValue(STA_HZ_DIRECTION) != 1, i_context);
}

// The ppm and prism constant of the measurement's own corrections record:
// the word is the corrections line's, and a line published in between (a
// traverse record's easting) must not go out as this measurement's ppm.
std::int16_t writeMeasurementPpm(FSMeasurementC& i_record, ContextS& /*io_context*/)
{
    // The measurements under one corrections record share its text: it is
    // read and printed once for them.
    const PpmTextS* const pText = FSFieldBookC::readRelated<FSCorrectionsC>(i_record.getCorrectionsRecId(),
                                                                           ppmAndConstantOfRecord);
    // Without a corrections record the word is set to an empty text instead of being skipped,
    // since otherwise the ppm of an earlier record would stay in it.
    return setTextWord(51, pText != nullptr ? pText->m_szText : "", DATAWORD_MODE_FRT);
}

// The instrument height of the station the measurement was taken from; a
// free-station target's is that of its free station, stored after it.
std::int16_t writeMeasurementInstrumentHeight(FSMeasurementC& i_record, ContextS& io_context)
{
    const double* const pHeight = FSFieldBookC::readRelated<FSStationC>(
        stationOfMeasurement(i_record), [](const FSStationC& i_station) { return i_station.getInstrHeight(); });
    // A station that can't be read gives HUGE_VAL, so the height of an earlier station doesn't
    // remain in the word.
    return setNumberWord(88, pHeight != nullptr ? *pHeight : HUGE_VAL, 4, 2, io_context.m_mode);
}

} // namespace

std::int16_t publishCorrectionsWords(FSCorrectionsC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCorrectionsC;
    // Word 629 is the sum of the values that 524 and 523 show one by one: 10 and 5 give 15. Words
    // 652 and 656 are two texts for the same EDM mode. Word 58 carries the constant as stored,
    // while the text of word 51 shows it multiplied by 1000.
    static const WordS<R> TABLE[] = {
        TXT(51, ppmAndConstantText(r, c)),
        NUM(58, 4, 4, r.getValue(C58)),
        NUM(59, 4, 4, r.getValue(C522)), // the ppm in force: the individual ppm is in it
        NUM(535, 4, 5, r.getValue(C535)),
        NUM(531, 4, 7, r.getValue(C531)),
        NUM(534, 4, 2, r.getValue(C534)),
        NUM(532, 4, 6, r.getValue(C532)),
        NUM(627, 4, 5, r.getValue(C531B)),
        NUM(629, 4, 4, r.getValue(C524) + r.getValue(C523)),
        NUM(524, 4, 4, r.getValue(C524)),
        NUM(523, 4, 4, r.getValue(C523)),
        NUM(536, 4, 4, r.getValue(C536)),
        NUM(538, 4, 4, r.getValue(C538)),
        NUM(522, 4, 4, r.getValue(C522)),
        NUM(525, 4, 4, r.getValue(C525)),
        TXT(652, textOf(c, getEdmKindText(r.getEdmMode()))),
        TXT(653, textOf(c, getPrismTypeText(r.getPrismType()))),
        NUM(654, 3, 3, r.getValue(CDERIVED)),
        TXT(656, textOf(c, getEdmModeText(r.getEdmMode()))),
        DATE,
        END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishMeasurementWords(FSMeasurementC* i_pRecord, std::uint8_t i_mode, bool i_bCoordinates)
{
    using R = FSMeasurementC;
    // Without coordinates, words 81 to 83 are still written, as HUGE_VAL, so the coordinates of an
    // earlier point can't pass for this one's. Words 51 and 88 belong to the corrections and
    // station records, and their functions follow the measurement's links to those. Words 321 and
    // 322 must agree with angleFlagOf.
    static const WordS<R> TABLE[] = {
        NUM(1004, 4, 4, angleFlagOf(r)),
        TXM(11, r.getPtId()),
        ANG(21, 4, 1, hzAsCounted(r, c), 911, 912, 913),
        ANG(22, 4, 1, r.getV(), 914, 915, 916),
        NUM(31, 4, 2, r.getSlopeDist()),
        NUM(32, 4, 2, r.getHorizDist()),
        NUM(33, 4, 2, r.getHeightDiff()),
        NUM(81, 4, 5, c.m_bCoordinates ? r.getEast() : HUGE_VAL),
        NUM(82, 4, 5, c.m_bCoordinates ? r.getNorth() : HUGE_VAL),
        NUM(83, 4, 5, c.m_bCoordinates ? r.getHeight() : HUGE_VAL),
        NUM(87, 4, 2, r.getReflectorHeight()),
        SELF(51, writeMeasurementPpm),
        SELF(88, writeMeasurementInstrumentHeight),
        TXT(321, (r.getCorrFlag178() || r.getCorrFlag173()) ? "3" : "0"),
        TXT(322, (!r.getCorrFlag178() && !r.getCorrFlag179()) ? "3" : "2"),
        TXT(331, r.getMeasKind() == 1 ? "1" : "0"),
        TXT(341, "."),
        SELF(635, writeHzDirection),
        DATE,
        END,
    };
    // A context of its own, because the coordinate rows read m_bCoordinates and publishIn would
    // leave it false.
    ContextS context{};
    context.m_mode = i_mode;
    context.m_bCoordinates = i_bCoordinates;
    return publish(i_pRecord, TABLE, context);
}

// ---- Codes ----

std::int16_t publishCodeAttributesWords(FSCodeAttributesC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCodeAttributesC;
    // The word is 642 plus the index, up to 649 for index 7. publishCodeWords fills the same words
    // with the attribute names of a list entry, so the later of the two passes decides what they
    // hold.
    static const WordS<R> TABLE[] = {
        TXT(642, r.getAttrib(0)), TXT(643, r.getAttrib(1)), TXT(644, r.getAttrib(2)), TXT(645, r.getAttrib(3)),
        TXT(646, r.getAttrib(4)), TXT(647, r.getAttrib(5)), TXT(648, r.getAttrib(6)), TXT(649, r.getAttrib(7)),
        DATE,                     END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

// The rows common to FSCodeC and FSCodeExtC, with attribute i in word 42 + i. It expands to TXT
// rows, so it needs R at the place of use and has to stand before TXT is undefined.
#define CODE_WORDS                                                                                            \
    TXT(661, r.getDescription()), TXT(41, r.getCode()), TXT(42, r.getAttrib(0)), TXT(43, r.getAttrib(1)),    \
        TXT(44, r.getAttrib(2)), TXT(45, r.getAttrib(3)), TXT(46, r.getAttrib(4)), TXT(47, r.getAttrib(5)),  \
        TXT(48, r.getAttrib(6)), TXT(49, r.getAttrib(7))

std::int16_t publishCodeRecordWords(FSCodeC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCodeC;
    // Words 642 to 649 aren't touched here; they keep what the attribute record or the list entry
    // put there.
    static const WordS<R> TABLE[] = {CODE_WORDS, DATE, END};
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCodeExtWords(FSCodeExtC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCodeExtC;
    // The same rows with the point id in front. Word 11 is also the point id of a measurement, so
    // this pass replaces it.
    static const WordS<R> TABLE[] = {TXT(11, r.getPtId()), CODE_WORDS, DATE, END};
    return publishIn(i_pRecord, TABLE, i_mode);
}

#undef CODE_WORDS

// Empties the code words so that a point without a code doesn't show the code of the one before.
// Words that nobody reads are left as they are.
std::int16_t clearCodeWords(std::uint8_t i_mode)
{
    // The same 18 ids that publishCodeWords writes. A word added there must be added here, or it
    // would keep its old text after a clear.
    static const std::uint16_t WORDS[] = {661, 41,  42,  43,  44,  45,  46,  47,  48,
                                          49,  642, 643, 644, 645, 646, 647, 648, 649};
    std::int16_t rc = 0;
    for (const std::uint16_t id : WORDS) {
        // After a failed write the remaining turns do nothing, so the first error code is the one
        // answered.
        if (rc == 0 && DataWordDemandC::isRead(id)) {
            rc = setTextWord(id, "", i_mode);
        }
    }
    return rc;
}

std::int16_t publishCodeWords(FSCodeListEntryC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCodeListEntryC;
    // For a list entry words 42 to 49 carry the attribute defaults and 642 to 649 the names, so
    // default i and name i are exactly 600 words apart. A list entry publishes no time, and the
    // date words keep their content.
    static const WordS<R> TABLE[] = {
        TXT(661, r.getDescription()), TXT(41, r.getCode()),
        TXT(42, r.getAttribDefault(0)), TXT(43, r.getAttribDefault(1)), TXT(44, r.getAttribDefault(2)),
        TXT(45, r.getAttribDefault(3)), TXT(46, r.getAttribDefault(4)), TXT(47, r.getAttribDefault(5)),
        TXT(48, r.getAttribDefault(6)), TXT(49, r.getAttribDefault(7)),
        TXT(642, r.getAttribName(0)),   TXT(643, r.getAttribName(1)),   TXT(644, r.getAttribName(2)),
        TXT(645, r.getAttribName(3)),   TXT(646, r.getAttribName(4)),   TXT(647, r.getAttribName(5)),
        TXT(648, r.getAttribName(6)),   TXT(649, r.getAttribName(7)),   END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

// ---- Program results ----

std::int16_t publishStakeoutPointWords(FSStakeoutPointC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSStakeoutPointC;
    // Uses the words of a known point, but the id goes out in DATAWORD_MODE_FRT, so
    // publishKnownPointWords can't stand in for it. There is no second text for word 670.
    static const WordS<R> TABLE[] = {
        TXT(666, r.getPtId()), NUM(667, 4, 5, r.getEast()), NUM(668, 4, 5, r.getNorth()),
        NUM(669, 4, 5, r.getHeight()), NONE(670), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishStakeoutResultWords(FSStakeoutResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSStakeoutResultC;
    // There is no DATE row, so the date and time words stay those of the record published before.
    static const WordS<R> TABLE[] = {
        NUM(639, 4, 2, r.getValue1()), NUM(640, 4, 2, r.getValue2()), NUM(641, 4, 2, r.getValue3()), END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishAreaResultWords(FSAreaResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSAreaResultC;
    // Words 600 and 601 keep the sign of their values, while the last four numbers are published
    // as amounts: -12.5 goes out as 12.5. Word 604 holds the count here and value 2 of an
    // orientation result elsewhere.
    static const WordS<R> TABLE[] = {
        NUM(600, 4, 4, r.getValue1()),
        NUM(601, 4, 4, r.getValue2()),
        NUM(604, 3, 3, r.getCount()),
        NUM(540, 4, 4, std::fabs(r.getValue1x3())),
        NUM(1872, 4, 4, std::fabs(r.getValue4())),
        NUM(1969, 4, 4, std::fabs(r.getValue4x3())),
        NUM(1970, 4, 4, std::fabs(r.getValue5())),
        DATE,
        END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRemoteHeightResultWords(FSRemoteHeightResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRemoteHeightResultC;
    // Words 636 to 638 are shared with the missing line, whose number has other unit types. A
    // reader has to know which of the two records came last.
    static const WordS<R> TABLE[] = {
        NUM(636, 4, 5, r.getValue1()), TXT(637, r.getText1()), TXT(638, r.getText2()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

namespace {

const char* gradeText(FSMissingLineResultC& i_record, ContextS& io_context)
{
    // The text is built in a local WStringC and copied into the context's buffer, as the local is
    // gone on return. It is made from the values that words 660 and 636 show as numbers.
    WStringC text;
    formatGradePercent(i_record.getValue2(), i_record.getValue3(), text);
    return textOf(io_context, text);
}

} // namespace

std::int16_t publishMissingLineResultWords(FSMissingLineResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSMissingLineResultC;
    // Word 539 is computed from the record at each pass, whereas publishCogoInverseWords fills the
    // same word with a text stored in its record.
    static const WordS<R> TABLE[] = {
        TXT(539, gradeText(r, c)), NUM(659, 4, 2, r.getValue1()), NUM(660, 4, 2, r.getValue2()),
        NUM(636, 4, 2, r.getValue3()), TXT(637, r.getPtId1()), TXT(638, r.getPtId2()),
        ANG(655, 4, 1, r.getValue4(), 671, 672, 673), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishApplResultWords(FSApplResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSApplResultC;
    static const WordS<R> TABLE[] = {
        NUM(570, 4, 5, r.getValue1()), NUM(571, 4, 5, r.getValue2()), NUM(572, 4, 5, r.getValue3()), END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

// ---- Reference line and arc ----

std::int16_t publishRefLinePointWords(FSRefLinePointC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRefLinePointC;
    // The words of a known point again, fed from values 1 to 3. Word 670 is named but left alone.
    static const WordS<R> TABLE[] = {
        TXT(666, r.getPtId()), NUM(667, 4, 5, r.getValue1()), NUM(668, 4, 5, r.getValue2()),
        NUM(669, 4, 5, r.getValue3()), NONE(670), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRliLineWords(FSRliLineC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRliLineC;
    // The values are shifted against the words: 674 to 676 take values 2 to 4, and value 1 is the
    // angle in 683 with its split in 684 to 686.
    static const WordS<R> TABLE[] = {
        NUM(674, 4, 2, r.getValue2()), NUM(675, 4, 2, r.getValue3()), NUM(676, 4, 2, r.getValue4()),
        ANG(683, 4, 1, r.getValue1(), 684, 685, 686), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRliOffsetWords(FSRliOffsetC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRliOffsetC;
    static const WordS<R> TABLE[] = {
        TXT(11, r.getPtId()), NUM(687, 4, 2, r.getValue1()), NUM(688, 4, 2, r.getValue2()),
        NUM(689, 4, 2, r.getValue3()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRarRadiusWords(FSRarRadiusC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRarRadiusC;
    static const WordS<R> TABLE[] = {NUM(1726, 4, 2, r.getValue1()), DATE, END};
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRarResultWords(FSRarResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRarResultC;
    // Word 1726 is the one publishRarRadiusWords writes too, from value 1 in both records.
    static const WordS<R> TABLE[] = {
        TXM(104, r.getPtId1()), TXM(3, r.getText2()), TXM(4, r.getText3()), NUM(1726, 4, 2, r.getValue1()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRarStakePtWords(FSRarStakePtC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRarStakePtC;
    // Here value 3 goes to word 75. In the arc, chord and angle records that follow, word 75 takes
    // value 2, so the value positions can't be carried over from one table to the other.
    static const WordS<R> TABLE[] = {
        TXM(277, r.getPtId()), NUM(1727, 4, 2, r.getValue2()), NUM(1728, 4, 2, r.getValue1()),
        NUM(75, 4, 2, r.getValue3()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRarStakeArcWords(FSRarStakeArcC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRarStakeArcC;
    // The arc, chord and angle tables differ in the word for value 3: 1629 here, 1730 for the
    // chord and 489 for the angle. The rest of their rows are alike and should be changed
    // together.
    static const WordS<R> TABLE[] = {
        TXM(277, r.getPtId1()), TXM(1729, r.getText2()), NUM(1629, 4, 2, r.getValue3()),
        NUM(1728, 4, 2, r.getValue1()), NUM(75, 4, 2, r.getValue2()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRarStakeChordWords(FSRarStakeChordC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRarStakeChordC;
    static const WordS<R> TABLE[] = {
        TXM(277, r.getPtId1()), TXM(1729, r.getText2()), NUM(1730, 4, 2, r.getValue3()),
        NUM(1728, 4, 2, r.getValue1()), NUM(75, 4, 2, r.getValue2()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRarStakeAngleWords(FSRarStakeAngleC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRarStakeAngleC;
    // Value 3 is an angle in this record, so it goes through ANG and also fills the words 1757 to
    // 1759.
    static const WordS<R> TABLE[] = {
        TXM(277, r.getPtId1()), TXM(1729, r.getText2()), ANG(489, 4, 1, r.getValue3(), 1757, 1758, 1759),
        NUM(1728, 4, 2, r.getValue1()), NUM(75, 4, 2, r.getValue2()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRliResultWords(FSRliResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRliResultC;
    static const WordS<R> TABLE[] = {
        TXM(691, r.getPtId()), NUM(692, 4, 2, r.getValue1()), NUM(677, 4, 5, r.getValue2()),
        NUM(678, 4, 5, r.getValue3()), NUM(679, 4, 5, r.getValue4()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

// ---- Road ----

std::int16_t publishRoadStartChainageWords(FSRoadStartChainageC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRoadStartChainageC;
    static const WordS<R> TABLE[] = {
        TXT(3, r.getText1()), TXT(4, r.getText2()), NUM(1518, 4, 2, r.getChainage()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRoadMeasChainageWords(FSRoadMeasChainageC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRoadMeasChainageC;
    // Word 1518 is the chainage in the start, measured and stake-parameter records alike, so a
    // format can use one word for all three.
    static const WordS<R> TABLE[] = {
        TXT(277, r.getPtId()), NUM(1519, 4, 2, r.getValue2()), NUM(1518, 4, 2, r.getChainage()),
        NUM(1520, 4, 2, r.getValue3()), NUM(1521, 4, 2, r.getValue4()), NUM(1522, 4, 2, r.getValue5()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRoadStakeParamWords(FSRoadStakeParamC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRoadStakeParamC;
    static const WordS<R> TABLE[] = {
        NUM(1518, 4, 2, r.getChainage()), NUM(100, 4, 2, r.getValue2()), NUM(101, 4, 2, r.getValue3()),
        NUM(1524, 4, 2, r.getValue4()), NUM(1522, 4, 2, r.getValue5()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRoadStakeResultWords(FSRoadStakeResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRoadStakeResultC;
    // The split of word 90 goes to 911 to 913, the words that a measurement uses for the split of
    // its Hz. The two can't be read side by side; the later pass wins.
    static const WordS<R> TABLE[] = {
        TXT(11, r.getPtId()), NUM(89, 4, 1, r.getValue1()), ANG(90, 4, 1, r.getValue5(), 911, 912, 913),
        NUM(94, 4, 2, r.getValue6()), NUM(33, 4, 2, r.getValue4()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRoadCurveWords(FSRoadCurveC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRoadCurveC;
    static const WordS<R> TABLE[] = {TXT(1523, r.getText1()), NUM(1276, 4, 1, r.getValue1()), DATE, END};
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRoadSpiralWords(FSRoadSpiralC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRoadSpiralC;
    static const WordS<R> TABLE[] = {
        NUM(1276, 4, 2, r.getValue1()), NUM(1731, 4, 2, r.getValue2()), NUM(1732, 4, 2, r.getValue3()),
        TXT(1733, r.getText1()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRoadElementWords(FSRoadElementC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRoadElementC;
    // Words 911 and 912 are plain numbers here, not parts of a split angle, so they need no ANGLE
    // row before them.
    static const WordS<R> TABLE[] = {
        TXM(11, r.getPtId()), NUM(911, 3, 3, r.getValue5()), NUM(31, 4, 2, r.getValue3()),
        NUM(82, 4, 5, r.getNorth()), NUM(81, 4, 5, r.getEast()), NUM(912, 3, 3, r.getValue4()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRoadStakeoutResultWords(FSRoadStakeoutResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRoadStakeoutResultC;
    static const WordS<R> TABLE[] = {
        TXM(666, r.getPtId()), NUM(667, 4, 5, r.getValue1()), NUM(668, 4, 5, r.getValue2()),
        NUM(669, 4, 2, r.getValue3()), TXM(670, r.getText()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishRoadCrossResultWords(FSRoadCrossResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSRoadCrossResultC;
    static const WordS<R> TABLE[] = {TXM(11, r.getPtId()), NUM(963, 4, 2, r.getValue()), DATE, END};
    return publishIn(i_pRecord, TABLE, i_mode);
}

// ---- COGO ----

std::int16_t publishCogoInverseWords(FSCogoInverseC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoInverseC;
    // Words 59 and 60 are point texts here, while publishCorrectionsWords writes 59 as a number.
    // What the word holds depends on the last record published.
    static const WordS<R> TABLE[] = {
        TXT(59, r.getPtId1()), TXT(60, r.getText2()), ANG(61, 4, 1, r.getValue4(), 62, 63, 64),
        NUM(32, 4, 2, r.getValue1()), NUM(31, 4, 2, r.getValue2()), NUM(33, 4, 2, r.getValue3()),
        TXT(539, r.getText3()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogoPointXYWords(FSCogoPointXYC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoPointXYC;
    static const WordS<R> TABLE[] = {
        TXT(274, r.getPtId1()), TXT(65, r.getText2()), NUM(66, 4, 5, r.getValue1()), NUM(67, 4, 5, r.getValue2()),
        DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogo2PointXYWords(FSCogo2PointXYC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogo2PointXYC;
    // Two solutions in one pass: text 2 with values 1 and 2 fills words 68 to 70, and text 3 with
    // values 3 and 4 fills words 71 to 73.
    static const WordS<R> TABLE[] = {
        TXT(274, r.getPtId1()), TXT(68, r.getText2()), TXT(71, r.getText3()), NUM(69, 4, 5, r.getValue1()),
        NUM(70, 4, 5, r.getValue2()), NUM(72, 4, 5, r.getValue3()), NUM(73, 4, 5, r.getValue4()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogoDistOffsetWords(FSCogoDistOffsetC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoDistOffsetC;
    // Words 65 to 67 match the single-point record, but word 274 isn't written and keeps an
    // earlier text.
    static const WordS<R> TABLE[] = {
        TXT(65, r.getPtId()), NUM(66, 4, 5, r.getValue1()), NUM(67, 4, 5, r.getValue2()),
        NUM(74, 4, 2, r.getValue3()), NUM(75, 4, 2, r.getValue4()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogoStakeoutWords(FSCogoStakeoutC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoStakeoutC;
    // The split of word 90 goes to 91 to 93 here and not to 911 to 913 as in the road result, so a
    // format written for one doesn't fit the other.
    static const WordS<R> TABLE[] = {
        TXT(11, r.getPtId()), NUM(89, 4, 2, r.getValue2()), NUM(39, 4, 5, r.getValue1()),
        ANG(90, 4, 2, r.getValue4(), 91, 92, 93), NUM(94, 4, 2, r.getValue3()), NUM(95, 4, 2, r.getValue5()),
        DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogoTraverseInWords(FSCogoTraverseInC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoTraverseInC;
    static const WordS<R> TABLE[] = {
        TXT(1734, r.getPtId()), ANG(1735, 4, 1, r.getValue1(), 1736, 1737, 1738), NUM(1739, 4, 2, r.getValue2()),
        NUM(1740, 4, 2, r.getValue3()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogoBrgBrgInWords(FSCogoBrgBrgInC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoBrgBrgInC;
    // The input records share words 1741 and 1742 for their first two texts. What follows varies
    // by record, and a word that a record lacks keeps what an earlier input left there.
    static const WordS<R> TABLE[] = {
        TXT(1741, r.getPtId1()), TXT(1742, r.getText2()), ANG(1743, 4, 1, r.getValue1(), 1744, 1745, 1746),
        ANG(1747, 4, 1, r.getValue2(), 1748, 1749, 1750), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogoBrgDistInWords(FSCogoBrgDistInC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoBrgDistInC;
    // The second value is a distance in word 1752, the same word as the second distance of the
    // distance-distance input. Words 1747 to 1751 are not written.
    static const WordS<R> TABLE[] = {
        TXT(1741, r.getPtId1()), TXT(1742, r.getText2()), ANG(1743, 4, 1, r.getValue1(), 1744, 1745, 1746),
        NUM(1752, 4, 2, r.getValue2()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogoDistDistInWords(FSCogoDistDistInC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoDistDistInC;
    static const WordS<R> TABLE[] = {
        TXT(1741, r.getPtId1()), TXT(1742, r.getText2()), NUM(1751, 4, 2, r.getValue1()),
        NUM(1752, 4, 2, r.getValue2()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogoLineLineInWords(FSCogoLineLineInC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoLineLineInC;
    static const WordS<R> TABLE[] = {
        TXT(1741, r.getPtId1()), TXT(1742, r.getText2()), TXT(1753, r.getText3()), TXT(1754, r.getText4()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogoDistOffsetInWords(FSCogoDistOffsetInC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoDistOffsetInC;
    static const WordS<R> TABLE[] = {
        TXT(1741, r.getPtId1()), TXT(1742, r.getText2()), TXT(1753, r.getText3()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogoSetPtDistOffsetInWords(FSCogoSetPtDistOffsetInC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoSetPtDistOffsetInC;
    static const WordS<R> TABLE[] = {
        TXT(1741, r.getPtId1()), TXT(1742, r.getText2()), NUM(1755, 4, 2, r.getValue1()),
        NUM(1740, 4, 2, r.getValue2()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishCogoExtensionInWords(FSCogoExtensionInC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSCogoExtensionInC;
    static const WordS<R> TABLE[] = {
        TXT(1741, r.getPtId1()), TXT(1742, r.getText2()), TXT(1756, r.getText3()), NUM(1739, 4, 2, r.getValue1()),
        DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

// ---- Height transfer and hidden point ----

std::int16_t publishHgtPointWords(FSHgtPointC* i_pRecord, std::uint8_t i_mode)
{
    return publishKnownPointWords(i_pRecord, i_mode);
}

std::int16_t publishHgtResultWords(FSHgtResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSHgtResultC;
    // Word 614 is also written by the free-station result, there from value 3.
    static const WordS<R> TABLE[] = {NUM(614, 4, 5, r.getValue1()), NUM(690, 4, 5, r.getValue2()), DATE, END};
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishHgtResidualWords(FSHgtResidualC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSHgtResidualC;
    // A subset of the free-station residual's words, taken from other positions: 608 is value 1
    // and 611 is value 2 here.
    static const WordS<R> TABLE[] = {
        TXM(628, r.getPtId()), NUM(608, 4, 5, r.getValue1()), NUM(611, 4, 5, r.getValue2()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishHiddenPointTargetWords(FSHiddenPointTargetC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSHiddenPointTargetC;
    // The same words as publishKnownPointWords, but both texts are TXT rows and ignore the mode of
    // the pass, which is why the shared table isn't used.
    static const WordS<R> TABLE[] = {
        TXT(666, r.getPtId()), NUM(667, 4, 5, r.getEast()), NUM(668, 4, 5, r.getNorth()),
        NUM(669, 4, 5, r.getHeight()), TXT(670, r.getText2()), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

// ---- Traverse ----

std::int16_t publishTrvInformationWords(FSTrvInformationC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSTrvInformationC;
    // The point ids are copied with textOf, so the text doesn't depend on how long the point
    // object answered by the getter lives. Coordinates run north, east, height, so word 51 is the
    // easting here; other records use that word for the ppm text, which is why a measurement
    // writes its own ppm anew.
    static const WordS<R> TABLE[] = {
        TXM(211, r.getJobName()),
        NUM(78, 3, 3, r.getTrvNo()),
        TXM(79, r.getTrvId()),
        TXM(80, r.getOperator()),
        TXM(206, textOf(c, r.getFstStnPt().getPtId())),
        NUM(50, 4, 5, r.getFstStnPt().getNorth()),
        NUM(51, 4, 5, r.getFstStnPt().getEast()),
        NUM(52, 4, 5, r.getFstStnPt().getHeight()),
        TXM(53, textOf(c, r.getBkSgtPt().getPtId())),
        NUM(54, 4, 5, r.getBkSgtPt().getNorth()),
        NUM(55, 4, 5, r.getBkSgtPt().getEast()),
        NUM(56, 4, 5, r.getBkSgtPt().getHeight()),
        NUM(57, 3, 3, r.getNumCycles()),
        NUM(631, 4, 1, r.getTol2X()),
        NUM(632, 4, 1, r.getTolVCycles()),
        NUM(633, 4, 1, r.getTolRound()),
        NUM(634, 4, 1, r.getTol2C()),
        NUM(618, 4, 1, r.getTolCycles()),
        DATE,
        END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishTrvClosureResultWords(FSTrvClosureResultC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSTrvClosureResultC;
    // The words of the foresight point are not consecutive: its id is in 15, north and east in 650
    // and 651, and the height in 19. Words 79 and 80 are TXT rows here but follow the mode in
    // publishTrvInformationWords.
    static const WordS<R> TABLE[] = {
        TXM(211, r.getJobName()),
        NUM(78, 3, 3, r.getTrvNo()),
        TXT(79, r.getTrvId()),
        TXT(80, r.getOperator()),
        TXM(207, textOf(c, r.getFnlStnPt().getPtId())),
        NUM(12, 4, 5, r.getFnlStnPt().getNorth()),
        NUM(13, 4, 5, r.getFnlStnPt().getEast()),
        NUM(14, 4, 5, r.getFnlStnPt().getHeight()),
        TXM(15, textOf(c, r.getForeSgtPt().getPtId())),
        NUM(650, 4, 5, r.getForeSgtPt().getNorth()),
        NUM(651, 4, 5, r.getForeSgtPt().getEast()),
        NUM(19, 4, 5, r.getForeSgtPt().getHeight()),
        NUM(20, 3, 3, r.getNumStations()),
        NUM(23, 4, 2, r.getTotalLength()),
        NUM(24, 4, 1, r.getAziMisCl()),
        NUM(25, 4, 5, r.getThirdMisCl()),
        NUM(26, 4, 5, r.getLinearMisCl()),
        NUM(27, 4, 5, r.getMisClE()),
        NUM(28, 4, 5, r.getMisClN()),
        NUM(29, 3, 3, r.getLinearRatio()),
        NUM(30, 3, 3, r.getThirdRatio()),
        DATE,
        END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishTrvStationInfoWords(FSTrvStationInfoC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSTrvStationInfoC;
    // Three target ids are published, from index 0 to 2, whatever the count in word 342 says. Word
    // 525 is the station's easting here and a correction value in the corrections record.
    static const WordS<R> TABLE[] = {
        TXM(211, r.getJobName()),     NUM(78, 3, 3, r.getTrvNo()),      NUM(290, 3, 3, r.getStnNo()),
        TXM(113, r.getStnId()),       TXM(332, r.getStnText()),         NUM(342, 3, 3, r.getTgNum()),
        TXM(233, r.getBkSgtId()),     TXM(234, r.getForeSgtId()),       NUM(525, 4, 5, r.getStnEast()),
        NUM(526, 4, 5, r.getStnNorth()), NUM(527, 4, 5, r.getStnHeight()), NUM(88, 4, 5, r.getInstrHeight()),
        TXM(528, r.getTgId()[0]),     TXM(529, r.getTgId()[1]),         TXM(530, r.getTgId()[2]),
        DATE,                         END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

namespace {

const char* measTypeText(int i_nType)
{
    // The answers are literals, so the pointer stays good without the context's buffer. Types 4
    // and 5 share one text, and an unknown type gives an empty text, which clears the word.
    switch (i_nType) {
    case 1:
        return "Meas I";
    case 2:
        return "Meas II";
    case 3:
        return "Manual";
    case 4:
    case 5:
        return "Calculated";
    default:
        return "";
    }
}

} // namespace

// The rows common to the traverse measurement and the side shot, which differ in where the number
// of word 34 comes from. The rows need R and the other row macros at the place of use. East, north
// and height go to words 37 to 39 and not to 81 to 83, so a measurement's coordinates remain
// untouched.
#define TRV_OBSERVATION_WORDS(numberExpr)                                                                        \
    TXM(211, r.getJobName()), NUM(78, 3, 3, r.getTrvNo()), NUM(290, 3, 3, r.getStnNo()),                         \
        NUM(34, 3, 3, numberExpr), TXM(273, measTypeText(r.getMeasType())), TXT(11, r.getPtId()),                \
        NUM(35, 3, 3, r.getCycleNo()), NUM(36, 3, 3, r.getFace()),                                               \
        ANG(21, 4, 1, hzAsCounted(r, c), 911, 912, 913), ANG(22, 4, 1, r.getV(), 914, 915, 916),                 \
        NUM(31, 4, 2, r.getSlopeDist()), NUM(32, 4, 2, r.getHorizDist()), NUM(87, 4, 5, r.getReflectorHeight()), \
        NUM(37, 4, 5, r.getEast()), NUM(38, 4, 5, r.getNorth()), NUM(39, 4, 5, r.getHeight())

std::int16_t publishTrvMeasWords(FSTrvMeasC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSTrvMeasC;
    // Word 40 tells a reader whether the angles are differences or readings; a side shot doesn't
    // write it.
    static const WordS<R> TABLE[] = {
        TRV_OBSERVATION_WORDS(r.getTgNo()), TXM(40, r.getIsDifference() ? "AngleDiff" : "AngleVal"), DATE, END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

std::int16_t publishTrvSideShotMeasWords(FSTrvSideShotMeasC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSTrvSideShotMeasC;
    static const WordS<R> TABLE[] = {TRV_OBSERVATION_WORDS(r.getShotNo()), DATE, END};
    return publishIn(i_pRecord, TABLE, i_mode);
}

#undef TRV_OBSERVATION_WORDS

// ---- Fixed points ----

std::int16_t publishFixedPointWords(FSFixedPointC* i_pRecord, std::uint8_t i_mode)
{
    using R = FSFixedPointC;
    // There is no DATE row, so the date words still show the record before. Words 81 to 83 and 11
    // are those of a measurement, which lets one format line serve both kinds of point.
    static const WordS<R> TABLE[] = {
        TXM(11, r.getPtId()),
        NUM(81, 4, 5, r.getEast()),
        NUM(82, 4, 5, r.getNorth()),
        NUM(83, 4, 5, r.getHeight()),
        TXM(620, r.getCode()),
        TXM(665, textOf(c, getUnitKindText(static_cast<short>(r.getClass())))),
        END,
    };
    return publishIn(i_pRecord, TABLE, i_mode);
}

#undef NUM
#undef ANG
#undef TXT
#undef TXM
#undef SELF
#undef NONE
#undef DATE
#undef END

PpmTextS ppmAndConstantOf(double i_dPpm, double i_dConstant)
{
    PpmTextS text;
    // The ppm takes a sign and at least four digits, the constant times 1000 a sign and at least
    // three, both zero-padded. A ppm of 12.4 with a constant of -0.0344 gives "+0012-034". The
    // widths are minimums: a ppm of 12345 prints as "+12345" and moves the constant by one place.
    std::snprintf(text.m_szText, sizeof(text.m_szText), "%+05.0f%+04.0f", i_dPpm, i_dConstant * 1000.0);
    // A small negative ppm such as -0.3 rounds to "-0000", since printf keeps the sign of a
    // negative zero. The sign is turned into a plus so that zero has one spelling.
    if (std::fabs(i_dPpm) < 0.5 && text.m_szText[0] == '-') {
        text.m_szText[0] = '+';
    }
    return text;
}
