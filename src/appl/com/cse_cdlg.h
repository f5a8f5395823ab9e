// The full coding dialog: the code fields and the eight attributes of the
// current code, their names as labels (L+12 .. L+19) and their values to
// edit (L+20 .. L+27). An entered value is checked against the attribute's
// mode and type before it becomes the current code's.
#pragma once

#include "appl/com/cse_data.h"
#include "appl/com/cse_lcdlg.h"

class CodingDlgC : public KeyCmdDispatchC<CodingDlgC, LiteCodingDlgC> {
public:
    static constexpr IdT FIELD_FIRST_LABEL = 12;
    static constexpr IdT FIELD_FIRST_VALUE = 20;

    // i_applId: the program's id in the code records it writes.
    CodingDlgC(IdT i_dialogId, char i_applId, IdT i_layoutBase, bool i_bNoInit);
    CodingDlgC(IdT i_dialogId, IdT i_layoutBase, bool i_bNoInit);
    ~CodingDlgC() override;

    bool isValid() const override;
    void refreshFields() override;

    static const char* getClassName() { return "CodingDlgC"; }

    // A text fits an attribute of type i_type: integers and reals take a
    // sign only in front, reals one point.
    static bool fitsAttributeType(std::int32_t i_type, const char* i_pcText);

protected:
    friend KeyCmdDispatchC<CodingDlgC, LiteCodingDlgC>;
    void handleUserCmd(CommandC*& io_rpCmd) override;
    StringAdgC& valueField(int i_nAttr) { return m_valueAdgs[i_nAttr]; }
    WStringC* fieldText(IdT i_offset) override;

private:
    void handleAttributeEntry(int i_nAttr);

    WStringC m_attributeLabels[CseDataC::NUM_OF_ATTRIBUTES];
    WStringC m_attributeValues[CseDataC::NUM_OF_ATTRIBUTES];
    StringAdgC m_labelAdgs[CseDataC::NUM_OF_ATTRIBUTES];
    StringAdgC m_valueAdgs[CseDataC::NUM_OF_ATTRIBUTES];
};

static_assert(fitsDlgPool<CodingDlgC>());
