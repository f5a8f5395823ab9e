// The fixed-format date editor: "dd.mm.yyyy", "mm.dd.yyyy" or "yyyy.mm.dd"
// by the instrument's date format (short 224), the order the date field
// shows. Its digit groups and the digits it offers follow that order.
#pragma once

#include <cstdint>

#include "lib_mmi/timeed.h"

class DateEdC : public TimeDateEdC {
public:
    static constexpr int LEN = 10;
    // Date formats.
    static constexpr std::int16_t FMT_DMY = 0;
    static constexpr std::int16_t FMT_MDY = 1;
    static constexpr std::int16_t FMT_YMD = 2;

    static constexpr std::int16_t DMY_SEC1_BEGIN = 0;
    static constexpr std::int16_t DMY_SEC1_END = 1;
    static constexpr std::int16_t DMY_SEC2_BEGIN = 3;
    static constexpr std::int16_t DMY_SEC2_END = 4;
    static constexpr std::int16_t DMY_SEC3_BEGIN = 6;
    static constexpr std::int16_t DMY_SEC3_END = 9;
    static constexpr std::int16_t MDY_SEC1_BEGIN = 0;
    static constexpr std::int16_t MDY_SEC1_END = 1;
    static constexpr std::int16_t MDY_SEC2_BEGIN = 3;
    static constexpr std::int16_t MDY_SEC2_END = 4;
    static constexpr std::int16_t MDY_SEC3_BEGIN = 6;
    static constexpr std::int16_t MDY_SEC3_END = 9;
    static constexpr std::int16_t YMD_SEC1_BEGIN = 0;
    static constexpr std::int16_t YMD_SEC1_END = 3;
    static constexpr std::int16_t YMD_SEC2_BEGIN = 5;
    static constexpr std::int16_t YMD_SEC2_END = 6;
    static constexpr std::int16_t YMD_SEC3_BEGIN = 8;
    static constexpr std::int16_t YMD_SEC3_END = 9;

    // The date format is read when the editor is made; any value but the
    // three formats is day.month.year. i_kc: the key that started the edit,
    // as for the time editor; LEFT starts on the last digit (of the year, or
    // of the day in year.month.day).
    DateEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc);

    int setCursor(int i_pos) override;

    std::int16_t getDateFormat() const { return m_dateformat; }

    static const LayoutS& layoutOf(std::int16_t i_format);

private:
    DateEdC(std::int16_t i_format, const WStringC& i_rText, KeyEvtC::CodeT i_kc);

    static std::int16_t readDateFormat();

    std::int16_t m_dateformat;
};
