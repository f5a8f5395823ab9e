#include "appl/cog/cog_res.h"

#include "appl/cog/cog_appl.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

COGOResDlgC::COGOResDlgC(IdT i_dialogId, COGOApplC* i_pAppl) : UserDialogAdgC(i_dialogId), m_appl(i_pAppl)
{
    QUARLO_ASSERT(true == isValid());
}

COGOResDlgC::~COGOResDlgC() = default;

bool COGOResDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

COGOResDlgC* COGOResDlgC::make(COGOApplC* i_pAppl, int i_task)
{
    switch (i_task) {
    case 0: return new InvResDlgC(i_pAppl);
    case 1: return new TraResDlgC(i_pAppl);
    case 2: return new BBResDlgC(i_pAppl);
    case 3: return new BDResDlgC(i_pAppl);
    case 4: return new DDResDlgC(i_pAppl);
    case 5: return new FPResDlgC(i_pAppl);
    case 6: return new DOResDlgC(i_pAppl);
    case 7: return new SPDOResDlgC(i_pAppl);
    case 8: return new ExtenResDlgC(i_pAppl);
    default:
        QUARLO_ASSERT(false);
        return nullptr;
    }
}
