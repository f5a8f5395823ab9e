/*
 * Keeps the code list: it looks up, fills and stores the application's one working code record,
 * and runs the two dialogs on top of it. The list dialog walks a filtered iterator and shows the
 * entry the iterator stands on, so showing, stepping and deleting all depend on that position. The
 * new-code dialog edits the working record through a pointer, copying each field into it when the
 * field's command arrives, so storing reads the record and not the fields. The two dialogs replace
 * each other rather than stack. Storing writes the new entry first and only then deletes older
 * entries of the same code.
 */
#include "appl/dam/dam_code.h"

#include <cstring>

#include "appl/com/cse_data.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_appl.h"
#include "appl/dam/dam_d80.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// Package texts: the default names of the attributes, and what follows
// each name on the display.
constexpr UIDescriptionC::TxtIdT TXT_FIRST_ATTRIBUTE = 59;
constexpr UIDescriptionC::TxtIdT TXT_NAME_END = 67;
constexpr std::int32_t ATTRIBUTE_TEXT = 3;
constexpr std::int32_t MODE_FREE = 0;
constexpr std::int32_t MODE_HIDDEN = 2;
// '*' cannot be typed into a code or a description.
constexpr int CODE_INPUT_OPTIONS = 1;

} // namespace

// ---------------------------------------------------------------------------
// The working code record

void DamApplC::initNewCode()
{
    // Puts the working record back to a blank code. Each attribute slot gets its default name, an
    // empty default, the text type and the free mode, so nothing of a record loaded earlier
    // remains.
    m_bCodeFound = false;
    m_codeRecord = FSCodeListEntryC();
    m_codeRecord.setCode("");
    m_codeRecord.setDescription("");
    m_codeRecord.setAttributeCount(1);
    const RStringC nameEnd(TXT_NAME_END);
    for (unsigned i = 0; i < FSCodeListEntryC::MAX_ATTRIBUTES; ++i) {
        // The name is the package text 59 + i followed by the name end: for i = 2, text 61 and
        // then text 67. The default texts must therefore keep consecutive ids.
        WStringC name = RStringC(static_cast<UIDescriptionC::TxtIdT>(TXT_FIRST_ATTRIBUTE + i));
        name += nameEnd;
        m_codeRecord.setAttributeName(i, NarrowTextS(name).m_sz);
        m_codeRecord.setAttributeDefault(i, "");
        m_codeRecord.setAttributeType(i, ATTRIBUTE_TEXT);
        m_codeRecord.setAttributeMode(i, MODE_FREE);
    }
}

// Fills the working record for a typed code: from the first live entry that matches, or else as a
// blank record carrying that code. False therefore usually means a new code and not an error. In
// each case the previous contents of the record are replaced.
bool DamApplC::findCode(const char* i_pcCode)
{
    m_bCodeFound = false;
    // A text with '*' is not looked up, since it would be read as a pattern and not as one code.
    // The record is left with an empty code; the dialog then shows an empty code field, and
    // storing is refused until a code is entered.
    if (std::strchr(i_pcCode, '*') != nullptr) {
        initNewCode();
        return false;
    }
    FSCodeIteratorC codes;
    codes.initFilter(i_pcCode);
    const int total = codes.total();
    FSCodeListEntryC entry;
    for (int i = 0; i < total; ++i, codes.next()) {
        // The tests run in this order because the deletion mark and the code can be read only
        // after the entry was restored.
        if (entry.restore(codes.current()) && !entry.isLogDeleted() &&
            matchPointIdPattern(entry.getCode(), i_pcCode)) {
            m_bCodeFound = true;
            return loadCode(codes.current());
        }
    }
    initNewCode();
    // initNewCode() has just emptied the code, so the typed one has to be set after it.
    m_codeRecord.setCode(i_pcCode);
    return false;
}

bool DamApplC::loadCode(const FSAddressC& i_address)
{
    return m_codeRecord.restore(i_address);
}

