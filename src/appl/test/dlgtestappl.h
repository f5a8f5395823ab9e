// The dialog test application: shows any dialog of the loaded UI package by
// its id, so that a layout can be looked at on the simulator. The root
// switches to it on the first show-dialog request; later requests replace
// the shown dialog. An id the package lacks shows the waiting screen (200).
//
// Its field adgets carry the ids that the widgets of each type fall back to
// when no program registered an adget for them, so every common field of a
// shown dialog displays one of the sample values below.
#pragma once

#include <cstdint>

#include "lib_mmi/btnadg.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/polyadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class DlgTestApplC : public UserApplicationC {
public:
    // The waiting screen of the default package.
    static constexpr std::int16_t DLG_WAITING = 200;

    explicit DlgTestApplC(std::int16_t i_sDialogId);
    ~DlgTestApplC() override = default;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    // Opens the dialog (or the waiting screen) and links it into the chain.
    bool activate() override;
    // Unlinks, closes and deletes the shown dialog.
    bool deactivate() override;
    bool isValid() const override;

    std::int16_t getDialogId() const { return m_sDialogId; }

    static const char* getClassName() { return "DlgTestApplC"; }

private:
    void handleOlmetEvt(OlmetEvtC* i_pEvt, CommandC*& io_rpCmd);
    // Closes the active dialog and deletes it when it came from the pool.
    void closeAndDeleteActiveDlg();
    // Deletes a dialog that did not make it onto the stack.
    static void discard(DialogAdgC* i_pDlg);

    std::int16_t m_sDialogId;

    // Sample values that the fields of a shown dialog display.
    double m_dAngle = 0.12;
    double m_dDistance = 1212.12;
    double m_dCoordinate = 121212.0;
    double m_dNumber = 123456789.12345679;
    WStringC m_pointId{"POINTNUMBER"};
    WStringC m_string{"X"};
    WStringC m_selection1{"Selection1"};
    WStringC m_selection2{"Selection2"};
    WStringC m_selection3{"Selection3"};
    DateTimeC m_date{1999, 12, 31, 0, 0, 0};
    DateTimeC m_time{2000, 1, 1, 23, 59, 59};
    NopCmdC m_nopCmd{CommandC::ID_UNKNOWN};

    // The field adgets over those values, by the ids of their widget types.
    NotSetAdgC m_notSetAdg;
    AngleAdgC m_angleAdg{4, &m_dAngle, nullptr};
    AngleDifferenceAdgC m_angleDifferenceAdg{5, &m_dAngle, nullptr};
    DistanceAdgC m_distanceAdg{6, &m_dDistance, nullptr};
    PointNoAdgC m_pointNoAdg{7, &m_pointId, nullptr};
    ButtonAdgC m_buttonAdg{8, &m_nopCmd};
    SelectionListAdgC m_selectionListAdg{9};
    StringAdgC m_stringAdg{10, &m_string, nullptr};
    CoordinateAdgC m_coordinateAdg{12, &m_dCoordinate, nullptr};
    NumericAdgC m_numericAdg{13, &m_dNumber, nullptr};
    DateAdgC m_dateAdg{15, &m_date, nullptr};
    TimeAdgC m_timeAdg{16, &m_time, nullptr};
    PolyBoxAdgC m_polyBoxAdg;
};

static_assert(fitsApplPool<DlgTestApplC>());
