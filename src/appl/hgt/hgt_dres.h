// The height-transfer result: the computed station height. ENTER stores
// it: the result and residual records, the station height (912, 86) and a
// station record, item 1010 set to 1.0, box 5145 when started from a
// function; then the program ends. ESC ends it without storing.
#pragma once

#include "mmii/userappl.h"

class HgtDataC;
class KeyEvtC;

class HgtResultDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5100;

    explicit HgtResultDlgC(HgtDataC* i_pHgtData);
    ~HgtResultDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;

    // The records, the station height and item 1010; false when a store
    // failed.
    bool storeStationHeight();

    static const char* getClassName() { return "HgtResultDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);

    HgtDataC* m_pHgtData;
};

static_assert(fitsDlgPool<HgtResultDlgC>());
