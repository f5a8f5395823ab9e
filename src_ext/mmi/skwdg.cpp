/*
 * Keeps and draws the row of softkeys at several levels, and a simpler bar with fixed labels.
 * SoftkeysWdgC reads pairs of text id and softkey id for each level; loadLevel() fetches the texts
 * of the current one, and relayoutLabels() measures, fits and cuts them before draw() paints.
 * Level commands change the level, while mapChar() tells the adget which id lies under a function
 * key. SoftkeyBarC gets its labels directly. Both share SoftkeyRowC, which supplies the frame
 * picture and fits a label by the pixels it really sets.
 */
#include "lib_mmi/skwdg.h"

#include <array>

#include "lib_mmi/command.h"
#include "lib_mmi/font.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/sklvlcmd.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

// Eight rows share one byte, rounded up: a height of 24 needs 3 pages, one of 25 needs 4.
constexpr int FRAME_PAGES = (SoftkeyRowC::FRAME_HEIGHT + 7) / 8;
using FrameBytesT = std::array<std::uint8_t, SoftkeyRowC::FRAME_WIDTH * FRAME_PAGES>;

// The outline of a rounded key, row by row: the pixels set in each row.
constexpr FrameBytesT makeFrameBytes()
{
    FrameBytesT bytes{};
    const auto set = [&bytes](int i_x, int i_y) {
        // Bytes run along x within a page, and the lowest bit is the top row. The pixel x = 5, y =
        // 22 is bit 6 of byte 5 + 2 * FRAME_WIDTH.
        bytes[static_cast<std::size_t>(i_x + SoftkeyRowC::FRAME_WIDTH * (i_y / 8))] |=
            static_cast<std::uint8_t>(1u << (i_y % 8));
    };
    for (int x = 7; x <= 59; ++x) {
        set(x, 0);
        set(x, 23);
    }
    for (const int y : {1, 22}) {
        for (const int x : {5, 6, 60, 61}) {
            set(x, y);
        }
    }
    for (const int y : {2, 21}) {
        set(4, y);
        set(62, y);
    }
    for (const int y : {3, 20}) {
        set(3, y);
        set(63, y);
    }
    for (const int y : {4, 5, 18, 19}) {
        set(2, y);
        set(64, y);
    }
    for (const int y : {6, 7, 8, 16, 17}) {
        set(1, y);
        set(65, y);
    }
    for (int y = 9; y <= 14; ++y) {
        set(0, y);
        set(66, y);
    }
    set(0, 15);
    set(65, 15);
    return bytes;
}

constexpr FrameBytesT FRAME_BYTES = makeFrameBytes();

bool isFunctionKey(KeyEvtC::CodeT i_code)
{
    return i_code >= KeyEvtC::KC_F1 && i_code <= KeyEvtC::KC_F4;
}

void cutTo(WStringC& io_label, int i_nChars)
{
    // A negative count or a label that is short enough leaves the text as it is.
    if (i_nChars >= 0 && io_label.length() > i_nChars) {
        io_label.subString(0, static_cast<std::uint16_t>(i_nChars));
    }
}

} // namespace

// ---------------------------------------------------------------- SoftkeyRowC

const BitmapC& SoftkeyRowC::getFramePicture()
{
    // Built on the first call and then shared by both kinds of bar.
    static const BitmapC s_frame(SizeC(FRAME_WIDTH, FRAME_HEIGHT), FRAME_BYTES.data(), 0);
    return s_frame;
}

