// The height-transfer program, started from the FNC menu (mode 1 from remote
// height, else 0). Until its dialogs are there it shows nothing of its own,
// and ESC, which it leaves to the root, ends it.
#pragma once

#include "appl/com/com_msg.h"
#include "mmii/userappl.h"

class HgtApplC : public UserApplicationC {
public:
    HgtApplC(int i_mode, int i_flag);
    ~HgtApplC() override;

    int getMode() const { return m_mode; }
    int getFlag() const { return m_flag; }

    static const char* getClassName() { return "HgtApplC"; }

private:
    int m_mode;
    int m_flag;
};

static_assert(fitsApplPool<HgtApplC>());

// Height transfer cannot be started from the program that asked.
QUARLO_COM_BOX(HgtMsg5170C, 5170);
