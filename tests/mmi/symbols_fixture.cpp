/*
 * Records drawing calls for the symbol suites and sets up what those suites need. A call is stored
 * as a DrawOp and then carried out by ZorvanDC, so a test can check both the list of calls and the
 * pixels in the frame. While the base class draws, m_depth is above zero, which keeps its own
 * inner calls out of the list. SetUp puts the value pools at their defaults and creates the
 * context before usePackage, which loads fonts into it; TearDown stops observing before the
 * context goes.
 */
#include "mmi/symbols_fixture.h"

#include <gtest/gtest.h>

#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/wstring.h"
#include "quarlo/poolsim.h"
#include "quarlo/simcls.h"

namespace mmitest {

RecordingDC::RecordingDC() : ZorvanDC(*MmiC::getFontFactory())
{
}

void RecordingDC::record(DrawOp i_op)
{
    // Callers pass 0 as the mode; the mode in force at the call is filled in here.
    if (m_depth == 0) {
        i_op.mode = getDrawMode();
        m_ops.push_back(std::move(i_op));
    }
}

void RecordingDC::clearArea(const PointC& i_rStart, const SizeC& i_rSize)
{
    // Recorded before the depth is raised, or the call itself would be taken for an inner one and
    // dropped.
    record({DrawOp::CLEAR_AREA, i_rStart, i_rSize, {}, nullptr, 0, {}});
    ++m_depth;
    ZorvanDC::clearArea(i_rStart, i_rSize);
    --m_depth;
}

void RecordingDC::drawBitmap(const PointC& i_rStart, const BitmapC& i_rBmp)
{
    record({DrawOp::BITMAP, i_rStart, i_rBmp.getSize(), {}, i_rBmp.getData(), 0, {}});
    ++m_depth;
    ZorvanDC::drawBitmap(i_rStart, i_rBmp);
    --m_depth;
}

void RecordingDC::drawText(const PointC& i_rStart, const WStringC& i_rText, const SizeC& i_rFontSize)
{
    char buf[WStringC::MAXLEN + 1] = {};
    i_rText.getString(buf, sizeof buf);
    record({DrawOp::TEXT, i_rStart, i_rFontSize, {}, nullptr, 0, buf});
    ++m_depth;
    ZorvanDC::drawText(i_rStart, i_rText, i_rFontSize);
    --m_depth;
}

void RecordingDC::drawLine(const PointC& i_rFrom, const PointC& i_rTo)
{
    record({DrawOp::LINE, i_rFrom, {}, i_rTo, nullptr, 0, {}});
    ++m_depth;
    ZorvanDC::drawLine(i_rFrom, i_rTo);
    --m_depth;
}

void RecordingDC::drawRect(const PointC& i_rStart, const SizeC& i_rSize)
{
    record({DrawOp::RECT, i_rStart, i_rSize, {}, nullptr, 0, {}});
    ++m_depth;
    ZorvanDC::drawRect(i_rStart, i_rSize);
    --m_depth;
}

bool RecordingDC::pixel(int i_x, int i_y) const
{
    return CSimulatorCore::isDarkPixel(getFrame(), i_x, i_y);
}

std::vector<DrawOp> RecordingDC::bitmapsOf(const BitmapC& i_rBmp) const
{
    std::vector<DrawOp> found;
    for (const DrawOp& op : m_ops) {
        // Compares the address of the pixels, so an equal picture stored elsewhere does not match.
        if (op.kind == DrawOp::BITMAP && op.data == i_rBmp.getData() && op.size == i_rBmp.getSize()) {
            found.push_back(op);
        }
    }
    return found;
}

std::vector<DrawOp> RecordingDC::opsOf(DrawOp::Kind i_kind) const
{
    std::vector<DrawOp> found;
    for (const DrawOp& op : m_ops) {
        if (op.kind == i_kind) {
            found.push_back(op);
        }
    }
    return found;
}

void SymbolTest::SetUp()
{
    WidgetTest::SetUp();
    StaPoolSimC::getInstance()->setDefaults();
    SysPoolSimC::getInstance()->setDefaults();
    TempPoolSimC::getInstance()->setDefaults();
    m_dc.emplace();
    usePackage(support::PackageBuilder());
    CSimulatorCore::getInstance()->registerObserver(&m_os);
}

void SymbolTest::TearDown()
{
    CSimulatorCore::getInstance()->unregisterObserver(&m_os);
    m_dc.reset();
    WidgetTest::TearDown();
}

void SymbolTest::usePackage(const support::PackageBuilder& i_builder)
{
    loadPackage(i_builder);
    // Follows loadPackage so that the context takes its fonts from the new package.
    m_dc->loadFonts();
}

void SymbolTest::setSysShort(std::uint16_t i_id, std::int16_t i_value)
{
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(RC_OK, olmetSetSysShort(i_id, i_value));
}

void SymbolTest::drawOnce(WidgetC& io_widget)
{
    CommandC* pCmd = nullptr;
    io_widget.draw(&*m_dc, pCmd);
    EXPECT_EQ(nullptr, pCmd);
}

} // namespace mmitest
