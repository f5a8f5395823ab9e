// The state queue of the transfers and the XML tag tracker of the job
// export.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ioa/xmltags.h"
#include "plat/debug.h"

namespace {

// Checks a ring queue of state codes and a tracker that keeps XML elements balanced over
// successive output lines. The queue tests work on the front code: peek reads it, setCurrent
// replaces it and advance drops it. The tracker copies text until detect has seen an XML
// declaration; from then on process keeps a stack of open element names and inserts the end tags
// that are due before it copies a tag. That stack carries over from one call to the next, so the
// order of the lines matters. The fixture starts the tracker's pool before a test and stops it
// afterwards.
TEST(StateQueue, RingOfStateCodes)
{
    StateQueueC queue;
    EXPECT_EQ(11, queue.peek()) << "empty";
    queue.push(3);
    queue.push(4);
    EXPECT_EQ(3, queue.peek());
    // Replaces the front code 3 in place; the 4 behind it stays and comes up after the next
    // advance.
    queue.setCurrent(9);
    EXPECT_EQ(9, queue.peek());
    queue.advance();
    EXPECT_EQ(4, queue.peek());
    queue.advance();
    EXPECT_EQ(11, queue.peek());
    queue.advance();
    queue.setCurrent(5);
    EXPECT_EQ(11, queue.peek()) << "nothing to overwrite or pop when empty";

    // Round the ring more than once.
    for (std::int16_t i = 0; i < 30; ++i) {
        // The queue is empty before each push, so the new code is at once the front. At i == 11
        // the code equals the answer of an empty queue, so that one pass could not tell a lost
        // push.
        queue.push(i);
        EXPECT_EQ(i, queue.peek());
        queue.advance();
    }
    queue.push(1);
    queue.clear();
    EXPECT_EQ(11, queue.peek());
}

TEST(StateQueue, FullRingKeepsItsCodes)
{
    StateQueueC queue;
    // The ring takes one code fewer than SIZE, so this loop fills it completely.
    for (std::int16_t i = 0; i < StateQueueC::SIZE - 1; ++i) {
        queue.push(i);
    }
    plat::resetAssertFailures();
    // A push into the full ring is dropped and reported by one assertion failure; the count was
    // reset just before so that it covers this push alone.
    queue.push(99);
    EXPECT_EQ(1, plat::assertFailures());
    plat::resetAssertFailures();
    EXPECT_EQ(0, queue.peek()) << "the front was not overwritten";
}

class XmlTags : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XmlC::s_pool.isUp()) {
            XmlC::s_pool.start();
        }
        plat::resetAssertFailures();
    }
    void TearDown() override
    {
        XmlC::s_pool.stop();
        // A test that provokes an assertion on purpose has to reset the count before it ends, or
        // it fails here.
        EXPECT_EQ(0, plat::assertFailures());
    }

    // All lines go through the same m_xml, so elements left open by one line, or by an earlier
    // run, affect the next. Every line gets its own zeroed buffer and hence its own entry in the
    // result.
    std::vector<std::string> run(const std::vector<std::string>& i_lines)
    {
        std::vector<std::string> out;
        for (const std::string& line : i_lines) {
            char buffer[512] = {};
            EXPECT_TRUE(m_xml.process(buffer, sizeof(buffer), line.c_str())) << line;
            out.emplace_back(buffer);
        }
        return out;
    }

    XmlC m_xml;
};

TEST_F(XmlTags, DetectionNeedsTheWholeDeclaration)
{
    // The five characters lack the blank that must follow the name; the successful calls in these
    // tests all have it as their sixth character.
    EXPECT_FALSE(m_xml.detect("<?xml", 5));
    EXPECT_FALSE(m_xml.detect("<?xml version", 4)) << "only four characters looked at";
    EXPECT_FALSE(m_xml.detect("<?XML ", 6));
    EXPECT_FALSE(m_xml.isXml());
    EXPECT_TRUE(m_xml.detect("<?xml version=\"1.0\"?>", 21));
    EXPECT_TRUE(m_xml.isXml());
}

TEST_F(XmlTags, LinesAreCopiedUnchangedBeforeADeclaration)
{
    EXPECT_EQ((std::vector<std::string>{"<a><b>x<b>", "</z>"}), run({"<a><b>x<b>", "</z>"}));
    EXPECT_EQ(0, m_xml.getDepth());
}

