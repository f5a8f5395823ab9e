/*
 * Turns remote input, either text lines or pool notices, into a state that tells which set of
 * words has arrived. A static table mirrors the values the OS holds and keeps a changed flag for
 * each word. parseRemoteText and parsePoolData bring the table up to date, then evaluateWordSets
 * picks the set with the most changed words, records its state and clears the flags of its words.
 * The table and the state are static, so all callers share them.
 */
#include "lib_mmi/remparse.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "lib_mmi/evtctrl.h"
#include "lib_mmi/olmetgate.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// Every temporary item the parser writes carries this flag byte and is
// given in the internal unit.
constexpr std::uint8_t TEMP_FLAG = 255;
constexpr std::uint8_t NOT_FROM_DISPLAY = 0;


// Value types of the items, also compared with the types the OS reports. Type 5 in ITEM_DEFS has
// no constant: it is handled as a number, and convertFromDisplay treats it as a length.
constexpr std::int32_t UNIT_TEXT = 0;
constexpr std::int32_t UNIT_ANGLE = 1;
constexpr std::int32_t UNIT_LENGTH = 2;
constexpr std::int32_t UNIT_NUMBER = 4;

// Longest text taken from the OS when normalising.
constexpr std::size_t NORMALIZE_MAX = 56;
// Room for a text the OS copies out (at most 17 characters and the end),
// with a margin.
constexpr std::size_t OS_TEXT_BUF = 24;

// The kinds of refreshItem, as the OS numbers its pools.
constexpr std::uint32_t KIND_SYSTEM = 1;
constexpr std::uint32_t KIND_TEMP = 2;

// Data words of a pool notification with a meaning of their own.
constexpr std::uint16_t DATA_REMOTE_MODE = 250;
constexpr std::uint16_t DATA_CLEARED = 251;

// Word numbers written into a PUT line so that the OS decodes the value as
// an angle or a length.
constexpr char ANGLE_WORD[] = "22";
constexpr char LENGTH_WORD[] = "31";
// parsePutLine stores this word without asking olmetTakesRemoteValues and still lets the line go
// on to the OS.
constexpr std::uint16_t WORD_ONLY_TO_OS = 21;

// Fixed description of one word, from which resetRemoteItems builds the live item. m_ucSysValue 1
// selects the system value calls, 0 the temporary value calls. m_ucConvert 1 means that a plain
// number is converted from the display unit; {24, 0, 1, 1} is thus a temporary angle that gets
// converted.
struct ItemDefS {
    std::uint16_t m_usWord;
    std::uint8_t m_ucSysValue;
    std::int32_t m_lUnitType;
    std::uint8_t m_ucConvert;
};

constexpr ItemDefS ITEM_DEFS[] = {
    {11, 1, 0, 0},  {16, 1, 0, 0},  {21, 0, 1, 0},  {24, 0, 1, 1},  {34, 0, 2, 1},  {81, 0, 5, 0},
    {82, 0, 5, 0},  {83, 0, 5, 0},  {84, 1, 5, 0},  {85, 1, 5, 0},  {86, 1, 5, 0},  {87, 1, 2, 0},
    {88, 1, 2, 0},  {200, 0, 1, 1}, {201, 0, 2, 1}, {202, 0, 5, 1}, {203, 0, 4, 0}, {204, 0, 0, 0},
    {205, 0, 0, 0}, {523, 1, 4, 0}, {524, 1, 4, 0},
};
static_assert(std::size(ITEM_DEFS) + 1 == RemoteParserC::MAX_ITEMS, "the live table ends with a zero word");

// m_sMinimum is the number of changed words the set needs, which may be fewer than it lists: the
// set that starts with 84 has five words and is complete with one.
struct WordSetS {
    std::uint16_t m_ausWords[7]; // ends with 0
    std::int16_t m_sMinimum;
    std::int32_t m_lState;
};

// Rows in priority order: on equal counts the earlier row wins. The last
// row can never be completed (250 is no item, and it asks for 5 words).
constexpr WordSetS WORD_SETS[] = {
    {{11}, 1, 1},
    {{81, 82}, 2, 2},
    {{24, 34}, 2, 3},
    {{83}, 1, 4},
    {{81, 82, 83}, 3, 5},
    {{24, 34, 83}, 3, 6},
    {{84, 85, 86, 88, 16}, 1, 7},
    {{21}, 1, 8},
    {{87}, 1, 10},
    {{523, 524}, 1, 9},
    {{200, 201, 202, 203, 204, 205}, 6, 11},
    {{250}, 5, 12},
    {{0}, 0, 0},
};

