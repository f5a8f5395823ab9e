// The output-format table: its entries, the slots of received formats and
// the loading of format texts. The table is one store for the whole
// program, so each test first empties the slots and unloads the format.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frt_fixture.h"
#include "ioa/form.h"
#include "ioa/frtengine.h"
#include "lib_mmi/olmetiwrp.h"
#include "simcore/sim_fixture.h"

namespace {

// System short 136 holds the number of the active format. A read that fails is reported but does
// not stop the test.
std::int16_t activeShort()
{
    std::int16_t value = -1;
    EXPECT_EQ(RC_OK, olmetGetSysShort(136, &value));
    return value;
}

void setActiveShort(std::int16_t i_value)
{
    // ASSERT_EQ leaves only this helper when it fails; the calling test runs on with the old
    // active number.
    ASSERT_EQ(RC_OK, olmetSetSysShort(136, i_value));
}

std::string nameOf(const FormC& i_form, std::int16_t i_n)
{
    // The buffer starts out filled so that an empty result proves getName wrote a terminator and
    // did not just leave the buffer alone.
    char name[FormatDescriptorC::NAME_SIZE] = "junk";
    i_form.getName(name, sizeof(name), i_n);
    return name;
}

// Builds a whole text as loadFormatText takes it: each line with its NUL, then the end marker. The
// single line "// x" gives 4 + 1 + 1 = 6 bytes.
std::string joined(const std::vector<std::string>& i_lines)
{
    std::string text;
    for (const std::string& line : i_lines) {
        text += line;
        text += '\0';
    }
    return text + FormC::END_MARKER;
}

class FormTable : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        if (!FormC::s_pool.isUp()) {
            FormC::s_pool.start();
        }
        frttest::resetFormTable();
    }
    void TearDown() override
    {
        FormC::s_pool.stop();
        SimTest::TearDown();
    }

    // Reads a text line by line as the format-receive dialog does.
    static std::vector<std::int16_t> receive(FormC& io_form, const std::vector<std::string>& i_lines)
    {
        // Reading goes on after a refused line, so the result has one entry per line. The index is
        // passed as the line number because the reader treats some lines by position.
        // endFormatText must follow the last line before a caller stores the text.
        std::vector<std::int16_t> results;
        for (std::size_t i = 0; i < i_lines.size(); ++i) {
            results.push_back(io_form.readFormatLine(i_lines[i].c_str(), static_cast<std::int16_t>(i)));
        }
        io_form.endFormatText();
        return results;
    }
};

TEST_F(FormTable, EntriesAtStart)
{
    FormC form(false);
    for (std::int16_t n : {0, 1, 7}) {
        EXPECT_TRUE(form.isDefined(n)) << n;
    }
    // Numbers outside the table, here -1 and 8, are answered as empty entries. Entry 6 stands for
    // the loaded format and is empty while nothing is loaded.
    for (std::int16_t n : {-1, 2, 3, 4, 5, 6, 8}) {
        EXPECT_TRUE(form.isEmpty(n)) << n;
        EXPECT_EQ(nameOf(form, n), "") << n;
        EXPECT_EQ(form.getProtection(n), 0) << n;
    }
    EXPECT_EQ(nameOf(form, 0), "Zemf");
    EXPECT_EQ(nameOf(form, 1), "Pomu");
    EXPECT_EQ(nameOf(form, 7), "Quibo CAD");
    EXPECT_EQ(form.getDirection(7), 3);
    EXPECT_EQ(form.getDescriptor(7)->m_nState, FormatDescriptorC::STATE_EMPTY) << "only 0-5 have descriptors";
    EXPECT_STREQ(form.getDescriptor(1)->m_szName, "Pomu");

    // Preset to a number other than the requested 3, so a refused setActive is seen to leave the
    // short untouched.
    setActiveShort(5);
    EXPECT_FALSE(form.setActive(3));
    EXPECT_EQ(activeShort(), 5);
    EXPECT_TRUE(form.setActive(1));
    EXPECT_EQ(activeShort(), 1);
    form.activateCadFormat();
    EXPECT_EQ(form.getActiveFormatNo(), 7);
    form.activateZemf();
    EXPECT_EQ(activeShort(), 0);
    // Storing, deleting and activating from a slot are refused for the fixed entries 0, 1 and 7,
    // for entry 6 and for numbers outside the table.
    for (std::int16_t n : {0, 1, 6, 7, -1}) {
        EXPECT_FALSE(form.storeFormat(n)) << n;
        EXPECT_FALSE(form.deleteFormat(n)) << n;
        EXPECT_FALSE(form.activateStored(n)) << n;
    }
    EXPECT_FALSE(form.activateStored(3)) << "an empty slot";
}

