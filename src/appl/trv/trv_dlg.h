// What every traverse dialog of a state does alike: it reaches the
// application and its working state, sends its keys to its own key handling
// after the fields, takes the command of its own type, and refreshes its
// fields each time it becomes active. Activating the base may deactivate and
// activate the dialog again from inside; the guard keeps that from refreshing
// twice or dropping the view halfway.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgact.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"
#include "mmii/usercmd.h"

class FSTrvStationInfoC;
class KeyEvtC;
class TraverseApplC;
class TrvGlobalC;

// A field's text as a record takes it: at most a record text's length,
// empty where the field's text does not convert.
struct TrvTextS {
    explicit TrvTextS(const WStringC& i_str)
    {
        if (!i_str.getString(m_acText, sizeof m_acText)) {
            m_acText[0] = '\0';
        }
    }
    char m_acText[FSItemC::TEXT_SIZE] = {};
};

// The station's number, ids and text as its dialog's fields hold them, with
// the traverse number and instrument height of the working state, into the
// station record.
void trvFillStation(FSTrvStationInfoC& io_stn, const TrvGlobalC& i_glob, std::int16_t i_sStnNo,
                    const WStringC& i_stnId, const WStringC& i_stnText, const WStringC& i_foreSgtId,
                    const WStringC& i_bkSgtId);

// The values of the current measurement as the measuring dialogs (station
// and side shots) show them from the working state: Hz, V, slope and
// horizontal distance, east, north and height, on seven consecutive field
// ids in that order from i_firstId.
struct TrvMeasFieldsS {
    TrvMeasFieldsS(AdgetC::IdT i_firstId, TrvGlobalC* i_pGlob);
    bool isValid() const;

    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    DistanceAdgC m_slopeAdg;
    DistanceAdgC m_horizAdg;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_eastAdg;
    DistanceAdgC m_heightAdg;
};

class TrvDialogC : public GuardedActivationDlgC<UserDialogAdgC> {
public:
    // The names go into the dispatch trace: the dialog's class, its command
    // kind and the handler of that kind.
    struct TraceNamesS {
        const char* m_pcClassName;
        const char* m_pcCmdKind;
        const char* m_pcCmdHandler;
    };

    TrvDialogC(IdT i_dialogId, TraverseApplC* i_pTrvAppl, CommandC::TypeT i_cmdType,
               const TraceNamesS& i_names);
    ~TrvDialogC() override = default;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

protected:
    virtual void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) = 0;
    // A command of the dialog's own type.
    virtual void handleDlgCmd(CommandC*& io_rpCmd) = 0;
    // The fields from the working state, before the view is shown.
    virtual void refresh() = 0;
    void beforeActivation() override { refresh(); }

    const char* className() const { return m_names.m_pcClassName; }
    // The command, a TrvCmdC of the dialog, leaves with the sub-code and the
    // dialog as its sender; the sub-code is kept as the one last given.
    void setSubCode(CommandC* io_pCmd, std::int32_t i_nSubCode);
    // Steps the shown target of the station back or on, one of its
    // i_nTargets, and makes it the working state's current target; at
    // either end the alarm beep, and the target stays.
    void stepShownTarget(bool i_bBack, int i_nTargets, std::int16_t& io_sShownTgNo);

    std::int32_t m_nSubCode = 0;

    TraverseApplC* m_pTrvAppl;
    TrvGlobalC* m_pTrvGlob;

private:
    CommandC::TypeT m_cmdType;
    TraceNamesS m_names;
};
