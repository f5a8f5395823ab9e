// What the time and the date page share: each shows the clock as it runs,
// writes an entry to the clock at once, and leaves to the status page with
// its softkeys (cancel puts back what the page found, keep does not) or to
// the system settings with ESC (asking first when the page changed the
// clock, then putting back what it found).
#pragma once

#include "lib_mmi/datetime.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/timer.h"
#include "mmii/userappl.h"

class EventHandlerC;
class KeyEvtC;
class TimerEvtC;

class MnuClockDlgC : public UserDialogAdgC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    void onActivate() override;
    void onDeactivate() override;

protected:
    // The page's softkey bar with its keep and cancel softkeys;
    // i_pcClassName names the page in the trace.
    MnuClockDlgC(IdT i_dialogId, IdT i_softkeysId, SoftkeysAdgC::SoftkeyIdT i_skKeep,
                 SoftkeysAdgC::SoftkeyIdT i_skCancel, const char* i_pcClassName);
    ~MnuClockDlgC() override;

    // Reads the clock into m_now and shows it.
    virtual void refresh() = 0;
    // Puts back what the page found.
    virtual void restore() = 0;
    virtual bool isChanged() const = 0;
    // Takes the entry of a field of the page's own; false for another sender.
    virtual bool takeEntry(const EventHandlerC* i_pSender) = 0;

    DateTimeC m_now;
    DateTimeC m_entry;

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    TimerC m_timer;
    SoftkeysAdgC m_softkeys;
    SoftkeysAdgC::SoftkeyIdT m_skKeep;
    SoftkeysAdgC::SoftkeyIdT m_skCancel;
    const char* m_pcClassName;
};
