/*
 * Loads a UI package for each test and drops it again afterwards. The bytes that package() returns
 * stay in m_package, because the loaded description may point into them. Tear-down therefore goes
 * in order: release the input method, check for assertions, unload, then run the base tear-down.
 */
#include "keypad_fixture.h"

#include "lib_mmi/ime_num.h"
#include "lib_mmi/mmi.h"

namespace edtest {

void KeypadEditorTest::SetUp()
{
    EditorTest::SetUp();
    m_package = package().build();
    MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    ASSERT_TRUE(MmiC::s_uiDesc.isValid());
}

void KeypadEditorTest::TearDown()
{
    ImeC::releaseCurrent();
    EXPECT_EQ(0, takeAssertFailures()) << m_debug.text();
    // Nothing may keep pointing into the package of this test; an empty
    // description is reported as such.
    MmiC::loadUIDescription(nullptr, 0);
    // Discards the report that the empty load causes; the test's own assertions were counted
    // before it.
    takeAssertFailures();
    EditorTest::TearDown();
}

support::PackageBuilder KeypadEditorTest::package() const
{
    support::PackageBuilder builder;
    builder.addText(ImeViewC::TXT_INSERT, "INS")
        .addText(ImeViewC::TXT_DELETE, "DEL")
        .addText(ImeViewC::TXT_DELETE_ALL, "CLR");
    return builder;
}

std::string KeypadEditorTest::allowed()
{
    return NumKeyImeC::getSingleInstance()->getAllowed().getChars();
}

std::string KeypadEditorTest::allowedAt(EditorC& io_ed, int i_pos)
{
    io_ed.setCursor(i_pos);
    io_ed.updateIme();
    return allowed();
}

} // namespace edtest
