#include "lib_mmi/busyadg.h"

#include "lib_mmi/command.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/wdgfact.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

BusyStateAdgC::BusyStateAdgC(IdT i_id)
    : LeafAdgC(WidgetC::WDG_BUSY_STATE, i_id, WStringC::MAXLEN, nullptr), m_state(STATE_IDLE), m_bOwnView(false)
{
    QUARLO_ASSERT(getWidgetType () == WidgetC::WDG_BUSY_STATE);
}

BusyStateAdgC::~BusyStateAdgC()
{
    WidgetC* const pWdg = getWidget();
    if (pWdg == nullptr) {
        return;
    }
    // A widget of a dialog tree belongs to its page: deleting it here would
    // leave the page a dangling leaf.
    if (m_bOwnView) {
        delete pWdg;
    } else if (pWdg->getAdget() == this) {
        pWdg->setAdget(nullptr);
    }
    AdgetC::setWidget(nullptr);
}

bool BusyStateAdgC::isValid() const
{
    return LeafAdgC::isValid() && getWidgetType() == WidgetC::WDG_BUSY_STATE;
}

std::int16_t BusyStateAdgC::setState(int i_state)
{
    QUARLO_ASSERT(true == isValid ());
    m_state = i_state;

    if (getWidget() == nullptr) {
        const WidgetFactoryC* const pFactory = WidgetFactoryC::getInstance();
        LeafWdgC* pWdg = pFactory != nullptr ? pFactory->createLeafView(static_cast<std::uint16_t>(getId())) : nullptr;
        // Only a view bound to this adget shows its state; another leaf of
        // a wrong layout would be drawn as what it is not.
        if (pWdg != nullptr && pWdg->getAdget() != this) {
            delete pWdg;
            pWdg = nullptr;
        }
        if (QUARLO_ASSERT(NULL != pWdg)) {
            AdgetC::setWidget(pWdg);
            m_bOwnView = true;
        }
    }
    if (WidgetC* const pWdg = getWidget()) {
        DisplayContextC* const pDc = MmiC::getDisplayContext();
        if (QUARLO_ASSERT(NULL != pDc)) {
            CommandC* pCmd = nullptr;
            pWdg->draw(pDc, pCmd);
            delete pCmd;
            pDc->update();
        }
    }
    return MmiC::s_registry.unregisterAdg(this);
}
