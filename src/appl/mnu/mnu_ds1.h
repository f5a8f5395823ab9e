// The settings page: selection lists for the contrast, the vertical-angle
// mode, the compensator, the beeps, the Hz direction, the illumination,
// the record destination, the units of angle and pressure, the angle
// display resolution and a few switches, on several pages. It edits the
// working copy of the settings record; only the contrast reaches the
// instrument at once, the rest when the user accepts.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class MnuSettingsC;

class MnuS1DlgC : public KeyCmdDispatchC<MnuS1DlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 1200;
    // Adget ids relative to the layout id.
    static constexpr IdT OFS_CONTRAST = 1;
    static constexpr IdT OFS_V_MODE = 4;
    static constexpr IdT OFS_COMPENSATOR = 5;
    static constexpr IdT OFS_SECTOR_BEEP = 6;
    static constexpr IdT OFS_BEEP = 7;
    static constexpr IdT OFS_HZ_DIR = 8;
    static constexpr IdT OFS_ILLUMINATION = 9;
    static constexpr IdT OFS_RECORD_DEST = 11;
    static constexpr IdT OFS_VALUE_137 = 12;
    static constexpr IdT OFS_VALUE_135 = 13;
    static constexpr IdT OFS_VALUE_179 = 14;
    static constexpr IdT OFS_VALUE_95 = 15;
    static constexpr IdT OFS_RESOLUTION = 17;
    static constexpr IdT OFS_ANGLE_UNIT = 18;
    static constexpr IdT OFS_PRESSURE_UNIT = 21;
    static constexpr IdT OFS_VALUE_138 = 23;
    static constexpr IdT OFS_SOFTKEYS = 24;
    static constexpr IdT OFS_SK_PREVIOUS = 25;
    static constexpr IdT OFS_SK_NEXT = 26;
    static constexpr IdT OFS_SK_ACCEPT = 27;
    static constexpr IdT OFS_SK_QUIT = 28;
    // The lists that show a value of the record by a table.
    static constexpr int NOF_VALUE_LISTS = 13;

    // Without a record it works on the global one, snapshot first.
    MnuS1DlgC(IdT i_layoutId, MnuSettingsC* i_pData);
    ~MnuS1DlgC() override;

    void onActivate() override;
    bool isValid() const override;

    // Shows the record again, normalising what no entry stands for.
    void refresh();

    // The display-resolution strings, in decimal degrees and sexagesimal.
    static const WStringC& resolution0005();
    static const WStringC& resolution001();
    static const WStringC& resolution005();
    static const WStringC& resolution1s();
    static const WStringC& resolution5s();
    static const WStringC& resolution10s();

    static const char* getClassName() { return "MnuS1DlgC"; }

private:
    friend KeyCmdDispatchC<MnuS1DlgC, UserDialogAdgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void onValueList(int i_list);
    void onResolution();
    void onAngleUnit();
    void onContrastKey(bool i_bRaise);
    void onSoftkey(CommandC*& io_rpCmd);
    // Leaves by the accept steps: write back what changed, then end the
    // settings (FNC) or return to the system settings dialog.
    void accept(CommandC*& io_rpCmd);
    // ESC or quit with changes: true when the user wants to stay.
    bool staysAfterQuestion(CommandC*& io_rpCmd);
    void fillResolutions();
    void showLocked();
    SelectionListAdgC& list(IdT i_offset);

    MnuSettingsC* m_data;
    IdT m_layoutId;
    WStringC m_contrastText;
    SelectionListAdgC m_adgLstContrast;
    SelectionListAdgC m_adgLstValues[NOF_VALUE_LISTS];
    SelectionListAdgC m_adgLstResolution;
    SelectionListAdgC m_adgLstAngleUnit;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<MnuS1DlgC>());