SoftkeyRowC::LabelInkS SoftkeyRowC::measureInk(DisplayContextC* i_pDC, const WStringC& i_label, const SizeC& i_cell,
                                                int i_cellWidth)
{
    // Finds the first and last pixel column that a glyph really sets. Two glyphs 6 wide with ink
    // in columns 1 to 4 give first = 1 and last = 10, so left is 1 and width 10. A label without
    // ink leaves the result at its initial values.
    LabelInkS ink;
    int x = 0;
    int first = -1;
    int last = -1;
    const std::uint16_t* const pChars = i_label.getBuffer();
    for (int c = 0; c < i_label.length(); ++c) {
        FontC* const pFnt = i_pDC != nullptr ? i_pDC->getFont(pChars[c], i_cell) : nullptr;
        const BitmapC* const pGlyph = pFnt != nullptr ? pFnt->getGlyph(pChars[c]) : nullptr;
        if (pGlyph == nullptr || pGlyph->getData() == nullptr) {
            // Unknown ink: the whole cell.
            first = first < 0 ? x : first;
            last = x + i_cellWidth - 1;
            x += i_cellWidth;
            continue;
        }
        const int w = pGlyph->getSize().getX();
        const int h = pGlyph->getSize().getY();
        for (int gx = 0; gx < w; ++gx) {
            for (int gy = 0; gy < h; ++gy) {
                // Same layout as the frame: the byte is chosen by column and page, the bit by the
                // row within the page.
                if ((pGlyph->getData()[gx + w * (gy / 8)] >> (gy % 8)) & 1) {
                    first = first < 0 ? x + gx : first;
                    last = x + gx;
                    // One set pixel is enough for this column; the search goes on with the next.
                    break;
                }
            }
        }
        // The next glyph starts one font width further on, even if this glyph's bitmap is
        // narrower. The font is known here, because without one there was no glyph.
        x += pFnt->getSize().getX();
    }
    if (first >= 0) {
        ink.left = first;
        ink.width = last - first + 1;
    }
    return ink;
}

SoftkeyRowC::FittedLabelS SoftkeyRowC::fitLabel(DisplayContextC* i_pDC, int i_key, const WStringC& i_label,
                                                const SizeC& i_cell, int i_cellWidth)
{
    FittedLabelS fitted;
    WStringC shown = i_label;
    fitted.nChars = shown.length();
    fitted.ink = measureInk(i_pDC, shown, i_cell, i_cellWidth);
    // Characters are dropped from the end and the rest is measured again, as a narrow last glyph
    // frees less room than a wide one. The loop ends at zero characters at the latest.
    while (fitted.ink.width > LABEL_ROOM && fitted.nChars > 0) {
        --fitted.nChars;
        shown.subString(0, static_cast<std::uint16_t>(fitted.nChars));
        fitted.ink = measureInk(i_pDC, shown, i_cell, i_cellWidth);
    }
    // Text is drawn from its cell edge, but it is the ink that must lie at labelX(), so the blank
    // columns in front of it are taken off.
    fitted.pos = PointC(labelX(i_key, fitted.ink.width) - fitted.ink.left, labelY(i_cell.getY()));
    return fitted;
}

// ---------------------------------------------------------------- SoftkeysWdgC

SoftkeysWdgC::SoftkeysWdgC(TypeT i_wdgType) : LeafWdgC(i_wdgType, -1)
{
    initMembers();
}

SoftkeysWdgC::SoftkeysWdgC(UIIStreamC& io_stream, TypeT i_wdgType) : LeafWdgC(i_wdgType, -1)
{
    initMembers();
    read(io_stream);
    QUARLO_ASSERT(getType() == i_wdgType);
    QUARLO_ASSERT(isValid());
}

SoftkeysWdgC::~SoftkeysWdgC() = default;

void SoftkeysWdgC::initMembers()
{
    for (auto& level : m_softkeyDef) {
        for (SoftkeyDefS& def : level) {
            def = {0, SK_ID_NONE};
        }
    }
    for (std::int16_t& n : m_nSoftkeys) {
        n = 0;
    }
    // No real level has this number, so the first loadLevel() cannot take its early exit.
    m_shownLevel = -1;
    for (WStringC& label : m_label) {
        label = WStringC();
    }
    m_nMaxUsedSoftkeyLevel = 0;
    m_nCurrentLevel = 0;
    for (int k = 0; k < NUM_OF_SOFTKEYS_PER_LEVEL; ++k) {
        m_labelCell[k] = SizeC(0, 0);
        m_fitChars[k] = 0;
        m_labelPos[k] = PointC(0, 0);
    }
    m_allLabelsCell = SizeC(0, 0);
    m_systemFontHeight = 0;
    m_bRedraw = true;
}

bool SoftkeysWdgC::isValid() const
{
    return LeafWdgC::isValid() && getType() == WDG_SOFTKEY && m_systemFontHeight <= MAX_FONT_HEIGHT;
}

