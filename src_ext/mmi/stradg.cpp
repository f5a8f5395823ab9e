/*
 * Connects a text held by the program to an editable field on the screen. getWidgetValue gives the
 * longest text allowed and, through FieldEditC::fieldWidth, the width shown. getEditString
 * prepares the text and getString builds the displayed form on top of it; both return the address
 * of m_displayString, so each call overwrites the result of the one before. An edit begins in
 * startEditing and ends either in acceptEditing, which writes to the program's text, or in
 * cancelEditing, which leaves it alone.
 */
#include "lib_mmi/stradg.h"

#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/valfldadg.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// The most dashes an empty text shows.
constexpr int MAX_EMPTY_DASHES = 6;

} // namespace

StringAdgC::StringAdgC(IdT i_id, WStringC* i_pStr, CommandC* i_pCmd)
    : LeafEdAdgC(WidgetC::WDG_STRING, i_id, 0, i_pCmd), m_pStr(i_pStr), m_inputOptions(0)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_STRING);
    QUARLO_ASSERT(m_pStr == i_pStr);
}

// The editing leaf ends the edit of this field as it goes.
StringAdgC::~StringAdgC() = default;

bool StringAdgC::isValid() const
{
    return LeafEdAdgC::isValid() && getWidgetType() == WidgetC::WDG_STRING && FieldEditC::isEditStateValid(this);
}

bool StringAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid());
    return textFits();
}

// An empty text counts as not fitting, so it is shown as dashes and refused on accept.
bool StringAdgC::textFits() const
{
    return m_pStr != nullptr && !m_pStr->isEmpty() && m_pStr->length() <= getWidgetValue();
}

void StringAdgC::setInvalid()
{
    if (m_pStr != nullptr) {
        m_pStr->format("%s", "");
    }
}

const WStringC* StringAdgC::getEditString()
{
    if (isValueValid()) {
        setDisplayString(*m_pStr);
        return &m_displayString;
    }
    int width = FieldEditC::fieldWidth(getWidgetValue());
    // The width is forced into 0 to MAXLEN so that the cut below stays within what a WStringC can
    // hold.
    width = width < 0 ? 0 : (width > WStringC::MAXLEN ? WStringC::MAXLEN : width);
    if (m_pStr != nullptr && m_pStr->length() > width) {
        // Longer than the field: the field shows its start, the program
        // keeps the whole text.
        WStringC shown = *m_pStr;
        shown.subString(0, static_cast<std::uint16_t>(width));
        setDisplayString(shown);
    } else {
        // An empty field of width 4 shows four dashes, one of width 10 shows six.
        WStringC dashes;
        for (int i = 0; i < width && i < MAX_EMPTY_DASHES; ++i) {
            dashes += '-';
        }
        setDisplayString(dashes);
    }
    return &m_displayString;
}

const WStringC* StringAdgC::getString()
{
    QUARLO_ASSERT(true == isValid());
    const EditorIC* const pEd = EditorIC::getEditor();
    // While this field is being edited, the editor's current text is shown instead of the stored
    // one.
    if (EditorIC::getParent() == this && pEd != nullptr) {
        setDisplayString(pEd->getFullString());
        return &m_displayString;
    }
    // This has to be a copy, since getEditString returns m_displayString, which is overwritten
    // below.
    WStringC text = *getEditString();
    const int width = FieldEditC::fieldWidth(getWidgetValue());
    if (width < 1 || width > WStringC::MAXLEN) {
        text = WStringC("<inv str>");
    } else if (text.length() < width) {
        WStringC padded;
        // An empty string printed with a minimum width yields just blanks, which aligns the text
        // to the right: "AB" in a field of 8 gets six blanks in front.
        padded.format("%*s", width - text.length(), "");
        padded += text;
        text = padded;
    }
    setDisplayString(text);
    return &m_displayString;
}

void StringAdgC::setWidget(bool i_bAttach, WidgetC* i_pWidget)
{
    LeafEdAdgC::setWidget(i_bAttach, i_pWidget);
    // A field that loses its widget must not leave its edit running.
    if (!i_bAttach) {
        FieldEditC::cancelOwnEdit(this);
    }
    QUARLO_ASSERT(true == isValid ());
}

bool StringAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = FieldEditC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return false;
    }
    const WStringC editText = *getEditString();
    const WStringC clearText;
    EditorIC* const pEd = EditorIC::beginEditing(EditorIC::UK_STRING, EditorIC::VK_PLAIN, EditorIC::SK_AUTO, nullptr,
                                                 io_rpEdCmd, editText, this, FieldEditC::fieldWidth(getWidgetValue()),
                                                 &clearText);
    pEdCmd->setEditor(pEd);
    return pEd != nullptr;
}

bool StringAdgC::acceptEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = FieldEditC::edCmdWithEditor(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return false;
    }
    const EditorIC* const pEd = pEdCmd->getEditor();
    if (pEd != nullptr && m_pStr != nullptr) {
        *m_pStr = pEd->getString();
        setDisplayString(*m_pStr);
    }
    // The entry already stands in the program's text here, so refusing it clears that text and
    // does not bring back the earlier one. The edit ends in either case.
    if (!textFits()) {
        setInvalid();
        olmetBeepAlarm();
    }
    FieldEditC::finishEdit(this, pEdCmd);
    return true;
}

bool StringAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = FieldEditC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return false;
    }
    // The program keeps its text: a text too long for the field was only
    // shown cut, and nothing was entered.
    if (!textFits()) {
        olmetBeepAlarm();
    }
    FieldEditC::finishEdit(this, pEdCmd);
    return true;
}
