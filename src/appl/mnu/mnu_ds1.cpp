/*
 * Edits a settings record through lists: a choice changes only the record, and accept() writes it
 * back. After a choice refresh() shows the lists from the record again, correcting fields that no
 * entry stands for. The contrast is the exception, being read from and set in the system at once.
 * VALUE_LISTS drives the plain lists, while the resolution list depends on the angle unit and is
 * refilled each time. Locked parameters bring up a box instead of a change, and leaving by ESC or
 * the quit softkey asks first if the record has changed.
 */
#include "appl/mnu/mnu_ds1.h"

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/mnu/mnu_appl.h"
#include "appl/mnu/mnu_dmbx.h"
#include "appl/mnu/mnu_sglo.h"
#include "appl/mnu/mnu_sst.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

using FieldT = std::int16_t MnuSettingsC::*;
using TxtIdT = SelectionListAdgC::TxtIdT;

constexpr TxtIdT TXT_ON = 70;
constexpr TxtIdT TXT_OFF = 71;
constexpr TxtIdT TXT_DEGREES_MIN_SEC = 1421;
constexpr TxtIdT TXT_DECIMAL_DEGREES = 1423;
constexpr std::int16_t CONTRAST_STEP = 10;
constexpr std::int16_t CONTRAST_MIN = 10;
constexpr std::int16_t CONTRAST_MAX = 100;

// A list that shows a field of the record: its entries with the value each
// stands for, the value a field that no entry stands for becomes, and the
// system values whose lock refuses a change.
struct ValueListS {
    // Added to the layout id it gives the adget's id; handleUserCmd() subtracts the layout id
    // again to find the row.
    AdgetC::IdT m_offset;
    // Rows with two entries leave the third place of both arrays unused, so loops must stop at
    // this count.
    int m_nofEntries;
    TxtIdT m_texts[3];
    std::int16_t m_values[3];
    FieldT m_field;
    std::int16_t m_fallback;
    // A row with a single system value names it twice, which lets onValueList() test both locks
    // without a special case.
    std::uint16_t m_lock1;
    std::uint16_t m_lock2;
};

// In the order of the refresh; the pressure unit, which comes after the
// angle display, last.
constexpr ValueListS VALUE_LISTS[MnuS1DlgC::NOF_VALUE_LISTS] = {
    {MnuS1DlgC::OFS_V_MODE, 2, {1400, 1401}, {0, 1}, &MnuSettingsC::m_sVMode, 0, 206, 206},
    {MnuS1DlgC::OFS_COMPENSATOR, 3, {TXT_OFF, 1404, 1403}, {0, 1, 2}, &MnuSettingsC::m_sCompensator, 0, 173, 178},
    {MnuS1DlgC::OFS_SECTOR_BEEP, 2, {TXT_ON, TXT_OFF}, {1, 0}, &MnuSettingsC::m_sSectorBeep, 1, 34, 34},
    {MnuS1DlgC::OFS_BEEP, 3, {TXT_OFF, 1405, 1406}, {0, 1, 2}, &MnuSettingsC::m_sBeep, 1, 30, 30},
    {MnuS1DlgC::OFS_HZ_DIR, 2, {1407, 1408}, {1, 0}, &MnuSettingsC::m_sHzDir, 1, 171, 171},
    {MnuS1DlgC::OFS_ILLUMINATION, 3, {1409, 1410, 1411}, {1, 2, 3}, &MnuSettingsC::m_sIllumLevel, 2, 31, 208},
    {MnuS1DlgC::OFS_VALUE_138, 2, {1438, 1439}, {0, 1}, &MnuSettingsC::m_sValue138, 0, 138, 138},
    {MnuS1DlgC::OFS_RECORD_DEST, 2, {1413, 1412}, {0, 1}, &MnuSettingsC::m_sRecordDest, 0, 76, 76},
    {MnuS1DlgC::OFS_VALUE_137, 2, {1414, 1415}, {0, 1}, &MnuSettingsC::m_sValue137, 0, 137, 137},
    {MnuS1DlgC::OFS_VALUE_135, 2, {1416, 1417}, {0, 1}, &MnuSettingsC::m_sValue135, 0, 135, 135},
    {MnuS1DlgC::OFS_VALUE_179, 2, {TXT_OFF, TXT_ON}, {0, 1}, &MnuSettingsC::m_sValue179, 1, 179, 179},
    {MnuS1DlgC::OFS_VALUE_95, 3, {1418, 1419, 1420}, {0, 1, 2}, &MnuSettingsC::m_sValue95, 1, 95, 95},
    {MnuS1DlgC::OFS_PRESSURE_UNIT, 3, {1432, 1433, 1434},
     {OLMET_PRESSURE_HPA, OLMET_PRESSURE_MBAR, OLMET_PRESSURE_MMHG}, &MnuSettingsC::m_sPressUnit, 0, 43, 43},
};
// The refresh loop stops before this row, which is shown after the angle unit and the resolutions.
constexpr int PRESSURE_LIST = MnuS1DlgC::NOF_VALUE_LISTS - 1;