TEST_F(FormTable, BuiltinFormatLoadsWhenItIsActive)
{
    // Must come before the constructor: with true it loads whichever format the short names at
    // that moment.
    setActiveShort(7);
    FormC form(true);
    EXPECT_TRUE(form.isActiveLoaded());
    char name[FormatDescriptorC::NAME_SIZE];
    EXPECT_TRUE(form.getLoadedName(name, sizeof(name)));
    EXPECT_STREQ(name, "Quibo CAD");
    EXPECT_EQ(form.getProtection(6), FormatDescriptorC::PROTECTED);
    EXPECT_EQ(nameOf(form, 6), "Quibo CAD");
    EXPECT_FALSE(form.deleteFormat(7));
    EXPECT_EQ(form.getLoadedFormat()->getLineCount(), 10);
    EXPECT_STREQ(form.getLoadedFormat()->getName(), "quibo_cad");
    EXPECT_EQ(form.getLoadedFormat()->getUnitLetter(FRT_UNIT_ANGLE), 'R');
    EXPECT_TRUE(form.beginOutput());

    // Constructed with false, this object loads nothing itself, so a loaded format here can only
    // be the shared one.
    FormC again(false);
    EXPECT_TRUE(again.isActiveLoaded()) << "the loaded format outlives the object that loaded it";
}

TEST_F(FormTable, ReceivedFormatIsStoredActivatedAndDeleted)
{
    FormC form(false);
    const std::vector<std::string> lines =
        frttest::frtText({"#LF", "$1110000\"F,%s\"011001011;127", "$2114000\"%s\"011001011", "$1400000\"A,01," +
                                                                                      frttest::PH + ",\""});
    const std::vector<std::int16_t> results = receive(form, lines);
    EXPECT_EQ(results, std::vector<std::int16_t>(lines.size(), FormC::LINE_OK));
    ASSERT_TRUE(form.storeFormat(4));
    EXPECT_TRUE(form.isDefined(4));
    EXPECT_EQ(form.getProtection(4), FormatDescriptorC::DELETABLE);
    EXPECT_EQ(form.getDirection(4), 3);
    EXPECT_EQ(nameOf(form, 4), "received_format_") << "names keep 16 characters";
    EXPECT_EQ(form.getDescriptor(4)->m_nState, FormatDescriptorC::STATE_DEFINED);

    // Loaded again from its slot, by a later object.
    FormC later(false);
    // Empties the shared loaded format, which still holds the received text. Without this the
    // checks below could pass without the slot ever being read.
    later.getLoadedFormat()->reset();
    ASSERT_TRUE(later.activateStored(4));
    EXPECT_EQ(activeShort(), 4);
    EXPECT_TRUE(later.isActiveLoaded());
    EXPECT_EQ(later.getLoadedFormat()->getLineCount(), 3);
    EXPECT_EQ(later.getLoadedFormat()->getUnitLetter(FRT_UNIT_LENGTH), 'F');
    EXPECT_TRUE(later.beginOutput());
    EXPECT_TRUE(later.beginInput());

    // Slot 4 is the active one, so deleting it also unloads the format and sets the active number
    // back to 0.
    ASSERT_TRUE(later.deleteFormat(4));
    EXPECT_TRUE(later.isEmpty(4));
    EXPECT_FALSE(later.isActiveLoaded());
    EXPECT_EQ(activeShort(), 0);
    EXPECT_TRUE(later.beginOutput()) << "Zemf needs no loaded format";
    // Points the active number at the slot just emptied: with nothing to load, neither direction
    // may begin.
    setActiveShort(4);
    EXPECT_FALSE(later.beginOutput());
    EXPECT_FALSE(later.beginInput());
}

