// What characters one segment of an edited value may hold. The edit style
// asks the constraint of a segment at every insert and for the characters
// that the input method offers at the cursor.
#pragma once

#include "lib_mmi/buf.h"
#include "lib_mmi/wstring.h"

class EditConstraintIC {
public:
    virtual ~EditConstraintIC() = default;

    // The characters that may stand at a position of the segment.
    virtual WStringC getAllowedChars(int i_pos, BufC i_segment) const = 0;
    // Whether the whole proposed segment text is acceptable.
    virtual bool check(BufC i_proposed) const = 0;
    // What stands for an untyped place; 0 outside the segment.
    virtual char getFillChar(int i_pos, BufC i_segment) const = 0;
    // The segment holds nothing but fill.
    virtual bool isClear(BufC i_segment) const = 0;
    virtual bool isValid() const = 0;
};