// The display resolutions; the last character of the sexagesimal ones is a
// double quote.
WStringC s_res0005("0.0005\xB0");
WStringC s_res001("0.001\xB0");
WStringC s_res005("0.005\xB0");
// The literal is split after the degree sign because a hex escape would otherwise swallow the
// following 0 as a further digit.
WStringC s_res1s("0\xB0" "0'01\"");
WStringC s_res5s("0\xB0" "0'05\"");
WStringC s_res10s("0\xB0" "0'10\"");

// For decimal degrees the step counts units of the last decimal: 3 decimals with step 5 is 0.005.
// The sexagesimal pairs fit degrees written as D.MMSS, where 4 decimals with step 1 is 0.0001, one
// second, and 3 decimals with step 1 is 0.001, ten seconds.
struct ResolutionS {
    // A resolution is recognised by the address of its string, not by its characters, so the list
    // has to hold these very objects.
    const WStringC* m_pText;
    std::int16_t m_decimals;
    std::int16_t m_step;
};

constexpr ResolutionS RESOLUTIONS[] = {
    {&s_res0005, 4, 5}, {&s_res001, 3, 1}, {&s_res005, 3, 5}, {&s_res1s, 4, 1}, {&s_res5s, 4, 5}, {&s_res10s, 3, 1},
};

// The rank (1 to 3) of a resolution within its unit's choices, which an
// angle-unit change keeps.
int resolutionRank(std::int16_t i_unit, bool i_b2SecTc, std::int16_t i_decimals, std::int16_t i_step)
{
    const auto is = [&](std::int16_t i_d, std::int16_t i_s) { return i_decimals == i_d && i_step == i_s; };
    // Pairs that are not listed rank 1. With i_b2SecTc, 4 decimals and step 5 rank 2; without it,
    // the same pair ranks 1.
    if (i_unit == 1 && i_b2SecTc) {
        return is(3, 1) ? 3 : is(4, 5) ? 2 : 1;
    }
    if (i_unit == 1) {
        return is(3, 5) ? 3 : is(3, 1) ? 2 : 1;
    }
    if (i_unit == 2) {
        return is(4, 10) ? 3 : is(4, 5) ? 2 : 1;
    }
    // An unknown unit ranks 1 too, so the result stays within 1 to 3 and rank - 1 can index the
    // tables of onAngleUnit() unchecked.
    return 1;
}

} // namespace

// These return the same objects the list is filled with, so a caller can compare entries by
// address.
const WStringC& MnuS1DlgC::resolution0005() { return s_res0005; }
const WStringC& MnuS1DlgC::resolution001() { return s_res001; }
const WStringC& MnuS1DlgC::resolution005() { return s_res005; }
const WStringC& MnuS1DlgC::resolution1s() { return s_res1s; }
const WStringC& MnuS1DlgC::resolution5s() { return s_res5s; }
const WStringC& MnuS1DlgC::resolution10s() { return s_res10s; }

