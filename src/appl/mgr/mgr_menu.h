// The main menu (11300): six entries in two rows of three, chosen by their
// digit or by the arrows and ENTER. The highlighted entry outlives the
// dialog in temporary item 1011; showing it is the layout's business.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "mmii/userappl.h"

class KeyEvtC;

class MgrMenuDlgC : public KeyDispatchC<MgrMenuDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DLG_MAIN_MENU = 11300;
    static constexpr std::int16_t NOF_ENTRIES = 6;
    static constexpr std::int16_t ENTRIES_PER_ROW = 3;

    MgrMenuDlgC();
    ~MgrMenuDlgC() override;

    void onActivate() override;
    void onDeactivate() override;

    std::int16_t getEntry() const { return m_sEntry; }

    static const char* getClassName() { return "MgrMenuDlgC"; }

private:
    friend KeyDispatchC<MgrMenuDlgC, UserDialogAdgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    // Moves the highlight to i_sEntry when it lies in 1..6; the arrow's
    // answer either way.
    void moveTo(std::int16_t i_sEntry, CommandC*& io_rpCmd);
    void runEntry(CommandC*& io_rpCmd);
    void showProgramMenu(CommandC*& io_rpCmd);
    void storeEntry() const;

    std::int16_t m_sEntry;
    ApplicationC* m_pMgrAppl;
};

static_assert(fitsDlgPool<MgrMenuDlgC>());
