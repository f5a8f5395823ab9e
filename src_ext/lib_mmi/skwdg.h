// The softkey bar: the four framed labels in the bottom row of the display
// that tell what the function keys F1..F4 do right now.
//
// SoftkeysWdgC is the leaf widget a page carries for it. It holds up to four
// levels of up to four softkeys, each a text id (the label) and a softkey id
// (what the key does, which the bar's adget, SoftkeysAdgC, knows); one level
// is current and its labels are shown. The bar changes its level itself when
// a softkey-level command reaches it.
//
// SoftkeyBarC draws four labels in the same row without levels, table or
// adget; the numeric-keypad input method shows its choices with it.
#pragma once

#include <cstdint>

#include "lib_mmi/bitmap.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"

class DisplayContextC;

// Geometry of the softkey row, in display pixels.
class SoftkeyRowC {
public:
    static constexpr int NUM_OF_KEYS = 4;
    static constexpr int KEY_PITCH = 70;
    static constexpr int ROW_TOP = 136;
    static constexpr int ROW_HEIGHT = 24;
    static constexpr int DISPLAY_HEIGHT = 160;
    // Room for a label inside a frame.
    static constexpr int LABEL_ROOM = 65;
    static constexpr int FRAME_WIDTH = 67;
    static constexpr int FRAME_HEIGHT = 24;

    SoftkeyRowC() = delete;

    // The rounded frame of one key, 67 x 24.
    static const BitmapC& getFramePicture();
    // The label's top edge for a cell height, centred in the row.
    static constexpr int labelY(int i_cellHeight)
    {
        return DISPLAY_HEIGHT - i_cellHeight - (ROW_HEIGHT - i_cellHeight) / 2;
    }
    // The label's left edge for a label of i_width pixels under key k.
    static constexpr int labelX(int i_key, int i_width) { return KEY_PITCH * i_key + (LABEL_ROOM - i_width) / 2 + 3; }

    // The columns a label inks, from its first cell's left edge: a label
    // fits its key when its ink does, since the glyphs' blank margins may
    // lie on the frame (labels are drawn over it without clearing). With no
    // display context (or no font) every cell counts, i_cellWidth wide.
    struct LabelInkS {
        int left = 0;
        int width = 0;
    };
    static LabelInkS measureInk(DisplayContextC* i_pDC, const WStringC& i_label, const SizeC& i_cell,
                                int i_cellWidth);
    // The longest start of the label whose ink fits a key, its ink, and
    // where it is drawn under key k centred on its ink.
    struct FittedLabelS {
        int nChars = 0;
        LabelInkS ink;
        PointC pos;
    };
    static FittedLabelS fitLabel(DisplayContextC* i_pDC, int i_key, const WStringC& i_label, const SizeC& i_cell,
                                 int i_cellWidth);
};

class SoftkeysWdgC : public LeafWdgC {
public:
    static constexpr std::int16_t NUM_OF_SOFTKEY_LEVELS = 4;
    static constexpr std::int16_t NUM_OF_SOFTKEYS_PER_LEVEL = 4;
    // The frame of key k lies at (FRAME_X + KEY_PITCH k, ROW_TOP).
    static constexpr int FRAME_X = 2;
    // Taller default fonts do not fit the row.
    static constexpr std::int16_t MAX_FONT_HEIGHT = 24;
    // The softkey id of a position behind its level's count.
    static constexpr std::int16_t SK_ID_NONE = 2;

    struct SoftkeyDefS {
        std::int16_t txtId;
        std::int16_t softkeyId;
    };

    // An empty bar, for layouts built in code: nothing read, no level shown.
    explicit SoftkeysWdgC(TypeT i_wdgType = WDG_SOFTKEY);
    // Built from a layout record; a record that ends early leaves the bar
    // as far as it was read (the factory builds with read instead, which
    // can refuse it).
    SoftkeysWdgC(UIIStreamC& io_stream, TypeT i_wdgType);
    ~SoftkeysWdgC() override;

