// The manager: the application the root pushes first, at the bottom of the
// stack for the whole run. It shows the main menu or, when the user last
// went there, the program menu; the programs started from them run above
// it, and when they end the manager builds its menu afresh.
#pragma once

#include "mmii/userappl.h"

class KeyEvtC;

class MgrApplC : public UserApplicationC {
public:
    MgrApplC();
    ~MgrApplC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    // Opens the main or the program menu.
    bool activate() override;
    // Closes and deletes the menu; the next activation builds it again.
    bool deactivate() override;
    bool isValid() const override;

    // Whether the program menu is the manager's dialog.
    bool isProgMenuShown() const { return m_bProgMenu; }
    void setProgMenuShown(bool i_bShown) { m_bProgMenu = i_bShown; }
    // Whether the first main menu of the run has brought the angle unit to
    // the degree units; the menus after it leave the unit alone.
    bool isAngleUnitSettled() const { return m_bAngleUnitSettled; }
    void setAngleUnitSettled() { m_bAngleUnitSettled = true; }

    static const char* getClassName() { return "MgrApplC"; }

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    // Closes and deletes every dialog of the manager.
    void dropDialogs();

    bool m_bProgMenu;
    bool m_bAngleUnitSettled = false;
};

static_assert(fitsApplPool<MgrApplC>());