TEST_F(XmlTags, OpenElementsAreClosedWhereTheOutputNeedsIt)
{
    ASSERT_TRUE(m_xml.detect("<?xml ", 6));
    // A row holds the input lines, the text expected for each line and the depth after the last
    // one. In the first row the second <b> finds b already open, so </b> and a line break go in
    // before it; a and the new b remain, which makes depth 2.
    const struct {
        std::vector<std::string> in;
        std::vector<std::string> out;
        std::uint16_t depth;
    } cases[] = {
        {{"<a><b>x<b>"}, {"<a><b>x</b>\n<b>"}, 2},
        // A sibling opened on a later line closes the one before.
        {{"<job>", "<pt>1", "<pt>2"}, {"<job>", "<pt>1", "</pt>\n<pt>2"}, 2},
        // An element opened again closes everything opened inside it.
        {{"<a><b><c>", "<a>"}, {"<a><b><c>", "</c>\n</b>\n</a>\n<a>"}, 1},
        // An end tag closes what is left open inside its element.
        {{"<a><b><c>", "</a>"}, {"<a><b><c>", "</c>\n</b>\n</a>"}, 0},
        {{"<a>", "</zz>"}, {"<a>", "</zz>"}, 1},
        {{"<a>", "</ >"}, {"<a>", "</ >"}, 0},
        // Empty elements, declarations and comments open nothing.
        {{"<a/><a x=\"1\"/><!-- c --><?pi?><a>"}, {"<a/><a x=\"1\"/><!-- c --><?pi?><a>"}, 1},
        {{"<a >", "< a>"}, {"<a >", "</a>\n< a>"}, 1},
    };
    for (const auto& c : cases) {
        // A new tracker for each row, because elements left open by one row would otherwise be
        // closed in the next.
        XmlC xml;
        ASSERT_TRUE(xml.detect("<?xml ", 6));
        std::vector<std::string> out;
        for (const std::string& line : c.in) {
            char buffer[512] = {};
            EXPECT_TRUE(xml.process(buffer, sizeof(buffer), line.c_str())) << line;
            out.emplace_back(buffer);
        }
        EXPECT_EQ(c.out, out) << c.in.front();
        EXPECT_EQ(c.depth, xml.getDepth()) << c.in.front();
    }
}

TEST_F(XmlTags, StackHoldsTenElementsOfFiftySixCharacters)
{
    ASSERT_TRUE(m_xml.detect("<?xml ", 6));
    std::string line;
    // The names e0 to e11 all differ, so none closes another and twelve elements would be open.
    // The surplus is dropped without an assertion, as TearDown confirms.
    for (int i = 0; i < 12; ++i) {
        line += "<e" + std::to_string(i) + ">";
    }
    run({line});
    EXPECT_EQ(XmlC::MAX_DEPTH, m_xml.getDepth()) << "further names are not pushed";

    XmlC xml;
    ASSERT_TRUE(xml.detect("<?xml ", 6));
    const std::string longName(70, 'n');
    char buffer[512] = {};
    ASSERT_TRUE(xml.process(buffer, sizeof(buffer), ("<" + longName + ">").c_str()));
    // The second tag matches the stored name and closes it. The inserted end tag has the 56 stored
    // characters, while the start tag is copied with all 70.
    ASSERT_TRUE(xml.process(buffer, sizeof(buffer), ("<" + longName + ">").c_str()));
    EXPECT_EQ("</" + longName.substr(0, 56) + ">\n<" + longName + ">", std::string(buffer))
        << "names compare and close by their first 56 characters";
}

TEST_F(XmlTags, OutputStaysWithinItsBuffer)
{
    ASSERT_TRUE(m_xml.detect("<?xml ", 6));
    // Reopening the first of ten open elements inserts ten end tags.
    run({"<a><b><c><d><e><f><g><h><i><j>"});
    char small[20];
    // With the array full of '#', a terminator found later can only have been written by process.
    // The ten end tags with their line breaks take 50 characters and <a> three more, far beyond
    // the 20 available.
    std::memset(small, '#', sizeof(small));
    EXPECT_FALSE(m_xml.process(small, sizeof(small), "<a>"));
    EXPECT_EQ(1, plat::assertFailures()) << "a cut line is reported";
    plat::resetAssertFailures();
    ASSERT_NE(nullptr, std::memchr(small, '\0', sizeof(small))) << "the text ends within the buffer";
}

} // namespace
