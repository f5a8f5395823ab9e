// Fixture of the road engine suites: the simulated OS at its defaults, a
// fresh flash with the job "ROAD" current, and the MMI up with a package
// that lays out the busy indicator, which every walk of the element records
// shows. The engine runs on the test thread; its invalid-input box is
// counted instead of run.
#pragma once

#include <cmath>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "appl/rod/rod_glob.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "simcore/sim_fixture.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace rodtest {

// One element record: start chainage, type, signed radius, start point.
struct ElementS {
    double chainage;
    int type;
    double radius;
    double north;
    double east;
};

// The road data object with its invalid-input box counted.
class ProbeRoadDataC : public RoadDataC {
public:
    int m_boxes = 0;

protected:
    void showInvalidInput() override { ++m_boxes; }
};

class RoadTest : public support::QuietTest {
protected:
    static constexpr const char* JOB = "ROAD";

    void SetUp() override
    {
        QuietTest::SetUp();
        simtest::resetSimulatedOs();
        ASSERT_TRUE(YantelC::startUp());
        support::PackageBuilder builder;
        builder.addDialog(RoadDataC::ADG_BUSY,
                          support::DialogLayout(RoadDataC::ADG_BUSY)
                              .page()
                              .leaf(WidgetC::WDG_BUSY_STATE, RoadDataC::ADG_BUSY, 120, 56, 0, 0)
                              .bytes());
        m_package = builder.build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_EQ(RC_OK, olmetSetSysString(913, JOB));
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        YantelC::shutDown();
        // The MMI must not keep the package that goes with the fixture; it
        // reports the empty one it gets instead.
        MmiC::loadUIDescription(nullptr, 0);
        plat::resetAssertFailures();
    }

    static int takeAssertFailures()
    {
        const int failures = plat::assertFailures();
        plat::resetAssertFailures();
        return failures;
    }

    // Stores the elements in that order, keyed as the entry dialogs key them.
    void store(const std::vector<ElementS>& i_elements, const char* i_pJob = JOB)
    {
        for (const ElementS& e : i_elements) {
            char key[32];
            std::snprintf(key, sizeof key, "%.3lf", e.chainage);
            FSRoadElementC element;
            element.setJobName(i_pJob);
            element.setPtId(key);
            element.setElementType(e.type);
            element.setRadius(e.radius);
            element.setNorth(e.north);
            element.setEast(e.east);
            ASSERT_TRUE(element.store()) << key;
            m_addresses.push_back(element.getRecId());
        }
    }
    // Starts again on an empty flash.
    void resetFlash()
    {
        FSStorageC::shutDown();
        FSStorageC::startUp();
        m_addresses.clear();
    }

    static void setSysDouble(std::uint16_t i_id, double i_value)
    {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(i_id, i_value, 0)) << i_id;
    }
    static double sysDouble(std::uint16_t i_id)
    {
        double display = 0.0;
        double value = 0.0;
        EXPECT_EQ(RC_OK, olmetGetSysDouble(i_id, 22, &display, &value)) << i_id;
        return value;
    }

    std::vector<FSAddressC> m_addresses;
    std::vector<std::uint8_t> m_package;
};

} // namespace rodtest