// All ids are offsets from the layout id, so one class can serve several layouts.
// m_adgLstValues[i] must belong to VALUE_LISTS[i]; a new row therefore needs its own initializer
// here, in the same place.
MnuS1DlgC::MnuS1DlgC(IdT i_layoutId, MnuSettingsC* i_pData)
    : DispatchC(i_layoutId), m_data(i_pData), m_layoutId(i_layoutId),
      m_adgLstContrast(static_cast<IdT>(i_layoutId + OFS_CONTRAST)),
      m_adgLstValues{SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[0].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[1].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[2].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[3].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[4].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[5].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[6].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[7].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[8].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[9].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[10].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[11].m_offset)),
                     SelectionListAdgC(static_cast<IdT>(i_layoutId + VALUE_LISTS[12].m_offset))},
      m_adgLstResolution(static_cast<IdT>(i_layoutId + OFS_RESOLUTION)),
      m_adgLstAngleUnit(static_cast<IdT>(i_layoutId + OFS_ANGLE_UNIT)),
      m_softkeys(static_cast<IdT>(i_layoutId + OFS_SOFTKEYS))
{
    // A record passed in is used as it stands. Without one the page takes that of getMnuSettings()
    // and has it take a snapshot before any list can change it.
    if (m_data == nullptr) {
        m_data = getMnuSettings();
        m_data->takeSnapshot();
    }
    QUARLO_ASSERT(m_data);
    // The contrast list has a single entry, whose string refresh() rewrites; the arrow keys change
    // the value behind it.
    m_adgLstContrast.addString(&m_contrastText, &s_userCmd);
    // Entries are added in table order, so a list index is also the index into m_texts and
    // m_values, which refresh() relies on.
    for (int i = 0; i < NOF_VALUE_LISTS; ++i) {
        for (int entry = 0; entry < VALUE_LISTS[i].m_nofEntries; ++entry) {
            m_adgLstValues[i].addText(VALUE_LISTS[i].m_texts[entry], &s_userCmd);
        }
    }
    // Index 0 is degrees, minutes and seconds, index 1 decimal degrees; refresh() selects by these
    // positions.
    m_adgLstAngleUnit.addText(TXT_DEGREES_MIN_SEC, &s_userCmd);
    m_adgLstAngleUnit.addText(TXT_DECIMAL_DEGREES, &s_userCmd);
    // Relies on the softkey offsets being consecutive from OFS_SK_PREVIOUS to OFS_SK_QUIT.
    for (IdT sk = OFS_SK_PREVIOUS; sk <= OFS_SK_QUIT; ++sk) {
        m_softkeys.addSoftkey(static_cast<SoftkeysAdgC::SoftkeyIdT>(m_layoutId + sk), &s_userCmd);
    }
}

MnuS1DlgC::~MnuS1DlgC() = default;

// A page without a record is not valid, as nearly every method reads through m_data.
bool MnuS1DlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_data != nullptr;
}

SelectionListAdgC& MnuS1DlgC::list(IdT i_offset)
{
    for (int i = 0; i < NOF_VALUE_LISTS; ++i) {
        if (VALUE_LISTS[i].m_offset == i_offset) {
            return m_adgLstValues[i];
        }
    }
    // An offset without a row asserts, and the first list is returned so that the reference refers
    // to something.
    QUARLO_ASSERT(false);
    return m_adgLstValues[0];
}

void MnuS1DlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    refresh();
}

void MnuS1DlgC::refresh()
{
    std::int16_t contrast = 0;
    // Read from the system and not from the record, because onContrastKey() sets it there
    // directly.
    olmetGetSysShort(STA_CONTRAST, &contrast);
    m_contrastText.format("%d%%", contrast / 10);
    m_adgLstContrast.setIdx(0);

    const auto showValue = [this](int i_list) {
        const ValueListS& row = VALUE_LISTS[i_list];
        std::int16_t& value = m_data->*row.m_field;
        // The first pass looks for the field's value. If no entry stands for it, the fallback goes
        // into the record and the second pass looks again: an illumination level of 7 becomes 2,
        // which is entry 1.
        for (int pass = 0; pass < 2; ++pass) {
            for (int entry = 0; entry < row.m_nofEntries; ++entry) {
                if (row.m_values[entry] == value) {
                    m_adgLstValues[i_list].setIdx(static_cast<SelectionListAdgC::IdxT>(entry));
                    return;
                }
            }
            value = row.m_fallback;
        }
    };
    for (int i = 0; i < PRESSURE_LIST; ++i) {
        showValue(i);
    }
    // fillResolutions() only adds entries, so the old ones must go first or they would pile up
    // with each refresh.
    for (SelectionListAdgC::IdxT i = 0; i < SelectionListAdgC::MAX_ENTRIES; ++i) {
        m_adgLstResolution.clearEntry(i);
    }
    // Has to come before fillResolutions(), which treats any unit other than 1 as sexagesimal.
    if (m_data->m_sAngleUnit != 1 && m_data->m_sAngleUnit != 2) {
        m_data->m_sAngleUnit = 2;
    }
    m_adgLstAngleUnit.setIdx(m_data->m_sAngleUnit == 2 ? 0 : 1);
    fillResolutions();
    showValue(PRESSURE_LIST);
}

