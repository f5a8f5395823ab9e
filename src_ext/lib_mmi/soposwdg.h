// The stake-out guide of the layout program: a 119 x 80 plan with the target
// cross in its middle and the reflector where it stands from the target
// (80 pixels per unit of the adget's values), or, while only an angle is
// known, a turning arrow for the instrument; under the plan three rows of a
// direction arrow and a distance or angle. The values come from its adget
// (SetOutPosAdgC); the guide is drawn afresh at every pass unless the adget
// holds it, and asks for a full repaint, since its symbols move.
#pragma once

#include <climits>

#include "lib_mmi/widget.h"

class SetOutPosAdgC;

class SetOutPosWdgC : public LeafWdgC {
public:
    // A position whose symbol is not drawn.
    static constexpr PointC NULL_POINT{INT_MIN, INT_MIN};
    // Texts of the turning instruction above the arrow.
    static constexpr std::uint16_t TXT_TURN_1 = 42;
    static constexpr std::uint16_t TXT_TURN_2 = 43;

    // The direction arrows of the rows under the plan.
    enum ArrowT { ARROW_DOWN, ARROW_UP, ARROW_LEFT, ARROW_RIGHT, ARROW_DOWN_BAR, ARROW_UP_BAR, NOF_ARROWS };

    SetOutPosWdgC();
    ~SetOutPosWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    // Reads the record and makes itself its adget's widget.
    bool read(UIIStreamC& io_stream) override;

    // What the last pass found, relative to the widget's position.
    const PointC& getReflectorPos() const { return m_refPos; }
    const PointC& getAngleMark() const { return m_angleMark; }
    double getAngle() const { return m_angle; }
    const PointC& getCentre() const { return m_centre; }

    static const BitmapC& getArrow(ArrowT i_arrow);
    static const BitmapC& getTargetSymbol();
    // The turning arrow for an angle difference (radians), and where it goes
    // in the plan: longer for larger angles, on the left for turning one
    // way (angle >= 0), on the right for the other.
    static const BitmapC& getTurningArrow(double i_angle, PointC& o_pos);

private:
    void drawPlan(DisplayContextC& io_dc, const PointC& i_p);
    void drawRows(DisplayContextC& io_dc, SetOutPosAdgC& io_adg, const PointC& i_p, const SizeC& i_cell, double i_a,
                  double i_b, double i_c);

    PointC m_centre;
    PointC m_refPos;
    PointC m_angleMark;
    double m_angle;
    RectC m_plan;
};
