/*
 * Offers the field programs and starts the chosen one. One table ties each program's softkey id
 * and line to a function that makes its application; the instrument class picks the dialog id at
 * construction, and the later branches go by that id. All softkeys and lines share one command, so
 * handleUserCmd() first finds the program from the sender, then checks it against the menu variant
 * and answers with the start of the application. ESC leads back to the main menu.
 */
#include "appl/mgr/mgr_prog.h"

#include <algorithm>
#include <iterator>

#include "appl/are/are_appl.h"
#include "appl/cns/cns_appl.h"
#include "appl/cog/cog_appl.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/cse_data.h"
#include "appl/fst/fst_appl.h"
#include "appl/mgr/mgr_appl.h"
#include "appl/mgr/mgr_menu.h"
#include "appl/mln/mln_appl.h"
#include "appl/reh/reh_appl.h"
#include "appl/rli/rli_appl.h"
#include "appl/rod/rod_appl.h"
#include "appl/sto/sto_appl.h"
#include "appl/tac/tac_appl.h"
#include "appl/trv/trv_appl.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

using SoftkeyIdT = SoftkeysAdgC::SoftkeyIdT;

// A program: its id (its softkey), its numbered line, its application.
struct ProgramS {
    SoftkeyIdT m_id;
    AdgetC::IdT m_line;
    UserApplicationC* (*m_pfnMake)();
};

// Gives each application class a plain function of the same signature, so the constant table can
// hold it and nothing is built until a program is chosen.
template <class T>
UserApplicationC* make()
{
    return new T();
}

// The row index matters: chosenProgram() takes m_lines[i] to mean PROGRAMS[i]. A new program needs
// its row here, a higher NOF_PROGRAMS, its line in the constructor and its id in the softkey list.
constexpr ProgramS PROGRAMS[ProgDlgC::NOF_PROGRAMS] = {
    {2502, 2512, make<TacApplC>},          {2503, 2513, make<StakeOutApplC>},
    {2504, 2514, make<MlnApplC>},          {2505, 2515, make<AreaC>},
    {2506, 2516, make<FreeStationApplC>},  {2507, 2517, make<RehApplC>},
    {2508, 2518, make<RefLineApplC>},      {2509, 2519, make<ConstructionApplC>},
    {2511, 2521, make<COGOApplC>},         {2522, 2523, make<RodApplC>},
    {2524, 2525, make<TraverseApplC>},
};

// The softkeys of each variant, in the order the bar defines them.
constexpr SoftkeyIdT SOFTKEYS_ALL[] = {2502, 2503, 2507, 2508, 2504, 2505, 2506, 2509, 2511, 2522, 2524};
constexpr SoftkeyIdT SOFTKEYS_CLASS_2[] = {2509, 2504, 2505, 2503};
// The small menu takes commands of program ids in this range only.
constexpr SoftkeyIdT FIRST_CLASS_2_ID = 2502;
constexpr SoftkeyIdT LAST_CLASS_2_ID = 2509;
// Works as "none" because no row of PROGRAMS has the id 0.
constexpr SoftkeyIdT NO_PROGRAM = 0;

const ProgramS* findProgram(SoftkeyIdT i_id)
{
    for (const ProgramS& program : PROGRAMS) {
        if (program.m_id == i_id) {
            return &program;
        }
    }
    return nullptr;
}

// The one command of this dialog's softkeys and lines; the sender tells
// them apart.
UserCmdC& progCmd()
{
    // Static, so it outlives the menus whose softkeys and lines are given its address.
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return s_cmd;
}

AdgetC::IdT dialogIdOfInstrument()
{
    return getInstrumentClass() == 2 ? ProgDlgC::DLG_PROGRAMS_CLASS_2 : ProgDlgC::DLG_PROGRAMS;
}

bool isKey(const KeyEvtC* i_e, std::initializer_list<KeyEvtC::CodeT> i_codes)
{
    for (const KeyEvtC::CodeT code : i_codes) {
        if (i_e->getCode() == code) {
            return true;
        }
    }
    return false;
}

} // namespace

