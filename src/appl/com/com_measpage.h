// The measuring page that measure and record and TAC both show: point id,
// Hz and V, the measured, current and last values of the three distances
// and three coordinates, the reflector height, the prism and the ppm; the
// measuring keys and the softkeys both have. What tells the two apart is
// data (where the fields and softkeys sit in the layout, which current
// values a field shows) and a few overrides: their own fields, softkeys,
// keys and pool values, and which point id the page shows and writes.
//
// A page class derives from MeasDispatchDlgC<itself, MeasPageDlgC, true>,
// so that the traced dispatch names the program's page.
#pragma once

#include <cstdint>
#include <span>

#include "appl/com/cse_cdlg.h"
#include "lib_mmi/fldadg.h"
#include "mmii/userappl.h"

class MeasurementEvtC;
class PoolDataEvtC;
class UserCmdC;

// A program that shows measuring pages: whether the distance shown belongs
// to the current measurement is kept here, across its pages.
class MeasPageApplC : public UserApplicationC {
public:
    virtual bool hasActiveDlg() const;

    bool isDistanceValid() const { return m_bDistanceValid; }
    void setDistanceValid(bool i_bValid) { m_bDistanceValid = i_bValid; }

private:
    bool m_bDistanceValid = false;
};

class MeasPageDlgC : public CodingDlgC {
public:
    static constexpr IdT SK_QUICK_CODE = 11;
    static constexpr IdT FIELD_POINT_ID = 28;
    static constexpr IdT FIELD_HZ = 29;
    static constexpr IdT FIELD_V = 30;

    // The quantities of the groups, in the order of m_groups: slope and
    // horizontal distance, height difference, east, north, height.
    static constexpr int NOF_GROUPS = 6;

    // Where a page's fields and softkeys sit, as offsets from its layout
    // base, and what it shows.
    struct LayoutS {
        IdT m_reflectorHeight;
        IdT m_prismType;
        IdT m_prismConstant;
        IdT m_ppm;
        IdT m_skMeasureRecord;
        IdT m_skMeasure;
        IdT m_skRecord;
        IdT m_skEdmMode;
        IdT m_skHzZero;
        // One bit a group (1 << index) whose current value a field shows:
        // only those are read.
        unsigned m_currentGroups;
        // A distance that is not the current measurement's clears the
        // current values along with the measured ones.
        bool m_bClearsCurrent;
    };

    MeasPageDlgC(IdT i_layoutBase, char i_applId, const LayoutS& i_layout, MeasPageApplC* i_pAppl);
    ~MeasPageDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    void measureAndRecord();
    void measureOnly();
    void recordOnly();
    void refreshDistances(bool i_bReloadLast);
    void readAngles();
    void reloadAll();
    // Sets the Hz reading on the sight in view and records the circle set
    // for i_applId's program: the distance goes, the face of the moment is
    // the one Hz was set in, and the orientation follows. False, the circle
    // as it was, when the job or the instrument refused it.
    static bool setHz(char i_applId, double i_hz);
    // The same for the page's program.
    bool setHz(double i_hz) { return setHz(m_applId, i_hz); }

    const WStringC& getPointId() const { return m_pointId; }
    double getHz() const { return m_dHz; }

protected:
    static constexpr std::uint32_t POOL_STATUS = 0;
    static constexpr std::uint32_t POOL_SYSTEM = 1;

    // The measured, current and last values of one quantity.
    struct GroupS {
        double m_measured;
        double m_current;
        double m_last;
    };

    void handleUserCmd(CommandC*& io_rpCmd) override;
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);

    // A key that is not a measuring key or FNC, with no command yet.
    virtual void handleOtherKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    // A softkey the two pages do not share; false for none of the page's.
    virtual bool runOwnSoftkey(IdT i_softkey, CommandC*& io_rpCmd) = 0;
    // A changed pool value; true when the page answers the event.
    virtual bool followPoolValue(std::uint32_t i_pool, std::uint16_t i_id);
    // The values of the page's own fields, read afresh before the shared ones.
    virtual void reloadOwnValues() = 0;
    // The point id the page shows and its field writes: system string 11.
    virtual std::uint16_t shownPointIdValue() const;
    // After a record the point id field writes the id the record advanced
    // to; i_bRecordKey when the record key alone recorded.
    virtual void advancePointId(bool i_bRecordKey);

    // The one command of the page's softkeys and edited fields: the sender
    // tells them apart.
    static UserCmdC& pageCommand();
    void addPageSoftkeys(std::span<const IdT> i_softkeys);

    // The page of layout i_layoutId replaces this one; the one already shown
    // stays, with the alarm where i_bAlarmIfShown.
    void replacePage(IdT i_layoutId, bool i_bAlarmIfShown, CommandC*& io_rpCmd);
    virtual DialogAdgC* makePage(IdT i_layoutId) = 0;

    // The field or softkey field that sent the command, by its offset; -1
    // for another sender.
    int senderOffset(const CommandC* i_pCmd) const;
    // The point id of system string i_id is normalized and shown when it is
    // the one the page shows.
    void followPointIdValue(std::uint16_t i_id);
    static void writePointIdValue(std::uint16_t i_id, const WStringC& i_text);
    void writeShownPointId();

    bool isDistanceValid() const;
    void setDistanceValid(bool i_bValid);
    void reloadPrism();

    MeasPageApplC* getAppl() const { return m_pAppl; }

    WStringC m_pointId;
    double m_dReflectorHeight;
    GroupS m_groups[NOF_GROUPS];

private:
    bool runSoftkey(IdT i_softkey, CommandC*& io_rpCmd);
    void zeroHz();
    void followStatusAfterRecord();

    MeasPageApplC* m_pAppl;
    char m_applId;
    const LayoutS& m_layout;
    double m_dHz;
    double m_dV;
    WStringC m_prismTypeText;
    WStringC m_prismConstantText;
    WStringC m_ppmText;
    PointNoAdgC m_pointIdAdg;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    DistanceAdgC m_reflectorHeightAdg;
    StringAdgC m_prismTypeAdg;
    StringAdgC m_prismConstantAdg;
    StringAdgC m_ppmAdg;
};