// When the first word changes as a numeric temporary item, the others are
// re-read.
constexpr std::uint16_t WORD_DEPENDENCIES[][4] = {
    {24, 34, 83, 0}, {34, 24, 83, 0}, {83, 34, 24, 0}, {81, 82, 83, 0}, {82, 81, 83, 0}, {83, 82, 81, 0},
};

// Keeps the first 17 characters.
void copyText(char* o_pcDst, const char* i_pcSrc)
{
    // A longer text is cut, not refused, so the destination needs room for MAX_TEXT + 1
    // characters.
    const std::size_t length = strnlen(i_pcSrc, RemoteItemS::MAX_TEXT);
    std::memcpy(o_pcDst, i_pcSrc, length);
    o_pcDst[length] = '\0';
}

bool isDigit(char i_c)
{
    return i_c >= '0' && i_c <= '9';
}

} // namespace

// Zeroed at start, so the first slot already ends every walk and no word is found until
// resetRemoteItems has filled the table. A call of either parse method with i_bValid false does
// that.
RemoteItemS RemoteParserC::s_items[MAX_ITEMS] = {};
std::int32_t RemoteParserC::s_lRemoteState = RemoteParserC::STATE_NONE;

// The result starts as unusable, becomes RESULT_CHANGED when an item got a new value and
// RESULT_ACCEPTED when a command was taken or a word set is complete. The line must be writable,
// because parsePutLine alters its digits for a moment. *o_pbNoReply becomes true only after
// olmetWriteSerialReply has accepted the line.
RcT RemoteParserC::parseRemoteText(char* io_pcLine, bool* o_pbNoReply, bool i_bValid)
{
    RcT result = RESULT_UNUSABLE;
    *o_pbNoReply = false;
    // The result stays RESULT_UNUSABLE on this path, whereas parsePoolData answers the same
    // request with RESULT_ACCEPTED.
    if (!i_bValid) {
        s_lRemoteState = STATE_CLEARED;
        resetRemoteItems();
    } else if (!QUARLO_ASSERT(NULL != io_pcLine)) {
        // nothing to read
    } else if (std::strcmp(io_pcLine, "x") == 0 || std::strcmp(io_pcLine, "X") == 0) {
        result = RESULT_ACCEPTED;
        olmetClearTempValues();
        s_lRemoteState = STATE_ENDED;
    } else if (std::strcmp(io_pcLine, "c") == 0 || std::strcmp(io_pcLine, "C") == 0) {
        result = RESULT_ACCEPTED;
        // The OS values go first: resetRemoteItems reads them back as the new baseline and would
        // otherwise pick up the old ones.
        olmetClearTempValues();
        resetRemoteItems();
        s_lRemoteState = STATE_CLEARED;
    } else {
        switch (parsePutLine(io_pcLine)) {
        case PUT_SET:
            result = RESULT_CHANGED;
            // Flags survive from line to line. A PUT of word 81 alone gives RESULT_CHANGED, as
            // {81, 82} needs two words; a following PUT of word 82 completes the set with state 2.
            if (evaluateWordSets()) {
                result = RESULT_ACCEPTED;
            }
            break;
        case PUT_REFUSED:
            // The OS could not decode the value: a line it refuses.
            s_lRemoteState = STATE_REFUSED;
            break;
        case PUT_NOT_TAKEN:
            if (olmetWriteSerialReply(io_pcLine) != RC_OK) {
                s_lRemoteState = STATE_REFUSED;
                break;
            }
            *o_pbNoReply = true;
            // The OS has handled the line itself, so its effect can be learnt only by comparing
            // its values with the table.
            if (collectChangedItems()) {
                result = RESULT_CHANGED;
            }
            if (evaluateWordSets()) {
                result = RESULT_ACCEPTED;
            }
            // These two states use up their values, so the OS and the table both start afresh. The
            // state is kept for the caller, since resetRemoteItems does not touch it.
            if (s_lRemoteState == STATE_STATION || s_lRemoteState == STATE_ORIENTATION) {
                olmetClearTempValues();
                resetRemoteItems();
            }
            break;
        }
    }
    // Checked last, so that the end of remote mode overrides whatever the line has given.
    if (!EventControlC::isRemoteMode()) {
        result = RESULT_ACCEPTED;
        s_lRemoteState = STATE_ENDED;
    }
    return result;
}

