// The code list over the serial line: the remote requests about it, the
// received Zemf lines that become buffered entries, and the name that a
// broken-off receive gives back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ioa/codelist.h"
#include "ioa/form.h"
#include "ioa/pomu/pomuread.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/yantel.h"
#include "frt_fixture.h"
#include "simcore/sim_fixture.h"

namespace {

using frttest::frtText;
using Lines = std::vector<std::string>;

// Works the code list from both ends of the serial line. request() hands a remote command to
// SerialIOApplicationC and collects the answers, while makeCode() gives a CodeC that either turns
// received lines into buffered entries or, driven by sendAll(), turns stored records into outgoing
// lines. Names and entries are flash records, so the storage is restarted for each test. The CodeC
// hangs on a static pointer, so a test that makes one has to drop it before TearDown() looks at
// that pointer.
class CodeListTransfer : public simtest::SimTest {
protected:
    void SetUp() override
    {
        // The storage goes down and up again because the tests count on a list with neither name
        // nor entries at their start.
        SimTest::SetUp();
        ASSERT_TRUE(YantelC::startUp());
        FSStorageC::shutDown();
        FSStorageC::startUp();
        std::ifstream file(QUARLO_UI_PACKAGE, std::ios::binary);
        ASSERT_TRUE(file) << QUARLO_UI_PACKAGE;
        m_package.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // The package bytes stay in a member while the description is in use, and TearDown()
        // passes null before that member is destroyed.
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        ASSERT_EQ(RC_OK, olmetSetSysShort(250, 0));
        sioResetProtocol();
        // The tests address buffered entries by index from 0, so an entry left by an earlier test
        // would shift them.
        pomuCodeBufferReset();
    }
    void TearDown() override
    {
        // EXPECT and not ASSERT, so that a failed check still lets the cleanup below run.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        EXPECT_EQ(nullptr, SerialIOApplicationC::s_pTheCode);
        EXPECT_EQ(nullptr, SerialIOApplicationC::s_pTheForm);
        {
            // The format table outlives the test: the next ones find Zemf
            // active and the slots empty.
            // Deleting the active slot unloads its format and makes Zemf
            // active.
            FormC form(false);
            form.deleteFormat(FormC::LAST_SLOT);
        }
        YantelC::shutDown();
        FSStorageC::shutDown();
        MmiC::loadUIDescription(nullptr, 0);
        SimTest::TearDown();
    }

    Lines request(const char* i_pText)
    {
        // The observer keeps the output of the whole test, so the count before the call marks
        // where this request's answers begin: with two texts already seen, reading starts at index
        // 2.
        const std::size_t before = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size();
        EXPECT_EQ(nullptr, SerialIOApplicationC::create(i_pText, YantelC::getInstance())) << i_pText;
        Lines lines;
        const auto seen = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        for (std::size_t i = before; i < seen.size(); ++i) {
            lines.push_back(seen[i].text);
        }
        return lines;
    }
    static void storeName(const char* i_pName)
    {
        FSCodeListInfoC name;
        name.setName(i_pName);
        ASSERT_TRUE(name.store());
    }
    // The codes are numbered to differ, as a list holds a code once: 12 entries are C0 to C11. A
    // failed ASSERT leaves this helper, not the test that called it.
    static void storeEntries(int i_count)
    {
        for (int i = 0; i < i_count; ++i) {
            FSCodeListEntryC entry;
            entry.setCode(("C" + std::to_string(i)).c_str());
            ASSERT_TRUE(entry.store());
        }
    }
    // The CodeC of a transfer, as the receive dialog holds it.
    static CodeC& makeCode()
    {
        SerialIOApplicationC::s_pTheCode = new CodeC();
        return *SerialIOApplicationC::s_pTheCode;
    }
    // makeCode() overwrites the pointer without deleting what it held, so this has to run between
    // two transfers.
    static void dropCode()
    {
        delete SerialIOApplicationC::s_pTheCode;
        SerialIOApplicationC::s_pTheCode = nullptr;
    }

