/*
 * Lets the surveyor choose between two ways of editing the alignment, by elements or by IPs. Both
 * choices carry no selection and differ in their result value alone, which the application's
 * transition table turns into the next dialog. beforeReport can refuse the IP choice.
 */
#include "appl/rod/rod_dchm.h"

#include "appl/com/com_sysval.h"
#include "appl/rod/rod_elem.h"
#include "appl/rod/rod_msg.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

using ChoiceS = RodMenuDlgC::ChoiceS;

constexpr RodMenuDlgC::SoftkeyIdT SOFTKEYS[] = {15162, 15163};

constexpr ChoiceS CHOICES[] = {
    {15164, 15162, RodMenuDlgC::NO_SELECTION, RodCHMDlgC::RES_ELEMENTS},
    {15165, 15163, RodMenuDlgC::NO_SELECTION, RodCHMDlgC::RES_IPS},
};

} // namespace

RodCHMDlgC::RodCHMDlgC()
    : RodMenuDlgC(DIALOG_ID, ADG_SOFTKEYS, SOFTKEYS, CHOICES), m_entries{{15164, &m_dlgCmd}, {15165, &m_dlgCmd}}
{
    // Handed over here because m_entries does not exist yet while the base constructor runs.
    setEntries(m_entries);
    QUARLO_ASSERT(true == isValid());
}

RodCHMDlgC::~RodCHMDlgC() = default;

bool RodCHMDlgC::beforeReport(const ChoiceS& i_choice)
{
    if (i_choice.m_value != RES_IPS) {
        return true;
    }
    char job[64] = {};
    const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, job);
    QUARLO_ASSERT(RC_OK == retval);
    bool bSingleElements = false;
    // One element with value 4 equal to 0 is enough to refuse; a job without elements passes.
    rodForEachElement(job, [&bSingleElements](const FSRoadElementC& i_element) {
        bSingleElements = bSingleElements || i_element.getValue4() == 0;
    });
    if (bSingleElements) {
        RodMsg15335C box;
        box.runModal();
    }
    return !bSingleElements;
}
