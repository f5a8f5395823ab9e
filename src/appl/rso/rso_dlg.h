// The remote stake-out's dialogs: waiting for data (10000), the stake-out
// of a point given by coordinates (10050) and of a point given by direction,
// horizontal distance and height (10100); and the box that reports a
// rejected data line (10150). Every value shown lives in the engine; each
// new target word, reflector height and measurement refreshes it. The two
// stake-out dialogs measure and send the measurement to the remote side.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgact.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"
#include "mmii/usermsg.h"

class KeyEvtC;
class MeasurementEvtC;
class RemoteEvtC;
class RemoteStakeoutApplC;
class StoGlobalC;

// What the three dialogs share: the application and its engine, the
// terminate and user commands, the way out on a softkey and on ESC.
class RsoDialogC : public GuardedActivationDlgC<UserDialogAdgC> {
public:
    ~RsoDialogC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;

protected:
    RsoDialogC(IdT i_dialogId, RemoteStakeoutApplC* i_pAppl, IdT i_userCmdId, IdT i_softkeysId,
               SoftkeysAdgC::SoftkeyIdT i_endSoftkey, const char* i_pcClassName);

    virtual void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) = 0;
    virtual void handleRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd) = 0;
    // Measurement events, for the dialogs that follow them.
    virtual bool followsMeasurements() const { return false; }
    virtual void handleMeasEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    // The activation's own step, before the view is built.
    virtual void activateData() {}
    void beforeActivation() override;
    virtual bool fieldsValid() const = 0;

    void answerUser(CommandC*& io_rpCmd) const;
    void answerTerminate(CommandC*& io_rpCmd) const;

    RemoteStakeoutApplC* m_pRsoAppl;
    StoGlobalC* m_pStoGlob;
    ApplCmdC m_terminateCmd;
    UserCmdC m_userCmd;
    SoftkeysAdgC m_softkeys;

private:
    void dispatchKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void dispatchRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd);
    void dispatchMeasEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);

    const char* m_pcClassName;
};

class RsoReceiveDataDlgC : public RsoDialogC {
public:
    static constexpr IdT DIALOG_ID = 10000;
    explicit RsoReceiveDataDlgC(RemoteStakeoutApplC* i_pAppl);
    ~RsoReceiveDataDlgC() override;
    static const char* getClassName() { return "RsoReceiveDataDlgC"; }

protected:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    bool fieldsValid() const override { return true; }
};

// The ids of the fields both stake-out dialogs show.
struct RsoFieldIdsS {
    AdgetC::IdT m_pointId, m_reflHeight, m_diffHz, m_diffHD, m_diffLong, m_diffTrans, m_measHz, m_measV,
        m_measSD23, m_measSD23Copy, m_measSD, m_measE, m_measN, m_measH, m_stationE, m_stationN, m_stationH,
        m_instHeight, m_ppm, m_prismConst, m_rsoText;
};

// The family of the two stake-out dialogs.
class RsoStakeoutDlgC : public RsoDialogC {
public:
    ~RsoStakeoutDlgC() override;
    void handleCmd(CommandC*& io_rpCmd) override;
    // The words of a remote sub-type into the engine, refreshed; false for
    // a sub-type the dialog does not take.
    bool takeRemoteData(std::uint32_t i_subType);

protected:
    RsoStakeoutDlgC(IdT i_dialogId, RemoteStakeoutApplC* i_pAppl, IdT i_userCmdId, IdT i_softkeysId,
                    SoftkeysAdgC::SoftkeyIdT i_endSoftkey, const char* i_pcClassName, const RsoFieldIdsS& i_ids);

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    bool followsMeasurements() const override { return true; }
    void handleMeasEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void activateData() override;
    bool fieldsValid() const override;

