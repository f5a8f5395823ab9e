/*
 * Keeps the display image of the simulated instrument up to date and turns clicks and automation
 * requests into calls on the simulator core. Clicks travel to the core as key records; frames come
 * back as notifications that the observer adapter passes to onSimNotify. From there refreshDisplay
 * copies the frame into m_frame and converts it into m_display under m_displayLock, then asks the
 * window to repaint once the lock is released. Painting works on a copy taken under the same lock.
 * The destructor undoes the registrations of the constructor before the members go.
 */
#include "quarlo/quarloview.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "plat/debug.h"
#include "quarlo/quarloauto.h"
#include "quarlo/quarlodoc.h"

namespace {

// A frame byte holds one column of eight rows, the top row in bit 0. Its
// entry has, in byte k, the leftmost pixel of a bitmap byte (0x80) when row k
// is dark; shifted right by n it is the pixel of the n-th column of the byte.
constexpr std::array<std::uint64_t, 256> COLUMN_TO_ROWS = [] {
    std::array<std::uint64_t, 256> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        for (int k = 0; k < 8; ++k) {
            if ((value >> k) & 1U) {
                // The shift is done in 64 bits, since k = 7 moves the bit up by 56. A value of
                // 0x05 has rows 0 and 2 dark and gives 0x800080.
                table[value] |= std::uint64_t{0x80} << (8 * k);
            }
        }
    }
    return table;
}();

// KEY_COUNT must match the number of rows: a missing row would be zero-filled, and findKeyByName
// would build a string view from its null caption.
constexpr std::array<CQuarloView::KeyT, CQuarloView::KEY_COUNT> KEYS{{
    {1049, "&0", 1, 175, 174, 177},
    {1050, "&1", 2, 179, 178, 181},
    {1051, "&2", 3, 183, 182, 185},
    {1052, "&3", 4, 187, 186, 189},
    {1053, "&4", 5, 191, 190, 193},
    {1054, "&5", 6, 195, 194, 197},
    {1055, "&6", 7, 199, 198, 201},
    {1046, "&7", 8, 203, 202, 205},
    {1047, "&8", 9, 207, 206, 209},
    {1048, "&9", 10, 211, 210, 213},
    {1057, "&+", 11, 243, 242, 245},
    {1056, "&.", 12, 240, 238, 241},
    {1002, "F1", 14, 223, 222, 225},
    {1004, "F2", 15, 227, 226, 229},
    {1003, "F3", 16, 231, 230, 233},
    {1005, "F4", 17, 235, 234, 237},
    {1007, "ESC", 20, 215, 214, 217},
    {1013, "REC1", 32, 0, 0, 0},
    {1009, "UP", 51, 159, 158, 161},
    {1010, "DOWN", 52, 146, 148, 145},
    {1011, "LEFT", 53, 151, 157, 153},
    {1012, "RIGHT", 54, 155, 154, 150},
    {1006, "USER", 56, 0, 0, 0},
    {1016, "FNC", 59, 215, 214, 217},
    {1008, "ENTER", 60, 219, 218, 221},
    {1019, "MENU", 62, 0, 0, 0},
    {1001, "PAGE", 63, 215, 214, 217},
    {1014, "REC2", 64, 0, 0, 0},
}};

// Four controls share bitmap 162, so only the control id identifies an entry.
constexpr std::array<CQuarloView::PictureT, 9> PICTURES{{
    {1064, 173},
    {1063, 172},
    {1062, 171},
    {1061, 170},
    {1060, 165},
    {1059, 162},
    {1065, 162},
    {1066, 162},
    {1067, 162},
}};

// Drops one leading '&' only: "&7" gives "7", "F1" stays as it is. The result points into the
// caption and copies nothing.
std::string_view withoutMnemonic(const char* i_caption)
{
    std::string_view caption(i_caption);
    return !caption.empty() && caption.front() == '&' ? caption.substr(1) : caption;
}

} // namespace

void CObsAdptQuarloView::notify(int i_type, const void* i_pData)
{
    m_view.onSimNotify(i_type, i_pData);
}

const std::array<CQuarloView::KeyT, CQuarloView::KEY_COUNT>& CQuarloView::keyTable()
{
    return KEYS;
}

// The pointer leads into the static table, so it stays valid and is not to be freed; nullptr means
// the control is no key.
const CQuarloView::KeyT* CQuarloView::findKey(int i_controlId)
{
    const auto found = std::find_if(KEYS.begin(), KEYS.end(), [i_controlId](const KeyT& i_key) {
        return i_key.controlId == i_controlId;
    });
    return found != KEYS.end() ? &*found : nullptr;
}

// The comparison is exact, so "enter" does not find "ENTER", and "&7" finds nothing because the
// mark is stripped from the table side.
const CQuarloView::KeyT* CQuarloView::findKeyByName(std::string_view i_name)
{
    const auto found = std::find_if(KEYS.begin(), KEYS.end(), [i_name](const KeyT& i_key) {
        return withoutMnemonic(i_key.caption) == i_name;
    });
    return found != KEYS.end() ? &*found : nullptr;
}

