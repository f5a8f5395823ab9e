/*
 * Frames, checksums and sends text on the serial line, and judges what comes back, under one
 * protocol chosen at a time. The sioSet and sioReset calls store mode, time-out and checksum kind
 * in globals that the other functions read, so a protocol has to be chosen before a line is built
 * or checked. Outgoing text carries placeholders which the fill functions replace with a checksum,
 * and the verify functions repeat the same arithmetic on a received line. Framed replies and data
 * lines share sioLineBuffer, so building a reply overwrites a line still waiting there.
 */
#include "ioa/sioline.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ioa/jobtrans.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

int sioProtocolMode = SIO_MODE_PLAIN;
int sioChecksumKind = SIO_CHECKSUM_NONE;
std::uint16_t sioProtocolTimeout = 0;
char sioLineBuffer[SIO_LINE_BUFFER_SIZE] = {};

namespace {

// Five characters and the terminator, the length of the longest entries, such as "@W127".
constexpr std::size_t REPLY_SLOT = 6;
using ReplyTableT = char[SIO_REPLY_COUNT][REPLY_SLOT];

const ReplyTableT PLAIN_REPLIES = {"?", "@W127", "@E112", "@E100", "@E174"};
// In both framed tables replies 1 to 4 are the same NAK, so the peer learns only that it was
// refused; the plain codes alone tell the reasons apart.
const ReplyTableT TRANSFER_REPLIES = {
    {SIO_ACK, ',', SIO_PLACEHOLDER, ',', '\0'},
    {SIO_NAK, ',', SIO_PLACEHOLDER, ',', '\0'},
    {SIO_NAK, ',', SIO_PLACEHOLDER, ',', '\0'},
    {SIO_NAK, ',', SIO_PLACEHOLDER, ',', '\0'},
    {SIO_NAK, ',', SIO_PLACEHOLDER, ',', '\0'},
};
const ReplyTableT TOPCON_REPLIES = {
    {SIO_ACK, SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_ETX, '\0'},
    {SIO_NAK, SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_ETX, '\0'},
    {SIO_NAK, SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_ETX, '\0'},
    {SIO_NAK, SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_ETX, '\0'},
    {SIO_NAK, SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_ETX, '\0'},
};

// The three values change together because the mode picks the reply table and the kind fills its
// placeholders. A framed mode without its checksum kind would send the placeholders themselves.
void setProtocol(int i_mode, std::uint16_t i_timeout, int i_checksumKind)
{
    sioProtocolMode = i_mode;
    sioProtocolTimeout = i_timeout;
    sioChecksumKind = i_checksumKind;
}

// The instrument's transmit is its debug channel; the simulator also puts
// the bare text on its serial output, where the host and the headless
// driver see it.
void transmit(const char* i_pPrefix, const char* i_pText)
{
    // The debug line is put together on the stack when it fits, as every
    // line does: a job export sends thousands.
    static constexpr char SUFFIX[] = "]\n";
    // The 64 spare bytes hold the prefix and suffix, so a full sioLineBuffer still takes the stack
    // path.
    char line[SIO_LINE_BUFFER_SIZE + 64];
    const std::size_t prefixLength = std::strlen(i_pPrefix);
    const std::size_t textLength = std::strlen(i_pText);
    if (prefixLength + textLength + sizeof(SUFFIX) <= sizeof(line)) {
        std::memcpy(line, i_pPrefix, prefixLength);
        std::memcpy(line + prefixLength, i_pText, textLength);
        std::memcpy(line + prefixLength + textLength, SUFFIX, sizeof(SUFFIX) - 1);
        plat::debugOut(std::string_view(line, prefixLength + textLength + sizeof(SUFFIX) - 1));
    } else {
        plat::debugOut(std::string(i_pPrefix) + i_pText + SUFFIX);
    }
    olmetWriteSerial(i_pText);
}

std::uint8_t byteAt(const char* i_pText, std::size_t i_pos)
{
    // A plain char may be signed; a byte above 127 would then set the high bits of the XOR, and
    // its value would no longer fit three digits.
    return static_cast<std::uint8_t>(i_pText[i_pos]);
}

bool isLineEnd(char i_char)
{
    return i_char == '\0' || i_char == '\n';
}

bool isDigit(char i_char)
{
    return i_char >= '0' && i_char <= '9';
}

// Sums the bytes before each placeholder modulo 64 and adds 32, which gives a character from 32 to
// 95. For "A," the sum is 65 + 44 = 109, modulo 64 it is 45, and the placeholder becomes 77, 'M'.
void fillSum6(char* io_pText)
{
    unsigned sum = 0;
    for (std::size_t i = 0; io_pText[i] != '\0'; ++i) {
        if (io_pText[i] == SIO_PLACEHOLDER) {
            io_pText[i] = static_cast<char>(sum + 32);
            sum = 0;
        } else {
            sum = (sum + byteAt(io_pText, i)) % 64;
        }
    }
}

// XORs the bytes before a placeholder and writes the result as three decimal digits over it and
// the two characters after it. "AB" gives 65 ^ 66 = 3, so "003".
void fillXor3(char* io_pText)
{
    unsigned x = 0;
    for (std::size_t i = 0; io_pText[i] != '\0'; ++i) {
        if (io_pText[i] != SIO_PLACEHOLDER) {
            x ^= byteAt(io_pText, i);
            continue;
        }
        // The XOR of bytes is at most 255, so three digits and the terminator always fit.
        char digits[4];
        std::snprintf(digits, sizeof(digits), "%03u", x);
        io_pText[i] = digits[0];
        // The digits only overwrite what the text holds: a group cut short
        // at the end of the text keeps its terminator.
        if (io_pText[i + 1] != '\0') {
            io_pText[i + 1] = digits[1];
            if (io_pText[i + 2] != '\0') {
                io_pText[i + 2] = digits[2];
            }
        }
        x = 0;
    }
}

// A checksum character is followed by a comma and the end of the line.
bool verifySum6(const char* i_pText)
{
    // Stays false when the text holds no checksum position, so a line without a checksum is
    // refused.
    bool bResult = false;
    unsigned sum = 0;
    std::size_t i = 0;
    while (i_pText[i] != '\0') {
        // The character at i + 2 is read only once i + 1 is known to be a comma, which keeps the
        // look-ahead within the terminator. In "A,M," the test first holds at 'M', where the sum
        // is 45 and 77 matches.
        if (i_pText[i + 1] == ',' && isLineEnd(i_pText[i + 2])) {
            bResult = byteAt(i_pText, i) == sum + 32;
            sum = 0;
            i += 2;
            if (i_pText[i] == '\n') {
                ++i;
            }
            continue;
        }
        sum = (sum + byteAt(i_pText, i)) % 64;
        ++i;
    }
    return bResult;
}

// Three digits followed by ETX and the end of the line. Positions too close
// to the end of the text to hold them are never checksum positions.
bool verifyXor3(const char* i_pText)
{
    bool bResult = false;
    unsigned x = 0;
    std::size_t i = 0;
    while (i_pText[i] != '\0') {
        // The order of the tests matters: each one proves that the next character still belongs to
        // the text. In "AB003" and ETX the test first holds at the first '0', with x at 3.
        const bool bChecksum = i_pText[i + 1] != '\0' && i_pText[i + 2] != '\0' && i_pText[i + 3] == SIO_ETX &&
                               isLineEnd(i_pText[i + 4]);
        if (bChecksum) {
            bResult = isDigit(i_pText[i]) && isDigit(i_pText[i + 1]) && isDigit(i_pText[i + 2]) &&
                      static_cast<unsigned>((i_pText[i] - '0') * 100 + (i_pText[i + 1] - '0') * 10 +
                                            (i_pText[i + 2] - '0')) == x;
            x = 0;
            // Steps over the three digits and ETX, which are not part of the XOR, to the line end.
            i += 4;
            if (i_pText[i] == '\n') {
                ++i;
            }
            continue;
        }
        x ^= byteAt(i_pText, i);
        ++i;
    }
    return bResult;
}

} // namespace

