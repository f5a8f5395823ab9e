// The reflector plan of the as-built check: the reference line as an
// upright axis through the middle of a 119 x 133 box, its start point, and
// the reflector and the instrument at their distances along the line
// (upwards) and across it (to the right), all at one scale that fits them.
// The values come from its adget (ReflectorPosAdgC); the plan is drawn
// afresh at every pass and asks for a full repaint, since its symbols move.
#pragma once

#include <climits>

#include "lib_mmi/widget.h"

class ReflectorPosWdgC : public LeafWdgC {
public:
    // A position whose symbol is not drawn.
    static constexpr PointC NULL_POINT{INT_MIN, INT_MIN};

    ReflectorPosWdgC();
    ~ReflectorPosWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    // Reads the record and makes itself its adget's widget.
    bool read(UIIStreamC& io_stream) override;

    // Where the last pass placed the symbols' centres, relative to the
    // widget's position; NULL_POINT when a value was unset.
    const PointC& getReflectorPos() const { return m_refPos; }
    const PointC& getInstrumentPos() const { return m_insPos; }
    const PointC& getStartPos() const { return m_staPos; }

    // The 7 x 7 reflector, which the stake-out guide shows too.
    static const BitmapC& getReflectorSymbol();
    static const BitmapC& getInstrumentSymbol();
    static const BitmapC& getStartSymbol();

private:
    // Places the symbols for the adget's values (lengths along and across).
    void place(double i_refAlong, double i_refAcross, double i_insAlong, double i_insAcross);

    PointC m_refPos;
    PointC m_insPos;
    PointC m_staPos;
    PointC m_axisFrom;
    PointC m_axisTo;
    RectC m_box;
};
