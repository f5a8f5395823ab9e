// The offset program: three offsets, the reflector height and the offset
// mode entered on one dialog and switched on for the measurements that
// follow. Started for the program that asked (its application id); a
// program that may not use offsets gets box 5430, and the program ends.
#pragma once

#include "mmii/userappl.h"

class O3dApplC : public UserApplicationC {
public:
    explicit O3dApplC(char i_applId);
    ~O3dApplC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    char getApplId() const { return m_applId; }
    // The programs whose measurements may carry offsets.
    static bool mayUseOffsets(char i_applId);

    static const char* getClassName() { return "O3dApplC"; }

private:
    void handleDlgCmd(CommandC*& io_cmd);

    char m_applId;
};

static_assert(fitsApplPool<O3dApplC>());
