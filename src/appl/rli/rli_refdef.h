// The line definition: the two base points and their distance, the
// rotation, shifts and height offset of the line, and which heights of the
// base points the line's heights refer to. The application takes the values
// over when it leaves the dialog towards measuring or staking out.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class RLiDataC;

class RLiRefDefDlgC : public KeyCmdDispatchC<RLiRefDefDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 5600;
    static constexpr IdT ADG_BASE_PT1 = 5601;
    static constexpr IdT ADG_BASE_PT2 = 5602;
    static constexpr IdT ADG_SHIFT_ACROSS = 5603;
    static constexpr IdT ADG_SHIFT_ALONG = 5604;
    static constexpr IdT ADG_HEIGHT_OFFSET = 5605;
    static constexpr IdT ADG_ROTATION = 5606;
    static constexpr IdT ADG_BASE_DISTANCE = 5607;
    static constexpr IdT ADG_HEIGHT_REFERENCE = 5608;
    static constexpr IdT ADG_SOFTKEYS = 5620;
    // A new line, measure against it, stake out from it, all values 0.
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW_LINE = 5621;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 5622;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_OUT = 5623;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ZERO = 5624;
    // The height references, in the order of the height modes.
    static constexpr SelectionListAdgC::TxtIdT TXT_HEIGHT_P1 = 108;
    static constexpr SelectionListAdgC::TxtIdT TXT_HEIGHT_NONE = 111;

    explicit RLiRefDefDlgC(RLiDataC* i_pData);
    ~RLiRefDefDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override {}

    static const char* getClassName() { return "RLiRefDefDlgC"; }

    WStringC m_sBasePt1Id;
    WStringC m_sBasePt2Id;
    double m_dShiftAcross = 0.0;
    double m_dShiftAlong = 0.0;
    // Unset while the line has no height reference.
    double m_dHeightOffset = 0.0;
    // What the lack of a height reference hid.
    double m_dSavedHeightOffset = 0.0;
    double m_dRotation = 0.0;
    double m_dBaseDistance = HUGE_VAL;

protected:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    // The height mode the base points allow, the list on it and the height
    // offset shown or hidden; i_bChosen: the user chose the list's entry.
    void checkHeightReference(bool i_bChosen);

    PointNoAdgC m_basePt1Adg;
    PointNoAdgC m_basePt2Adg;
    DistanceAdgC m_shiftAcrossAdg;
    DistanceAdgC m_shiftAlongAdg;
    DistanceAdgC m_heightOffsetAdg;
    AngleAdgC m_rotationAdg;
    DistanceAdgC m_baseDistanceAdg;
    SelectionListAdgC m_heightReferenceAdg;
    SoftkeysAdgC m_softkeys;
    RLiDataC* m_pData;

    friend KeyCmdDispatchC<RLiRefDefDlgC, UserDialogAdgC>;
};

static_assert(fitsDlgPool<RLiRefDefDlgC>());