// A receive that reads the first lines of a new text and then ends without
// storing it (the peer's "c", an abort, a refused line) must not leave that
// half text as the active format: the next transfer reloads the stored one.
TEST_F(FormTable, AReceiveEndedEarlyLeavesNoHalfTextLoaded)
{
    frttest::activateStoredFormat(3, {"$1400000\"STORED-BEGIN\""});
    // One line stops after the header, nine after the %N name line. Eleven is the complete text,
    // 10 header lines and 1 content line, but without endFormatText and storeFormat it still must
    // not count as loaded.
    for (const std::size_t lines : {std::size_t{1}, std::size_t{9}, std::size_t{11}}) {
        FormC receiving(false);
        const auto text = frttest::frtText({"$1400000\"OTHER-BEGIN\""});
        for (std::size_t i = 0; i < lines; ++i) {
            ASSERT_EQ(FormC::LINE_OK, receiving.readFormatLine(text[i].c_str(), static_cast<std::int16_t>(i)));
        }
        EXPECT_FALSE(receiving.isActiveLoaded()) << lines << " lines read";
        EXPECT_EQ(nameOf(receiving, 6), "") << "nothing is loaded";
        EXPECT_FALSE(receiving.beginOutput()) << "the half text is never sent through";
        EXPECT_EQ(activeShort(), 3);

        // The receiving object is still alive here, so the recovery comes from this constructor
        // and not from the other's destructor.
        FormC next(true);
        ASSERT_TRUE(next.isActiveLoaded()) << "the next transfer loads the active format again";
        FrtDataLineC* pLine = nullptr;
        // The template of the begin line tells which text is loaded, the stored one or the
        // interrupted one.
        ASSERT_EQ(FRT_OK, next.getLoadedFormat()->findSendBlockBegin(&pLine));
        EXPECT_STREQ("STORED-BEGIN", pLine->getTemplate());
    }
}

TEST_F(FormTable, LineNineNamesTheFormatAndIsNotRead)
{
    FormC form(false);
    receive(form, frttest::frtText({}, "#WG"));
    EXPECT_EQ(form.getLoadedFormat()->getUnitLetter(FRT_UNIT_ANGLE), 'R');
    FormC other(false);
    receive(other, frttest::frtText({"#WG"}));
    EXPECT_EQ(other.getLoadedFormat()->getUnitLetter(FRT_UNIT_ANGLE), 'G');
}

TEST_F(FormTable, TextsThatCannotBeReadAreRefused)
{
    FormC form(false);
    EXPECT_EQ(form.readFormatLine("// x", 0), FormC::LINE_REFUSED) << "an @frt_orig text has no comments";
    const std::string comment = joined({"// x"});
    EXPECT_FALSE(FormC(false).loadFormatText(comment.data(), comment.size()));

    struct CaseS {
        std::vector<std::string> lines;
        // Index of the line expected to stop the reading.
        std::int16_t failing;
        std::int16_t result;
    };
    const CaseS cases[] = {
        {{"@x:FRT"}, 0, FormC::LINE_BAD_HEADER},
        {{"@t:FRT", "@i:Melko", "2", "3", "4", "5", "6", "7", "8"}, 8, FormC::LINE_REFUSED},
        {frttest::frtText({"$1110000\"%f\"208150088"}), 10, FormC::LINE_REFUSED},
    };
    for (const CaseS& c : cases) {
        FormC reader(false);
        std::int16_t result = FormC::LINE_OK;
        std::size_t i = 0;
        for (; i < c.lines.size() && result == FormC::LINE_OK; ++i) {
            result = reader.readFormatLine(c.lines[i].c_str(), static_cast<std::int16_t>(i));
        }
        // The index alone would not do: a text accepted to its end also leaves i - 1 at its last
        // line.
        EXPECT_EQ(result, c.result) << c.lines.back();
        EXPECT_EQ(static_cast<std::int16_t>(i - 1), c.failing) << c.lines.back();
    }

    // The size is passed because the text has a NUL after each line; without it the string would
    // end after the first.
    const std::string builtin(FORM_BUILTIN_TEXT, FORM_BUILTIN_TEXT_SIZE);
    EXPECT_TRUE(FormC(false).loadFormatText(builtin.data(), builtin.size()));
    const std::string unended = builtin.substr(0, builtin.find('\x1A'));
    EXPECT_FALSE(FormC(false).loadFormatText(unended.data(), unended.size())) << "no end marker";
    const std::string empty(1, FormC::END_MARKER);
    EXPECT_FALSE(FormC(false).loadFormatText(empty.data(), empty.size())) << "no line at all";
    EXPECT_FALSE(FormC(false).loadFormatText(nullptr, 0));
}

