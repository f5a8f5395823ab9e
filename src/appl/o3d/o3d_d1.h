// The offset entry dialog (5400): point id and reflector height, the three
// offsets (each within -100 to 100 m), the offset mode, and the softkeys
// that reset the offsets or switch them on and end the program.
#pragma once

#include "appl/com/com_msg.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;
class O3dApplC;

QUARLO_COM_BOX(O3dMsg5430C, 5430);
QUARLO_COM_BOX(O3dMsg5440C, 5440);

class O3dEntryDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 5400;
    static constexpr IdT ADG_POINT_ID = 5401;
    static constexpr IdT ADG_REFLECTOR_HEIGHT = 5402;
    static constexpr IdT ADG_OFFSET_571 = 5403;
    static constexpr IdT ADG_OFFSET_570 = 5404;
    static constexpr IdT ADG_OFFSET_572 = 5405;
    static constexpr IdT ADG_MODE = 5406;
    static constexpr SelectionListAdgC::TxtIdT TXT_MODE_NEXT = 5411;
    static constexpr SelectionListAdgC::TxtIdT TXT_MODE_KEEP = 5412;
    static constexpr IdT ADG_SOFTKEYS = 5420;
    static constexpr IdT SK_RESET = 5421;
    static constexpr IdT SK_SET = 5422;
    static constexpr double LIMIT = 100.0;

    explicit O3dEntryDlgC(O3dApplC* i_pAppl);
    ~O3dEntryDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;

    double getOffset(int i_field) const { return m_dOffsets[i_field]; }

    static const char* getClassName() { return "O3dEntryDlgC"; }

private:
    // The three offsets, in the order of the fields 5403, 5404, 5405.
    enum OffsetE { OFFSET_571, OFFSET_570, OFFSET_572, NOF_OFFSETS };

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void checkOffsetRange(int i_offset);
    void apply(CommandC*& io_rpCmd);

    WStringC m_pointId;
    double m_dReflectorHeight;
    double m_dOffsets[NOF_OFFSETS];
    double m_dAccepted[NOF_OFFSETS];
    PointNoAdgC m_pointIdAdg;
    DistanceAdgC m_reflectorHeightAdg;
    DistanceAdgC m_offsetAdgs[NOF_OFFSETS];
    SelectionListAdgC m_modeList;
    SoftkeysAdgC m_softkeys;
    bool m_bFirstActivation = true;
};

static_assert(fitsDlgPool<O3dEntryDlgC>());
