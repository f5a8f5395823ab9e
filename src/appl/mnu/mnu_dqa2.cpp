/*
 * Shows seven text fields that are read once, when the page is activated, and then stay as they
 * are, since no timer runs here. fill() rewrites the member strings whose addresses the adgets
 * were given. ESC replaces the page with the settings menu; the softkeys lead to the first status
 * page or end the application.
 */
#include "appl/mnu/mnu_dqa2.h"

#include "appl/com/com_func.h"
#include "appl/com/com_sysval.h"
#include "appl/mnu/mnu_appl.h"
#include "appl/mnu/mnu_dqa1.h"
#include "appl/mnu/mnu_sst.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

constexpr std::int16_t TXT_FIELD_1003 = 31;

// The call delivers two numbers, of which only the second is used. Both start at 0.0, so the
// result is defined even if a failing call writes nothing.
double readDouble(std::uint16_t i_id)
{
    double display = 0.0;
    double value = 0.0;
    const RcT retval = olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value);
    QUARLO_ASSERT(retval==RC_OK);
    return value;
}

// The text of short 181 for field 1006.
std::int16_t textOf181()
{
    // Without parameter 36 the text is settled and the short is not read at all.
    if (!canSetParam36()) {
        return 1011;
    }
    std::int16_t value = 0;
    const RcT retval = olmetGetSysShort(STA_COMPENSATOR_TYPE, &value);
    QUARLO_ASSERT(retval==RC_OK);
    // Several values share a text: 2 and 4 both give 1012. A value outside 0 to 6 asserts and
    // gives 1014.
    switch (value) {
    case 0:
    case 1:
    case 3:
        return 1011;
    case 2:
    case 4:
        return 1012;
    case 5:
    case 6:
        return 1013;
    default:
        QUARLO_ASSERT(false);
        return 1014;
    }
}

} // namespace

// Field ADG_FIRST_FIELD + i shows m_texts[i], so index 5 is field 1006.
MnuQa2DlgC::MnuQa2DlgC()
    : DispatchC(DIALOG_ID),
      m_adgFields{{ADG_FIRST_FIELD, &m_texts[0], nullptr},     {ADG_FIRST_FIELD + 1, &m_texts[1], nullptr},
                  {ADG_FIRST_FIELD + 2, &m_texts[2], nullptr}, {ADG_FIRST_FIELD + 3, &m_texts[3], nullptr},
                  {ADG_FIRST_FIELD + 4, &m_texts[4], nullptr}, {ADG_FIRST_FIELD + 5, &m_texts[5], nullptr},
                  {ADG_FIRST_FIELD + 6, &m_texts[6], nullptr}},
      m_softkeys(ADG_SOFTKEYS)
{
    m_softkeys.addSoftkey(SK_PAGE_1, &s_userCmd);
    m_softkeys.addSoftkey(SK_MAIN_MENU, &s_userCmd);
}

MnuQa2DlgC::~MnuQa2DlgC() = default;

void MnuQa2DlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    fill();
}

void MnuQa2DlgC::onDeactivate()
{
    UserDialogAdgC::onDeactivate();
}

void MnuQa2DlgC::fill()
{
    // Width 5 with two decimals keeps the numbers aligned: 1.5 is printed as " 1.50".
    m_texts[0].format("LAH  %5.2f", readDouble(SYS_LAH_591));
    m_texts[1].format("LAH  %5.2f", readDouble(SYS_LAH_590));
    m_texts[2] = RStringC(TXT_FIELD_1003);
    m_texts[6].format("LAH  %5.2f", readDouble(SYS_LAH_595));
    const SysTextS text(SYS_INSTRUMENT_NAME);
    m_texts[3].format("%s", text.m_sz);
    // The number comes as a double and is printed without decimals, padded to seven places.
    m_texts[4].format("%7.0f", readDouble(SYS_INSTRUMENT_NO));
    m_texts[5] = RStringC(textOf181());
}

void MnuQa2DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(EventC::EVT_KEY==i_e->getType());
    if (i_e->getCode() == KeyEvtC::KC_ESC) {
        answerMnuDialog(this, new MgrSysSettingDlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
    }
}

void MnuQa2DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    if (io_rpCmd->getSender() != &m_softkeys) {
        QUARLO_ASSERT(false);
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_PAGE_1:
        answerMnuDialog(this, new MnuQa1DlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_MAIN_MENU:
        answerMnuApplEnd(this, ApplCmdC::MD_RESET, io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}
