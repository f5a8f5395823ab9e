// The adget of a text field: binds the field to the program's string, shows
// it right-aligned in the field (dashes while it is empty) and writes the
// entered text back.
#pragma once

#include "lib_mmi/adget.h"
#include "lib_mmi/wstring.h"

class StringAdgC : public LeafEdAdgC {
public:
    // i_pStr: the program's text, not owned; it must be given.
    StringAdgC(IdT i_id, WStringC* i_pStr, CommandC* i_pCmd);
    ~StringAdgC() override;

    bool isValid() const override;
    // A text that is not empty and fits the field.
    bool isValueValid() const override;
    // The text as shown: the editor's buffer while the field is edited.
    const WStringC* getString() override;
    void setWidget(bool i_bAttach, WidgetC* i_pWidget) override;
    using LeafEdAdgC::setWidget;
    bool startEditing(CommandC*& io_rpEdCmd) override;
    // Takes the entered text; an empty one is refused with the alarm beep.
    bool acceptEditing(CommandC*& io_rpEdCmd) override;
    // Leaves the program's text as it was; beeps when it cannot be shown.
    bool cancelEditing(CommandC*& io_rpEdCmd) override;
    // The text the editor starts from: the program's text, cut to the field
    // for display only, or dashes for an empty one. The program's own text
    // is never changed here.
    virtual const WStringC* getEditString();
    // The program's whole text, which the field may show only the start of.
    const WStringC* getText() const { return m_pStr; }

    // Input options (InputOptC::OPT_NO_*): characters the text editors leave out.
    void setInputOption(int i_bits) { m_inputOptions |= i_bits; }
    void clearInputOption(int i_bits) { m_inputOptions &= ~i_bits; }
    int getInputOption() const { return m_inputOptions; }
    // Empties the program's text.
    void setInvalid();

private:
    // isValueValid without its precondition: accept and cancel also run
    // while the field leaves the page in the middle of its edit.
    bool textFits() const;

    WStringC* m_pStr;
    int m_inputOptions;
};
