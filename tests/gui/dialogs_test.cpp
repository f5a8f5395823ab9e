// The event dialogs: serial text, measurements, and the dialog selection.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "lib_mmi/uidesc.h"
#include "quarlo/gui/measeventdlg.h"
#include "quarlo/gui/selectdlg.h"
#include "quarlo/gui/serialeventdlg.h"
#include "simcore/host_fixture.h"
#include "support/package_builder.h"

namespace {

// Ties the dialog under test to two observers: text it sends is read back from the core's serial
// queue through sent(), and its beeps are stored in m_beeps instead of sounding. The dialog is a
// member, so it is constructed before SetUp runs.
class SerialDialog : public hosttest::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_dialog.setBeeper([this](int i_freq, int i_ms) { m_beeps.push_back({i_freq, i_ms}); });
    }

    // Drains the queue, so a second call returns just what was sent in between. Several tests use
    // this to look at one step at a time; a caller that needs the lines twice must keep the
    // result.
    std::vector<std::string> sent()
    {
        std::vector<std::string> lines;
        while (auto record = m_pCore->getSerialQueue().take()) {
            lines.push_back(record->getText());
        }
        return lines;
    }

    // i_line counts from 0. The caret goes one character into the line, so the tests show that a
    // send takes the whole line and not the text from the caret on. The line must hold text: on an
    // empty line with another below it, Right would step down to the next line.
    void caretOnLine(int i_line)
    {
        QTextCursor cursor(m_dialog.edit()->document()->findBlockByNumber(i_line));
        cursor.movePosition(QTextCursor::Right);
        m_dialog.edit()->setTextCursor(cursor);
    }

    CSerialEventDlg m_dialog;
    std::vector<std::pair<int, int>> m_beeps;
};

TEST_F(SerialDialog, SendAllSendsFromTheCaretsLineToTheEnd)
{
    m_dialog.edit()->setPlainText(QStringLiteral("one\ntwo\nthree\nfour\nfive"));
    caretOnLine(2);
    QTest::mouseClick(m_dialog.sendAllButton(), Qt::LeftButton);
    EXPECT_EQ(sent(), (std::vector<std::string>{"three", "four", "five"}));
    EXPECT_TRUE(m_beeps.empty());
}

TEST_F(SerialDialog, SendAllStopsBeforeTheEmptyLineAfterAFinalLineEnd)
{
    // This text makes four lines: "one", "", "three" and the empty one after the last line end.
    // The empty line in the middle goes out as an empty record; just the one at the end is left
    // out.
    m_dialog.edit()->setPlainText(QStringLiteral("one\n\nthree\n"));
    caretOnLine(0);
    m_dialog.sendAllButton()->click();
    EXPECT_EQ(sent(), (std::vector<std::string>{"one", "", "three"}));
}

TEST_F(SerialDialog, SendOneLineSendsTheCaretsLineAndMovesDownUntilTheEmptyLastLineBeeps)
{
    // The first request ends in a blank that must survive the send, so the expected text below
    // keeps it too.
    m_dialog.edit()->setPlainText(QStringLiteral("PUT/11....+00000001 \nGET/M/WI21\n"));
    caretOnLine(0);
    m_dialog.sendOneButton()->click();
    m_dialog.sendOneButton()->click();
    // Two clicks use up two lines and leave the caret on the empty third. Draining the queue here
    // lets the check after the third click see that click alone.
    EXPECT_EQ(sent(), (std::vector<std::string>{"PUT/11....+00000001 ", "GET/M/WI21"}));
    EXPECT_TRUE(m_beeps.empty());
    m_dialog.sendOneButton()->click();
    EXPECT_TRUE(sent().empty());
    // A recorded pair is frequency, then duration, in the order the beeper gets them: 1000 and 50
    // ms, once.
    EXPECT_EQ(m_beeps, (std::vector<std::pair<int, int>>{{1000, 50}}));
}

