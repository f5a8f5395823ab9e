// A sign or a point that a field refuses as the first key of an entry (a
// sign on an unsigned number or an angle, a point on a whole number, either
// on a time or a date) is not typed: it sounds the alarm, the edit opens on
// the value as shown, and the field behaves as if the key had not been
// pressed. The next digit starts a new number from 0, ENTER keeps the value.
#pragma once

class EdCmdC;
class LeafEdAdgC;

class RefusedStartC {
public:
    // For a field's start of editing: when the command's key is the sign
    // and i_bSignRefused, or the point and i_bPointRefused, sounds the
    // alarm, takes the key out of the command and remembers the field and
    // the keys it refuses until its edit takes another key. Answers whether
    // the key was refused.
    static bool refuseStartKey(const LeafEdAdgC* i_pAdg, EdCmdC* io_pEdCmd, bool i_bSignRefused,
                               bool i_bPointRefused);
};
