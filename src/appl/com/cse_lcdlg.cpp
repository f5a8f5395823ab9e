/*
 * Keeps a dialog's code fields in step with the one current code held in the shared coding data.
 * Field commands and the list's arrow keys change that data first; refreshFields() then copies it
 * back into the texts the fields show. Searches made on a page, and codes with open mandatory
 * attributes, lead on to the coding program, which is started by replacing the caller's command.
 * While quick coding is on, a key goes to the quick-code object before the list sees it; that
 * object is made on activation and normally dropped on deactivation. In the code selection
 * (m_bNoInit) a search stays in the dialog.
 */
#include "appl/com/cse_lcdlg.h"

#include <cstring>

#include "appl/com/com_prog.h"
#include "appl/com/com_start.h"
#include "appl/com/cse_data.h"
#include "appl/com/cse_msg.h"
#include "appl/com/cse_quick.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr UIDescriptionC::TxtIdT TXT_CODE_PENDING = 53;
// The code selection's result when a search found nothing: the pattern is
// to become a new code.
constexpr int RESULT_NEW_CODE = 3;

// A negative number means that the code has none, and the text is left empty.
void setQuickCodeText(WStringC& o_text, std::int16_t i_codeNo)
{
    o_text = WStringC();
    if (i_codeNo >= 0) {
        // The precision pads to two digits, so 7 reads "07", just as it is keyed in quick coding.
        o_text.format("%.2d", i_codeNo);
    }
}

} // namespace

// Filled by a constructor that finds it null and cleared by that same dialog's destructor. Another
// dialog still alive at that moment does not move up; the next one constructed takes the place.
LiteCodingDlgC* LiteCodingDlgC::s_pFirstCodingDlg = nullptr;

// The adgets are given the addresses of the text and command members, which are declared before
// them and so are built first. fieldId() reads m_layoutBase, which must stay declared ahead of the
// adgets for the same reason. With a base of 100 the code field gets id 102.
LiteCodingDlgC::LiteCodingDlgC(IdT i_dialogId, IdT i_layoutBase, bool i_bNoInit)
    : DispatchC(i_dialogId),
      m_layoutBase(i_layoutBase),
      m_bNoInit(i_bNoInit),
      m_pCseData(getCodingData()),
      m_pendingText(" "),
      m_softkeyCmd(UserCmdC::CMD_USER, i_dialogId),
      m_fieldCmd(UserCmdC::CMD_USER, i_dialogId),
      m_codeAdg(fieldId(FIELD_CODE), &m_codeText, &m_fieldCmd),
      m_pendingAdg(fieldId(FIELD_PENDING), &m_pendingText, nullptr),
      m_searchAdg(fieldId(FIELD_SEARCH), &m_searchText, &m_fieldCmd),
      m_listAdg(fieldId(FIELD_LIST)),
      m_positionAdg(fieldId(FIELD_POSITION), &m_positionText, nullptr),
      m_codeEntryAdg(fieldId(FIELD_CODE_ENTRY), &m_codeEntryText, &m_fieldCmd),
      m_descriptionAdg(fieldId(FIELD_DESCRIPTION), &m_descriptionText, &m_fieldCmd),
      m_quickCodeAdg(fieldId(FIELD_QUICK_CODE), &m_quickCodeText, &m_fieldCmd),
      m_softkeys(fieldId(FIELD_SOFTKEYS))
{
    QUARLO_ASSERT(m_pCseData!=NULL);
    m_listAdg.addString(&m_listText, &m_fieldCmd);
    // A code goes with the point measured: stepping the list keeps the
    // distance that REC is to record with it.
    m_listAdg.setMeasuringChoice(false);
    m_softkeys.addSoftkey(fieldId(FIELD_SEARCH_SOFTKEY), &m_softkeyCmd);
    m_descriptionAdg.setInputOption(InputOptC::OPT_NO_STAR);
    if (m_pCseData != nullptr) {
        setQuickCodeText(m_quickCodeText, m_pCseData->getCodeNumber());
    }
    // A new page starts with no measurement put off. A dialog built with i_bNoInit leaves the flag
    // alone, so a measurement that quick coding has deferred survives its construction.
    if (!m_bNoInit) {
        CseQuickCodeC::s_bMeasureAfterCoding = false;
    }
    if (s_pFirstCodingDlg == nullptr) {
        s_pFirstCodingDlg = this;
    }
    QUARLO_ASSERT(true == isValid());
}

