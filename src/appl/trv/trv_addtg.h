// The targets of the station being occupied (dialog 12500): the back sight
// at 0 and the fore sight at 1 when the table is empty, one extra target
// where the rules allow it, stepping through the targets, browsing the
// stored stations of the current traverse and taking one over, and the
// instrument height. It edits the current station object of the working
// state in place; the occupy dialog stores it.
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

class TrvAddTgDlgC : public TrvDialogC {
public:
    static constexpr IdT DIALOG_ID = 12500;
    static constexpr IdT ADG_SEL_STN = 12501;
    static constexpr IdT ADG_BLANK = 12502;
    static constexpr IdT ADG_STN_TEXT = 12503;
    static constexpr IdT ADG_STN_ID = 12504;
    static constexpr IdT ADG_BKSGT_ID = 12505;
    static constexpr IdT ADG_FORESGT_ID = 12506;
    static constexpr IdT ADG_CURR_TG = 12507;
    static constexpr IdT ADG_SOFTKEYS = 12508;
    static constexpr IdT ADG_NEW_TG = 12513;
    static constexpr IdT ADG_INSTR_HEIGHT = 12514;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_FILL_STN = 12509;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ADD_TG = 12510;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_REMOVE_TG = 12511;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_TG_SET = 12512;
    // Sub-codes of the dialog's commands.
    static constexpr std::int32_t SUB_FILL_STN = 1;
    static constexpr std::int32_t SUB_TG_SET = 2;
    static constexpr std::int32_t SUB_ADD_TG = 3;
    static constexpr std::int32_t SUB_REMOVE_TG = 4;
    static constexpr std::int32_t SUB_INSTR_HEIGHT = 6;

    explicit TrvAddTgDlgC(TraverseApplC* i_pTrvAppl);
    ~TrvAddTgDlgC() override;

    bool isValid() const override;
    // The working state names a current job.
    virtual bool dataValid() const;

    static const char* getClassName() { return "TrvAddTgDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleDlgCmd(CommandC*& io_rpCmd) override { handleAddTgDlgCmd(io_rpCmd); }
    void refresh() override { loadStationFields(); }
    void handleSelectKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleAddTgDlgCmd(CommandC*& io_rpCmd);
    void loadStationFields();
    bool loadSelectedStn();
    bool fillStnRecord(std::int16_t i_sStnNo);
    void addTarget(CommandC*& io_rpCmd);
    void removeTarget(CommandC*& io_rpCmd);
    bool takeInstrHeight(CommandC*& io_rpCmd);
    bool refreshJob();

    // The id at the shown position, or at position 0 when none is shown.
    void showCurrTgId();
    const char* tgId(int i_position) const;
    // Alarm beep, and a NopCmdC where nothing answered.
    static void refuse(CommandC*& io_rpCmd);

    FSTrvStationInfoC* m_pfsCurrStn;
    bool m_bLoadStn = true;
    WStringC m_strSelStnId;
    WStringC m_strBlank;
    WStringC m_strStnText;
    WStringC m_strStnId;
    WStringC m_strForeSgtId;
    WStringC m_strBkSgtId;
    WStringC m_strCurrTgId;
    std::int16_t m_sShownTgNo;
    std::int16_t m_sTgNum = 0;
    WStringC m_strNewTgId;
    FSTrvStationInfoIteratorC m_StnInfoIterator;
    TrvCmdC m_cmdAddTg;
    SelectionListAdgC m_selStnAdg;
    StringAdgC m_blankAdg;
    StringAdgC m_stnTextAdg;
    StringAdgC m_stnIdAdg;
    StringAdgC m_bkSgtIdAdg;
    StringAdgC m_foreSgtIdAdg;
    SelectionListAdgC m_currTgAdg;
    SoftkeysAdgC m_softkeys;
    StringAdgC m_newTgAdg;
    DistanceAdgC m_instrHeightAdg;
};

static_assert(fitsDlgPool<TrvAddTgDlgC>());
