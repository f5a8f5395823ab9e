// Reading format texts into the loaded format, and looking data lines up.
#include <gtest/gtest.h>

#include <memory>

#include "frt_fixture.h"

namespace {

using frttest::PH;
using frttest::ReaderS;

// Runs the built-in lines through the calls a loader makes, in the order the reader demands:
// header, instrument line, then readLine for the rest. The lookups afterwards work on the format
// those calls filled.
TEST(FrtReader, BuiltinTextReadsAsTheFormatTableHandsItOver)
{
    const std::vector<std::string> lines = frttest::builtinLines();
    ASSERT_EQ(lines.size(), 30u);
    auto pRead = std::make_unique<ReaderS>();
    FrtReaderC& reader = pRead->reader;
    FrtFormatC& format = pRead->format;
    EXPECT_EQ(reader.checkHeader(lines[0].c_str()), FRT_OK);
    EXPECT_EQ(reader.checkInstrumentLine(lines[1].c_str(), false), FRT_OK);
    EXPECT_EQ(reader.readLine(lines[8].c_str()), FRT_OK);
    // Starts at 10, so with the single call above the reader sees 21 lines through readLine. Only
    // 10 of them become stored lines; unit, factor and name lines set values in the format without
    // taking a slot in its table.
    for (std::size_t i = 10; i < lines.size(); ++i) {
        EXPECT_EQ(reader.readLine(lines[i].c_str()), FRT_OK) << lines[i];
    }
    EXPECT_EQ(reader.getFormatKind(), FrtReaderC::KIND_FRT);
    EXPECT_EQ(format.getLineCount(), 10);
    EXPECT_STREQ(format.getName(), "quibo_cad");
    EXPECT_EQ(format.getUnitLetter(FRT_UNIT_LENGTH), 'M');
    EXPECT_EQ(format.getUnitLetter(FRT_UNIT_ANGLE), 'R') << "line 9 never reaches the reader";
    EXPECT_EQ(format.getUnitLetter(FRT_UNIT_TEMPERATURE), 'C');
    EXPECT_EQ(format.getUnitLetter(FRT_UNIT_PRESSURE), 'H');
    // The letter 'R' above and the code 0 here belong together: an angle letter is present even
    // though nothing in the text set it, so a letter alone does not prove that the text named a
    // unit.
    EXPECT_EQ(format.getNamedUnitCode(FRT_UNIT_ANGLE), 0) << "the text names no angle unit";
    EXPECT_EQ(format.getNamedUnitCode(FRT_UNIT_LENGTH), 20);
    EXPECT_EQ(format.getNamedUnitCode(FRT_UNIT_PRESSURE), 42);
    EXPECT_DOUBLE_EQ(format.getFactor(FRT_UNIT_LENGTH), 1000.0);
    for (std::int16_t type : {2, 8, 11}) {
        EXPECT_STREQ(format.getDefaultText(type), "") << type;
    }
    EXPECT_EQ(format.getDirection(), FrtFormatC::DIRECTION_SEND);

    FrtDataLineC* pLine = nullptr;
    ASSERT_EQ(format.findDataLine(&pLine, FrtLineKeyC(1, 1, 11, 0), 127), FRT_OK);
    // rfind with position 0 can only match at the very start, so this is a prefix test; the rest
    // of the template is left unchecked.
    EXPECT_EQ(std::string(pLine->getTemplate()).rfind("D,%1.16s,,%#1.3f,%1.1s,", 0), 0u);
    ASSERT_EQ(pLine->m_unDataIdCount, 9);
    EXPECT_EQ(pLine->m_dataIds[1].m_unWordId, 88);
    EXPECT_EQ(pLine->m_dataIds[1].m_ucUnitClass, 2);
    EXPECT_EQ(pLine->m_dataIds[1].m_ucType, 8);
    EXPECT_EQ(pLine->m_dataIds[1].m_ucUnitCode, 1);
    EXPECT_EQ(pLine->m_dataIds[1].m_lFlags, 0);
    EXPECT_TRUE(pLine->hasSelector(127));

    // No line for code 11 carries selector 5, so the search falls back to the default line of the
    // same code. Its template differs from the one for 127 in the first field, %01.16s against
    // %1.16s, which shows which line was returned.
    ASSERT_EQ(format.findDataLine(&pLine, FrtLineKeyC(1, 1, 11, 0), 5), FRT_OK);
    EXPECT_EQ(std::string(pLine->getTemplate()).rfind("D,%01.16s,,%#1.3f,0,9911", 0), 0u) << "the default line";
    EXPECT_EQ(pLine->m_key.m_cKind, FrtLineKeyC::KIND_DEFAULT);

    ASSERT_EQ(format.findDataLine(&pLine, FrtLineKeyC(1, 5, 0, 0), -1), FRT_OK);
    EXPECT_EQ(std::string(pLine->getTemplate()), "Z," + PH + ",");
    ASSERT_EQ(format.findSendBlockBegin(&pLine), FRT_OK);
    EXPECT_EQ(std::string(pLine->getTemplate()), "A,01," + PH + ",");

    EXPECT_EQ(format.findDataLine(&pLine, FrtLineKeyC(1, 2, 11, 0), 5), FRT_NOT_FOUND) << "no fallback for kind 2";
    // pLine still pointed at the block-begin line before the failed search, so this proves that a
    // miss overwrites the caller's pointer with null instead of leaving an old line in it.
    EXPECT_EQ(pLine, nullptr);
    EXPECT_EQ(format.findDataLine(&pLine, FrtLineKeyC(1, 1, 99, 0), 0), FRT_NOT_FOUND);
}

TEST(FrtReader, TwoCharacterCodes)
{
    struct CaseS {
        const char* text;
        std::int32_t code;
    };
    // Two digits are read as decimal, 0 to 99. A leading letter continues from 100 in steps of 36,
    // with the second character worth 0 to 35: AZ is 100 + 0 * 36 + 35 = 135, B0 is 100 + 36 = 136
    // and ZZ is 100 + 25 * 36 + 35 = 1035. Case does not matter, and a digit followed by a letter
    // is refused. '[' comes right after 'Z' in ASCII and so tests the upper bound of the letter
    // range.
    const CaseS cases[] = {{"07", 7}, {"99", 99}, {"A0", 100}, {"a0", 100}, {"AZ", 135}, {"B0", 136},
                           {"ZZ", 1035}, {"zz", 1035}, {"0A", -1}, {"A", -1}, {"", -1}, {"A-", -1}, {"[0", -1}};
    for (const CaseS& c : cases) {
        EXPECT_EQ(parseTwoCharCode(c.text), c.code) << c.text;
    }
    EXPECT_EQ(parseTwoCharCode(nullptr), -1);
}

TEST(FrtReader, FrtDataLines)
{
    struct CaseS {
        std::string line;
        std::int16_t result;
    };
    // Take $1110000"%f"208010088;127 as the model. The head splits into direction 1, kind 1,
    // two-character code 10 and a three-digit number 000. The data ID splits into unit class 2,
    // type 08, unit code 01 and word 0088, and after the ';' come selectors of three digits each.
    // Hence 127127 is the same selector twice, and A0 is a valid code while #0 is not.
    const CaseS cases[] = {
        {"$1400000\"A,01," + PH + ",\"", FRT_OK},
        {"$1400000 \t\"A,01," + PH + ",\"", FRT_OK},
        {"$1400000\"A,01," + PH + ",\"x", FRT_SYNTAX},
        {"$1400000\"A,01," + PH + ",", FRT_SYNTAX},        // no closing quote
        {"$1400000A,01,\"", FRT_SYNTAX},                   // no opening quote
        {"$1110000\"%f\"208150088", FRT_SYNTAX},           // distance class, unit code 15
        {"$1110000\"%f\"200010088", FRT_OK},
        {"$1110000\"%f\"208000088", FRT_OK},
        {"$1110000\"%f\"208010088;127", FRT_OK},
        {"$1110000\"%f\"20801008", FRT_SYNTAX},            // a digit short
        {"$1110000\"%f\"208010088;12", FRT_SYNTAX},        // a selector digit short
        {"$1110000\"%f\"208010088;127127", FRT_SELECTOR_HELD},
        {"$1300000\"text\"", FRT_SYNTAX},                  // a text line needs its ';'
        {"$1300000\"text\";101", FRT_OK},
        {"$331234000\"text\"", FRT_OK},                    // direction 3: four-digit code
        {"$1210000\"%f\"208010088;", FRT_SYNTAX},          // kind 2 without ';'
        {"$1210000\"%f\"208010088", FRT_OK},
        {"$11A0000\"%f\"", FRT_OK},
        {"$11#0000\"%f\"", FRT_SYNTAX},
        {"$1110x0\"%f\"", FRT_SYNTAX},
        {"// comment", FRT_OK},
        {"   ", FRT_OK},
        {"/ x", FRT_SYNTAX},
        {"#X", FRT_SYNTAX},
        {"#W", FRT_SYNTAX},
        {"&Wabc", FRT_SYNTAX},
        {"&W 2.5x", FRT_OK},
        {"%X", FRT_SYNTAX},
        {"@Dx", FRT_SYNTAX},
        {"?", FRT_SYNTAX},
    };
    // Each case gets its own reader and format, because some lines are accepted only once per
    // reader and an earlier case could otherwise change a later result.
    for (const CaseS& c : cases) {
        ReaderS read;
        EXPECT_EQ(read.frtLine(c.line), c.result) << c.line;
    }

    ReaderS read;
    ASSERT_EQ(read.frtLine("$1400000\"A,01," + PH + ",\""), FRT_OK);
    FrtDataLineC* pLine = read.format.getLine(0);
    EXPECT_EQ(pLine->m_key, FrtLineKeyC(1, 4, 0, 0));
    EXPECT_EQ(pLine->m_unDataIdCount, 0);
}

TEST(FrtReader, TemplatesMapTheEscapeBytesAndKeepTheirLimit)
{
    ReaderS read;
    // A quote ends the template, so a literal one has to be written as byte 0x13; 0x12 becomes a
    // line feed and 0x14 a carriage return. The literal is split after \x13 and \x12 because b and
    // c are hex digits and would otherwise be taken into the escape.
    ASSERT_EQ(read.frtLine("$1120000\"a\x13" "b\x12" "c\x14\"008001001"), FRT_OK);
    EXPECT_STREQ(read.format.getLine(0)->getTemplate(), "a\"b\nc\r");

    // 1927 characters is the longest template accepted. One more makes the whole line a syntax
    // error; it is not shortened, unlike names and default texts.
    const std::string longest(1927, 'x');
    EXPECT_EQ(ReaderS().frtLine("$1120000\"" + longest + "\""), FRT_OK);
    EXPECT_EQ(ReaderS().frtLine("$1120000\"" + longest + "x\""), FRT_SYNTAX);
}

TEST(FrtReader, UnlistedInstrumentWidensDataIdsAndSelectors)
{
    ReaderS read;
    // The first two results belong to the header and the instrument line, the others to the two
    // data lines. For an instrument outside the list the word takes six digits instead of four and
    // a selector five instead of three. The width follows from the instrument alone, so the narrow
    // form, valid for a listed one, fails here.
    const std::vector<std::int16_t> results =
        read.readFrt("@i:Other", {"$1110000\"%f\"20801000088;00127", "$1110000\"%f\"208010088;127"});
    EXPECT_EQ(results, (std::vector<std::int16_t>{FRT_OK, FRT_OK, FRT_OK, FRT_SYNTAX}));
    const FrtDataLineC* pLine = read.format.getLine(0);
    EXPECT_EQ(pLine->m_dataIds[0].m_unWordId, 88);
    EXPECT_EQ(pLine->m_dataIds[0].m_lFlags, 0);
    EXPECT_TRUE(pLine->hasSelector(127));

    // The @i: prefix is optional and an empty name counts as listed. The name must match as a
    // whole: Melko is listed, Melko 2 is not.
    EXPECT_EQ(FrtReaderC::checkInstrument("@i:Melko"), FrtReaderC::INSTRUMENT_LISTED);
    EXPECT_EQ(FrtReaderC::checkInstrument("Zor"), FrtReaderC::INSTRUMENT_LISTED);
    EXPECT_EQ(FrtReaderC::checkInstrument(""), FrtReaderC::INSTRUMENT_LISTED);
    EXPECT_EQ(FrtReaderC::checkInstrument("@i:Melko 2"), FrtReaderC::INSTRUMENT_OTHER);
}

TEST(FrtReader, OnceOnlyLinesAndTheOrderOfCalls)
{
    ReaderS read;
    // Each repeated line is refused and the first value stays, as the getters below confirm: 'G'
    // and not 'D', "first" and not "second", 2.5 and not 3. A refusal does not stop the reader,
    // since the lines after it still load.
    const std::vector<std::int16_t> results = read.readFrt(
        "@i:Melko", {"#WG", "#WD", "%N first", "%N second", "@Dfn/a", "@Df", "&P2.5", "&P3", "#T F"});
    EXPECT_EQ(results, (std::vector<std::int16_t>{FRT_OK, FRT_OK, FRT_OK, FRT_SYNTAX, FRT_OK, FRT_SYNTAX, FRT_OK,
                                                  FRT_SYNTAX, FRT_OK, FRT_SYNTAX, FRT_OK}));
    EXPECT_EQ(read.format.getUnitLetter(FRT_UNIT_ANGLE), 'G');
    EXPECT_STREQ(read.format.getName(), "first");
    EXPECT_STREQ(read.format.getDefaultText(FrtDataIdC::TYPE_DOUBLE), "n/a");
    EXPECT_DOUBLE_EQ(read.format.getFactor(FRT_UNIT_PRESSURE), 2.5);
    EXPECT_EQ(read.format.getUnitLetter(FRT_UNIT_TEMPERATURE), 'F');

    // Long texts are cut to what the format keeps.
    ReaderS cut;
    // Both texts are 300 characters long, but the limits differ by one: a default text keeps 199
    // characters, a name 200.
    cut.readFrt("@i:Melko", {"@Ds" + std::string(300, 's'), "%N" + std::string(300, 'n')});
    EXPECT_EQ(std::string(cut.format.getDefaultText(FrtDataIdC::TYPE_TEXT)), std::string(199, 's'));
    EXPECT_EQ(std::string(cut.format.getName()), std::string(200, 'n'));

    // Walks through the reader's stages one by one. The error for the same #WG line tells which
    // step is still due: FRT_NOT_OPEN before attach, FRT_SYNTAX before a header, FRT_NO_INSTRUMENT
    // before an instrument line, and FRT_OK after all three.
    FrtFormatC format;
    FrtReaderC reader;
    EXPECT_EQ(reader.checkHeader("@t:FRT"), FRT_NOT_OPEN);
    EXPECT_EQ(reader.readLine("#WG"), FRT_NOT_OPEN);
    EXPECT_EQ(reader.attach(nullptr), FRT_NULL);
    reader.attach(&format);
    EXPECT_EQ(reader.readLine("#WG"), FRT_SYNTAX) << "no header yet";
    EXPECT_EQ(reader.checkHeader(nullptr), FRT_NULL);
    EXPECT_EQ(reader.checkHeader("@t:FRT"), FRT_OK);
    EXPECT_EQ(reader.readLine("#WG"), FRT_NO_INSTRUMENT);
    // With true as the second argument this line is refused, and the reader still waits for an
    // instrument; the next call can supply one without starting again.
    EXPECT_EQ(reader.checkInstrumentLine("@i:Melko", true), FRT_NO_INSTRUMENT);
    EXPECT_EQ(reader.checkInstrumentLine("@i:Zorvan 3", true), FRT_OK);
    EXPECT_EQ(reader.readLine("#WG"), FRT_OK);
    EXPECT_EQ(reader.checkHeader("@frt_orig"), FRT_OK) << "a reader keeps its first header";
    EXPECT_EQ(reader.getFormatKind(), FrtReaderC::KIND_FRT);

    // A refused header leaves the kind at KIND_NONE, so later lines fail just as they do when no
    // header was given.
    FrtReaderC bad;
    bad.attach(&format);
    EXPECT_EQ(bad.checkHeader("@x"), FRT_SYNTAX);
    EXPECT_EQ(bad.getFormatKind(), FrtReaderC::KIND_NONE);
    EXPECT_EQ(bad.readLine("#WG"), FRT_SYNTAX);
}

TEST(FrtReader, OrigLines)
{
    struct CaseS {
        std::string line;
        std::int16_t result;
    };
    // This dialect is stricter than the one in FrtDataLines: comments and blank lines are errors,
    // and so is anything after a number, where the other accepts "&W 2.5x". Data IDs are bare
    // groups of three digits, so 081082 gives the words 81 and 82, while 08 is too short. Spaces
    // are allowed around the letter in "$ M " but not before the quote in "@_J ".
    const CaseS cases[] = {
        {"&W1.5", FRT_OK},
        {"&W 1.5", FRT_OK},
        {"&W1.5x", FRT_SYNTAX},
        {"&W1.5 ", FRT_SYNTAX},
        {"&C7", FRT_OK},
        {"&P7", FRT_OK},
        {"&T7", FRT_SYNTAX},
        {"#W G", FRT_OK},
        {"#WC", FRT_SYNTAX},
        {"#L F", FRT_OK},
        {"#LD", FRT_SYNTAX},
        {"#TC", FRT_SYNTAX},
        {"%N old", FRT_OK},
        {"$M\"M,%f\"081082", FRT_OK},
        {"$ M \"M,%f\"081", FRT_OK},
        {"$M\"M,%f\"08", FRT_SYNTAX},
        {"$Q\"x\"", FRT_SYNTAX},
        {"$M\"x" + std::string(1929, 'y'), FRT_SYNTAX},
        {"$M\"" + std::string(1928, 'y') + "\"", FRT_SYNTAX},
        {"@_J\"J,%s\"", FRT_OK},
        {"@_J \"J,%s\"", FRT_SYNTAX},
        {"@AS\"S\"", FRT_OK},
        {"@AX\"S\"", FRT_SYNTAX},
        {"@BA\"begin\"", FRT_OK},
        {"@BE\"end\"", FRT_OK},
        {"@BE\"end", FRT_SYNTAX},
        {"@BX\"x\"", FRT_SYNTAX},
        {"// comment", FRT_SYNTAX},
        {"", FRT_SYNTAX},
    };
    for (const CaseS& c : cases) {
        ReaderS read;
        EXPECT_EQ(read.origLine(c.line), c.result) << c.line;
    }

    ReaderS read;
    // One reader takes all six lines, so the second #W and the second &W are refused even with
    // record and text lines in between.
    const char* lines[] = {"&W1.5", "#WG", "$M\"M,%f\"081082", "@AS\"S\"", "#WD", "&W2"};
    std::vector<std::int16_t> results;
    for (const char* line : lines) {
        results.push_back(read.origLine(line));
    }
    EXPECT_EQ(results, (std::vector<std::int16_t>{FRT_OK, FRT_OK, FRT_OK, FRT_OK, FRT_SYNTAX, FRT_SYNTAX}));
    EXPECT_DOUBLE_EQ(read.format.getFactor(FRT_UNIT_ANGLE), 1.5);
    EXPECT_EQ(read.format.getUnitLetter(FRT_UNIT_ANGLE), 'G');
    const FrtDataLineC* pRecord = read.format.getLine(0);
    // Old-style lines are stored under the same kind of key as the numeric ones. $M becomes kind 7
    // with code 10, and @AS becomes the text line that $1300000"...";101 would give, selector 101
    // included. Lookups therefore need not know which dialect was read.
    EXPECT_EQ(pRecord->m_key, FrtLineKeyC(1, 7, 10, 0));
    ASSERT_EQ(pRecord->m_unDataIdCount, 2);
    EXPECT_EQ(pRecord->m_dataIds[1].m_unWordId, 82);
    EXPECT_EQ(pRecord->m_dataIds[1].m_ucUnitClass, 0);
    EXPECT_EQ(pRecord->m_dataIds[1].m_lFlags, 1);
    const FrtDataLineC* pText = read.format.getLine(1);
    EXPECT_EQ(pText->m_key, FrtLineKeyC(1, 3, 0, 0));
    EXPECT_TRUE(pText->hasSelector(101));
}

TEST(FrtFormat, LookupsByKeySelectorAndContinuation)
{
    ReaderS read;
    read.readFrt("@i:Melko", {"$1110000\"first\"004001001;127", "$1110000\"second\"004001001",
                              "$1710000\"fallback\"004001001;", "$1110000\"third\"004001001;005",
                              "$1110000\"\"004001001"});
    FrtFormatC& format = read.format;
    FrtDataLineC* pLine = nullptr;
    struct CaseS {
        std::int16_t selector;
        const char* text;
    };
    // Selector 0 finds the first line without selectors, and -1 accepts any line, so the first in
    // table order wins. No line of kind 1 holds 9, which leaves the kind 7 line with the same code
    // 10.
    const CaseS cases[] = {{127, "first"}, {0, "second"}, {5, "third"}, {-1, "first"}, {9, "fallback"}};
    for (const CaseS& c : cases) {
        ASSERT_EQ(format.findDataLine(&pLine, FrtLineKeyC(1, 1, 10, 0), c.selector), FRT_OK) << c.selector;
        EXPECT_STREQ(pLine->getTemplate(), c.text) << c.selector;
    }

    ASSERT_EQ(format.findDataLine(&pLine, FrtLineKeyC(1, 1, 10, 0), -1), FRT_OK);
    std::vector<std::string> next;
    // Continues from the -1 search in table order and stays with the key, so the kind 7 line
    // between "second" and "third" is not returned.
    while (format.findNextDataLine(&pLine) == FRT_OK) {
        next.emplace_back(pLine->getTemplate());
    }
    EXPECT_EQ(next, (std::vector<std::string>{"second", "third"})) << "lines without a template are skipped";
    EXPECT_EQ(format.findNextDataLine(&pLine), FRT_NOT_FOUND);
    EXPECT_EQ(pLine, nullptr);

    FrtDataIdC* pId = nullptr;
    ASSERT_EQ(format.findDataLine(&pLine, FrtLineKeyC(1, 1, 10, 0), 127), FRT_OK);
    // The same line "first" had successors when it was found with -1. What follows depends on how
    // the line was looked up, not only on which line is passed in.
    EXPECT_EQ(format.findNextDataLine(&pLine), FRT_NOT_FOUND) << "a selector hit ends the continuation";
    // A failed continuation sets pLine to null, so the line must be looked up again before its
    // data IDs are read.
    ASSERT_EQ(format.findDataLine(&pLine, FrtLineKeyC(1, 1, 10, 0), 127), FRT_OK);
    EXPECT_EQ(pLine->getDataId(0, &pId), FRT_OK);
    EXPECT_EQ(pLine->getDataId(1, &pId), FRT_NOT_FOUND);
    // The failed request for index 1 does not leave the line's position beyond its only data ID.
    EXPECT_EQ(pLine->m_unCurrent, 0);

    EXPECT_EQ(format.getDirection(), FrtFormatC::DIRECTION_SEND);
    // Lines so far all have direction 1. A single line with direction 2 is enough to turn the
    // format's direction into both, and reset takes it back to none.
    format.addDataLine(&pLine, FrtLineKeyC(2, 6, 14, 0));
    EXPECT_EQ(format.getDirection(), FrtFormatC::DIRECTION_BOTH);
    format.reset();
    EXPECT_EQ(format.getDirection(), FrtFormatC::DIRECTION_NONE);
    EXPECT_EQ(format.findDataLine(&pLine, FrtLineKeyC(1, 1, 10, 0), -1), FRT_NOT_FOUND);
    EXPECT_EQ(format.setFactor(5, 2.0), FRT_OUT_OF_RANGE);
    EXPECT_EQ(format.setDefaultText(0, "x"), FRT_OUT_OF_RANGE);
    EXPECT_EQ(format.setName(nullptr), FRT_NULL);
}

TEST(FrtFormat, TablesAndListsAreBounded)
{
    auto pFormat = std::make_unique<FrtFormatC>();
    FrtDataLineC* pLine = nullptr;
    // Every line has the same default key, so the table accepts duplicates and its limit counts
    // lines, not distinct keys.
    for (int i = 0; i < FrtFormatC::MAX_LINES; ++i) {
        ASSERT_EQ(pFormat->addDataLine(&pLine, FrtLineKeyC()), FRT_OK);
    }
    EXPECT_EQ(pFormat->addDataLine(&pLine, FrtLineKeyC()), FRT_FULL);

    for (int i = 0; i < FrtDataLineC::MAX_DATA_IDS; ++i) {
        // pLine is used after the refused add above, so this part relies on addDataLine leaving a
        // usable line in it when the table is full. Setting it to null there, as a failed search
        // does, would crash the test.
        ASSERT_EQ(pLine->addDataId(FrtDataIdC()), FRT_OK);
    }
    EXPECT_EQ(pLine->addDataId(FrtDataIdC()), FRT_FULL);
    for (int i = 1; i <= FrtDataLineC::MAX_SELECTORS; ++i) {
        ASSERT_EQ(pLine->addSelector(i), FRT_OK);
    }
    // The list is already full at this point, yet 3 is reported as held: the duplicate check comes
    // before the capacity check. A new value such as 99 gets FRT_FULL.
    EXPECT_EQ(pLine->addSelector(3), FRT_SELECTOR_HELD);
    EXPECT_EQ(pLine->addSelector(99), FRT_FULL);
}

} // namespace
