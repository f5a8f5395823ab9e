/*
 * Holds the text of an automatically numbered text widget, set either by text id or from a string.
 * Both setters keep the earlier text when they get nothing usable.
 */
#include "lib_mmi/antxtadg.h"

#include "lib_mmi/mmi.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

AutoNumTextAdgC::AutoNumTextAdgC(IdT i_id, CommandC* i_pCmd)
    : LeafAdgC(WidgetC::WDG_AUTONUM_TEXT, i_id, WStringC::MAXLEN, i_pCmd)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_AUTONUM_TEXT);
}

AutoNumTextAdgC::~AutoNumTextAdgC() = default;

bool AutoNumTextAdgC::isValid() const
{
    return LeafAdgC::isValid() && getWidgetType() == WidgetC::WDG_AUTONUM_TEXT;
}

const WStringC* AutoNumTextAdgC::getString()
{
    QUARLO_ASSERT(true == isValid());
    return nullptr;
}

// The id is resolved into a local string first, so an id that cannot be set leaves m_text
// untouched. The value -1 passes the check without a lookup.
void AutoNumTextAdgC::setText(std::int16_t i_id)
{
    QUARLO_ASSERT(i_id==-1 || MmiC::s_uiDesc.getTxt( (UIDescriptionC::TxtIdT) i_id ));
    RStringC text(UIDescriptionC::NO_TXT);
    if (text.setTxtId(static_cast<UIDescriptionC::TxtIdT>(i_id))) {
        m_text = text;
    }
}

void AutoNumTextAdgC::setText(const WStringC* i_pText)
{
    if (i_pText != nullptr) {
        m_text = *i_pText;
    }
}