    // The send as its dialog drives it: the lines in order, and the
    // closing line when there is one.
    static Lines sendAll(CodeC& io_code, bool* o_pbBlockEnd)
    {
        Lines lines;
        // A refused send gives no lines and leaves o_pbBlockEnd as the caller set it.
        if (!io_code.beginSend()) {
            return lines;
        }
        // The bound turns a send that would not end into a failed comparison instead of a hanging
        // test.
        for (int round = 0; round < 100; ++round) {
            bool bHeadLine = false;
            if (io_code.prepareEntry()) {
                char line[256];
                bool bError = false;
                bool bOk = false;
                io_code.composeLine(line, sizeof(line), &bHeadLine, &bError, &bOk);
                EXPECT_TRUE(bOk);
                lines.emplace_back(line);
            }
            // A round that gave a head line does not end the loop, since the entries are still to
            // come behind it.
            if (!bHeadLine && !io_code.hasMoreEntries()) {
                break;
            }
        }
        char end[256];
        io_code.composeBlockEnd(end, sizeof(end), o_pbBlockEnd);
        if (*o_pbBlockEnd) {
            lines.emplace_back(end);
        }
        return lines;
    }

    std::vector<std::uint8_t> m_package;
};

// The steps build on one another, so their order matters. An answer is the name, the list number
// and the count of live entries. Number 1 is the one list there is; a request naming 2 gets @W127
// and leaves Trees in place for the erase that follows.
TEST_F(CodeListTransfer, RemoteRequestsNameCountAndEraseTheOneList)
{
    const struct {
        const char* request;
        const char* answer;
    } steps[] = {
        {"ERASE/CODE", "?"},
        {"CODE/CONF", ",1,0"},
        {"CODE/SET/Trees/1", "Trees,1,0"},
        {"CODE/CONF", "Trees,1,0"},
        {"CODE/SET/Trees/2", "@W127"},
        {"CODE/RCV/2", "@W127"},
        {"CODE/ERASE/1", ",1,0"},
        {"CODE/CONF", ",1,0"},
    };
    // The value itself is of no interest: the eight requests, refused ones included, have to leave
    // it as they found it.
    std::int16_t busyBefore = -1;
    ASSERT_EQ(RC_OK, olmetGetSysShort(188, &busyBefore));
    for (const auto& step : steps) {
        EXPECT_EQ(Lines{step.answer}, request(step.request)) << step.request;
    }
    std::int16_t busyAfter = -1;
    ASSERT_EQ(RC_OK, olmetGetSysShort(188, &busyAfter));
    EXPECT_EQ(busyBefore, busyAfter) << "the settings guard came back";
}

TEST_F(CodeListTransfer, ConfSendsTheNameAndTheLiveEntries)
{
    storeName("Road");
    storeEntries(12);
    EXPECT_EQ(Lines{"Road,1,12"}, request("CODE/CONF"));

    // A renamed list keeps one live name record: the older one is deleted.
    EXPECT_EQ(Lines{"Way,1,12"}, request("CODE/SET/Way/1"));
    EXPECT_EQ(Lines{"Way,1,12"}, request("CODE/CONF"));
    EXPECT_EQ(Lines{"?"}, request("ERASE/CODE"));
    EXPECT_EQ(Lines{",1,0"}, request("CODE/CONF"));
}

TEST_F(CodeListTransfer, AReceivedZemfLineBecomesABufferedEntry)
{
    // Without a name record storeReceivedEntry() takes nothing, as
    // AListWithoutNameRecordTakesNoEntry shows.
    storeName("Trees");
    CodeC& code = makeCode();
    ASSERT_TRUE(code.isZemfMode());
    // A word is an id, a sign, a value and a closing blank. Word 41 carries the code and word 42
    // the first attribute's value, and the zeros used as filling go: 0000TREE becomes TREE.
    EXPECT_TRUE(code.parseReceivedLine("410001+0000TREE 420001+00000OAK "));
    EXPECT_TRUE(code.storeReceivedEntry());
    ASSERT_EQ(1, pomuCodeBufferCount());
    const FSCodeListEntryC& entry = pomuCodeBufferEntry(0);
    EXPECT_STREQ("TREE", entry.getCode());
    EXPECT_STREQ("OAK", entry.getAttribDefault(0));
    EXPECT_EQ(3, entry.getAttribType(0));
    EXPECT_EQ(0, entry.getAttribFlags(0));
    // The line filled one attribute, yet all eight get type 3 and a name. The names are the UI
    // texts 59 to 66, cut to 16 characters.
    for (unsigned i = 0; i < 8; ++i) {
        char text[64] = {};
        RStringC(static_cast<UIDescriptionC::TxtIdT>(59 + i)).getString(text, sizeof(text));
        EXPECT_EQ(std::string(text).substr(0, 16), entry.getAttribName(i)) << "attribute " << i + 1;
        EXPECT_EQ(3, entry.getAttribType(i));
    }

    EXPECT_TRUE(code.parseReceivedLine("*410002+0000WALL 420002+000000A? "));
    EXPECT_TRUE(code.storeReceivedEntry());
    EXPECT_EQ(2, pomuCodeBufferEntry(1).getAttribFlags(0)) << "a value asking for input is mandatory";
    // With two entries buffered this count already stands at 3, one ahead of
    // pomuCodeBufferCount().
    EXPECT_EQ(3, code.getReceivedCount());

    EXPECT_FALSE(code.parseReceivedLine("420001+00000OAK ")) << "no code word";
    EXPECT_FALSE(code.parseReceivedLine("41000+000000000000000000000000TREE ")) << "a word over 25 characters";
    EXPECT_FALSE(code.parseReceivedLine("410001+0000TREE 420001+00000OAK")) << "a last word not ended";
    // Padding in front of a value goes, but a blank inside it stays: OAK ROAD is one value and not
    // cut at OAK.
    EXPECT_TRUE(code.parseReceivedLine("410001+     ELM 420001+OAK ROAD ")) << "values padded with blanks";
    EXPECT_TRUE(code.storeReceivedEntry());
    EXPECT_STREQ("ELM", pomuCodeBufferEntry(2).getCode());
    EXPECT_STREQ("OAK ROAD", pomuCodeBufferEntry(2).getAttribDefault(0));
    // A repeated code is refused while parsing, before storeReceivedEntry() comes into play, and
    // the comparison ignores case.
    EXPECT_FALSE(code.parseReceivedLine("410001+    TREE ")) << "a code received before";
    EXPECT_FALSE(code.parseReceivedLine("410001+    tree ")) << "a code received before, in another case";
    EXPECT_FALSE(code.parseReceivedLine("410001+         ")) << "an empty code";
    EXPECT_EQ(3, pomuCodeBufferCount());
    // A value is a word as an id is: its leading zeros and sign go.
    EXPECT_TRUE(code.parseReceivedLine("410001+0000PIPE 420001+00000007 430001-00000007 "));
    EXPECT_TRUE(code.storeReceivedEntry());
    EXPECT_STREQ("7", pomuCodeBufferEntry(3).getAttribDefault(0));
    EXPECT_STREQ("7", pomuCodeBufferEntry(3).getAttribDefault(1));
    dropCode();
}

// A code or a value holding a control byte would go back out inside the
// list's downloads: the line is refused whole, and the lines around it are
// taken. A tab is a blank; a word that is no code or value is not read.
TEST_F(CodeListTransfer, AZemfLineWithAControlByteInItsCodeOrAValueIsRefused)
{
    storeName("Trees");
    CodeC& code = makeCode();
    // Literals are split behind a hex escape because the escape swallows every hex digit that
    // follows: unsplit, \x1AEE would be read as one number. Words 42 to 49 hold the eight
    // attribute values, so a control byte in 49 counts and one in 50 does not.
    const struct {
        const char* line;
        const char* code; // buffered as, or none: refused
    } cases[] = {
        {"410001+0000T\x1A" "EE ", nullptr},
        {"*410001+0000000000000X\x1A" "Y ", nullptr},
        {"410001+0000\x01" "ASH ", nullptr},
        {"410001+0000ELM\r ", nullptr},
        {"410001+000BEECH 420001+0000O\x1A" "AK ", nullptr},
        {"410001+000BEECH 490001+00000\x1F" "A? ", nullptr},
        {"410001+000BEECH 420001+00000OAK 480001+000000\x1A" "A ", nullptr},
        {"410001+000T\tREE 420001+0000O\tAK ", "T\tREE"},
        {"410001+000BIRCH 500001+000000\x1A" "A ", "BIRCH"},
        {"410001+000BEECH 420001+00000OAK ", "BEECH"},
    };
    // One CodeC takes every case. BEECH is refused three times for a byte in its values and still
    // accepted at the end, so a refused line does not mark its code as received.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const int before = pomuCodeBufferCount();
        if (c.code == nullptr) {
            EXPECT_FALSE(code.parseReceivedLine(c.line));
            EXPECT_EQ(before, pomuCodeBufferCount());
            continue;
        }
        ASSERT_TRUE(code.parseReceivedLine(c.line));
        ASSERT_TRUE(code.storeReceivedEntry());
        ASSERT_EQ(before + 1, pomuCodeBufferCount());
        EXPECT_STREQ(c.code, pomuCodeBufferEntry(before).getCode());
    }
    // Entry 0 comes from the first accepted line. The tab is kept in the value and not replaced by
    // a blank.
    EXPECT_STREQ("O\tAK", pomuCodeBufferEntry(0).getAttribDefault(0));
    dropCode();
}