const std::array<CQuarloView::PictureT, 9>& CQuarloView::pictureTable()
{
    return PICTURES;
}

CQuarloView::CQuarloView(CQuarloDoc* i_pDoc, WindowT* i_pWindow)
    : m_pDoc(i_pDoc), m_pWindow(i_pWindow), m_pCore(CSimulatorCore::getInstance()),
      m_display(DISPLAY_WIDTH, -DISPLAY_HEIGHT, 1), m_observer(*this)
{
    if (QUARLO_ASSERT(m_pCore != nullptr)) {
        m_pCore->init();
    }
    m_display.setColour(0, illuminationColour(false));
    // A set bit of the frame is a dark pixel, so index 1 is black and index 0 carries the
    // background that the illumination changes.
    m_display.setColour(1, dibRgb(0, 0, 0));
    m_display.buildPalette();
    m_display.createSection();
    m_pDispatch = std::make_shared<CQuarloViewDispatch>(this);
    if (m_pDoc != nullptr) {
        m_pDoc->addView(this);
    }
    if (m_pCore != nullptr) {
        // Registered last: from here on the worker may notify at once, and the display image and
        // its palette must be ready by then.
        m_pCore->registerObserver(&m_observer);
    }
}

CQuarloView::~CQuarloView()
{
    // The dispatch object is shared and may outlive the view, so it has to let go of the view
    // first.
    m_pDispatch->detach();
    if (m_pCore != nullptr) {
        // Unregistering waits for a notification in progress and bars further ones, so even a
        // worker that does not stop in time cannot call into the dying view.
        m_pCore->unregisterObserver(&m_observer);
        m_pCore->stop(STOP_TIMEOUT_MS);
        m_pCore->resetQueues();
    }
    if (m_pDoc != nullptr) {
        m_pDoc->removeView(this);
    }
}

void CQuarloView::onDocumentGone(const CQuarloDoc* i_pDoc)
{
    // A notice about another document is ignored. Once the pointer is cleared, the destructor no
    // longer calls removeView on it.
    if (m_pDoc == i_pDoc) {
        m_pDoc = nullptr;
    }
}

void CQuarloView::onInitialUpdate(const CDib* i_pLcdTemplate)
{
    if (i_pLcdTemplate != nullptr && i_pLcdTemplate->hasPixels()) {
        // The smaller of the two sizes is copied, so a template of another size neither overruns
        // the image nor is read past its end.
        std::lock_guard<std::mutex> lock(m_displayLock);
        std::memcpy(m_display.getPixels(), i_pLcdTemplate->getPixels(),
                    std::min(m_display.getPixelMemorySize(), i_pLcdTemplate->getPixelMemorySize()));
    }
    if (!QUARLO_ASSERT(m_pDoc != nullptr) || m_pCore == nullptr) {
        return;
    }
    // The stop has to come first, because setPackage refuses a package while the worker is active.
    m_pCore->stop(STOP_TIMEOUT_MS);
    m_pCore->resetQueues();
    m_pCore->init();
    if (m_pDoc->hasPackage()) {
        m_pCore->setPackage(m_pDoc->getPackage());
    } else {
        // No package at all (the layout compiler was missing at the first
        // start): the onboard software keeps what it has rather than read
        // from nothing.
        plat::debugOut("no UI package to hand to the onboard software\n");
    }
    redraw();
}

bool CQuarloView::clickKey(int i_controlId)
{
    const KeyT* pKey = findKey(i_controlId);
    if (pKey == nullptr || m_pCore == nullptr) {
        return false;
    }
    // post does not ask whether a worker runs, so false comes from an unknown control or a missing
    // core, not from a halted simulator.
    return m_pCore->post(std::make_unique<CKeyRecord>(pKey->keyCode));
}

int CQuarloView::startSimulator()
{
    return m_pCore != nullptr ? m_pCore->start(nullptr) : -1;
}

int CQuarloView::stopSimulator()
{
    // Without a core nothing can be running, which counts as stopped (0); 1 means the worker did
    // not end within the time-out.
    return m_pCore != nullptr ? m_pCore->stop(STOP_TIMEOUT_MS) : 0;
}

std::int32_t CQuarloView::showDialog(std::int32_t i_id)
{
    // Checked before the core, so 65536 gives -1 even when there is no core.
    if (i_id < 0 || i_id > 65535) {
        return -1;
    }
    if (m_pCore == nullptr) {
        return -2;
    }
    if (!m_pCore->isRunning()) {
        m_pCore->start(nullptr);
    }
    m_pCore->showDialog(i_id);
    return 0;
}

void CQuarloView::bringWindowToTop()
{
    if (m_pWindow != nullptr) {
        m_pWindow->bringToTop();
    }
}

void CQuarloView::activateWindow()
{
    if (m_pWindow != nullptr) {
        m_pWindow->activate();
    }
}

