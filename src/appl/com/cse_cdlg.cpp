/*
 * Edits the attributes of the shared current code on a dialog page. The adgets work on the page's
 * own strings: a refresh copies names and values from the coding data into them, and a field
 * command takes an edited string back through checks of mode and type before it is stored. A
 * refused entry is replaced in the string by a text the coding data holds. Other fields are left
 * to the base dialog, which also gets the command after an attribute was handled.
 */
#include "appl/com/cse_cdlg.h"

#include <cstring>

#include "appl/com/com_func.h"
#include "appl/com/cse_msg.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

constexpr UIDescriptionC::TxtIdT TXT_LABEL_SUFFIX = 67;
constexpr std::int32_t TYPE_INTEGER = 1;
constexpr std::int32_t TYPE_REAL = 2;

// Field ids count up from the layout base: with base 100, attribute 3 has its label at 100 + 12 +
// 3 = 115 and its value at 100 + 20 + 3 = 123.
AdgetC::IdT attributeField(AdgetC::IdT i_base, AdgetC::IdT i_first, int i_nAttr)
{
    return static_cast<AdgetC::IdT>(i_base + i_first + i_nAttr);
}

} // namespace

// The delegated constructor has built the whole page when this body runs. setApplId would also
// make the program on top the owner and end an open offer, which is why it is held back while a
// code is pending.
CodingDlgC::CodingDlgC(IdT i_dialogId, char i_applId, IdT i_layoutBase, bool i_bNoInit)
    : CodingDlgC(i_dialogId, i_layoutBase, i_bNoInit)
{
    setPageApplId(i_applId);
    // A program started over another's pending code neither takes nor
    // drops it by showing its page.
    if (!getCseData()->isCodePending()) {
        getCseData()->setApplId(i_applId);
    }
}

// The strings are declared ahead of the adgets, so they exist before an adget gets their address.
// Value adgets carry the field command that handleUserCmd looks for; label adgets carry none.
CodingDlgC::CodingDlgC(IdT i_dialogId, IdT i_layoutBase, bool i_bNoInit)
    : DispatchC(i_dialogId, i_layoutBase, i_bNoInit),
      m_labelAdgs{
      {attributeField(i_layoutBase, FIELD_FIRST_LABEL, 0), &m_attributeLabels[0], nullptr},
      {attributeField(i_layoutBase, FIELD_FIRST_LABEL, 1), &m_attributeLabels[1], nullptr},
      {attributeField(i_layoutBase, FIELD_FIRST_LABEL, 2), &m_attributeLabels[2], nullptr},
      {attributeField(i_layoutBase, FIELD_FIRST_LABEL, 3), &m_attributeLabels[3], nullptr},
      {attributeField(i_layoutBase, FIELD_FIRST_LABEL, 4), &m_attributeLabels[4], nullptr},
      {attributeField(i_layoutBase, FIELD_FIRST_LABEL, 5), &m_attributeLabels[5], nullptr},
      {attributeField(i_layoutBase, FIELD_FIRST_LABEL, 6), &m_attributeLabels[6], nullptr},
      {attributeField(i_layoutBase, FIELD_FIRST_LABEL, 7), &m_attributeLabels[7], nullptr}},
      m_valueAdgs{
      {attributeField(i_layoutBase, FIELD_FIRST_VALUE, 0), &m_attributeValues[0], getFieldCmd()},
      {attributeField(i_layoutBase, FIELD_FIRST_VALUE, 1), &m_attributeValues[1], getFieldCmd()},
      {attributeField(i_layoutBase, FIELD_FIRST_VALUE, 2), &m_attributeValues[2], getFieldCmd()},
      {attributeField(i_layoutBase, FIELD_FIRST_VALUE, 3), &m_attributeValues[3], getFieldCmd()},
      {attributeField(i_layoutBase, FIELD_FIRST_VALUE, 4), &m_attributeValues[4], getFieldCmd()},
      {attributeField(i_layoutBase, FIELD_FIRST_VALUE, 5), &m_attributeValues[5], getFieldCmd()},
      {attributeField(i_layoutBase, FIELD_FIRST_VALUE, 6), &m_attributeValues[6], getFieldCmd()},
      {attributeField(i_layoutBase, FIELD_FIRST_VALUE, 7), &m_attributeValues[7], getFieldCmd()}}
{
    for (StringAdgC& value : m_valueAdgs) {
        value.setInputOption(InputOptC::OPT_NO_STAR);
    }
    QUARLO_ASSERT(true == isValid());
}