TEST_F(CodeListTransfer, OneTransferTakesTwoHundredEntries)
{
    storeName("Trees");
    CodeC& code = makeCode();
    // Each code once: a list holds a code only once.
    const auto line = [](int i_n) {
        char text[32];
        // The C in front keeps the zeros from being dropped as filling: 1 gives the code C0000001.
        std::snprintf(text, sizeof(text), "410001+C%07d ", i_n);
        return std::string(text);
    };
    for (int i = 1; i <= 200; ++i) {
        ASSERT_TRUE(code.parseReceivedLine(line(i).c_str()));
        ASSERT_TRUE(code.storeReceivedEntry()) << i;
    }
    // The limit is checked on storing, not on parsing: the 201st line still parses, and the buffer
    // stays at 200.
    ASSERT_TRUE(code.parseReceivedLine(line(201).c_str()));
    EXPECT_FALSE(code.storeReceivedEntry()) << "the 201st entry";
    EXPECT_EQ(200, pomuCodeBufferCount());
    dropCode();
}

TEST_F(CodeListTransfer, TheZemfSendIsOneLinePerEntryWithoutBlockLines)
{
    storeName("Trees");
    FSCodeListEntryC tree;
    tree.setCode("TREE");
    ASSERT_TRUE(tree.store());
    FSCodeListEntryC wall;
    wall.setCode("WALL");
    ASSERT_TRUE(wall.store());
    // The deleted record lies between two live ones, so the send has to pass over it and go on to
    // OAK.
    ASSERT_TRUE(wall.logDelete());
    FSCodeListEntryC oak;
    oak.setCode("OAK");
    ASSERT_TRUE(oak.store());

    CodeC& code = makeCode();
    ASSERT_TRUE(code.isZemfMode());
    // Starts as true, so that the false below must have been written by composeBlockEnd().
    bool bBlockEnd = true;
    EXPECT_EQ((Lines{"TREE", "OAK"}), sendAll(code, &bBlockEnd)) << "the deleted entry is not sent";
    EXPECT_FALSE(bBlockEnd);
    dropCode();
}

