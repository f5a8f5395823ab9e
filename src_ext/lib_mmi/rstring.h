// A string filled from the UI package's text table by text id.
#pragma once

#include "lib_mmi/uidesc.h"
#include "lib_mmi/wstring.h"

class RStringC : public WStringC {
public:
    // An id the text table lacks gives the empty string.
    explicit RStringC(UIDescriptionC::TxtIdT i_id);

    // False, and the string unchanged, for an unknown id or a text longer
    // than MAXLEN characters.
    bool setTxtId(UIDescriptionC::TxtIdT i_id);
};
