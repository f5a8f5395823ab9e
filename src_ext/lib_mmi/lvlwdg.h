// The electronic level: a tube and a vial whose bubbles show the two tilt
// readings, a circular level with the foot screws to turn, and the laser
// plummet's on-symbol and intensity bar. Drawn afresh at every pass; while
// the tilts are in range it asks for a full repaint, since the bubbles move.
#pragma once

#include <cstdint>

#include "lib_mmi/retcodes.h"
#include "lib_mmi/widget.h"

class LevelWdgC : public LeafWdgC {
public:
    // System short values of the laser plummet: on (not 0) and intensity.
    static constexpr std::uint16_t STA_PLUMMET_ON = 102;
    static constexpr std::uint16_t STA_PLUMMET_INTENSITY = 105;
    // Codes of olmetGetTilt for a compensator out of its range.
    static constexpr RcT RC_TILT_RANGE_1 = 1283;
    static constexpr RcT RC_TILT_RANGE_2 = 1290;
    static constexpr RcT RC_TILT_RANGE_3 = 8;

    // The 16 x 16 marks around the circular level.
    enum MarkT {
        MARK_TURN_1_LEFT, MARK_TURN_1_RIGHT, MARK_TURN_2_LEFT, MARK_TURN_2_RIGHT,
        MARK_THIRD_SCREW, MARK_THIRD_SCREW_MIRRORED, MARK_LEVEL_OK, NOF_MARKS
    };

    LevelWdgC();
    ~LevelWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;

    // Pixel offsets of the bubbles and the step of the circular bubble for
    // a tilt in radians; each takes the sign of the tilt.
    static int vialOffset(double i_tilt);
    static int tubeOffset(double i_tilt);
    static int stepIndex(double i_tilt);
    // Where the circular bubble moves for the steps of the two tilts: at
    // most 10 pixels from the centre, x against the second tilt.
    static PointC circleBubbleOffset(int i_step1, int i_step2);
    // Which of the five intensity bars (0 empty .. 4 full) an intensity
    // shows.
    static int barIndex(std::int16_t i_intensity);
    static bool isOutOfRange(RcT i_rc);

    static const BitmapC& getMark(MarkT i_mark);
    static const BitmapC& getBar(int i_index);
    static const BitmapC& getOutOfRangeSymbol();
    static const BitmapC& getCircleBubble();

private:
    // The intensity bar: its data is switched between the five bars.
    BitmapC m_bar;
};
