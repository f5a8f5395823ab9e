/*
 * Answers two serial requests: one sends the format table entry by entry, the other opens the
 * dialog that receives a format text into a slot. Both work on the table object in s_pTheForm,
 * which the destructor deletes only if the same object's constructor created it. The slot number
 * travels from the request through the table's target number to the dialog.
 */
#include "ioa/format/formappl.h"

#include <cstdio>

#include "appl/com/com_sysval.h"
#include "ioa/format/formrdlg.h"
#include "ioa/sioline.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr int REPLY_NOT_STARTED = 3;

// The table object of a format request, unless an earlier owner left one.
bool makeForm()
{
    // With a table already present nothing is created and false is returned, so dropForm later
    // leaves that table to its owner.
    FormC*& rpForm = SerialIOApplicationC::s_pTheForm;
    if (!QUARLO_ASSERT(rpForm == nullptr)) {
        return false;
    }
    rpForm = new FormC(false);
    return rpForm != nullptr;
}

void dropForm(bool i_bOwned)
{
    if (i_bOwned) {
        delete SerialIOApplicationC::s_pTheForm;
        SerialIOApplicationC::s_pTheForm = nullptr;
    }
}

} // namespace

FormConfListC::FormConfListC()
{
    m_guard.set(1);
    m_bOwnsForm = makeForm();
    QUARLO_ASSERT(true == isValid());
}

FormConfListC::~FormConfListC()
{
    dropForm(m_bOwnsForm);
}

bool FormConfListC::activate()
{
    QUARLO_ASSERT(true == isValid());
    if (!ApplicationC::activate() || s_pTheForm == nullptr) {
        sioSendReply(REPLY_NOT_STARTED);
        return false;
    }
    m_sItemNo = 0;
    fillEntry(0);
    composeFormatLine();
    sioSendBuffer();
    return hasActiveDlg();
}

bool FormConfListC::composeNextLine()
{
    // activate has already sent entry 0, so the number goes up first: with a count of 6, entries 1
    // to 5 follow and 6 ends the list.
    ++m_sItemNo;
    if (s_pTheForm == nullptr || m_sItemNo >= s_pTheForm->getEntryCount()) {
        return false;
    }
    fillEntry(static_cast<std::int16_t>(m_sItemNo));
    composeFormatLine();
    return true;
}

void FormConfListC::fillEntry(std::int16_t i_n)
{
    s_pTheForm->getName(m_szName, sizeof(m_szName), i_n);
    m_usProtection = s_pTheForm->getProtection(i_n);
    m_usDirection = s_pTheForm->getDirection(i_n);
}

void FormConfListC::composeFormatLine()
{
    std::snprintf(sioLineBuffer, sizeof(sioLineBuffer), "%s,%d,%d,%d", m_szName, m_sItemNo, m_usProtection,
                  m_usDirection);
}

FormRcvC::FormRcvC()
{
    m_guard.set(1);
    m_bOwnsForm = makeForm();
    std::int16_t active = 0;
    if (olmetGetSysShort(STA_ACTIVE_FORMAT, &active) == RC_OK) {
        m_savedFormat = static_cast<std::uint16_t>(active);
    }
    QUARLO_ASSERT(true == isValid());
}

FormRcvC::~FormRcvC()
{
    // Must run before dropForm, while the table still exists. m_savedFormat stays 0, the Zemf
    // entry, if the system short could not be read.
    if (s_pTheForm != nullptr && !s_pTheForm->isActiveLoaded()) {
        s_pTheForm->activateStored(static_cast<std::int16_t>(m_savedFormat));
    }
    dropForm(m_bOwnsForm);
}

bool FormRcvC::activate()
{
    QUARLO_ASSERT(true == isValid());
    const std::int16_t n = getTokenNumber(1);
    if (s_pTheForm == nullptr || !FormC::isSlotNumber(n) ||
        s_pTheForm->getProtection(n) == FormatDescriptorC::PROTECTED) {
        sioSendReply(SIO_REPLY_REFUSED);
        return false;
    }
    // The dialog's constructor reads this number, so it is set before the dialog is created.
    s_pTheForm->setTargetNo(n);
    return activateWith(new FormRcvDlgC());
}
