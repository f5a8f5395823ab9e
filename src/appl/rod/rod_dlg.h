// Base of the road dialogs: each reports what the surveyor chose to the road
// application with a UserDlgCmdC whose value names the choice, itself as
// the sender, and ESC that no field took is its way back (value 2). The
// application tells its dialogs apart by the sender and builds the next.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;

// What the surveyor typed on an entry page and has not stored yet, kept by
// the road program while a program on top has the screen: the page is
// rebuilt on return and takes it back. Each page says what its slots hold.
struct RodTypedInputS {
    static constexpr int NOF_VALUES = 6;
    double m_values[NOF_VALUES] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL};
    int m_choice = 0;
    WStringC m_id;
    WStringC m_code;
};

class RodDlgC : public UserDialogAdgC {
public:
    // The way back, sent on ESC.
    static constexpr std::int32_t RES_BACK = 2;

    ~RodDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    // The dialog's own answers (CMD_USERDLG) go to handleUserDlgCmd.
    void handleCmd(CommandC*& io_rpCmd) override;

    // The typed input into o_input, and back from i_input into a page
    // rebuilt for the same state; pages without input keep nothing.
    virtual void keepInput(RodTypedInputS& /*o_input*/) const {}
    virtual void takeInput(const RodTypedInputS& /*i_input*/) {}

    static const char* getClassName() { return "RodDlgC"; }

protected:
    explicit RodDlgC(IdT i_dialogId);

    // ESC, when nothing below produced a command, answers RES_BACK.
    virtual void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    virtual void handleUserDlgCmd(CommandC*& io_rpCmd) = 0;
    // Replaces io_rpCmd by this dialog's result i_value; false (io_rpCmd
    // then none) when the command pool is empty.
    bool answerResult(std::int32_t i_value, CommandC*& io_rpCmd);
    // The keys of the viewers: ESC answers RES_BACK whatever a field made
    // of it; LEFT and RIGHT that the page list i_list turned into its own
    // command give -1 and +1, their command replaced by a no-op; 0 for any
    // other key.
    int viewerKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd, const AdgetC& i_list);
    // A viewer's page as "position/total"; "-/-" where that is longer than
    // i_maxLength characters and would not fit its field.
    static WStringC pageText(int i_position, int i_total, std::size_t i_maxLength);
    // The name in the traces of the dispatch.
    virtual const char* className() const { return getClassName(); }
};