TEST_F(CodeListTransfer, TheFrtSendOpensWithItsBlockAndCodeLinesAndLosesNoEntry)
{
    {
        FormC form(false);
        const Lines text = frtText({"#LF", "$1400000\"BEGIN\"", "$1212000\"CODES\"", "$1112000\"C,%s\"011001041",
                                    "$1500000\"END\""});
        for (std::size_t i = 0; i < text.size(); ++i) {
            ASSERT_EQ(FormC::LINE_OK, form.readFormatLine(text[i].c_str(), static_cast<std::int16_t>(i))) << text[i];
        }
        form.endFormatText();
        ASSERT_TRUE(form.storeFormat(FormC::LAST_SLOT));
    }
    {
        FormC later(false);
        // The loaded format is emptied first, so that the one the send uses has to come back from
        // the slot.
        later.getLoadedFormat()->reset();
        ASSERT_TRUE(later.activateStored(FormC::LAST_SLOT));
        ASSERT_TRUE(later.isActiveLoaded());
    }
    storeName("Trees");
    for (const char* pCode : {"TREE", "OAK"}) {
        FSCodeListEntryC entry;
        entry.setCode(pCode);
        ASSERT_TRUE(entry.store());
    }
    CodeC& code = makeCode();
    ASSERT_FALSE(code.isZemfMode());
    bool bBlockEnd = false;
    // Two entries make five lines: BEGIN and CODES take rounds of their own without using up TREE,
    // and END comes from composeBlockEnd().
    EXPECT_EQ((Lines{"BEGIN", "CODES", "C,TREE", "C,OAK", "END"}), sendAll(code, &bBlockEnd));
    EXPECT_TRUE(bBlockEnd);
    dropCode();

}

