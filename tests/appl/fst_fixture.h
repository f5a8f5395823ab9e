// Fixture of the free-station dialog suites: a test program that holds the
// free-station data, opens the dialog a factory makes over it and the
// program's measurement controller, and keeps the user-dialog values and
// user commands that reach it (then consumed), each with whether the
// dialog itself sent it. The simulator's UI package is loaded and a job J1
// is current.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "appl/fst/fst_appl.h"
#include "appl/fst/fst_data.h"
#include "appl/fst/fst_measmdl.h"
#include "box_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/userdcmd.h"
#include "mmii/yantel.h"
#include "quarlo/splsimul.h"

namespace fsttest {

constexpr double U = HUGE_VAL;
constexpr const char* JOB = "J1";

struct ReceivedS {
    int type;
    int idOrValue;
    bool fromDialog;
    bool operator==(const ReceivedS&) const = default;
};

inline std::vector<ReceivedS> s_received;
inline UserDialogAdgC* s_pDlg = nullptr;

// The free-station program with its data, showing only the dialog under
// test.
class FstHostProgramC : public FreeStationApplC {
public:
    using FactoryT = UserDialogAdgC* (*)(FreeStationApplC*, MeasCtrlC*);

    explicit FstHostProgramC(FactoryT i_make) : m_make(i_make) {}
    ~FstHostProgramC() override
    {
        while (DialogAdgC* const pDlg = closeDlg()) {
            if (pDlg->isPoolObject()) {
                delete pDlg;
            }
        }
    }
    bool activate() override
    {
        if (getActiveDlg() == nullptr) {
            s_pDlg = m_make(this, &g_MeasCtrl);
            if (s_pDlg == nullptr || !openDlg(s_pDlg)) {
                delete s_pDlg;
                return false;
            }
        }
        return UserApplicationC::activate();
    }
    void handleCmd(CommandC*& io_rpCmd) override
    {
        if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
            s_received.push_back({UserCmdC::CMD_USERDLG, static_cast<UserDlgCmdC*>(io_rpCmd)->getValue(),
                                  io_rpCmd->getSender() == s_pDlg});
            consume(io_rpCmd);
            return;
        }
        if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USER) {
            s_received.push_back({UserCmdC::CMD_USER, io_rpCmd->getId(), io_rpCmd->getSender() == s_pDlg});
            consume(io_rpCmd);
            return;
        }
        UserApplicationC::handleCmd(io_rpCmd);
    }
    FstDataC* getData() { return getFstData(); }

private:
    static void consume(CommandC*& io_rpCmd)
    {
        delete io_rpCmd;
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }

    FactoryT m_make;
};
static_assert(fitsApplPool<FstHostProgramC>());

// The three targets around station S1 (E 1000, N 2000, H 300, instrument
// height 1.55, reflector height 1.8, refraction 0.13), each measured in
// face I.
struct TargetS {
    const char* id;
    double e, n, h;
    double hz, v, slopeDist;
};
inline constexpr TargetS TARGETS[] = {
    {"T1", 1085.230, 2121.840, 302.510, 0.260406407, 1.552246664, 148.71706},
    {"T2", 1150.660, 1960.120, 298.775, 1.479563570, 1.577062938, 155.85184},
    {"T3", 955.410, 1890.330, 305.020, 3.177761449, 1.526319199, 118.50553},
};

// The first i_count targets taken and measured in the data, as the measure
// dialog leaves them.
inline void loadTargets(FstDataC& io_data, std::uint16_t i_count = 3)
{
    for (std::uint16_t i = 0; i < i_count; ++i) {
        const TargetS& t = TARGETS[i];
        AppCoordPointC point;
        point.setPointId(t.id);
        point.setEast(t.e);
        point.setNorth(t.n);
        point.setHeight(t.h);
        io_data.m_targMeas[i].setPoint(point);
        TargObsC face;
        face.setHz(t.hz);
        face.setV(t.v);
        face.setSlopeDistance(t.slopeDist);
        face.setReflectorHeight(1.8);
        face.setFirstScaleTerm(0.0);
        face.setSecondScaleTerm(0.0);
        face.setRefraction(0.13);
        face.setMeasured(true);
        io_data.m_targMeas[i].setFaceI(face);
    }
    io_data.m_numOfSelectedTargets = i_count;
}

class FstDlgTest : public boxtest::BoxesTest {
protected:
    static constexpr std::uint16_t OS_KEY_F4 = 17;

    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC job;
        job.setJobName(JOB);
        ASSERT_TRUE(job.store());
        setText(913, JOB);
        setText(912, "S1");
        boxtest::setStatus(76, 0);
        boxtest::setStatus(174, 0);
        setDouble(87, 1.8);
        setDouble(88, 1.55);
        s_received.clear();
        s_pDlg = nullptr;
        g_MeasMdl.reset();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    void open(FstHostProgramC::FactoryT i_make)
    {
        show([i_make](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new FstHostProgramC(i_make), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        m_pHost = dynamic_cast<FstHostProgramC*>(YantelC::getInstance()->getActiveAppl());
        ASSERT_NE(nullptr, m_pHost);
    }
    FstDataC& data() { return *m_pHost->getData(); }
    static ApplicationC* topAppl() { return YantelC::getInstance()->getActiveAppl(); }

    static void setText(std::uint16_t i_id, const char* i_pText) { ASSERT_EQ(RC_OK, SPL_SetSysString(i_id, i_pText)); }
    static void setDouble(std::uint16_t i_id, double i_value) { ASSERT_EQ(RC_OK, olmetSetSysDouble(i_id, i_value, 0)); }
    static double value(std::uint16_t i_id)
    {
        double display = 0;
        double value = 0;
        olmetGetSysDouble(i_id, 22, &display, &value);
        return value;
    }
    // Types digits (and '.') into the focused field and accepts them.
    void type(const std::string& i_text)
    {
        for (char c : i_text) {
            press(c == '.' ? OS_KEY_POINT : osDigit(c - '0'));
        }
        press(OS_KEY_ENTER);
    }
    // A measurement event with short 160 as given, handled before it returns.
    void measure(double i_hz, double i_v, double i_slopeDist, bool i_bDist = true)
    {
        boxtest::setStatus(160, i_bDist ? 1 : 0);
        postMeasurement(i_hz, i_v, i_bDist, i_slopeDist, 0);
        settle();
    }
    // The telescope turned onto a direction with angles only, as the
    // instrument reports it: status 160 stays as the last distance left it.
    void turnTo(double i_hz, double i_v)
    {
        postMeasurement(i_hz, i_v, false, 0.0, 0);
        settle();
    }
    static std::string str(const WStringC& i_text)
    {
        char buffer[64] = {};
        i_text.getString(buffer, sizeof(buffer));
        return buffer;
    }
    static ReceivedS userDlg(int i_value) { return {UserCmdC::CMD_USERDLG, i_value, true}; }
    static ReceivedS userCmd(int i_id) { return {UserCmdC::CMD_USER, i_id, true}; }

    FstHostProgramC* m_pHost = nullptr;
};

} // namespace fsttest
