/*
 * Binds the dialogs' fields to members and fills these members from system values, with HUGE_VAL
 * for a value that is not available. The fields get the members' addresses at construction, so the
 * read methods only have to set the members. The aiming base also swaps the reflector height on
 * activation and back on leaving, and moves the last distance's result to the telescope's current
 * V.
 */
#include "appl/reh/reh_dbas.h"

#include "appl/com/com_sysval.h"
#include "appl/reh/reh_appl.h"
#include "appl/reh/reh_glob.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"

using namespace reh;

UserCmdC* RehDlgC::userCmd()
{
    static UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);
    return &s_userCmd;
}

RehDlgC::RehDlgC(IdT i_dialogId, const FieldsS& i_fields, RehApplC* i_pAppl, bool i_bEditPointId)
    : UserDialogAdgC(i_dialogId), m_ptIdAdg(i_fields.m_pointId, &m_ptId, i_bEditPointId ? userCmd() : nullptr),
      m_horizDistAdg(i_fields.m_horizDist, &m_horizDist, nullptr),
      m_slopeDistAdg(i_fields.m_slopeDist, &m_slopeDist, nullptr),
      m_hzAdg(i_fields.m_hz, &m_hz, nullptr, AngleAdgC::KIND_HZ),
      m_vAdg(i_fields.m_v, &m_v, nullptr, AngleAdgC::KIND_V), m_softkeys(i_fields.m_softkeys), m_pAppl(i_pAppl)
{
    if (i_bEditPointId) {
        m_ptIdAdg.setInputOption(InputOptC::OPT_NO_STAR);
    }
}

RehDlgC::~RehDlgC() = default;

bool RehDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_ptIdAdg.isValid() && m_horizDistAdg.isValid() &&
           m_slopeDistAdg.isValid() && m_hzAdg.isValid() && m_vAdg.isValid() && m_softkeys.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void RehDlgC::readAngles()
{
    m_v = read(SYS_V);
    m_hz = read(SYS_HZ);
}

void RehDlgC::readDistances()
{
    // Asked once for both, so the two distances are set or unset together.
    const bool bDist = isDistanceAvailable();
    m_horizDist = bDist ? read(SYS_HORIZ_DIST, READ_MODE_PLAIN) : HUGE_VAL;
    m_slopeDist = bDist ? read(SYS_SLOPE_DIST, READ_MODE_PLAIN) : HUGE_VAL;
}

RehAimDlgC::RehAimDlgC(IdT i_dialogId, const FieldsS& i_fields, const CoordsS& i_coords, RehApplC* i_pAppl,
                       bool i_bEditPointId)
    : RehDlgC(i_dialogId, i_fields, i_pAppl, i_bEditPointId), m_eastAdg(i_coords.m_east, &m_east, nullptr),
      m_northAdg(i_coords.m_north, &m_north, nullptr), m_heightAdg(i_coords.m_height, &m_height, nullptr)
{
}

RehAimDlgC::~RehAimDlgC() = default;

bool RehAimDlgC::isValid() const
{
    return RehDlgC::isValid() && m_eastAdg.isValid() && m_northAdg.isValid() && m_heightAdg.isValid();
}

void RehAimDlgC::saveReflectorHeight()
{
    // A second activation without leaving in between must not save again: it would keep the height
    // already set to 0 and lose the real one.
    if (m_bSaveReflHeight) {
        RehApplC::saveReflectorHeight(m_savedReflHeight);
        m_bSaveReflHeight = false;
    }
}

void RehAimDlgC::onDeactivate()
{
    RehApplC::restoreReflectorHeight(m_savedReflHeight);
    m_bSaveReflHeight = true;
    m_idHold.hold();
    UserDialogAdgC::onDeactivate();
}

void RehAimDlgC::readCoords(bool i_bDistance)
{
    m_east = i_bDistance ? read(SYS_TARGET_EAST) : HUGE_VAL;
    m_north = i_bDistance ? read(SYS_TARGET_NORTH) : HUGE_VAL;
    m_height = i_bDistance ? read(SYS_TARGET_HEIGHT) : HUGE_VAL;
}

bool RehAimDlgC::readPointing()
{
    // The angles come first, as pointingAt works from the m_v read here. m_horizDist is not
    // touched; the derived dialogs read it themselves.
    readAngles();
    const bool bDistance = isDistanceAvailable();
    const PointingS pointing = bDistance ? pointingAt(m_v) : PointingS{HUGE_VAL, HUGE_VAL};
    m_slopeDist = pointing.m_dSlope;
    m_rise = pointing.m_dRise;
    m_pointHz = pointing.m_dHz;
    // Reads m_height afresh on every call, before the rise is added; otherwise the rises would add
    // up from event to event. A target height of 102.0 with a rise of 1.5 gives 103.5.
    readCoords(bDistance);
    m_height = isSet(m_height) && isSet(m_rise) ? m_height + m_rise : HUGE_VAL;
    return bDistance;
}

double RehAimDlgC::pointingHeightDiff() const
{
    // Uses the m_rise left by the last readPointing, so that has to run first.
    const double measured = read(SYS_HEIGHT_DIFF);
    return isSet(measured) && isSet(m_rise) ? measured + m_rise : HUGE_VAL;
}