    // Paints the frames and labels when they changed or the page asked for
    // a full repaint.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    // Consumes softkey-level commands.
    void handleCmd(CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool isValid() const override;
    // The leaf record and the level tables; then shows level 0 and becomes
    // its adget's widget. Counts beyond the limits are reported and their
    // excess skipped, so that the records behind the bar stay readable.
    bool read(UIIStreamC& io_stream) override;
    void resetString() override;

    void handleSKLevelCmd(CommandC*& io_cmd);

    void nextLevel();
    void prevLevel();
    void firstLevel();
    // False, and the level kept, above the highest level in use.
    bool setLevel(std::int16_t i_level);
    std::int16_t getLevel() const { return m_nCurrentLevel; }
    std::int16_t getMaxLevel() const { return m_nMaxUsedSoftkeyLevel; }

    // The softkey id under a function key on the current level, whether or
    // not the position is in use; -1 for any other key.
    std::int16_t mapChar(KeyEvtC::CodeT i_code) const;

    // Relabels every position that carries the softkey id; a label set on
    // the current level shows until the level changes. False when no
    // position carries it.
    bool setSoftkeyText(std::int16_t i_softkeyId, const WStringC& i_rText);
    // The label (as cut to fit) of the softkey on the current level.
    bool getSoftkeyText(std::int16_t i_softkeyId, WStringC* o_pText) const;

    // Makes the bar now on show the one its adget answers through.
    void attachToAdget();
    // False when the level does not exist or is full. Labels and redraw
    // stay as they are.
    bool appendSoftkey(std::int16_t i_level, std::int16_t i_txtId, std::int16_t i_softkeyId);

    const SoftkeyDefS& getSoftkeyDef(std::int16_t i_level, std::int16_t i_pos) const
    {
        return m_softkeyDef[i_level][i_pos];
    }
    std::int16_t getNumSoftkeys(std::int16_t i_level) const { return m_nSoftkeys[i_level]; }
    // The label of position k as shown, and where its text starts.
    const WStringC& getLabel(int i_pos) const { return m_label[i_pos]; }
    const PointC& getLabelPos(int i_pos) const { return m_labelPos[i_pos]; }
    bool needsRedraw() const { return m_bRedraw; }

    static const char* getClassName() { return "SoftkeysWdgC"; }

private:
    void initMembers();
    bool readLevels(UIIStreamC& io_stream);
    // Steps 3 to 5 of building from a layout.
    void finishBuild();
    void loadLevel();
    void measureLabels();
    void fitLabels();
    void truncateLabels();
    // Labels of the shown level measured, fitted, cut, and the bar to paint.
    void relayoutLabels();

    SoftkeyDefS m_softkeyDef[NUM_OF_SOFTKEY_LEVELS][NUM_OF_SOFTKEYS_PER_LEVEL];
    std::int16_t m_nSoftkeys[NUM_OF_SOFTKEY_LEVELS];
    std::int16_t m_shownLevel;
    WStringC m_label[NUM_OF_SOFTKEYS_PER_LEVEL];
    std::int16_t m_nMaxUsedSoftkeyLevel;
    std::int16_t m_nCurrentLevel;
    SizeC m_labelCell[NUM_OF_SOFTKEYS_PER_LEVEL];
    SizeC m_allLabelsCell;
    std::int16_t m_fitChars[NUM_OF_SOFTKEYS_PER_LEVEL];
    PointC m_labelPos[NUM_OF_SOFTKEYS_PER_LEVEL];
    std::int16_t m_systemFontHeight;
    bool m_bRedraw;
};

class SoftkeyBarC {
public:
    static constexpr int NUM_OF_LABELS = SoftkeyRowC::NUM_OF_KEYS;
    // One pixel left of the softkey bar's frames.
    static constexpr int FRAME_X = 1;
    // The cell width of the built-in font, taken when nothing could be
    // measured.
    static constexpr int DEFAULT_CELL_WIDTH = 11;

    SoftkeyBarC();

    // Takes copies of the four labels, cut to what fits one key.
    void setLabels(const WStringC (&i_labels)[NUM_OF_LABELS]);
    // Draws whenever called.
    void draw(DisplayContextC* i_pDC) const;

    const WStringC& getLabel(int i_pos) const { return m_label[i_pos]; }
    const PointC& getLabelPos(int i_pos) const { return m_labelPos[i_pos]; }
    const SizeC& getCell() const { return m_cell; }
    bool isValid() const { return true; }

private:
    void measure();

    WStringC m_label[NUM_OF_LABELS];
    SizeC m_cell;
    PointC m_labelPos[NUM_OF_LABELS];
};
