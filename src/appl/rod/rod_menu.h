// Base of the four road menus: numbered entries and a softkey bar, each
// carrying the menu's dialog command. A choice by entry or softkey becomes
// the menu's result to the road application, with the selection that the
// application reads when the result arrives; softkeys without effect are
// on the bar but do nothing.
#pragma once

#include <cstdint>
#include <span>

#include "appl/rod/rod_dlg.h"
#include "lib_mmi/antxtadg.h"
#include "lib_mmi/skadg.h"
#include "mmii/userdcmd.h"

class RodMenuDlgC : public RodDlgC {
public:
    using SoftkeyIdT = SoftkeysAdgC::SoftkeyIdT;

    // Value of a choice that does nothing.
    static constexpr std::int32_t NO_EFFECT = 0;
    // Selection of the menus that have none.
    static constexpr int NO_SELECTION = -1;

    // One row of a menu: its entry (0: a softkey only), its softkey, the
    // selection it sets and the value it sends.
    struct ChoiceS {
        IdT m_entry;
        SoftkeyIdT m_softkey;
        int m_selection;
        std::int32_t m_value;
    };

    ~RodMenuDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    // The selection of the last choice; NO_SELECTION before any.
    int getSelection() const { return m_selection; }

protected:
    // i_softkeys are added to the bar in their order; the entries follow
    // with setEntries once the derived menu has built them.
    RodMenuDlgC(IdT i_dialogId, IdT i_softkeysId, std::span<const SoftkeyIdT> i_softkeys,
                std::span<const ChoiceS> i_choices);

    void setEntries(std::span<AutoNumTextAdgC> i_entries) { m_entries = i_entries; }
    // Runs before a choice with effect is reported (a box of the main
    // menu); false refuses the choice, which then does nothing.
    virtual bool beforeReport(const ChoiceS& /*i_choice*/) { return true; }

    // Carried by every entry and softkey.
    UserDlgCmdC m_dlgCmd;
    SoftkeysAdgC m_softkeys;

private:
    void handleUserDlgCmd(CommandC*& io_rpCmd) override;
    const ChoiceS* choiceOf(const EventHandlerC* i_pSender) const;

    std::span<const ChoiceS> m_choices;
    std::span<AutoNumTextAdgC> m_entries;
    int m_selection = NO_SELECTION;
};
