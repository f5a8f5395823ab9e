// A progress bar: a frame, filled from the left by the fraction of the work
// done, and the percentage under it. The fraction is the program's float,
// which the progress-bar adget points at.
#pragma once

#include "lib_mmi/bitmap.h"
#include "lib_mmi/widget.h"

class ProgressBarWdgC : public LeafWdgC {
public:
    // The frame of a bar read from a layout, which gives none.
    static constexpr SizeC LAYOUT_BAR_SIZE{150, 30};
    // Room between the frame and the percentage under it.
    static constexpr int LABEL_GAP = 2;

    // i_barSize: the frame's size, for layouts built in code.
    explicit ProgressBarWdgC(const SizeC& i_barSize = SizeC(0, 0));
    ~ProgressBarWdgC() override;

    // Drawn at every pass; the bar asks for the page to be repainted whole
    // next time, so that a shrinking fill leaves nothing behind.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool read(UIIStreamC& io_stream) override;

    const SizeC& getBarSize() const { return m_barSize; }

private:
    // The program's fraction (0 to 1) behind the adget; none when the
    // adget points at none or is no progress-bar adget.
    const float* getFraction() const;

    SizeC m_barSize;
};
