// Base of the two road dialogs that measure to a prism: the centre-line and
// side stake-out and the cross-section survey. It keeps what they share:
// the code-entry fields, the chainage, the reflector height and the signed
// interval kept in the road data object, the measured prism and where it
// lies on the alignment, the measurement and its flags, the angle still to
// turn, the softkeys that measure and start the EDM set-up on top of the
// road program, and the duplicate searches before a record is replaced.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

#include "appl/com/cse_lcdlg.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userdcmd.h"

class KeyEvtC;
class RodApplC;
class RoadDataC;

class RodMeasDlgC : public LiteCodingDlgC {
public:
    // The layout base of the code-entry fields.
    static constexpr IdT CODE_FIELD_BASE = 40;
    // The way back to the layout menu.
    static constexpr std::int32_t RES_BACK = 2;
    // A point id holds the chainage in whole millimetres below 2^32 and
    // the offset's millimetres in four base-62 digits, each rounded to the
    // nearest: from 14776.3355 m an offset rounds to 62^4 mm.
    static constexpr double ID_CHAINAGE_LIMIT = 4294967.295;
    static constexpr double ID_OFFSET_LIMIT = 14776.3355;

    // The ids of the fields and softkeys that both dialogs have.
    struct IdsS {
        IdT m_dialog;
        IdT m_chainage;
        IdT m_reflHeight;
        IdT m_measOffset;
        IdT m_deltaChainage;
        IdT m_deltaHz;
        IdT m_sign;
        IdT m_interval;
        IdT m_keyPoint;
        IdT m_softkeys;
        SoftkeysAdgC::SoftkeyIdT m_measure;
        SoftkeysAdgC::SoftkeyIdT m_edm;
    };
    // The ids of a dialog that names its fields and softkeys as both do.
    template <class DlgT>
    static constexpr IdsS idsOf()
    {
        return {DlgT::DIALOG_ID, DlgT::ADG_CHAINAGE, DlgT::ADG_REFL_HEIGHT, DlgT::ADG_MEAS_OFFSET,
                DlgT::ADG_DELTA_CHAINAGE, DlgT::ADG_DELTA_HZ, DlgT::ADG_SIGN, DlgT::ADG_INTERVAL,
                DlgT::ADG_KEY_POINT, DlgT::ADG_SOFTKEYS, DlgT::SK_MEASURE, DlgT::SK_EDM};
    }

    ~RodMeasDlgC() override;

    bool isValid() const override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    // Plain dialog activation: the quick code is never made here.
    void onActivate() override;
    void onDeactivate() override;

    bool isMeasured() const { return m_bMeasured; }
    bool isReflHeightChanged() const { return m_bReflHeightChanged; }
    const WStringC& getSignText() const { return m_signText; }
    double getChainage() const { return m_dChainage; }
    double getMeasOffset() const { return m_dMeasOffset; }
    double getDeltaChainage() const { return m_dDeltaChainage; }
    double getDeltaHz() const { return m_dDeltaHz; }
    const WStringC& getKeyPointText() const { return m_keyPointText; }

    // The horizontal angle to turn from the instrument's Hz to bearing
    // i_bearing, seen in the face that V and the Hz direction (short 121)
    // tell, in [-pi, pi]; unset when any input is.
    static double angleToTurn(double i_bearing, double i_hz, double i_v, std::int16_t i_hzDirection);
    // Whether a chainage and an offset can be written as a point id.
    static bool isIdWritable(double i_chainage, double i_offset);

protected:
    // Starts the interval field and reads the road, the station and the
    // target; the dialog adds its softkeys and computes. Entered from the
    // menu the chainage's name starts empty; rebuilt for a program that
    // gets the screen back (isResumed) it is the one left.
    RodMeasDlgC(const IdsS& i_ids, RodApplC* i_pAppl);

