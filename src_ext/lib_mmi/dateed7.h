// The style-based date editor: "dd.mm.yyyy", "mm.dd.yyyy" or "yyyy.mm.dd"
// by the instrument's date format (short 224), the same order as the date
// field shows. Its digit groups and their ranges follow that order, so every
// format is entered as it is shown.
#pragma once

#include <cstdint>

#include "lib_mmi/timeed7.h"

class DateEd7C : public DateTimeEd7C {
public:
    static constexpr int MAXLEN = 10;
    // Date formats.
    static constexpr std::int16_t FMT_DMY = 0;
    static constexpr std::int16_t FMT_MDY = 1;
    static constexpr std::int16_t FMT_YMD = 2;

    // The date format is read when the editor is made.
    DateEd7C(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd, const WStringC& i_rClearStr);
    ~DateEd7C() override;

    std::int16_t getDateFormat() const { return m_dateFormat; }

    // The setting; any value but the three formats is day.month.year.
    static std::int16_t readDateFormat();
    static const LayoutS& layoutOf(std::int16_t i_format);

private:
    DateEd7C(std::int16_t i_format, const WStringC& i_rEditStr, CommandC*& io_rpEdCmd, const WStringC& i_rClearStr);

    std::int16_t m_dateFormat;
};
