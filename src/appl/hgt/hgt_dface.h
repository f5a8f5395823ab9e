// Waits until the telescope has been turned to the other face; then the
// target dialog shows the same target again for its reading in that face.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "mmii/userappl.h"

class HgtDataC;

class HgtFaceDlgC : public DispatchC<HgtFaceDlgC, UserDialogAdgC, dispatch::MEASUREMENT> {
public:
    static constexpr IdT DIALOG_ID = 5095;

    HgtFaceDlgC();
    ~HgtFaceDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "HgtFaceDlgC"; }

private:
    friend DispatchC<HgtFaceDlgC, UserDialogAdgC, dispatch::MEASUREMENT>;

    void handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd);

    HgtDataC* m_pHgtData;
};

static_assert(fitsDlgPool<HgtFaceDlgC>());