// Typed, sent, typed on: a click on the button used to keep the focus, so
// the next line went nowhere and its space pressed the button again (the
// same line sent twice). After either send the keys go into the text, on a
// line of their own: after the last line "Send 1 Line" used to leave the
// caret at its end, and the next request typed was glued to it.
TEST_F(SerialDialog, AfterASendTypingGoesOnInTheTextOnALineOfItsOwn)
{
    m_dialog.show();
    m_dialog.activateWindow();
    // Qt reports an application focus widget just while one of its windows is active. Without this
    // wait the keys below could have no widget to go to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    m_dialog.edit()->setFocus();
    // The keys go to whichever widget has the focus, not straight to the edit, so a button that
    // kept the focus would receive them and the text check would fail. For the same reason the
    // buttons get real mouse clicks here: click() would not move the focus the way a press can.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("FORM/SET/1"));
    QTest::mouseClick(m_dialog.sendOneButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), m_dialog.edit());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("JOB/RCV/COORD/1"));
    QTest::mouseClick(m_dialog.sendOneButton(), Qt::LeftButton);
    EXPECT_EQ(sent(), (std::vector<std::string>{"FORM/SET/1", "JOB/RCV/COORD/1"}));
    // The line end after the second request was added by the send itself. It forms the empty line
    // on which a third request would start.
    EXPECT_EQ(m_dialog.edit()->toPlainText(), QStringLiteral("FORM/SET/1\nJOB/RCV/COORD/1\n"));

    // Send All leaves the text the focus too, on the empty line after the
    // last line sent.
    m_dialog.edit()->setPlainText(QStringLiteral("one\ntwo"));
    caretOnLine(0);
    QTest::mouseClick(m_dialog.sendAllButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), m_dialog.edit());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("three"));
    EXPECT_EQ(m_dialog.edit()->toPlainText(), QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(sent(), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(m_beeps.empty());
}

// Where the caret waits after each button, with and without a line end
// after the last line: on the next line while one follows, else on an
// empty last line, the text otherwise as it was.
TEST_F(SerialDialog, AfterTheLastLineTheCaretWaitsOnAnEmptyLine)
{
    // Both line numbers count from 0. caretLine is where the caret stands before the click,
    // lineAfter where it must stand afterwards, and caretText is the whole text of that line.
    struct CaseS {
        const char* text;
        int caretLine;
        bool bAll;
        const char* textAfter;
        int lineAfter;
        const char* caretText;
    };
    const CaseS cases[] = {
        {"GET/M/WI21", 0, false, "GET/M/WI21\n", 1, ""},
        {"GET/M/WI21\n", 0, false, "GET/M/WI21\n", 1, ""},
        {"a\nb", 0, false, "a\nb", 1, "b"},
        {"a\nb", 1, false, "a\nb\n", 2, ""},
        {"a\nb", 0, true, "a\nb\n", 2, ""},
        {"a\nb\n", 0, true, "a\nb\n", 2, ""},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.bAll ? " Send All" : " Send 1 Line"));
        m_dialog.edit()->setPlainText(QString::fromLatin1(c.text));
        caretOnLine(c.caretLine);
        (c.bAll ? m_dialog.sendAllButton() : m_dialog.sendOneButton())->click();
        EXPECT_EQ(m_dialog.edit()->toPlainText(), QString::fromLatin1(c.textAfter));
        const QTextCursor caret = m_dialog.edit()->textCursor();
        EXPECT_EQ(caret.blockNumber(), c.lineAfter);
        EXPECT_EQ(caret.block().text(), QString::fromLatin1(c.caretText));
        // The result is dropped on purpose: the call empties the queue, so that lines of one case
        // do not pile up into the next.
        sent();
    }
    // Each case starts on a line that holds text, so none of the clicks may beep, not even those
    // that end on the empty last line.
    EXPECT_TRUE(m_beeps.empty());
}

TEST_F(SerialDialog, EmptyTextBeepsAndSendLineRefusesLinesThatDoNotExist)
{
    m_dialog.sendOneButton()->click();
    EXPECT_EQ(m_beeps.size(), 1u);
    m_dialog.edit()->setPlainText(QStringLiteral("a\nb"));
    EXPECT_FALSE(m_dialog.sendLine(-1));
    EXPECT_FALSE(m_dialog.sendLine(2));
    EXPECT_TRUE(m_dialog.sendLine(1));
    EXPECT_EQ(sent(), std::vector<std::string>{"b"});
}

TEST_F(SerialDialog, TextIsSentAsLatin1)
{
    // The degree sign U+00B0 exists in Latin-1 and goes out as the single byte 0xB0. The euro sign
    // U+20AC does not, and is replaced by a question mark.
    m_dialog.edit()->setPlainText(QStringLiteral("Hz 12\u00B034'56\" \u20AC"));
    EXPECT_TRUE(m_dialog.sendLine(0));
    // The literal is split after \xB0 because a hex escape takes in as many hex digits as follow;
    // unsplit, the 3 and 4 would become part of it.
    EXPECT_EQ(sent(), std::vector<std::string>{"Hz 12\xB0" "34'56\" ?"});
}

