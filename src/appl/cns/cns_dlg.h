// The construction program's dialogs. They share one form: a softkey bar,
// fields bound to the engine, a user command that every softkey and every
// editable field sends, and one command handler that acts by the softkey
// or the field that sent it. A dialog changes the program's state by
// setting it in the engine and answering a dialog command, and asks for a
// sub-program (job selection, EDM set-up) by naming it in the engine and
// answering an application command; the application does the rest.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "appl/com/com_ptidhold.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/reposadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/soposadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class CnsGlobalC;
class ConstructionApplC;
class KeyEvtC;
class MeasurementEvtC;

class CnsDialogC : public UserDialogAdgC {
public:
    // Sub-programs a dialog may ask for.
    static constexpr int NEXT_JOB_SELECTION = 1;
    static constexpr int NEXT_EDM_SETUP = 2;

    ~CnsDialogC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

protected:
    // i_pcClassName and i_pcHandlerName name the dialog in the traces;
    // with i_bMeasurements the dialog follows measurement events.
    CnsDialogC(IdT i_dialogId, IdT i_softkeysId, ConstructionApplC* i_pAppl, const char* i_pcClassName,
               const char* i_pcHandlerName, bool i_bMeasurements,
               std::initializer_list<SoftkeysAdgC::SoftkeyIdT> i_softkeys);

    // Keys are left to the fields, the softkey bar and the application.
    virtual void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    virtual void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    virtual void handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd) = 0;
    // A field's command: the reflector height field's writes the height to
    // the instrument and goes on in reflectorHeightWritten; the others do
    // nothing.
    void handleField(const EventHandlerC* i_pField, CommandC*& io_rpCmd);
    // After the reflector height was written: the values shown afresh.
    virtual void reflectorHeightWritten() { refresh(); }
    // The values shown afresh from the engine; by default nothing.
    virtual void refresh() {}
    // A measurement event no level answered: the values shown afresh, and
    // the event consumed.
    void refreshOnMeasurement(CommandC*& io_rpCmd);
    virtual bool fieldsValid() const = 0;

    void changeState(int i_state, CommandC*& io_rpCmd);
    void startSubProgram(int i_next, CommandC*& io_rpCmd);
    // The EDM set-up started straight away.
    void startEdmSetup(CommandC*& io_rpCmd);
    // False, after the alarm and box 9740, for an id that cannot be used.
    static bool checkId(bool i_bUsable);
    // The reflector height typed into its field goes to the instrument; a
    // value the instrument refuses is unset.
    void writeReflectorHeight();
    // One distance measurement; the flag tells whether one was measured.
    bool measure();
    // The measurement recorded under io_id. The id then goes on to the
    // next one, as the record layer advances it, unless i_bKeepId (the
    // point keeps its id).
    void recordUnder(WStringC& io_id, bool i_bKeepId);
    bool isAField(const EventHandlerC* i_pSender, std::initializer_list<const AdgetC*> i_fields) const;

    // A point of the job as a line point takes it.
    struct FoundPointS {
        WStringC m_id;
        double m_east = HUGE_VAL;
        double m_north = HUGE_VAL;
        double m_height = HUGE_VAL;
    };
    // The point search over the job for a line point; the dialog takes the
    // result when it is active again (m_bSearchPending).
    void startPointSearch(const WStringC& i_pattern, CommandC*& io_rpCmd);
    // The point the search found: false, with nothing read, when its record
    // is none a line point comes from.
    bool readFoundPoint(FoundPointS& o_point) const;

    CnsGlobalC* m_pCnsGlob;
    UserCmdC m_userCmd;
    SoftkeysAdgC m_softkeys;
    // The dialog's reflector height field, if it has one.
    const AdgetC* m_pReflHeightAdg = nullptr;
    bool m_bSearchPending = false;

private:
    void dispatchKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void dispatchMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);

    const char* m_pcClassName;
    const char* m_pcHandlerName;
    bool m_bMeasurements;
};

// The start: job selection, EDM set-up, a new line or the last one.
class CnsStartDlgC : public CnsDialogC {
public:
    static constexpr IdT DIALOG_ID = 9500;
    static constexpr IdT ADG_SOFTKEYS = 9501;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_JOB = 9502;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM = 9503;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW_LINE = 9504;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CONTINUE = 9505;