// Offers the resolutions that suit the unit and the instrument, then selects the one the record
// asks for. A pair that is not on offer is replaced in the record, so the record and the list
// agree afterwards.
void MnuS1DlgC::fillResolutions()
{
    MnuSettingsC& data = *m_data;
    const bool bFinest = !data.m_bInstrClass2;
    // References into the record: assigning to d or s changes the settings.
    std::int16_t& d = data.m_sAngleDecimals;
    std::int16_t& s = data.m_sAngleStep;
    const auto is = [&](std::int16_t i_d, std::int16_t i_s) { return d == i_d && s == i_s; };
    const auto add = [this](WStringC& io_text) { m_adgLstResolution.addString(&io_text, &s_userCmd); };
    // Writes the pair to the record and marks the entry holding that very string. The string must
    // have been added before, or the search ends in the assertion.
    const auto select = [&](const WStringC& i_text, std::int16_t i_d, std::int16_t i_s) {
        d = i_d;
        s = i_s;
        for (SelectionListAdgC::IdxT i = 0; i < SelectionListAdgC::MAX_ENTRIES; ++i) {
            if (m_adgLstResolution.getEntryString(i) == &i_text) {
                m_adgLstResolution.setIdx(i);
                return;
            }
        }
        QUARLO_ASSERT(false);
    };
    if (data.m_sAngleUnit == 1 && data.m_2SecTc) {
        add(s_res0005);
        add(s_res001);
        // Only two choices exist here, so a pair other than 3 and 1 becomes 4 and 5.
        if (is(3, 1)) {
            select(s_res001, 3, 1);
        } else {
            select(s_res0005, 4, 5);
        }
    } else if (data.m_sAngleUnit == 1) {
        add(s_res001);
        add(s_res005);
        if (bFinest) {
            add(s_res0005);
        }
        if (is(3, 5)) {
            // With m_bInstrClass2 set, 0.0005 is not in the list. The second condition therefore
            // sends a pair such as 4 and 5 to 0.001 instead of selecting a missing entry.
            select(s_res005, 3, 5);
        } else if (is(3, 1) || !bFinest) {
            select(s_res001, 3, 1);
        } else {
            select(s_res0005, 4, 5);
        }
    } else {
        add(s_res5s);
        add(s_res10s);
        if (bFinest) {
            add(s_res1s);
        }
        if (is(3, 1)) {
            select(s_res10s, 3, 1);
        } else if (is(4, 5) || !bFinest) {
            select(s_res5s, 4, 5);
        } else {
            select(s_res1s, 4, 1);
        }
    }
}

void MnuS1DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(EventC::EVT_KEY==i_e->getType());
    const KeyEvtC::CodeT code = i_e->getCode();
    if (code == KeyEvtC::KC_ESC) {
        // If the user chooses to stay, the command has already been answered and the record is
        // left untouched.
        if (!staysAfterQuestion(io_rpCmd)) {
            m_data->m_bNoWriteBack = true;
            accept(io_rpCmd);
        }
        return;
    }
    // The focused contrast line answered the arrow with its command, which
    // stays pending and refreshes the page once more.
    if (io_rpCmd != nullptr && io_rpCmd->getSender() == &m_adgLstContrast &&
        (code == KeyEvtC::KC_LEFT || code == KeyEvtC::KC_RIGHT)) {
        onContrastKey(code == KeyEvtC::KC_RIGHT);
    }
}