// Takes one trailing colon off each attribute name before storing: "Name:" becomes "Name", and
// "A::" becomes "A:". The list appends the name end itself when it shows a stored name.
void DamApplC::stripNameColons()
{
    for (unsigned i = 0; i < FSCodeListEntryC::MAX_ATTRIBUTES; ++i) {
        // A local copy, so that the record's own text is changed only through its setter. The size
        // leaves room for the terminating zero after TEXT_SIZE characters.
        char name[FSItemC::TEXT_SIZE + 1] = {};
        std::snprintf(name, sizeof name, "%s", m_codeRecord.getAttribName(i));
        const std::size_t length = std::strlen(name);
        if (length > 0 && name[length - 1] == ':') {
            name[length - 1] = '\0';
            m_codeRecord.setAttributeName(i, name);
        }
    }
}

// An attribute whose default holds a '?' or '!' at any position is stored as hidden: "ab?" sets
// mode 2, while "ab" leaves the mode as it was. An empty default matches neither character.
void DamApplC::markHiddenAttributes()
{
    for (unsigned i = 0; i < FSCodeListEntryC::MAX_ATTRIBUTES; ++i) {
        if (std::strpbrk(m_codeRecord.getAttribDefault(i), "?!") != nullptr) {
            m_codeRecord.setAttributeMode(i, MODE_HIDDEN);
        }
    }
}

