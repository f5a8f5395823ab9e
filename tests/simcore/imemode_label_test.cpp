// F4 of an edited text field switches between digits and letters; its
// softkey says which mode it switches to, and only while the field is edited
// by the alphanumeric text editor.
#include <gtest/gtest.h>

#include <memory>

#include "ime_fixture.h"
#include "lib_mmi/alphaed.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"

namespace edtest {
namespace {

class ImeModeLabel : public ImeTest {
protected:
    support::PackageBuilder package() const override
    {
        support::PackageBuilder builder = ImeTest::package();
        builder.addText(ImeViewC::TXT_TO_LETTERS, "Abc").addText(ImeViewC::TXT_TO_DIGITS, "12");
        return builder;
    }
    void TearDown() override
    {
        dropQueuedEvents();
        EditorIC::setParent(nullptr);
        AlphaEdC::setLastCharMode(AlphaEdC::MODE_NUMERIC);
        ImeTest::TearDown();
    }
    std::unique_ptr<AlphaEdC> alphaEditor(PointNoAdgC& io_field)
    {
        StartCmd start(KeyEvtC::KC_RIGHT);
        return std::make_unique<AlphaEdC>(*io_field.formatValue(), start.get(), &io_field, 8);
    }
    std::string f4() const
    {
        m_pIme->getView().setLabels();
        return str(m_pIme->getView().getSoftkeyBar().getLabel(3));
    }
};

TEST_F(ImeModeLabel, F4NamesTheModeItSwitchesToWhileATextIsEdited)
{
    AlphaEdC::setLastCharMode(AlphaEdC::MODE_NUMERIC);
    WStringC ptNo("A1");
    PointNoAdgC field(600, &ptNo, nullptr);
    {
        auto ed = alphaEditor(field);
        EXPECT_EQ("Abc", f4()) << "digits: F4 switches to letters";
        EditorTest::key(*ed, KeyEvtC::KC_F4);
        EXPECT_EQ(AlphaEdC::MODE_ALPHA, ed->getCharMode());
        EXPECT_EQ("12", f4()) << "letters: F4 switches to digits";
        EditorTest::key(*ed, KeyEvtC::KC_F4);
        EXPECT_EQ("Abc", f4());
        EditorTest::key(*ed, KeyEvtC::KC_F4);
    }
    // The next text editor starts in the mode the last one ended in.
    auto ed = alphaEditor(field);
    EXPECT_EQ("12", f4());
    m_pIme->setActive(false);
    EXPECT_EQ("", f4()) << "no edit, no mode";
}

TEST_F(ImeModeLabel, OtherEditorsLeaveF4Blank)
{
    WStringC ptNo("A1");
    PointNoAdgC field(600, &ptNo, nullptr);
    {
        auto ed = alphaEditor(field);
        ASSERT_EQ("Abc", f4());
    }
    // A plain text editor, as every editor that is not the text editor
    // updates the input method.
    TextEdC plain("123");
    plain.updateIme();
    EXPECT_EQ("", f4());
}

TEST_F(ImeModeLabel, APackageWithoutTheTextsShowsTheDefaults)
{
    MmiC::loadUIDescription(nullptr, 0);
    WStringC ptNo("A1");
    PointNoAdgC field(600, &ptNo, nullptr);
    auto ed = alphaEditor(field);
    EXPECT_EQ("ABC", f4());
    EditorTest::key(*ed, KeyEvtC::KC_F4);
    EXPECT_EQ("123", f4());
    takeAssertFailures();
}

} // namespace
} // namespace edtest