// The core holds its observer lock during this call, so nothing reached from here may register or
// unregister an observer.
void CQuarloView::onSimNotify(int i_type, const void* i_pData)
{
    switch (i_type) {
    case CObserver::NOTIFY_FRAME:
        refreshDisplay();
        break;
    case CObserver::NOTIFY_ILLUMINATION: {
        const bool bOn = i_pData != nullptr && *static_cast<const std::uint32_t*>(i_pData) == 1;
        {
            // The inner block releases the lock before refreshDisplay takes it again; the mutex is
            // not recursive.
            std::lock_guard<std::mutex> lock(m_displayLock);
            m_display.setBackgroundColor(illuminationColour(bOn));
            m_display.buildPalette();
        }
        refreshDisplay();
        break;
    }
    case CObserver::NOTIFY_SERIAL_OUT:
        if (m_pWindow != nullptr) {
            m_pWindow->onSerialOutput(i_pData != nullptr ? static_cast<const char*>(i_pData) : "");
        }
        break;
    case CObserver::NOTIFY_BEEP:
        if (m_pWindow != nullptr && i_pData != nullptr) {
            m_pWindow->onBeep(*static_cast<const SimBeepT*>(i_pData));
        }
        break;
    default:
        QUARLO_ASSERT(!"unknown notification");
        break;
    }
}

void CQuarloView::refreshDisplay()
{
    if (m_pCore == nullptr) {
        return;
    }
    {
        // m_frame is shared by all callers, so the lock covers the read as well as the conversion.
        std::lock_guard<std::mutex> lock(m_displayLock);
        m_pCore->readFrame(m_frame.data(), m_frame.size());
        frameToDib(DISPLAY_WIDTH, DISPLAY_HEIGHT, m_frame.data(), m_frame.size(), m_display);
    }
    redraw();
}

void CQuarloView::redraw()
{
    if (m_pWindow != nullptr) {
        m_pWindow->requestRepaint();
    }
}

int CQuarloView::frameToDib(int i_w, int i_h, const std::uint8_t* i_pFrame, std::size_t i_length, CDib& io_bitmap)
{
    const auto [width, height] = io_bitmap.getDimensions();
    // Each is reported on its own; none of them may be read past.
    // The frame holds whole bands of eight rows, the last one too.
    const std::size_t bands = i_h > 0 ? static_cast<std::size_t>((i_h + 7) / 8) : 0;
    // A height of 20 rounds up to 3 bands, so a width of 128 needs 384 bytes. The sign tests come
    // first, before a negative width could turn into a huge unsigned one.
    const bool bLengthOk = QUARLO_ASSERT(i_w > 0 && i_h > 0 && i_length >= static_cast<std::size_t>(i_w) * bands);
    const bool bFrameOk = QUARLO_ASSERT(i_pFrame != nullptr);
    const bool bBitmapOk = QUARLO_ASSERT(io_bitmap.hasPixels() && height > 0);
    if (!bLengthOk || !bFrameOk || !bBitmapOk) {
        return -1;
    }
    if (width < i_w || height < i_h) {
        return -1;
    }
    if (io_bitmap.getPixelMemorySize() < i_length) {
        return -2;
    }
    const std::size_t stride = io_bitmap.getRowBytes();
    std::uint8_t* pPixels = io_bitmap.getPixels();
    const bool bTopDown = io_bitmap.isTopDown();
    // A band of eight rows at a time, eight columns at a time: the eight
    // frame bytes of the columns become the eight bitmap bytes of the rows.
    for (int top = 0; top < i_h; top += 8) {
        const std::uint8_t* pBand = i_pFrame + static_cast<std::size_t>(i_w) * static_cast<std::size_t>(top / 8);
        const int rows = std::min(8, i_h - top);
        // A last band of fewer than eight rows leaves the remaining pointers null; the loops below
        // stop at rows and do not touch them.
        std::uint8_t* pRows[8] = {};
        for (int k = 0; k < rows; ++k) {
            // A bottom-up bitmap stores its last row first: with height 64, row 9 of the picture
            // is row 54 in memory.
            const int row = bTopDown ? top + k : height - 1 - (top + k);
            pRows[k] = pPixels + static_cast<std::size_t>(row) * stride;
        }
        for (int x = 0; x < i_w; x += 8) {
            std::uint64_t spread = 0;
            if (x + 8 <= i_w) {
                for (int n = 0; n < 8; ++n) {
                    // Since n is at most 7, the bit stays inside its own byte. Columns 0 and 3
                    // with only the top row dark give 0x80 | 0x10 = 0x90 in byte 0.
                    spread |= COLUMN_TO_ROWS[pBand[x + n]] >> n;
                }
            } else {
                // For a width of 130 the last group has two columns; the other six pixels of the
                // byte become background.
                for (int n = 0; x + n < i_w; ++n) {
                    spread |= COLUMN_TO_ROWS[pBand[x + n]] >> n;
                }
            }
            for (int k = 0; k < rows; ++k) {
                pRows[k][x / 8] = static_cast<std::uint8_t>(spread >> (8 * k));
            }
        }
    }
    return 0;
}

std::uint32_t CQuarloView::illuminationColour(bool i_bOn)
{
    return i_bOn ? dibRgb(255, 255, 0) : dibRgb(255, 255, 255);
}

CDib CQuarloView::copyDisplay() const
{
    std::lock_guard<std::mutex> lock(m_displayLock);
    // The copy is complete before the lock is released at the end of the scope.
    return m_display;
}
