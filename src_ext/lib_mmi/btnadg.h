// The adget of a button: ENTER on the button answers its command. It can give
// the button widget a label (shown in place of a "$" placeholder text of the
// layout) or a picture to show instead of any text.
#pragma once

#include <cstdint>

#include "lib_mmi/adget.h"
#include "lib_mmi/wstring.h"

class BitmapC;
class EventC;
class KeyEvtC;

class ButtonAdgC : public LeafAdgC {
public:
    // The command is the program's prototype; ENTER answers a copy of it.
    ButtonAdgC(IdT i_id, CommandC* i_pCmd);
    ~ButtonAdgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;
    bool isValueValid() const override { return true; }
    // None: the widget shows getText.
    const WStringC* getString() override;

    // A text id the table lacks leaves the label as it was.
    void setText(std::int16_t i_id);
    void setText(const WStringC* i_pText);
    const WStringC* getText() const { return &m_text; }
    // The picture (not owned) goes to the widget, which then draws it in
    // place of any text; without a view nothing happens.
    void setBitmap(const BitmapC* i_pBitmap);

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);

    WStringC m_text;
};
