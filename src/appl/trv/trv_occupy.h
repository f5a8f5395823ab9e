// Occupying the next station of the traverse (dialog 12470): the next
// station proposed from the last one, stepping through the stored stations
// and the station's targets, storing the station (a stored id keeps its
// number) and deleting the last station with the observations after it.
// It edits the current station object of the working state in place.
#pragma once

#include <cstdint>

#include "appl/trv/trv_cmd.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "appl/trv/trv_dlg.h"
#include "mmii/userappl.h"

class KeyEvtC;
class TraverseApplC;
class TrvGlobalC;

class TrvOccupyStnDlgC : public TrvDialogC {
public:
    static constexpr IdT DIALOG_ID = 12470;
    static constexpr IdT ADG_SEL_STN = 12471;
    static constexpr IdT ADG_NEW_STN = 12472;
    static constexpr IdT ADG_STN_TEXT = 12473;
    static constexpr IdT ADG_STN_ID = 12474;
    static constexpr IdT ADG_BKSGT_ID = 12475;
    static constexpr IdT ADG_FORESGT_ID = 12476;
    static constexpr IdT ADG_CURR_TG = 12477;
    static constexpr IdT ADG_SOFTKEYS = 12478;
    static constexpr IdT ADG_INSTR_HEIGHT = 12483;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MENU = 12479;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_TARGETS = 12480;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DEL_LAST = 12481;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 12482;
    // Sub-codes of the dialog's commands.
    static constexpr std::int32_t SUB_NONE = 0;
    static constexpr std::int32_t SUB_MENU = 1;
    static constexpr std::int32_t SUB_STORED = 2;
    static constexpr std::int32_t SUB_TARGETS = 3;
    static constexpr std::int32_t SUB_NEW_STN = 5;
    static constexpr std::int32_t SUB_INSTR_HEIGHT = 6;

    explicit TrvOccupyStnDlgC(TraverseApplC* i_pTrvAppl);
    ~TrvOccupyStnDlgC() override;

    bool isValid() const override;
    // A current job and a defined current traverse.
    virtual bool dataValid() const;

    // Equal as the user sees them: target count and ids, instrument height,
    // station id and text, the sights. Numbers, coordinates and dates are
    // not compared.
    static bool isSameStn(const FSTrvStationInfoC& i_stored, const FSTrvStationInfoC& i_curr);

    static const char* getClassName() { return "TrvOccupyStnDlgC"; }

private:
    void refresh() override;
    void proposeNextStn();
    void showCurrStn();
    bool loadStnAtIterator();
    void fillCurrStn(std::int16_t i_sStnNo);
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleDlgCmd(CommandC*& io_rpCmd) override { handleOccupyStnDlgCmd(io_rpCmd); }
    void handleSelectKey(std::uint32_t i_code, const void* i_pSender);
    void handleOccupyStnDlgCmd(CommandC*& io_rpCmd);
    void handleSoftkey(CommandC*& io_rpCmd);
    // False with nothing stored; m_bNoPlace when no place was found for
    // the station (the dialog stays for another id).
    bool storeStn();
    // Stores the current station object; the storage box on failure.
    bool storeCurrStn();
    void deleteLastStn();
    bool sightsAndStnGiven() const;
    // The station's id equals its back sight's or fore sight's.
    bool sightsItself() const;
    // The alarm and the manual-entry box when the station sights itself.
    bool refuseSightingItself();

    void clearStnFields();
    void clearTgTable();
    void showCurrTgId();

    FSTrvStationInfoC* m_pfsCurrStn;
    bool m_bLoadStn = true;
    bool m_bNoPlace = false;
    WStringC m_strSelStnId;
    WStringC m_strNewStn;
    WStringC m_strStnText;
    WStringC m_strStnId;
    WStringC m_strForeSgtId;
    WStringC m_strBkSgtId;
    WStringC m_strCurrTgId;
    std::int16_t m_sShownTgNo;
    std::int16_t m_sTgNum = 0;
    FSTrvStationInfoIteratorC m_StnInfoIterator;
    TrvCmdC m_cmdOccupy;
    SelectionListAdgC m_selStnAdg;
    StringAdgC m_newStnAdg;
    StringAdgC m_stnTextAdg;
    StringAdgC m_stnIdAdg;
    StringAdgC m_bkSgtIdAdg;
    StringAdgC m_foreSgtIdAdg;
    SelectionListAdgC m_currTgAdg;
    SoftkeysAdgC m_softkeys;
    DistanceAdgC m_instrHeightAdg;
};

static_assert(fitsDlgPool<TrvOccupyStnDlgC>());