// Takes lines of the form PUT/nn, with or without a leading star, whose word is a temporary item
// in the table. PUT_NOT_TAKEN makes the caller hand the line to the OS, while PUT_REFUSED ends its
// handling.
RemoteParserC::PutResultE RemoteParserC::parsePutLine(char* io_pcLine)
{
    char* pc = io_pcLine;
    if (*pc == '*') {
        ++pc;
    }
    if (std::strncmp(pc, "PUT/", 4) != 0) {
        return PUT_NOT_TAKEN;
    }
    pc += 4;
    if (!isDigit(pc[0]) || !isDigit(pc[1])) {
        return PUT_NOT_TAKEN;
    }
    // Just two digits are read: "24" gives 2 * 10 + 4 = 24. A line for word 200 reads as 20, which
    // is no item, and so goes to the OS.
    const auto usWord = static_cast<std::uint16_t>((pc[0] - '0') * 10 + (pc[1] - '0'));
    RemoteItemS* pItem = nullptr;
    for (RemoteItemS* p = s_items; p->m_usWord != 0; ++p) {
        // System values are passed over, so a line for word 11 or 87 is left to the OS.
        if (p->m_usWord == usWord && p->m_ucSysValue == 0) {
            pItem = p;
            break;
        }
    }
    if (pItem == nullptr) {
        return PUT_NOT_TAKEN;
    }
    if (usWord != WORD_ONLY_TO_OS && !olmetTakesRemoteValues()) {
        return PUT_REFUSED;
    }

    // What the OS does not fill is never stored.
    constexpr std::uint16_t TYPE_UNSET = 0xFFFF;
    std::int16_t sWordNo = -1;
    char acText[OS_TEXT_BUF] = {};
    double dNumber = std::numeric_limits<double>::quiet_NaN();
    std::uint16_t usType = TYPE_UNSET;

    if (pItem->m_lUnitType == UNIT_TEXT) {
        const RcT rc = olmetRemoteNotify(pc, &sWordNo, acText, &dNumber, &usType);
        if (rc != RC_OK) {
            return PUT_REFUSED;
        }
        acText[sizeof acText - 1] = '\0';
        if (usType != 0 || sWordNo < 0) {
            return PUT_NOT_TAKEN;
        }
        if (olmetSetTempValue(static_cast<std::uint16_t>(sWordNo), acText, 0.0, UNIT_TEXT, TEMP_FLAG,
                              NOT_FROM_DISPLAY) != RC_OK) {
            return PUT_NOT_TAKEN;
        }
        copyText(pItem->m_acText, acText);
        pItem->m_ucChanged = 1;
        return PUT_SET;
    }

    // The word number in the line is replaced just for the decoding: an angle for word 24 is
    // decoded as word 22. The digits are put back before the return code is looked at, so every
    // later exit leaves the caller's line as it came, which matters when it is passed on to the
    // OS.
    const char acDigits[2] = {pc[0], pc[1]};
    if (pItem->m_lUnitType == UNIT_ANGLE) {
        std::memcpy(pc, ANGLE_WORD, 2);
    } else if (pItem->m_lUnitType == UNIT_LENGTH) {
        std::memcpy(pc, LENGTH_WORD, 2);
    }
    const RcT rc = olmetRemoteNotify(pc, &sWordNo, acText, &dNumber, &usType);
    std::memcpy(pc, acDigits, 2);
    if (rc != RC_OK) {
        return PUT_REFUSED;
    }
    if (usType == TYPE_UNSET || usType == UNIT_TEXT || std::isnan(dNumber)) {
        return PUT_NOT_TAKEN;
    }
    // A number the display unit cannot hold (500 gon) is refused like an
    // undecodable one: taken raw it would be stored as 500 radians.
    if (usType == UNIT_NUMBER && pItem->m_ucConvert == 1 && !convertFromDisplay(*pItem, dNumber, dNumber)) {
        return PUT_REFUSED;
    }
    // The OS is written first and the item follows only on success, so a failed write leaves the
    // table copy unchanged.
    if (olmetSetTempValue(pItem->m_usWord, nullptr, dNumber, pItem->m_lUnitType, TEMP_FLAG, NOT_FROM_DISPLAY) !=
        RC_OK) {
        return PUT_NOT_TAKEN;
    }
    pItem->m_dValue = dNumber;
    pItem->m_ucChanged = 1;
    // The OS sees this line too: it is what sets the orientation.
    return usWord == WORD_ONLY_TO_OS ? PUT_NOT_TAKEN : PUT_SET;
}

