// The fixed-format editor of a length in feet, inches and sixteenths of an
// inch: sign and feet, a middle dot, two digits of inches, a middle dot and
// two digits of sixteenths. The digits offered keep the inches below 12 and
// the sixteenths below 16.
#pragma once

#include "lib_mmi/keyevt.h"
#include "lib_mmi/sectioned.h"

class US16InsEdC : public SectionEdC {
public:
    // A new entry (KC_AUX_13) blanks the feet and zeroes the rest; LEFT
    // starts on the last sixteenth, RIGHT on the first digit, any other key
    // at the left end of the feet.
    US16InsEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, const FeetFormatS& i_feetFmt);

    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    // The editor base's invariants, and the text still has the layout of
    // feet, inches and sixteenths.
    bool isValid() const override;
    // Every place of the number holds '0' or a sign.
    bool isEmpty() const override;
    // Only a digit position; the range follows the cursor's section.
    int setCursor(int i_pos) override;
    // Delete-all starts a new entry; the separators stay, so the text still
    // reads as feet, inches and sixteenths.
    void clear() override;

    const FeetFormatS& getFormat() const { return m_feetFmt; }

protected:
    // The digits that keep the inches below 12 and the sixteenths below 16.
    void allowAt(int i_pos) override;

private:
    void startNewEntry();

    FeetFormatS m_feetFmt;
};
