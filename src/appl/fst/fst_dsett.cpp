#include "appl/fst/fst_dsett.h"

#include "lib_mmi/widget.h"
#include "plat/debug.h"

FstSetToleranceDlgC::FstSetToleranceDlgC(FstDataC* i_pFstData)
    : UserDialogAdgC(DLG_TOLERANCES), m_pFstData(i_pFstData)
{
    QUARLO_ASSERT(true == isValid());
}

FstSetToleranceDlgC::~FstSetToleranceDlgC() = default;

bool FstSetToleranceDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pFstData != nullptr;
}