    // The pair of target words; false, and both unset, when one cannot be
    // read.
    virtual bool loadTarget() = 0;
    virtual void loadHeight() = 0;
    virtual void clearHeight() = 0;
    virtual void refresh() = 0;
    // The remote sub-types the dialog takes: target, height, both.
    virtual std::uint32_t targetSubType() const = 0;
    virtual std::uint32_t targetAndHeightSubType() const = 0;
    void handleRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd) override;

    // The fields both stake-out dialogs show.
    PointNoAdgC m_pointIdAdg;
    DistanceAdgC m_reflHeightAdg;
    AngleDifferenceAdgC m_diffHzAdg;
    DistanceAdgC m_diffHDAdg;
    DistanceAdgC m_diffLongAdg;
    DistanceAdgC m_diffTransAdg;
    AngleAdgC m_measHzAdg;
    AngleAdgC m_measVAdg;
    DistanceAdgC m_measSD23Adg;
    DistanceAdgC m_measSD23CopyAdg;
    DistanceAdgC m_measSDAdg;
    CoordinateAdgC m_measEAdg;
    CoordinateAdgC m_measNAdg;
    CoordinateAdgC m_measHAdg;
    CoordinateAdgC m_stationEAdg;
    CoordinateAdgC m_stationNAdg;
    CoordinateAdgC m_stationHAdg;
    DistanceAdgC m_instHeightAdg;
    NumericAdgC m_ppmAdg;
    DistanceAdgC m_prismConstAdg;
    StringAdgC m_rsoTextAdg;

private:
    void record();
    void handleEdCmd(CommandC*& io_rpCmd);
};

class RsoCoordinateStakeoutDlgC : public RsoStakeoutDlgC {
public:
    static constexpr IdT DIALOG_ID = 10050;
    explicit RsoCoordinateStakeoutDlgC(RemoteStakeoutApplC* i_pAppl);
    ~RsoCoordinateStakeoutDlgC() override;
    static const char* getClassName() { return "RsoCoordinateStakeoutDlgC"; }

protected:
    bool loadTarget() override;
    void loadHeight() override;
    void clearHeight() override;
    void refresh() override;
    std::uint32_t targetSubType() const override { return 2; }
    std::uint32_t targetAndHeightSubType() const override { return 5; }
    bool fieldsValid() const override;

private:
    DistanceAdgC m_diffEAdg;
    DistanceAdgC m_diffNAdg;
    DistanceAdgC m_diffHAdg;
    DistanceAdgC m_measDH23Adg;
    AngleAdgC m_targetAzimuthAdg;
    DistanceAdgC m_targetHDAdg;
    CoordinateAdgC m_targetEAdg;
    CoordinateAdgC m_targetNAdg;
    CoordinateAdgC m_targetHAdg;
};

class RsoGeometryStakeoutDlgC : public RsoStakeoutDlgC {
public:
    static constexpr IdT DIALOG_ID = 10100;
    explicit RsoGeometryStakeoutDlgC(RemoteStakeoutApplC* i_pAppl);
    ~RsoGeometryStakeoutDlgC() override;
    static const char* getClassName() { return "RsoGeometryStakeoutDlgC"; }

protected:
    bool loadTarget() override;
    void loadHeight() override;
    void clearHeight() override;
    void refresh() override;
    std::uint32_t targetSubType() const override { return 3; }
    std::uint32_t targetAndHeightSubType() const override { return 6; }
    bool fieldsValid() const override;

private:
    DistanceAdgC m_diffHAdg;
    AngleAdgC m_manualHzAdg;
    DistanceAdgC m_manualHDAdg;
    DistanceAdgC m_measHDAdg;
};

// A data line was rejected. Its answers: 1 its softkey, 0 ESC, 2 a "c"
// line and 3 an "x" line that arrived while it was shown.
class RsoInvDataErrorMsgBoxC : public UserMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 10150;
    static constexpr int RESULT_CLEARED = 2;
    static constexpr int RESULT_ENDED = 3;

    RsoInvDataErrorMsgBoxC();
    ~RsoInvDataErrorMsgBoxC() override;
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;
    static const char* getClassName() { return "RsoInvDataErrorMsgBoxC"; }

private:
    void handleRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd);

    WStringC m_text;
    StringAdgC m_textAdg;
};

static_assert(fitsDlgPool<RsoCoordinateStakeoutDlgC>());
static_assert(fitsDlgPool<RsoGeometryStakeoutDlgC>());
