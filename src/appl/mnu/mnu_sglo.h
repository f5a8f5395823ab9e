// The one settings record of the settings menus: a working copy of the
// instrument settings that the settings page and the communication
// parameters edit, the copy taken by the last snapshot, and four flags.
// Dialogs change only the working copy; a confirmation writes it back in
// one pass, leaving without saving writes nothing.
#pragma once

#include <cstdint>

class MnuSettingsC {
public:
    // Fills working values, saved values and flags from the system values;
    // a value that cannot be read keeps what the field held.
    void takeSnapshot();
    // False while m_bNoWriteBack is set.
    bool isChanged() const;
    // Writes every working value when something changed; nothing else.
    void writeBack();
    // The serial part of writeBack: baud rate (and parity unless the rate
    // is one of the two special values), then 73 and 75.
    void writeSerial();
    // Puts the snapshot's parity and baud rate back on the instrument.
    void restoreSerial();

    bool isValid() const { return true; }

    // Working values (16-bit, as the system values).
    std::int16_t m_sUserKey = 14;
    std::int16_t m_sRecKey = 0;
    // 0 off, 1 single axis, 2 dual axis; stands for the pair 173/178.
    std::int16_t m_sCompensator = 0;
    std::int16_t m_sContrast = 0;
    std::int16_t m_sRecordDest = 0;
    std::int16_t m_sValue95 = 0;
    std::int16_t m_sValue227 = 0;
    std::int16_t m_sBeep = 0;
    std::int16_t m_sSectorBeep = 0;
    std::int16_t m_sIllumLevel = 1;
    std::int16_t m_sValue120 = 0;
    std::int16_t m_sValue137 = 0;
    std::int16_t m_sValue135 = 0;
    std::int16_t m_sValue106 = 0;
    std::int16_t m_sValue138 = 0;
    std::int16_t m_sAngleUnit = 2;
    std::int16_t m_sDistUnit = 0;
    std::int16_t m_sTempUnit = 0;
    std::int16_t m_sPressUnit = 0;
    std::int16_t m_sHzDir = 0;
    std::int16_t m_sVMode = 0;
    std::int16_t m_sValue179 = 0;
    std::int16_t m_sValue176 = 0;
    std::int16_t m_sAngleDecimals = 0;
    std::int16_t m_sAngleStep = 0;
    std::int16_t m_sSerial70 = 5;
    std::int16_t m_sSerial71 = 0;
    std::int16_t m_sSerial73 = 0;
    std::int16_t m_sSerial75 = 0;

    // The same values as taken by the last snapshot.
    std::int16_t m_sSavedUserKey = 0;
    std::int16_t m_sSavedRecKey = 0;
    std::int16_t m_sSavedCompensator = 0;
    std::int16_t m_sSavedContrast = 0;
    std::int16_t m_sSavedRecordDest = 0;
    std::int16_t m_sSavedValue95 = 0;
    std::int16_t m_sSavedValue227 = 0;
    std::int16_t m_sSavedBeep = 0;
    std::int16_t m_sSavedSectorBeep = 0;
    std::int16_t m_sSavedIllumLevel = 0;
    std::int16_t m_sSavedValue120 = 0;
    std::int16_t m_sSavedValue137 = 0;
    std::int16_t m_sSavedValue135 = 0;
    std::int16_t m_sSavedValue106 = 0;
    std::int16_t m_sSavedValue138 = 0;
    std::int16_t m_sSavedAngleUnit = 0;
    std::int16_t m_sSavedDistUnit = 0;
    std::int16_t m_sSavedTempUnit = 0;
    std::int16_t m_sSavedPressUnit = 0;
    std::int16_t m_sSavedHzDir = 0;
    std::int16_t m_sSavedVMode = 0;
    std::int16_t m_sSavedValue179 = 0;
    std::int16_t m_sSavedValue176 = 0;
    std::int16_t m_sSavedAngleDecimals = 0;
    std::int16_t m_sSavedAngleStep = 0;
    std::int16_t m_sSavedSerial70 = 0;
    std::int16_t m_sSavedSerial71 = 0;
    std::int16_t m_sSavedSerial73 = 0;
    std::int16_t m_sSavedSerial75 = 0;

    // A fine-resolution instrument: decides the decimal-degree resolutions
    // of the settings page.
    bool m_2SecTc = false;
    // The instrument is of class 2: no finest display resolution.
    bool m_bInstrClass2 = false;
    // Double 597 can be read: baud-rate codes 1 and 2 are the instrument's
    // special rates.
    bool m_gif9 = false;
    // A dialog leaves without saving: nothing counts as changed until the
    // next snapshot.
    bool m_bNoWriteBack = false;
};

// The record, built on first use and kept for the whole run.
MnuSettingsC* getMnuSettings();
