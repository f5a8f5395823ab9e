#include "lib_mmi/widget.h"

WidgetC::WidgetC(TypeT i_type) : m_type(i_type)
{
}

bool WidgetC::isValid() const
{
    return m_type != WDG_INVALID;
}