TEST_F(SerialDialog, LoadedFileBecomesTheTextAndAMissingOneKeepsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes test two conversions at once: CR LF must become a single line end, and the lone
    // byte 0xB0, which is not valid UTF-8, must be read as Latin-1.
    file.write("first\r\nsecond \xB0\r\n");
    // Closing flushes the buffered bytes to disk; loadFile opens the path anew and could otherwise
    // find the file still empty.
    file.close();
    ASSERT_TRUE(m_dialog.edit()->loadFile(path));
    EXPECT_EQ(m_dialog.edit()->toPlainText(), QStringLiteral("first\nsecond \u00B0\n"));
    EXPECT_FALSE(m_dialog.edit()->loadFile(dir.filePath(QStringLiteral("missing.txt"))));
    // The three lines are "first", "second" with its degree sign, and the empty one after the last
    // line end. The same count after the failed load shows that the text was not cleared first.
    EXPECT_EQ(m_dialog.edit()->document()->blockCount(), 3);
}

// Collects the dialog's complaints in m_reports, where tests can compare text and number, and
// reads posted sights back from the core. A refused send thus shows up twice: as a report, and as
// a measurement that is not pending.
class MeasDialog : public hosttest::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_dialog.setReporter([this](const QString& i_message) { m_reports << i_message; });
        // A test that expects nothing to be posted needs the flag down from the start.
        m_pCore->clearMeasurementPending();
    }

    // Sets the two angles, the validity box and the slope distance. The angle unit and the return
    // code stay as the test last left them, so those are chosen separately.
    void fill(const char* i_hz, const char* i_v, bool i_bValid, const char* i_dist)
    {
        m_dialog.hzEdit()->setText(QString::fromLatin1(i_hz));
        m_dialog.vEdit()->setText(QString::fromLatin1(i_v));
        m_dialog.distValidCheck()->setChecked(i_bValid);
        m_dialog.slopeDistEdit()->setText(QString::fromLatin1(i_dist));
    }

    // Lowers the pending flag before the click, so that finding it raised afterwards proves that
    // this click posted. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value; after a failure the caller still gets whatever record the core holds.
    CMeasRecord send()
    {
        m_pCore->clearMeasurementPending();
        QTest::mouseClick(m_dialog.sendButton(), Qt::LeftButton);
        EXPECT_TRUE(m_pCore->isMeasurementPending());
        return m_pCore->getMeasurement();
    }

    CMeasEventDlg m_dialog;
    QStringList m_reports;
};

TEST_F(MeasDialog, StartsInGonWithZerosAndTheFirstReturnCode)
{
    // The ids of the unit buttons are 0 for radians, 1 for gon and 2 for degrees; the conversion
    // test below selects the units by these numbers.
    EXPECT_EQ(m_dialog.unitGroup()->checkedId(), 1);
    EXPECT_EQ(m_dialog.unitGroup()->checkedButton()->text(), QStringLiteral("Gon"));
    EXPECT_EQ(m_dialog.hzEdit()->text(), QStringLiteral("0"));
    EXPECT_FALSE(m_dialog.distValidCheck()->isChecked());
    EXPECT_EQ(m_dialog.returnCodes()->currentIndex(), 0);
    const CMeasRecord record = send();
    EXPECT_EQ(record.getHz(), 0.0);
    EXPECT_EQ(record.getReturnCode(), 0);
}

TEST_F(MeasDialog, ReturnCodeListHasItsOrderAndCodes)
{
    // The order is not numeric (1290 stands before 1283), so the list is compared position by
    // position. RC_OK must stay first, since the dialog starts on index 0.
    const std::vector<std::pair<const char*, int>> expected{
        {"RC_OK", 0},           {"TMC_ANGLE_ERROR", 1290},      {"TMC_NO_FULL_CORRECTION", 1283},
        {"TMC_ACCURACY_GUARANTEE", 1284}, {"RC_ABORT", 8},      {"TMC_DIST_ERROR", 1292},
        {"TMC_DIST_PPM", 1291}, {"TMC_ANGLE_OK", 1285},         {"TMC_ANGLE_NO_FULL_CORR", 1288},
        {"TMC_ANGLE_ACCURACY_G.", 1289}};
    QComboBox* pList = m_dialog.returnCodes();
    // A hard stop, because the loop runs to the list's count and uses it to index expected: a
    // longer list would read past the vector's end.
    ASSERT_EQ(pList->count(), static_cast<int>(expected.size()));
    for (int n = 0; n < pList->count(); ++n) {
        EXPECT_EQ(pList->itemText(n), QString::fromLatin1(expected[n].first));
        EXPECT_EQ(pList->itemData(n).toInt(), expected[n].second);
    }
    EXPECT_TRUE(pList->isEditable());
}

