/*
 * Turns the enter key on a button into a command. handleEvent() sends key events to handleKeyEvt()
 * and leaves the others to the base class; handleKeyEvt() puts a copy of the button's command into
 * io_rpCmd for the caller to take. Text is kept in the adget, while a picture is passed on to the
 * attached widget.
 */
#include "lib_mmi/btnadg.h"

#include "lib_mmi/btnwdg.h"
#include "lib_mmi/command.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/rstring.h"
#include "plat/debug.h"

ButtonAdgC::ButtonAdgC(IdT i_id, CommandC* i_pCmd) : LeafAdgC(WidgetC::WDG_BUTTON, i_id, WStringC::MAXLEN, i_pCmd)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_BUTTON || getWidgetType() == WidgetC::WDG_AUTONUM_BUTTON);
}

ButtonAdgC::~ButtonAdgC() = default;

bool ButtonAdgC::isValid() const
{
    return LeafAdgC::isValid() &&
           (getWidgetType() == WidgetC::WDG_BUTTON || getWidgetType() == WidgetC::WDG_AUTONUM_BUTTON);
}

const WStringC* ButtonAdgC::getString()
{
    QUARLO_ASSERT(true == isValid());
    return nullptr;
}

void ButtonAdgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt("ButtonAdgC", "handleKeyEvt", &ButtonAdgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    LeafAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void ButtonAdgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    const CommandC* const pBtnCmd = getFormat();
    QUARLO_ASSERT(NULL != pBtnCmd);
    // A command already in io_rpCmd is left alone: overwriting the pointer would lose it.
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || pBtnCmd == nullptr || io_rpCmd != nullptr) {
        return;
    }
    if (i_e->getCode() == KeyEvtC::KC_ENTER) {
        // The copy lets the button fire again with its own command untouched. It can be null,
        // since CommandC::operator new does not throw when its pool gives no chunk.
        io_rpCmd = pBtnCmd->clone();
        if (io_rpCmd != nullptr) {
            io_rpCmd->setSender(this);
        }
    }
}

void ButtonAdgC::setText(std::int16_t i_id)
{
    QUARLO_ASSERT(i_id==-1 || MmiC::s_uiDesc.getTxt( (UIDescriptionC::TxtIdT) i_id ));
    RStringC text(UIDescriptionC::NO_TXT);
    if (text.setTxtId(static_cast<UIDescriptionC::TxtIdT>(i_id))) {
        m_text = text;
    }
}

void ButtonAdgC::setText(const WStringC* i_pText)
{
    if (i_pText != nullptr) {
        m_text = *i_pText;
    }
}

void ButtonAdgC::setBitmap(const BitmapC* i_pBitmap)
{
    WidgetC* const pWdg = getWidget();
    // Only button widgets take a button adget.
    if (pWdg != nullptr &&
        (pWdg->getType() == WidgetC::WDG_BUTTON || pWdg->getType() == WidgetC::WDG_AUTONUM_BUTTON)) {
        static_cast<ButtonWdgC*>(pWdg)->setBitmap(i_pBitmap);
    }
}
