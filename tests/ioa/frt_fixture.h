// Format texts for the format tests: the built-in text split into its
// lines, and a reader fed the way the format table feeds it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ioa/form.h"
#include "ioa/frtformat.h"
#include "ioa/frtreader.h"
#include "ioa/jobmeas.h"
#include "ioa/sioline.h"
#include "ioa/xmltags.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/olmetiwrp.h"

namespace frttest {

const std::string PH(1, '\xA7');

inline FrtDataIdC dataId(std::uint16_t i_word, std::uint8_t i_class, std::uint8_t i_unit, std::int32_t i_flags)
{
    FrtDataIdC id;
    id.m_unWordId = i_word;
    id.m_ucUnitClass = i_class;
    id.m_ucUnitCode = i_unit;
    id.m_lFlags = i_flags;
    return id;
}

inline std::vector<std::string> builtinLines()
{
    std::vector<std::string> lines;
    const char* p = FORM_BUILTIN_TEXT;
    while (*p != '\x1A') {
        lines.emplace_back(p);
        p += lines.back().size() + 1;
    }
    return lines;
}

// Lines 0-9 of an FRT text, then i_content from line 10 on.
inline std::vector<std::string> frtText(const std::vector<std::string>& i_content,
                                        const std::string& i_line9 = "// 9")
{
    std::vector<std::string> lines{"@t:FRT", "@i:Melko", "@v:1.00", "@a:test", "@c:test",
                                   "@d:today", "@o:test", "@l:test", "%Nreceived_format_name", i_line9};
    lines.insert(lines.end(), i_content.begin(), i_content.end());
    return lines;
}

// The format table as the program starts with it: every slot empty and
// deletable, nothing loaded, Zemf active. Erasing the active slot unloads
// it, so each slot is made active before it is erased.
inline void resetFormTable()
{
    FormC form(false);
    for (std::int16_t n = FormC::FIRST_SLOT; n <= FormC::LAST_SLOT; ++n) {
        olmetSetSysShort(136, n);
        form.setProtection(FormatDescriptorC::DELETABLE, n);
        form.deleteFormat(n);
    }
    olmetSetSysShort(136, 0);
}

// What a transfer test starts from: a fresh flash, the transfer's pools
// running, and no format or protocol state left by the test before.
inline void startTransferTest()
{
    FSStorageC::shutDown();
    FSStorageC::startUp();
    for (ClassPoolC* pPool : {&FormC::s_pool, &JobMeasC::s_pool, &XmlC::s_pool}) {
        if (!pPool->isUp()) {
            pPool->start();
        }
    }
    resetFormTable();
    sioResetProtocol();
}

// Stores a format of these content lines in slot i_n and makes it the
// active one, loaded from its slot as a later start finds it.
inline void activateStoredFormat(std::int16_t i_n, const std::vector<std::string>& i_content)
{
    {
        FormC form(false);
        std::int16_t number = 0;
        for (const std::string& line : frtText(i_content)) {
            ASSERT_EQ(FormC::LINE_OK, form.readFormatLine(line.c_str(), number++)) << line;
        }
        form.endFormatText();
        ASSERT_TRUE(form.storeFormat(i_n));
    }
    FormC later(false);
    later.getLoadedFormat()->reset();
    ASSERT_TRUE(later.activateStored(i_n));
    ASSERT_TRUE(later.isActiveLoaded());
}

// A fresh format and a reader attached to it.
struct ReaderS {
    FrtFormatC format;
    FrtReaderC reader;

    ReaderS() { reader.attach(&format); }

    // Header, instrument line (unchecked), then i_lines as content lines.
    std::vector<std::int16_t> readFrt(const std::string& i_instrument, const std::vector<std::string>& i_lines)
    {
        std::vector<std::int16_t> results{reader.checkHeader("@t:FRT"),
                                          reader.checkInstrumentLine(i_instrument.c_str(), false)};
        for (const std::string& line : i_lines) {
            results.push_back(reader.readLine(line.c_str()));
        }
        return results;
    }

    std::int16_t frtLine(const std::string& i_line, const std::string& i_instrument = "@i:Melko")
    {
        return readFrt(i_instrument, {i_line}).back();
    }

    std::int16_t origLine(const std::string& i_line)
    {
        reader.checkHeader("@frt_orig");
        return reader.readLine(i_line.c_str());
    }
};

} // namespace frttest
