// The two dialogs of set station. The point-id dialog turns its softkeys
// into starts of the point search; the instrument-height dialog goes on to
// the confirmation, back to the point, or starts a height transfer. Neither
// writes a system value or a record: the application reads their results
// when it regains control.
#pragma once

#include <cmath>
#include <cstdint>

#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class PtSrchResultC;
struct HgtStationSetupS;

class SstPtIdEntryDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 3000;
    static constexpr IdT ADG_POINT_ID = 3001;
    static constexpr IdT ADG_SOFTKEYS = 3002;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH = 3003;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LIST_ALL = 3004;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ENTER_COORDINATES = 3005;
    // m_result.
    static constexpr int RESULT_NONE = 0;
    static constexpr int RESULT_ENTRY = 1;
    static constexpr int RESULT_SEARCH = 2;
    static constexpr int RESULT_LIST_ALL = 3;
    // Fixed points, measurements and stations.
    static constexpr int SEARCH_KINDS = 1;

    SstPtIdEntryDlgC();
    ~SstPtIdEntryDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "SstPtIdEntryDlgC"; }

    WStringC m_ptId;
    std::uint8_t m_callerApplId = 0;
    PtSrchResultC* m_pPtSrchResult = nullptr;
    int m_result = RESULT_NONE;
    std::uint8_t m_bSearchStarted = 0;

private:
    void handleDlgCmd(CommandC*& io_rpCmd);
    void startSearch(CommandC*& io_rpCmd, bool i_bEntry, bool i_bAll);

    DlgCmdC m_closeCmd;
    PointNoAdgC m_ptIdField;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<SstPtIdEntryDlgC>());

class SstHiEntryDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 3020;
    static constexpr IdT ADG_INSTRUMENT_HEIGHT = 3021;
    static constexpr IdT ADG_SOFTKEYS = 3022;
    // The station whose height is asked for, shown only.
    static constexpr IdT ADG_STATION_ID = 3026;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 3023;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CONTINUE = 3024;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_HEIGHT_TRANSFER = 3025;
    static constexpr int RESULT_NONE = 0;
    static constexpr int RESULT_CONTINUE = 1;
    static constexpr int RESULT_BACK = 2;

    SstHiEntryDlgC();
    ~SstHiEntryDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "SstHiEntryDlgC"; }

    double m_instrHeight = HUGE_VAL;
    WStringC m_stationId;
    int m_result = RESULT_NONE;
    // The station being set, for a height transfer started here; the
    // application's.
    HgtStationSetupS* m_pStationSetup = nullptr;

private:
    void handleDlgCmd(CommandC*& io_rpCmd);

    DlgCmdC m_closeCmd;
    DistanceAdgC m_hiField;
    PointNoAdgC m_stationField;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<SstHiEntryDlgC>());
