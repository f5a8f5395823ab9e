// The programs that the menus and the root start, as far as the framework
// relies on them: each comes from the application pool, runs on the root's
// stack and leaves it again on ESC; and the code-list block that the first
// start keeps free.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appl/cal/cal_appl.h"
#include "appl/cns/cns_appl.h"
#include "appl/com/com_job.h"
#include "appl/dam/dam_appl.h"
#include "appl/fst/fst_appl.h"
#include "appl/reh/reh_appl.h"
#include "appl/rli/rli_appl.h"
#include "appl/rso/rso_appl.h"
#include "appl/trv/trv_appl.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/command.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/remotevt.h"
#include "mmii/yantel.h"
#include "simcore/sim_fixture.h"
#include "box_fixture.h"

namespace {

// Starts programs on the root, ends them and checks what they leave behind in the application
// pool, on the root's stack and in the system values; a second fixture checks the code-list block
// on the flash storage alone. For the programs the storage has to be up before the root and is
// shut down after it. Programs come from a pool with a fixed number of chunks, so tests count the
// chunks in use or hold all of them. The code-list tests need no root and compare record and block
// counts around a call to checkCodeListBlock.
class LeastPrograms : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // The host starts the flash storage at power-on, before the onboard
        // software: programs hold iterators over the job from their start.
        FSStorageC::startUp();
        ASSERT_TRUE(YantelC::startUp());
        // Programs that open their first dialog when they start need its layout.
        boxtest::loadUiPackage(m_package);
    }
    void TearDown() override
    {
        // The root goes first, since its programs hold iterators over the storage that is shut
        // down next.
        YantelC::shutDown();
        FSStorageC::shutDown();
        // Checked after both shutdowns, so assertions that fail while programs and storage close
        // count as well.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        SimTest::TearDown();
    }
    static YantelC& root() { return *YantelC::getInstance(); }

    std::vector<std::uint8_t> m_package;

    static std::int16_t sysShort(std::uint16_t i_id)
    {
        std::int16_t value = -1;
        EXPECT_EQ(RC_OK, olmetGetSysShort(i_id, &value));
        return value;
    }

    // ESC that the program leaves alone ends it through the root.
    static void pressEscOnRoot()
    {
        KeyEvtC esc(KeyEvtC::KC_ESC);
        // Must start as null: the check below takes a null command to mean that the root did not
        // answer the ESC.
        CommandC* pCmd = nullptr;
        root().handleEvent(&esc, pCmd);
        ASSERT_NE(nullptr, pCmd);
        EXPECT_TRUE(pCmd->execute());
        // The command belongs to the caller once handleEvent has set it, so it is deleted here
        // after it has run.
        delete pCmd;
    }
};

struct ProgramCase {
    const char* name;
    // A factory and not a finished object, because new takes a pool chunk and a program is gone
    // after its ESC. Each one is made only when its turn comes.
    std::function<UserApplicationC*()> make;
};

const ProgramCase PROGRAMS[] = {
    {"RehApplC", [] { return new RehApplC(); }},
    {"ConstructionApplC", [] { return new ConstructionApplC(); }},
    {"CalApplC", [] { return new CalApplC(); }},
};

TEST_F(LeastPrograms, EveryProgramComesFromThePoolRunsOnTheRootAndEndsOnEscape)
{
    // Stays at the bottom during the loop, hence two programs while one is tested and one after
    // its ESC.
    ASSERT_EQ(0, root().startAppl(new CalApplC()));
    for (const ProgramCase& program : PROGRAMS) {
        SCOPED_TRACE(program.name);
        UserApplicationC* const pAppl = program.make();
        ASSERT_NE(nullptr, pAppl);
        EXPECT_TRUE(pAppl->isPoolObject());
        ASSERT_EQ(0, root().startAppl(pAppl));
        EXPECT_EQ(2, root().getNofAppls());
        EXPECT_EQ(pAppl, root().getActiveAppl());
        pressEscOnRoot();
        EXPECT_EQ(1, root().getNofAppls());
        // The chunk still in use is that of the program at the bottom.
        EXPECT_EQ(1u, UserApplicationC::s_pool.getManager()->getUsed()) << "the ended program went back";
    }
}

TEST_F(LeastPrograms, EmptyPoolGivesNoProgram)
{
    // Takes every chunk of the pool; the pointers give them back when the test ends.
    std::unique_ptr<UserApplicationC> held[UserApplicationC::NOF_POOL_CHUNKS];
    for (auto& appl : held) {
        appl.reset(new CalApplC());
        ASSERT_NE(nullptr, appl);
    }
    // With the pool empty, new yields null and the constructor does not run; it does not throw.
    // Code that starts a program has to check the pointer.
    EXPECT_EQ(nullptr, new TraverseApplC());
    EXPECT_EQ(nullptr, new DamApplC(DamApplC::LAYOUT_DATA_DOWNLOAD));
}