ProgDlgC::ProgDlgC()
    : DispatchC(dialogIdOfInstrument()),
      m_softkeys(ADG_SOFTKEYS),
      m_lines{{PROGRAMS[0].m_line, &progCmd()},  {PROGRAMS[1].m_line, &progCmd()},  {PROGRAMS[2].m_line, &progCmd()},
              {PROGRAMS[3].m_line, &progCmd()},  {PROGRAMS[4].m_line, &progCmd()},  {PROGRAMS[5].m_line, &progCmd()},
              {PROGRAMS[6].m_line, &progCmd()},  {PROGRAMS[7].m_line, &progCmd()},  {PROGRAMS[8].m_line, &progCmd()},
              {PROGRAMS[9].m_line, &progCmd()},  {PROGRAMS[10].m_line, &progCmd()}},
      m_pMgrAppl(nullptr)
{
    QUARLO_ASSERT(true == isValid());
    // The distance and the pending code are reset at each construction, so also when the manager
    // builds this menu again after a program has ended.
    clearDistance();
    getCodingData()->setCodePending(false);
    defineSoftkeys();
    m_pMgrAppl = YantelC::getInstance()->getActiveAppl();
}

ProgDlgC::~ProgDlgC() = default;

void ProgDlgC::defineSoftkeys()
{
    switch (getId()) {
    case DLG_PROGRAMS:
        for (const SoftkeyIdT id : SOFTKEYS_ALL) {
            m_softkeys.addSoftkey(id, &progCmd());
        }
        return;
    case DLG_PROGRAMS_CLASS_2:
        for (const SoftkeyIdT id : SOFTKEYS_CLASS_2) {
            m_softkeys.addSoftkey(id, &progCmd());
        }
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

bool ProgDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void ProgDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    if (i_e->getCode() == KeyEvtC::KC_ESC) {
        // The flag follows only when the command was made; otherwise this menu stays and the
        // manager must go on counting it as its dialog.
        if (!answerDlgCmd(new MgrMenuDlgC(), DlgCmdC::MD_REPLACE, io_rpCmd)) {
            return;
        }
        if (auto* const pMgr = dynamic_cast<MgrApplC*>(m_pMgrAppl)) {
            pMgr->setProgMenuShown(false);
        }
        return;
    }
    // The no-operation command marks these keys as answered; other keys leave io_rpCmd null.
    if (isKey(i_e, {KeyEvtC::KC_USER, KeyEvtC::KC_FNC, KeyEvtC::KC_MENU})) {
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

SoftkeyIdT ProgDlgC::chosenProgram(const CommandC* i_pCmd) const
{
    const EventHandlerC* const pSender = i_pCmd->getSender();
    // A softkey id is already the program id, while a line has to be looked up by its index:
    // m_lines[2] gives 2504, the row of MlnApplC.
    if (pSender == &m_softkeys) {
        return m_softkeys.getLastSoftkeyId();
    }
    for (int i = 0; i < NOF_PROGRAMS; ++i) {
        if (pSender == &m_lines[i]) {
            // The small menu starts its programs by softkey only.
            return getId() == DLG_PROGRAMS ? PROGRAMS[i].m_id : NO_PROGRAM;
        }
    }
    QUARLO_ASSERT(false);
    return NO_PROGRAM;
}

void ProgDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER)) {
        return;
    }
    if (getId() != DLG_PROGRAMS && getId() != DLG_PROGRAMS_CLASS_2) {
        QUARLO_ASSERT(false);
        return;
    }
    const SoftkeyIdT id = chosenProgram(io_rpCmd);
    if (id == NO_PROGRAM) {
        return;
    }
    if (getId() == DLG_PROGRAMS_CLASS_2) {
        // The range is asserted, the list is not: 2511 trips the assertion, while 2506 lies in the
        // range but is no softkey of this menu and is ignored.
        if (!QUARLO_ASSERT(id >= FIRST_CLASS_2_ID && id <= LAST_CLASS_2_ID)) {
            return;
        }
        if (std::find(std::begin(SOFTKEYS_CLASS_2), std::end(SOFTKEYS_CLASS_2), id) == std::end(SOFTKEYS_CLASS_2)) {
            return;
        }
    }
    const ProgramS* const pProgram = findProgram(id);
    if (!QUARLO_ASSERT(pProgram != nullptr)) {
        return;
    }
    // The sender had to be read before this call, which puts its answer into the same io_rpCmd.
    answerApplCmd(pProgram->m_pfnMake(), ApplCmdC::MD_START, io_rpCmd);
}
