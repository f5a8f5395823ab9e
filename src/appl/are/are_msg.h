// The notice that a point was taken from the job: the area program's box,
// which the other programs that take points from the job show too.
#pragma once

#include "appl/com/com_msg.h"

class AreMsg4995C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 4995;

    AreMsg4995C();

    static const char* getClassName() { return "AreMsg4995C"; }
};

static_assert(std::string_view(combox::box(AreMsg4995C::DIALOG_ID).m_pcClassName) == "AreMsg4995C",
              "the table names the class");
static_assert(fitsBoxPool<AreMsg4995C>());