TEST_F(LeastPrograms, RemoteStakeoutHoldsRemoteModeWhileItLives)
{
    // Both begin at 0, so the 1s seen below come from the constructor.
    ASSERT_EQ(RC_OK, olmetSetSysShort(188, 0));
    ASSERT_EQ(RC_OK, olmetSetSysShort(250, 0));
    {
        std::unique_ptr<RemoteStakeoutApplC> pAppl(new RemoteStakeoutApplC(nullptr));
        EXPECT_EQ(1, sysShort(188));
        EXPECT_EQ(1, sysShort(250));
    }
    // The scope above has ended the program, so its destructor has set both values back to 0.
    EXPECT_EQ(0, sysShort(188));
    EXPECT_EQ(0, sysShort(250));
}

TEST_F(LeastPrograms, RemoteStakeoutStartsByTheEventsSubType)
{
    // Sub-types 1, 2, 4 and 5 lead to the coordinate stakeout, 3 and 6 to the geometry stakeout, 7
    // and 12 to receiving data. A program made without an event also receives data.
    const struct {
        std::uint32_t subType;
        std::int32_t state;
    } cases[] = {
        {1, RemoteStakeoutApplC::STATE_COORDINATE_STAKEOUT}, {2, RemoteStakeoutApplC::STATE_COORDINATE_STAKEOUT},
        {4, RemoteStakeoutApplC::STATE_COORDINATE_STAKEOUT}, {5, RemoteStakeoutApplC::STATE_COORDINATE_STAKEOUT},
        {3, RemoteStakeoutApplC::STATE_GEOMETRY_STAKEOUT},   {6, RemoteStakeoutApplC::STATE_GEOMETRY_STAKEOUT},
        {12, RemoteStakeoutApplC::STATE_RECEIVE_DATA},       {7, RemoteStakeoutApplC::STATE_RECEIVE_DATA},
    };
    for (const auto& c : cases) {
        // Declared before the program that gets its address, so it is destroyed after it.
        RemoteEvtC evt(c.subType);
        std::unique_ptr<RemoteStakeoutApplC> pAppl(new RemoteStakeoutApplC(&evt));
        EXPECT_EQ(c.state, pAppl->getNextState()) << c.subType;
    }
    std::unique_ptr<RemoteStakeoutApplC> pAppl(new RemoteStakeoutApplC(nullptr));
    EXPECT_EQ(RemoteStakeoutApplC::STATE_RECEIVE_DATA, pAppl->getNextState());
}

// Restarts the storage for each test and leaves the root out, since checkCodeListBlock is called
// directly.
class CodeListBlock : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        SimTest::TearDown();
    }

    // Name and entry records of the code list, by their logical state.
    static int codeListRecords(int i_nStateMode)
    {
        FSItemIteratorC iter;
        iter.setFileType(FSItemC::CODELIST);
        iter.setJobName(FSCodeListC::getCodeListName());
        iter.addTypeFilter(FSItemC::FS_CODELIST_NAME);
        iter.addTypeFilter(FSItemC::FS_CODELIST_ENTRY);
        iter.setDeletedFilter(i_nStateMode);
        iter.start(false);
        return iter.total();
    }
};

TEST_F(CodeListBlock, EmptyListGetsOneDeletedEntryThatHoldsItsBlock)
{
    const int freeBefore = FSItemC::getFreeBlockCount();
    checkCodeListBlock();
    EXPECT_EQ(1, codeListRecords(FSItemIteratorC::SHOW_ALL));
    EXPECT_EQ(0, codeListRecords(FSItemIteratorC::HIDE_DELETED)) << "the entry is no code";
    // The deleted entry still occupies flash: the free count drops by exactly one block.
    EXPECT_EQ(freeBefore - 1, FSItemC::getFreeBlockCount());

    // Once there, the block is not made again, deleted entry or not.
    checkCodeListBlock();
    EXPECT_EQ(1, codeListRecords(FSItemIteratorC::SHOW_ALL));
}

TEST_F(CodeListBlock, ListWithCodesIsLeftAlone)
{
    FSCodeListEntryC code;
    code.setCode("TREE");
    ASSERT_TRUE(code.store());
    checkCodeListBlock();
    // One record in both modes means that no deleted entry was added beside the code.
    EXPECT_EQ(1, codeListRecords(FSItemIteratorC::SHOW_ALL));
    EXPECT_EQ(1, codeListRecords(FSItemIteratorC::HIDE_DELETED));
}

TEST_F(CodeListBlock, FullFlashStoresNothing)
{
    // Jobs take every block.
    for (int n = 0; FSItemC::getFreeBlockCount() > 0; ++n) {
        FSJobInfoC header;
        header.setJobName(("J" + std::to_string(n)).c_str());
        ASSERT_TRUE(header.store());
    }
    checkCodeListBlock();
    EXPECT_EQ(0, codeListRecords(FSItemIteratorC::SHOW_ALL));
    EXPECT_EQ(0, plat::assertFailures()) << "a full flash is no fault here";
}

} // namespace