TEST_F(CodeListTransfer, AListWithoutNameRecordIsNotSent)
{
    FSCodeListEntryC tree;
    tree.setCode("TREE");
    ASSERT_TRUE(tree.store());
    CodeC& code = makeCode();
    EXPECT_FALSE(code.beginSend());
    EXPECT_FALSE(code.prepareEntry());
    dropCode();
}

TEST_F(CodeListTransfer, AListWithoutNameRecordTakesNoEntry)
{
    CodeC& code = makeCode();
    // Parsing does not look for the name record; the refusal comes when the entry is to be stored.
    ASSERT_TRUE(code.parseReceivedLine("410001+0000TREE "));
    EXPECT_FALSE(code.storeReceivedEntry());
    dropCode();
}

// A broken-off import undoes only the name change its own transfer made: a
// name the list had when the transfer began (set by an earlier request)
// stays, with its codes.
TEST_F(CodeListTransfer, ABrokenOffImportUndoesOnlyItsOwnNameChange)
{
    for (const bool bRenamedByTheTransfer : {true, false}) {
        SCOPED_TRACE(bRenamedByTheTransfer ? "renamed by the transfer" : "renamed before it");
        storeName("Old");
        storeEntries(2);
        if (!bRenamedByTheTransfer) {
            // The rename goes through a CodeC that is dropped before the transfer's own one is
            // made, so New is the name the transfer finds.
            CodeC& earlier = makeCode();
            ASSERT_TRUE(earlier.setListName("New", 1));
            dropCode();
        }
        CodeC& code = makeCode();
        if (bRenamedByTheTransfer) {
            ASSERT_TRUE(code.setListName("New", 1));
        }
        char name[CodeC::NAME_SIZE];
        ASSERT_TRUE(code.getListName(name, 1));
        EXPECT_STREQ("New", name);
        for (const char* line : {"\tCODELIST", "\t\tATTRIBUTES(Attribute, Code)", "\t\t\"A\",\t\"NONE\";", "c"}) {
            ASSERT_TRUE(postSerial(line));
        }
        EXPECT_EQ(POMU_IMPORT_BROKEN_OFF, PomuReaderC::import("DEFINITIONS", 28));
        dropCode();
        // Both passes keep the two entries. The name goes back to Old where this transfer set New,
        // and stays New where it was set before.
        EXPECT_EQ(Lines{bRenamedByTheTransfer ? "Old,1,2" : "New,1,2"}, request("CODE/CONF"));
        // The next pass stores its name and two entries anew, and its expected count of 2 needs an
        // empty list.
        CodeC& erasing = makeCode();
        ASSERT_TRUE(erasing.eraseList());
        dropCode();
    }
}

TEST_F(CodeListTransfer, AFormatObjectOfAnotherOwnerIsUsedAndKept)
{
    FormC* pHeld = new FormC(false);
    SerialIOApplicationC::s_pTheForm = pHeld;
    plat::resetAssertFailures();
    makeCode();
    EXPECT_EQ(1, plat::assertFailures()) << "reported";
    // The one failure is expected, and TearDown() demands a count of 0.
    plat::resetAssertFailures();
    dropCode();
    EXPECT_EQ(pHeld, SerialIOApplicationC::s_pTheForm);
    // The CodeC must have left the form alone, since it is deleted here by its owner; the pointer
    // is then cleared for the check in TearDown().
    delete pHeld;
    SerialIOApplicationC::s_pTheForm = nullptr;
}

} // namespace
