#include "lib_mmi/adget.h"

#include "lib_mmi/widget.h"
#include "plat/debug.h"

AdgetC::AdgetC(int i_wdgType, IdT i_id) : m_wdgType(i_wdgType), m_id(i_id), m_pWidget(nullptr)
{
    QUARLO_ASSERT(m_id == i_id);
    QUARLO_ASSERT(m_wdgType == i_wdgType);
}

bool AdgetC::isValid() const
{
    if (getWidgetType() == WidgetC::WDG_INVALID) {
        return false;
    }
    return m_pWidget == nullptr || m_pWidget->isValid();
}

DialogAdgC::DialogAdgC(IdT i_id) : AdgetC(WidgetC::WDG_DIALOG, i_id)
{
    QUARLO_ASSERT(true == isValid());
}

DialogAdgC::~DialogAdgC()
{
    // Virtual calls from a destructor reach this class's own operation.
    destroyView();
}

bool DialogAdgC::isValid() const
{
    return AdgetC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

bool DialogAdgC::createView()
{
    QUARLO_ASSERT(true == isValid());
    // The widget tree comes from the UI package through the widget factory,
    // which is not linked yet: only dialogs that build their own view can be
    // shown so far.
    return false;
}

void DialogAdgC::destroyView()
{
    QUARLO_ASSERT(true == isValid());
    QUARLO_ASSERT(WidgetC::WDG_DIALOG == getWidgetType ());
    WidgetC* const pWidget = getWidget();
    if (pWidget != nullptr) {
        setWidget(nullptr);
        delete pWidget;
    }
}

void DialogAdgC::onActivate()
{
    QUARLO_ASSERT(true == isValid());
    QUARLO_ASSERT(WidgetC::WDG_DIALOG == getWidgetType ());
}

void DialogAdgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid());
    QUARLO_ASSERT(WidgetC::WDG_DIALOG == getWidgetType ());
}
