#include "lib_mmi/pbaradg.h"

#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"
#include "plat/debug.h"

ProgressBarAdgC::ProgressBarAdgC(IdT i_id, const float* i_val)
    : LeafAdgC(WidgetC::WDG_PROGRESSBAR, i_id, WStringC::MAXLEN, nullptr), m_val(i_val)
{
    QUARLO_ASSERT(getWidgetType () == WidgetC::WDG_PROGRESSBAR);
    QUARLO_ASSERT(m_val==i_val);
}

// The progress bar never makes itself this adget's widget, so there is
// nothing to release.
ProgressBarAdgC::~ProgressBarAdgC() = default;

bool ProgressBarAdgC::isValid() const
{
    return LeafAdgC::isValid() && getWidgetType() == WidgetC::WDG_PROGRESSBAR;
}