bool SoftkeysWdgC::readLevels(UIIStreamC& io_stream)
{
    // The stream holds the highest level number, then for each level a count and that many pairs.
    // It is a number and not a count: 2 announces three levels.
    std::int16_t maxLevel = 0;
    if (!io_stream.readShortBe(maxLevel)) {
        return false;
    }
    QUARLO_ASSERT(maxLevel<NUM_OF_SOFTKEY_LEVELS);
    // A negative highest level names no level at all: level 0 stays empty.
    m_nMaxUsedSoftkeyLevel = maxLevel < 0 ? 0 : (maxLevel < NUM_OF_SOFTKEY_LEVELS ? maxLevel : NUM_OF_SOFTKEY_LEVELS - 1);
    // Runs to the unlimited value from the stream, unlike the member, so that surplus levels are
    // consumed too.
    for (int level = 0; level <= maxLevel; ++level) {
        std::int16_t temp = 0;
        if (!io_stream.readShortBe(temp)) {
            return false;
        }
        QUARLO_ASSERT(temp<=NUM_OF_SOFTKEYS_PER_LEVEL);
        const bool bKept = level < NUM_OF_SOFTKEY_LEVELS;
        if (bKept) {
            // A negative count is stored as 0 and reads no pairs; one that is too high is cut to
            // the size of the table.
            m_nSoftkeys[level] = temp < 0 ? 0 : (temp < NUM_OF_SOFTKEYS_PER_LEVEL ? temp : NUM_OF_SOFTKEYS_PER_LEVEL);
        }
        // Pairs beyond the limits are read and dropped: the records behind
        // the bar follow them.
        for (int pos = 0; pos < temp; ++pos) {
            SoftkeyDefS def{};
            if (!io_stream.readShortBe(def.txtId) || !io_stream.readShortBe(def.softkeyId)) {
                return false;
            }
            if (bKept && pos < NUM_OF_SOFTKEYS_PER_LEVEL) {
                m_softkeyDef[level][pos] = def;
            }
        }
    }
    return true;
}

bool SoftkeysWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream) || !readLevels(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(true == isValid());
    // Labels can be loaded once the definitions are complete, not earlier.
    finishBuild();
    return true;
}

void SoftkeysWdgC::finishBuild()
{
    // Without a display context or default font the height stays 0, and the labels are placed for
    // that height.
    m_systemFontHeight = 0;
    if (DisplayContextC* const pDC = MmiC::getDisplayContext()) {
        if (const FontC* const pFnt = pDC->getDefaultFont()) {
            m_systemFontHeight = static_cast<std::int16_t>(pFnt->getSize().getY());
        }
    }
    QUARLO_ASSERT(m_systemFontHeight<=24);
    // Forces a reload: if level 0 was shown before, its labels would otherwise survive the newly
    // read definitions.
    m_shownLevel = -1;
    firstLevel();
    if (m_pAdg != nullptr) {
        m_pAdg->AdgetC::setWidget(this);
    }
}

bool SoftkeysWdgC::write(UIOStreamC& io_stream) const
{
    if (!LeafWdgC::write(io_stream) || !io_stream.writeShort(m_nMaxUsedSoftkeyLevel)) {
        return false;
    }
    // Writes the same order of fields that readLevels() expects. The highest level is included, so
    // a bar with nothing but level 0 still writes one count.
    for (int level = 0; level <= m_nMaxUsedSoftkeyLevel && level < NUM_OF_SOFTKEY_LEVELS; ++level) {
        if (!io_stream.writeShort(m_nSoftkeys[level])) {
            return false;
        }
        for (int pos = 0; pos < m_nSoftkeys[level]; ++pos) {
            const SoftkeyDefS& def = m_softkeyDef[level][pos];
            if (!io_stream.writeShort(def.txtId) || !io_stream.writeShort(def.softkeyId)) {
                return false;
            }
        }
    }
    return true;
}

void SoftkeysWdgC::resetString()
{
    // The labels are kept; just the next draw() is made to paint them again.
    m_bRedraw = true;
}

void SoftkeysWdgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_SKLEVEL) {
        traceCmd(getClassName(), "CMD_SKLEVEL", "handleSKLevelCmd", io_rpCmd);
        handleSKLevelCmd(io_rpCmd);
        return;
    }
    LeafWdgC::handleCmd(io_rpCmd);
}

void SoftkeysWdgC::handleSKLevelCmd(CommandC*& io_cmd)
{
    if (!QUARLO_ASSERT(io_cmd && io_cmd->getType() == CommandC::CMD_SKLEVEL)) {
        return;
    }
    // An unknown mode returns with the command untouched. After a level change the command is
    // replaced by a no-op, so the caller's pointer stays usable and the level does not change
    // twice.
    switch (static_cast<SKLvlCmdC*>(io_cmd)->getMode()) {
    case 1:
        nextLevel();
        break;
    case 2:
        prevLevel();
        break;
    case 3:
        firstLevel();
        break;
    default:
        return;
    }
    // The old command's chunk is free again before the no-op takes one.
    delete io_cmd;
    io_cmd = new NopCmdC(CommandC::ID_UNKNOWN);
}

void SoftkeysWdgC::nextLevel()
{
    ++m_nCurrentLevel;
    // Wraps round: with a highest level of 2, the level after 2 is 0. With one level the number
    // comes back to 0 and loadLevel() has nothing to do.
    if (m_nCurrentLevel > m_nMaxUsedSoftkeyLevel) {
        m_nCurrentLevel = 0;
    }
    loadLevel();
}

void SoftkeysWdgC::prevLevel()
{
    // Tested before counting down, as -1 would index outside the tables.
    if (m_nCurrentLevel == 0) {
        m_nCurrentLevel = m_nMaxUsedSoftkeyLevel;
    } else {
        --m_nCurrentLevel;
    }
    loadLevel();
}

void SoftkeysWdgC::firstLevel()
{
    m_nCurrentLevel = 0;
    loadLevel();
}

bool SoftkeysWdgC::setLevel(std::int16_t i_level)
{
    // A level below 0 would index outside the tables.
    if (i_level > m_nMaxUsedSoftkeyLevel || i_level < 0) {
        return false;
    }
    m_nCurrentLevel = i_level;
    loadLevel();
    return true;
}

std::int16_t SoftkeysWdgC::mapChar(KeyEvtC::CodeT i_code) const
{
    if (!isFunctionKey(i_code)) {
        return -1;
    }
    // Relies on consecutive codes from KC_F1 to KC_F4: F3 gives index 2. Positions that were never
    // defined still hold SK_ID_NONE from initMembers().
    return m_softkeyDef[m_nCurrentLevel][i_code - KeyEvtC::KC_F1].softkeyId;
}

void SoftkeysWdgC::loadLevel()
{
    // Selecting the level already shown must not reload it: labels set by setSoftkeyText() would
    // be replaced by those of the text table.
    if (m_shownLevel == m_nCurrentLevel) {
        return;
    }
    m_shownLevel = m_nCurrentLevel;
    for (int k = 0; k < NUM_OF_SOFTKEYS_PER_LEVEL; ++k) {
        const SoftkeyDefS& def = m_softkeyDef[m_nCurrentLevel][k];
        // A text id of 0 or less stands for a key without a label, and so does a position behind
        // the level's last key.
        if (k < m_nSoftkeys[m_nCurrentLevel] && def.txtId > 0) {
            m_label[k] = RStringC(static_cast<UIDescriptionC::TxtIdT>(def.txtId));
        } else {
            m_label[k] = WStringC();
        }
    }
    relayoutLabels();
}

void SoftkeysWdgC::relayoutLabels()
{
    // The order matters: fitting needs the measured cells, and cutting needs the number of
    // characters that fitted.
    measureLabels();
    fitLabels();
    truncateLabels();
    m_bRedraw = true;
}

void SoftkeysWdgC::measureLabels()
{
    DisplayContextC* const pDC = MmiC::getDisplayContext();
    // Without a context the cells keep their former values.
    if (pDC == nullptr) {
        return;
    }
    WStringC all;
    for (int k = 0; k < NUM_OF_SOFTKEYS_PER_LEVEL; ++k) {
        m_labelCell[k] = pDC->getTextSize(m_label[k]);
        all += m_label[k];
    }
    // The cell of all labels together serves fitLabels() as a substitute where a single label has
    // no width.
    m_allLabelsCell = pDC->getTextSize(all);
}

