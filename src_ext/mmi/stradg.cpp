#include "lib_mmi/stradg.h"

#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// The field width of the attached widget, reported when no text fits it.
int fieldWidth(std::int16_t size)
{
    QUARLO_ASSERT(size > 0 && size <= WStringC::MAXLEN);
    return size;
}

// The preconditions of start, accept and cancel: an editor command.
bool checkEdCmd(const CommandC* io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return false;
    }
    const bool b = io_rpEdCmd->getType() == CommandC::CMD_ED;
    return QUARLO_ASSERT(true == b);
}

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
    const bool b = LeafEdAdgC::isValid() && getWidgetType() == WidgetC::WDG_STRING;
    if (getWidget() == nullptr || hasFocus()) {
        return b;
    }
    // A field without the focus cannot be the one being edited.
    return b && EditorIC::getParent() != this;
}

bool StringAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid());
    return textFits();
}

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
    int width = fieldWidth(getWidgetValue());
    width = width < 0 ? 0 : (width > WStringC::MAXLEN ? WStringC::MAXLEN : width);
    if (m_pStr != nullptr && m_pStr->length() > width) {
        // Longer than the field: the field shows its start, the program
        // keeps the whole text.
        WStringC shown = *m_pStr;
        shown.subString(0, static_cast<std::uint16_t>(width));
        setDisplayString(shown);
    } else {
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
    if (EditorIC::getParent() == this && pEd != nullptr) {
        setDisplayString(pEd->getFullString());
        return &m_displayString;
    }
    WStringC text = *getEditString();
    const int width = fieldWidth(getWidgetValue());
    if (width < 1 || width > WStringC::MAXLEN) {
        text = WStringC("<inv str>");
    } else if (text.length() < width) {
        WStringC padded;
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
    if (!i_bAttach && EditorIC::getParent() == this) {
        // The field leaves the page while it is edited: the edit is
        // cancelled as ESC would, input method and event mask included.
        EdCmdC cancel(CommandC::ID_UNKNOWN);
        cancel.setSubType(EdCmdC::ED_CANCEL);
        CommandC* pCmd = &cancel;
        handleCmd(pCmd);
    }
    QUARLO_ASSERT(true == isValid ());
}

void StringAdgC::endEditor(CommandC* i_pEdCmd)
{
    EditorIC::stopEditing(this);
    static_cast<EdCmdC*>(i_pEdCmd)->setEditor(nullptr);
}

bool StringAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    if (!checkEdCmd(io_rpEdCmd)) {
        return false;
    }
    const WStringC editText = *getEditString();
    const WStringC clearText;
    EditorIC* const pEd = EditorIC::beginEditing(EditorIC::UK_STRING, EditorIC::VK_PLAIN, EditorIC::SK_AUTO, nullptr,
                                                 io_rpEdCmd, editText, this, fieldWidth(getWidgetValue()),
                                                 &clearText);
    static_cast<EdCmdC*>(io_rpEdCmd)->setEditor(pEd);
    return pEd != nullptr;
}

bool StringAdgC::acceptEditing(CommandC*& io_rpEdCmd)
{
    if (!checkEdCmd(io_rpEdCmd)) {
        return false;
    }
    const bool b = EditorIC::getEditor() != nullptr;
    if (!QUARLO_ASSERT(true == b)) {
        return false;
    }
    const EditorIC* const pEd = static_cast<EdCmdC*>(io_rpEdCmd)->getEditor();
    if (pEd != nullptr && m_pStr != nullptr) {
        *m_pStr = pEd->getString();
        setDisplayString(*m_pStr);
    }
    if (!textFits()) {
        setInvalid();
        olmetBeepAlarm();
    }
    endEditor(io_rpEdCmd);
    return true;
}

bool StringAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    if (!checkEdCmd(io_rpEdCmd)) {
        return false;
    }
    // The program keeps its text: a text too long for the field was only
    // shown cut, and nothing was entered.
    if (!textFits()) {
        olmetBeepAlarm();
    }
    endEditor(io_rpEdCmd);
    return true;
}
