// The choice between the polygonal and the radial missing line: two
// buttons showing a picture of each, and a softkey for each. Either resets
// the line's data and leads to the first point of the chosen mode.
#pragma once

#include "lib_mmi/btnadg.h"
#include "lib_mmi/skadg.h"
#include "mmii/userappl.h"

class BitmapC;
class MlnDataC;

class MlnSelectDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 4600;
    static constexpr IdT ADG_SOFTKEYS = 4601;
    static constexpr IdT ADG_POLYGONAL = 4602;
    static constexpr IdT ADG_RADIAL = 4603;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_POLYGONAL = 4602;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RADIAL = 4603;
    // Both pictures are square.
    static constexpr int PICTURE_SIZE = 60;
    static constexpr int PICTURE_BYTES = 480;

    MlnSelectDlgC();
    ~MlnSelectDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;

    // Five points one after another; a centre joined to five points.
    static const BitmapC& polygonalPicture();
    static const BitmapC& radialPicture();

    static const char* getClassName() { return "MlnSelectDlgC"; }

private:
    void handleUserCmd(CommandC*& io_rpCmd);
    void choose(bool i_bPolygonal, CommandC*& io_rpCmd);

    SoftkeysAdgC m_softkeys;
    ButtonAdgC m_polygonalButton;
    ButtonAdgC m_radialButton;
    MlnDataC* m_pMlnData;
};

static_assert(fitsDlgPool<MlnSelectDlgC>());
