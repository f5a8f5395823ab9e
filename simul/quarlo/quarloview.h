// The instrument-face view without its window: the keys it posts, the
// display image it keeps up to date from the simulator core, the start and
// stop of the onboard software, the hand-over of the document's package, and
// the requests its automation object serves.
//
// The Qt form (gui/quarloform) draws the face and forwards clicks here; the
// headless driver uses the view as it is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "quarlo/cdib.h"
#include "quarlo/simcls.h"

class CQuarloDoc;
class CQuarloView;
class CQuarloViewDispatch;

// Hands the core's notifications to the view.
class CObsAdptQuarloView final : public CObserver {
public:
    explicit CObsAdptQuarloView(CQuarloView& i_view) : m_view(i_view) {}
    void notify(int i_type, const void* i_pData) override;

private:
    CQuarloView& m_view;
};

class CQuarloView {
public:
    static constexpr int DISPLAY_WIDTH = CSimulatorCore::FRAME_WIDTH;
    static constexpr int DISPLAY_HEIGHT = CSimulatorCore::FRAME_HEIGHT;
    static constexpr int STOP_TIMEOUT_MS = 3000;

    // Controls and pictures of the face (form 130).
    static constexpr int IDD_FORM = 130;
    static constexpr int IDB_LCD_TEMPLATE = 135;
    static constexpr int IDB_FACE = 149;
    static constexpr int IDC_DISPLAY = 1015;
    static constexpr int IDC_START = 1017;
    static constexpr int IDC_STOP = 1018;
    static constexpr int IDC_SHOW_DIALOG = 1020;
    static constexpr int IDC_FACE = 1058;

    // A key of the face: its control, caption, the instrument key code it
    // posts and its pictures (normal, focused, pressed; 0 for a plain
    // button that shows its caption).
    struct KeyT {
        int controlId;
        const char* caption;
        std::uint16_t keyCode;
        int bmpNormal;
        int bmpFocused;
        int bmpPressed;

        bool isPlain() const { return bmpNormal == 0; }
    };
    static constexpr std::size_t KEY_COUNT = 28;
    static const std::array<KeyT, KEY_COUNT>& keyTable();
    static const KeyT* findKey(int i_controlId);
    // By the caption as printed on the key, without the mnemonic mark:
    // "7", "+", "F1", "ENTER".
    static const KeyT* findKeyByName(std::string_view i_name);

    // A picture (decoration or label plate) of the face.
    struct PictureT {
        int controlId;
        int bitmapId;
    };
    static const std::array<PictureT, 9>& pictureTable();

    // What the view needs of the window that shows it.
    class WindowT {
    public:
        virtual ~WindowT() = default;
        // Called from any thread, the worker's too; it must never wait for
        // the window's own thread (that thread may be waiting for the worker
        // to stop).
        virtual void requestRepaint() = 0;
        // What the onboard software writes to the serial line, and its
        // beeps. Worker thread.
        virtual void onSerialOutput(std::string_view /*i_text*/) {}
        virtual void onBeep(const SimBeepT& /*i_beep*/) {}
        virtual void bringToTop() {}
        virtual void activate() {}
    };

    // Registers the view with the document and with the core.
    explicit CQuarloView(CQuarloDoc* i_pDoc, WindowT* i_pWindow = nullptr);
    // Halts the onboard software and empties the queues.
    ~CQuarloView();
    CQuarloView(const CQuarloView&) = delete;
    CQuarloView& operator=(const CQuarloView&) = delete;

    CQuarloDoc* getDocument() const { return m_pDoc; }
    void onDocumentGone(const CQuarloDoc* i_pDoc);

    // After every new or opened document: shows the LCD template (when
    // given), halts the onboard software, empties the queues and hands the
    // document's package to the MMI. The simulator is not restarted.
    void onInitialUpdate(const CDib* i_pLcdTemplate = nullptr);

    // A click on a key of the face: posts its key code, whether or not the
    // simulator runs. False for a control that is no key.
    bool clickKey(int i_controlId);
    int startSimulator();
    int stopSimulator();

    // Automation: -1 for an id outside 0..65535, -2 without a core;
    // otherwise starts the simulator when it does not run, asks for the
    // dialog and gives 0.
    std::int32_t showDialog(std::int32_t i_id);
    void bringWindowToTop();
    void activateWindow();
    const std::shared_ptr<CQuarloViewDispatch>& getDispatch() const { return m_pDispatch; }

    // The core's notifications (worker thread mostly).
    void onSimNotify(int i_type, const void* i_pData);
    // Copies the core's frame into the display image and asks for a repaint.
    void refreshDisplay();
    void redraw();

    // Converts a display frame (columns of 8 rows a byte, bit 0 at the top)
    // into the rows of a 1-bit bitmap (leftmost pixel in the top bit).
    // 0; -1 when the bitmap is smaller than w x h; -2 when its pixel memory
    // is smaller than the frame.
    static int frameToDib(int i_w, int i_h, const std::uint8_t* i_pFrame, std::size_t i_length, CDib& io_bitmap);
    // Background of the display: yellow while illuminated, else white
    // (colour reference 0x00BBGGRR).
    static std::uint32_t illuminationColour(bool i_bOn);

    // A copy of the display image, taken under the lock that the worker
    // converts under, so that painting never sees half a frame.
    CDib copyDisplay() const;

private:
    CQuarloDoc* m_pDoc;
    WindowT* m_pWindow;
    CSimulatorCore* m_pCore;

    mutable std::mutex m_displayLock;
    std::array<std::uint8_t, CSimulatorCore::FRAME_BYTES> m_frame{};
    CDib m_display;

    CObsAdptQuarloView m_observer;
    std::shared_ptr<CQuarloViewDispatch> m_pDispatch;
};
