// Base of the transfer dialogs of the serial interface: a count, a number
// and a name under the dialog's title and an abort button, the escape key
// and the button marking the transfer aborted, and the helpers with which
// every transfer dialog answers and ends. The next text of the peer (or
// tick) decides what an abort does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/applcmd.h"
#include "lib_mmi/btnadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class SerialIOEvtC;
class TimerEvtC;

class IoTransferDlgC : public UserDialogAdgC {
public:
    static constexpr std::size_t NAME_SIZE = 21;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    std::uint16_t getCount() const { return m_sCount; }
    std::uint16_t getNumber() const { return m_sNumber; }
    const char* getName() const { return m_szName; }
    bool isAborted() const { return m_bAborted != 0; }

protected:
    // i_countId: the count field; the number and the name follow it, and
    // the abort button lies at i_buttonId. i_bAbortable: escape and the
    // button abort the transfer; otherwise the button's command is only
    // kept from the root.
    IoTransferDlgC(IdT i_dialogId, IdT i_countId, IdT i_buttonId, const char* i_pcClassName, bool i_bAbortable);
    ~IoTransferDlgC() override;

    virtual void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd) = 0;
    virtual void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);

    // The fields from m_sCount, m_sNumber and m_szName.
    void showFields();
    void showCount();
    // The fields as above, on the display at once: the root's redraw before
    // every event is off while a transfer runs, and the count must follow
    // each line.
    void redrawFields();
    // The line "%s,%d,%d,%d" of a job: name, number, fixed points and
    // measurements as the job holds them now.
    static void sendJobLine(const char* i_pName, std::int16_t i_job);
    // The line of the byte 26 that ends a text.
    static void sendEndOfText();
    static void consume(CommandC*& io_rpCmd);
    static void terminateApplication(CommandC*& io_rpCmd);
    // Answers the peer's two closing "c" lines after a failed Pomu import. A
    // silence of i_lSilenceMs ends the waiting, as a key does; so does a
    // request, which the root then serves.
    static void answerClosingLines(std::int32_t i_lSilenceMs);

    const char* m_pcClassName;
    WStringC m_count;
    WStringC m_number;
    WStringC m_name;
    ApplCmdC m_abortCmd;
    StringAdgC m_countAdg;
    StringAdgC m_numberAdg;
    StringAdgC m_nameAdg;
    ButtonAdgC m_abortAdg;
    std::uint16_t m_sCount = 0;
    std::uint16_t m_sNumber = 0;
    char m_szName[NAME_SIZE] = {};
    std::uint8_t m_bAborted = 0;

private:
    void dispatchKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void dispatchTimer(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);
    void dispatchSerial(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd);

    bool m_bAbortable;
};
