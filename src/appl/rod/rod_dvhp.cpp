/*
 * Shows the job's live alignment element records, one a page, starting from the newest. fillPage()
 * sets up the iterator m_records and walks back to the first record that can be shown;
 * showCurrent() turns the record under the iterator into the page's texts and coordinates. Keys
 * move the iterator through step(), and a deletion fills the page afresh. An empty chainage text
 * means that no record is shown.
 */
#include "appl/rod/rod_dvhp.h"

#include "appl/com/com_sysval.h"
#include "appl/com/unittext.h"
#include "appl/dam/dam_d80.h"
#include "appl/rod/rod_appl.h"
#include "appl/rod/rod_elem.h"
#include "appl/rod/rod_glob.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// Text of element type 0; the texts of the other types follow in the order of the type values, so
// type 2 has 14262.
constexpr UIDescriptionC::TxtIdT TXT_STRAIGHT = 14260;
// Fills the radius field while no record is shown.
constexpr const char* NO_RADIUS = "--------.---";
// Longest page text that fits its field.
constexpr std::size_t MAX_PAGE_TEXT = 5;

} // namespace

RodVHPDlgC::RodVHPDlgC(RodApplC* i_pAppl)
    : RodAlignViewDlgC({DIALOG_ID, ADG_PAGE, ADG_CHAINAGE, ADG_NORTH, ADG_EAST, ADG_SOFTKEYS, SK_NEW, SK_CHECK, SK_DELETE},
                       i_pAppl),
      m_typeAdg(ADG_TYPE, &m_typeText, nullptr),
      m_radiusAdg(ADG_RADIUS, &m_radiusText, nullptr)
{
    QUARLO_ASSERT(true == isValid());
}

RodVHPDlgC::~RodVHPDlgC() = default;

bool RodVHPDlgC::isValid() const
{
    return RodAlignViewDlgC::isValid() && m_typeAdg.isValid() && m_radiusAdg.isValid();
}

void RodVHPDlgC::onActivate()
{
    QUARLO_ASSERT(true == isValid());
    // Only the first activation fills the page: a box that covered the
    // viewer leaves the record shown.
    if (!m_bFilled) {
        m_bFilled = true;
        clearShown();
        // fillPage() starts the iterator with m_szJob, which is empty until this call.
        const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, m_szJob);
        QUARLO_ASSERT(RC_OK == retval);
        fillPage();
    }
    RodAlignViewDlgC::onActivate();
}

void RodVHPDlgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid());
    RodAlignViewDlgC::onDeactivate();
}

void RodVHPDlgC::clearShown()
{
    m_chainageText = WStringC();
    m_typeText = WStringC();
    m_radiusText = WStringC(NO_RADIUS);
    m_north = HUGE_VAL;
    m_east = HUGE_VAL;
}

void RodVHPDlgC::fillPage()
{
    clearShown();
    m_records = FSRoadElementIteratorC();
    m_records.setDeletedFilter(FSItemIteratorC::HIDE_DELETED);
    // With wrap, prev() from the first record reaches the last one.
    m_records.setWrap(true);
    BusyStateAdgC busy(RoadDataC::ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    m_records.start(m_szJob, "*", FSItemC::FS_ROAD_ELEMENT);
    bool bShown = false;
    const int total = m_records.total();
    if (total > 0) {
        // Back from the first record: the newest.
        m_records.prev();
        // Tries each record at most once, as wrap would otherwise keep the loop running over
        // records that cannot be shown.
        for (int i = 0; i < total && !bShown; ++i) {
            bShown = showCurrent();
            if (!bShown && !m_records.prev()) {
                break;
            }
        }
    }
    if (!bShown) {
        clearShown();
        // clearShown() does not touch the page text, so it is reset here.
        m_pageText = WStringC("-/-");
    }
}

bool RodVHPDlgC::showCurrent()
{
    FSRoadElementC element;
    if (!element.restore(m_records.current()) || element.isLogDeleted()) {
        return false;
    }
    const int type = element.getValue5();
    // The assertion also yields its condition, so a record of unknown type is passed over. This
    // keeps the text id computed below within the texts of the element types.
    if (!QUARLO_ASSERT(type >= 0 && type <= FSRoadElementC::ELEM_END_POINT)) {
        return false;
    }
    // The key holds the chainage in metres; shown, it is in the distance
    // unit of the coordinates beside it.
    makeCoordinateText(rodChainageOf(element), m_chainageText);
    makeCoordinateText(element.getValue3(), m_radiusText);
    m_typeText = RStringC(static_cast<UIDescriptionC::TxtIdT>(TXT_STRAIGHT + type));
    m_north = element.getNorth();
    m_east = element.getEast();
    m_pageText = pageText(m_records.position(), m_records.total(), MAX_PAGE_TEXT);
    return true;
}

// Goes on past records that cannot be shown. After a full round without success the page stays as
// it was, since showCurrent() writes nothing before its checks are through.
void RodVHPDlgC::step(bool i_bForward)
{
    const int total = m_records.total();
    for (int i = 0; i < total; ++i) {
        if (!(i_bForward ? m_records.next() : m_records.prev())) {
            return;
        }
        if (showCurrent()) {
            return;
        }
    }
}

void RodVHPDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const int direction = viewerKey(i_pEvt, io_rpCmd, m_chainageList);
    // Negative stands for LEFT and positive for RIGHT; zero means the key is not for paging.
    if (direction < 0) {
        step(false);
    } else if (direction > 0 && m_records.total() > 1) {
        step(true);
    }
}

void RodVHPDlgC::deleteShown()
{
    if (m_chainageText.isEmpty() || m_records.total() <= 0) {
        DamNoRecordDlgC box;
        box.runModal();
        return;
    }
    // Taken before the question is asked, so the deletion applies to the record that was current
    // when DELETE was pressed.
    const FSAddressC address = m_records.current();
    if (!QUARLO_ASSERT(FSItemC::FS_ROAD_ELEMENT == FSItemC::getItemType (address))) {
        return;
    }
    DamConfirmDeleteDlgC question;
    if (question.runModal() != 1) {
        return;
    }
    FSRoadElementC element;
    // Read again after the answer: a record that cannot be restored or is already deleted is left
    // alone, without a message.
    if (element.restore(address) && !element.isLogDeleted()) {
        element.logDelete();
        DamRecDeletedDlgC done;
        done.runModal();
        // Position and total have changed with the deletion; the page goes to the newest record
        // left, or blank if there is none.
        fillPage();
    }
}
