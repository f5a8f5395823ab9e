/*
 * Runs a closure supplied by a test inside the key handler of a small program and gives the test
 * the means to look at what came of it. show() and showByRecordKey() store the closure in
 * s_showBox and press a key; BoxProgramC::handleKeyEvt() calls it and puts its return value into
 * s_result, which holds NO_RESULT until the closure returns. SetUp() clears this shared state,
 * loads the UI package and then starts the program, in that order. The free functions read and set
 * OS values, queue events and check adgets and pixels.
 */
#include "box_fixture.h"

#include <fstream>
#include <iterator>

#include "appl/test/dlgtestdlg.h"
#include "lib_mmi/evtque.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/busywdg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/zorvandc.h"
#include "mmii/yantel.h"
#include "plat/utf16.h"
#include "quarlo/splsimul.h"

namespace boxtest {

namespace {

// Where the UI package puts the large hourglass.
constexpr int HOURGLASS_X = 123;
constexpr int HOURGLASS_Y = 56;

} // namespace

std::function<int(CommandC*&)> s_showBox;
// Atomic because the worker thread writes them while the test reads them.
std::atomic<int> s_result{NO_RESULT};
std::atomic<int> s_keysSeen{0};

static_assert(fitsApplPool<BoxProgramC>());

// Opens the page when no dialog is open yet, so a further activation keeps the existing one. A
// dialog that could not be opened still belongs to this method and is deleted; for a null pointer
// the delete does nothing.
bool BoxProgramC::activate()
{
    if (getActiveDlg() == nullptr) {
        DlgTestDlgC* const pDlg = new DlgTestDlgC(PROGRAM_DLG);
        if (pDlg == nullptr || !openDlg(pDlg)) {
            delete pDlg;
            return false;
        }
    }
    return UserApplicationC::activate();
}

// Keys end here, even those that run nothing; other events go to the base class.
void BoxProgramC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt("BoxProgramC", "handleKeyEvt", &BoxProgramC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

void BoxProgramC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    ++s_keysSeen;
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    const bool bRuns = code == KeyEvtC::KC_0 || code == KeyEvtC::KC_MEAS_REC || code == KeyEvtC::KC_MEAS ||
                       code == KeyEvtC::KC_REC_OFF;
    // A command already pending blocks the run, since the closure may fill io_rpCmd itself. The
    // test of s_showBox matters because calling an empty std::function throws.
    if (bRuns && io_rpCmd == nullptr && s_showBox) {
        s_result = s_showBox(io_rpCmd);
    }
}

void loadUiPackage(std::vector<std::uint8_t>& o_package)
{
    std::ifstream file(QUARLO_UI_PACKAGE, std::ios::binary);
    ASSERT_TRUE(file) << QUARLO_UI_PACKAGE;
    o_package.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    MmiC::loadUIDescription(o_package.data(), static_cast<std::uint32_t>(o_package.size()));
}

std::int16_t status(std::uint16_t i_id)
{
    std::int16_t value = 0;
    EXPECT_EQ(0, SPL_GetStaValue(i_id, value)) << i_id;
    return value;
}

void setStatus(std::uint16_t i_id, std::int16_t i_value)
{
    ASSERT_EQ(0, SPL_SetStaValue(i_id, i_value)) << i_id;
}

double sysValue(std::uint16_t i_id)
{
    double display = 0.0;
    double internal = 0.0;
    SPL_GetSysValue(i_id, 23, display, internal);
    return internal;
}

int jobRecordCount(const char* i_pcJob)
{
    FSJobItemIteratorC records;
    records.init(i_pcJob);
    return records.total();
}

void queue(EventC* i_pEvt)
{
    ASSERT_NE(nullptr, i_pEvt);
    ASSERT_TRUE(MmiC::getEventQueue()->put(i_pEvt));
}

void expectValidityCovers(const AdgetC& i_dlg, const std::vector<AdgetC::IdT>& i_ids)
{
    ASSERT_TRUE(i_dlg.isValid());
    for (const AdgetC::IdT id : i_ids) {
        AdgetC* const pAdg = MmiC::s_registry.unregisterId(id);
        ASSERT_NE(nullptr, pAdg) << id;
        EXPECT_FALSE(i_dlg.isValid()) << "adget " << id << " is not checked";
        // Put back before the next round, so that just one adget of the list is missing at each
        // check and a failure points at its id.
        ASSERT_TRUE(MmiC::s_registry.registerAdg(pAdg, id)) << id;
    }
    EXPECT_TRUE(i_dlg.isValid());
}

bool showsHourglass()
{
    const BitmapC* const pBmp = BusyStateWdgC::getSymbol(BusyStateAdgC::STATE_LONG_BUSY);
    const auto* const pDc = static_cast<const ZorvanDC*>(MmiC::getDisplayContext());
    if (pBmp == nullptr || pDc == nullptr) {
        return false;
    }
    const std::uint8_t* const pFrame = pDc->getFrame();
    const int width = pBmp->getSize().getX();
    for (int y = 0; y < pBmp->getSize().getY(); ++y) {
        for (int x = 0; x < width; ++x) {
            // Both images pack eight rows into a byte, lowest bit on top. For y = 10 that is byte
            // row 1, bit 2 of the bitmap, and dy = 66, byte row 8, bit 2 of the frame. Clear
            // pixels are compared as well as set ones.
            const bool bSet = ((pBmp->getData()[x + width * (y / 8)] >> (y % 8)) & 1) != 0;
            const int dx = HOURGLASS_X + x;
            const int dy = HOURGLASS_Y + y;
            if (bSet != (((pFrame[dx + ZorvanDC::WIDTH_PXL * (dy / 8)] >> (dy % 8)) & 1) != 0)) {
                return false;
            }
        }
    }
    return true;
}


void BoxesTest::SetUp()
{
    ProgramTest::SetUp();
    s_showBox = nullptr;
    s_result = NO_RESULT;
    s_keysSeen = 0;
    std::ifstream file(QUARLO_UI_PACKAGE, std::ios::binary);
    ASSERT_TRUE(file) << QUARLO_UI_PACKAGE;
    m_package.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    m_pProgram = new BoxProgramC();
    start(m_pProgram);
    ASSERT_EQ(PROGRAM_DLG, shownId());
}

void BoxesTest::TearDown()
{
    s_showBox = nullptr;
    ProgramTest::TearDown();
}

void BoxesTest::show(std::function<int(CommandC*&)> i_box)
{
    // Reset before the press; otherwise the result of an earlier box would pass for this one's.
    s_result = NO_RESULT;
    s_showBox = std::move(i_box);
    press(osDigit(0));
}

void BoxesTest::showByRecordKey(std::function<int(CommandC*&)> i_box)
{
    s_result = NO_RESULT;
    s_showBox = std::move(i_box);
    press(OS_KEY_REC_1);
}

AdgetC::IdT BoxesTest::shownId()
{
    const ApplicationC* pAppl = YantelC::getInstance()->getActiveAppl();
    const DialogAdgC* pDlg = pAppl != nullptr ? pAppl->getActiveDlg() : nullptr;
    return pDlg != nullptr ? pDlg->getId() : AdgetC::ADG_INVALID;
}

std::vector<AdgetC::IdT> BoxesTest::dialogIds()
{
    std::vector<AdgetC::IdT> ids;
    const ApplicationC* pAppl = YantelC::getInstance()->getActiveAppl();
    for (std::int16_t i = 0; pAppl != nullptr && i < pAppl->getNofDlgs(); ++i) {
        ids.push_back(pAppl->getDlg(i)->getId());
    }
    return ids;
}

std::string BoxesTest::shownText(AdgetC::IdT i_id)
{
    auto* pAdg = dynamic_cast<LeafAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
    EXPECT_NE(nullptr, pAdg) << i_id;
    if (pAdg == nullptr || pAdg->getString() == nullptr) {
        return std::string();
    }
    const WStringC* pText = pAdg->getString();
    std::string text = plat::utf16ToUtf8(std::u16string(pText->getBuffer(), pText->getBuffer() + pText->length()));
    // With nothing but blanks, find_first_not_of() gives npos and the erase empties the text.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> BoxesTest::beeps() const
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> heard;
    for (const simtest::Notification& beep : m_observer.ofType(CObserver::NOTIFY_BEEP)) {
        // Frequency and duration must both match, so the alarm's 3500 for 50 ms stays in the list.
        if (beep.value != KEY_CLICK.first || beep.ms != KEY_CLICK.second) {
            heard.emplace_back(beep.value, beep.ms);
        }
    }
    return heard;
}

} // namespace boxtest