void sioResetProtocol()
{
    setProtocol(SIO_MODE_PLAIN, 0, SIO_CHECKSUM_NONE);
}

void sioSetTransferProtocol()
{
    setProtocol(SIO_MODE_TRANSFER, 60, SIO_CHECKSUM_SUM6);
}

void sioSetTopconProtocol()
{
    setProtocol(SIO_MODE_TOPCON, 10, SIO_CHECKSUM_XOR3);
}

// In plain mode the caller gets a pointer to a constant; in the framed modes it points into
// sioLineBuffer and holds only until that buffer is written again. An unknown mode leaves
// *o_ppText untouched.
void sioGetReplyText(int i_reply, const char** o_ppText)
{
    if (!QUARLO_ASSERT(i_reply >= 0 && i_reply < SIO_REPLY_COUNT) || !QUARLO_ASSERT(o_ppText != nullptr)) {
        return;
    }
    switch (sioProtocolMode) {
    case SIO_MODE_PLAIN:
        *o_ppText = PLAIN_REPLIES[i_reply];
        break;
    case SIO_MODE_TRANSFER:
        sioCopyWithChecksum(TRANSFER_REPLIES[i_reply], sioLineBuffer, sizeof(sioLineBuffer));
        *o_ppText = sioLineBuffer;
        break;
    case SIO_MODE_TOPCON:
        sioCopyWithChecksum(TOPCON_REPLIES[i_reply], sioLineBuffer, sizeof(sioLineBuffer));
        *o_ppText = sioLineBuffer;
        break;
    default:
        break;
    }
}

