/*
 * Builds the road boxes that show computed numbers. Each constructor copies its values into
 * members and gives the fields pointers to those members, so the numbers live as long as the box
 * does.
 */
#include "appl/rod/rod_msg.h"

#include "appl/rod/rod_glob.h"
#include "plat/debug.h"

RodMsg15250C::RodMsg15250C(double i_angle, double i_length)
    : ComMsgBoxC(rodbox::box(DIALOG_ID)),
      m_angle(i_angle),
      m_length(i_length),
      m_angleAdg(ADG_ANGLE, &m_angle, nullptr),
      m_lengthAdg(ADG_LENGTH, &m_length, nullptr)
{
    QUARLO_ASSERT(true == isValid ());
}

RodMsg15250C::~RodMsg15250C()
{
    // The fields go before the box's view would.
    destroyView();
}

void RodMsg15250C::showCheckOf(RoadDataC& io_data)
{
    // HUGE_VAL marks a value as unset, so a result the check does not write cannot pass for a true
    // zero.
    double angle = HUGE_VAL;
    double length = HUGE_VAL;
    io_data.checkAlignment(angle, length);
    RodMsg15250C box(angle, length);
    box.runModal();
}

RodMsg15500C::RodMsg15500C(double i_chainage, double i_north, double i_east, double i_offset, double i_angle)
    : ComMsgBoxC(rodbox::box(DIALOG_ID)),
      m_chainage(i_chainage),
      m_offset(i_offset),
      m_angle(i_angle),
      m_north(i_north),
      m_east(i_east),
      m_chainageAdg(ADG_CHAINAGE, &m_chainage, nullptr),
      m_offsetAdg(ADG_OFFSET, &m_offset, nullptr),
      m_angleAdg(ADG_ANGLE, &m_angle, nullptr),
      m_northAdg(ADG_NORTH, &m_north, nullptr),
      m_eastAdg(ADG_EAST, &m_east, nullptr)
{
    QUARLO_ASSERT(true == isValid ());
}

RodMsg15500C::~RodMsg15500C()
{
    // Members are destroyed after this body, so the view goes while its fields still exist.
    destroyView();
}
