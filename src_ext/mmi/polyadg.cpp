#include "lib_mmi/polyadg.h"

#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"
#include "plat/debug.h"

PolyBoxAdgC::PolyBoxAdgC(IdT i_id, const PointT* i_pPoints, const std::uint16_t* i_pNoOfPoints)
    : LeafAdgC(WidgetC::WDG_POLYBOX, i_id, WStringC::MAXLEN, nullptr), m_pPoints(i_pPoints),
      m_pNoOfPoints(i_pNoOfPoints)
{
    QUARLO_ASSERT(getWidgetType () == WidgetC::WDG_POLYBOX);
}

PolyBoxAdgC::~PolyBoxAdgC()
{
    // The widget belongs to its dialog's tree, which deletes it; it must
    // only stop pointing here.
    if (WidgetC* const pWdg = getWidget()) {
        if (pWdg->getAdget() == this) {
            pWdg->setAdget(nullptr);
        }
        AdgetC::setWidget(nullptr);
    }
}

bool PolyBoxAdgC::isValid() const
{
    return LeafAdgC::isValid() && getWidgetType() == WidgetC::WDG_POLYBOX;
}