// Compares each item with the value the OS holds now and flags those that differ. A value sent
// again unchanged is therefore no change here, unlike in refreshItem and parsePutLine, which set
// the flag without comparing.
bool RemoteParserC::collectChangedItems()
{
    bool bAnyChanged = false;
    for (RemoteItemS* pItem = s_items; pItem->m_usWord != 0; ++pItem) {
        const std::uint16_t usWord = pItem->m_usWord;
        if (pItem->m_lUnitType == UNIT_TEXT) {
            char acText[NORMALIZE_MAX + 1] = {};
            if (!readTextItem(*pItem, acText) || std::strcmp(acText, pItem->m_acText) == 0) {
                continue;
            }
            // The table must keep the normalised text: with "0012" kept as the copy and "12" in
            // the OS, the next comparison would report a change again.
            normalizeRemoteItem(usWord, pItem->m_ucSysValue);
            if (readTextItem(*pItem, acText)) {
                copyText(pItem->m_acText, acText);
            }
            pItem->m_ucChanged = 1;
            bAnyChanged = true;
            continue;
        }
        double dDisplay = 0.0;
        double dValue = 0.0;
        if (pItem->m_ucSysValue == 1) {
            // Exact comparison is enough, because the copy came from the same call. HUGE_VAL
            // equals itself, so an item that is unset on both sides is skipped.
            if (olmetGetSysDouble(usWord, READ_MODE_STORED, &dDisplay, &dValue) != RC_OK || dValue == pItem->m_dValue) {
                continue;
            }
            pItem->m_dValue = dValue;
            pItem->m_ucChanged = 1;
            bAnyChanged = true;
            continue;
        }
        std::int32_t lUnitType = 0;
        if (!readNumericTempItem(*pItem, &dValue, &lUnitType) || dValue == pItem->m_dValue) {
            continue;
        }
        // A plain number is converted and written back under the item's own type. A number that
        // cannot be converted leaves the item and its flag alone.
        if (!convertAndStore(*pItem, dValue, lUnitType, dValue)) {
            continue;
        }
        for (const auto& dependency : WORD_DEPENDENCIES) {
            if (dependency[0] != usWord) {
                continue;
            }
            for (std::size_t i = 1; i < std::size(dependency) && dependency[i] != 0; ++i) {
                // refreshItem also sets the flag of a partner it can read, whether or not its
                // value differs. A change of word 24 alone can so mark 34 and 83 as well and
                // complete the set of all three.
                refreshItem(KIND_TEMP, dependency[i]);
            }
        }
        pItem->m_dValue = dValue;
        pItem->m_ucChanged = 1;
        bAnyChanged = true;
    }
    return bAnyChanged;
}

// Chooses the set with the most changed words among those that reach their minimum. With 24, 34
// and 83 changed, {24, 34} leads with 2, {83} with 1 does not replace it, and {24, 34, 83} wins
// with 3 and sets state 6. Without a complete set the state is STATE_NONE, so an earlier state is
// lost with each call.
bool RemoteParserC::evaluateWordSets()
{
    s_lRemoteState = STATE_NONE;
    std::int16_t sBestCount = 0;
    const WordSetS* pBest = nullptr;
    for (const WordSetS* pSet = WORD_SETS; pSet->m_ausWords[0] != 0; ++pSet) {
        std::int16_t sCount = 0;
        for (std::size_t i = 0; i < std::size(pSet->m_ausWords) && pSet->m_ausWords[i] != 0; ++i) {
            const RemoteItemS* const pItem = findLiveItem(pSet->m_ausWords[i]);
            if (pItem != nullptr && pItem->m_ucChanged == 1) {
                ++sCount;
            }
        }
        if (sCount >= pSet->m_sMinimum && sCount > sBestCount) {
            sBestCount = sCount;
            pBest = pSet;
            s_lRemoteState = pSet->m_lState;
        }
    }
    if (pBest == nullptr) {
        return false;
    }
    // Flags outside the winning set stay, so those words still count towards a set completed
    // later.
    for (std::size_t i = 0; i < std::size(pBest->m_ausWords) && pBest->m_ausWords[i] != 0; ++i) {
        if (RemoteItemS* const pItem = findLiveItem(pBest->m_ausWords[i])) {
            pItem->m_ucChanged = 0;
        }
    }
    return true;
}

