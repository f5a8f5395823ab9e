// Application commands: a command with a program-defined type (from
// CMD_USER on) and id. It carries data only; the dialog or application that
// receives it acts on it. Commands made with `new` or `clone` come from the
// pool "UserCmdC" (two at once); member and static commands need none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/command.h"
#include "mmii/classpool.h"

class UserCmdC : public CommandC {
public:
    // The kinds of the programs' commands. Every dialog binds CMD_USER (id
    // 0) to its softkeys, numbered lines and lists and tells them apart by
    // the sender; CMD_USERDLG is a dialog's answer to its application.
    static constexpr TypeT CMD_USER = CommandC::CMD_USER;
    static constexpr TypeT CMD_STO_COMPUTE = 1003;
    static constexpr TypeT CMD_STO_MANUAL_ENTRY = 1005;
    static constexpr TypeT CMD_STO_MANUAL_COMPUTE = 1006;
    static constexpr TypeT CMD_STO_COORD_VIEW = 1007;
    static constexpr TypeT CMD_STO_COORD_ENTRY = 1008;
    static constexpr TypeT CMD_USERDLG = 1009;
    static constexpr TypeT CMD_TRV_MENU = 1010;
    static constexpr TypeT CMD_TRV_SETTING = 1011;
    static constexpr TypeT CMD_TRV_OCCUPY_STN = 1012;
    static constexpr TypeT CMD_TRV_ADD_TARGET = 1013;
    static constexpr TypeT CMD_TRV_TEST = 1014;
    static constexpr TypeT CMD_TRV_SET_ORI = 1015;
    static constexpr TypeT CMD_TRV_SIDESHOT_MEAS = 1017;
    static constexpr TypeT CMD_TRV_CLOSE = 1018;
    static constexpr TypeT CMD_TRV_RESULT = 1019;
    static constexpr TypeT CMD_TRV_ADJ_DETAIL = 1020;

    static constexpr std::uint16_t NOF_POOL_CHUNKS = 2;

    UserCmdC(TypeT i_type, IdT i_id);
    UserCmdC(const UserCmdC&) = default;

    // A new copy from the pool, or none when it is empty.
    CommandC* clone() const override;
    // Nothing to do: the receiver acts on the command's data.
    bool execute() override;
    bool isPoolObject() const override;
    bool isValid() const override;

    CLASS_POOL_MEMBERS;
};

// Application ids: the one character by which a program marks the records
// it writes (application and sub-application id of every record header)
// and names itself to the FNC menu and the record layer.
enum ApplIdE : char {
    ApplIdFirst = '<',
    ApplIdHiddenPoint = 'b',
    ApplIdMeasRec = 'd',
    ApplIdSetStation = 'f',
    ApplIdOrientation = 'g',
    ApplIdAreaVolume = 'h',
    ApplIdFreeStation = 'i',
    ApplIdStakeout = 'j',
    ApplIdTacheometry = 'k',
    ApplIdMissingLine = 'l',
    ApplIdRemoteHeight = 'm',
    ApplIdRemoteStakeout = 'n',
    ApplIdRefLine = 's',
    ApplIdHeightTransfer = '{',
    ApplIdRoad = '=',
    ApplIdCogo = '}',
    ApplIdConstruction = '\\',
    ApplIdTraverse = '|',
};
