// The road program's message boxes, each its row of the road box table
// (rod_msgtab.h). Build one on the stack and run it modally.
#pragma once

#include <string_view>

#include "appl/com/com_msg.h"
#include "appl/rod/rod_msgtab.h"
#include "lib_mmi/fldadg.h"

// Invalid input: shown by the alignment engine for geometry it cannot
// compute, and by the road dialogs for entries they reject.
class RodMsg15275C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 15275;
    RodMsg15275C() : ComMsgBoxC(rodbox::box(DIALOG_ID)) {}
    static const char* getClassName() { return "RodMsg15275C"; }
};

static_assert(fitsBoxPool<RodMsg15275C>());

// Whether to leave: "yes" (1) ends the program on the frame dialog and
// returns to a new frame dialog anywhere else.
class RodMsg15330C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 15330;
    RodMsg15330C() : ComMsgBoxC(rodbox::box(DIALOG_ID)) {}
    static const char* getClassName() { return "RodMsg15330C"; }
};

// Shown for 800 ms before the data transfer opens.
class RodMsg15350C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 15350;
    RodMsg15350C() : ComMsgBoxC(rodbox::box(DIALOG_ID)) {}
    static const char* getClassName() { return "RodMsg15350C"; }
};

static_assert(fitsBoxPool<RodMsg15330C>());
static_assert(fitsBoxPool<RodMsg15350C>());

class RoadDataC;

// The alignment check's result: the largest bearing change at a joint and
// the largest length misclosure.
class RodMsg15250C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 15250;
    static constexpr IdT ADG_ANGLE = 15251;
    static constexpr IdT ADG_LENGTH = 15252;
    RodMsg15250C(double i_angle, double i_length);
    ~RodMsg15250C() override;
    // Checks the alignment of i_data and shows the result.
    static void showCheckOf(RoadDataC& io_data);
    static const char* getClassName() { return "RodMsg15250C"; }

private:
    double m_angle;
    double m_length;
    AngleDifferenceAdgC m_angleAdg;
    DistanceAdgC m_lengthAdg;
};

// A store went through; closes by itself after 500 ms.
class RodMsg15280C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 15280;
    RodMsg15280C() : ComMsgBoxC(rodbox::box(DIALOG_ID)) {}
    static const char* getClassName() { return "RodMsg15280C"; }
};

static_assert(fitsBoxPool<RodMsg15250C>());
static_assert(fitsBoxPool<RodMsg15280C>());

// Boxes that are their row of the road box table and nothing more.
#define QUARLO_ROD_BOX(NAME, DIALOG)                                                                            \
    class NAME : public ComMsgBoxC {                                                                            \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        NAME() : ComMsgBoxC(rodbox::box(DIALOG)) {}                                                             \
        static const char* getClassName() { return #NAME; }                                                     \
    };                                                                                                          \
    static_assert(std::string_view(rodbox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class");  \
    static_assert(fitsBoxPool<NAME>())

// A record of the same key exists: 1 replaces it.
QUARLO_ROD_BOX(RodMsg15270C, 15270);
// The intersection-point method is refused while elements entered one by
// one are stored.
QUARLO_ROD_BOX(RodMsg15335C, 15335);
// The alignment has its end point already.
QUARLO_ROD_BOX(RodMsg15340C, 15340);
// An end point must lie beyond the alignment.
QUARLO_ROD_BOX(RodMsg15345C, 15345);

// The stake-out's computed point: chainage, offset, angle and the point's
// north and east. Too large for the box pool: it runs on the stack only.
class RodMsg15500C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 15500;
    static constexpr IdT ADG_CHAINAGE = 15501;
    static constexpr IdT ADG_OFFSET = 15502;
    static constexpr IdT ADG_ANGLE = 15503;
    static constexpr IdT ADG_NORTH = 15504;
    static constexpr IdT ADG_EAST = 15505;
    RodMsg15500C(double i_chainage, double i_north, double i_east, double i_offset, double i_angle);
    ~RodMsg15500C() override;
    static const char* getClassName() { return "RodMsg15500C"; }

private:
    double m_chainage;
    double m_offset;
    double m_angle;
    double m_north;
    double m_east;
    CoordinateAdgC m_chainageAdg;
    DistanceAdgC m_offsetAdg;
    AngleAdgC m_angleAdg;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_eastAdg;
};

// A typed chainage lies outside the alignment.
QUARLO_ROD_BOX(RodMsg15320C, 15320);
// Nothing measured to record or store.
QUARLO_ROD_BOX(RodMsg15295C, 15295);
// The reflector height changed since the measurement.
QUARLO_ROD_BOX(RodMsg15325C, 15325);
// The old records were deleted before an upload (800 ms).
QUARLO_ROD_BOX(RodMsg15355C, 15355);
// A transfer finished.
QUARLO_ROD_BOX(RodMsg15315C, 15315);
// A transfer failed.
QUARLO_ROD_BOX(RodMsg15310C, 15310);
