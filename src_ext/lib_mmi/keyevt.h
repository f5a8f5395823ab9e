// A key press: the key code, the character the key stands for and an info word.
#pragma once

#include <cstdint>

#include "lib_mmi/event.h"

class KeyEvtC : public EventC {
public:
    using CodeT = std::uint32_t;

    // Codes of the instrument keys. The keyboard map never makes KC_CHAR or
    // the KC_AUX_* codes; MMI parts and programs make and test them.
    static constexpr CodeT KC_INVALID = 0;
    static constexpr CodeT KC_0 = 1;
    static constexpr CodeT KC_1 = 2;
    static constexpr CodeT KC_2 = 3;
    static constexpr CodeT KC_3 = 4;
    static constexpr CodeT KC_4 = 5;
    static constexpr CodeT KC_5 = 6;
    static constexpr CodeT KC_6 = 7;
    static constexpr CodeT KC_7 = 8;
    static constexpr CodeT KC_8 = 9;
    static constexpr CodeT KC_9 = 10;
    static constexpr CodeT KC_SIGN = 11;
    static constexpr CodeT KC_POINT = 12;
    static constexpr CodeT KC_AUX_13 = 13;
    static constexpr CodeT KC_ESC = 14;
    static constexpr CodeT KC_ENTER = 17;
    static constexpr CodeT KC_ENTER_LONG = 18;
    static constexpr CodeT KC_AUX_19 = 19;
    static constexpr CodeT KC_PAGE = 20;
    static constexpr CodeT KC_UP = 21;
    static constexpr CodeT KC_DOWN = 22;
    static constexpr CodeT KC_LEFT = 23;
    static constexpr CodeT KC_RIGHT = 24;
    static constexpr CodeT KC_AUX_25 = 25;
    static constexpr CodeT KC_USER = 26;
    static constexpr CodeT KC_MEAS = 27;
    static constexpr CodeT KC_AUX_28 = 28;
    static constexpr CodeT KC_MEAS_REC = 29;
    static constexpr CodeT KC_AUX_30 = 30;
    static constexpr CodeT KC_FNC = 31;
    static constexpr CodeT KC_MENU = 32;
    static constexpr CodeT KC_AUX_33 = 33;
    static constexpr CodeT KC_CHAR = 34;
    static constexpr CodeT KC_REC_OFF = 35;
    static constexpr CodeT KC_F1 = 37;
    static constexpr CodeT KC_F2 = 38;
    static constexpr CodeT KC_F3 = 39;
    static constexpr CodeT KC_F4 = 40;
    static constexpr CodeT KC_AUX_41 = 41;
    static constexpr CodeT KC_AUX_42 = 42;

    // The character of a key that stands for none.
    static constexpr char16_t CHAR_NONE = 0xFFFF;
    // Bit of the info word reserved for key sources that set it.
    static constexpr std::uint16_t INFO_FLAG = 0x0001;

    explicit KeyEvtC(CodeT i_code, char16_t i_char = CHAR_NONE, std::uint16_t i_info = 0);
    KeyEvtC(const KeyEvtC& i_other) = default;
    KeyEvtC& operator=(const KeyEvtC& i_other);

    bool isValid() const override;

    CodeT getCode() const;
    char16_t getChar() const;
    std::uint16_t getInfo() const;
    bool hasInfoFlag() const;

private:
    CodeT m_code;
    char16_t m_cChar;
    std::uint16_t m_usInfo;
};
