// The remote data parser.
//
// In remote mode a computer on the serial line drives a stake-out: it sends
// data lines that set target and station values. The parser turns each line
// into changes of a small table of remote items (data words held by the
// instrument OS as system values or temporary items), decides which set of
// items has just been completed, and leaves that decision as the remote
// state; the remote stake-out program then reads the items from the OS.
// The table and the state exist once, for the whole program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/retcodes.h"

// One row of the live item table.
struct RemoteItemS {
    static constexpr std::size_t MAX_TEXT = 17; // characters, without the terminator

    std::uint16_t m_usWord;     // data word; 0 ends the table
    std::uint8_t m_ucSysValue;  // 1: a system value of the OS; 0: a temporary item
    std::int32_t m_lUnitType;   // 0 text, 1 angle, 2 length, 4 plain number, 5 coordinate
    std::uint8_t m_ucConvert;   // 1: a plain number is taken in the display unit
    double m_dValue;            // internal unit (radians, metres); unit types other than 0
    char m_acText[MAX_TEXT + 1]; // unit type 0
    std::uint8_t m_ucChanged;   // changed since the last completed set
};

class RemoteParserC {
public:
    // Results of parseRemoteText and parsePoolData.
    static constexpr RcT RESULT_ACCEPTED = 0;  // a set may be complete: see the remote state
    static constexpr RcT RESULT_CHANGED = 7;   // items changed, no set completed
    static constexpr RcT RESULT_UNUSABLE = 24; // nothing usable

    // Remote states besides the numbers 1 to 11 of the word sets.
    static constexpr std::int32_t STATE_NONE = 0;
    static constexpr std::int32_t STATE_STATION = 7;
    static constexpr std::int32_t STATE_ORIENTATION = 8;
    static constexpr std::int32_t STATE_CLEARED = 12;
    static constexpr std::int32_t STATE_REFUSED = 13;
    static constexpr std::int32_t STATE_ENDED = 14;

    // Live rows, the terminating zero word included.
    static constexpr std::size_t MAX_ITEMS = 22;

    RemoteParserC() = delete;

    // One received line (changed during the call and restored before it
    // returns). i_bValid false is a reset request and the line is not read.
    // o_pbNoReply is set when the line was handed to the OS, which then
    // answers the sender itself.
    static RcT parseRemoteText(char* io_pcLine, bool* o_pbNoReply, bool i_bValid);
    // Data-pool notifications of the OS: re-reads the notified items.
    static RcT parsePoolData(std::uint32_t* io_pulPoolId, std::uint16_t* io_pusDataId, bool i_bValid);
    // Rewrites a text item in the OS without a leading plus sign and
    // leading zeros.
    static void normalizeRemoteItem(std::uint16_t i_usWord, std::uint8_t i_ucSysValue);

    static std::int32_t getRemoteState() { return s_lRemoteState; }
    // The live row of a word, none when the table does not hold it.
    static const RemoteItemS* findItem(std::uint16_t i_usWord);

    static bool isValid();

private:
    // Outcome of a PUT line.
    enum PutResultE { PUT_NOT_TAKEN, PUT_SET, PUT_REFUSED };

    static PutResultE parsePutLine(char* io_pcLine);
    static bool collectChangedItems();
    static bool evaluateWordSets();
    static void resetRemoteItems();
    static bool refreshItem(std::uint32_t i_ulKind, std::uint16_t i_usWord);
    static bool readNumericTempItem(const RemoteItemS& i_item, double* o_pdValue, std::int32_t* o_plUnitType);
    // A plain number received for an item with the convert flag is taken in
    // the display unit: converted, and stored back into the OS.
    // False, and nothing stored, when the number is no value of the display
    // unit.
    static bool convertAndStore(const RemoteItemS& i_item, double i_dValue, std::int32_t i_lOsUnitType,
                                double& o_dValue);
    static bool convertFromDisplay(const RemoteItemS& i_item, double i_dValue, double& o_dValue);
    static bool readTextItem(const RemoteItemS& i_item, char* o_pcText);
    static RemoteItemS* findLiveItem(std::uint16_t i_usWord);

    static RemoteItemS s_items[MAX_ITEMS];
    static std::int32_t s_lRemoteState;
};
