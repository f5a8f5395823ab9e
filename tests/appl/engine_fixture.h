// Fixture of the stake-out and construction engine suites: the simulated
// OS at its defaults, the MMI up with a package that lays out the busy
// indicator (which every search of the job shows) and holds the texts a
// suite names, and a fresh flash with one job that is current. The engines
// run on the test thread.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "simcore/sim_fixture.h"
#include "support/debug_fixture.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace enginetest {

class EngineTest : public support::QuietTest {
protected:
    static constexpr std::int16_t ADG_BUSY = 21;

    // Starts everything with i_texts in the package and i_pJob current.
    void startUp(const char* i_pJob, std::vector<std::pair<std::uint16_t, std::string_view>> i_texts = {})
    {
        QuietTest::SetUp();
        simtest::resetSimulatedOs();
        ASSERT_TRUE(YantelC::startUp());
        support::PackageBuilder builder;
        builder.addDialog(ADG_BUSY, support::DialogLayout(ADG_BUSY)
                                        .page()
                                        .leaf(WidgetC::WDG_BUSY_STATE, ADG_BUSY, 120, 56, 0, 0)
                                        .bytes());
        for (const auto& [id, text] : i_texts) {
            builder.addText(id, text);
        }
        m_package = builder.build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC header;
        header.setJobName(i_pJob);
        ASSERT_TRUE(header.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pJob));
    }

    // Call after the engine is gone: it holds iterators over the storage.
    void shutDown()
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        YantelC::shutDown();
        MmiC::loadUIDescription(nullptr, 0);
        plat::resetAssertFailures();
    }

    static void setDouble(std::uint16_t i_id, double i_value) { ASSERT_EQ(RC_OK, olmetSetSysDouble(i_id, i_value, 0)); }

    std::vector<std::uint8_t> m_package;
};

} // namespace enginetest
