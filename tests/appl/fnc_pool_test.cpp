// FNC in height transfer and set orientation while the command or the
// dialog pool is used up: the key opens nothing, nothing is half made and
// the program goes on; once the pool has room the menu opens again.
#include <gtest/gtest.h>

#include <vector>

#include "appl/com/com_fncdlg.h"
#include "appl/com/com_msg.h"
#include "appl/sor/sor_appl.h"
#include "appl/sor/sor_dlg.h"
#include "hgt_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/command.h"
#include "lib_mmi/memmng.h"
#include "mmii/userappl.h"
#include "plat/debug.h"
#include "quarlo/splsimul.h"

namespace {

// Takes every free chunk of a pool for its lifetime. Taken while the
// onboard software waits for a key, given back before the next.
class PoolHogC {
public:
    explicit PoolHogC(ClassPoolC& io_pool) : m_pool(io_pool)
    {
        while (void* const pChunk = m_pool.alloc(1)) {
            m_chunks.push_back(pChunk);
        }
    }
    ~PoolHogC()
    {
        for (void* const pChunk : m_chunks) {
            m_pool.free(pChunk);
        }
    }
    PoolHogC(const PoolHogC&) = delete;
    PoolHogC& operator=(const PoolHogC&) = delete;

private:
    ClassPoolC& m_pool;
    std::vector<void*> m_chunks;
};

std::vector<ClassPoolC*> usedUpPools()
{
    return {&CommandC::s_pool, &UserDialogAdgC::s_pool};
}

// FNC with each pool used up leaves i_dialog on show and every pool as it
// was; with room again the menu opens and ESC closes it.
template <class BaseT>
class FncPoolTest : public BaseT {
protected:
    void expectFncOpensNothingWithAPoolUsedUp(AdgetC::IdT i_dialog)
    {
        for (ClassPoolC* const pPool : usedUpPools()) {
            SCOPED_TRACE(pPool == &CommandC::s_pool ? "commands" : "dialogs");
            const std::uint16_t commands = CommandC::s_pool.getManager()->getUsed();
            const std::uint16_t dialogs = UserDialogAdgC::s_pool.getManager()->getUsed();
            {
                const PoolHogC hog(*pPool);
                this->press(BaseT::OS_KEY_FNC);
                EXPECT_EQ(i_dialog, this->shownId());
            }
            EXPECT_EQ(commands, CommandC::s_pool.getManager()->getUsed());
            EXPECT_EQ(dialogs, UserDialogAdgC::s_pool.getManager()->getUsed());
            plat::resetAssertFailures();

            this->press(BaseT::OS_KEY_FNC);
            EXPECT_EQ(FncDlgC::DLG_FNC, this->shownId()) << "the menu opens once there is room";
            this->press(BaseT::OS_KEY_ESC);
            if (this->shownId() == FncMsg6570C::DIALOG_ID) {
                this->press(BaseT::OS_KEY_F1); // the units shown are dropped
            }
            EXPECT_EQ(i_dialog, this->shownId());
        }
    }
};

using HgtFncPoolTest = FncPoolTest<hgttest::HgtApplTest>;

TEST_F(HgtFncPoolTest, FncWithAPoolUsedUpOpensNothing)
{
    startProgram();
    expectFncOpensNothingWithAPoolUsedUp(HgtTargetDlgC::DIALOG_ID);
}

class SorFncPoolTest : public FncPoolTest<boxtest::BoxesTest> {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC job;
        job.setJobName("J1");
        ASSERT_TRUE(job.store());
        ASSERT_EQ(RC_OK, SPL_SetSysString(913, "J1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(912, "ST"));
        boxtest::setStatus(76, 0);
    }
    void TearDown() override
    {
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }
};

TEST_F(SorFncPoolTest, FncWithAPoolUsedUpOpensNothing)
{
    show([](CommandC*& io_rpCmd) {
        auto* const pSor = new SetOrientationApplC('j');
        pSor->setInitFlag(true);
        auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
        pCmd->setAppl(pSor, ApplCmdC::MD_START);
        io_rpCmd = pCmd;
        return 0;
    });
    ASSERT_EQ(SorSelectDlgC::DIALOG_ID, shownId());
    expectFncOpensNothingWithAPoolUsedUp(SorSelectDlgC::DIALOG_ID);
}

} // namespace
