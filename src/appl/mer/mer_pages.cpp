/*
 * Ties each layout class to its id, which the shared page takes as the base of its field ids, and
 * adds the check of the widget type.
 */
#include "appl/mer/mer_pages.h"

#include "lib_mmi/widget.h"

Mer1DlgC::Mer1DlgC(MeasRecC* i_pAppl) : MerBaseDlgC(LAYOUT_ID, i_pAppl) {}
Mer1DlgC::~Mer1DlgC() = default;
void Mer1DlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    MerBaseDlgC::handleEvent(i_pEvt, io_rpCmd);
}
bool Mer1DlgC::isValid() const
{
    // The constructor of MerBaseDlgC cannot reach this override, so the type is checked only on
    // calls made once the layout object is built.
    return MerBaseDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

Mer2DlgC::Mer2DlgC(MeasRecC* i_pAppl) : MerBaseDlgC(LAYOUT_ID, i_pAppl) {}
Mer2DlgC::~Mer2DlgC() = default;
bool Mer2DlgC::isValid() const
{
    return MerBaseDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

Mer3DlgC::Mer3DlgC(MeasRecC* i_pAppl) : MerBaseDlgC(LAYOUT_ID, i_pAppl) {}
Mer3DlgC::~Mer3DlgC() = default;
bool Mer3DlgC::isValid() const
{
    return MerBaseDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

Mer4DlgC::Mer4DlgC(MeasRecC* i_pAppl) : MerBaseDlgC(LAYOUT_ID, i_pAppl) {}
Mer4DlgC::~Mer4DlgC() = default;
bool Mer4DlgC::isValid() const
{
    return MerBaseDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}
