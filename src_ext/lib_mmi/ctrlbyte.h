// The one rule of every path that takes a text from outside (a received
// point, a code list, a road line, a remote PUT line): a text holding a
// control byte is refused where it arrives, since it could not go back out
// as it came.
#pragma once

// A byte below the blank other than TAB: the end byte 26 would end a
// download where a PC reads it, and no format sends the others back.
inline bool textHoldsControlByte(const char* i_pText)
{
    for (const char* p = i_pText; *p != '\0'; ++p) {
        if (static_cast<unsigned char>(*p) < ' ' && *p != '\t') {
            return true;
        }
    }
    return false;
}
