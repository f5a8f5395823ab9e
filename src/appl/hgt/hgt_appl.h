// Height transfer: the station height from targets of known height. So far
// the program only marks in temporary item 1010 that no new station height
// has been stored (1.0 marks one that has); ESC, which it leaves to the
// root, ends it.
#pragma once

#include <cstdint>

#include "appl/com/com_msg.h"
#include "mmii/userappl.h"

class HgtApplC : public UserApplicationC {
public:
    // Temporary item: 1.0 once a result dialog has stored a station height.
    static constexpr std::uint16_t TMP_HEIGHT_STORED = 1010;
    // Start kinds: 1 from the FNC menu or a USER key, 2 from set station.
    static constexpr int START_FROM_FUNCTION = 1;
    static constexpr int START_FROM_SET_STATION = 2;

    HgtApplC(int i_mode, int i_startKind);
    ~HgtApplC() override;

    int getMode() const { return m_mode; }
    int getStartKind() const { return m_startKind; }

    static const char* getClassName() { return "HgtApplC"; }

private:
    int m_mode;
    int m_startKind;
};

static_assert(fitsApplPool<HgtApplC>());

// Height transfer cannot be started from the program that asked.
QUARLO_COM_BOX(HgtMsg5170C, 5170);
