// The message boxes that the programs share: errors (6000-6590),
// information and questions (6090, 6410-6555), switch notices (5900-5970),
// the two boxes of the FNC menu, and the boxes of what the instrument OS
// reports (6200-6260) with the stand-by box. Each is its row of the box
// table (com_msgtab.h); the text is the layout's. Build one on the stack and
// run it: first softkey 1, second softkey, ESC and the time-out 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "appl/com/com_msgtab.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/classpool.h"
#include "mmii/usermsg.h"

class RSCmdEvtC;
class SerialIOEvtC;

// A box of the table: its layout, softkeys and time-out, and the beep it
// sounds when it is built.
class ComMsgBoxC : public UserMsgBoxC {
protected:
    explicit ComMsgBoxC(const combox::BoxS& i_box);
};

// A box made with `new` takes the one chunk of the MMI's box pool.
template <class T>
constexpr bool fitsBoxPool()
{
    return sizeof(T) <= sizeof(MsgBoxAdgC) + MsgBoxAdgC::DERIVED_ROOM;
}

// The boxes that are their row and nothing more; the programs' box headers
// declare theirs the same way.
#define QUARLO_COM_BOX(NAME, DIALOG)                                                                            \
    class NAME : public ComMsgBoxC {                                                                            \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        NAME() : ComMsgBoxC(combox::box(DIALOG)) {}                                                             \
        static const char* getClassName() { return #NAME; }                                                     \
    };                                                                                                          \
    static_assert(std::string_view(combox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class");  \
    static_assert(fitsBoxPool<NAME>())

QUARLO_COM_BOX(ErrMsg6010C, 6010);
QUARLO_COM_BOX(ErrMsg6020C, 6020);
QUARLO_COM_BOX(ErrMsg6030C, 6030);
QUARLO_COM_BOX(ErrMsg6040C, 6040);
QUARLO_COM_BOX(ErrMsg6050C, 6050);
QUARLO_COM_BOX(ErrMsg6060C, 6060);
QUARLO_COM_BOX(ErrMsg6070C, 6070);
QUARLO_COM_BOX(ErrMsg6080C, 6080);
QUARLO_COM_BOX(ErrMsg6100C, 6100);
QUARLO_COM_BOX(ErrMsg6110C, 6110);
QUARLO_COM_BOX(ErrMsg6120C, 6120);
QUARLO_COM_BOX(ErrMsg6510C, 6510);
QUARLO_COM_BOX(ErrMsg6540C, 6540);
QUARLO_COM_BOX(ErrMsg6590C, 6590);
QUARLO_COM_BOX(InfoMsg6090C, 6090);
QUARLO_COM_BOX(InfoMsg6410C, 6410);
QUARLO_COM_BOX(InfoMsg6420C, 6420);
QUARLO_COM_BOX(InfoMsg6430C, 6430);
QUARLO_COM_BOX(InfoMsg6440C, 6440);
QUARLO_COM_BOX(InfoMsg6500C, 6500);
QUARLO_COM_BOX(InfoMsg6520C, 6520);
QUARLO_COM_BOX(InfoMsg6550C, 6550);
QUARLO_COM_BOX(InfoMsg6555C, 6555);
QUARLO_COM_BOX(QteMsg5900C, 5900);
QUARLO_COM_BOX(QteMsg5905C, 5905);
QUARLO_COM_BOX(QteMsg5910C, 5910);
QUARLO_COM_BOX(QteMsg5920C, 5920);
QUARLO_COM_BOX(QteMsg5930C, 5930);
QUARLO_COM_BOX(QteMsg5940C, 5940);
QUARLO_COM_BOX(QteMsg5950C, 5950);
QUARLO_COM_BOX(QteMsg5960C, 5960);
QUARLO_COM_BOX(QteMsg5970C, 5970);
QUARLO_COM_BOX(FncMsg6560C, 6560);
QUARLO_COM_BOX(FncMsg6570C, 6570);
QUARLO_COM_BOX(ComMsg6210C, 6210);
QUARLO_COM_BOX(ComMsg6220C, 6220);
QUARLO_COM_BOX(ComMsg6230C, 6230);
QUARLO_COM_BOX(ComMsg6250C, 6250);
QUARLO_COM_BOX(ComMsg6260C, 6260);
// Boxes of other programs that the FNC menu shows: hidden point or height
// transfer cannot be started from the program that asked; status 36 cannot
// be set.
QUARLO_COM_BOX(HipMsg3260C, 3260);
QUARLO_COM_BOX(HgtMsg5170C, 5170);
QUARLO_COM_BOX(EsuMsg1920C, 1920);
// The notice that a point was taken from the job: the area program's box,
// which the other programs that take points from the job show too.
QUARLO_COM_BOX(AreMsg4995C, 4995);
// Leave this step? Answer 1 leaves; also the settings' and remote height's.
QUARLO_COM_BOX(RLiQuitApplDlgC, 6580);

// A failed measurement: shows its return code.
class ErrMsg6000C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 6000;
    explicit ErrMsg6000C(int i_number);
    ~ErrMsg6000C() override;
    static const char* getClassName() { return "ErrMsg6000C"; }

private:
    WStringC m_number;
    StringAdgC m_numberAdg;
};

// Start of a measuring program: the distance and the instrument height.
class InfoMsg6450C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 6450;
    InfoMsg6450C();
    ~InfoMsg6450C() override;
    static const char* getClassName() { return "InfoMsg6450C"; }

private:
    double m_dDistance = 0.0;
    double m_dInstrumentHeight = 0.0;
    DistanceAdgC m_distanceAdg;
    DistanceAdgC m_instrumentHeightAdg;
};

// Shows the UI text of the id it is given.
class InfoMsg6530C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 6530;
    explicit InfoMsg6530C(std::uint16_t i_textId);
    ~InfoMsg6530C() override;
    static const char* getClassName() { return "InfoMsg6530C"; }

private:
    WStringC m_text;
    StringAdgC m_textAdg;
};

// A service condition of the instrument, shown with its number. Made with
// `new` it has a pool of its own.
class ComServiceDlgC : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 6200;
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;

    explicit ComServiceDlgC(int i_number);
    ~ComServiceDlgC() override;

    bool isPoolObject() const override;

    CLASS_POOL_MEMBERS;

    static const char* getClassName() { return "ComServiceDlgC"; }

private:
    WStringC m_number;
    StringAdgC m_numberAdg;
};

// The stand-by box: any key or serial input wakes the instrument and does
// nothing else.
class ComSleepDlgC : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 6240;
    ComSleepDlgC();

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

    static const char* getClassName() { return "ComSleepDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleRS232Evt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleRS232CmdEvt(RSCmdEvtC* i_pEvt, CommandC*& io_rpCmd);
};

static_assert(fitsBoxPool<ErrMsg6000C>() && fitsBoxPool<InfoMsg6450C>() && fitsBoxPool<InfoMsg6530C>() &&
              fitsBoxPool<ComSleepDlgC>());
