// The start-up key sequence: up to 16 key presses kept in the instrument's
// system values, to be replayed after the instrument starts.
//
// The sequence lives in string value 404, one character per OS key code
// (the code 259, which does not fit the text, as the character 127); the
// enabled flags (low nibble) and the recording flags (high nibble) live in
// status value 226. The replay itself never starts in this system.
#pragma once

#include <cstdint>

class AutoexecC {
public:
    static constexpr std::uint16_t ID_StartUpSequence = 404;
    static constexpr std::uint16_t STA_AutoexecStatus = 226;

    static constexpr std::uint16_t MAX_KEYS = 16;
    // Size of the stored text: the keys, the terminating zero and one spare.
    static constexpr std::uint16_t TEXT_SIZE = 18;
    // The one key code above 255 that can be kept, and its stored character.
    static constexpr std::uint16_t KEY_259 = 259;
    static constexpr char CHAR_KEY_259 = '\x7F';

    AutoexecC() = delete;

    // Loads the sequence from the system values when it is enabled and
    // clears the recording flags; false only when the stored text could not
    // be read.
    static bool init();
    // Empties the sequence, here and in the system value.
    static bool clear();
    static bool store();

    static bool enable();
    static bool disable();
    static bool isEnabled();
    static bool startRecording();
    static bool stopRecording();
    static bool isRecording();

    // False when 16 keys are kept already, and for a code the stored text
    // cannot carry back (0, 127 and codes above 255 but 259).
    static bool addKey(std::uint16_t i_osKey);
    static bool removeLastKey();
    static std::uint16_t getNofKeys() { return s_usNofKeys; }

    static bool hasNextKey();
    // 0 at the end of the sequence.
    static std::uint16_t getNextKey();
    static bool isActive() { return s_bActive; }
    static void suspend() { s_bActive = false; }
    static void resume() { s_bActive = true; }
    static bool isStartAllowed() { return false; }

    static bool isValid();

private:
    static constexpr std::uint8_t ENABLED_BITS = 0x0F;
    static constexpr std::uint8_t RECORDING_BITS = 0xF0;

    static bool isStorable(std::uint16_t i_osKey);
    static void clearKeys();
    // Reads the status, combines it and writes it back; false when the read
    // or the write fails (nothing is written after a failed read).
    static bool changeStatus(std::uint8_t i_keepMask, std::uint8_t i_setBits);
    static bool readStatus(std::uint8_t* o_pStatus);

    static bool s_bActive;
    static std::uint16_t s_usReplayIndex;
    static std::uint16_t s_usNofKeys;
    static std::uint16_t s_ausKeys[MAX_KEYS + 1];
    static char s_acText[TEXT_SIZE];
};