// Rebuilds the table from ITEM_DEFS and takes the present OS values as the baseline with all flags
// off, so that only later input counts as a change.
void RemoteParserC::resetRemoteItems()
{
    std::size_t i = 0;
    for (const ItemDefS& def : ITEM_DEFS) {
        RemoteItemS& item = s_items[i++];
        item = RemoteItemS{};
        item.m_usWord = def.m_usWord;
        item.m_ucSysValue = def.m_ucSysValue;
        item.m_lUnitType = def.m_lUnitType;
        item.m_ucConvert = def.m_ucConvert;
        item.m_ucChanged = 0;
        // HUGE_VAL stands for no value and remains when the reads below yield no number.
        item.m_dValue = HUGE_VAL;

        if (def.m_lUnitType == UNIT_TEXT) {
            char acText[NORMALIZE_MAX + 1] = {};
            if (readTextItem(item, acText)) {
                normalizeRemoteItem(item.m_usWord, item.m_ucSysValue);
                if (readTextItem(item, acText)) {
                    copyText(item.m_acText, acText);
                }
            } else if (item.m_ucSysValue == 0) {
                olmetSetTempValue(item.m_usWord, "", 0.0, UNIT_TEXT, TEMP_FLAG, NOT_FROM_DISPLAY);
            }
            continue;
        }
        double dDisplay = 0.0;
        double dValue = HUGE_VAL;
        if (item.m_ucSysValue == 1) {
            if (olmetGetSysDouble(item.m_usWord, READ_MODE_STORED, &dDisplay, &dValue) == RC_OK) {
                item.m_dValue = dValue;
            }
            continue;
        }
        std::int32_t lUnitType = 0;
        if (!readNumericTempItem(item, &dValue, &lUnitType)) {
            // A temporary item the OS cannot deliver is written there as unset, with the type the
            // table expects.
            olmetSetTempValue(item.m_usWord, nullptr, HUGE_VAL, item.m_lUnitType, TEMP_FLAG, NOT_FROM_DISPLAY);
        } else if (lUnitType != UNIT_TEXT) {
            item.m_dValue = dValue;
        }
    }
    // The zero word behind the last item ends the pointer walks; with 21 definitions it sits at
    // index 21, the last slot.
    s_items[i] = RemoteItemS{};
}

// Drops a plus sign and leading zeros from a text and writes the result back to the OS: "-007"
// becomes "-7", "+12" becomes "12" and "000" becomes "0". An empty text, a failed read and a
// temporary item of another type are left as they are.
void RemoteParserC::normalizeRemoteItem(std::uint16_t i_usWord, std::uint8_t i_ucSysValue)
{
    char acText[NORMALIZE_MAX + 1] = {};
    if (i_ucSysValue == 1) {
        char acOsText[OS_TEXT_BUF] = {};
        const RcT retval = olmetGetSysString(i_usWord, acOsText);
        if (!QUARLO_ASSERT(RC_OK == retval)) {
            return;
        }
        std::strncpy(acText, acOsText, NORMALIZE_MAX);
    } else {
        const char* pcText = nullptr;
        double dDisplay = 0.0;
        double dValue = 0.0;
        std::int32_t lUnitType = 0;
        std::uint8_t ucFlag = 0;
        if (olmetGetTempValue(i_usWord, &pcText, &dDisplay, &dValue, &lUnitType, &ucFlag) != RC_OK ||
            lUnitType != UNIT_TEXT) {
            return;
        }
        if (pcText != nullptr) {
            std::strncpy(acText, pcText, NORMALIZE_MAX);
        }
    }
    if (acText[0] == '\0') {
        return;
    }

    const bool bNegative = acText[0] == '-';
    const char* pcRest = acText;
    if (*pcRest == '-' || *pcRest == '+') {
        ++pcRest;
    }
    while (*pcRest == '0') {
        ++pcRest;
    }
    char acNormal[NORMALIZE_MAX + 2] = {};
    if (*pcRest == '\0') {
        // All zeros: a sign in front of nothing would be no number at all.
        std::strcpy(acNormal, "0");
    } else {
        std::strcpy(acNormal, bNegative ? "-" : "");
        std::strcat(acNormal, pcRest);
    }

    const RcT retval = i_ucSysValue == 1
                           ? olmetSetSysString(i_usWord, acNormal)
                           : olmetSetTempValue(i_usWord, acNormal, 0.0, UNIT_TEXT, TEMP_FLAG, NOT_FROM_DISPLAY);
    QUARLO_ASSERT(RC_OK == retval);
}

