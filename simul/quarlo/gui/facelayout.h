// Where everything sits on the instrument face (form 130), in form pixels.
// The picture generator draws the face and the keys to these sizes, and the
// form places its controls by them, so the two never disagree.
#pragma once

#include <array>
#include <string_view>

namespace facelayout {

struct RectT {
    int x;
    int y;
    int w;
    int h;
};

struct ControlT {
    int id;
    RectT rect;
    // Text of a label plate (drawn by the control over its picture).
    std::string_view text = {};
};

constexpr int FORM_W = 1000;
constexpr int FORM_H = 522;

// Group box 1058: the face picture is stretched into it.
constexpr RectT FACE{0, 0, 1000, 470};
// Static 1015: the display, 2 x 2 with a little margin, centred.
constexpr RectT DISPLAY{48, 78, 564, 324};
// The dark bezel around the display (part of the face picture).
constexpr RectT BEZEL{30, 60, 600, 352};
// The keyboard panel (part of the face picture).
constexpr RectT PANEL{630, 44, 360, 350};

constexpr RectT BTN_START{20, 482, 150, 30};
constexpr RectT BTN_STOP{180, 482, 150, 30};
constexpr RectT BTN_SHOW{340, 482, 150, 30};

constexpr int DIGIT_W = 64;
constexpr int DIGIT_H = 44;
constexpr int FKEY_W = 100;
constexpr int FKEY_H = 36;
constexpr int SIDEKEY_W = 80;
constexpr int SIDEKEY_H = 40;
constexpr int ARROW_W = 48;
constexpr int ARROW_H = 44;
constexpr int ENTER_W = 104;
constexpr int ENTER_H = 44;

constexpr int keyColumn(int i_col)
{
    return 650 + i_col * 74;
}
constexpr int keyRow(int i_row)
{
    return 170 + i_row * 54;
}

// Every key of the face by its control id.
constexpr std::array<ControlT, 28> KEYS{{
    {1046, {keyColumn(0), keyRow(0), DIGIT_W, DIGIT_H}}, // 7
    {1047, {keyColumn(1), keyRow(0), DIGIT_W, DIGIT_H}}, // 8
    {1048, {keyColumn(2), keyRow(0), DIGIT_W, DIGIT_H}}, // 9
    {1053, {keyColumn(0), keyRow(1), DIGIT_W, DIGIT_H}}, // 4
    {1054, {keyColumn(1), keyRow(1), DIGIT_W, DIGIT_H}}, // 5
    {1055, {keyColumn(2), keyRow(1), DIGIT_W, DIGIT_H}}, // 6
    {1050, {keyColumn(0), keyRow(2), DIGIT_W, DIGIT_H}}, // 1
    {1051, {keyColumn(1), keyRow(2), DIGIT_W, DIGIT_H}}, // 2
    {1052, {keyColumn(2), keyRow(2), DIGIT_W, DIGIT_H}}, // 3
    {1049, {keyColumn(0), keyRow(3), DIGIT_W, DIGIT_H}}, // 0
    {1056, {keyColumn(1), keyRow(3), DIGIT_W, DIGIT_H}}, // .
    {1057, {keyColumn(2), keyRow(3), DIGIT_W, DIGIT_H}}, // +
    {1002, {60, 424, FKEY_W, FKEY_H}},                   // F1
    {1004, {200, 424, FKEY_W, FKEY_H}},                  // F2
    {1003, {340, 424, FKEY_W, FKEY_H}},                  // F3
    {1005, {480, 424, FKEY_W, FKEY_H}},                  // F4
    {1016, {640, 74, SIDEKEY_W, SIDEKEY_H}},             // FNC
    {1001, {727, 74, SIDEKEY_W, SIDEKEY_H}},             // PAGE
    {1007, {814, 74, SIDEKEY_W, SIDEKEY_H}},             // ESC
    {1013, {901, 74, 80, 19}},                           // REC1 (plain)
    {1014, {901, 95, 80, 19}},                           // REC2 (plain)
    {1006, {640, 128, 80, 26}},                          // USER (plain)
    {1019, {727, 128, 80, 26}},                          // MENU (plain)
    {1009, {902, 176, ARROW_W, ARROW_H}},                // UP
    {1011, {874, 226, ARROW_W, ARROW_H}},                // LEFT
    {1012, {930, 226, ARROW_W, ARROW_H}},                // RIGHT
    {1010, {902, 276, ARROW_W, ARROW_H}},                // DOWN
    {1008, {874, keyRow(3), ENTER_W, ENTER_H}},          // ENTER
}};

// The picture controls: label plates (bitmap 162) and decorations.
constexpr std::array<ControlT, 9> PICTURES{{
    {1059, {640, 54, 80, 18}, "FNC"},
    {1065, {727, 54, 80, 18}, "PAGE"},
    {1066, {814, 54, 80, 18}, "ESC"},
    {1067, {901, 54, 80, 18}, "REC"},
    {1060, {30, 12, 170, 36}},  // maker's badge
    {1061, {430, 12, 200, 36}}, // model plate
    {1062, {650, 408, 48, 48}}, // circular level
    {1063, {708, 408, 136, 48}}, // laser warning
    {1064, {852, 408, 128, 48}}, // serial port
}};

constexpr const ControlT* findControl(int i_id)
{
    for (const ControlT& key : KEYS) {
        if (key.id == i_id) {
            return &key;
        }
    }
    for (const ControlT& picture : PICTURES) {
        if (picture.id == i_id) {
            return &picture;
        }
    }
    return nullptr;
}

} // namespace facelayout
