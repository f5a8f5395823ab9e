/*
 * Shows the finished area and lets the user choose how to go on. onActivate() fetches the values
 * from the shared AreaDataC, and nothing here changes that data. Softkeys and ESC end in a report
 * whose value AreaC::handleUserDlgCmd() turns into the next state, so the values here and the
 * cases there must agree.
 */
#include "appl/are/are_d2.h"

#include "appl/are/are_appl.h"
#include "appl/are/are_data.h"
#include "appl/are/are_dbas.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_prog.h"
#include "appl/com/unittext.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "mmii/userdcmd.h"
#include "plat/debug.h"

namespace {

// All three softkeys share this one command, so it cannot tell them apart; handleUserCmd() asks
// the softkey bar which was pressed. Being static, it outlives every dialog that points to it.
UserCmdC s_applCmd(UserCmdC::CMD_USER, 0);

// The value each softkey reports to the application.
constexpr std::int32_t VALUE_BACK = 2;
// Clears the area data before returning to the corners, whereas VALUE_BACK keeps them.
constexpr std::int32_t VALUE_NEW = 1;
// AreaC asks for confirmation before it clears the data and returns to the start dialog; if the
// user declines, this dialog stays.
constexpr std::int32_t VALUE_EXIT = 5;

} // namespace

// The drawing reads the area data while the members are being built, before the assertion can
// check the pointer, so i_pAreaData must not be null.
Area2DlgC::Area2DlgC(AreaDataC* i_pAreaData)
    : UserDialogAdgC(DIALOG_ID),
      m_pAreaData(i_pAreaData),
      m_countAdg(4941, &m_count, nullptr),
      m_areaAdgs{{4942, &m_area[0], nullptr}, {4943, &m_area[1], nullptr}, {4944, &m_area[2], nullptr}},
      m_perimeterAdg(4945, &m_dPerimeter, nullptr),
      m_volumeAdg(4946, &m_volume, nullptr),
      m_areaInPlaneAdg(4947, &m_areaInPlane, nullptr),
      m_polygonAdg(4952, i_pAreaData->getPointTable(), &i_pAreaData->getCountRef()),
      m_volumeInPlaneAdg(4953, &m_volumeInPlane, nullptr),
      m_perimeterInPlaneAdg(4954, &m_dPerimeterInPlane, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(true == isValid ());
    for (SoftkeysAdgC::SoftkeyIdT softkey : {SK_BACK, SK_NEW, SK_EXIT}) {
        m_softkeys.addSoftkey(softkey, &s_applCmd);
    }
    clearDistance();
}

Area2DlgC::~Area2DlgC() = default;

bool Area2DlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pAreaData != nullptr && m_countAdg.isValid() && m_areaAdgs[0].isValid() &&
           m_areaAdgs[1].isValid() && m_areaAdgs[2].isValid() && m_perimeterAdg.isValid() && m_softkeys.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void Area2DlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    // The second and third unit show the plan area, written last.
    makeAreaText(m_pAreaData->getAreaInPlane(), m_areaInPlane, m_area[1], m_area[2]);
    makeAreaText(m_pAreaData->getArea(), m_area[0], m_area[1], m_area[2]);
    m_count.format("%d", m_pAreaData->getNumberOfPoints());
    m_dPerimeter = m_pAreaData->getPerimeter();
    makeVolumeText(m_pAreaData->getVolume(), m_volume);
    makeVolumeText(m_pAreaData->getVolumeInPlane(), m_volumeInPlane);
    m_dPerimeterInPlane = m_pAreaData->getPerimeterInPlane();
}

// Key events are handled completely here and do not reach the base class; all others go to it.
void Area2DlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &Area2DlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void Area2DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // An answer that is already present is kept, so one key never yields two commands.
    if (io_rpCmd != nullptr) {
        return;
    }
    if (i_e->getCode() == KeyEvtC::KC_ESC) {
        areReport(this, VALUE_EXIT, io_rpCmd);
    } else if (i_e->getCode() == KeyEvtC::KC_FNC) {
        // The function dialog is handed over with the command that opens it.
        // AreaC::dropFncDialog() later closes it and deletes it if it came from the pool.
        answerDlgCmd(new FncDlgC(AreaC::APPL_ID, AreaC::APPL_ID), DlgCmdC::MD_OPEN, io_rpCmd);
    }
}

void Area2DlgC::handleCmd(CommandC*& io_rpCmd)
{
    // The null test also protects handleUserCmd(), which reads the sender without checking again.
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void Area2DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    // User commands from any other sender are left as they are.
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        areReport(this, VALUE_BACK, io_rpCmd);
        return;
    case SK_NEW:
        areReport(this, VALUE_NEW, io_rpCmd);
        return;
    case SK_EXIT:
        areReport(this, VALUE_EXIT, io_rpCmd);
        return;
    default:
        // The constructor adds only the three softkeys above, so another id means that the bar and
        // this switch no longer match.
        QUARLO_ASSERT(false);
        return;
    }
}
