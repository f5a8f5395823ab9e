// The reference point of remote height, measured with a distance: 5200
// with the reflector of known height (then the remote point in mode 0),
// 5220 with the reflector height at 0 and the point's coordinates (then
// the base point and the remote point in mode 1). Each hands the reference
// height difference and the point ids to the program when it is left.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "appl/reh/reh_dbas.h"
#include "lib_mmi/keyevt.h"

class KeyEvtC;
class RehApplC;

// What both reference dialogs do, over the base with or without the
// target's coordinates: the measuring keys, the point id field and the
// softkeys (to the other reference dialog, EDM set-up, distance, measure and
// record, record), and the id and height difference of the recorded
// reference.
template <class BaseT>
class RehRefDlgT : public BaseT {
public:
    // The softkeys' ids, in the order above.
    struct SoftkeysS {
        SoftkeysAdgC::SoftkeyIdT m_other;
        SoftkeysAdgC::SoftkeyIdT m_edm;
        SoftkeysAdgC::SoftkeyIdT m_dist;
        SoftkeysAdgC::SoftkeyIdT m_all;
        SoftkeysAdgC::SoftkeyIdT m_rec;
    };

protected:
    using BaseT::BaseT;

    // What the dialog shows afresh after a distance or a record.
    virtual void refreshMeasured() = 0;
    // The dialogs the other-reference softkey and a record lead to.
    virtual DialogAdgC* newOtherDlg() = 0;
    virtual DialogAdgC* newNextDlg() = 0;

    void addSoftkeys(const SoftkeysS& i_softkeys);
    // The measuring keys; false for another key.
    bool handleMeasuringKey(KeyEvtC::CodeT i_code, CommandC*& io_rpCmd);
    // The point id field and the softkeys; other senders are left alone.
    void handleReferenceCmd(const SoftkeysS& i_softkeys, CommandC*& io_rpCmd);

    WStringC m_recPtId;
    // The height difference when the reference was recorded.
    double m_recHeightDiff = HUGE_VAL;

private:
    void measure(CommandC*& io_rpCmd);
};

class RehRefPtDlg1C : public MeasDispatchDlgC<RehRefPtDlg1C, RehRefDlgT<RehDlgC>> {
public:
    static constexpr IdT DIALOG_ID = 5200;
    static constexpr IdT ADG_POINT_ID = 5201;
    static constexpr IdT ADG_REFL_HEIGHT = 5202;
    static constexpr IdT ADG_HORIZ_DIST = 5203;
    static constexpr IdT ADG_SLOPE_DIST = 5204;
    static constexpr IdT ADG_HZ = 5205;
    static constexpr IdT ADG_V = 5206;
    static constexpr IdT ADG_SOFTKEYS = 5210;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NO_REFLECTOR = 5211;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM = 5212;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DIST = 5213;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ALL = 5214;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_REC = 5215;

    explicit RehRefPtDlg1C(RehApplC* i_pAppl);
    ~RehRefPtDlg1C() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "RehRefPtDlg1C"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void refreshMeasured() override;
    DialogAdgC* newOtherDlg() override;
    DialogAdgC* newNextDlg() override;

    double m_reflHeight = HUGE_VAL;
    DistanceAdgC m_reflHeightAdg;

    friend MeasDispatchDlgC<RehRefPtDlg1C, RehRefDlgT<RehDlgC>>;
};

static_assert(fitsDlgPool<RehRefPtDlg1C>());

class RehRefPtDlg2C : public MeasDispatchDlgC<RehRefPtDlg2C, RehRefDlgT<RehAimDlgC>> {
public:
    static constexpr IdT DIALOG_ID = 5220;
    static constexpr IdT ADG_POINT_ID = 5221;
    static constexpr IdT ADG_HORIZ_DIST = 5222;
    static constexpr IdT ADG_SLOPE_DIST = 5223;
    static constexpr IdT ADG_HZ = 5224;
    static constexpr IdT ADG_V = 5225;
    static constexpr IdT ADG_HEIGHT = 5226;
    static constexpr IdT ADG_EAST = 5227;
    static constexpr IdT ADG_NORTH = 5228;
    static constexpr IdT ADG_SOFTKEYS = 5230;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_REFLECTOR = 5231;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM = 5232;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DIST = 5233;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ALL = 5234;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_REC = 5235;

    explicit RehRefPtDlg2C(RehApplC* i_pAppl);
    ~RehRefPtDlg2C() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "RehRefPtDlg2C"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void readAnglesAndCoords();
    void refreshMeasured() override;
    DialogAdgC* newOtherDlg() override;
    DialogAdgC* newNextDlg() override;

    friend MeasDispatchDlgC<RehRefPtDlg2C, RehRefDlgT<RehAimDlgC>>;
};

static_assert(fitsDlgPool<RehRefPtDlg2C>());