LiteCodingDlgC::~LiteCodingDlgC()
{
    // The code-list transfer must not reach a dialog that is gone.
    if (s_pFirstCodingDlg == this) {
        s_pFirstCodingDlg = nullptr;
    }
    // Null if onDeactivate() has already dropped it, and then the delete does nothing. Otherwise
    // it gives back the single place in the quick-code pool.
    delete m_pQuickCode;
    m_pQuickCode = nullptr;
    destroyView();
}

bool LiteCodingDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

// Quick coding gets the key first and may fill in the command. After that only a command sent by
// the list adget matters, and only for the left and right keys; everything else is left as it
// came.
void LiteCodingDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt == nullptr || !QUARLO_ASSERT(EventC::EVT_KEY==i_pEvt->getType())) {
        return;
    }
    if (m_bQuickCoding && m_pQuickCode != nullptr) {
        m_bQuickCodeBusy = true;
        // The null point id makes the quick code read the current one from the system values. The
        // page's own program id goes before the one in the coding data, which serves only when the
        // page has set none.
        m_pQuickCode->handleKeyEvt(i_pEvt, io_rpCmd, nullptr, m_applId != 0 ? m_applId : m_pCseData->getApplId());
        m_bQuickCodeBusy = false;
    }
    if (io_rpCmd == nullptr || io_rpCmd->getSender() != &m_listAdg) {
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code != KeyEvtC::KC_LEFT && code != KeyEvtC::KC_RIGHT) {
        return;
    }
    // When no step is possible, the fields and the pending state stay as they are. After a step
    // the new code counts as taken, and the last call also brings the pending marker up to date.
    if (m_pCseData->stepCode(code == KeyEvtC::KC_LEFT)) {
        refreshFields();
        setPendingAndRefresh(true);
    }
}

bool LiteCodingDlgC::isSoftkey(const CommandC* i_pCmd, IdT i_offset) const
{
    return i_pCmd != nullptr && i_pCmd->getSender() == &m_softkeys &&
           m_softkeys.getLastSoftkeyId() == fieldId(i_offset);
}

// Offsets 1 and 10, the search softkey and the softkey bar, have no text here and give null, so a
// caller has to check the result.
WStringC* LiteCodingDlgC::fieldText(IdT i_offset)
{
    switch (i_offset) {
    case FIELD_CODE: return &m_codeText;
    case FIELD_PENDING: return &m_pendingText;
    case FIELD_SEARCH: return &m_searchText;
    case FIELD_LIST: return &m_listText;
    case FIELD_POSITION: return &m_positionText;
    case FIELD_CODE_ENTRY: return &m_codeEntryText;
    case FIELD_DESCRIPTION: return &m_descriptionText;
    case FIELD_QUICK_CODE: return &m_quickCodeText;
    default: return nullptr;
    }
}

void LiteCodingDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr || io_rpCmd->getId() != getId()) {
        return;
    }
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_listAdg) {
        // On a page, a code chosen from the list may still need attribute values, which the coding
        // program asks for. The code selection starts nothing here.
        if (!m_bNoInit && m_pCseData->hasOpenMandatoryAttributes()) {
            startCodingAppl(io_rpCmd, CODING_MODE_QUICK_CODE);
        }
    } else if (pSender == &m_codeAdg || pSender == &m_searchAdg || isSoftkey(io_rpCmd, FIELD_SEARCH_SOFTKEY)) {
        startSearch(io_rpCmd);
    } else if (pSender == &m_codeEntryAdg) {
        setPendingAndRefresh(true);
        const char* const pcText = toCharBuffer(m_codeEntryText);
        // A '*' makes the entry a search pattern. It has to be caught before the text is stored
        // below as if it were a code.
        if (std::strchr(pcText, '*') != nullptr) {
            startSearch(io_rpCmd);
            return;
        }
        // A new code typed on a program's page takes nothing of the code
        // before it, whose description and names the page does not show;
        // the code selection dialog shows them, and there it renames.
        if (!m_bNoInit && std::strcmp(pcText, m_pCseData->getCodeText()) != 0) {
            m_pCseData->takeTypedCode(pcText);
        } else {
            // Reached in the code selection, and on a page when the typed code equals the current
            // one. Either way the attribute values are emptied, while the description is not
            // touched here.
            m_pCseData->setCodeText(pcText);
            for (int i = 0; i < CseDataC::NUM_OF_ATTRIBUTES; ++i) {
                m_pCseData->setAttributeValue(i, "");
            }
        }
        refreshFields();
    } else if (pSender == &m_descriptionAdg) {
        setPendingAndRefresh(true);
        m_pCseData->setDescriptionText(toCharBuffer(m_descriptionText));
        refreshFields();
    }
}

