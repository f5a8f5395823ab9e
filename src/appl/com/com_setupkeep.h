// The set-up a program found and what it wrote over it, kept in one place so
// that every program that writes a station of its own gives back the same
// things by the same rules.
//
// A program keeps the set-up it found (G: station id 912 and code 71, the
// station 84 to 86, the instrument height 88, the face its circle was set in
// 121, the back sight 424, 425, 429, and for construction the orientation
// target 72, 73, its coordinates and the orientation 426) just before it
// writes its own station over it. It notes each station it writes itself (W:
// 912 and 84 to 86, with the address of the job's last station record at
// that moment). Its own station is in force while 912 and 84 to 86 still
// equal W and no set-up program (set station, free station, height
// transfer) has stored a station record since: those programs tell the
// keeper when they do. A station record that the record layer stores for a
// measurement is no set-up, nor are 88 or the circle alone.
//
// The traverse gives back what it wrote over G; construction keeps the job's
// set-up around its line system; free station gives back the instrument
// height its set-up page wrote.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_sysval.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/retcodes.h"

class SetUpKeeperC {
public:
    struct SetUpS {
        char m_strStnId[SysTextS::SIZE] = {};
        char m_strStnCode[SysTextS::SIZE] = {};
        char m_strOriId[SysTextS::SIZE] = {};
        char m_strOriCode[SysTextS::SIZE] = {};
        double m_dEast = HUGE_VAL;
        double m_dNorth = HUGE_VAL;
        double m_dHeight = HUGE_VAL;
        double m_dstInstrHeight = HUGE_VAL;
        std::int16_t m_sFace = 0;
        double m_dBkSgtEast = HUGE_VAL;
        double m_dBkSgtNorth = HUGE_VAL;
        double m_dBkSgtHeight = HUGE_VAL;
        double m_angOrientation = HUGE_VAL;
        double m_dOriTargetEast = HUGE_VAL;
        double m_dOriTargetNorth = HUGE_VAL;
        double m_dOriTargetHeight = HUGE_VAL;
    };
    // What giveBack writes: the station (912, 71, 84 to 86), the instrument
    // height (88), the back sight (424, 425, 429) with the orientation that
    // names it (72, 73, its coordinates and 426).
    enum PartT : unsigned {
        PART_STATION = 1U,
        PART_INSTR_HEIGHT = 2U,
        PART_BACKSIGHT = 4U,
    };

    bool isValid() const { return true; }

    // G := the set-up in force now. The circle the program turned is counted
    // from here again.
    void keepFound();
    void forgetFound();
    bool isFoundKept() const { return m_bFoundKept; }
    const SetUpS& found() const { return m_found; }
    // Writes the parts of G back; the first failure is the result, and the
    // rest is still written.
    RcT giveBack(unsigned i_parts) const;

    // W := the station the program has just written. Until then (and after
    // forgetWritten) the program has no station of its own in force.
    void noteWritten(const char* i_pcStnId, double i_dEast, double i_dNorth, double i_dHeight);
    void forgetWritten() { m_bWritten = false; }
    bool isWritten() const { return m_bWritten; }
    const char* writtenStnId() const { return m_strWrittenStnId; }
    double writtenEast() const { return m_dWrittenEast; }
    double writtenNorth() const { return m_dWrittenNorth; }
    double writtenHeight() const { return m_dWrittenHeight; }
    // The job's last station record when W was noted; invalid when the job
    // had none.
    const FSAddressC& writtenStationRecord() const { return m_recIdLastStation; }
    // 912 and 84 to 86 equal W (the coordinates within a twentieth of a
    // millimetre, what a unit's rounding leaves) and no set-up program has
    // stored a station record since.
    bool isOwnStationInForce() const;
    bool isSetUpStoredSince() const;
    // 912, 84 to 86 and 88 as G holds them.
    bool isFoundStationInForce() const;

    // The program set the circle: the reading before it and the one it set.
    // The sum of the turns since G was kept goes back with giveCircleBack;
    // a reading that was unset makes the turn unknown.
    void noteCircleSet(double i_angBefore, double i_angSet);
    bool isCircleTurned() const { return m_bCircleTurned; }
    // 21 := the reading now + the turn (when the program turned it), then
    // 121 := G's face.
    void giveCircleBack();

    // Set station, free station and height transfer call this right after
    // they stored a station record of their own set-up, set orientation
    // each time it has set the circle. What that set-up left in force
    // (station, back sight, circle, face) is then no program's to write
    // over: a program's own station is no longer in force, and what it keeps
    // as found is read from the values when it next writes its station.
    static void noteSetUpStored();
    // How many such records were stored since the software started.
    static std::uint32_t setUpStores() { return s_uSetUpStores; }

private:
    static std::uint32_t s_uSetUpStores;

    bool m_bFoundKept = false;
    SetUpS m_found;
    bool m_bWritten = false;
    char m_strWrittenStnId[SysTextS::SIZE] = {};
    double m_dWrittenEast = HUGE_VAL;
    double m_dWrittenNorth = HUGE_VAL;
    double m_dWrittenHeight = HUGE_VAL;
    FSAddressC m_recIdLastStation;
    std::uint32_t m_uSetUpStoresAtWrite = 0;
    bool m_bCircleTurned = false;
    double m_angCircleTurn = 0.0;
};
