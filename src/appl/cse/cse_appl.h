// The coding program: the FNC menu starts it in mode 1, quick coding in
// mode 2. Until its dialogs are there it shows nothing of its own, and ESC,
// which it leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class CodingApplC : public UserApplicationC {
public:
    static constexpr int MODE_FNC = 1;
    static constexpr int MODE_QUICK_CODE = 2;

    explicit CodingApplC(int i_mode);
    ~CodingApplC() override;

    int getMode() const { return m_mode; }
    void setMode(int i_mode) { m_mode = i_mode; }

    static const char* getClassName() { return "CodingApplC"; }

private:
    int m_mode;
};

static_assert(fitsApplPool<CodingApplC>());