// The sender decides which text is the pattern: the search field, the code field, or else the code
// entry field, which also serves the softkey. On a page the coding program follows whether or not
// anything was found; the code selection returns before that.
void LiteCodingDlgC::startSearch(CommandC*& io_rpCmd)
{
    setPendingAndRefresh(true);
    const EventHandlerC* const pSender = io_rpCmd != nullptr ? io_rpCmd->getSender() : nullptr;
    const WStringC* pPattern = &m_codeEntryText;
    if (pSender == &m_searchAdg) {
        pPattern = &m_searchText;
    } else if (pSender == &m_codeAdg) {
        pPattern = &m_codeText;
    }
    char pattern[CseDataC::TEXT_SIZE] = {};
    // The buffer starts zeroed and its last byte is never written, so a text that is too long is
    // cut but still terminated.
    std::strncpy(pattern, toCharBuffer(*pPattern), sizeof pattern - 1);
    const int count = m_pCseData->searchCode(pattern);
    if (count < 1) {
        CseMsg9165C box;
        box.runModal();
    }
    // Kept now because the search with an empty pattern further down may move the list away from
    // this record, and gotoCodeRecord() needs it to come back.
    const FSAddressC found = CseSearchEngineC::getInstance()->getIterator()->current();
    refreshFields();

    if (m_bNoInit) {
        // Nothing found in the code selection: the field's command is deleted and a dialog command
        // takes its place, with the result telling that a new code is wanted. With a hit the
        // command stays as it was.
        if (count <= 0) {
            delete io_rpCmd;
            io_rpCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
            m_result = RESULT_NEW_CODE;
        }
        return;
    }
    if (count <= 0) {
        // A pattern that found nothing is dropped; a typed code stays.
        if (std::strchr(m_pCseData->getSearchPattern(), '*') != nullptr) {
            m_pCseData->setSearchPattern("");
        }
    } else if (isSoftkey(io_rpCmd, FIELD_SEARCH_SOFTKEY)) {
        // From the code found, every code of the list can be stepped to.
        m_pCseData->searchCode("");
        m_pCseData->gotoCodeRecord(found);
    }
    startCodingAppl(io_rpCmd, CODING_MODE_FNC);
}

void LiteCodingDlgC::refreshFields()
{
    refreshPendingMarker();
    m_searchText = WStringC(m_pCseData->getSearchPattern());
    m_codeText = WStringC(m_pCseData->getCodeText());
    m_codeEntryText = m_codeText;
    m_descriptionText = WStringC(m_pCseData->getDescriptionText());
    setQuickCodeText(m_quickCodeText, m_pCseData->getCodeNumber());
    int position = 0;
    int count = 0;
    m_pCseData->getListPosition(position, count);
    // Position 0 drops the count as well, so the text reads "0/0" and the list text stays empty.
    // Position 3 of 12 reads "3/12", and the list shows the code.
    if (position == 0) {
        count = 0;
    }
    m_positionText.format("%d/%d", position, count);
    m_listText = count > 0 ? m_codeText : WStringC();
}

bool LiteCodingDlgC::isCodePending() const
{
    return m_pCseData->isCodePending();
}

