/*
 * Holds a start-up key sequence that can be recorded, kept as a system string and replayed key by
 * key. init() loads the string into s_ausKeys, addKey() and removeLastKey() edit that array, and
 * store() writes it back; until then the edits live in memory only. getNextKey() walks the same
 * array with s_usReplayIndex. The enabled and recording flags share one status value, which
 * changeStatus() reads, alters and writes. All state is static, so there is one sequence for the
 * program.
 */
#include "lib_mmi/autoexec.h"

#include <cstring>

#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

bool AutoexecC::s_bActive = false;
std::uint16_t AutoexecC::s_usReplayIndex = 0;
std::uint16_t AutoexecC::s_usNofKeys = 0;
std::uint16_t AutoexecC::s_ausKeys[MAX_KEYS + 1] = {};
char AutoexecC::s_acText[TEXT_SIZE] = {};

bool AutoexecC::isValid()
{
    return s_usNofKeys <= MAX_KEYS && s_ausKeys[MAX_KEYS] == 0;
}

void AutoexecC::clearKeys()
{
    s_usReplayIndex = 0;
    s_usNofKeys = 0;
    std::memset(s_ausKeys, 0, sizeof s_ausKeys);
}

bool AutoexecC::init()
{
    s_bActive = true;
    clearKeys();
    // Keeps the enabled flag and drops a recording flag left over from before; a disabled sequence
    // then counts as success with no keys.
    changeStatus(ENABLED_BITS, 0);
    if (!isEnabled()) {
        return true;
    }

    std::memset(s_acText, 0, sizeof s_acText);
    if (olmetGetSysString(ID_StartUpSequence, s_acText) != RC_OK) {
        return false;
    }
    s_acText[TEXT_SIZE - 1] = '\0';
    for (std::uint16_t i = 0; i < MAX_KEYS && s_acText[i] != '\0'; ++i) {
        const char character = s_acText[i];
        // Going through unsigned char keeps characters from 0x80 up positive: 0xE4 becomes 228,
        // where a signed char would widen to 0xFFE4.
        const std::uint16_t osKey =
            character == CHAR_KEY_259 ? KEY_259 : static_cast<std::uint16_t>(static_cast<unsigned char>(character));
        s_ausKeys[i] = osKey;
        std::uint32_t code = KeyEvtC::KC_INVALID;
        char16_t keyChar = KeyEvtC::CHAR_NONE;
        std::uint16_t info = 0;
        olmetMapKey(osKey, &code, &keyChar, &info);
        // A key the keyboard does not know ends the sequence; it stays in
        // its place but is never handed out.
        if (code == KeyEvtC::KC_INVALID) {
            break;
        }
        ++s_usNofKeys;
    }
    olmetSetShiftState(0);
    QUARLO_ASSERT(true == isValid ());
    return true;
}

bool AutoexecC::clear()
{
    clearKeys();
    return store();
}

bool AutoexecC::store()
{
    std::memset(s_acText, 0, sizeof s_acText);
    for (std::uint16_t i = 0; i < s_usNofKeys && i < MAX_KEYS; ++i) {
        const std::uint16_t osKey = s_ausKeys[i];
        s_acText[i] = osKey == KEY_259 ? CHAR_KEY_259 : static_cast<char>(osKey);
    }
    return olmetSetSysString(ID_StartUpSequence, s_acText) == RC_OK;
}

bool AutoexecC::readStatus(std::uint8_t* o_pStatus)
{
    std::int16_t status = 0;
    if (olmetGetSysShort(STA_AutoexecStatus, &status) != RC_OK) {
        return false;
    }
    *o_pStatus = static_cast<std::uint8_t>(status);
    return true;
}

bool AutoexecC::changeStatus(std::uint8_t i_keepMask, std::uint8_t i_setBits)
{
    std::uint8_t status = 0;
    if (!readStatus(&status)) {
        return false;
    }
    // With a status of 0x10, enable() keeps 0xFF and sets 0x01, giving 0x11, so a running
    // recording goes on.
    status = static_cast<std::uint8_t>((status & i_keepMask) | i_setBits);
    return olmetSetSysShort(STA_AutoexecStatus, status) == RC_OK;
}

bool AutoexecC::enable()
{
    return changeStatus(0xFF, 0x01);
}

bool AutoexecC::disable()
{
    return changeStatus(RECORDING_BITS, 0);
}

bool AutoexecC::isEnabled()
{
    std::uint8_t status = 0;
    return readStatus(&status) && (status & ENABLED_BITS) != 0;
}

bool AutoexecC::startRecording()
{
    return changeStatus(0xFF, 0x10);
}

bool AutoexecC::stopRecording()
{
    return changeStatus(ENABLED_BITS, 0);
}

bool AutoexecC::isRecording()
{
    std::uint8_t status = 0;
    return readStatus(&status) && (status & RECORDING_BITS) != 0;
}

bool AutoexecC::isStorable(std::uint16_t i_osKey)
{
    // The stored text ends at a zero, and its character 127 reads back as 259.
    if (i_osKey == KEY_259) {
        return true;
    }
    // Codes above 0xFF would lose their high bits in the cast to char in store(): 0x141 would come
    // back as 0x41.
    return i_osKey != 0 && i_osKey <= 0xFF && i_osKey != static_cast<unsigned char>(CHAR_KEY_259);
}

bool AutoexecC::addKey(std::uint16_t i_osKey)
{
    if (s_usNofKeys >= MAX_KEYS || !isStorable(i_osKey)) {
        return false;
    }
    s_ausKeys[s_usNofKeys++] = i_osKey;
    return true;
}

bool AutoexecC::removeLastKey()
{
    if (s_usNofKeys == 0) {
        return false;
    }
    s_ausKeys[--s_usNofKeys] = 0;
    // With three keys all replayed the index is 3; removing one pulls it back to 2, so that a key
    // added next is still replayed.
    if (s_usReplayIndex > s_usNofKeys) {
        s_usReplayIndex = s_usNofKeys;
    }
    return true;
}

bool AutoexecC::hasNextKey()
{
    return s_usReplayIndex < s_usNofKeys && s_ausKeys[s_usReplayIndex] != 0;
}

std::uint16_t AutoexecC::getNextKey()
{
    if (!hasNextKey()) {
        return 0;
    }
    return s_ausKeys[s_usReplayIndex++];
}
