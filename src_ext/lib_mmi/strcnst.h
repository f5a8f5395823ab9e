// Characters of a segment taken from a set: the sign "+-", a separator, the
// letters of a text. The set is not copied: it must outlive the constraint.
#pragma once

#include "lib_mmi/edcnst.h"

class StrConstraintC : public EditConstraintIC {
public:
    // None allows every character.
    explicit StrConstraintC(const char* i_pAllowed);
    ~StrConstraintC() override;

    void setAllowed(const char* i_pAllowed) { m_pAllowed = i_pAllowed; }

    WStringC getAllowedChars(int i_pos, BufC i_segment) const override;
    bool check(BufC i_proposed) const override;
    char getFillChar(int i_pos, BufC i_segment) const override;
    bool isClear(BufC i_segment) const override;
    bool isValid() const override { return true; }

private:
    const char* m_pAllowed;
};