// Writes the working record as an entry and removes older entries of the same code. True means
// that the new entry stands; on false the caller must not report success.
bool DamApplC::storeCode()
{
    // With this destination nothing is written; the user gets an information box instead, and the
    // record is not yet changed.
    if (readStatusValue(STA_RECORD_DESTINATION) == 1) {
        showInterfaceInfo(false);
        return false;
    }
    // Both steps change the working record itself and must come before store(), or the entry would
    // be written with the old names and modes.
    stripNameColons();
    markHiddenAttributes();
    // The entry is stored before the one it replaces is deleted: when the
    // memory is full, the code list keeps the old one.
    if (!m_codeRecord.store()) {
        ErrMsg6040C box;
        box.runModal();
        return false;
    }
    // Every live entry of the code goes, not only the one the dialog loaded:
    // a code typed anew, or stored twice, must still be listed once.
    FSCodeIteratorC codes;
    // The filter only narrows the search; the strcmp() below decides, so that just entries with
    // exactly this code are deleted.
    codes.initFilter(m_codeRecord.getCode());
    const int total = codes.total();
    int deleted = 0;
    bool bOthers = false;
    FSCodeListEntryC entry;
    for (int i = 0; i < total; ++i, codes.next()) {
        // The entry just stored has the same code and may turn up in this walk. Comparing its
        // record id first keeps it from being deleted along with the old ones.
        if (codes.current() == m_codeRecord.getRecId() || !entry.restore(codes.current()) || entry.isLogDeleted() ||
            std::strcmp(entry.getCode(), m_codeRecord.getCode()) != 0) {
            continue;
        }
        // Noted before the deletion is tried, so that "no other entry" and "none could be deleted"
        // stay apart: both leave the counter at 0, but only the second takes the new entry back.
        bOthers = true;
        if (entry.logDelete()) {
            ++deleted;
        }
    }
    if (bOthers && deleted == 0) {
        // The old entry cannot be deleted: no second entry of the code.
        m_codeRecord.logDelete();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The list

DamEvd41DlgC::DamEvd41DlgC(DamApplC* i_pAppl)
    : DispatchC(DLG_ID, i_pAppl),
      m_pattern("*"),
      m_patternAdg(ADG_PATTERN, &m_pattern, damCmd<DamEvd41DlgC>()),
      m_codeAdg(ADG_CODE),
      m_descriptionAdg(7603, &m_description, nullptr),
      m_nameAdgs{{7604, &m_names[0], nullptr}, {7605, &m_names[1], nullptr}, {7606, &m_names[2], nullptr},
                 {7607, &m_names[3], nullptr}, {7608, &m_names[4], nullptr}, {7609, &m_names[5], nullptr},
                 {7610, &m_names[6], nullptr}, {7611, &m_names[7], nullptr}},
      m_defaultAdgs{{7612, &m_defaults[0], nullptr}, {7613, &m_defaults[1], nullptr},
                    {7614, &m_defaults[2], nullptr}, {7615, &m_defaults[3], nullptr},
                    {7616, &m_defaults[4], nullptr}, {7617, &m_defaults[5], nullptr},
                    {7618, &m_defaults[6], nullptr}, {7619, &m_defaults[7], nullptr}},
      m_softkeys(ADG_SOFTKEYS)
{
    damTextList<DamEvd41DlgC>(m_codeAdg, &m_code);
    damSoftkeys<DamEvd41DlgC>(m_softkeys, {SK_NEW, SK_DELETE, SK_LEAVE});
    // Checked last, because isValid() asks the fields and softkeys set up above.
    QUARLO_ASSERT(true == isValid());
}

DamEvd41DlgC::~DamEvd41DlgC() = default;

bool DamEvd41DlgC::isValid() const
{
    bool bValid = DamDlgC::isValid() && m_patternAdg.isValid() && m_codeAdg.isValid() &&
                  m_descriptionAdg.isValid() && m_softkeys.isValid();
    for (int i = 0; i < NOF_ATTRIBUTES && bValid; ++i) {
        bValid = m_nameAdgs[i].isValid() && m_defaultAdgs[i].isValid();
    }
    return bValid;
}

bool DamEvd41DlgC::showCode()
{
    FSCodeListEntryC entry;
    // The total is tested first, so the current entry is not asked for when the pattern matches
    // nothing.
    if (m_codes.total() > 0 && entry.restore(m_codes.current()) && !entry.isLogDeleted()) {
        m_code.format("%s", entry.getCode());
        m_description.format("%s", entry.getDescription());
        const RStringC nameEnd(TXT_NAME_END);
        for (int i = 0; i < NOF_ATTRIBUTES; ++i) {
            m_names[i].format("%s", entry.getAttribName(i));
            // The name end is added before padding, so that the padding is worked out for the
            // complete text.
            m_names[i] += nameEnd;
            padStringToWidget(&m_nameAdgs[i], m_names[i]);
            m_defaults[i].format("%s", entry.getAttribDefault(i));
        }
        return true;
    }
    m_code = WStringC();
    m_description = WStringC();
    for (int i = 0; i < NOF_ATTRIBUTES; ++i) {
        m_names[i] = WStringC();
        m_defaults[i] = WStringC();
    }
    return false;
}

// Filters anew by the pattern and moves on to the first live entry. The iterator stays there,
// which is what the arrow keys and deleteShown() start from.
void DamEvd41DlgC::showFirst()
{
    m_codes.invalidate();
    m_codes.initFilter(NarrowTextS(m_pattern).m_sz);
    const int total = m_codes.total();
    // Entries marked as deleted can still be counted, so the first one is not necessarily shown.
    // With a deleted entry ahead of a live one, the second pass shows the live one.
    for (int i = 0; i < total; ++i, m_codes.next()) {
        if (showCode()) {
            return;
        }
    }
    // With a total of 0 the loop never ran, and this call is what clears the texts of the entry
    // shown before.
    showCode();
}

void DamEvd41DlgC::onActivate()
{
    // After every box and dialog on top: the entry shown may be gone.
    showFirst();
    DamDlgC::onActivate();
}

void DamEvd41DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    bool bForward = false;
    if (!damListArrow(i_e, io_rpCmd, m_codeAdg, bForward)) {
        return;
    }
    const int total = m_codes.total();
    if (total < 2) {
        return;
    }
    // At most one step per entry, so a list without a live entry cannot hold the key forever. With
    // three entries of which the second is deleted, going forward from the first takes two steps
    // and shows the third.
    for (int i = 0; i < total; ++i) {
        damStep(m_codes, bForward);
        if (showCode()) {
            break;
        }
    }
    answerNop(io_rpCmd);
}

void DamEvd41DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_patternAdg) {
        showFirst();
        answerNop(io_rpCmd);
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_NEW:
        answerDlgCmd(new DamEvd42DlgC(m_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_DELETE:
        deleteShown();
        answerNop(io_rpCmd);
        return;
    case SK_LEAVE:
        damAnswerLeave(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// Deletes the entry the iterator stands on, which is the one on display. If there is none, or it
// cannot be read or marked, a box says so and the list stays as it is.
void DamEvd41DlgC::deleteShown()
{
    FSCodeListEntryC entry;
    if (m_codes.total() == 0 || !entry.restore(m_codes.current()) || !entry.logDelete()) {
        DamNoRecordDlgC box;
        box.runModal();
        return;
    }
    // The coding program must not keep offering a code that is gone.
    CseDataC* const pCoding = getCodingData();
    if (pCoding != nullptr && std::strcmp(pCoding->getCodeText(), entry.getCode()) == 0) {
        // The entry object is reused for the reset record, so its code has to be compared before
        // this call.
        CseDataC::initCodeRecord(entry);
        pCoding->setCode(entry);
        pCoding->exportToParams();
    }
    DamRecDeletedDlgC box;
    box.runModal();
    showFirst();
}

// ---------------------------------------------------------------------------
// New code

DamEvd42DlgC::DamEvd42DlgC(DamApplC* i_pAppl)
    : DispatchC(DLG_ID, i_pAppl),
      m_codeAdg(ADG_CODE, &m_code, damCmd<DamEvd42DlgC>()),
      m_descriptionAdg(ADG_DESCRIPTION, &m_description, damCmd<DamEvd42DlgC>()),
      m_nameAdgs{{7633, &m_names[0], nullptr}, {7634, &m_names[1], nullptr}, {7635, &m_names[2], nullptr},
                 {7636, &m_names[3], nullptr}, {7637, &m_names[4], nullptr}, {7638, &m_names[5], nullptr},
                 {7639, &m_names[6], nullptr}, {7640, &m_names[7], nullptr}},
      m_defaultAdgs{{7641, &m_defaults[0], damCmd<DamEvd42DlgC>()}, {7642, &m_defaults[1], damCmd<DamEvd42DlgC>()},
                    {7643, &m_defaults[2], damCmd<DamEvd42DlgC>()}, {7644, &m_defaults[3], damCmd<DamEvd42DlgC>()},
                    {7645, &m_defaults[4], damCmd<DamEvd42DlgC>()}, {7646, &m_defaults[5], damCmd<DamEvd42DlgC>()},
                    {7647, &m_defaults[6], damCmd<DamEvd42DlgC>()}, {7648, &m_defaults[7], damCmd<DamEvd42DlgC>()}},
      m_softkeys(ADG_SOFTKEYS),
      m_pRecord(i_pAppl != nullptr ? &i_pAppl->m_codeRecord : nullptr)
{
    m_codeAdg.setInputOption(CODE_INPUT_OPTIONS);
    m_descriptionAdg.setInputOption(CODE_INPUT_OPTIONS);
    // What is typed over a name would never reach the record.
    for (StringAdgC& name : m_nameAdgs) {
        name.setReadOnly(true);
    }
    damSoftkeys<DamEvd42DlgC>(m_softkeys, {SK_STORE, SK_BACK, SK_NEXT_PAGE, SK_LEAVE, SK_PREV_PAGE});
    QUARLO_ASSERT(true == isValid());
}

DamEvd42DlgC::~DamEvd42DlgC() = default;

// Also covers the record pointer, which is null when no application was given. The record belongs
// to the application; this dialog only refers to it.
bool DamEvd42DlgC::isValid() const
{
    bool bValid = DamDlgC::isValid() && m_codeAdg.isValid() && m_descriptionAdg.isValid() && m_softkeys.isValid() &&
                  m_pRecord != nullptr;
    for (int i = 0; i < NOF_ATTRIBUTES && bValid; ++i) {
        bValid = m_nameAdgs[i].isValid() && m_defaultAdgs[i].isValid();
    }
    return bValid;
}

// A fresh dialog starts from a blank record. Once something was entered, m_bChanged keeps a later
// activation from wiping it.
void DamEvd42DlgC::onActivate()
{
    // The entries survive the boxes and questions run from here.
    if (!m_bChanged) {
        m_pAppl->initNewCode();
        showCode();
    }
    DamDlgC::onActivate();
}

// Unlike the list, this shows the names just as the record holds them, because initNewCode() has
// already added the name end.
void DamEvd42DlgC::showCode()
{
    m_code.format("%s", m_pRecord->getCode());
    m_description.format("%s", m_pRecord->getDescription());
    for (int i = 0; i < NOF_ATTRIBUTES; ++i) {
        m_names[i].format("%s", m_pRecord->getAttribName(i));
        padStringToWidget(&m_nameAdgs[i], m_names[i]);
        m_defaults[i].format("%s", m_pRecord->getAttribDefault(i));
    }
}

void DamEvd42DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (QUARLO_ASSERT(i_e && EventC::EVT_KEY == i_e->getType()) && i_e->getCode() == KeyEvtC::KC_ESC) {
        damAskOnEsc(this, m_bChanged, io_rpCmd);
    }
}

void DamEvd42DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_codeAdg) {
        // This replaces the whole record, so a description or defaults entered before the code are
        // replaced too, and all fields are shown again.
        m_pAppl->findCode(NarrowTextS(m_code).m_sz);
        showCode();
        m_bChanged = true;
        answerNop(io_rpCmd);
        return;
    }
    if (pSender == &m_descriptionAdg) {
        m_pRecord->setDescription(NarrowTextS(m_description).m_sz);
        m_bChanged = true;
        answerNop(io_rpCmd);
        return;
    }
    for (int i = 0; i < NOF_ATTRIBUTES; ++i) {
        // The position of the sending field is the attribute index: the third default field, i =
        // 2, sets attribute 2.
        if (pSender == &m_defaultAdgs[i]) {
            m_pRecord->setAttributeDefault(static_cast<unsigned>(i), NarrowTextS(m_defaults[i]).m_sz);
            m_bChanged = true;
            return;
        }
    }
    if (pSender == &m_softkeys) {
        handleSoftkey(io_rpCmd);
    }
}

void DamEvd42DlgC::handleSoftkey(CommandC*& io_rpCmd)
{
    DialogWdgC* const pWdg = getDialogWdg();
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_STORE:
        store();
        answerNop(io_rpCmd);
        return;
    case SK_BACK:
        // The question is asked only when there is input to lose. If the user declines, no dialog
        // command is given and the entries stay.
        if (!m_bChanged || damMayDropInput()) {
            answerDlgCmd(new DamEvd41DlgC(m_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
        }
        return;
    case SK_LEAVE:
        if (!m_bChanged || damMayDropInput()) {
            damAnswerLeave(io_rpCmd);
        }
        return;
    case SK_NEXT_PAGE:
    case SK_PREV_PAGE:
        answerNop(io_rpCmd);
        if (pWdg != nullptr && m_softkeys.getLastSoftkeyId() == SK_NEXT_PAGE) {
            pWdg->nextPage();
        } else if (pWdg != nullptr) {
            pWdg->prevPage();
        }
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void DamEvd42DlgC::store()
{
    // Tests the field and not the record; after a code with '*' the field was emptied, so it ends
    // here as well.
    if (m_code.length() == 0) {
        DamNoCodeDlgC box;
        box.runModal();
        return;
    }
    beginCodeList();
    // On failure the page, the focus and the entries stay, so the user can try again.
    if (!m_pAppl->storeCode()) {
        return;
    }
    if (DialogWdgC* const pWdg = getDialogWdg(); pWdg != nullptr) {
        pWdg->setCurrentPage(0);
    }
    setFocus(&m_codeAdg);
    DamStoredDlgC box;
    box.runModal();
}