void SoftkeysWdgC::fitLabels()
{
    DisplayContextC* const pDC = MmiC::getDisplayContext();
    for (int k = 0; k < NUM_OF_SOFTKEYS_PER_LEVEL; ++k) {
        const int cellWidth = m_labelCell[k].getX() != 0 ? m_labelCell[k].getX() : m_allLabelsCell.getX();
        QUARLO_ASSERT(0 != cellWidth || m_label[k].isEmpty());
        const SoftkeyRowC::FittedLabelS fitted = SoftkeyRowC::fitLabel(pDC, k, m_label[k], m_labelCell[k], cellWidth);
        m_fitChars[k] = static_cast<std::int16_t>(fitted.nChars);
        // Just x comes from the fit. The height is worked out from the system font for every
        // label, so that they stand in one line even if their cells differ.
        m_labelPos[k] = PointC(fitted.pos.getX(), SoftkeyRowC::labelY(m_systemFontHeight));
    }
}

void SoftkeysWdgC::truncateLabels()
{
    for (int k = 0; k < NUM_OF_SOFTKEYS_PER_LEVEL; ++k) {
        cutTo(m_label[k], m_fitChars[k]);
    }
}

bool SoftkeysWdgC::setSoftkeyText(std::int16_t i_softkeyId, const WStringC& i_rText)
{
    bool bFound = false;
    // Searches every level without stopping at the first match, since one id may sit on several
    // keys. Levels not shown just get their text id changed.
    for (int level = 0; level <= m_nMaxUsedSoftkeyLevel; ++level) {
        for (int pos = 0; pos < m_nSoftkeys[level]; ++pos) {
            SoftkeyDefS& def = m_softkeyDef[level][pos];
            if (def.softkeyId != i_softkeyId) {
                continue;
            }
            bFound = true;
            if (level == m_nCurrentLevel) {
                m_label[pos] = i_rText;
            }
            // When the level is loaded again, the label comes from the text
            // table under the softkey id.
            def.txtId = i_rText.isEmpty() ? 0 : i_softkeyId;
        }
    }
    if (bFound) {
        // The new text may be wider than the old one, so it has to be measured and cut again
        // before it is drawn.
        relayoutLabels();
    }
    return bFound;
}

bool SoftkeysWdgC::getSoftkeyText(std::int16_t i_softkeyId, WStringC* o_pText) const
{
    if (!QUARLO_ASSERT(NULL != o_pText)) {
        return false;
    }
    bool bFound = false;
    // Looks at the current level alone and returns the label as shown, which may have been cut to
    // fit. If several keys share the id, the last one counts.
    for (int pos = 0; pos < m_nSoftkeys[m_nCurrentLevel]; ++pos) {
        if (m_softkeyDef[m_nCurrentLevel][pos].softkeyId == i_softkeyId) {
            *o_pText = m_label[pos];
            bFound = true;
        }
    }
    return bFound;
}

void SoftkeysWdgC::attachToAdget()
{
    AdgetC* const pMyAdget = m_pAdg;
    // Here a missing adget trips the assertion, while finishBuild() passes over it quietly.
    if (!QUARLO_ASSERT(pMyAdget!=NULL)) {
        return;
    }
    QUARLO_ASSERT(pMyAdget->getWidgetType()==WidgetC::WDG_SOFTKEY);
    pMyAdget->AdgetC::setWidget(this);
}

bool SoftkeysWdgC::appendSoftkey(std::int16_t i_level, std::int16_t i_txtId, std::int16_t i_softkeyId)
{
    if (i_level < 0 || i_level >= NUM_OF_SOFTKEY_LEVELS || m_nSoftkeys[i_level] >= NUM_OF_SOFTKEYS_PER_LEVEL) {
        return false;
    }
    // The highest level grows with the entry; levels skipped on the way stay empty but can still
    // be reached by nextLevel().
    if (m_nMaxUsedSoftkeyLevel < i_level) {
        m_nMaxUsedSoftkeyLevel = i_level;
    }
    // mapChar() sees the new key at once if its level is current, but its label appears after the
    // next load; finishBuild() forces one.
    m_softkeyDef[i_level][m_nSoftkeys[i_level]] = {i_txtId, i_softkeyId};
    ++m_nSoftkeys[i_level];
    return true;
}

void SoftkeysWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    // The flag is cleared after this test, so a draw without a context does not lose the pending
    // repaint.
    if (!m_bRedraw || i_pDC == nullptr) {
        return;
    }
    m_bRedraw = false;
    const BitmapC& frame = SoftkeyRowC::getFramePicture();
    for (int k = 0; k < NUM_OF_SOFTKEYS_PER_LEVEL; ++k) {
        i_pDC->drawBitmap(PointC(FRAME_X + SoftkeyRowC::KEY_PITCH * k, SoftkeyRowC::ROW_TOP), frame);
    }
    // Over the frames, blank glyph columns leave them as they are.
    const std::int32_t oldMode = i_pDC->setDrawMode(DisplayContextC::DRAW_OR);
    for (int k = 0; k < NUM_OF_SOFTKEYS_PER_LEVEL; ++k) {
        if (!m_label[k].isEmpty()) {
            i_pDC->drawText(m_labelPos[k], m_label[k], m_labelCell[k]);
        }
    }
    // Puts the former mode back, since later drawing on this context would otherwise be combined
    // by OR too.
    i_pDC->setDrawMode(oldMode);
}

// ---------------------------------------------------------------- SoftkeyBarC

SoftkeyBarC::SoftkeyBarC() : m_cell(0, 0)
{
}

void SoftkeyBarC::setLabels(const WStringC (&i_labels)[NUM_OF_LABELS])
{
    for (int k = 0; k < NUM_OF_LABELS; ++k) {
        m_label[k] = i_labels[k];
    }
    // The shared cell must be known before the labels are fitted, and it is taken from the full
    // texts, before any is cut.
    measure();
    DisplayContextC* const pDC = MmiC::getDisplayContext();
    for (int k = 0; k < NUM_OF_LABELS; ++k) {
        // Unlike in SoftkeysWdgC, one cell serves all labels, and the fitted position is used for
        // both x and y.
        const SoftkeyRowC::FittedLabelS fitted = SoftkeyRowC::fitLabel(pDC, k, m_label[k], m_cell, m_cell.getX());
        cutTo(m_label[k], fitted.nChars);
        m_labelPos[k] = fitted.pos;
    }
}

void SoftkeyBarC::measure()
{
    WStringC all;
    for (const WStringC& label : m_label) {
        all += label;
    }
    DisplayContextC* const pDC = MmiC::getDisplayContext();
    // With empty labels or no context, the cell of an earlier call stays in use.
    if (!all.isEmpty() && pDC != nullptr) {
        m_cell = pDC->getTextSize(all);
    }
    // A width of 0 would let glyphs of unknown shape count as having no width in measureInk(), so
    // a default steps in.
    if (m_cell.getX() == 0) {
        m_cell.setX(DEFAULT_CELL_WIDTH);
    }
}

void SoftkeyBarC::draw(DisplayContextC* i_pDC) const
{
    // There is no redraw flag here: each call with a context paints frames and labels in full.
    if (i_pDC == nullptr) {
        return;
    }
    const BitmapC& frame = SoftkeyRowC::getFramePicture();
    for (int k = 0; k < NUM_OF_LABELS; ++k) {
        i_pDC->drawBitmap(PointC(FRAME_X + SoftkeyRowC::KEY_PITCH * k, SoftkeyRowC::ROW_TOP), frame);
    }
    // Over the frames, blank glyph columns leave them as they are.
    const std::int32_t oldMode = i_pDC->setDrawMode(DisplayContextC::DRAW_OR);
    for (int k = 0; k < NUM_OF_LABELS; ++k) {
        if (!m_label[k].isEmpty()) {
            i_pDC->drawText(m_labelPos[k], m_label[k], m_cell);
        }
    }
    i_pDC->setDrawMode(oldMode);
}
