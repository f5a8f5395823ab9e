// Fixture of the suites of the symbol and graphic widgets and their adgets:
// a display context that records what is drawn (and draws it), the value
// pools of the simulated OS at their defaults, and the frames the OS got.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib_mmi/zorvandc.h"
#include "mmi/evtctrl_fixture.h"
#include "mmi/widget_fixture.h"

namespace mmitest {

// One drawing call as the widget made it (the calls a display context makes
// to carry it out are not recorded).
struct DrawOp {
    enum Kind { BITMAP, LINE, RECT, TEXT, CLEAR_AREA };
    Kind kind;
    PointC at;
    // Bitmap, rectangle, area or font size.
    SizeC size;
    // End of a line.
    PointC to;
    // The pixels of a bitmap: tells symbols apart.
    const std::uint8_t* data = nullptr;
    std::int32_t mode = 0;
    // A text's characters, 8-bit.
    std::string text;
};

class RecordingDC : public ZorvanDC {
public:
    RecordingDC();

    void clearArea(const PointC& i_rStart, const SizeC& i_rSize) override;
    void drawBitmap(const PointC& i_rStart, const BitmapC& i_rBmp) override;
    void drawText(const PointC& i_rStart, const WStringC& i_rText, const SizeC& i_rFontSize) override;
    void drawLine(const PointC& i_rFrom, const PointC& i_rTo) override;
    void drawRect(const PointC& i_rStart, const SizeC& i_rSize) override;

    bool pixel(int i_x, int i_y) const;
    // The drawn bitmaps whose pixels are i_rBmp's.
    std::vector<DrawOp> bitmapsOf(const BitmapC& i_rBmp) const;
    std::vector<DrawOp> opsOf(DrawOp::Kind i_kind) const;
    void forget() { m_ops.clear(); }

    std::vector<DrawOp> m_ops;

private:
    void record(DrawOp i_op);

    int m_depth = 0;
};

class SymbolTest : public WidgetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the package the UI description, for the MMI and the recording
    // display context.
    void usePackage(const support::PackageBuilder& i_builder);
    void setSysShort(std::uint16_t i_id, std::int16_t i_value);
    // A draw pass over one widget, with no command; the widget must leave
    // the command alone.
    void drawOnce(WidgetC& io_widget);

    std::optional<RecordingDC> m_dc;
    OsRecorder m_os;
};

} // namespace mmitest
