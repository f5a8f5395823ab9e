// The main menu as pictures: six pictures with captions in two rows of
// three. The entry that temporary value 1011 names (1 to 6) is shown
// inverted; only a change of the entry is drawn again.
#pragma once

#include <cstdint>

#include "lib_mmi/widget.h"

class MainGraphicWdgC : public LeafWdgC {
public:
    static constexpr int NOF_ENTRIES = 6;
    // Temporary value that holds the chosen entry.
    static constexpr std::uint16_t TMP_MENU_ENTRY = 1011;

    MainGraphicWdgC();
    ~MainGraphicWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;
    // After the page was cleared the whole menu is drawn again.
    void resetString() override;

    // Picture and caption of entry 1 to 6, and where they lie relative to
    // the widget's position.
    static const BitmapC& getPicture(int i_entry);
    static const BitmapC& getCaption(int i_entry);
    static PointC getPicturePos(int i_entry);
    static PointC getCaptionPos(int i_entry);

    std::int16_t getCurrent() const { return m_current; }

private:
    std::int16_t m_current;
    bool m_bFirstDraw;
    std::int16_t m_shown;
};
