// Base of the two viewers of stored road results, one record a page: the
// stake-out results (15470) and the cross-section results (15490). Each
// opens on the newest record of its type in the current job, pages with
// LEFT and RIGHT round the records, shows the chainage and the offset
// decoded from the point id, and deletes the record shown or every record
// of its type.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/rod/rod_dlg.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userdcmd.h"

class RodResultViewDlgC : public RodDlgC {
public:
    // The adgets and softkeys of one viewer.
    struct IdsS {
        IdT m_dialog;
        IdT m_page;
        IdT m_chainage;
        IdT m_offset;
        IdT m_softkeys;
        SoftkeysAdgC::SoftkeyIdT m_back;
        SoftkeysAdgC::SoftkeyIdT m_deleteShown;
        SoftkeysAdgC::SoftkeyIdT m_deleteAll;
    };

    ~RodResultViewDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    const WStringC& getPageText() const { return m_pageText; }
    const WStringC& getChainageText() const { return m_chainageText; }
    double getOffset() const { return m_dOffset; }

    // Chainage and offset of a point id: base-62 millimetres around the
    // offset's sign, no offset digits for a zero offset. False, both unset,
    // for an id without chainage digits, without exactly one sign or with
    // another character.
    static bool decodePointId(const char* i_pcId, double& o_chainage, double& o_offset);

protected:
    RodResultViewDlgC(const IdsS& i_ids, std::uint8_t i_recordType);

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;

    // The viewer's iterator and a record object of its type.
    virtual FSRoadRecordIteratorC& iter() = 0;
    virtual FSRoadRecordC& record() = 0;
    // A new iterator of the viewer's kind.
    virtual void resetIter() = 0;
    // The values of record(), or none.
    virtual void showValues() = 0;
    virtual void clearValues() = 0;
    // The viewer's own adgets are valid.
    virtual bool areValuesValid() const = 0;

private:
    void handleUserDlgCmd(CommandC*& io_rpCmd) override;
    void fillPage();
    void showRecord();
    // Steps round the records (back or forward) to the first readable one.
    void page(bool i_bForward);
    void deleteShown();
    void deleteAll();

    IdsS m_ids;
    std::uint8_t m_recordType;
    WStringC m_jobName;
    WStringC m_pageText;
    WStringC m_chainageText;
    double m_dOffset = HUGE_VAL;
    UserDlgCmdC m_cmd;
    SoftkeysAdgC m_softkeys;
    StringAdgC m_pageAdg;
    SelectionListAdgC m_chainageAdg;
    DistanceAdgC m_offsetAdg;
    bool m_bFilled = false;
};