// Steps the contrast and sets it in the system immediately, so it does not wait for accept().
void MnuS1DlgC::onContrastKey(bool i_bRaise)
{
    if (isParamLocked(STA_CONTRAST)) {
        showLocked();
        return;
    }
    std::int16_t value = 0;
    olmetGetSysShort(STA_CONTRAST, &value);
    if (i_bRaise) {
        // Wraps round at the top and is cut off in between: 100 goes to 10, 95 goes to 105 and
        // then back to 100.
        value = value < CONTRAST_MAX ? static_cast<std::int16_t>(value + CONTRAST_STEP) : CONTRAST_MIN;
        value = value > CONTRAST_MAX ? CONTRAST_MAX : value;
    } else {
        // The mirror image: 10 goes to 100, 15 goes to 5 and then up to 10.
        value = value > CONTRAST_MIN ? static_cast<std::int16_t>(value - CONTRAST_STEP) : CONTRAST_MAX;
        value = value < CONTRAST_MIN ? CONTRAST_MIN : value;
    }
    olmetSetSysShort(STA_CONTRAST, value);
    refresh();
}

void MnuS1DlgC::showLocked()
{
    InfoMsg6420C box;
    box.runModal();
    // The list already stands on the refused entry; showing the record again puts it back.
    refresh();
}

void MnuS1DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    const auto* const pSender = dynamic_cast<const AdgetC*>(io_rpCmd->getSender());
    // The sender's offset within the layout; a sender that is no adget gives 0.
    const IdT source = pSender != nullptr ? static_cast<IdT>(pSender->getId() - m_layoutId) : 0;
    // The list branches leave the command pending; only onSoftkey() is handed it to answer.
    switch (source) {
    case OFS_CONTRAST:
        refresh();
        return;
    case OFS_RESOLUTION:
        onResolution();
        return;
    case OFS_ANGLE_UNIT:
        onAngleUnit();
        return;
    case OFS_SOFTKEYS:
        onSoftkey(io_rpCmd);
        return;
    default:
        break;
    }
    // Plain lists are found through the table, so a new row needs no case above.
    for (int i = 0; i < NOF_VALUE_LISTS; ++i) {
        if (VALUE_LISTS[i].m_offset == source) {
            onValueList(i);
            return;
        }
    }
    QUARLO_ASSERT(false);
}

void MnuS1DlgC::onValueList(int i_list)
{
    const ValueListS& row = VALUE_LISTS[i_list];
    // Either lock is enough to refuse the change.
    if (isParamLocked(static_cast<short>(row.m_lock1)) || isParamLocked(static_cast<short>(row.m_lock2))) {
        showLocked();
        return;
    }
    const TxtIdT text = m_adgLstValues[i_list].getCurrentText();
    // Turns the chosen text into the row's value: in the Hz direction list text 1408 stores 0. A
    // text outside the row changes nothing, and the refresh then restores the list.
    for (int entry = 0; entry < row.m_nofEntries; ++entry) {
        if (row.m_texts[entry] == text) {
            m_data->*row.m_field = row.m_values[entry];
            break;
        }
    }
    refresh();
}

void MnuS1DlgC::onResolution()
{
    // Decimals and step change together, so a lock on either blocks both.
    if (isParamLocked(STA_ANGLE_DECIMALS) || isParamLocked(STA_ANGLE_STEP)) {
        showLocked();
        return;
    }
    MnuSettingsC& data = *m_data;
    const SelectionListAdgC::IdxT idx = m_adgLstResolution.getIdx();
    const WStringC* const pChosen =
        SelectionListAdgC::validIdx(idx) ? m_adgLstResolution.getEntryString(idx) : nullptr;
    if (pChosen == nullptr) {
        // With no entry chosen the page falls back on sexagesimal degrees, with one second under
        // m_2SecTc and five otherwise. fillResolutions() corrects the one second where it is not
        // offered.
        data.m_sAngleUnit = 2;
        data.m_sAngleDecimals = 4;
        data.m_sAngleStep = data.m_2SecTc ? 1 : 5;
    } else {
        // 0.005 is only put in the list for decimal degrees without m_2SecTc.
        QUARLO_ASSERT(pChosen != &s_res005 || false==m_data->m_2SecTc);
        for (const ResolutionS& resolution : RESOLUTIONS) {
            if (resolution.m_pText == pChosen) {
                data.m_sAngleDecimals = resolution.m_decimals;
                data.m_sAngleStep = resolution.m_step;
            }
        }
    }
    refresh();
}