TEST_F(MeasDialog, AnglesAreSentInRadiansFromGonDegreesOrRadians)
{
    // 100 gon is a right angle, hence pi/2 radians. The expected literal lies about 1.6e-15 below
    // the double nearest pi/2, some seven steps, while EXPECT_DOUBLE_EQ allows four. It therefore
    // pins the slightly short value of the conversion; computing with pi at full precision would
    // fail here.
    fill("100", "100", true, "123.456");
    CMeasRecord record = send();
    EXPECT_DOUBLE_EQ(record.getHz(), 1.570796326794895);
    EXPECT_DOUBLE_EQ(record.getV(), 1.570796326794895);
    EXPECT_TRUE(record.isDistValid());
    EXPECT_DOUBLE_EQ(record.getSlopeDist(), 123.456);

    m_dialog.unitGroup()->button(2)->click(); // Deg
    // 90 and 45 degrees give pi/2 and half of it. The fields are filled after the unit is chosen,
    // so these numbers count as typed in the new unit.
    fill("90", "45", false, "0");
    record = send();
    EXPECT_DOUBLE_EQ(record.getHz(), 1.570796326794895);
    EXPECT_DOUBLE_EQ(record.getV(), 1.570796326794895 / 2);
    EXPECT_FALSE(record.isDistValid());

    m_dialog.unitGroup()->button(0)->click(); // Rad
    // Radians must pass through with no factor at all: 0.5 and 1.25 come back as they went in.
    fill("0.5", "1.25", false, "0");
    record = send();
    EXPECT_DOUBLE_EQ(record.getHz(), 0.5);
    EXPECT_DOUBLE_EQ(record.getV(), 1.25);
}

