// The station of measure and record: its id, code, instrument height and
// coordinates, entered in dialog 700 and stored as the instrument's station
// values with a station record. COGO opens the same dialog.
#pragma once

#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class ApplicationC;
class KeyEvtC;

class MerStationDataC {
public:
    MerStationDataC();

    void load();
    bool isChanged() const;
    // Writes what changed (or what the job lacks); true when the dialog may
    // close.
    bool store();

    WStringC m_stationId;
    WStringC m_stationCode;
    double m_dInstrumentHeight;
    double m_dEast;
    double m_dNorth;
    double m_dHeight;

private:
    // Into the current job (the default job made when there is none at
    // all), as one recording: the corrections record when the job has none,
    // and with i_bStation the station record of the page's values. False
    // (box 6040, nothing of it in the job) when the job refuses it.
    bool storeRecording(bool i_bStation) const;

    WStringC m_loadedId;
    WStringC m_loadedCode;
    double m_dLoadedHeight;
    double m_dLoadedEast;
    double m_dLoadedNorth;
    double m_dLoadedStationHeight;
};

class MerStationInputDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 700;
    static constexpr IdT ADG_STATION_ID = 701;
    static constexpr IdT ADG_CODE = 702;
    static constexpr IdT ADG_INSTRUMENT_HEIGHT = 703;
    static constexpr IdT ADG_EAST = 704;
    static constexpr IdT ADG_NORTH = 705;
    static constexpr IdT ADG_HEIGHT = 706;
    static constexpr IdT ADG_SOFTKEYS = 707;
    static constexpr IdT SK_LEAVE = 708;
    static constexpr IdT SK_STORE = 709;

    explicit MerStationInputDlgC(ApplicationC* i_pAppl);
    ~MerStationInputDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    MerStationDataC& getData() { return m_data; }

    static const char* getClassName() { return "MerStationInputDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void close(CommandC*& io_rpCmd);

    MerStationDataC m_data;
    UserCmdC m_softkeyCmd;
    PointNoAdgC m_stationIdAdg;
    StringAdgC m_codeAdg;
    DistanceAdgC m_instrumentHeightAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<MerStationInputDlgC>());
