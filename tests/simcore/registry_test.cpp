/*
 * Checks how RegistryC maps ids to adgets: what it takes, what it refuses and what it gives back
 * on look-up and removal. Each test starts with an empty registry of its own and adgets that the
 * fixture owns, as the registry is handed raw pointers. Refusals come in two kinds, and
 * plat::assertFailures() tells them apart: some raise an assertion, others just return false.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lib_mmi/adget.h"
#include "lib_mmi/registry.h"
#include "lib_mmi/widget.h"
#include "support/debug_fixture.h"

namespace {

class Registry : public support::QuietTest {
protected:
    AdgetC* makeAdget(AdgetC::IdT i_id)
    {
        m_adgets.push_back(std::make_unique<AdgetC>(WidgetC::WDG_DIALOG, i_id));
        return m_adgets.back().get();
    }

    RegistryC m_registry;
    // The adgets live on the heap, so growth of this vector moves the owning pointers and leaves
    // the raw ones given to m_registry valid.
    std::vector<std::unique_ptr<AdgetC>> m_adgets;
};

TEST_F(Registry, FindsRegisteredAdgetsByIdAndForgetsThemOnRemoval)
{
    EXPECT_TRUE(m_registry.isEmpty());
    AdgetC* first = makeAdget(100);
    AdgetC* second = makeAdget(101);
    AdgetC* third = makeAdget(102);
    EXPECT_TRUE(m_registry.registerAdg(first, 100));
    EXPECT_TRUE(m_registry.registerAdg(second, 101));
    EXPECT_TRUE(m_registry.registerAdg(third, 102));
    EXPECT_EQ(m_registry.lookUpAdg(101), second);

    EXPECT_EQ(m_registry.unregisterId(101), second);
    EXPECT_EQ(m_registry.lookUpAdg(100), first);
    EXPECT_EQ(m_registry.lookUpAdg(101), nullptr);
    EXPECT_EQ(m_registry.lookUpAdg(102), third);
    EXPECT_EQ(m_registry.getCount(), 2);

    EXPECT_EQ(m_registry.unregisterAdg(first), 100);
    EXPECT_EQ(m_registry.unregisterAdg(third), 102);
    EXPECT_TRUE(m_registry.isEmpty());
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(Registry, SameAdgetTwiceUnderOneIdKeepsOneEntryAnotherAdgetIsRefused)
{
    AdgetC* adget = makeAdget(200);
    AdgetC* other = makeAdget(200);
    EXPECT_TRUE(m_registry.registerAdg(adget, 200));
    EXPECT_TRUE(m_registry.registerAdg(adget, 200));
    EXPECT_EQ(m_registry.getCount(), 1);
    // The adget decides, not its own id: other was built with 200 too, but the entry belongs to
    // adget, and the look-up still returns that one.
    EXPECT_FALSE(m_registry.registerAdg(other, 200));
    EXPECT_EQ(m_registry.lookUpAdg(200), adget);
}

TEST_F(Registry, UnknownAdgetOrIdIsNotFoundForRemoval)
{
    AdgetC* adget = makeAdget(300);
    EXPECT_EQ(m_registry.unregisterAdg(adget), AdgetC::ADG_INVALID);
    EXPECT_EQ(m_registry.unregisterId(300), nullptr);
}

TEST_F(Registry, ReservedNegativeOrMissingIsRefused)
{
    AdgetC* adget = makeAdget(2);
    EXPECT_FALSE(m_registry.registerAdg(adget, AdgetC::ADG_UNUSED));
    // The reserved id is turned down without an assertion; the two calls below raise one each,
    // which gives the count of 2.
    EXPECT_EQ(plat::assertFailures(), 0);
    EXPECT_FALSE(m_registry.registerAdg(adget, -5));
    EXPECT_FALSE(m_registry.registerAdg(nullptr, 10));
    EXPECT_EQ(plat::assertFailures(), 2);
    EXPECT_NE(m_debug.text().find("i_id >= 0"), std::string::npos);
    EXPECT_NE(m_debug.text().find("NULL != i_pAdg"), std::string::npos);
    EXPECT_TRUE(m_registry.isEmpty());
    plat::resetAssertFailures();
}

TEST_F(Registry, The253rdRegistrationSucceedsThe254thFails)
{
    // Ids 0 to 253 are 254 values, and skipping the reserved one leaves 253 registrations, exactly
    // the capacity. The loop thus fills the registry without a refusal, and id 1000 below is the
    // 254th.
    for (AdgetC::IdT id = 0; id < RegistryC::MAX_ENTRIES + 1; ++id) {
        if (id == AdgetC::ADG_UNUSED) {
            continue;
        }
        const bool bExpected = m_registry.getCount() < RegistryC::MAX_ENTRIES;
        EXPECT_EQ(m_registry.registerAdg(makeAdget(id), id), bExpected) << id;
    }
    EXPECT_EQ(m_registry.getCount(), 253);
    EXPECT_FALSE(m_registry.registerAdg(makeAdget(1000), 1000));
    // A full registry still answers for what it holds, and has room again
    // after a removal.
    EXPECT_NE(m_registry.lookUpAdg(253), nullptr);
    ASSERT_NE(m_registry.unregisterId(100), nullptr);
    EXPECT_TRUE(m_registry.registerAdg(makeAdget(1000), 1000));
    EXPECT_TRUE(m_registry.isValid());
}

} // namespace
