/*
 * Builds the shared message boxes from their rows in the box table and implements those that need
 * more than a row. The common constructor takes ids, softkeys, time-out and beep from the row;
 * boxes with fields then bind these to their own members and fill them. The stand-by box instead
 * takes over event handling, so that a key or serial input closes it.
 */
#include "appl/com/com_msg.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rscmdevt.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/serilevt.h"
#include "plat/debug.h"

namespace {

void beep(combox::BeepE i_beep)
{
    switch (i_beep) {
    case combox::BeepE::ALARM:
        olmetBeepAlarm();
        return;
    case combox::BeepE::NORMAL:
        olmetBeepNormal();
        return;
    case combox::BeepE::LONG:
        olmetBeepLong();
        return;
    case combox::BeepE::NONE:
        return;
    }
}

// Static room for a single ComServiceDlgC, aligned for any ordinary object because boxes are
// constructed in these raw bytes.
alignas(std::max_align_t) unsigned char s_aucServiceChunks[MemoryManagerC::storageSize(
    sizeof(ComServiceDlgC), ComServiceDlgC::NOF_POOL_CHUNKS)];

} // namespace

// The beep sounds during construction, not when the box is run, so a box built early is also heard
// early. The assertion covers just the base part here; boxes with fields assert again once these
// exist.
ComMsgBoxC::ComMsgBoxC(const combox::BoxS& i_box)
    : UserMsgBoxC(i_box.m_dialogId, i_box.m_softkeysId, i_box.m_sk1, i_box.m_sk2, nullptr)
{
    setTimeout(i_box.m_timeoutMs);
    beep(i_box.m_beep);
    QUARLO_ASSERT(true == isValid ());
}

// The field receives the address of m_number, which is declared before it and so already
// constructed. The table row for 6000 supplies the field id 6003.
ErrMsg6000C::ErrMsg6000C(int i_number)
    : ComMsgBoxC(combox::box(DIALOG_ID)), m_numberAdg(combox::box(DIALOG_ID).m_fields[0].m_id, &m_number, nullptr)
{
    m_number.format("%d", i_number);
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the box drops its view: no widget may outlive them.
ErrMsg6000C::~ErrMsg6000C()
{
    destroyView();
}

InfoMsg6450C::InfoMsg6450C()
    : ComMsgBoxC(combox::box(DIALOG_ID)),
      m_distanceAdg(combox::box(DIALOG_ID).m_fields[0].m_id, &m_dDistance, nullptr),
      m_instrumentHeightAdg(combox::box(DIALOG_ID).m_fields[1].m_id, &m_dInstrumentHeight, nullptr)
{
    double display = 0.0;
    // The height lands directly in the member that the second field points to; the box has no use
    // for the value put in display.
    readMeasuredValue(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED, &display, &m_dInstrumentHeight);
    QUARLO_ASSERT(true == isValid ());
}

InfoMsg6450C::~InfoMsg6450C()
{
    destroyView();
}

InfoMsg6530C::InfoMsg6530C(std::uint16_t i_textId)
    : ComMsgBoxC(combox::box(DIALOG_ID)), m_text(RStringC(i_textId)),
      m_textAdg(combox::box(DIALOG_ID).m_fields[0].m_id, &m_text, nullptr)
{
    QUARLO_ASSERT(true == isValid ());
}

InfoMsg6530C::~InfoMsg6530C()
{
    destroyView();
}

// constinit makes the pool ready before dynamic initialization starts, whichever source file runs
// first.
constinit ClassPoolC ComServiceDlgC::s_pool{"ComServiceDlgC", s_aucServiceChunks,
                                            static_cast<std::uint32_t>(sizeof(ComServiceDlgC)),
                                            ComServiceDlgC::NOF_POOL_CHUNKS};

ComServiceDlgC::ComServiceDlgC(int i_number)
    : ComMsgBoxC(combox::box(DIALOG_ID)), m_numberAdg(combox::box(DIALOG_ID).m_fields[0].m_id, &m_number, nullptr)
{
    m_number.format("%d", i_number);
    QUARLO_ASSERT(true == isValid ());
}

ComServiceDlgC::~ComServiceDlgC()
{
    destroyView();
}

bool ComServiceDlgC::isPoolObject() const
{
    // Decides by address, so a box built on the stack answers false.
    return s_pool.isInUse(this);
}

ComSleepDlgC::ComSleepDlgC() : ComMsgBoxC(combox::box(DIALOG_ID)) {}

void ComSleepDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // A null event is treated as EVT_INVALID and goes to the base class.
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "handleKeyEvt", &ComSleepDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_SERIALIO:
        dispatchEvt(getClassName(), "handleRS232Evt", &ComSleepDlgC::handleRS232Evt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_RS232CMD:
        dispatchEvt(getClassName(), "handleRS232CmdEvt", &ComSleepDlgC::handleRS232CmdEvt, i_pEvt, io_rpCmd);
        return;
    default:
        UserMsgBoxC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void ComSleepDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // Whatever the key meant to the softkeys, it only wakes the instrument.
    delete io_rpCmd;
    // Clearing the pointer keeps the deleted command from reaching close or the base handler.
    io_rpCmd = nullptr;
    setResult(RESULT_OTHER);
    close(io_rpCmd);
    UserMsgBoxC::handleKeyEvt(i_pEvt, io_rpCmd);
}

void ComSleepDlgC::handleRS232Evt(SerialIOEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    // Unlike a key, which discards a pending command, serial input leaves it in place and the box
    // open.
    if (io_rpCmd != nullptr) {
        return;
    }
    setResult(RESULT_OTHER);
    close(io_rpCmd);
    plat::debugOut("\n Serial Output Normal ACK [@W127]\n");
}

void ComSleepDlgC::handleRS232CmdEvt(RSCmdEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    // RESULT_OTHER is set before closing, as for keys and plain serial input, so the three ways of
    // waking give the same result.
    setResult(RESULT_OTHER);
    close(io_rpCmd);
}
