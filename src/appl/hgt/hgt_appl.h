// Height transfer: the station height from up to five targets of known
// height. The program takes the station the instrument knows, shows its
// target dialog, evaluates the point searches the dialog starts, and keeps
// whatever dialog was active when it was covered. Temporary item 1010 is
// 0.0 while no new station height has been stored (1.0 once one has).
#pragma once

#include <cstdint>

#include "appl/com/com_msg.h"
#include "appl/hgt/hgt_data.h"
#include "mmii/userappl.h"

class HgtApplC : public UserApplicationC {
public:
    // Temporary item: 1.0 once a result dialog has stored a station height.
    static constexpr std::uint16_t TMP_HEIGHT_STORED = 1010;
    // Start kinds: 1 from the FNC menu, measure and record or a USER key,
    // 2 from set station.
    static constexpr int START_FROM_FUNCTION = 1;
    static constexpr int START_FROM_SET_STATION = 2;
    // Mode 1: started for remote height.
    static constexpr int MODE_REMOTE_HEIGHT = 1;

    // i_pStationSetup: the station set station is setting up (null: the
    // station in force).
    HgtApplC(int i_mode, int i_startKind, HgtStationSetupS* i_pStationSetup = nullptr);
    ~HgtApplC() override;

    bool activate() override;
    bool deactivate() override;
    bool hasActiveDlg() const;

    int getMode() const { return m_mode; }
    int getStartKind() const { return m_hgtData.m_startKind; }
    HgtDataC* getHgtData() { return &m_hgtData; }
    // The data of the top application, which the dialogs made after the
    // target dialog find there; none when another program is on top.
    static HgtDataC* findHgtData();

    static const char* getClassName() { return "HgtApplC"; }

private:
    void readStation();
    void takeSearchResult();

    UserDialogAdgC* m_pDlg = nullptr;
    HgtDataC m_hgtData;
    int m_mode;
};

static_assert(fitsApplPool<HgtApplC>());
