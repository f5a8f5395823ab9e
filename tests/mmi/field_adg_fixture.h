// Fixture of the field-adget suites: a field adget of the suite's type,
// shown in a focused widget of a given width, over the simulated OS, and an
// editor command to edit it with. The suite makes the field in its SetUp; at
// the end no edit may be left running.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "mmi/cell_dc.h"
#include "mmi/evtctrl_fixture.h"
#include "support/text_editor.h"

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
        m_width = i_width;
    }
    std::string shown() { return toLatin1(*field().getString()); }
    // Begins an edit of the field through m_cmd, with the typed text in an
    // editor as long as the field is wide.
    void begin(const char* i_pcTyped)
    {
        ASSERT_NE(nullptr, support::FixedTextEdC::begin(i_pcTyped, m_pCmd, &field(), m_width));
    }

    std::optional<AdgT> m_field;
    std::optional<WdgT> m_wdg;
    std::int16_t m_width = 0;
    EdCmdC m_cmd{CommandC::ID_UNKNOWN};
    CommandC* m_pCmd = &m_cmd;
};

} // namespace mmitest
