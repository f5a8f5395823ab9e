/*
 * Serves the code-list requests: one application reports the lists line by line, the other two
 * check the requested list and open the dialog that receives or sends it. All three work on the
 * transfer object behind SerialIOApplicationC::s_pTheCode, made in the constructor and deleted in
 * the destructor only by the application that made it. The receive and send constructors settle
 * the format first, since activate() reads it to choose between the Pomu dialog and the plain one.
 */
#include "ioa/code/codeappl.h"

#include <cstdio>

#include "appl/com/com_sysval.h"
#include "ioa/code/coderdlg.h"
#include "ioa/code/codesdlg.h"
#include "ioa/codelist.h"
#include "ioa/form.h"
#include "ioa/pomu/pomuread.h"
#include "ioa/sioline.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t FORMAT_POMU = 1;
constexpr int REPLY_NOT_STARTED = 3;

// The code-list transfer of a request, unless an earlier owner left one.
bool makeCode()
{
    CodeC*& rpCode = SerialIOApplicationC::s_pTheCode;
    // An object already in the slot belongs to someone else; returning false keeps this
    // application's destructor from deleting it.
    if (!QUARLO_ASSERT(rpCode == nullptr)) {
        return false;
    }
    rpCode = new CodeC();
    return rpCode != nullptr;
}

void dropCode(bool i_bOwned)
{
    if (i_bOwned) {
        delete SerialIOApplicationC::s_pTheCode;
        // An empty slot lets the next makeCode() succeed and gives later readers null instead of a
        // dangling pointer.
        SerialIOApplicationC::s_pTheCode = nullptr;
    }
}

// Without a list number the transfer runs in the built-in Zemf format.
void zemfUnlessNumbered()
{
    if (SerialIOApplicationC::s_bNumberGiven == 0) {
        FormC form(false);
        form.activateZemf();
    }
}

// The list of the request: its number, else the current one; false after
// refusing a number that names no list.
bool checkList()
{
    const std::int16_t list = SerialIOApplicationC::s_bNumberGiven != 0 ? SerialIOApplicationC::getTokenNumber(1)
                                                                          : CodeC::getCurrentListNo();
    // A missing transfer object is refused like a bad number; the reply goes out here, so callers
    // just return false.
    if (!CodeC::isValidListNo(list) || SerialIOApplicationC::s_pTheCode == nullptr) {
        sioSendReply(SIO_REPLY_REFUSED);
        return false;
    }
    return true;
}

std::int16_t activeFormatNo()
{
    std::int16_t value = 0;
    // A failed read gives 0, which is not FORMAT_POMU, so the plain dialog is chosen.
    return olmetGetSysShort(STA_ACTIVE_FORMAT, &value) == RC_OK ? value : 0;
}

} // namespace

CodeConfListC::CodeConfListC()
{
    m_bOwnsCode = makeCode();
    QUARLO_ASSERT(true == isValid());
}

CodeConfListC::~CodeConfListC()
{
    dropCode(m_bOwnsCode);
}

bool CodeConfListC::activate()
{
    QUARLO_ASSERT(true == isValid());
    if (!ApplicationC::activate()) {
        sioSendReply(REPLY_NOT_STARTED);
        return false;
    }
    m_sItemNo = 1;
    if (!fillList(1)) {
        composeEndOfList();
        sioSendBuffer();
        return false;
    }
    composeListLine();
    sioSendBuffer();
    return hasActiveDlg();
}

bool CodeConfListC::composeNextLine()
{
    // List 1 was already sent by activate(), so the first call composes list 2.
    ++m_sItemNo;
    if (!fillList(static_cast<std::int16_t>(m_sItemNo))) {
        return false;
    }
    composeListLine();
    return true;
}

bool CodeConfListC::fillList(std::int16_t i_n)
{
    if (!CodeC::isValidListNo(i_n) || s_pTheCode == nullptr) {
        return false;
    }
    s_pTheCode->getListName(m_szName, i_n);
    m_usCount = s_pTheCode->getEntryCount(i_n);
    return true;
}

void CodeConfListC::composeListLine()
{
    std::snprintf(sioLineBuffer, sizeof(sioLineBuffer), "%s,%d,%d", m_szName, m_sItemNo, m_usCount);
}

CodeRcvC::CodeRcvC()
{
    zemfUnlessNumbered();
    m_bOwnsCode = makeCode();
    QUARLO_ASSERT(true == isValid());
}

CodeRcvC::~CodeRcvC()
{
    dropCode(m_bOwnsCode);
}

bool CodeRcvC::activate()
{
    QUARLO_ASSERT(true == isValid());
    if (!checkList()) {
        return false;
    }
    const std::int16_t fmt = activeFormatNo();
    // Done before the dialog exists, because the plain dialog stores this buffer when it closes
    // and must not find entries of an earlier transfer.
    pomuCodeBufferReset();
    if (fmt == FORMAT_POMU) {
        return activateWith(new PomuCodeRcvDlgC());
    }
    return activateWith(new CodeRcvDlgC());
}

CodeSndC::CodeSndC()
{
    zemfUnlessNumbered();
    m_bOwnsCode = makeCode();
    QUARLO_ASSERT(true == isValid());
}

CodeSndC::~CodeSndC()
{
    dropCode(m_bOwnsCode);
}

bool CodeSndC::activate()
{
    QUARLO_ASSERT(true == isValid());
    if (!checkList()) {
        return false;
    }
    if (activeFormatNo() == FORMAT_POMU) {
        return activateWith(new PomuCodeSndDlgC());
    }
    return activateWith(new CodeSndDlgC());
}
