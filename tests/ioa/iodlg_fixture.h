// Fixture of the transfer dialogs: a program started over the test program
// opens the dialog as an I/O application does and holds the serial line for
// it (no text left over reaches the root as a request); the peer's texts go
// through the simulated OS and the instrument's lines are read back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "appl/box_fixture.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/nopcmd.h"
#include "quarlo/simcls.h"

namespace iodlgtest {

using Lines = std::vector<std::string>;
inline const std::string END_OF_TEXT(1, '\x1A');

inline std::function<DialogAdgC*()> s_make;
inline int s_hosts = 0;

class HostProgramC : public UserApplicationC {
public:
    HostProgramC() { ++s_hosts; }
    ~HostProgramC() override { --s_hosts; }
    bool activate() override
    {
        if (!m_bOpened) {
            m_bOpened = true;
            DialogAdgC* const pDlg = s_make();
            if (pDlg == nullptr || !openDlg(pDlg)) {
                delete pDlg;
                return false;
            }
        }
        return UserApplicationC::activate();
    }
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
        if (i_pEvt->getType() == EventC::EVT_SERIALIO && io_rpCmd == nullptr) {
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        }
    }

private:
    bool m_bOpened = false;
};

class IoDialogTest : public boxtest::BoxesTest {
protected:
    void TearDown() override
    {
        BoxesTest::TearDown();
        EXPECT_EQ(0, s_hosts) << "the transfer's program ended";
    }

    // Starts the transfer's program with the dialog that i_make builds.
    void open(std::function<DialogAdgC*()> i_make)
    {
        s_make = std::move(i_make);
        show([](CommandC*& io_rpCmd) {
            auto* pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new HostProgramC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
    }
    // The lines the instrument sends while it handles the peer's text.
    Lines answer(const std::string& i_text)
    {
        m_observer.clear();
        postSerial(i_text);
        settle();
        return sent();
    }
    Lines sent()
    {
        Lines lines;
        for (const auto& notification : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            lines.push_back(notification.text);
        }
        return lines;
    }
};

} // namespace iodlgtest