// Re-reads one item after a notice or for a dependency and flags it even if the value is the same.
// On false neither the item's copy nor its flag has changed.
bool RemoteParserC::refreshItem(std::uint32_t i_ulKind, std::uint16_t i_usWord)
{
    RemoteItemS* const pItem = findLiveItem(i_usWord);
    if (pItem == nullptr) {
        return false;
    }
    const bool bSystem = pItem->m_ucSysValue == 1;
    // The same word number may be reported by another pool, so the pool kind has to match the kind
    // of the item.
    if ((bSystem && i_ulKind != KIND_SYSTEM) || (!bSystem && i_ulKind != KIND_TEMP)) {
        return false;
    }
    if (pItem->m_lUnitType == UNIT_TEXT) {
        normalizeRemoteItem(i_usWord, pItem->m_ucSysValue);
        char acText[NORMALIZE_MAX + 1] = {};
        if (!readTextItem(*pItem, acText)) {
            return false;
        }
        copyText(pItem->m_acText, acText);
    } else if (bSystem) {
        double dDisplay = 0.0;
        double dValue = 0.0;
        if (olmetGetSysDouble(i_usWord, READ_MODE_STORED, &dDisplay, &dValue) != RC_OK) {
            return false;
        }
        pItem->m_dValue = dValue;
    } else {
        double dValue = 0.0;
        std::int32_t lUnitType = 0;
        if (!readNumericTempItem(*pItem, &dValue, &lUnitType)) {
            return false;
        }
        // A number the display unit cannot hold leaves the item as it was.
        if (!convertAndStore(*pItem, dValue, lUnitType, dValue)) {
            return false;
        }
        pItem->m_dValue = dValue;
    }
    pItem->m_ucChanged = 1;
    return true;
}

// The type is not checked here: success may also mean a text, so callers that care must look at
// *o_plUnitType.
bool RemoteParserC::readNumericTempItem(const RemoteItemS& i_item, double* o_pdValue, std::int32_t* o_plUnitType)
{
    const char* pcText = nullptr;
    double dDisplay = 0.0;
    std::uint8_t ucFlag = 0;
    return olmetGetTempValue(i_item.m_usWord, &pcText, &dDisplay, o_pdValue, o_plUnitType, &ucFlag) == RC_OK;
}

// Passes the value through unless the item wants conversion and the OS reports a plain number. The
// input is taken by value, so callers may give the same variable for input and output. After false
// the output must not be stored, as it still holds the unconverted number.
bool RemoteParserC::convertAndStore(const RemoteItemS& i_item, double i_dValue, std::int32_t i_lOsUnitType,
                                    double& o_dValue)
{
    o_dValue = i_dValue;
    if (i_item.m_ucConvert != 1 || i_lOsUnitType != UNIT_NUMBER) {
        return true;
    }
    if (!convertFromDisplay(i_item, i_dValue, o_dValue)) {
        return false;
    }
    olmetSetTempValue(i_item.m_usWord, nullptr, o_dValue, i_item.m_lUnitType, TEMP_FLAG, NOT_FROM_DISPLAY);
    return true;
}

