// The FNC menu: instrument functions that a measuring program offers without
// owning them (EDM mode, illumination, level, status 36, height transfer,
// offset, coding, hidden point, delete last record, check tie, settings) and
// the angle and distance units. A program opens it on its own dialog stack
// with its application ids and may ask afterwards what was chosen. A class-2
// instrument has the smaller menu 4050.
#pragma once

#include <cstdint>

#include "lib_mmi/antxtadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "mmii/userappl.h"

class KeyEvtC;

class FncDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DLG_FNC = 4000;
    static constexpr IdT DLG_FNC_CLASS_2 = 4050;
    // The class-2 variant's softkey bar, lists and entries are 50 higher.
    static constexpr IdT CLASS_2_OFFSET = 50;
    static constexpr int NOF_LINES = 14;
    // getSelection before anything was chosen.
    static constexpr std::int16_t NO_SELECTION = 14;

    FncDlgC(char i_applId, char i_subApplId);
    ~FncDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;

    // The function chosen last (0 EDM switch .. 13 settings).
    std::int16_t getSelection() const { return m_sSelection; }

    static const char* getClassName() { return "FncDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    // The entry (its id in dialog 4000) that the command's sender chose; 0
    // for none.
    SoftkeysAdgC::SoftkeyIdT chosenEntry(const CommandC* i_pCmd) const;
    void runEntry(SoftkeysAdgC::SoftkeyIdT i_entry, CommandC*& io_rpCmd);
    void leave(CommandC*& io_rpCmd);
    void accept(CommandC*& io_rpCmd);
    // Answers the command that closes this dialog in place of io_rpCmd.
    void close(CommandC*& io_rpCmd);
    void syncLists();
    bool isChanged() const;
    IdT variant(IdT i_id) const { return getId() == DLG_FNC ? i_id : static_cast<IdT>(i_id + CLASS_2_OFFSET); }

    SoftkeysAdgC m_softkeys;
    SelectionListAdgC m_angleList;
    SelectionListAdgC m_distanceList;
    AutoNumTextAdgC m_lines[NOF_LINES];
    std::int16_t m_sSelection;
    bool m_bClosing;
    std::int16_t m_sDialogId;
    int m_angleUnit;
    int m_distanceUnit;
    int m_initialAngleUnit;
    int m_initialDistanceUnit;
    char m_applId;
    char m_subApplId;
    bool m_bParam36Writable;
};

static_assert(fitsDlgPool<FncDlgC>());

// The FNC key of a program's application: the FNC menu of program
// i_applId opens over i_pAppl, which sends and receives the command, in
// place of any pending command. The menu opened.
FncDlgC* answerFncMenu(char i_applId, char i_subApplId, ApplicationC* i_pAppl, CommandC*& io_rpCmd);
