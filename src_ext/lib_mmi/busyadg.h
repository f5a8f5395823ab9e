// The busy adget: shows an hourglass while a program works outside the main
// loop. A program makes one for the operation, calls setState once (usually
// with 3) and destroys it when the operation ends:
//
//   BusyStateAdgC busy(ADG_BUSY);
//   busy.setState(BusyStateAdgC::STATE_LONG_BUSY);   // on the display now
//   ... long computation ...
//   // leaving the scope removes the hourglass at the next redraw
//
// The widget comes from the one-leaf layout registered under the adget's id.
#pragma once

#include "lib_mmi/adget.h"

class BusyStateAdgC : public LeafAdgC {
public:
    // States: nothing shown, a small and a large hourglass.
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_BUSY = 2;
    static constexpr int STATE_LONG_BUSY = 3;

    explicit BusyStateAdgC(IdT i_id);
    // Deletes the view it made; a widget of a dialog tree is only released.
    ~BusyStateAdgC() override;

    bool isValid() const override;

    // Stores the state and shows it at once: builds the view when there is
    // none, draws it and sends the image to the display. Then the adget
    // leaves the registry, so that the next busy adget may take the id; the
    // answer is what the registry answered (the id, or ADG_INVALID when it
    // had left before).
    std::int16_t setState(int i_state);
    int getState() const { return m_state; }

private:
    int m_state;
    // Whether the attached widget is the view that setState made.
    bool m_bOwnView;
};