bool RemoteParserC::convertFromDisplay(const RemoteItemS& i_item, double i_dValue, double& o_dValue)
{
    // A value that arrives as a plain number is in the display unit of its
    // kind (short 40 for angles, 41 for lengths and coordinates); the items
    // hold radians and metres. The unit-kind conversion of the OS is a
    // pass-through in the simulator, so the display conversion of the value
    // pools is used.
    const bool bAngle = i_item.m_lUnitType == UNIT_ANGLE;
    // The conversion works on a local, so that o_dValue is written only on success.
    double dValue = i_dValue;
    if (olmetConvertFromDisplay(0, i_dValue, bAngle ? UNIT_ANGLE : UNIT_LENGTH, &dValue) != RC_OK) {
        plat::debugPrintf("RemoteParserC: %g of word %u is no value in the display unit\n", i_dValue,
                          static_cast<unsigned>(i_item.m_usWord));
        return false;
    }
    o_dValue = dValue;
    return true;
}

// o_pcText needs NORMALIZE_MAX + 1 characters, the last already zero: strncpy adds no end to a
// text of 56 characters or more. The callers meet this with zeroed arrays.
bool RemoteParserC::readTextItem(const RemoteItemS& i_item, char* o_pcText)
{
    o_pcText[0] = '\0';
    if (i_item.m_ucSysValue == 1) {
        char acOsText[OS_TEXT_BUF] = {};
        if (olmetGetSysString(i_item.m_usWord, acOsText) != RC_OK) {
            return false;
        }
        std::strncpy(o_pcText, acOsText, NORMALIZE_MAX);
        return true;
    }
    const char* pcText = nullptr;
    double dDisplay = 0.0;
    double dValue = 0.0;
    std::int32_t lUnitType = 0;
    std::uint8_t ucFlag = 0;
    if (olmetGetTempValue(i_item.m_usWord, &pcText, &dDisplay, &dValue, &lUnitType, &ucFlag) != RC_OK) {
        return false;
    }
    // A number where a text is expected reads as the empty text.
    if (lUnitType == UNIT_TEXT && pcText != nullptr) {
        std::strncpy(o_pcText, pcText, NORMALIZE_MAX);
    }
    return true;
}

// Handles the notice passed in and then those still waiting. Both pointers are reused for reading
// the next notice, so the caller cannot count on finding its own values there afterwards.
RcT RemoteParserC::parsePoolData(std::uint32_t* io_pulPoolId, std::uint16_t* io_pusDataId, bool i_bValid)
{
    if (!i_bValid) {
        s_lRemoteState = STATE_CLEARED;
        resetRemoteItems();
        if (!EventControlC::isRemoteMode()) {
            s_lRemoteState = STATE_ENDED;
        }
        return RESULT_ACCEPTED;
    }
    const bool bRemote = EventControlC::isRemoteMode();
    // Returns before any item is refreshed or another notice is read, and leaves the table as it
    // is.
    if (bRemote && *io_pusDataId == DATA_CLEARED) {
        s_lRemoteState = STATE_CLEARED;
        return RESULT_ACCEPTED;
    }
    RcT result = RESULT_UNUSABLE;
    // The waiting notices are used up before the sets are judged, so words that arrive together
    // count together: 24 and 34 give one state 3.
    do {
        if (*io_pusDataId != DATA_REMOTE_MODE && refreshItem(*io_pulPoolId, *io_pusDataId)) {
            result = RESULT_CHANGED;
        }
    } while (olmetReadPoolData(io_pulPoolId, io_pusDataId) == RC_OK);

    const bool bCompleted = evaluateWordSets();
    // Outside remote mode the temporary values are dropped and the state is ended, even if a set
    // has just been completed.
    if (!bRemote) {
        olmetClearTempValues();
        s_lRemoteState = STATE_ENDED;
        return RESULT_ACCEPTED;
    }
    return bCompleted ? RESULT_ACCEPTED : result;
}

// Gives callers a read-only view of the live item, whose contents change with later input and
// resets.
const RemoteItemS* RemoteParserC::findItem(std::uint16_t i_usWord)
{
    return findLiveItem(i_usWord);
}

// Word 0 is the end mark, so asking for it gives null, as does an unknown word.
RemoteItemS* RemoteParserC::findLiveItem(std::uint16_t i_usWord)
{
    for (RemoteItemS* pItem = s_items; pItem->m_usWord != 0; ++pItem) {
        if (pItem->m_usWord == i_usWord) {
            return pItem;
        }
    }
    return nullptr;
}

bool RemoteParserC::isValid()
{
    // The live table always ends inside its room.
    for (const RemoteItemS& item : s_items) {
        if (item.m_usWord == 0) {
            return true;
        }
    }
    return false;
}
