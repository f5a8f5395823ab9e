// Remote stake-out: a computer on the serial line sends the point to set
// out as data lines, the instrument shows the differences to it, and the
// operator measures and sends the measurement back. The root starts the
// program for a remote event while remote mode (status 250) is 1; the
// program holds remote mode from its construction to its destruction. Its
// state picks one of three dialogs: waiting for data, a point given by
// coordinates, a point given by direction and distance. A dialog lives
// exactly as long as its state, also across a program started on top: the
// new dialog reads the received words again.
#pragma once

#include <cstdint>

#include "appl/com/com_cmdtab.h"
#include "appl/sto/sto_glob.h"
#include "lib_mmi/applcmd.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class FncDlgC;
class KeyEvtC;
class RemoteEvtC;
class RsoCoordinateStakeoutDlgC;
class RsoGeometryStakeoutDlgC;
class RsoReceiveDataDlgC;

class RemoteStakeoutApplC : public CmdTableC<RemoteStakeoutApplC, UserApplicationC> {
public:
    static constexpr char APPL_ID = ApplIdRemoteStakeout;

    static constexpr std::int32_t STATE_NONE = 0;
    static constexpr std::int32_t STATE_INIT = 1;
    static constexpr std::int32_t STATE_RECEIVE_DATA = 3;
    static constexpr std::int32_t STATE_COORDINATE_STAKEOUT = 4;
    static constexpr std::int32_t STATE_GEOMETRY_STAKEOUT = 5;
    static constexpr std::int32_t STATE_NO_DIALOG = 6;

    // The event's sub-type tells what the remote side sent; without one the
    // program waits for data.
    explicit RemoteStakeoutApplC(const RemoteEvtC* i_pRemEvt);
    ~RemoteStakeoutApplC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    bool setApplState(std::int32_t i_newApplState);
    std::int32_t getApplState() const { return m_nState; }
    std::int32_t getNextState() const { return m_nNextState; }

    StoGlobalC* getStoGlob() { return &m_stoGlobal; }
    // System text 11 becomes the target point id; empty, and false, when it
    // cannot be read.
    bool updatePointId();

    static const char* getClassName() { return "RemoteStakeoutApplC"; }

private:
    friend class CmdTableC<RemoteStakeoutApplC, UserApplicationC>;
    static std::span<const CmdRouteS<RemoteStakeoutApplC>> cmdRoutes();

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleApplCmd(CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void runUserKeyFunction(CommandC*& io_rpCmd);
    void answerUserCmd(CommandC*& io_rpCmd);
    void answerTerminate(CommandC*& io_rpCmd);
    void enterWithData(std::int32_t i_state, std::uint32_t i_subType);
    bool closeStateDialog();
    bool openStateDialog(std::int32_t i_state);

    ApplCmdC m_terminateCmd;
    UserCmdC m_userCmd;
    bool m_bApplIsRunning = false;
    std::int32_t m_nState = STATE_NONE;
    std::int32_t m_nNextState;
    DialogAdgC* m_pCurrentDlg = nullptr;
    RsoReceiveDataDlgC* m_pReceiveDataDlg = nullptr;
    RsoCoordinateStakeoutDlgC* m_pCoordinateStakeoutDlg = nullptr;
    RsoGeometryStakeoutDlgC* m_pGeometryStakeoutDlg = nullptr;
    FncDlgC* m_pFncDlg = nullptr;
    StoGlobalC m_stoGlobal;
};

static_assert(fitsApplPool<RemoteStakeoutApplC>());
