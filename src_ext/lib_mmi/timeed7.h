// The style-based editors of times and dates.
//
// Both edit a text of three fixed-width digit groups between two fixed
// separators, "12:34:56" or "05.03.2004", as five segments: digits, a
// separator the cursor passes over, digits, a separator, digits. Each digit
// group has a range that the keypad cannot leave (hours up to 23, months up
// to 12, ...); whether the whole names a real time or date is the field's
// check when the entry is accepted. DateTimeEd7C holds what the two share;
// the date editor orders its groups by the date format (dateed7.h).
#pragma once

#include <cstdint>

#include "lib_mmi/edseg.h"
#include "lib_mmi/numcnst.h"
#include "lib_mmi/seged7.h"
#include "lib_mmi/wstring.h"

class CommandC;
class KeyEvtC;

class DateTimeEd7C : public SegEd7C {
public:
    static constexpr std::uint16_t NUM_SEGS = 5;
    // Segments: three digit groups with the separators between them.
    static constexpr std::uint16_t SEG_FIRST = 0;
    static constexpr std::uint16_t SEG_SEP1 = 1;
    static constexpr std::uint16_t SEG_SECOND = 2;
    static constexpr std::uint16_t SEG_SEP2 = 3;
    static constexpr std::uint16_t SEG_THIRD = 4;
    // Room of the longest text, a date, with its terminating zero.
    static constexpr int BUFSIZE = 11;

    // Width and range of one digit group.
    struct GroupS {
        std::uint16_t m_len;
        std::uint32_t m_min;
        std::uint32_t m_max;
    };
    // The whole text: its width, separator and groups left to right.
    struct LayoutS {
        int m_maxLen;
        char m_separator;
        GroupS m_groups[3];
    };

    // A time or a date carries no sign: the sign key is refused.
    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    bool isCursorAtEnd() const override;
    bool isCursorAtStart() const override;
    // Starts again from the clear text, the cursor on its first digit.
    void clear() override;

    int getMaxLen() const { return m_LEN; }
    char getSeparator() const override { return m_separator; }

protected:
    DateTimeEd7C(const LayoutS& i_layout, const WStringC& i_rEditStr, CommandC*& io_rpEdCmd,
                 const WStringC& i_rClearStr);
    ~DateTimeEd7C() override;

private:
    void setup(const WStringC& i_rText, CommandC*& io_rpEdCmd) override;
    // Whether the buffer holds digits and separators exactly where the
    // segments lie.
    bool fitsLayout() const;
    // The lowest value of each group, for a text that does not fit.
    void formatLowest(char* o_pText) const;
    void findParts(PartsS& o_parts) override;
    void setLengths(const PartsS& i_parts) override;
    void linkSegments() override;

    char m_acBuf[BUFSIZE] = {};
    char m_acOrig[BUFSIZE] = {};
    char m_separator;
    LayoutS m_layout;
    EditSegmentC m_seg0;
    EditSegmentC m_seg1;
    EditSegmentC m_seg2;
    EditSegmentC m_seg3;
    EditSegmentC m_seg4;
    NumConstraintC m_cnst0;
    NumConstraintC m_cnst2;
    NumConstraintC m_cnst4;
};

// Hours, minutes and seconds: "hh:mm:ss".
class TimeEd7C : public DateTimeEd7C {
public:
    static constexpr int MAXLEN = 8;
    static const LayoutS LAYOUT;

    // The command that started the edit carries its key.
    TimeEd7C(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd, const WStringC& i_rClearStr);
    ~TimeEd7C() override;
};