TEST_F(FormTable, OrigTextWithoutHeaderIsReadAndNamed)
{
    FormC form(false);
    const std::vector<std::string> lines{"%N old format", "#WG", "$M\"M,%f,%f\"081082"};
    EXPECT_EQ(receive(form, lines), std::vector<std::int16_t>(3, FormC::LINE_OK));
    EXPECT_EQ(form.getLoadedFormat()->getLineCount(), 1);
    ASSERT_TRUE(form.storeFormat(2));
    EXPECT_EQ(nameOf(form, 2), "old format");
    EXPECT_EQ(form.getDirection(2), 1);
    // A reader takes each once-only line once: the text is loaded again
    // through an object of its own, as the transfers do.
    FormC loader(false);
    ASSERT_TRUE(loader.activateStored(2));
    EXPECT_TRUE(loader.isActiveLoaded());
    EXPECT_EQ(loader.getLoadedFormat()->getUnitLetter(FRT_UNIT_ANGLE), 'G');
}

TEST_F(FormTable, FormatTextKeepsRoomForItsEndMarker)
{
    FormC form(false);
    form.clearFormatText();
    // These characters and their NUL take STORED_TEXT_SIZE - 1 bytes, leaving exactly the marker's
    // byte. Even an empty line needs a byte for its NUL and is refused.
    const std::string longest(FormC::STORED_TEXT_SIZE - 2, 'x');
    EXPECT_TRUE(form.appendFormatLine(longest.c_str()));
    EXPECT_FALSE(form.appendFormatLine(""));
    form.clearFormatText();
    // One character more: with its NUL the line would fill the store and leave no byte for the
    // marker. The store is cleared first so that only the length decides.
    const std::string tooLong(FormC::STORED_TEXT_SIZE - 1, 'x');
    EXPECT_FALSE(form.appendFormatLine(tooLong.c_str()));
    EXPECT_EQ(form.readFormatLine(tooLong.c_str(), 0), FormC::LINE_NO_ROOM);
}

TEST_F(FormTable, AtMostTwoObjectsComeFromThePool)
{
    std::unique_ptr<FormC> first(new FormC(false));
    std::unique_ptr<FormC> second(new FormC(false));
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    // With both places taken, new yields null instead of throwing, so nothing has to be deleted.
    // The first two are freed at the end of the test body, before TearDown stops the pool.
    FormC* third = new FormC(false);
    EXPECT_EQ(third, nullptr);
}

// Protection lasts as long as the program: this test comes last.
TEST_F(FormTable, ProtectedSlotIsNeitherDeletedNorOverwritten)
{
    FormC form(false);
    receive(form, frttest::frtText({"$1110000\"F,%s\"011001011"}));
    ASSERT_TRUE(form.storeFormat(5));
    ASSERT_TRUE(form.activateStored(5));
    // 3 is no valid protection, as the same slot accepts PROTECTED below; entry 1 is refused
    // because it is no slot.
    EXPECT_FALSE(form.setLoadedProtection(3, 5));
    EXPECT_FALSE(form.setLoadedProtection(1, 1));
    ASSERT_TRUE(form.setLoadedProtection(FormatDescriptorC::PROTECTED, 5));
    // This store still succeeds after the format was marked as protected. From then on the slot
    // refuses both deletion and a further store.
    ASSERT_TRUE(form.storeFormat(5));
    EXPECT_FALSE(form.deleteFormat(5));
    EXPECT_FALSE(form.storeFormat(5));
    EXPECT_TRUE(form.isDefined(5));
}

} // namespace
