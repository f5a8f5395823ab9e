#include "lib_mmi/numadg.h"

#include <cstdio>

#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/edstart.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/valfldadg.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"
#include "lib_mmi/unitconv.h"
#include "plat/debug.h"

namespace {

WStringC formatNumber(const char* i_pcFormat, int i_width, int i_precision, double i_value)
{
    WStringC text;
    text.format(i_pcFormat, i_width, i_precision, i_value);
    return text;
}

} // namespace

NumericAdgC::NumericAdgC(IdT i_id, double* i_pVal, CommandC* i_pCmd)
    : LeafEdAdgC(WidgetC::WDG_NUMERIC, i_id, 0, i_pCmd), m_pValue(i_pVal), m_min(0.0), m_max(0.0), m_signed(false),
      m_precision(0)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_NUMERIC);
    QUARLO_ASSERT(m_pValue == i_pVal);
    QUARLO_ASSERT(m_min==0.0 && m_max==0.0);
    QUARLO_ASSERT(m_signed==false);
    QUARLO_ASSERT(m_precision==0);
}

// The editing leaf ends the edit of this field as it goes.
NumericAdgC::~NumericAdgC() = default;

bool NumericAdgC::isValid() const
{
    return LeafEdAdgC::isValid() && getWidgetType() == WidgetC::WDG_NUMERIC && FieldEditC::isEditStateValid(this);
}

void NumericAdgC::setRange(double i_a, double i_b)
{
    m_min = i_a < i_b ? i_a : i_b;
    m_max = i_a < i_b ? i_b : i_a;
    QUARLO_ASSERT(m_min<=m_max);
}

void NumericAdgC::getRange(double& o_min, double& o_max) const
{
    o_min = m_min;
    o_max = m_max;
}

bool NumericAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid());
    return m_pValue != nullptr && isInRange(*m_pValue) && (!(*m_pValue < 0.0) || m_signed);
}

WStringC NumericAdgC::formatValue(int i_width) const
{
    WStringC dashes;
    for (int i = 0; i < i_width && i < WStringC::MAXLEN; ++i) {
        dashes += '-';
    }
    // The sign is no reason for dashes: an unsigned field may still show a
    // negative number the program holds.
    if (m_pValue == nullptr || !isInRange(*m_pValue) || i_width <= 0 || i_width <= m_precision) {
        return dashes;
    }
    // Only decimals may be cut to the width: a number whose whole part does
    // not fit would show as another number.
    const int len = std::snprintf(nullptr, 0, "%*.*f", i_width, int{m_precision}, *m_pValue);
    const int wholeLen = len - (m_precision > 0 ? m_precision + 1 : 0);
    if (len > WStringC::MAXLEN || wholeLen > i_width) {
        return dashes;
    }
    WStringC text = formatNumber("%*.*f", i_width, m_precision, *m_pValue);
    text = formatNumber("%*.*f", i_width, m_precision, unitconvShownValue(text.toDouble(), m_precision));
    if (text.length() > i_width) {
        text.subString(0, static_cast<std::uint16_t>(i_width));
    }
    return text;
}

const WStringC* NumericAdgC::getString()
{
    QUARLO_ASSERT(true == isValid());
    const EditorIC* const pEd = EditorIC::getEditor();
    if (EditorIC::getParent() == this && pEd != nullptr) {
        setDisplayString(pEd->getFullString());
    } else {
        setDisplayString(formatValue(FieldEditC::fieldWidth(getWidgetValue())));
    }
    return &m_displayString;
}

void NumericAdgC::setWidget(bool i_bAttach, WidgetC* i_pWidget)
{
    LeafEdAdgC::setWidget(i_bAttach, i_pWidget);
    if (!i_bAttach) {
        FieldEditC::cancelOwnEdit(this);
    }
    QUARLO_ASSERT(true == isValid ());
}

bool NumericAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = FieldEditC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return false;
    }
    RefusedStartC::refuseStartKey(this, pEdCmd, !m_signed, m_precision == 0);
    const int width = FieldEditC::fieldWidth(getWidgetValue());
    WStringC editText("0");
    WStringC clearText("0");
    bool bShowsValue = false;
    if (m_pValue != nullptr && width > 0 && width > m_precision) {
        if (getEditorGeneration() == EditorIC::GENERATION_STYLE) {
            // A digit or a sign typed on the field starts a new number; a
            // key the field refuses was taken out of the command above.
            bShowsValue = isValueValid() && !FieldEditC::startsNewEntry(pEdCmd);
            editText = formatNumber("%*.*f", width, m_precision, bShowsValue ? *m_pValue : 0.0);
            clearText = formatNumber("%*.*f", width, m_precision, 0.0);
        } else {
            editText = formatNumber(m_signed ? "%+0*.*f" : "%0*.*f", width, m_precision, *m_pValue);
            if (editText.length() > width) {
                editText.subString(0, static_cast<std::uint16_t>(width));
            }
            clearText = WStringC();
            bShowsValue = true;
        }
    }
    FieldEditC::noteShownText(this, bShowsValue ? &editText : nullptr);
    EditorIC* const pEd = EditorIC::beginEditing(EditorIC::UK_NUMERIC, EditorIC::VK_PLAIN, EditorIC::SK_AUTO,
                                                 nullptr, io_rpEdCmd, editText, this, width, &clearText);
    pEdCmd->setEditor(pEd);
    return pEd != nullptr;
}

bool NumericAdgC::acceptEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = FieldEditC::edCmdWithEditor(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return false;
    }
    const WStringC text = pEdCmd->getEditor() != nullptr ? pEdCmd->getEditor()->getString() : WStringC();
    // A lone sign typed is zero, not a negative zero carried as "-0".
    const double typed = text.toDouble();
    const double value = typed == 0.0 ? 0.0 : typed;
    if (pEdCmd->getEditor() != nullptr && FieldEditC::isShownValueKept(this, *pEdCmd->getEditor())) {
        // The shown text holds the value only to its decimals.
    } else if (isInRange(value) && m_pValue != nullptr) {
        *m_pValue = value;
    } else {
        // Out of range, or no variable to take the number.
        olmetBeepAlarm();
    }
    FieldEditC::finishEdit(this, pEdCmd);
    return true;
}

bool NumericAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    return FieldEditC::cancelEdit(this, io_rpEdCmd);
}
