// Fixture of the field-adget suites: a field adget of the suite's type,
// shown in a focused widget of a given width, over the simulated OS. The
// suite makes the field in its SetUp; at the end no edit may be left
// running.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "lib_mmi/editori.h"
#include "mmi/cell_dc.h"
#include "mmi/evtctrl_fixture.h"

namespace mmitest {

template <class AdgT, class WdgT>
class FieldAdgTest : public OsTest {
protected:
    // The alarm beep: three high and low tone pairs.
    static constexpr std::size_t ALARM_TONES = 6;

    void TearDown() override
    {
        m_wdg.reset();
        m_field.reset();
        EXPECT_EQ(nullptr, EditorIC::getEditor()) << "an edit left running";
        OsTest::TearDown();
    }

    AdgT& field() { return *m_field; }
    // A focused widget of the width shows the field.
    void bindWidth(std::int16_t i_width)
    {
        m_wdg.reset();
        m_wdg.emplace(i_width);
        ASSERT_TRUE(m_wdg->setAdget(&*m_field));
        m_wdg->setFocus(true);
    }
    std::string shown() { return toLatin1(*field().getString()); }

    std::optional<AdgT> m_field;
    std::optional<WdgT> m_wdg;
};

} // namespace mmitest