    explicit CnsStartDlgC(ConstructionApplC* i_pAppl);
    ~CnsStartDlgC() override;
    static const char* getClassName() { return "CnsStartDlgC"; }

protected:
    void handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd) override;
    bool fieldsValid() const override { return true; }
};

// The measuring of a line point: the start point or the end point.
class CnsMeasPntDlgC : public CnsDialogC {
public:
    // The start point's softkeys; the end point's are each 20 higher.
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM = 9526;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ALL = 9527;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DIST = 9528;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_REC = 9529;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_COORD = 9530;

    ~CnsMeasPntDlgC() override;
    void onActivate() override;
    void onDeactivate() override;
    bool isMeasured() const { return m_bMeasured; }

protected:
    CnsMeasPntDlgC(ConstructionApplC* i_pAppl, bool i_bStart);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd) override;
    // The new height goes into the point's measurement.
    void reflectorHeightWritten() override;
    bool fieldsValid() const override;

private:
    void refresh() override;
    bool isIdUsable() const;
    WStringC& pointId();
    // The line point recorded under its id, which it keeps. It was sighted
    // from the station zeroed for the line, which is no place of the job:
    // the record keeps the sight and gives no point, in the job and on the
    // interface line alike.
    // False, with nothing recorded, when the job cannot take the recording.
    bool recordLinePoint();
    // False, after box 9745, when the end point's target is the start
    // point's: checked before anything of the point is recorded.
    bool checkApart();
    // The next step of the line after the point was recorded.
    void lineStep(CommandC*& io_rpCmd);
    void finishLine(CommandC*& io_rpCmd);

    bool m_bStart;
    bool m_bMeasured = false;
    // Text 11 as the dialog was left.
    PointIdHoldC m_idHold;
    PointNoAdgC m_idAdg;
    DistanceAdgC m_reflHeightAdg;
    DistanceAdgC m_hdAdg;
    DistanceAdgC m_dhAdg;
};

class CnsMeasStartPntDlgC : public CnsMeasPntDlgC {
public:
    static constexpr IdT DIALOG_ID = 9520;
    explicit CnsMeasStartPntDlgC(ConstructionApplC* i_pAppl) : CnsMeasPntDlgC(i_pAppl, true) {}
    static const char* getClassName() { return "CnsMeasStartPntDlgC"; }
};

class CnsMeasEndPntDlgC : public CnsMeasPntDlgC {
public:
    static constexpr IdT DIALOG_ID = 9540;
    explicit CnsMeasEndPntDlgC(ConstructionApplC* i_pAppl) : CnsMeasPntDlgC(i_pAppl, false) {}
    static const char* getClassName() { return "CnsMeasEndPntDlgC"; }
};

// Known coordinates of a line point, typed or taken from the job.
class CnsEnterPntEnhC : public CnsDialogC {
public:
    // The start point's softkeys; the end point's are each 20 higher.
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH_ID = 9566;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH_ALL = 9567;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ACCEPT = 9568;

    ~CnsEnterPntEnhC() override;
    void onActivate() override;

protected:
    CnsEnterPntEnhC(ConstructionApplC* i_pAppl, bool i_bStart);
    void handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd) override;
    bool fieldsValid() const override;

private:
    void takeFoundPoint();

    bool m_bStart;
    PointNoAdgC m_idAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
};

class CnsEnterStartPntEnhC : public CnsEnterPntEnhC {
public:
    static constexpr IdT DIALOG_ID = 9560;
    explicit CnsEnterStartPntEnhC(ConstructionApplC* i_pAppl) : CnsEnterPntEnhC(i_pAppl, true) {}
    static const char* getClassName() { return "CnsEnterStartPntEnhC"; }
};

class CnsEnterEndPntEnhC : public CnsEnterPntEnhC {
public:
    static constexpr IdT DIALOG_ID = 9580;
    explicit CnsEnterEndPntEnhC(ConstructionApplC* i_pAppl) : CnsEnterPntEnhC(i_pAppl, false) {}
    static const char* getClassName() { return "CnsEnterEndPntEnhC"; }
};

