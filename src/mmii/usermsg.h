// Base of every program message box: the modal box of the MMI with the
// programs' common reaction to the USER key and to what the instrument OS
// reports while a box is shown. Boxes are built on the stack by whoever
// asks, run with runModal and go when the caller's block ends.
#pragma once

#include <cstdint>

#include "lib_mmi/msgbxadg.h"

class KeyEvtC;
class OlmetEvtC;

class UserMsgBoxC : public MsgBoxAdgC {
public:
    // The parameter of a switch-off event that a box has already shown to
    // the user: the boxes underneath pass it on without showing it again.
    static constexpr std::uint32_t SHUTDOWN_ANNOUNCED = 1;

    // As the MMI's box: i_softkeysId and i_skId2 may be 2 (none).
    UserMsgBoxC(IdT i_dlgId, IdT i_softkeysId, SoftkeysAdgC::SoftkeyIdT i_skId1, SoftkeysAdgC::SoftkeyIdT i_skId2,
                int* o_pResult);
    ~UserMsgBoxC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

    static const char* getClassName() { return "UserMsgBoxC"; }

protected:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleOlmetEvt(OlmetEvtC* i_pEvt, CommandC*& io_rpCmd);
    // A switch-off is answered by the box 6250 first; see handleOlmetEvt.
    bool passOnShutdown(EventC* i_pEvt) override;

private:
    // Shows 6250, then closes this box with 0 and hands the switch-off on
    // to the loop underneath.
    void announceShutdown(CommandC*& io_rpCmd);
};