CodingDlgC::~CodingDlgC()
{
    // The adgets and their strings still exist here; members are destroyed after this body.
    destroyView();
}

bool CodingDlgC::isValid() const
{
    return LiteCodingDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

// The edited attribute is told by the address of the sending adget, so value adgets must stay
// members at a fixed place.
void CodingDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getId() == getId()) {
        for (int i = 0; i < CseDataC::NUM_OF_ATTRIBUTES; ++i) {
            if (io_rpCmd->getSender() == &m_valueAdgs[i]) {
                handleAttributeEntry(i);
                break;
            }
        }
    }
    LiteCodingDlgC::handleUserCmd(io_rpCmd);
}

void CodingDlgC::handleAttributeEntry(int i_nAttr)
{
    CseDataC* const pData = getCseData();
    WStringC& rText = m_attributeValues[i_nAttr];
    // A fixed attribute can still be confirmed: a text equal to the default falls through and
    // makes the code pending like another entry.
    if (pData->isAttributeFixed(i_nAttr)) {
        const char* const pcDefault = pData->getEntry().getAttribDefault(static_cast<unsigned>(i_nAttr));
        const WStringC defaultText(pcDefault != nullptr ? pcDefault : "");
        if (rText != defaultText) {
            // The box sounds the alarm itself.
            CseMsg9160C box;
            box.runModal();
            rText = defaultText;
            return;
        }
    }
    setPendingAndRefresh(true);
    if (pData->isAttributeOpen(i_nAttr)) {
        pData->closeAttribute(i_nAttr);
        replaceChars(rText, '!', ' ');
        replaceChars(rText, '?', ' ');
    }
    const WStringC stored(pData->getAttributeValue(i_nAttr));
    // A text equal to the stored one skips the type check, so a stored value that would not fit
    // can be confirmed unchanged.
    if (rText != stored && !fitsAttributeType(pData->getAttributeType(i_nAttr), toCharBuffer(rText))) {
        olmetBeepAlarm();
        rText = stored;
        return;
    }
    pData->setAttributeValue(i_nAttr, toCharBuffer(rText));
}

// Offset 22 gives label index 10, outside 0 to 7, and then value index 2, the third value.
WStringC* CodingDlgC::fieldText(IdT i_offset)
{
    const int label = i_offset - FIELD_FIRST_LABEL;
    if (label >= 0 && label < CseDataC::NUM_OF_ATTRIBUTES) {
        return &m_attributeLabels[label];
    }
    const int value = i_offset - FIELD_FIRST_VALUE;
    if (value >= 0 && value < CseDataC::NUM_OF_ATTRIBUTES) {
        return &m_attributeValues[value];
    }
    return LiteCodingDlgC::fieldText(i_offset);
}

// "-12.5" fits a real but fails as an integer at the point; "1.2.3" fails at its second point and
// "5-" at the sign. The empty text fits, so a value can be cleared.
bool CodingDlgC::fitsAttributeType(std::int32_t i_type, const char* i_pcText)
{
    if (i_type != TYPE_INTEGER && i_type != TYPE_REAL) {
        return true;
    }
    bool bPointSeen = false;
    for (const char* pc = i_pcText; *pc != '\0'; ++pc) {
        const bool bDigit = *pc >= '0' && *pc <= '9';
        const bool bSign = (*pc == '+' || *pc == '-') && pc == i_pcText;
        const bool bPoint = *pc == '.' && i_type == TYPE_REAL && !bPointSeen;
        if (!bDigit && !bSign && !bPoint) {
            return false;
        }
        bPointSeen = bPointSeen || bPoint;
    }
    return true;
}

void CodingDlgC::refreshFields()
{
    LiteCodingDlgC::refreshFields();
    CseDataC* const pData = getCseData();
    const RStringC suffix(TXT_LABEL_SUFFIX);
    for (int i = 0; i < CseDataC::NUM_OF_ATTRIBUTES; ++i) {
        m_attributeLabels[i] = WStringC(pData->getAttributeName(i));
        m_attributeLabels[i] += suffix;
        // Padded once the suffix is on, so that the padding counts the whole label.
        padStringToWidget(&m_labelAdgs[i], m_attributeLabels[i]);
        m_attributeValues[i] = WStringC(pData->getAttributeValue(i));
    }
}
