// The adget behind a numbered menu text: it holds the command that the page
// answers when the entry's shortcut number is pressed, and a text for
// programs that keep one with the entry.
#pragma once

#include <cstdint>

#include "lib_mmi/adget.h"
#include "lib_mmi/wstring.h"

class AutoNumTextAdgC : public LeafAdgC {
public:
    AutoNumTextAdgC(IdT i_id, CommandC* i_pCmd);
    ~AutoNumTextAdgC() override;

    bool isValid() const override;
    bool isValueValid() const override { return true; }
    // None: the numbered text shows its own text of the layout.
    const WStringC* getString() override;

    // A text id the table lacks leaves the text as it was.
    void setText(std::int16_t i_id);
    void setText(const WStringC* i_pText);
    const WStringC* getText() const { return &m_text; }

private:
    WStringC m_text;
};
