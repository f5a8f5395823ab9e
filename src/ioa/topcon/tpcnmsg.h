// The box shown when the instrument does not take the units of the Topcon
// records: one softkey, no answer to read.
#pragma once

#include "mmii/usermsg.h"

class TpcnMsg8540C : public UserMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 8540;
    static constexpr IdT SOFTKEYS_ID = 8541;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_OK = 8542;

    TpcnMsg8540C();
    ~TpcnMsg8540C() override = default;

    static const char* getClassName() { return "TpcnMsg8540C"; }
};

