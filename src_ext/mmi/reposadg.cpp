/*
 * Gives a widget of type WDG_REFLECTOR_POS read access to four doubles held elsewhere: the places
 * of reflector and instrument along and across the axis. It keeps pointers, not copies, so a draw
 * of ReflectorPosWdgC picks up the current values. The variables must outlive this object, which
 * does not free them.
 */
#include "lib_mmi/reposadg.h"

#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"
#include "plat/debug.h"

ReflectorPosAdgC::ReflectorPosAdgC(IdT i_id, const double* i_pRefAlong, const double* i_pRefAcross,
                                   const double* i_pInsAlong, const double* i_pInsAcross)
    : LeafAdgC(WidgetC::WDG_REFLECTOR_POS, i_id, WStringC::MAXLEN, nullptr), m_pRefAlong(i_pRefAlong),
      m_pRefAcross(i_pRefAcross), m_pInsAlong(i_pInsAlong), m_pInsAcross(i_pInsAcross)
{
    QUARLO_ASSERT(getWidgetType () == WidgetC::WDG_REFLECTOR_POS);
}

ReflectorPosAdgC::~ReflectorPosAdgC()
{
    // The widget belongs to its dialog's tree, which deletes it; it must
    // only stop pointing here.
    if (WidgetC* const pWdg = getWidget()) {
        // The widget may meanwhile point to another adget; that link has to stay as it is.
        if (pWdg->getAdget() == this) {
            pWdg->setAdget(nullptr);
        }
        AdgetC::setWidget(nullptr);
    }
}

bool ReflectorPosAdgC::isValid() const
{
    return LeafAdgC::isValid() && getWidgetType() == WidgetC::WDG_REFLECTOR_POS;
}

const double* ReflectorPosAdgC::getReflectorAlong() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_pRefAlong;
}

const double* ReflectorPosAdgC::getReflectorAcross() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_pRefAcross;
}

const double* ReflectorPosAdgC::getInstrumentAlong() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_pInsAlong;
}

const double* ReflectorPosAdgC::getInstrumentAcross() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_pInsAcross;
}
