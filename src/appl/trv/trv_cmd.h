// The command with which a traverse dialog reports to the application: a
// program command of one of the traverse kinds (CMD_TRV_MENU to
// CMD_TRV_ADJ_DETAIL), id 0, and the sub-code that tells the application
// what the dialog wants.
#pragma once

#include <cstdint>

#include "mmii/usercmd.h"
#include "mmii/userdcmd.h"

class KeyEvtC;

class TrvCmdC : public UserCmdC {
public:
    TrvCmdC(TypeT i_type, IdT i_id);
    TrvCmdC(const TrvCmdC&) = default;
    ~TrvCmdC() override;

    // A new copy, sub-code included, from the "UserCmdC" pool, or none.
    CommandC* clone() const override;
    bool isValid() const override;

    std::int32_t getSubCode() const { return m_nSubCode; }
    void setSubCode(std::int32_t i_nSubCode) { m_nSubCode = i_nSubCode; }

private:
    std::int32_t m_nSubCode = 0;
};

// The keys every traverse dialog refuses when nothing inside answered them:
// the record keys, a code of no key and MENU. For one of them: the alarm
// beep, a NopCmdC in io_rpCmd and true.
bool trvRefuseKey(const KeyEvtC* i_pEvt, CommandC*& io_rpCmd);

// Made with new it takes a chunk of the application commands' pool.
static_assert(sizeof(TrvCmdC) <= sizeof(UserDlgCmdC));