TEST_F(MeasDialog, ChosenOrTypedReturnCodeIsSent)
{
    m_dialog.returnCodes()->setCurrentIndex(m_dialog.returnCodes()->findText(QStringLiteral("TMC_DIST_ERROR")));
    EXPECT_EQ(send().getReturnCode(), 1292);
    // setEditText changes the text but does not itself select an item, so the list index can still
    // point at TMC_DIST_ERROR. Getting 8 instead of 1292 shows that the text decides.
    m_dialog.returnCodes()->setEditText(QStringLiteral("RC_ABORT"));
    EXPECT_EQ(send().getReturnCode(), 8);
    // A number is taken as the code it is, as the headless driver takes it.
    m_dialog.returnCodes()->setEditText(QStringLiteral(" 1291 "));
    EXPECT_EQ(send().getReturnCode(), 1291);
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(MeasDialog, ReturnCodeTextThatNamesNoItemIsReportedAndFocusedAndNothingIsPosted)
{
    fill("50", "60", true, "7");
    // Besides unknown names, the texts probe the edges: "rc_ok" shows that case matters, 65536 is
    // one more than 16 unsigned bits hold, -1 lies below zero, and "12ab" starts as a number but
    // does not end as one.
    for (const char* text : {"xyz", "SOMETHING ELSE", "rc_ok", "", "65536", "-1", "12ab"}) {
        SCOPED_TRACE(text);
        // The reports and the pending flag are both reset for each text; otherwise a report from
        // the round before would spoil the comparison with a list of exactly one.
        m_reports.clear();
        m_pCore->clearMeasurementPending();
        m_dialog.returnCodes()->setEditText(QString::fromLatin1(text));
        QTest::mouseClick(m_dialog.sendButton(), Qt::LeftButton);
        EXPECT_FALSE(m_pCore->isMeasurementPending());
        EXPECT_EQ(m_reports, QStringList{QStringLiteral("Please choose a return code from the list or enter its number.")});
        // This asks the dialog for its own focus child, which is known even though the window is
        // never shown. QApplication::focusWidget() would need an active window.
        EXPECT_EQ(m_dialog.focusWidget(), m_dialog.returnCodes());
        // The whole text is selected, so typing replaces it. For the empty text both sides are
        // empty.
        EXPECT_EQ(m_dialog.returnCodes()->lineEdit()->selectedText(), QString::fromLatin1(text));
    }
    // A bad number is reported before the code: one report a send.
    m_reports.clear();
    // The return code box still holds "12ab" from the loop, so two inputs are bad at once, and
    // just the angle field may be reported.
    fill("fifty", "60", true, "7");
    QTest::mouseClick(m_dialog.sendButton(), Qt::LeftButton);
    EXPECT_EQ(m_reports, QStringList{QStringLiteral("Please enter a number.")});

    // Chosen from the list again, the sight goes out as typed.
    m_reports.clear();
    fill("100", "100", true, "35.12");
    m_dialog.returnCodes()->setCurrentIndex(m_dialog.returnCodes()->findText(QStringLiteral("TMC_ANGLE_OK")));
    const CMeasRecord record = send();
    EXPECT_TRUE(m_reports.isEmpty());
    EXPECT_EQ(record.getReturnCode(), 1285);
    EXPECT_DOUBLE_EQ(record.getSlopeDist(), 35.12);
}

TEST_F(MeasDialog, FieldWithoutAFiniteNumberIsReportedAndFocusedAndNothingIsPosted)
{
    fill("50", "60", true, "7");
    // A good sight goes out first, so the core already holds a record when the bad ones are tried.
    // The loop has to lower the pending flag before each click for that reason.
    send();
    struct Case {
        const char* hz;
        const char* v;
        const char* dist;
        int field;
    };
    // Qt reads "nan" and "inf" as numbers; an overflow reads as infinity.
    for (const Case& c : {Case{"fifty", "100", "8", CMeasEventDlg::IDC_HZ}, Case{"50", "60", "nan", CMeasEventDlg::IDC_SLOPE_DIST},
                          Case{"50", "60", "inf", CMeasEventDlg::IDC_SLOPE_DIST}, Case{"50", "60", "-Infinity", CMeasEventDlg::IDC_SLOPE_DIST},
                          Case{"50", "60", "1e400", CMeasEventDlg::IDC_SLOPE_DIST}, Case{"NaN", "60", "7", CMeasEventDlg::IDC_HZ},
                          Case{"50", "-inf", "7", CMeasEventDlg::IDC_V}, Case{"50", "", "7", CMeasEventDlg::IDC_V},
                          Case{"x", "y", "nan", CMeasEventDlg::IDC_HZ}}) {
        SCOPED_TRACE(std::string(c.hz) + " " + c.v + " " + c.dist);
        m_reports.clear();
        m_pCore->clearMeasurementPending();
        // The distance is marked valid in each case, so a bad distance text has to be caught along
        // with bad angles.
        fill(c.hz, c.v, true, c.dist);
        QTest::mouseClick(m_dialog.sendButton(), Qt::LeftButton);
        EXPECT_FALSE(m_pCore->isMeasurementPending());
        // One field a send: the first that holds no number.
        EXPECT_EQ(m_reports, QStringList{QStringLiteral("Please enter a number.")});
        // The fields carry object names made of "edit" and their control id, which links the id in
        // the case to the real widget. In the last case all three texts are bad and the Hz field
        // must be the one named.
        auto* pField = m_dialog.findChild<QLineEdit*>(QStringLiteral("edit%1").arg(c.field));
        ASSERT_NE(pField, nullptr);
        EXPECT_EQ(m_dialog.focusWidget(), pField);
        EXPECT_EQ(pField->selectedText(), pField->text());
    }

    // A good sight after them goes out as typed.
    m_reports.clear();
    fill("100", "100", true, "35.12");
    const CMeasRecord record = send();
    EXPECT_TRUE(m_reports.isEmpty());
    EXPECT_DOUBLE_EQ(record.getHz(), 1.570796326794895);
    EXPECT_DOUBLE_EQ(record.getV(), 1.570796326794895);
    EXPECT_DOUBLE_EQ(record.getSlopeDist(), 35.12);
    EXPECT_TRUE(record.isDistValid());
}

using SelectDialog = ::testing::Test;

TEST_F(SelectDialog, ListsThePackagesDialogIdsInNumericOrderRightAligned)
{
    support::PackageBuilder builder;
    // The ids are added out of order and with different digit counts, to show sorting by number:
    // as plain text 12000 would come before 200. The added text must not show up as an entry.
    builder.addDialog(200, {0x00}).addDialog(100, {0x00}).addDialog(12000, {0x00}).addText(1, "x");
    CSelectDlg dialog;
    dialog.setPackage(std::make_shared<const std::vector<std::uint8_t>>(builder.build()));
    dialog.show();
    QComboBox* pCombo = dialog.comboBox();
    ASSERT_EQ(pCombo->count(), 3);
    // Ids are padded on the left to five characters, the width of the largest 16-bit value.
    // chosenId() has to read a number out of such a padded text, as the check on 200 shows.
    EXPECT_EQ(pCombo->itemText(0), QStringLiteral("  100"));
    EXPECT_EQ(pCombo->itemText(1), QStringLiteral("  200"));
    EXPECT_EQ(pCombo->itemText(2), QStringLiteral("12000"));
    pCombo->setCurrentIndex(1);
    EXPECT_EQ(dialog.chosenId(), 200);
    dialog.reject();
}

// Shows the dialog on i_package and returns the entries as displayed, padding included, so callers
// compare with " 1000" or trim first. The dialog is rejected before the return and does not
// outlive the call.
QStringList listedIds(const CQuarloDoc::PackageT& i_package)
{
    CSelectDlg dialog;
    dialog.setPackage(i_package);
    dialog.show();
    QStringList ids;
    for (int i = 0; i < dialog.comboBox()->count(); ++i) {
        ids << dialog.comboBox()->itemText(i);
    }
    dialog.reject();
    return ids;
}

// The layouts of a package with many dialogs outgrow the index's 16-bit
// length, which is then stored saturated: the list takes them as the UI
// loader does.
TEST_F(SelectDialog, ListsTheDialogsOfALayoutsPartBeyondSixtyFourKilobytes)
{
    support::PackageBuilder builder;
    builder.addText(1, "x");
    // 40 dialogs of 2000 bytes make at least 80000 bytes of layouts, well above the 65535 that a
    // 16-bit length can hold.
    for (std::uint16_t id = 1000; id < 1040; ++id) {
        builder.addDialog(id, support::Bytes(2000, 0x5A));
    }
    // Guards the premise: should the builder's output ever shrink below the limit, the test would
    // pass without touching the saturated length.
    ASSERT_GT(builder.buildDialogs().size(), 0xFFFFu);
    const QStringList ids = listedIds(std::make_shared<const std::vector<std::uint8_t>>(builder.build()));
    ASSERT_EQ(ids.size(), 40);
    EXPECT_EQ(ids.front(), QStringLiteral(" 1000"));
    EXPECT_EQ(ids.back(), QStringLiteral(" 1039"));
}

#ifdef QUARLO_UI_PACKAGE
// The simulator's own package, whose layouts part is far beyond 64 KB: every
// dialog the onboard software can show is offered, and nothing else.
TEST_F(SelectDialog, ListsEveryDialogOfTheSimulatorsOwnPackage)
{
    QFile file(QStringLiteral(QUARLO_UI_PACKAGE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto package = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    // A second reader of the same bytes: UIDescriptionC judges the package independently of the
    // dialog's list, and is asked below for each id the list offers.
    UIDescriptionC description;
    description.load(package->data(), static_cast<std::uint32_t>(package->size()));
    ASSERT_TRUE(description.isValid());

    const QStringList ids = listedIds(package);
    EXPECT_GT(ids.size(), 100);
    EXPECT_TRUE(ids.contains(QStringLiteral("  100")));
    for (const QString& id : ids) {
        const std::uint8_t* pDialog = nullptr;
        std::uint16_t length = 0;
        EXPECT_TRUE(description.getDialog(static_cast<std::uint16_t>(id.trimmed().toUInt()), pDialog, length))
            << id.toStdString();
    }
}
#endif

TEST_F(SelectDialog, WithoutAUsablePackageTheListIsEmptyAndATypedIdStillCounts)
{
    // Two kinds of unusable package: a null pointer, and 100 bytes of value 7. The parentheses
    // matter, as braces would make a vector of two bytes, 100 and 7.
    for (const auto& package : {CQuarloDoc::PackageT(), std::make_shared<const std::vector<std::uint8_t>>(100, 7)}) {
        CSelectDlg dialog;
        dialog.setPackage(package);
        dialog.show();
        EXPECT_EQ(dialog.comboBox()->count(), 0);
        dialog.comboBox()->setEditText(QStringLiteral(" 300"));
        EXPECT_EQ(dialog.chosenId(), 300);
        dialog.comboBox()->setEditText(QStringLiteral("abc"));
        // Text that is no number yields 0, while the blank before 300 was ignored.
        EXPECT_EQ(dialog.chosenId(), 0);
        dialog.reject();
    }
    EXPECT_EQ(QStringLiteral("Quarlo: Select a Dialog"), CSelectDlg().windowTitle());
}

} // namespace
