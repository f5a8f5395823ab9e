// The road data transfer (15060): the job's points, stake-out results,
// cross-section results or alignment elements sent to a computer over the
// serial line one line a record, or points and alignment elements received
// from it in place of the job's own. The whole transfer runs inside the
// start softkey.
#pragma once

#include <cstdint>

#include "appl/rod/rod_dlg.h"
#include "appl/rod/rod_line.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userdcmd.h"

class FSItemIteratorC;
class FSRecordC;

class RodTransmitDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15060;
    static constexpr IdT ADG_DIRECTION = 15061;
    static constexpr IdT ADG_DATA = 15062;
    static constexpr IdT ADG_HINT = 15063;
    static constexpr IdT ADG_SOFTKEYS = 15064;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_START = 15065;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 15066;
    static constexpr SelectionListAdgC::TxtIdT TXT_HINT_DOWNLOAD = 14265;
    static constexpr SelectionListAdgC::TxtIdT TXT_HINT_UPLOAD = 14266;
    static constexpr SelectionListAdgC::TxtIdT TXT_UPLOAD = 14267;
    static constexpr SelectionListAdgC::TxtIdT TXT_DOWNLOAD = 14268;
    static constexpr SelectionListAdgC::TxtIdT TXT_POINTS = 14269;
    static constexpr SelectionListAdgC::TxtIdT TXT_STAKEOUT = 14270;
    static constexpr SelectionListAdgC::TxtIdT TXT_CROSS = 14271;
    static constexpr SelectionListAdgC::TxtIdT TXT_ALIGNMENT = 14272;
    // The way back to the main menu by the leave softkey.
    static constexpr std::int32_t RES_LEAVE = 4;
    // How long the upload waits for a line, and a download for the reply
    // to its finish line.
    static constexpr std::int32_t LINE_TIMEOUT_MS = 10000;

    RodTransmitDlgC();
    ~RodTransmitDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "RodTransmitDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    void handleUserDlgCmd(CommandC*& io_rpCmd) override;
    void updateLists();
    void startTransfer();
    // Sends the live records the iterator walks, formatted by i_format,
    // then the finish line of i_kind; false when a record could not be
    // sent.
    template <class RecordT>
    bool download(FSItemIteratorC& io_iter, bool (*i_format)(const RecordT&, rodline::LineS&), char i_kind);
    void downloadPoints();
    void downloadStakeoutResults();
    void downloadCrossResults();
    void downloadElements();
    void uploadPoints();
    void uploadElements();
    // Replaces the job's records of the kind by the received lines.
    void upload(char i_kind);
    // Whether the flash can take one more record of the kind for the job.
    bool hasRoomForOneRecord(char i_kind) const;
    void deletePoints();
    void deleteElements();
    void sendFinishLine(char i_kind);
    // Stores one received line's body; false when the store failed.
    bool storeLine(char i_kind, const char* i_pcBody, std::size_t i_length);
    void writeLine(const char* i_pcText);

    UserDlgCmdC m_cmd;
    SoftkeysAdgC m_softkeys;
    SelectionListAdgC m_directionList;
    SelectionListAdgC m_dataList;
    SelectionListAdgC m_hintList;
    WStringC m_jobName;
    char m_lineBytes[100] = {};
    bool m_bBusy = false;
    std::uint16_t m_lineCount = 0;
};

static_assert(fitsDlgPool<RodTransmitDlgC>());
