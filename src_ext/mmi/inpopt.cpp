/*
 * Builds the character sets for input fields by joining ImeC constants, with the options deciding
 * on the optional ones. The alphabetic and fixed sets share appendOptional, while the numeric set
 * asks only about the point.
 */
#include "lib_mmi/inpopt.h"

#include "lib_mmi/ime.h"

void InputOptC::appendOptional(WStringC& io_set, bool i_bWithPoint) const
{
    if (allows(OPT_NO_QUERY)) {
        io_set += ImeC::IME_QUERY;
    }
    // fixedSet passes false because it has already added the point itself; alphaSet leaves the
    // choice to the option.
    if (i_bWithPoint && allows(OPT_NO_POINT)) {
        io_set += ImeC::IME_POINT;
    }
    if (allows(OPT_NO_STAR)) {
        io_set += ImeC::IME_STAR;
    }
    if (allows(OPT_NO_SLASH)) {
        io_set += ImeC::IME_SLASH;
    }
    if (allows(OPT_NO_COMMA)) {
        io_set += ImeC::IME_COMMA;
    }
    if (allows(OPT_NO_SIGN)) {
        io_set += ImeC::IME_SIGNS_OPT;
    }
}

WStringC InputOptC::alphaSet() const
{
    WStringC set = ImeC::IME_DIGITS;
    set += ImeC::IME_BLANK;
    set += ImeC::IME_LETTERS;
    set += ImeC::IME_SPECIAL;
    appendOptional(set, true);
    return set;
}

WStringC InputOptC::numSet() const
{
    WStringC set = ImeC::IME_DIGITS;
    // Signs go in unconditionally here, so OPT_NO_SIGN has no effect on the numeric set.
    set += ImeC::IME_SIGNS;
    if (allows(OPT_NO_POINT)) {
        set += ImeC::IME_POINT;
    }
    return set;
}

WStringC InputOptC::fixedSet() const
{
    // Signs and point lead the set whatever the options say, so OPT_NO_SIGN
    // only drops the repeated signs at its end.
    WStringC set = ImeC::IME_DIGITS;
    set += ImeC::IME_SIGNS;
    set += ImeC::IME_POINT;
    set += ImeC::IME_BLANK;
    set += ImeC::IME_LETTERS;
    set += ImeC::IME_SPECIAL;
    appendOptional(set, false);
    return set;
}