// The owning program is settled before the flag is set. Clearing the flag leaves the owner alone,
// as does the code selection when it has no program id of its own.
void LiteCodingDlgC::setPendingAndRefresh(bool i_bPending)
{
    // A code taken on a page is that page's program's, whatever program's
    // code was pending before.
    if (i_bPending && m_applId != 0) {
        m_pCseData->setApplId(m_applId);
    } else if (i_bPending && !m_bNoInit) {
        m_pCseData->takeForProgramOnTop();
    }
    m_pCseData->setCodePending(i_bPending);
    refreshPendingMarker();
}

void LiteCodingDlgC::refreshPendingMarker()
{
    if (isCodePending()) {
        m_pendingText = RStringC(TXT_CODE_PENDING);
    } else {
        m_pendingText = WStringC(" ");
    }
}

bool LiteCodingDlgC::recordCode(const DateTimeC& i_stamp, char i_applId, char i_subApplId, const char* i_pcPointId,
                                const char* i_pcJobName)
{
    return m_pCseData->recordCode(i_stamp, i_applId, i_subApplId, i_pcPointId, i_pcJobName);
}

bool LiteCodingDlgC::isParam138Clear()
{
    return CseDataC::isParam138Clear();
}

bool LiteCodingDlgC::hasOpenMandatoryAttributes() const
{
    return m_pCseData->hasOpenMandatoryAttributes();
}

// If no coding program can be made, the command stays unchanged.
void LiteCodingDlgC::startCodingAppl(CommandC*& io_rpCmd, int i_mode)
{
    UserApplicationC* const pCodingAppl = makeCoding(i_mode);
    if (!QUARLO_ASSERT(pCodingAppl!=NULL)) {
        return;
    }
    const bool pApplCmd = answerApplCmd(pCodingAppl, ApplCmdC::MD_START, io_rpCmd);
    QUARLO_ASSERT(pApplCmd!=0);
}

void LiteCodingDlgC::toggleQuickCoding(CommandC*& io_rpCmd)
{
    // The softkey's command is answered before anything else, so each way out below leaves it
    // dealt with.
    answerNop(io_rpCmd);
    m_bQuickCoding = !m_bQuickCoding;
    if (m_bQuickCoding) {
        // Read-only, the entry field leaves the digits to the quick code.
        if (!setFocus(&m_codeEntryAdg)) {
            m_bQuickCoding = false;
            return;
        }
        m_codeEntryAdg.setReadOnly(true);
        CseMsg9200C box;
        box.runModal();
        return;
    }
    m_codeEntryAdg.setReadOnly(false);
    CseMsg9205C box;
    box.runModal();
}

void LiteCodingDlgC::onActivate()
{
    // Back on a page, a program started over it may have ended with a code
    // of its own pending: it is this page's program's now.
    m_pCseData->settleOwner();
    refreshFields();
    // Still there if a box shown by the quick code itself had deactivated the dialog. A second
    // object must not be made then, since the pool holds only one.
    if (m_pQuickCode == nullptr) {
        m_pQuickCode = new CseQuickCodeC();
        QUARLO_ASSERT(NULL!=m_pQuickCode);
        if (!m_bNoInit) {
            // Back on a page, for instance after the coding program has filled in attributes, the
            // measurement put off by quick coding is asked for. Without one the call has no
            // effect.
            CseQuickCodeC::postDeferredMeasure();
        }
    }
    DialogAdgC::onActivate();
}

void LiteCodingDlgC::onDeactivate()
{
    // A half-entered quick code is dropped.
    if (!m_bQuickCodeBusy) {
        // This also frees the pool's only place, so that the next coding dialog activated can have
        // a quick code of its own.
        delete m_pQuickCode;
        m_pQuickCode = nullptr;
    }
    UserDialogAdgC::onDeactivate();
}

LiteCodingDlgC* LiteCodingDlgC::getFirstInstance()
{
    return s_pFirstCodingDlg;
}

void LiteCodingDlgC::refreshCodeField()
{
    // Only the first dialog's field is marked, and its text is not changed here. With no such
    // dialog the call does nothing.
    if (s_pFirstCodingDlg != nullptr) {
        s_pFirstCodingDlg->m_codeAdg.setInvalid();
    }
}