    virtual const char* className() const = 0;
    // The dialog's own fields: true when i_pSender is one of them and the
    // command is answered with a no-operation.
    virtual bool handleFieldCmd(const EventHandlerC* i_pSender) = 0;
    // The dialog's own softkeys (neither measure nor EDM): true when
    // i_softkey is one of them and has run; the command is then answered
    // with a no-operation.
    virtual bool runSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey) = 0;
    // The dialog's full computation, run after every change.
    virtual void compute() = 0;
    // Only the angle to turn, after a measurement event.
    virtual void computeAngleToTurn() = 0;

    RoadDataC& roadData() const { return *m_pRoadData; }
    // The dialog was rebuilt for the road program getting the screen back,
    // not entered from the layout menu.
    bool isResumed() const { return m_bResumed; }
    // With nothing measured, or the values that the record needs unset
    // (i_bComplete false), or the reflector height changed since the
    // measurement, the box that says so; true when the record may go on.
    bool mayRecord(bool i_bComplete);
    // With nothing measured, or the point's values unset, the box that says
    // so; true when the point may be stored.
    bool mayStorePoint(bool i_bComplete);

    // Measures a distance; a success counts as the measurement and takes
    // the target values. The command becomes a NopCmdC.
    void measure(CommandC*& io_rpCmd);
    // The sign and magnitude of the road data object's interval.
    void showInterval();
    // Replaces the command by one that starts the EDM set-up on top.
    void startEdmSetup(CommandC*& io_rpCmd);
    // With the job as record destination, asks whether the record of type
    // i_type (fixed point, stake-out or cross-section result) with exactly
    // id i_id may be replaced and gives its address (none when there is
    // none). False: keep it and store nothing.
    bool mayReplace(std::uint8_t i_type, const WStringC& i_id, FSAddressC& o_replaced);
    // Deletes the replaced record once its successor is stored, so that a
    // full job keeps it.
    static void dropReplaced(std::uint8_t i_type, const FSAddressC& i_replaced);
    // Stores the prism as fixed point "%.3lf" of i_chainage.
    void storePoint(double i_chainage, double i_north, double i_east, double i_height, const WStringC& i_code);
    // Records the result of type i_type (stake-out or cross-section) under
    // the point id of i_chainage and i_offset, asking mayRecord first (with
    // i_bComplete and whether the two make an id); true when it is stored.
    bool recordResult(std::uint8_t i_type, double i_chainage, double i_offset, bool i_bComplete,
                      const std::function<FSAddressC(const WStringC&)>& i_store);
    // Replaces any command by the way back.
    void answerBack(CommandC*& io_rpCmd);

    RodApplC* m_pAppl;
    RoadDataC* m_pRoadData;
    WStringC m_jobName;
    WStringC m_signText;
    UserDlgCmdC m_cmd;
    bool m_bReflHeightChanged = false;
    bool m_bMeasured = false;
    // The last distance measured in this dialog succeeded: the target
    // values are a prism. Recording and stepping on keep it, a new dialog
    // and a failed distance do not.
    bool m_bPrism = false;
    double m_dChainage = HUGE_VAL;
    double m_dReflHeight = 1.5;
    double m_dMeasOffset = HUGE_VAL;
    double m_dDeltaChainage = HUGE_VAL;
    double m_dDeltaHz = HUGE_VAL;
    double m_dMeasN = HUGE_VAL;
    double m_dMeasE = HUGE_VAL;
    double m_dMeasH = HUGE_VAL;
    double m_dInterval = 20.0;
    // The road data object's name of its chainage, so that it outlives the
    // dialog as the chainage does.
    WStringC& m_keyPointText;
    SoftkeysAdgC m_softkeys;
    CoordinateAdgC m_chainageAdg;
    DistanceAdgC m_reflHeightAdg;
    DistanceAdgC m_measOffsetAdg;
    DistanceAdgC m_deltaChainageAdg;
    AngleDifferenceAdgC m_deltaHzAdg;
    StringAdgC m_signAdg;
    NumericAdgC m_intervalAdg;
    StringAdgC m_keyPointAdg;

private:
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    void handleSoftkey(CommandC*& io_rpCmd);
    // An accepted reflector height.
    void acceptReflHeight();
    // An accepted interval magnitude, signed by the sign text.
    void acceptInterval();

    SoftkeysAdgC::SoftkeyIdT m_measureSoftkey;
    SoftkeysAdgC::SoftkeyIdT m_edmSoftkey;
    bool m_bResumed;
    // Stores a record of type i_type with id i_id through i_store once
    // mayReplace lets it replace the one of the same id, which then goes,
    // and says so with a box; true when it is stored.
    bool storeReplacing(std::uint8_t i_type, const WStringC& i_id,
                        const std::function<FSAddressC(const WStringC&)>& i_store);
    // A stake-out or cross-section result through i_store and the road's
    // pending code right after it, as one recording: refused (box 6040),
    // neither is in the job and the code stays pending.
    bool storeResultWithCode(std::uint8_t i_type, const WStringC& i_id,
                             const std::function<FSAddressC(const WStringC&)>& i_store);
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasEvt(EventC* i_pEvt, CommandC*& io_rpCmd);
    // The field has the focus on the page on the display.
    bool hasFocusOnShownPage(const AdgetC& i_adg) const;
};
