// The button adget and the numbered-text adget: commands, labels, pictures.
#include <gtest/gtest.h>

#include "lib_mmi/antxtadg.h"
#include "lib_mmi/btnadg.h"
#include "lib_mmi/btnwdg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "mmi/widget_fixture.h"

namespace mmitest {
namespace {

// Checks how a button adget turns Enter into a command, where its label comes from and when a
// picture reaches its widget. The button keeps a prototype command and answers Enter with a copy
// that names the button as sender. Labels are set by text id, looked up in the package loaded by
// the fixture, or by string. The numbered-text adget takes a command and a text in the same way.
constexpr std::uint16_t TXT_OK = 30;

class ButtonAdgTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        support::PackageBuilder builder;
        builder.addText(TXT_OK, "OK");
        loadPackage(builder);
    }

    // The answer's id and sender; id -1 for no answer.
    static std::pair<int, const EventHandlerC*> press(ButtonAdgC& io_adg, KeyEvtC::CodeT i_code)
    {
        KeyEvtC evt(i_code);
        // Stays null unless the adget answers the key, which is how an ignored key is recognised.
        CommandC* pCmd = nullptr;
        io_adg.handleEvent(&evt, pCmd);
        if (pCmd == nullptr) {
            return {-1, nullptr};
        }
        const std::pair<int, const EventHandlerC*> answer{pCmd->getId(), pCmd->getSender()};
        // The answer belongs to the caller. Id and sender are read before the delete; the sender
        // points to an event handler, not into the command, so it may be returned.
        delete pCmd;
        return answer;
    }
};

TEST_F(ButtonAdgTest, EnterAnswersACopyOfTheCommandSentByTheButton)
{
    NopCmdC proto(44);
    ButtonAdgC button(410, &proto);
    const auto answer = press(button, KeyEvtC::KC_ENTER);
    EXPECT_EQ(44, answer.first);
    EXPECT_EQ(&button, answer.second);
    EXPECT_EQ(nullptr, proto.getSender()) << "the prototype stays as it was";
    for (const KeyEvtC::CodeT key : {KeyEvtC::KC_1, KeyEvtC::KC_LEFT, KeyEvtC::KC_DOWN, KeyEvtC::KC_ESC}) {
        EXPECT_EQ(-1, press(button, key).first) << "key " << key;
    }
}

TEST_F(ButtonAdgTest, ButtonWithoutCommandReportsAndIgnoresEnter)
{
    // Without a prototype there is nothing to copy, so Enter gives no answer and raises one
    // assertion.
    ButtonAdgC button(411, nullptr);
    EXPECT_EQ(-1, press(button, KeyEvtC::KC_ENTER).first);
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(ButtonAdgTest, LabelComesFromATextIdOrAStringAndAMissingTextKeepsIt)
{
    ButtonAdgC button(412, nullptr);
    EXPECT_TRUE(button.getText()->isEmpty());
    // The explicit type selects the overload for text ids; the cast further down selects the one
    // for strings in the same way.
    button.setText(std::int16_t{TXT_OK});
    EXPECT_EQ(WStringC("OK"), *button.getText());
    // The package has no text 99: the lookup is reported and the label keeps its old value.
    button.setText(std::int16_t{99});
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(WStringC("OK"), *button.getText());
    const WStringC label("Next");
    button.setText(&label);
    button.setText(static_cast<const WStringC*>(nullptr));
    EXPECT_EQ(label, *button.getText());
}

TEST_F(ButtonAdgTest, PictureGoesToTheButtonWidgetOnlyWhileItIsShown)
{
    static const std::uint8_t PIXELS[4] = {0xFF, 0x81, 0x81, 0xFF};
    const BitmapC picture(SizeC(4, 8), PIXELS, 0);
    NopCmdC proto(45);
    ButtonAdgC button(413, &proto);
    // The adget does not store the picture for later: the widget linked below still has none until
    // setBitmap is called again.
    button.setBitmap(&picture); // no view: nothing to hand it to

    ButtonWdgC wdg;
    ASSERT_TRUE(wdg.setAdget(&button));
    EXPECT_EQ(nullptr, wdg.getBitmap());
    // setAdget tells the widget about its adget, but the adget learns of the widget only here, and
    // it needs that link to pass a picture on.
    wdg.setFocus(true); // binds the widget to the adget
    ASSERT_EQ(&wdg, button.getWidget());
    button.setBitmap(&picture);
    EXPECT_EQ(&picture, wdg.getBitmap());
}

TEST_F(ButtonAdgTest, NumberedTextAdgetHoldsTheCommandAndAnOptionalText)
{
    NopCmdC proto(46);
    AutoNumTextAdgC entry(414, &proto);
    EXPECT_EQ(WidgetC::WDG_AUTONUM_TEXT, entry.getWidgetType());
    // The command passed to the constructor is handed out again as the format of the adget.
    EXPECT_EQ(&proto, entry.getFormat());
    EXPECT_TRUE(entry.isValueValid());
    EXPECT_EQ(nullptr, entry.getString());
    entry.setText(std::int16_t{TXT_OK});
    EXPECT_EQ(WStringC("OK"), *entry.getText());
    entry.setText(std::int16_t{-1});
    EXPECT_EQ(WStringC("OK"), *entry.getText()) << "no text id leaves the text";
}

} // namespace
} // namespace mmitest