void sioSendReply(int i_reply)
{
    if (!QUARLO_ASSERT(i_reply >= 0 && i_reply < SIO_REPLY_COUNT)) {
        return;
    }
    // Preset to null because an unknown mode sets no text; nothing is sent then.
    const char* pText = nullptr;
    sioGetReplyText(i_reply, &pText);
    if (pText != nullptr) {
        transmit("\n Serial Output Normal ACK [", pText);
    }
}

void sioSendBuffer()
{
    // The buffer is a global that other code can fill; the forced terminator bounds the string
    // scans that follow.
    sioLineBuffer[sizeof(sioLineBuffer) - 1] = '\0';
    sioFillChecksum(sioLineBuffer);
    transmit("\n Serial Output String [", sioLineBuffer);
}

// Sends the buffer as it stands, unlike sioSendBuffer: placeholders are not filled, so checksums
// must already be in place. A pending write error stops the line before anything goes out.
std::int16_t sioSendLine()
{
    if (pomuGetWriteError() != 0) {
        return SIO_RC_WRITE_ERROR;
    }
    sioLineBuffer[sizeof(sioLineBuffer) - 1] = '\0';
    transmit("\n Serial Output String [", sioLineBuffer);
    return 0;
}

void sioFillChecksum(char* io_pText)
{
    if (!QUARLO_ASSERT(io_pText != nullptr)) {
        return;
    }
    if (sioChecksumKind == SIO_CHECKSUM_SUM6) {
        fillSum6(io_pText);
    } else if (sioChecksumKind == SIO_CHECKSUM_XOR3) {
        fillXor3(io_pText);
    }
}

// Text that does not fit is cut to i_capacity - 1 characters, and the checksum is computed over
// what remains.
void sioCopyWithChecksum(const char* i_pSource, char* o_pDestination, std::size_t i_capacity)
{
    if (!QUARLO_ASSERT(i_pSource != nullptr && o_pDestination != nullptr && i_capacity > 0)) {
        return;
    }
    std::size_t length = std::strlen(i_pSource);
    if (length >= i_capacity) {
        length = i_capacity - 1;
    }
    // memmove permits overlap, so the source may lie in the destination buffer itself.
    std::memmove(o_pDestination, i_pSource, length);
    o_pDestination[length] = '\0';
    sioFillChecksum(o_pDestination);
}

bool sioVerifyChecksum(const char* i_pText)
{
    switch (sioChecksumKind) {
    case SIO_CHECKSUM_SUM6:
        return i_pText != nullptr && verifySum6(i_pText);
    case SIO_CHECKSUM_XOR3:
        return i_pText != nullptr && verifyXor3(i_pText);
    default:
        // Without a checksum kind there is nothing to compare, so every text passes, even null;
        // the two real kinds refuse null.
        return true;
    }
}

// Only plain mode looks at the text, and there just at its first character; the framed modes
// accept whatever arrives.
bool sioIsReplyOk(const char* i_pText)
{
    switch (sioProtocolMode) {
    case SIO_MODE_PLAIN:
        return i_pText != nullptr && i_pText[0] == '?';
    case SIO_MODE_TRANSFER:
    case SIO_MODE_TOPCON:
        return true;
    default:
        return false;
    }
}

bool sioIsTimeoutSet()
{
    // Zero stands for no time-out, the state at start and after sioResetProtocol.
    return sioProtocolTimeout != 0;
}
