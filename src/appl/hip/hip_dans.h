// What the hidden-point dialogs share until they measure, store and edit
// for themselves: each softkey answers the application with its value, a
// UserDlgCmdC sent by the dialog, and the application moves on.
#pragma once

#include <cstdint>
#include <span>

#include "lib_mmi/skadg.h"
#include "mmii/userappl.h"

class HipAnswerDlgC : public UserDialogAdgC {
public:
    struct AnswerS {
        SoftkeysAdgC::SoftkeyIdT m_softkey;
        std::int32_t m_value;
    };

    HipAnswerDlgC(IdT i_dialogId, IdT i_softkeysId, std::span<const AnswerS> i_answers);
    ~HipAnswerDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    static const char* getClassName() { return "HipAnswerDlgC"; }

private:
    std::span<const AnswerS> m_answers;
    SoftkeysAdgC m_softkeys;
};