// The line length from the coordinates against the measured one.
class CnsPlausibilityCheckDlgC : public CnsDialogC {
public:
    static constexpr IdT DIALOG_ID = 9600;
    explicit CnsPlausibilityCheckDlgC(ConstructionApplC* i_pAppl);
    ~CnsPlausibilityCheckDlgC() override;
    void onActivate() override;
    static const char* getClassName() { return "CnsPlausibilityCheckDlgC"; }

protected:
    void handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd) override;
    bool fieldsValid() const override;

private:
    DistanceAdgC m_coordLengthAdg;
    DistanceAdgC m_measLengthAdg;
    DistanceAdgC m_lengthDiffAdg;
};

// A measured point's place relative to the line.
class CnsAsBuiltCheckDlgC : public CnsDialogC {
public:
    static constexpr IdT DIALOG_ID = 9640;
    explicit CnsAsBuiltCheckDlgC(ConstructionApplC* i_pAppl);
    ~CnsAsBuiltCheckDlgC() override;
    void onActivate() override;
    void onDeactivate() override;
    static const char* getClassName() { return "CnsAsBuiltCheckDlgC"; }

protected:
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd) override;
    bool fieldsValid() const override;

private:
    void refresh() override;
    // The first as-built id: never a line point's.
    void proposeAsBuiltId();

    bool m_bMeasured = false;
    // Text 11 as the dialog was left.
    PointIdHoldC m_idHold;
    PointNoAdgC m_idAdg;
    DistanceAdgC m_reflHeightAdg;
    DistanceAdgC m_alongAdg;
    DistanceAdgC m_offsetAdg;
    DistanceAdgC m_heightDiffAdg;
    ReflectorPosAdgC m_posAdg;
};

// The line moved across, along and in height.
class CnsShiftLineDlgC : public CnsDialogC {
public:
    static constexpr IdT DIALOG_ID = 9660;
    explicit CnsShiftLineDlgC(ConstructionApplC* i_pAppl);
    ~CnsShiftLineDlgC() override;
    static const char* getClassName() { return "CnsShiftLineDlgC"; }

protected:
    void handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd) override;
    bool fieldsValid() const override;

private:
    DistanceAdgC m_offsetAdg;
    DistanceAdgC m_alongAdg;
    DistanceAdgC m_heightAdg;
};

// A point given by along, offset and height relative to the line, set out.
class CnsLayoutDlgC : public CnsDialogC {
public:
    static constexpr IdT DIALOG_ID = 9620;
    static constexpr IdT ADG_POINT_ID = 9621;
    static constexpr IdT ADG_ALONG = 9623;
    explicit CnsLayoutDlgC(ConstructionApplC* i_pAppl);
    ~CnsLayoutDlgC() override;
    void onActivate() override;
    static const char* getClassName() { return "CnsLayoutDlgC"; }

protected:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd) override;
    bool fieldsValid() const override;

private:
    void refresh() override;
    void startSearch(const WStringC& i_pattern, CommandC*& io_rpCmd);
    void takeFoundPoint();
    // The layout point id typed: its values from the job. True when they
    // were taken from a point.
    bool lookUpId(CommandC*& io_rpCmd);

    bool m_bMeasured = false;
    double m_PrevAlong = HUGE_VAL;
    double m_PrevOffset = HUGE_VAL;
    double m_PrevHeight = HUGE_VAL;
    WStringC m_LastLayoutPtId;
    PointNoAdgC m_idAdg;
    DistanceAdgC m_reflHeightAdg;
    DistanceAdgC m_alongAdg;
    DistanceAdgC m_offsetAdg;
    DistanceAdgC m_heightAdg;
    SetOutPosAdgC m_posAdg;
};

static_assert(fitsDlgPool<CnsMeasStartPntDlgC>());
static_assert(fitsDlgPool<CnsEnterStartPntEnhC>());
static_assert(fitsDlgPool<CnsAsBuiltCheckDlgC>());
static_assert(fitsDlgPool<CnsLayoutDlgC>());
