// The data manager: looks at and maintains what the memory holds (jobs,
// fixed points, the records of a job, the code list, statistics and
// initialisation) and sends a job over the serial line. Started from the
// main menu on its own menu (7880) or on the data download (7750).
//
// While it runs the compensator settings (system values 173 and 178) are
// off; their old values are registered with the power-off pool so that a
// power-off puts them back as its end does. It owns the record browser: a
// filtered walk over the records of one job, each shown in the view of its
// kind (the browser table, dam_views.h). ESC in most of its dialogs leads
// back to its menu; USER, FNC and MENU do nothing while it runs.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "appl/com/poweroffpool.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/wstring.h"
#include "mmii/ptiditer.h"
#include "mmii/userappl.h"

class KeyEvtC;

class DamApplC : public KeyDispatchC<DamApplC, UserApplicationC> {
public:
    // The two dialogs it can start on.
    static constexpr std::int16_t LAYOUT_DATA_MANAGER = 7880;
    static constexpr std::int16_t LAYOUT_DATA_DOWNLOAD = 7750;
    // The search texts kept for the dialogs, their end included.
    static constexpr int TEXT_SIZE = 57;

    explicit DamApplC(std::int16_t i_sStartLayout);
    ~DamApplC() override;

    bool activate() override;
    bool deactivate() override;
    void handleCmd(CommandC*& io_rpCmd) override;
    virtual bool hasActiveDlg() const;

    std::int16_t getStartLayout() const { return m_sStartLayout; }

    // The record browser. The browse set: the records of the measurement
    // job that pass the point-id pattern; with i_bReposition the walk is
    // placed so that the next forward step shows the record shown last.
    // False when the set is empty.
    bool initRecordIterator(bool i_bReposition);
    // Shows the current record in the view of its kind, in place of
    // io_rpCmd: a dialog command when a new view is needed, else the
    // active view re-reads the record and a no-op answers. False, with the
    // slot empty, when the record cannot be shown (unreadable, its station
    // does not match, no view for its kind).
    bool showCurrentRecord(CommandC*& io_rpCmd);
    // Moves to the previous or next record that can be shown and shows it;
    // false, with the slot empty, when none can.
    bool stepRecord(CommandC*& io_rpCmd, bool i_bBackwards);
    // After the shown record was deleted: the browse set rebuilt, standing
    // so that the next forward step shows the record after it. False when
    // no record is left.
    bool refreshAfterDelete();
    FSAddressC getCurrentRecord() const { return m_iterator.current(); }
    int getCurrentPosition() const { return m_iterator.position(); }
    int getTotal() { return m_iterator.total(); }
    bool isIterating() const { return m_iterationState; }

    const char* getJobName() const { return m_szMeasJobName; }

    // The working code record of the new-code dialog. initNewCode: an
    // empty code with the default attribute names. findCode: the live
    // entry of exactly the typed code loaded (true), else a new code of
    // that text (a code with '*' gives an empty one). storeCode: the record
    // replaces the entries of its code when it was found, with one trailing
    // ':' taken off each name and the attributes whose default holds '?' or
    // '!' hidden; false when nothing was stored.
    void initNewCode();
    bool findCode(const char* i_pcCode);
    bool loadCode(const FSAddressC& i_address);
    bool storeCode();
    void stripNameColons();
    void markHiddenAttributes();

    // Read and written by the dialogs (keepText).
    static void keepText(char (&o_text)[TEXT_SIZE], const WStringC& i_text) { i_text.getString(o_text, sizeof o_text); }
    char m_szFixJobName[TEXT_SIZE] = {};
    char m_szFixPattern[TEXT_SIZE] = {};
    char m_szMeasJobName[TEXT_SIZE] = {};
    char m_szStationPattern[TEXT_SIZE] = {};
    char m_szPointIdPattern[TEXT_SIZE] = {};
    // Set: browsing begins with the first record and goes forwards.
    bool m_bForward = false;
    FSCodeListEntryC m_codeRecord;
    bool m_bCodeFound = false;

    static const char* getClassName() { return "DamApplC"; }

private:
    friend KeyDispatchC<DamApplC, UserApplicationC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void saveParams();
    void restoreParams();
    // The record's station point id matches the station pattern; a record
    // without a readable station only for the pattern '*'.
    bool stationMatches(const FSItemC& i_record) const;
    void closeActiveDlg();

    FSPointIdIteratorC m_iterator;
    bool m_iterationState = false;
    FSAddressC m_lastShown;
    KeptCompensatorS m_compensator;
    std::int16_t m_sStartLayout;
};

static_assert(fitsApplPool<DamApplC>());