void MnuS1DlgC::onAngleUnit()
{
    if (isParamLocked(STA_ANGLE_UNIT)) {
        showLocked();
        return;
    }
    MnuSettingsC& data = *m_data;
    // The rank is judged by the old unit, so it must be taken before m_sAngleUnit is overwritten.
    const int rank = resolutionRank(data.m_sAngleUnit, data.m_2SecTc, data.m_sAngleDecimals, data.m_sAngleStep);
    const std::int16_t unit = m_adgLstAngleUnit.getCurrentText() == TXT_DECIMAL_DEGREES ? 1 : 2;
    data.m_sAngleUnit = unit;
    struct PairS {
        std::int16_t m_decimals;
        std::int16_t m_step;
    };
    // The first pair is not on offer under m_2SecTc; the refresh turns it into 4 and 5.
    constexpr PairS DECIMAL_FINE[] = {{4, 1}, {4, 5}, {3, 1}};
    constexpr PairS DECIMAL[] = {{4, 5}, {3, 1}, {3, 5}};
    constexpr PairS SEXAGESIMAL[] = {{4, 1}, {4, 5}, {4, 10}};
    // The rank picks the matching pair of the new unit: without m_2SecTc, 0.001 degrees is 3 and
    // 1, rank 2, and switching to sexagesimal gives 4 and 5, five seconds.
    const PairS* const pairs = unit == 2 ? SEXAGESIMAL : data.m_2SecTc ? DECIMAL_FINE : DECIMAL;
    data.m_sAngleDecimals = pairs[rank - 1].m_decimals;
    data.m_sAngleStep = pairs[rank - 1].m_step;
    refresh();
}

void MnuS1DlgC::onSoftkey(CommandC*& io_rpCmd)
{
    const IdT softkey = static_cast<IdT>(m_softkeys.getLastSoftkeyId() - m_layoutId);
    switch (softkey) {
    case OFS_SK_PREVIOUS:
    case OFS_SK_NEXT: {
        // Answered first, so the command is dealt with even if there is no dialog widget to turn
        // the page of.
        answerNop(io_rpCmd);
        DialogWdgC* const pWdg = getDialogWdg();
        if (pWdg == nullptr) {
            QUARLO_ASSERT(false);
        } else if (softkey == OFS_SK_PREVIOUS) {
            pWdg->prevPage();
        } else {
            pWdg->nextPage();
        }
        return;
    }
    case OFS_SK_ACCEPT:
        accept(io_rpCmd);
        return;
    case OFS_SK_QUIT:
        // Unlike ESC, quitting does not pass through accept(): it ends the application and makes
        // no call to writeBack().
        if (!staysAfterQuestion(io_rpCmd)) {
            m_data->m_bNoWriteBack = true;
            answerMnuApplEnd(this, ApplCmdC::MD_RESET, io_rpCmd);
        }
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// True means the user stays and the command is already answered, so the caller must do nothing
// more. An unchanged record gives false without a question.
bool MnuS1DlgC::staysAfterQuestion(CommandC*& io_rpCmd)
{
    if (!m_data->isChanged()) {
        return false;
    }
    MnuMsg1520C box;
    if (box.runModal() != 0) {
        return false;
    }
    answerNop(io_rpCmd);
    return true;
}

// Writes a changed record and leaves the page; an unchanged one skips both the box and the write.
void MnuS1DlgC::accept(CommandC*& io_rpCmd)
{
    if (m_data->isChanged()) {
        MnuMsg1500C box;
        box.runModal();
        m_data->writeBack();
    }
    // The old command is released before a new answer takes its place. There may be none after
    // ESC, and deleting null does nothing.
    delete io_rpCmd;
    io_rpCmd = nullptr;
    const auto* const pAppl = dynamic_cast<const MenuApplC*>(YantelC::getInstance()->getActiveAppl());
    // In MODE_SETTINGS leaving the page ends the application. In another mode, or if the active
    // application is no MenuApplC, the settings menu takes the page's place.
    if (pAppl != nullptr && pAppl->getMode() == MenuApplC::MODE_SETTINGS) {
        answerMnuApplEnd(this, ApplCmdC::MD_TERMINATE, io_rpCmd);
        return;
    }
    answerMnuDialog(this, new MgrSysSettingDlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
}
