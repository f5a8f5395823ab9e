// The serial line as the onboard software writes it: the three protocol
// modes, the numbered replies of each mode, the checksum a line carries in
// the transfer and Topcon modes, and the one output line in which every
// writer composes the line it sends. Module state only, no object: one line
// is composed and sent at a time, on the worker thread.
#pragma once

#include <cstddef>
#include <cstdint>

// Protocol modes and checksum kinds; they are only ever set in pairs.
constexpr int SIO_MODE_PLAIN = 0;
constexpr int SIO_MODE_TRANSFER = 1;
constexpr int SIO_MODE_TOPCON = 2;
constexpr int SIO_CHECKSUM_NONE = 0;
constexpr int SIO_CHECKSUM_SUM6 = 2;
constexpr int SIO_CHECKSUM_XOR3 = 3;

// Replies: 0 is the positive answer, the others refuse.
constexpr int SIO_REPLY_OK = 0;
constexpr int SIO_REPLY_REFUSED = 1;
constexpr int SIO_REPLY_COUNT = 5;

// A line template marks where its checksum goes with this byte.
constexpr char SIO_PLACEHOLDER = '\xA7';
constexpr char SIO_ACK = '\x06';
constexpr char SIO_NAK = '\x15';
constexpr char SIO_ETX = '\x03';

// sioSendLine while the Pomu writer reports an error.
constexpr std::int16_t SIO_RC_WRITE_ERROR = 23;

constexpr std::size_t SIO_LINE_BUFFER_SIZE = 2024;

extern int sioProtocolMode;
extern int sioChecksumKind;
extern std::uint16_t sioProtocolTimeout;
extern char sioLineBuffer[SIO_LINE_BUFFER_SIZE];

void sioResetProtocol();
void sioSetTransferProtocol();
void sioSetTopconProtocol();

// Sends reply i_reply (0..4) of the current mode. In the transfer and
// Topcon modes the reply is built in sioLineBuffer, which loses the line
// being composed there.
void sioSendReply(int i_reply);
// The text of reply i_reply; *o_ppText stays as it was for an unknown mode.
void sioGetReplyText(int i_reply, const char** o_ppText);

// Fills in the checksum of sioLineBuffer and sends it.
void sioSendBuffer();
// Sends sioLineBuffer unchanged: 0, or SIO_RC_WRITE_ERROR while the Pomu
// writer's error word is set (nothing is sent then).
std::int16_t sioSendLine();

// Replaces the placeholders of the text by the checksum of the current kind.
void sioFillChecksum(char* io_pText);
// Copies the source into the destination (at most i_capacity - 1
// characters, always terminated) and fills in its checksum there.
void sioCopyWithChecksum(const char* i_pSource, char* o_pDestination, std::size_t i_capacity);
// Checks the checksum of a received line by the current kind.
bool sioVerifyChecksum(const char* i_pText);
// Whether the peer's answer lets the next line go out.
bool sioIsReplyOk(const char* i_pText);
bool sioIsTimeoutSet();
